/*
 * Fills a new world with people: rulers and lords, officers, shopkeepers with their families, and
 * adventurers. populate_world() drives it in stages, and each stage seats the protagonist and
 * matching registered characters before generated people take the remaining posts. The install
 * functions share one path: get or create the person, tie him to his post, choose a home, give him
 * rank and items, then stand him there with a walker. The searches and targets read the place rows
 * and the head counts in g_place_economy, which the install functions update. Lords must therefore
 * come before officers, who take their master from the place's lord.
 */
#include "frontend/world_population.h"

#include <cstdint>
#include <initializer_list>

#include "characters/home_index.h"
#include "characters/load_fixups.h"
#include "characters/map_actors.h"
#include "characters/random_characters.h"
#include "characters/relations.h"
#include "characters/starting_kit.h"
#include "characters/superiors_index.h"
#include "field/model/allocators.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "frontend/registry.h"
#include "government/soldier_units.h"
#include "items/gold_transfer.h"
#include "items/shop_stock.h"
#include "kit.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/government.h"
#include "state/location_code.h"
#include "world_ai/cell_picks.h"

namespace {

constexpr int FIRST_INTERIOR = 50;  // interiors below row 50 are never searched
// CROWDED and ROOM work as a pair. A mover is only accepted where the count is at most 9, so his
// arrival brings it to 10 at most, which is not above CROWDED. Raising ROOM to CROWDED or more
// would let one move crowd the next place.
constexpr int CROWDED = 10;         // more than this many officers or adventurers is crowded
constexpr int ROOM = 9;             // a place with at most this many has room

bool is_castle_or_town(int place) {
    if (place < FIRST_TERRITORY_PLACE || place > LAST_TERRITORY_PLACE) return false;
    const int kind = g_area_places[place].kind;
    return kind == PLACE_KIND_CASTLE || kind == PLACE_KIND_TOWN;
}

bool is_castle(int place) {
    return is_castle_or_town(place) && g_area_places[place].kind == PLACE_KIND_CASTLE;
}

bool is_economy_row(int place) { return place > 0 && place < PLACE_ECONOMY_ROWS; }

// A place whose site is no world cell cannot be measured against, and is never a candidate
// of the searches for a post, a building or room.
bool has_world_site(int place) {
    const int site = area_place_row(place).site;
    return site > 0 && site < WORLD_MAP_CELLS;
}

// The castle or town row holding a location; 0 when it names none.
int castle_or_town_of(int code) {
    const int place = get_location_place(code);
    return is_castle_or_town(place) ? place : 0;
}

// 1 when the place has a lord whose home lies in it.
bool lord_lives_in(int place) {
    // A lord whose home lies elsewhere counts as absent. The searches for a lord's post and the
    // filling of lords in populate_world() both treat such a place as open, and
    // install_place_lord() then overwrites the lord it names.
    const int lord = area_place_row(place).lord;
    return is_character_id(lord) && get_location_place(g_characters[lord].home) == place;
}

// Location of seat n (0 .. 5) of a place (kind MAP_KIND_AREA) or interior (MAP_KIND_INTERIOR);
// a seat that is 0 or lies beyond the map counts as missing and gives the row's site.
int seat_location(int kind, int row, int n) {
    const PlaceRecord& r = kind == MAP_KIND_AREA ? area_place_row(row) : interior_row(row);
    // Each members entry packs two seats, the even one above the low four digits and the odd one
    // in them. With members[1] = 1230456, seat 2 is cell 123 and seat 3 is cell 456.
    const int packed = r.members[n / 2];
    const int cell = n % 2 == 0 ? packed / 10000 : packed % 10000;
    const int cells = kind == MAP_KIND_AREA ? AREA_MAP_CELLS : INTERIOR_MAP_CELLS;
    if (row > 0 && cell > 0 && cell < cells) return make_location(kind, cell, row);
    return row > 0 ? r.site : 0;
}

// Where a character goes when the building or settlement his post needs is missing: the
// place's own map at its first seat (or the place's site). Row 0 is never a seat.
int place_fallback_seat(int place) {
    // May return 0, for a row that is no castle or town or for one with neither a first seat nor a
    // site. Callers that go on from here must accept a home of 0.
    return is_castle_or_town(place) ? seat_location(MAP_KIND_AREA, place, 0) : 0;
}

// First seat of a building, or the place's fallback seat when the building is missing.
int building_seat(int building, int place) {
    if (building > 0 && building <= INTERIOR_LAST) {
        const int seat = seat_location(MAP_KIND_INTERIOR, building, 0);
        if (seat > 0) return seat;
    }
    return place_fallback_seat(place);
}

// The first building of one of the types among the place's interiors, in the order of
// g_place_interiors; while that list has not been built for the place, the interiors lying
// in it in row order (the order the list is built in).
int first_building(int place, std::initializer_list<int> types) {
    if (place < 1 || place >= PLACE_INTERIOR_ROWS) return 0;
    auto fits = [&](int interior) {
        for (int t : types)
            if (g_interiors[interior].building_kind == t) return true;
        return false;
    };
    // An entry in the first slot is the sign that the list has been built. The list is filled from
    // the front, so the first entry below 1 ends it. With several types given, the earliest
    // building of any of them wins; the order of the types has no effect.
    if (g_place_interiors[place][0] > 0) {
        for (int k = 0; k < PLACE_INTERIOR_LIMIT; ++k) {
            const int i = g_place_interiors[place][k];
            if (i < 1) break;
            if (i <= INTERIOR_LAST && fits(i)) return i;
        }
        return 0;
    }
    int listed = 0;
    for (int i = FIRST_INTERIOR; i <= INTERIOR_LAST && listed < PLACE_INTERIOR_LIMIT; ++i) {
        if (g_interiors[i].parent != place) continue;
        // Counts every interior of the place, whether or not its type fits, so that this scan
        // stops at the same building as the list would. Counting only the fitting ones could
        // return a building that the built list has no slot for.
        ++listed;
        if (fits(i)) return i;
    }
    return 0;
}

int first_tavern(int place) {
    return first_building(place, {BUILDING_TYPE_TAVERN, BUILDING_TYPE_INN_TAVERN});
}

// A random standing cell of the interior for the character; the fallback seat of the
// place when the interior is missing or no cell qualifies.
int random_interior_home(int character, int interior, int place) {
    int home = 0;
    if (interior > 0) home = pick_random_interior_cell(character, interior, MAP_KIND_INTERIOR);
    // A picked cell that does not resolve to the wanted place is dropped as well, since a home
    // there would make the person count for another place.
    if (home == 0 || get_location_place(home) != place) home = building_seat(interior, place);
    return home;
}

int random_area_home(int character, int area, int place) {
    int home = 0;
    if (area > 0) home = pick_random_area_cell(character, area, MAP_KIND_AREA);
    // Two steps back: the first seat of the area, and if that gives 0, as it does for area 0, the
    // first seat of the place's own map.
    if (home == 0 || get_location_place(home) != place) home = seat_location(MAP_KIND_AREA, area, 0);
    if (home == 0) home = place_fallback_seat(place);
    return home;
}

// A new person from the generator; every template here draws sex (unless given), the
// growth type and the age, with location and home equal.
int create_person(int job, int home, int sex = TEMPLATE_RANDOM, int age = 0) {
    RandomCharacterTemplate t{sex, 0, 0, job, TEMPLATE_RANDOM, age, home, home};
    return create_random_character(&t);
}

void set_job_code(CharacterRecord& ch, int job) { ch.job = set_millions_part(ch.job, job); }

void set_master(CharacterRecord& ch, int master) {
    // The master sits in the part of superiors above the low four digits, the same part that
    // install_place_lord() fills with ruler * 10000. The superiors index has to be told after such
    // a write.
    ch.superiors = set_packed_digit(ch.superiors, 10000, 0, master, 2);
    note_superiors_changed();
}

// The character stands at his home: location set, walker created (when he has none) and
// moved there.
void stand_at_home(int c) {
    CharacterRecord& ch = g_characters[c];
    // Location and walker are changed together because check_walkers() demands that a character
    // stands on his walker's map. The home must be final before this is called; a later change of
    // home moves neither.
    ch.location = ch.home;
    const int actor = create_map_actor(c);
    // With no walker to be had, the character keeps his new location and simply has nobody on the
    // map.
    if (actor > 0) {
        int map = 0, kind = 0, cell = 0;
        decode_location(ch.home, map, kind, cell);
        set_actor_location(actor, kind, cell, map);
    }
}

// The garrison tiers: unit type and count, in the order the units are created.
struct GarrisonEntry {
    int unit_type;
    int count;
};
// The tiers hold 16, 24, 24 and 35 units. MIDDLE and HIGH are equal in number and differ only in
// their unit types.
constexpr GarrisonEntry GARRISON_LOW[] = {{8, 8}, {9, 8}};
constexpr GarrisonEntry GARRISON_MIDDLE[] = {{10, 8}, {17, 4}, {11, 4}, {16, 3}, {56, 3}, {12, 2}};
constexpr GarrisonEntry GARRISON_HIGH[] = {{40, 8}, {44, 4}, {42, 4}, {46, 3}, {48, 3}, {57, 2}};
constexpr GarrisonEntry GARRISON_TOP[] = {{41, 12}, {43, 6}, {45, 6}, {47, 4}, {49, 4}, {58, 3}};

template <int N>
void add_garrison(const GarrisonEntry (&tier)[N], int place, int level) {
    for (const GarrisonEntry& e : tier)
        for (int k = 0; k < e.count; ++k) add_garrison_unit(e.unit_type, place, level);
}

// Whether the protagonist may be the keeper of his home interior: it exists and has no
// keeper but himself.
int own_home_building(int character) {
    int map = 0, kind = 0, cell = 0;
    decode_location(g_characters[character].home, map, kind, cell);
    // The result is the interior's row, or 0 when he has no such home. The building's type is not
    // compared with his job, so any interior from row 50 on will do if nobody else keeps it.
    if (kind != MAP_KIND_INTERIOR || map < FIRST_INTERIOR || map > INTERIOR_LAST) return 0;
    const int lord = g_interiors[map].lord;
    return lord == 0 || lord == PLAYER_CHARACTER ? map : 0;
}

// The keeper kind (0 .. 7) a top-level building of the type gets; -1 for none.
int keeper_kind_for_type(int type) {
    switch (type) {
        case BUILDING_TYPE_ARMS: return 0;
        case BUILDING_TYPE_APOTHECARY: return 1;
        case BUILDING_TYPE_MAGIC: return 2;
        case BUILDING_TYPE_STORE: return 3;
        case BUILDING_TYPE_INN: return 4;
        case BUILDING_TYPE_TAVERN:
        // A combined inn and tavern gets the tavern's keeper kind here, although
        // type_fits_category() accepts the same building for category 11 as well as 12. A special
        // innkeeper can therefore take one, while a generated keeper of it is always of kind 5.
        case BUILDING_TYPE_INN_TAVERN: return 5;
        case BUILDING_TYPE_TRAINING: return 6;
        case BUILDING_TYPE_HOUSE: return 7;
        default: return -1;
    }
}

bool type_fits_category(int type, int category) {
    switch (category) {
        case 7: return type == BUILDING_TYPE_ARMS;
        case 8: return type == BUILDING_TYPE_APOTHECARY;
        case 9: return type == BUILDING_TYPE_MAGIC;
        case 10: return type == BUILDING_TYPE_STORE;
        case 11: return type == BUILDING_TYPE_INN || type == BUILDING_TYPE_INN_TAVERN;
        case 12: return type == BUILDING_TYPE_TAVERN || type == BUILDING_TYPE_INN_TAVERN;
        case 13: return type == BUILDING_TYPE_TRAINING;
        case 14: return type == BUILDING_TYPE_HOUSE;
        default: return false;
    }
}

// The castle or town a special character's home names; when it names none, the first
// castle or town in row order, so that no post is ever sought in row 0.
int special_home_place(int code) {
    const int place = castle_or_town_of(code);
    if (place > 0) return place;
    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p)
        if (is_castle_or_town(p)) return p;
    return 0;
}

void place_protagonist(int category) {
    const CharacterRecord& hero = g_characters[PLAYER_CHARACTER];
    if (hero.age_sex <= 0) return;
    // populate_world() offers the protagonist to every category in turn. Only the category whose
    // job is his own acts on him.
    if (character_job(hero) != POPULATION_CATEGORY_JOBS[category]) return;
    const int home_place = special_home_place(hero.home);
    if (home_place == 0) return;
    const PlaceRecord& h = g_area_places[home_place];
    int found = 0;
    if (category == CATEGORY_MONARCH) {
        // His home place is taken when it has no lord; otherwise the search looks for the nearest
        // place with neither ruler nor lord, castles before towns.
        found = h.lord == 0 ? home_place : find_place_for_category(home_place, CATEGORY_MONARCH);
        if (found > 0) install_place_lord(PLAYER_CHARACTER, found);
    } else if (category <= CATEGORY_LORD) {
        // The home place serves only if it has a ruler to be lord under and no lord living in it.
        // When either condition fails, the search looks elsewhere.
        found = lord_lives_in(home_place) || h.ruler == 0 ? find_place_for_category(home_place, category)
                                                          : home_place;
        if (found > 0) install_place_lord(PLAYER_CHARACTER, found);
    } else if (category <= CATEGORY_SOLDIER) {
        // A soldier is searched for as an officer too, because find_place_for_category() sets no
        // condition for CATEGORY_SOLDIER and could return a place without a ruler.
        found =
            h.lord > 0 && h.ruler > 0 ? home_place : find_place_for_category(home_place, CATEGORY_OFFICER);
        if (found > 0) install_officer(PLAYER_CHARACTER, found);
    } else if (category == CATEGORY_ADVENTURER) {
        install_adventurer(PLAYER_CHARACTER, home_place);
        return;
    } else {
        found = own_home_building(PLAYER_CHARACTER);
        // A building of his own comes first. The search that follows leaves out the buildings of
        // home_place and looks at other places.
        if (found == 0) found = find_building_for_category(category, home_place);
        if (found > 0) install_building_keeper(PLAYER_CHARACTER, found, category - CATEGORY_FIRST_KEEPER);
    }
    // Reached with 0 when no post was free: he then starts as an adventurer at the tavern of his
    // home place. The adventurer branch has returned before this, so he is not placed twice.
    if (found == 0) make_tavern_adventurer(home_place, PLAYER_CHARACTER);
}

bool is_protagonist_entry(const RegistryIndexEntry& e) {
    const CharacterRecord& hero = g_characters[PLAYER_CHARACTER];
    // All four values must agree. The serial alone is not taken as proof that the entry is the
    // protagonist, who would otherwise be imported as a second person.
    return e.serial == hero.serial && e.profile_id == hero.profile_id &&
           e.created_date == hero.created_date && e.created_time == hero.created_time;
}

void place_registered(int slot, int category) {
    const RegistryIndexEntry& e = g_registry_index[slot];
    const int home_place = castle_or_town_of(e.home);
    if (home_place == 0) return;  // a home that names no castle or town: not placed
    const PlaceRecord& h = g_area_places[home_place];
    int place = home_place;
    if (category == CATEGORY_MONARCH) {
        // The place is chosen from the index entry before the import, while no character row
        // exists yet. A place of 0 is dealt with after the import, since make_tavern_adventurer()
        // needs a character to work on.
        if (h.ruler > 0 || h.lord > 0) place = find_place_for_category(home_place, category);
    } else if (category <= CATEGORY_LORD) {
        if (lord_lives_in(home_place) || h.ruler == 0) place = find_place_for_category(home_place, category);
    } else if (category <= CATEGORY_SOLDIER) {
        if (h.lord == 0 || h.ruler == 0) place = find_place_for_category(home_place, category);
    }
    const int c = import_registered_character(slot, 0);
    if (c == 0) return;
    if (category <= CATEGORY_SOLDIER && place == 0) {
        make_tavern_adventurer(home_place, c);
        return;
    }
    if (category <= CATEGORY_LORD) {
        install_place_lord(c, place);
    } else if (category <= CATEGORY_SOLDIER) {
        install_officer(c, place);
    } else if (category == CATEGORY_ADVENTURER) {
        install_adventurer(c, place);
    } else {
        int map = 0, kind = 0, cell = 0;
        decode_location(g_characters[c].home, map, kind, cell);
        int building = 0;
        // Unlike the protagonist's case, the building must have no keeper at all. If it is taken,
        // another building of his trade is sought outside the home place.
        if (kind == MAP_KIND_INTERIOR && map >= FIRST_INTERIOR && map <= INTERIOR_LAST &&
            g_interiors[map].lord == 0)
            building = map;
        else
            building = find_building_for_category(category, place);
        if (building == 0)
            make_tavern_adventurer(place, c);
        else
            install_building_keeper(c, building, category - CATEGORY_FIRST_KEEPER);
    }
}

}  // namespace

void rebuild_place_garrison(int place) {
    if (!is_castle_or_town(place)) return;
    // The low four digits of type_owner name the owner and the digits above them the unit type.
    // Comparing the remainder by 10000 finds this place's units of every type, so calling this
    // again replaces the garrison instead of adding to it.
    const int owner = GARRISON_OWNER_BASE + place;
    for (int u = 1; u <= SOLDIER_UNIT_LAST; ++u)
        if (g_soldier_units[u].type_owner != 0 && g_soldier_units[u].type_owner % 10000 == owner)
            delete_soldier_unit(u);
    const PlaceRecord& p = g_area_places[place];
    // In 64 bits: a rank from a damaged data file may be the int's top.
    const int64_t tier = int64_t{p.rank} + (p.kind == PLACE_KIND_CASTLE ? 1 : 0);
    const int level = millions_part(p.soldier_level);
    if (tier < 3)
        add_garrison(GARRISON_LOW, place, level);
    else if (tier <= 4)
        add_garrison(GARRISON_MIDDLE, place, level);
    else if (tier <= 6)
        add_garrison(GARRISON_HIGH, place, level);
    else
        add_garrison(GARRISON_TOP, place, level);
}

int add_garrison_unit(int unit_type, int place, int level) {
    if (unit_type < 1 || unit_type > UNIT_TYPE_LAST) return 0;
    if (place < 1 || place > AREA_PLACE_LAST) return 0;
    const int row = alloc_soldier_unit_row();
    // With no free row the unit is left out and 0 returned. add_garrison() ignores the result, so
    // a garrison raised when the rows run out is smaller than its tier says.
    if (row == 0) return 0;
    if (level < 0) level = 0;
    // The level is added to NEW_UNIT_CONDITION, so it is held to 0 .. 99 to keep a stray value
    // from changing the rest of that number.
    if (level > 99) level = 99;
    set_soldier_unit_type_owner(row, unit_type * 10000 + GARRISON_OWNER_BASE + place);
    g_soldier_units[row].condition = NEW_UNIT_CONDITION + level;
    return row;
}

// In this and the other install functions character 0 means that a new person is generated, and
// any other number is someone who already has a row. An existing person needs his job, relations
// and home set by hand, which the generator's template covers for a new one.
void install_place_lord(int character, int place) {
    if (!is_castle_or_town(place) || character < 0 || character > CHARACTER_LAST) return;
    PlaceRecord& p = g_area_places[place];
    const bool castle = p.kind == PLACE_KIND_CASTLE;
    const int gold = castle ? scaled_place_rank(p.rank, 6000, 60000) : scaled_place_rank(p.rank, 4000, 40000);
    // Held within bounds because the rank comes from data and check_gold_and_stocks() limits the
    // gold of places.
    p.gold = gold < 0 ? 0 : (gold > PLACE_GOLD_MAX ? PLACE_GOLD_MAX : gold);

    // A castle's lord lives on the map of its child place and a town's lord in the hall. A missing
    // child place gives row 0, for which seat_location() returns 0, and the next line falls back
    // to the place's own map.
    const int seat = castle ? seat_location(MAP_KIND_AREA, find_child_place_kind2(place), 0)
                            : building_seat(first_building(place, {BUILDING_TYPE_HALL}), place);
    const int home = seat > 0 ? seat : place_fallback_seat(place);
    const int ruler = p.ruler;
    const int lord_job = castle ? JOB_CASTLE_LORD : JOB_LORD;

    int c = character;
    if (c == 0) {
        // Whether the place has a ruler decides the job: under a ruler the newcomer is a lord with
        // that ruler as master, without one he becomes monarch and is entered as the ruler
        // himself.
        c = create_person(ruler > 0 ? lord_job : JOB_MONARCH, home);
        if (c == 0) return;
        if (ruler > 0) {
            g_characters[c].superiors = ruler * 10000;
            note_superiors_changed();
        } else {
            p.ruler = c;
        }
    } else {
        CharacterRecord& ch = g_characters[c];
        if (ruler > 0) {
            set_master(ch, ruler);
            set_job_code(ch, lord_job);
        } else {
            p.ruler = c;
            set_job_code(ch, JOB_MONARCH);
        }
        roll_rank_and_wealth(c);
        roll_initial_relations(c);
        ch.home = home;
        note_home_changed();
    }
    p.lord = c;
    set_starting_rank_and_items(c);
    stand_at_home(c);
    rebuild_place_garrison(place);
    // The lord is counted among the officers, so the officer targets in populate_world() include
    // him.
    g_place_economy[place].officer_count += 1;
}

void install_officer(int character, int place) {
    if (!is_castle_or_town(place) || character < 0 || character > CHARACTER_LAST) return;
    const PlaceRecord& p = g_area_places[place];
    int c = character;
    if (c == 0) {
        // The home stays 0 for now, because the right building depends on the rank and the cell is
        // picked for a known character. An existing person is brought to the same state below.
        c = create_person(GetRand(128) < 32 ? JOB_SOLDIER : JOB_OFFICER, 0);
        if (c == 0) return;
    } else {
        g_characters[c].home = 0;
        note_home_changed();
    }
    CharacterRecord& ch = g_characters[c];
    // Reads the lord the place has at this moment, so the lord must be installed first. Later
    // changes of lord are not carried over to officers already here.
    set_master(ch, p.lord);

    int home = 0;
    if (p.kind != PLACE_KIND_CASTLE) {
        // In a town every officer lives in the hall. In a castle the rank decides: from 4 up the
        // child place's map, below that the barracks. It is the rank held before
        // roll_rank_and_wealth() runs further down.
        home = random_interior_home(c, first_building(place, {BUILDING_TYPE_HALL}), place);
    } else if (character_rank(ch) >= 4) {
        home = random_area_home(c, find_child_place_kind2(place), place);
    } else {
        home = random_interior_home(c, first_building(place, {BUILDING_TYPE_BARRACKS}), place);
    }
    ch.home = home;
    note_home_changed();

    roll_rank_and_wealth(c);
    roll_initial_relations(c);
    // A home of origin that is still 0 takes the post's home; one that was already set is kept.
    if (g_character_origins[c].home == 0) g_character_origins[c].home = home;
    set_starting_rank_and_items(c);
    stand_at_home(c);
    g_place_economy[place].officer_count += 1;
}

void install_adventurer(int character, int place) {
    if (!is_castle_or_town(place) || character < 0 || character > CHARACTER_LAST) return;
    const int home = random_interior_home(character, first_tavern(place), place);
    int c = character;
    if (c == 0) {
        c = create_person(JOB_ADVENTURER, home);
        if (c == 0) return;
    } else {
        g_characters[c].home = home;
        note_home_changed();
        roll_rank_and_wealth(c);
        roll_initial_relations(c);
    }
    set_starting_rank_and_items(c);
    stand_at_home(c);
    g_place_economy[place].adventurer_count += 1;
}

void install_building_keeper(int character, int building, int keeper_kind) {
    if (building < FIRST_INTERIOR || building > INTERIOR_LAST) return;
    if (keeper_kind < 0 || keeper_kind >= KEEPER_KIND_COUNT) return;
    if (character < 0 || character > CHARACTER_LAST) return;
    InteriorRecord& b = g_interiors[building];
    // Cell 0 of the interior is enough to ask which place the building lies in. building_seat()
    // needs that place for the case that the building has no usable seat.
    const int seat =
        building_seat(building, get_location_place(make_location(MAP_KIND_INTERIOR, 0, building)));
    int c = character;
    if (c == PLAYER_CHARACTER) {
        // The protagonist gets a fixed cell instead of the building's first seat, which is where
        // other keepers live.
        g_characters[c].home = make_location(MAP_KIND_INTERIOR, PROTAGONIST_KEEPER_CELL, building);
        note_home_changed();
        roll_rank_and_wealth(c);
        roll_initial_relations(c);
    } else if (c > 0) {
        g_characters[c].home = seat;
        note_home_changed();
        roll_rank_and_wealth(c);
        roll_initial_relations(c);
    } else {
        c = create_person(KEEPER_KIND_JOBS[keeper_kind], seat);
        if (c == 0) return;
    }
    b.ruler = c;
    // A lord other than 0 marks the building as taken, which both the building search and the loop
    // over interiors in populate_world() test. Leaving this out would put a second keeper in it.
    b.lord = c;
    set_starting_rank_and_items(c);
    stand_at_home(c);
    // Only the keeper kinds below KEEPER_KINDS_WITH_STOCK have goods to sell.
    if (keeper_kind < KEEPER_KINDS_WITH_STOCK) restock_shop(c);
    if (b.household == HOUSEHOLD_FAMILY && character_age(g_characters[c]) > 24 && c != PLAYER_CHARACTER)
        create_keeper_family(c, building);
}

void create_keeper_family(int owner, int building) {
    if (!is_character_id(owner) || building < FIRST_INTERIOR || building > INTERIOR_LAST) return;
    CharacterRecord& keeper = g_characters[owner];
    const int owner_age = character_age(keeper);
    // The spouse's age lies around the owner's: 25 with a draw of 3 gives 23. A keeper sent by
    // install_building_keeper() is at least 25, so the lowest result there is 20, and the floor of
    // 18 matters only for younger owners.
    int age = owner_age - 5 + GetRand(10);
    if (age < 18) age = 18;
    if (age >= TEMPLATE_RANDOM) age = TEMPLATE_RANDOM - 1;  // 99 would ask for a random age
    const int spouse_home = seat_location(MAP_KIND_INTERIOR, building, 1);
    const int spouse = create_person(JOB_COMMONER, spouse_home, character_sex(keeper) == 0 ? 1 : 0, age);
    // Without a spouse there is no child either, since the child's parents field names both.
    if (spouse == 0) return;
    keeper.spouses = set_packed_digit(keeper.spouses, 10000, 0, spouse, 2);
    CharacterRecord& partner = g_characters[spouse];
    // The link is written on both sides, so that each of the two names the other.
    partner.spouses = set_packed_digit(partner.spouses, 10000, 0, owner, 2);

    const int child = create_person(JOB_COMMONER, seat_location(MAP_KIND_INTERIOR, building, 2),
                                    TEMPLATE_RANDOM, 4 + GetRand(8));
    // Both parents share one number: owner 412 and spouse 530 give 4120530. When no child could be
    // created, the spouse stays and the loop below skips the 0.
    if (child > 0) g_characters[child].parents = owner * 10000 + spouse;
    for (int c : {spouse, child}) {
        if (c == 0) continue;
        set_starting_rank_and_items(c);
        stand_at_home(c);
    }
}

int find_place_for_category(int place, int category) {
    if (category < CATEGORY_MONARCH || category > CATEGORY_SOLDIER) return 0;
    const int origin = area_place_row(place).site;
    // For the categories up to CATEGORY_CASTLE_LORD a castle beats a town at any distance. With a
    // town at 5, a castle at 40, a castle at 30 and a town at 2, in row order, the choice goes
    // from the first town to the castle at 40, then to the one at 30, and the last town is passed
    // over.
    const bool castles_first = category <= CATEGORY_CASTLE_LORD;
    int best = 0;
    int best_distance = 0;
    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p) {
        if (p == place || !is_castle_or_town(p) || !has_world_site(p)) continue;
        const PlaceRecord& r = g_area_places[p];
        bool fits = true;
        switch (category) {
            case CATEGORY_MONARCH: fits = r.ruler == 0 && r.lord == 0; break;
            case CATEGORY_CORPS_LEADER:
            case CATEGORY_CASTLE_LORD:
            // The post is open when the lord is missing or lives elsewhere, but a ruler must exist
            // for the new lord to serve.
            case CATEGORY_LORD: fits = r.ruler > 0 && !lord_lives_in(p); break;
            case CATEGORY_OFFICER: fits = r.ruler > 0; break;
            default: break;
        }
        if (!fits) continue;
        const int d = location_distance(origin, r.site);
        if (best > 0) {
            const bool castle = r.kind == PLACE_KIND_CASTLE;
            const bool best_castle = is_castle(best);
            if (castles_first && castle != best_castle) {
                // Reached only when the kinds differ. A castle falls through and replaces the town
                // without a look at the distance; between equal kinds the nearer wins, and at
                // equal distance the lower row stays.
                if (!castle) continue;  // a town never replaces a castle
            } else if (d >= best_distance) {
                continue;
            }
        }
        best = p;
        best_distance = d;
    }
    return best;
}

void make_tavern_adventurer(int place, int character) {
    if (!is_character_id(character)) return;
    CharacterRecord& ch = g_characters[character];
    // Only the job, rank, wealth and home change. The place's adventurer_count is not raised, so
    // these people do not count towards the target for generated adventurers.
    set_job_code(ch, JOB_ADVENTURER);
    roll_rank_and_wealth(character);
    const int home = building_seat(first_tavern(place), place);
    note_home_changed();
    // Where no seat is found at all, he keeps the home he had.
    if (home > 0) ch.home = home;
    stand_at_home(character);
}

int find_building_for_category(int category, int place) {
    if (category < CATEGORY_FIRST_KEEPER || category > CATEGORY_LAST) return 0;
    const int origin = area_place_row(place).site;
    int best = 0;
    int best_distance = 0;
    for (int i = FIRST_INTERIOR; i <= INTERIOR_LAST; ++i) {
        const InteriorRecord& b = g_interiors[i];
        // A candidate is a lodging that lies in no other interior, has no keeper, and is outside
        // the given place.
        if (b.kind != INTERIOR_KIND_LODGING || b.parent_interior != 0 || b.parent == place || b.lord != 0)
            continue;
        if (!type_fits_category(b.building_kind, category) || !has_world_site(b.parent)) continue;
        const int d = location_distance(origin, area_place_row(b.parent).site);
        if (best == 0 || d < best_distance) {
            best = i;
            best_distance = d;
        }
    }
    return best;
}

void spread_crowded_characters() {
    // Characters in the rows below FIRST_GENERATED_CHARACTER count towards the crowd but are never
    // moved.
    for (int c = FIRST_GENERATED_CHARACTER; c <= CHARACTER_LAST; ++c) {
        const CharacterRecord& ch = g_characters[c];
        if (ch.age_sex <= 0) continue;
        const int place = get_location_place(ch.home);
        if (!is_economy_row(place)) continue;
        const int job = character_job(ch);
        // The count is read afresh for each character and falls with every move, so a place with
        // 13 officers loses the first three movable ones in row order and keeps 10. Lords are
        // counted but hold another job, so they stay.
        if ((job == JOB_OFFICER || job == JOB_SOLDIER) && g_place_economy[place].officer_count > CROWDED)
            move_to_place_with_room(c, place, 0);
        else if (job == JOB_ADVENTURER && g_place_economy[place].adventurer_count > CROWDED)
            move_to_place_with_room(c, place, 1);
    }
}

void move_to_place_with_room(int character, int place, int mode) {
    if (!is_character_id(character) || (mode != 0 && mode != 1)) return;
    const int origin = area_place_row(place).site;
    int best = 0;
    int best_distance = 0;
    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p) {
        if (p == place || !is_castle_or_town(p) || !has_world_site(p)) continue;
        const PlaceRecord& r = g_area_places[p];
        const PlaceEconomyRecord& e = g_place_economy[p];
        // An officer needs a place that has both ruler and lord. For an adventurer only the head
        // count matters.
        const bool room =
            mode == 0 ? r.ruler > 0 && r.lord > 0 && e.officer_count <= ROOM : e.adventurer_count <= ROOM;
        if (!room) continue;
        const int d = location_distance(origin, r.site);
        if (best == 0 || d < best_distance) {
            best = p;
            best_distance = d;
        }
    }
    // With no room anywhere the character stays where he is, and the counts remain untouched.
    if (best == 0) return;
    CharacterRecord& ch = g_characters[character];
    int home = 0;
    if (mode == 0) {
        if (!is_castle(best))
            home = building_seat(first_building(best, {BUILDING_TYPE_HALL}), best);
        else if (character_rank(ch) < 4)
            home = building_seat(first_building(best, {BUILDING_TYPE_BARRACKS}), best);
        else
            home = seat_location(MAP_KIND_AREA, find_child_place_kind2(best), 0);
        if (home == 0) home = place_fallback_seat(best);
        // The head count moves along with the person, and spread_crowded_characters() relies on
        // that to know when to stop. A place outside the economy rows has no count to lower.
        if (is_economy_row(place)) g_place_economy[place].officer_count -= 1;
        g_place_economy[best].officer_count += 1;
    } else {
        home = building_seat(first_tavern(best), best);
        if (is_economy_row(place)) g_place_economy[place].adventurer_count -= 1;
        g_place_economy[best].adventurer_count += 1;
    }
    ch.home = home;
    note_home_changed();
    stand_at_home(character);
}

void place_special_characters(int category) {
    if (category < CATEGORY_MONARCH || category > CATEGORY_LAST) return;
    // The protagonist goes first, so that no registered character of the same category can take
    // the post he would get.
    place_protagonist(category);
    for (int slot = 1; slot <= REGISTRY_SLOTS; ++slot) {
        const RegistryIndexEntry& e = g_registry_index[slot];
        if (e.serial <= 0 || is_protagonist_entry(e)) continue;
        // The entry's starting job picks its category, in the same way as the protagonist's job
        // does.
        if (millions_part(e.start_job) != POPULATION_CATEGORY_JOBS[category]) continue;
        place_registered(slot, category);
    }
}

void populate_world() {
    begin_creation_run();

    for (int c = 2; c <= CHARACTER_LAST; ++c) {
        // Relations with the protagonist are cleared in both directions before anyone is placed,
        // because the install functions roll new ones as they go.
        g_relations[PLAYER_CHARACTER][c] = 0;
        g_relations[c][PLAYER_CHARACTER] = 0;
    }

    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p) {
        g_place_economy[p].officer_count = 0;
        g_place_economy[p].adventurer_count = 0;
    }
    // People in these rows are not installed by the stages below, so their posts are counted here.
    // Without this the targets would generate too many officers and adventurers.
    for (int c = 2; c < FIRST_GENERATED_CHARACTER; ++c) {
        const CharacterRecord& ch = g_characters[c];
        if (ch.age_sex <= 0) continue;
        const int place = get_location_place(ch.home);
        if (!is_economy_row(place)) continue;
        const int job = character_job(ch);
        if (job >= JOB_LORD && job <= JOB_SOLDIER) g_place_economy[place].officer_count += 1;
        if (job == JOB_ADVENTURER) g_place_economy[place].adventurer_count += 1;
    }

    // Houses per place (rows 0 .. 299); a house lying in a place of a higher row is left out.
    static int houses[LAST_TERRITORY_PLACE + 1];
    // The array is static and keeps its values between calls, so it has to be cleared for every
    // new world.
    for (int& h : houses) h = 0;
    for (int i = FIRST_INTERIOR; i <= INTERIOR_LAST; ++i) {
        const InteriorRecord& b = g_interiors[i];
        if (b.building_kind == BUILDING_TYPE_HOUSE && b.parent > 0 && b.parent <= LAST_TERRITORY_PLACE)
            houses[b.parent] += 1;
    }

    // Special lords come before the generated ones. After the loop that follows, few posts would
    // be left for them to find.
    for (int category : {0, 1, 2, 3}) place_special_characters(category);

    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p)
        if (is_castle_or_town(p) && !lord_lives_in(p)) install_place_lord(0, p);

    // Done before the officers are generated. Their targets are at most 5, so that later step does
    // not crowd a place by itself.
    spread_crowded_characters();

    for (int category : {4, 5}) place_special_characters(category);

    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p) {
        if (!is_castle_or_town(p)) continue;
        const PlaceRecord& r = g_area_places[p];
        if (r.ruler == 0 || !lord_lives_in(p)) continue;
        const int lord_job = character_job(g_characters[r.lord]);
        // The target runs from 3 for a town under an ordinary lord to 5 for a castle held by a
        // corps leader or monarch. The lord is included: a target of 3 means two officers beside
        // him if nobody else is counted yet.
        const int target = 3 + (r.kind == PLACE_KIND_CASTLE ? 1 : 0) +
                           (lord_job == JOB_CORPS_LEADER || lord_job == JOB_MONARCH ? 1 : 0);
        // A fixed number of tries, because install_officer() leaves the count as it is when no
        // person can be created, and a loop waiting for the target would then never end.
        for (int k = 0; k < 10; ++k)
            if (g_place_economy[p].officer_count < target) install_officer(0, p);
    }

    for (int category = CATEGORY_FIRST_KEEPER; category <= CATEGORY_LAST; ++category)
        place_special_characters(category);

    for (int i = FIRST_INTERIOR; i <= INTERIOR_LAST; ++i) {
        const InteriorRecord& b = g_interiors[i];
        if (b.kind != INTERIOR_KIND_LODGING || b.parent_interior != 0) continue;
        const int type = b.building_kind;
        if (type == BUILDING_TYPE_HOUSE) {
            if (b.parent < 1 || b.parent > LAST_TERRITORY_PLACE) continue;
            // Counts down to leave a house empty: with 3 top-level houses the count goes 2, 1, 0,
            // so the first two can get a keeper and the third gets none. Houses that already have
            // a keeper lower the count as well, hence the order of these two lines.
            houses[b.parent] -= 1;
            if (b.lord != 0 || houses[b.parent] <= 0) continue;
        }
        if (b.lord != 0) continue;
        const int keeper_kind = keeper_kind_for_type(type);
        if (keeper_kind >= 0) install_building_keeper(0, i, keeper_kind);
    }

    place_special_characters(CATEGORY_ADVENTURER);

    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p) {
        if (!is_castle_or_town(p)) continue;
        const PlaceRecord& r = g_area_places[p];
        // The first term is 0 or 1 with even chances. A castle of rank 5 therefore wants 2 or 3
        // adventurers, and a town of rank 4 or less wants 0 or 1.
        const int target = GetRand(199) / 100 + (r.kind == PLACE_KIND_CASTLE ? 1 : 0) + (r.rank > 4 ? 1 : 0);
        for (int k = 0; k < 10 && g_place_economy[p].adventurer_count < target; ++k) install_adventurer(0, p);
    }

    // Runs after the last person is installed, so that the family links of everyone created above
    // are there to be read.
    build_family_relations();
    roll_initial_relations(PLAYER_CHARACTER);

    end_creation_run();
}
