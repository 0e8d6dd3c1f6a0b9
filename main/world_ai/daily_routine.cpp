/*
 * Carries characters through their nights, meals and idle hours, one turn per call. Each entry
 * function works out a goal again from the character's record, makes at most one walk toward it or
 * acts on arrival, and mostly reports 1 when that used the turn; the idle goal alone is kept, in
 * the record's link. Sleep goes to the own bed, an inn or the ground, and its activity is set for
 * the whole party at once. Meals fall from hall, tavern or home down to food carried along. Home
 * meals look for a seat in lists of meal-tile cells kept by map, which stay right as long as each
 * tile change is reported through note_map_tiles_changed.
 */
#include "world_ai/daily_routine.h"

#include <initializer_list>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "characters/map_actors.h"
#include "field/model/location.h"
#include "field/model/passability.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/entering.h"
#include "field/scene/map_changes.h"
#include "items/gold_transfer.h"
#include "items/item_tables.h"
#include "kit.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "state/talk.h"
#include "talk/inns.h"
#include "talk/meals.h"
#include "talk/speech_bubbles.h"
#include "talk/talk_menu.h"
#include "items/chests.h"
#include "world_ai/cell_picks.h"
#include "world_ai/characters_by_map.h"
#include "world_ai/idle_destinations.h"
#include "world_ai/movement.h"
#include "world_ai/persuasion_errands.h"

// Null unless a caller sets it. walk() calls it before the move, so the hook still finds the
// character at the place he starts from.
void (*g_daily_walk_trace)(int character, int target, int mode) = nullptr;

namespace {

// Building types (InteriorRecord.building_kind) the routine tells apart.
constexpr int BUILDING_INN = 5;
constexpr int BUILDING_TAVERN = 6;
constexpr int BUILDING_OFFICIAL_HALL = 8;
constexpr int BUILDING_GARRISON_HALL = 11;
constexpr int BUILDING_INN_TAVERN = 14;

constexpr int TERRAIN_TABLE = 16;
constexpr int CHAIR_PICTURE_A = 189;
constexpr int CHAIR_PICTURE_B = 190;
constexpr int PLACE_INT_KIND = 3;
constexpr int RECORD_KIND_SETTLEMENT = 2;
constexpr int RECORD_KIND_DUNGEON = 3;
constexpr int RECORD_KIND_HOUSE = 4;
constexpr int LUNCH_FIRST_HOUR = 7;
constexpr int LUNCH_LAST_HOUR = 9;
constexpr int LUNCH_BAG_LIMIT = 99;
constexpr int LUNCH_FOOD_LIMIT = 6;
// The night runs past midnight, 19 to 23 and 0 to 4, so its test joins the two bounds with "or";
// an "and" would never hold.
constexpr int IDLE_NIGHT_FIRST_HOUR = 19;
constexpr int IDLE_NIGHT_LAST_HOUR = 4;
constexpr int UNIT_TYPE_SIEGE_FEARLESS = 84;
constexpr int LINE_SIEGE_FEAR = 134;
// Bounds of the hall's dining area, counted from 0 and inclusive at both ends.
constexpr int HOME_HALL_FIRST_COLUMN = 2;
constexpr int HOME_HALL_LAST_COLUMN = 11;
constexpr int HOME_HALL_FIRST_ROW = 9;
constexpr int HOME_HALL_LAST_ROW = 14;

// A location code taken apart. The map number means something only together with the kind, since
// area maps and interiors are numbered separately.
struct Where {
    int map = 0;
    int kind = 0;
    int cell = 0;
};

inline Where where_is(int code) {
    Where w;
    decode_location(code, w.map, w.kind, w.cell);
    return w;
}

bool is_real_cell(int kind, int cell) { return cell >= 0 && cell < map_cell_count(kind); }

// Null for a cell outside the map, before the lookup is made. is_table, holds_chair and
// has_occupant accept that null, so their callers need no check of their own.
const MapCell* cell_at(int map, int kind, int cell) {
    if (!is_real_cell(kind, cell)) return nullptr;
    return find_map_cell(map, kind, cell);
}

int hour_now() { return g_clock_hour; }

// A party is named by its leader's id, which is also the leader's row in g_parties; a leader is
// therefore the one whose party field holds his own id.
bool is_leader(const CharacterRecord& c, int id) { return c.party == id; }

// The party row's kind of task (0 without a valid row).
int task_kind_of(const CharacterRecord& c) {
    return c.task > 0 && c.task < TASK_ROWS ? task_kind(g_tasks[c.task]) : 0;
}
bool holds_division_row(const CharacterRecord& c) {
    const int k = task_kind_of(c);
    return k == TASK_KIND_DIVISION_LEADER || k == TASK_KIND_DIVISION_MEMBER;
}

bool is_injured(const CharacterRecord& c) { return character_status(c, STATUS_INJURY) != 0; }

// ACTIVITY_EATING belongs here because the bed at home and a night spent indoors are both recorded
// with it.
bool is_sleeping_kind(int kind) {
    return kind == ACTIVITY_ASLEEP || kind == ACTIVITY_RESTING || kind == ACTIVITY_EATING;
}

int building_type_of(int interior) { return interior_row(interior).building_kind; }
int building_owner(int interior) { return interior_row(interior).lord; }
// The building's door cell (first special cell), 0 when the row holds none.
int door_cell_of(int interior) { return interior_row(interior).members[0] / 10000; }

// The int 8 group that keeps people off a map at night and under siege (open sky).
bool is_open_sky(const Where& w) {
    if (w.kind == MAP_KIND_AREA) return millions_part(area_place_row(w.map).light) == 1;
    if (w.kind == MAP_KIND_INTERIOR) return millions_part(interior_row(w.map).light) == 1;
    return false;
}

// Asks about the place of the character's home, wherever he stands now. The range test keeps the
// place number inside g_place_economy.
bool is_home_place_besieged(const CharacterRecord& c) {
    const int place = get_location_place(c.home);
    return place > 0 && place < PLACE_ECONOMY_ROWS && g_place_economy[place].under_siege == 1;
}

// Every walk of the routine passes through here so that the trace misses none. The arrival is
// handed back only to a caller that gives a result pointer.
void walk(int character, int target, int mode, int* result) {
    if (g_daily_walk_trace != nullptr) g_daily_walk_trace(character, target, mode);
    const int arrived = move_toward_location(character, target, mode);
    if (result != nullptr) *result = arrived;
}

void walk(int character, int target, int mode) { walk(character, target, mode, nullptr); }

// Turns the walker without holding the facing.
void turn_walker(int character, int direction) {
    CharacterRecord& c = g_characters[character];
    const int kept = c.talk_flags;
    set_character_facing(direction, character);
    // The millions part goes back to what it was before the turn, and the digits below it keep
    // what the call left. With 10000 before and 1010000 after, the result is 10000 again. Were the
    // millions part left at 1, face_idle_direction would return early and never turn him again.
    c.talk_flags = millions_part(kept) * 1000000 + c.talk_flags % 1000000;
}

bool is_table(const MapCell* c) { return c != nullptr && millions_part(c->terrain) == TERRAIN_TABLE; }

bool holds_chair(const MapCell* c) {
    if (c == nullptr || c->object < 1 || c->object >= MAP_OBJECT_ROWS) return false;
    const MapObjectRecord& o = g_map_objects[c->object];
    // A row whose code is 0 or less is not asked for its picture, so a cell still pointing at it
    // shows no chair.
    if (o.code <= 0) return false;
    const int picture = map_object_picture(o);
    return picture == CHAIR_PICTURE_A || picture == CHAIR_PICTURE_B;
}

// The second-layer tiles of a seat at a table.
bool is_meal_tile_code(int tile) { return tile == 198 || tile == 199 || tile == 221 || tile == 303; }

bool has_occupant(const MapCell* c) { return c != nullptr && units_group(c->terrain) > 0; }

// The place kind digits of the map the code lies on (int 3 of its record), -1 on the world.
int record_kind_of(int code) {
    const Where w = where_is(code);
    if (w.kind == MAP_KIND_AREA) return get_place_int(w.map, MAP_KIND_AREA, PLACE_INT_KIND);
    if (w.kind == MAP_KIND_INTERIOR) return get_place_int(w.map, MAP_KIND_INTERIOR, PLACE_INT_KIND);
    return -1;
}

// The keeper serving at the map the character stands on; 0 when that is the character.
int keeper_here(int character) {
    // The 0 for the character himself keeps a keeper who eats in his own house from being passed
    // to serve_meal as his own server.
    const Where w = where_is(g_characters[character].location);
    if (w.kind != MAP_KIND_AREA && w.kind != MAP_KIND_INTERIOR) return 0;
    const int keeper = get_place_keeper(w.kind, w.map);
    return keeper == character ? 0 : keeper;
}

// Falls back to the character himself when the party field holds no valid id, so a valid character
// always gets a valid row for the shared bag.
int leader_of(int character) {
    const int p = g_characters[character].party;
    return is_character_id(p) ? p : character;
}

bool is_food_item(int item) {
    // The range is tested before the row is read, so whatever a bag slot holds may be passed in.
    if (item < ITEM_FIRST_ROW || item > ITEM_LAST_ROW) return false;
    const ItemRecord& it = g_items[item];
    return it.type > 0 && it.kind == ITEM_KIND_FOOD;
}

// The party sleeps where it stands: in the open on the world map and on area maps other
// than settlements and houses, in a bed-like rest indoors, at the inn in an inn.
void sleep_where_standing(int character) {
    const Where w = where_is(g_characters[character].location);
    int kind = ACTIVITY_RESTING;
    if (w.kind == MAP_KIND_AREA) {
        const int k = area_place_row(w.map).kind;
        if (k == RECORD_KIND_SETTLEMENT || k == RECORD_KIND_HOUSE) kind = ACTIVITY_EATING;
    } else if (w.kind == MAP_KIND_INTERIOR) {
        const int type = building_type_of(w.map);
        kind = type == BUILDING_INN || type == BUILDING_INN_TAVERN ? ACTIVITY_ASLEEP : ACTIVITY_EATING;
    }
    // This may not last: set_party_activity puts the party back to idle at once when the leader
    // has no reason to stay down.
    set_party_activity(kind, character);
}

// The inn night of a party that stands on its sleeping cell.
void lie_down_at_inn(int character, int building, int sleeping_cell) {
    CharacterRecord& c = g_characters[character];
    const PartyRecord& party = g_parties[character];
    // Slot 0 is taken to be the leader and is not read from the row. The whole party lies on the
    // one cell, and each member's map object is moved with him so that record and object agree.
    for (int slot = 0; slot < PARTY_SLOTS; ++slot) {
        const int m = slot == 0 ? character : party.members[slot];
        if (!is_character_id(m)) continue;
        CharacterRecord& member = g_characters[m];
        set_character_activity(member, ACTIVITY_ASLEEP);
        write_character_location(member.location, sleeping_cell);
        if (member.map_object > 0 && member.map_object < MAP_OBJECT_ROWS)
            g_map_objects[member.map_object].location = sleeping_cell;
    }
    // The pair at 1 marks the night as settled, so lying down again does not charge twice.
    // run_idle_routine clears it once the character is up and idle.
    if (ten_thousands_pair(c.talk_flags) == 1) return;
    // The keeper gets what the guest can pay of the price, never more than he holds.
    if (c.gold > INN_PAYING_GOLD) pay_gold(character, building_owner(building), calc_inn_price(character));
    // The mark is set even when the guest had too little gold to be charged, so the question is
    // not asked again during this stay.
    c.talk_flags = set_ten_thousands_pair(c.talk_flags, 1);
}

// A cell holding a tile whose second layer is a meal tile.
bool is_meal_seat_tile(const MapCell& c) {
    return c.tiles[0] != 0 && is_meal_tile_code(thousands_group(c.tiles[0]));
}

// While a MealSeatScope lives, the cells of each home map holding a meal tile, gathered at the
// map's first home-seat search, in cell order. Keys: area maps 0 .. AREA_PLACE_LAST, interiors
// after them.
constexpr int MEAL_SEAT_KEYS = AREA_PLACE_LAST + 1 + INTERIOR_LAST + 1;
// Counts the living scopes, so that nested ones work; the kept lists are used while it is above 0.
int g_meal_seat_scopes = 0;
// Starts at 1 while the built marks start at 0, so a list that was never gathered does not pass
// for a current one.
unsigned g_meal_seat_generation = 1;
std::vector<unsigned> g_meal_seat_built;    // the generation each key's list was gathered in
unsigned g_meal_seat_serial = 0;            // counts the outermost scopes
std::vector<unsigned> g_meal_seat_checked;  // the scope each key's list was last verified in
// The lists outlive the scope that gathered them. A later scope uses them again as long as the
// generation is the same.
std::vector<std::vector<int>> g_meal_seat_cells;

// Interiors follow the area maps: interior 3 has key AREA_PLACE_LAST + 4. The world map and
// numbers out of range get -1 and are never kept.
int meal_seat_key(const Where& map) {
    if (map.kind == MAP_KIND_AREA && map.map >= 0 && map.map <= AREA_PLACE_LAST) return map.map;
    if (map.kind == MAP_KIND_INTERIOR && map.map >= 0 && map.map <= INTERIOR_LAST)
        return AREA_PLACE_LAST + 1 + map.map;
    return -1;
}

// Gathers into `out` the cells of the map (from cell 1 on, in cell order) that hold a meal tile.
void gather_meal_seat_cells(const MapCell* cells, int count, std::vector<int>& out) {
    out.clear();
    for (int cell = 1; cell < count; ++cell)
        if (is_meal_seat_tile(cells[cell])) out.push_back(cell);
}

// The meal-tile cells of the map: inside a scope the list kept for the map (gathered again when
// the tiles changed), outside one (and for a map without a key) a fresh gathering.
const std::vector<int>& meal_seat_cells(const Where& map, const MapCell* cells, int count) {
    const int key = g_meal_seat_scopes > 0 ? meal_seat_key(map) : -1;
    if (key < 0) {
        // One buffer serves every call without a key, so the returned list holds only until the
        // next such call. find_home_seat uses it up at once.
        static std::vector<int> gathered;
        gather_meal_seat_cells(cells, count, gathered);
        return gathered;
    }
    // The tables get their full size at the first use and never grow after that, so a reference to
    // one map's list is not broken by work on another map.
    if (g_meal_seat_built.empty()) {
        g_meal_seat_built.assign(MEAL_SEAT_KEYS, 0);
        g_meal_seat_checked.assign(MEAL_SEAT_KEYS, 0);
        g_meal_seat_cells.resize(MEAL_SEAT_KEYS);
    }
    std::vector<int>& list = g_meal_seat_cells[key];
    if (g_meal_seat_built[key] != g_meal_seat_generation) {
        gather_meal_seat_cells(cells, count, list);
        g_meal_seat_built[key] = g_meal_seat_generation;
    } else if (g_meal_seat_verify && g_meal_seat_checked[key] != g_meal_seat_serial) {
        // Once a scope: as often as the lists were gathered before they were kept.
        g_meal_seat_checked[key] = g_meal_seat_serial;
        // The kept list is compared with a fresh one. A difference means that tiles changed
        // without a report, and the run stops there, because a stale list would quietly send
        // characters to the wrong seats.
        std::vector<int> fresh;
        gather_meal_seat_cells(cells, count, fresh);
        if (fresh != list) {
            std::fprintf(stderr,
                         "meal seats: map %d of kind %d holds %zu meal-tile cells, %zu gathered (a tile "
                         "laid without note_map_tiles_changed)\n",
                         map.map, map.kind, fresh.size(), list.size());
            std::abort();
        }
    }
    return list;
}

// The seat of the home map for a home meal, or -1: the first cell holding a tile and a
// meal tile whose seat is free or the character's own, inside the hall rows of an
// official hall, and not reserved in a building.
int find_home_seat(int character, const Where& home, int own_cell_on_home_map) {
    const int count = map_cell_count(home.kind);
    // The address of cell 0 serves as the base for all cells of the map, which relies on
    // find_map_cell pointing into one unbroken row of cells.
    const MapCell* cells = cell_at(home.map, home.kind, 0);
    if (cells == nullptr) return -1;
    const bool building = home.kind == MAP_KIND_INTERIOR;
    const bool official = building && building_type_of(home.map) == BUILDING_OFFICIAL_HALL;
    const int width = map_width(home.kind);
    // The table test comes first: only the map's meal-tile cells are tried.
    for (const int cell : meal_seat_cells(home, cells, count)) {
        const MapCell& c = cells[cell];
        // The eater's own cell counts as free, otherwise he would leave his seat each turn. Away
        // from the home map that argument is -1 and matches no cell.
        if (has_occupant(&c) && cell != own_cell_on_home_map) continue;
        if (official) {
            // Cells are numbered row by row: column 2 of row 9 is cell 9 * width + 2, the first
            // one inside the hall's bounds.
            const int column = cell % width, row = cell / width;
            if (column < HOME_HALL_FIRST_COLUMN || column > HOME_HALL_LAST_COLUMN ||
                row < HOME_HALL_FIRST_ROW || row > HOME_HALL_LAST_ROW)
                continue;
        }
        // The character is passed along because the answer differs for the building's owner, who
        // has seats of his own.
        if (building && is_seat_reserved(home.map, cell, character) != 0) continue;
        // The list is in cell order, so the lowest-numbered seat that passes wins. The same search
        // on the next turn finds the same seat unless somebody has taken it or a lower one has
        // come free.
        return cell;
    }
    return -1;
}

int eat_home_meal_here(int character, const Where& home) {
    // In an official hall the keeper serves the meal free of charge; in other homes the character
    // eats without a server.
    const bool official =
        home.kind == MAP_KIND_INTERIOR && building_type_of(home.map) == BUILDING_OFFICIAL_HALL;
    eat_at_table(character, official ? 1 : 0);
    return 1;
}

}  // namespace

// Off by default, since it costs a second gathering for the maps asked about in each outermost
// scope. When on, a stale list ends the program.
bool g_meal_seat_verify = false;

MealSeatScope::MealSeatScope() {
    // Only the outermost scope gets a new serial, so nested scopes share one check of each list.
    if (g_meal_seat_scopes++ == 0) ++g_meal_seat_serial;
}

MealSeatScope::~MealSeatScope() { --g_meal_seat_scopes; }

// One step of the generation makes the lists of all maps stale, and each is gathered again when
// next asked for. Since the lists outlive their scopes, a tile change made between two scopes must
// be reported as well.
void note_map_tiles_changed() {
    ++g_meal_seat_generation;
    note_map_links_changed();
}

// Ages 12 and 64 belong to the lower band. At hour 23 a child of 12 and a person of 65 are asleep
// while one of 40 is awake; at hour 6 the first and the last of these three still differ, as the
// old wake earlier.
int is_asleep_hour(int age, int hour) {
    if (age <= 12) return hour >= 22 || hour <= 6 ? 1 : 0;
    if (age <= 64) return hour >= 0 && hour <= 6 ? 1 : 0;
    return hour >= 23 || hour <= 5 ? 1 : 0;
}

int is_meal_hour(int hour) {
    return (hour >= 6 && hour <= 8) || (hour >= 12 && hour <= 14) || (hour >= 18 && hour <= 21) ? 1 : 0;
}

// ---------------------------------------------------------------- sleep

int go_to_sleep(int character) {
    if (!is_character_id(character) || character == g_player) return 0;
    CharacterRecord& c = g_characters[character];
    const int activity = character_activity(c);
    if (!is_leader(c, character) || c.kind != CHARACTER_KIND_PERSON) return 0;
    // Characters travelling a route, waiting or serving in a division keep their activity; a bed
    // would take them away from that duty.
    if (activity == ACTIVITY_ROUTE || activity == ACTIVITY_WAITING || holds_division_row(c)) return 0;

    const bool bedtime = character_sleepiness(c) >= SLEEPINESS_BEDTIME || is_injured(c) ||
                         is_asleep_hour(character_age(c), hour_now()) == 1;
    if (!bedtime) return 0;
    // A party on the march sleeps where it is. The 0 tells the caller that no turn was spent on
    // looking for a bed.
    if (character_march_kind(c) > 0) {
        set_party_activity(ACTIVITY_ASLEEP, character);
        return 0;
    }
    // Already lying down: setting the same activity again brings the members in line with their
    // leader and checks whether he still has a reason to stay down.
    if (is_sleeping_kind(activity)) {
        set_party_activity(activity, character);
        return 1;
    }

    const int bed = g_character_stats[character].bed;
    // The bed is a row of the map objects and may have been emptied since it was assigned, so its
    // number alone does not prove that it exists.
    const bool has_bed = bed >= 1 && bed <= MAP_OBJECT_LAST_ALLOCATED && g_map_objects[bed].code > 0;
    if (get_location_place(c.location) != get_location_place(c.home) || !has_bed) {
        find_lodging(character);
        return 1;
    }
    const int bed_location = g_map_objects[bed].location;
    const Where at = where_is(c.location);
    const Where b = where_is(bed_location);
    // One map width further is the cell straight below. The sleeper is put there and not on the
    // bed's own cell, so a bed in the last row can never be lain down at.
    const int below = b.cell + map_width(b.kind);
    if (is_same_map(c.location, bed_location) == 1 &&
        location_distance(c.location, bed_location) <= CELL_PIXELS && is_real_cell(b.kind, below)) {
        place_character_at(character, b.map, at.cell, below, b.kind, 1);
        set_party_activity(ACTIVITY_EATING, character);
    } else {
        walk(character, bed_location, 1);
    }
    return 1;
}

// Sets the activity first and then takes it back to idle if the leader has no reason to stay down;
// 1 means that it holds. A healthy leader of 40 with no sleepiness left stays asleep at hour 6 and
// gets up at hour 7. Members follow the leader whatever their own state.
int set_party_activity(int kind, int leader) {
    if (!is_character_id(leader)) return 0;
    const CharacterRecord& head = g_characters[leader];
    if (!is_leader(head, leader)) return 0;
    const PartyRecord& party = g_parties[leader];
    auto set_all = [&](int k) {
        set_character_activity(g_characters[leader], k);
        for (int slot = 1; slot < PARTY_SLOTS; ++slot)
            if (is_character_id(party.members[slot]))
                set_character_activity(g_characters[party.members[slot]], k);
    };
    set_all(kind);
    // Staying down has its own limit: sleepiness above SLEEPINESS_AWAKE is enough, while
    // go_to_sleep asks for SLEEPINESS_BEDTIME before it sends anyone to bed.
    const bool stays = character_sleepiness(head) > SLEEPINESS_AWAKE ||
                       is_asleep_hour(character_age(head), hour_now()) == 1 || is_injured(head);
    if (stays && !holds_division_row(head)) return 1;
    set_all(ACTIVITY_IDLE);
    return 0;
}

// One turn of the search for a bed away from home. On the world map the goal is the nearest castle
// or town, inside an inn a bed or free cell, and elsewhere the inn of the place. Where none of
// these is to be had the party mostly sleeps on the spot, so that the night is not spent walking.
void find_lodging(int character) {
    if (!is_character_id(character)) return;
    CharacterRecord& c = g_characters[character];
    const Where at = where_is(c.location);

    if (at.kind == MAP_KIND_WORLD) {
        int best = 0, best_cells = 0;
        for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p) {
            const PlaceRecord& place = g_area_places[p];
            if (place.kind != PLACE_KIND_CASTLE && place.kind != PLACE_KIND_TOWN) continue;
            if (place.site < 0 || place.site >= WORLD_MAP_CELLS) continue;
            // The division drops the fraction, so a site one and a half cells away counts as 1. Of
            // sites at equal distance the one with the lower place number stays chosen.
            const int cells = cell_distance(at.cell, MAP_KIND_WORLD, place.site) / CELL_PIXELS;
            if (cells > LODGING_RANGE_CELLS) continue;
            if (best == 0 || cells < best_cells) best = p, best_cells = cells;
        }
        if (best == 0) {
            sleep_where_standing(character);
            return;
        }
        const int entrance = g_area_places[best].site;
        // On the site's cell the party goes in through the cell's link; until then it walks there,
        // and the next turn chooses again from the new position.
        if (at.cell == entrance && is_real_cell(MAP_KIND_WORLD, at.cell)) {
            move_character_to(character, g_world_cells[at.cell].link);
        } else {
            walk(character, entrance, 1);
        }
        return;
    }

    if (at.kind == MAP_KIND_INTERIOR) {
        const int type = building_type_of(at.map);
        if (type == BUILDING_INN || type == BUILDING_INN_TAVERN) {
            int sleeping = 0;
            const int bed = find_free_bed(character, at.map, at.kind);
            if (bed > 0) {
                const Where b = where_is(g_map_objects[bed].location);
                const int below = b.cell + map_width(b.kind);
                if (is_real_cell(b.kind, below)) {
                    // The guest's id in the bed's link takes the bed for him. This is written
                    // before he has reached it, as he may still have to cross the room.
                    g_map_objects[bed].link = character;
                    sleeping = make_location(b.kind, below, b.map);
                }
            }
            // Without a bed a guest who has walked into the room lies down where he stands:
            // a new random cell on every turn (his own cell never qualifies, he occupies it)
            // would keep the guests of a full inn walking all night.
            if (sleeping == 0 && is_real_cell(at.kind, at.cell) &&
                g_interior_cells[at.map][at.cell].link == 0)
                sleeping = c.location;
            if (sleeping == 0) {
                const int pick = pick_random_interior_cell(character, at.map, at.kind);
                // The pick is the character's home when too few cells qualify. The same-map test
                // throws that answer away, which would otherwise send him out of the inn.
                if (is_same_map(pick, c.location) == 1) sleeping = pick;
            }
            // Nothing free in this room: he waits and tries again on his next turn.
            if (sleeping == 0) return;
            if (c.location != sleeping) {
                walk(character, sleeping, 1);
                return;
            }
            lie_down_at_inn(character, at.map, sleeping);
            return;
        }
    }

    const int place = get_location_place(c.location);
    if (place <= 0) {
        sleep_where_standing(character);
        return;
    }
    const int inn = find_building_of_kind(place, BUILDING_INN);
    const int door = door_cell_of(inn);
    // A place without an inn would keep its guest awake and idle all night: he sleeps where
    // he stands instead.
    if (inn == 0 || !is_real_cell(MAP_KIND_INTERIOR, door)) {
        sleep_where_standing(character);
        return;
    }
    walk(character, make_location(MAP_KIND_INTERIOR, door, inn), 1);
}

int find_building_of_kind(int place, int type) {
    if (place < 0 || place >= PLACE_INTERIOR_ROWS) return 0;
    // A combined inn and tavern answers for either of the two, and the first match in the place's
    // list wins even if a plain one comes later. The list ends at the first 0; numbers out of
    // range are stepped over.
    const bool eatery = type == BUILDING_INN || type == BUILDING_TAVERN;
    for (int k = 0; k < PLACE_INTERIOR_LIMIT; ++k) {
        const int b = g_place_interiors[place][k];
        if (b == 0) break;
        if (b < 1 || b > INTERIOR_LAST) continue;
        const int t = g_interiors[b].building_kind;
        if (t == type || (eatery && t == BUILDING_INN_TAVERN)) return b;
    }
    return 0;
}

// ---------------------------------------------------------------- meals

int consider_meal(int character) {
    // Returns 1 when the turn went into a meal at a table or the way there. Food from the bag is
    // eaten on the side and gives 0, so the caller may go on with other business.
    if (!is_character_id(character)) return 0;
    const CharacterRecord& c = g_characters[character];
    if (c.kind != CHARACTER_KIND_PERSON) return 0;
    const int hunger = character_hunger(c);
    if (hunger <= HUNGER_PECKISH) return 0;
    const bool leader = is_leader(c, character);
    // Between the two limits only a leader eats, and only at a meal hour. From
    // HUNGER_MEAL_ANY_HOUR on, followers eat too and the clock no longer matters.
    if (hunger < HUNGER_MEAL_ANY_HOUR && !(leader && is_meal_hour(hour_now()) == 1)) return 0;

    const int activity = character_activity(c);
    const Where at = where_is(c.location);
    if (leader && character != g_player &&
        (activity == ACTIVITY_IDLE || activity == ACTIVITY_RESTING || activity == ACTIVITY_EATING) &&
        at.kind != MAP_KIND_WORLD) {
        const int kind = record_kind_of(c.location);
        if (kind == RECORD_KIND_SETTLEMENT) {
            if (eat_at_hall(character, where_is(c.home).map) == 1) return 1;
        } else if (kind != RECORD_KIND_DUNGEON) {
            // The tavern is asked first and refuses those who are at home in this place, which
            // leaves the home meal to them. A refusal from both ends at the food in the bag.
            if (eat_at_tavern(character) == 1 || eat_at_home(character) == 1) return 1;
        }
    }
    eat_own_food(character);
    return 0;
}

int eat_at_hall(int character, int home_map) {
    if (!is_character_id(character)) return 0;
    const CharacterRecord& c = g_characters[character];
    const int top = get_location_place(c.location);
    if (top != get_location_place(c.home)) return 0;
    const Where home = where_is(c.home);
    if (home.kind != MAP_KIND_AREA || home.map != home_map || home_map < 1 || home_map > AREA_PLACE_LAST)
        return 0;

    const Where at = where_is(c.location);
    // From another map the entry cell is the goal; the seats are looked at only once he stands on
    // the hall's own map.
    int goal = HALL_ENTRY_CELL;
    bool lord = false;
    if (at.kind == MAP_KIND_AREA && at.map == home_map) {
        // The lord of the whole place and the lord of this map both count, and both go to the
        // lord's seat without asking whether it is taken.
        lord = character == area_place_row(top).lord || character == area_place_row(home_map).lord;
        if (lord) {
            goal = HALL_LORD_SEAT;
        } else {
            goal = -1;
            for (int seat : HALL_SEATS) {
                // His own seat counts as free, so a seated guest can eat. The seats are tried in
                // fixed order, so he moves up if an earlier one has emptied before he ate.
                if (seat == at.cell || !has_occupant(cell_at(home_map, MAP_KIND_AREA, seat))) {
                    goal = seat;
                    break;
                }
            }
            // All seats are taken: the 0 lets consider_meal fall back on the food in the bag
            // instead of leaving him to wait.
            if (goal < 0) return 0;
        }
        if (at.cell == goal) {
            eat_at_table(character, lord ? 0 : 1);
            return 1;
        }
    }
    walk(character, make_location(MAP_KIND_AREA, goal, home_map), 1);
    return 1;
}

int eat_at_home(int character) {
    if (!is_character_id(character)) return 0;
    const CharacterRecord& c = g_characters[character];
    if (get_location_place(c.location) != get_location_place(c.home)) return 0;
    const Where home = where_is(c.home);
    if (home.kind != MAP_KIND_AREA && home.kind != MAP_KIND_INTERIOR) return 0;
    // A home cell that is itself a meal seat is used at once, without the search, which might name
    // a lower-numbered seat and make him walk.
    if (c.location == c.home && is_meal_tile_cell(home.map, home.kind, home.cell) == 1)
        return eat_home_meal_here(character, home);

    const Where at = where_is(c.location);
    // The cell number says nothing on a different map, so -1 stands in for it there; a seat is
    // never negative, and the comparison below then fails as it must.
    const int own = is_same_map(c.location, c.home) == 1 ? at.cell : -1;
    const int seat = find_home_seat(character, home, own);
    // No free seat: the home meal cannot happen, and the turn goes on to other meals.
    if (seat < 0) return 0;
    if (own == seat) return eat_home_meal_here(character, home);
    walk(character, make_location(home.kind, seat, home.map), 1);
    return 1;
}

// Tells whether this character must keep off the seat, so the answer for one cell can differ
// between the owner and a guest. Outside the building types listed here no seat is reserved.
int is_seat_reserved(int interior, int cell, int character) {
    if (interior < 1 || interior > INTERIOR_LAST) return 0;
    const bool owner = character > 0 && character == building_owner(interior);
    auto one_of = [cell](std::initializer_list<int> cells) {
        for (int c : cells)
            if (c == cell) return true;
        return false;
    };
    switch (building_type_of(interior)) {
        // In an inn these two cells are the only ones open, for the owner as well as for guests.
        case BUILDING_INN: return one_of({142, 144}) ? 0 : 1;
        // The owner has these two seats and no others; everyone else has the rest. For cell 143 a
        // guest gives true != false, reserved, and the owner true != true, free; for cell 150 the
        // two answers change places.
        case BUILDING_TAVERN: return one_of({143, 145}) != owner ? 1 : 0;
        case BUILDING_OFFICIAL_HALL: return !owner && one_of({239, 240}) ? 1 : 0;
        case BUILDING_GARRISON_HALL: return !owner && one_of({111, 112}) ? 1 : 0;
        case BUILDING_INN_TAVERN:
            // The owner is held to 135 and 137. Guests are kept off those and off 334 and 335 too,
            // so the last two are open to nobody.
            if (owner) return one_of({135, 137}) ? 0 : 1;
            return one_of({135, 137, 334, 335}) ? 1 : 0;
        default: return 0;
    }
}

int eat_at_tavern(int character) {
    if (!is_character_id(character)) return 0;
    const CharacterRecord& c = g_characters[character];
    const int hour = hour_now();
    if (hour >= 0 && hour <= 6) return 0;
    if (c.gold < TAVERN_MEAL_GOLD || !is_leader(c, character)) return 0;
    const int place = get_location_place(c.location);
    const int place_kind = area_place_row(place).kind;
    if (place <= 0 || (place_kind != PLACE_KIND_CASTLE && place_kind != PLACE_KIND_TOWN)) return 0;
    // Someone who is at home in this place does not pay for a meal; consider_meal tries his own
    // table next.
    if (get_location_place(c.home) == place && is_home_location(character, c.home) == 1) return 0;

    const Where at = where_is(c.location);
    int building = 0;
    if (at.kind == MAP_KIND_INTERIOR) {
        const int type = building_type_of(at.map);
        // A guest already inside a house that serves food stays there. Without this he would leave
        // an inn for the place's tavern.
        if (type == BUILDING_TAVERN || type == BUILDING_INN_TAVERN || type == BUILDING_INN) building = at.map;
    }
    if (building == 0) building = find_building_of_kind(place, BUILDING_TAVERN);
    if (building == 0) building = find_building_of_kind(place, BUILDING_INN_TAVERN);
    if (building == 0) building = find_building_of_kind(place, BUILDING_INN);
    if (building == 0) return 0;
    // The customers' side of the counter, two rows below the door cell.
    const int front = door_cell_of(building) + 2 * INTERIOR_MAP_WIDTH;
    if (!is_real_cell(MAP_KIND_INTERIOR, front)) return 0;
    int arrived = 0;
    walk(character, make_location(MAP_KIND_INTERIOR, front, building), 0, &arrived);
    // The meal is served in the same turn in which he arrives. Until then each turn repeats the
    // walk, and the 1 returned below covers both cases.
    if (arrived == 1) {
        int keeper = get_place_keeper(MAP_KIND_INTERIOR, building);
        if (keeper == character) keeper = 0;
        serve_meal(character, keeper, MEAL_PRICE_CHARGED, 0);
    }
    return 1;
}

void eat_at_table(int character, int served) {
    if (!is_character_id(character)) return;
    CharacterRecord& c = g_characters[character];
    const Where at = where_is(c.location);
    // The first table in direction order decides the facing; with no table next to him he keeps
    // the one he has.
    for (int direction = 0; direction < 4; ++direction) {
        const int next = neighbour_cell(at.kind, at.cell, direction);
        if (next >= 0 && is_table(cell_at(at.map, at.kind, next))) {
            turn_walker(character, direction);
            break;
        }
    }
    // With served 0 no keeper takes part; any other value brings in the keeper of the map, free of
    // charge.
    if (served == 0)
        serve_meal(character, 0, MEAL_PRICE_QUIET, 0);
    else
        serve_meal(character, keeper_here(character), MEAL_PRICE_FREE, 0);

    const int hour = hour_now();
    // After a meal from hour 7 to 9 food is served a second time, with the last argument 1, if the
    // leader's shared bag has room and holds fewer than 6 foods: 5 pass, 6 do not. Members count
    // against their leader's bag, so the party shares one limit.
    if (hour >= LUNCH_FIRST_HOUR && hour <= LUNCH_LAST_HOUR) {
        const CharacterItemsRecord& items = g_character_items[leader_of(character)];
        int foods = 0;
        for (int item : items.shared_bag) foods += is_food_item(item) ? 1 : 0;
        if (items.bag_count <= LUNCH_BAG_LIMIT && foods < LUNCH_FOOD_LIMIT)
            serve_meal(character, 0, MEAL_PRICE_FREE, 1);
    }
    g_character_stats[character].countdown = MEAL_REST_TICKS;
}

int eat_own_food(int character) {
    if (!is_character_id(character)) return 0;
    const CharacterRecord& c = g_characters[character];
    const CharacterStatsRecord& s = g_character_stats[character];
    const bool player = character == g_player;
    // The player also eats below half of his full st, hungry or not. The half is rounded down:
    // with a maximum of 45 the limit is 22, so he eats at 21 and not at 22.
    if (character_hunger(c) < HUNGER_OWN_FOOD && !(player && s.current_st < s.max_st / 2)) return 0;
    const int leader = leader_of(character);
    const CharacterItemsRecord& bag = g_character_items[leader];

    // In this kind of march the party's food stock goes first, and the bag is not touched while
    // the stock holds food.
    if (character_march_kind(c) == 1 && is_food_item(bag.food_stock)) {
        eat_item(character, bag.food_stock, 0);
        return 1;
    }

    int mode = SETTING_AUTO_MEAL_CHEAPEST_FIRST;
    // Only the player's setting is read; everyone else eats the cheapest food first. A setting
    // that is neither of the two orders leaves the first food found.
    if (player) mode = g_settings[SETTING_AUTO_MEAL];
    int food = 0;
    auto consider = [&](int item) {
        if (food == 0) {
            food = item;
            return;
        }
        // Equal values do not replace the earlier find. Of foods worth 30, 10 and 10, cheapest
        // first takes the second and most expensive first takes the first.
        const int value = g_items[item].value, best = g_items[food].value;
        if (mode == SETTING_AUTO_MEAL_EXPENSIVE_FIRST && value > best) food = item;
        if (mode == SETTING_AUTO_MEAL_CHEAPEST_FIRST && value < best) food = item;
    };
    for (int item : bag.shared_bag)
        if (is_food_item(item) && is_item_settled(g_items[item])) consider(item);
    // His own pockets are opened only when the shared bag offers nothing. That list ends at its
    // first 0, while the shared bag is read to its end.
    if (food == 0) {
        for (int item : g_character_items[character].own) {
            if (item == 0) break;
            if (is_food_item(item)) consider(item);
        }
    }
    if (food == 0) return 0;
    eat_item(character, food, 0);
    return 1;
}

// ---------------------------------------------------------------- idle

int run_idle_routine(int character) {
    if (!is_character_id(character)) return 0;
    CharacterRecord& c = g_characters[character];
    if (character_march_kind(c) > 0 || character_activity(c) != ACTIVITY_IDLE) return 0;
    // Up and idle again, so the mark of the paid inn night goes and the next one is charged. This
    // stands before the leader test because lie_down_at_inn may have marked any character who led
    // a party then.
    if (ten_thousands_pair(c.talk_flags) == 1) c.talk_flags = set_ten_thousands_pair(c.talk_flags, 0);
    if (!is_leader(c, character)) return 0;

    const Where home = where_is(c.home);
    const int job = character_job(c);
    const bool keeper_job =
        (job >= JOB_ARMS_SMITH && job <= JOB_INN) || job == JOB_TAVERN || job == JOB_TRAINER;
    if (keeper_job && home.kind == MAP_KIND_INTERIOR && home.map >= 1 && home.map <= INTERIOR_LAST) {
        const int door = door_cell_of(home.map);
        const int post =
            is_real_cell(MAP_KIND_INTERIOR, door) ? make_location(MAP_KIND_INTERIOR, door, home.map) : 0;
        // On duty the door cell of his building overrides whatever goal he had. Off duty only that
        // goal is dropped, so a walk he has already chosen for himself goes on.
        if (is_keeper_on_duty(character, character, 1) == 1) {
            if (post > 0) c.link = post;
        } else if (c.link == post) {
            c.link = 0;
        }
    }

    const int hour = hour_now();
    const bool night = hour >= IDLE_NIGHT_FIRST_HOUR || hour <= IDLE_NIGHT_LAST_HOUR;
    const Where at = where_is(c.location);
    // The goal is kept from turn to turn, so it is tested again here. Under the open sky of the
    // player's map it is given up during a siege of the home place or at night.
    if (c.link > 0 && is_on_player_map(c.link) == 1 && is_open_sky(where_is(c.link))) {
        // Template identities start at 10000, so this type is 10084. It alone keeps its goal in a
        // siege, though not past nightfall, as the night test still applies to it.
        const bool template_84 =
            c.kind == CHARACTER_KIND_TEMPLATE && c.identity == 10000 + UNIT_TYPE_SIEGE_FEARLESS;
        if (at.kind == MAP_KIND_AREA && is_home_place_besieged(c) && !template_84) {
            c.link = 0;
            if (character_rank(c) == 0 && is_on_player_map(c.location) == 1)
                add_speech_bubble(character, 0, "0", 0, LINE_SIEGE_FEAR, 0);
        } else if (night) {
            c.link = 0;
        }
    }
    if (c.link > 0) {
        const Where d = where_is(c.link);
        const MapCell* cell = cell_at(d.map, d.kind, d.cell);
        const int object = cell != nullptr ? cell->object : 0;
        // His own map object does not count as blocking, or he would drop each goal on reaching
        // it. Next, a goal he stands on is dropped if he shares the cell away from the player's
        // map: more than 1 is asked because he fills it himself. At night a goal off his home map
        // goes as well.
        if (object != c.map_object && object_blocks_movement(object, 0) == 1)
            c.link = 0;
        else if (c.location == c.link && cell != nullptr && units_group(cell->terrain) > 1 &&
                 is_on_player_map(c.location) != 1)
            c.link = 0;
        else if (night && is_same_map(c.link, c.home) != 1)
            c.link = 0;
    }
    // Reached with no goal left, whether it was dropped above or never set. The new one is tested
    // by the rules above only on the next turn.
    if (c.link <= 0) c.link = choose_idle_destination(character);

    if (c.link > 0 && c.link != c.location) {
        // An escort raised on the way takes the place of this turn's walk; the goal stays and is
        // taken up again later.
        if (try_raise_escort_on_the_way(character, c.link) != 1) walk(character, c.link, 1);
        return 1;
    }
    face_idle_direction(character);
    return 0;
}

void face_idle_direction(int character) {
    if (!is_character_id(character) || character == g_player) return;
    const CharacterRecord& c = g_characters[character];
    // A millions part of 1 marks a held facing, which idling must not change.
    if (millions_part(c.talk_flags) == 1) return;
    const Where at = where_is(c.location);
    // An invalid cell leaves this null. Both loops then do nothing, and he ends up with a random
    // facing.
    const MapCell* cells = is_real_cell(at.kind, at.cell) ? cell_at(at.map, at.kind, 0) : nullptr;
    // The four neighbours are asked for together, so that their reads overlap.
    int next_cells[4] = {-1, -1, -1, -1};
    for (int direction = 0; cells != nullptr && direction < 4; ++direction) {
        next_cells[direction] = neighbour_cell(at.kind, at.cell, direction);
        if (next_cells[direction] >= 0) __builtin_prefetch(&cells[next_cells[direction]]);
    }
    for (int direction = 0; cells != nullptr && direction < 4; ++direction) {
        const int next = next_cells[direction];
        if (next < 0) continue;
        // The first neighbour that is a table or holds a chair decides, in direction order. He
        // turns toward a table, but beside a chair he faces down, whichever side it is on.
        if (is_table(&cells[next])) {
            turn_walker(character, direction);
            return;
        }
        if (holds_chair(&cells[next])) {
            turn_walker(character, FACING_DOWN);
            return;
        }
    }
    // GetRand(3) gives 0 to 3 inclusive, one value for each direction, so someone with neither
    // table nor chair beside him looks about anew at each idle turn.
    turn_walker(character, GetRand(3));
}
