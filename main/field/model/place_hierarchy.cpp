/*
 * Works out where a location belongs and who may live, sleep, serve or rule there. Most questions
 * unpack a location code with decode_location, follow the parent links, and compare the row they
 * reach with a character's home, rank, force or kin. Rows are mostly read through area_place_row
 * and interior_row, so a stray number yields an empty row. The state kept here is the lodging
 * index: it is used while a LodgingIndexScope lives, is filled when choose_lodging_building first
 * needs it, and must be dropped through note_interiors_replaced when interiors are rewritten.
 */
#include "field/model/place_hierarchy.h"

#include <vector>

#include "characters/kinship_queries.h"
#include "field/model/forces.h"
#include "field/model/location.h"
#include "shell/numbers.h"
#include "state/characters.h"

namespace {

constexpr int BUILDING_LORDS_HALL = 8;
constexpr int BUILDING_BARRACKS = 11;
// Interiors below this row are never assigned as lodgings.
constexpr int FIRST_LODGING_INTERIOR = 50;

// Who counts as living in a building, by building kind.
constexpr int HOME_RULE_NOBODY = 0;
constexpr int HOME_RULE_OWNER_OR_KIN = 2;
constexpr int HOME_RULE_FORCE = 3;
constexpr int HOME_RULE_CLOSED = 4;

// The lord's hall (8) and the barracks (11) go by force, together with 12. A kind in no case, such
// as 9, gets HOME_RULE_NOBODY, which is_home_site refuses just as it refuses HOME_RULE_CLOSED.
int home_rule_of_building(int building_kind) {
    switch (building_kind) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 10:
        case 14: return HOME_RULE_OWNER_OR_KIN;
        case 8:
        case 11:
        case 12: return HOME_RULE_FORCE;
        case 7:
        case 13: return HOME_RULE_CLOSED;
        default: return HOME_RULE_NOBODY;
    }
}

// One step up the hierarchy from (row, kind). Returns false when the walk
// ends here. A link that names no row of its table ends the walk like an
// empty link.
bool climb_one_step(int& row, int& kind) {
    if (kind == MAP_KIND_AREA) {
        int next = area_place_row(row).parent;
        // Row 0 lies inside the table but means "no parent" here, so the range test alone would
        // not end the walk.
        if (next < 1 || !is_area_place_row(next)) return false;
        row = next;
        return true;
    }
    if (kind == MAP_KIND_INTERIOR) {
        const PlaceRecord& interior = interior_row(row);
        // An area place wins over a parent interior: with parent 12 and parent_interior 60 the
        // walk goes to area place 12 and never visits interior 60.
        if (interior.parent >= 1 && is_area_place_row(interior.parent)) {
            row = interior.parent;
            kind = MAP_KIND_AREA;
            return true;
        }
        int next = interior.parent_interior;
        if (next < 1 || !is_interior_row(next)) return false;
        row = next;
        return true;
    }
    return false;
}

// Walks at most PLACE_WALK_STEPS steps; returns the number of steps taken.
int climb(int& row, int& kind) {
    // Two places naming each other as parent use up all ten steps and end on the starting row,
    // since the number of steps is even.
    int steps = 0;
    while (steps < PLACE_WALK_STEPS && climb_one_step(row, kind)) ++steps;
    return steps;
}

bool is_valid_row(int row, int kind) {
    return kind == MAP_KIND_AREA ? is_area_place_row(row) : is_interior_row(row);
}

int kin_score(int kin) {
    switch (kin) {
        case 1: return 60;
        case 2: return 30;
        case 3: return 30;
        case 4: return 50;
        case 5: return 90;
        case 6: return 30;
        default: return 0;
    }
}

}  // namespace

// Climbs on its own copies. The final kind is not reported, so for an interior the caller cannot
// tell from the result alone whether it is an area place or an interior row.
int get_top_place(int kind, int row) {
    if (kind != MAP_KIND_AREA && kind != MAP_KIND_INTERIOR) return row;
    if (!is_valid_row(row, kind)) return 0;
    climb(row, kind);
    return row;
}

int get_location_place(int code) {
    int map, kind, cell;
    decode_location(code, map, kind, cell);
    // World locations have to leave first, because is_valid_row tests every kind except area
    // against the interior table.
    if (kind == MAP_KIND_WORLD || !is_valid_row(map, kind)) return 0;
    climb(map, kind);
    // A chain that ends while still among interiors has reached no area place.
    return kind == MAP_KIND_AREA ? map : 0;
}

// A result of 0 leaves row and kind as they were, whether the row was invalid or already at the
// top.
int climb_to_top_place(int& row, int& kind) {
    if (kind != MAP_KIND_AREA && kind != MAP_KIND_INTERIOR) return 0;
    if (!is_valid_row(row, kind)) return 0;
    return climb(row, kind) > 0 ? 1 : 0;
}

// An area location leaves interior unwritten, so callers must set the outputs beforehand. The
// place is the area map itself for an area location, not its top parent, whereas an interior is
// climbed all the way.
void decode_location_place(int code, int& place, int& interior, int& cell) {
    int map, kind, c;
    decode_location(code, map, kind, c);
    if (kind == MAP_KIND_AREA) {
        place = map;
        cell = c;
    } else if (kind == MAP_KIND_INTERIOR) {
        interior = map;
        cell = c;
        // An interior that belongs to no area place has no place.
        int row = map, k = MAP_KIND_INTERIOR;
        if (!is_interior_row(row)) {
            place = 0;
            return;
        }
        climb(row, k);
        place = k == MAP_KIND_AREA ? row : 0;
    }
}

int place_has_member(int row, int kind, int cell) {
    const PlaceRecord* place;
    if (kind == MAP_KIND_AREA)
        place = &area_place_row(row);
    else if (kind == MAP_KIND_INTERIOR)
        place = &interior_row(row);
    else
        return 0;
    // Each int packs two cells of four digits: 1230456 holds 123 and 456. Cell 0 matches a half
    // that holds 0.
    for (int v : place->members) {
        if (v / 10000 == cell || v % 10000 == cell) return 1;
    }
    return 0;
}

int place_has_code(int place, int code) {
    // Zero is turned away first, since it would match a group that holds no code. Each int packs
    // three codes: 12045007 carries 12, 45 and 7.
    if (place == 0 || code == 0) return 0;
    for (int v : area_place_row(place).neighbours) {
        if (millions_part(v) == code || thousands_group(v) == code || units_group(v) == code) return 1;
    }
    return 0;
}

int get_place_int(int row, int kind, int index) {
    // The index is checked here because the record is then read by plain position.
    if (kind == 0 || index < 0 || index >= PLACE_INT_COUNT) return 0;
    return kind == MAP_KIND_AREA ? area_place_row(row)[index] : interior_row(row)[index];
}

int find_child_place_kind2(int place) {
    if (area_place_row(place).kind == PLACE_KIND_SETTLEMENT) return place;
    // Only direct children in the territory rows are found, and the lowest row wins.
    for (int row = FIRST_TERRITORY_PLACE; row <= LAST_TERRITORY_PLACE; ++row) {
        if (g_area_places[row].kind == PLACE_KIND_SETTLEMENT && g_area_places[row].parent == place)
            return row;
    }
    return 0;
}

namespace {

// The lodging index: for each area place the lodging interiors hanging under it, in row order.
// Only the interiors' kinds and parents decide the lists, and only loading a world writes those.
int g_lodging_scopes = 0;
bool g_lodging_index_built = false;
std::vector<std::vector<int>> g_lodgings_by_place;

void build_lodging_index() {
    // Replaces every list at once, which also ends the life of pointers handed out by lodgings_of
    // before.
    g_lodgings_by_place.assign(AREA_PLACE_LAST + 1, {});
    for (int row = FIRST_LODGING_INTERIOR; row <= INTERIOR_LAST; ++row) {
        // Parent 0 is kept as a list of its own, so the index gives the same answer as the full
        // table scan for place 0.
        const PlaceRecord& b = g_interiors[row];
        if (b.kind == INTERIOR_KIND_LODGING && b.parent >= 0 && b.parent <= AREA_PLACE_LAST)
            g_lodgings_by_place[b.parent].push_back(row);
    }
    g_lodging_index_built = true;
}

// The lodging interiors of a place, in row order, while a scope holds the index; null
// otherwise, and for a number outside the area places (the caller reads the whole table).
const std::vector<int>* lodgings_of(int place) {
    if (g_lodging_scopes == 0 || place < 0 || place > AREA_PLACE_LAST) return nullptr;
    if (!g_lodging_index_built) build_lodging_index();
    return &g_lodgings_by_place[place];
}

}  // namespace

LodgingIndexScope::LodgingIndexScope() {
    // Only the outermost scope drops the index; a nested one, such as one tick inside another,
    // goes on using the lists already gathered.
    if (g_lodging_scopes++ == 0) g_lodging_index_built = false;
}

LodgingIndexScope::~LodgingIndexScope() {
    if (--g_lodging_scopes == 0) g_lodging_index_built = false;
}

void note_interiors_replaced() { g_lodging_index_built = false; }

// The first building that is the character's own, or a hall or barracks of their force when they
// hold a rank, ends the search at once. Row order therefore decides between these: a force
// barracks in row 60 is returned before an own house in row 70. Only when neither turns up does
// the best kin score count.
int choose_lodging_building(int character, int place) {
    int rank = millions_part(character_row(character).rank);
    int force = get_force_ruler(character);
    int best = 0;
    // Starting below 0 lets a building with score 0 be taken, so a character without kin still
    // gets the first lodging of the place.
    int best_score = -1;
    const std::vector<int>* indexed = lodgings_of(place);
    const int count =
        indexed ? static_cast<int>(indexed->size()) : INTERIOR_LAST + 1 - FIRST_LODGING_INTERIOR;
    for (int i = 0; i < count; ++i) {
        const int row = indexed ? (*indexed)[i] : FIRST_LODGING_INTERIOR + i;
        const PlaceRecord& b = g_interiors[row];
        // Needed for the full table scan; rows from the index have already passed it.
        if (b.kind != INTERIOR_KIND_LODGING || b.parent != place) continue;
        if (b.lord == character) return row;
        if (rank > 0 && b.ruler == force &&
            (b.building_kind == BUILDING_LORDS_HALL || b.building_kind == BUILDING_BARRACKS))
            return row;
        int kin = 0;
        // Both numbers index g_relations, so each is checked before the read; otherwise the kin
        // code stays 0.
        if (is_character_row(character) && is_character_row(b.lord))
            kin = units_group(g_relations[character][b.lord]);
        int score = kin_score(kin);
        if (b.building_kind == 6 || b.building_kind == 14) score += 20;
        // Strictly greater, so the earlier row wins a tie: kin code 2 in a building of kind 6
        // scores 30 + 20 = 50, no better than kin code 4 in a building of kind 0.
        if (score > best_score) {
            best = row;
            best_score = score;
        }
    }
    return best;
}

int is_home_location(int character, int code) {
    // A cheap filter before the finer test. Two locations without a top place both give 0 and pass
    // on to is_home_site, which refuses world sites.
    if (get_location_place(character_row(character).home) != get_location_place(code)) return 0;
    return is_home_location_in_same_place(character, code);
}

int is_home_location_in_same_place(int character, int code) {
    int force = -1;
    return is_home_site(character, home_site_of(code), force);
}

HomeSite home_site_of(int code) {
    HomeSite site;
    int cell;
    decode_location(code, site.map, site.kind, cell);
    if (site.kind == MAP_KIND_AREA) {
        const PlaceRecord& place = area_place_row(site.map);
        site.lord = place.lord;
        site.ruler = place.ruler;
        site.place_kind = place.kind;
    } else if (site.kind == MAP_KIND_INTERIOR) {
        // The building is the floor's own top interior, when it has one.
        const int parent_interior = interior_row(site.map).parent_interior;
        // Goes up one link only, unlike climb. A floor without a valid parent interior is its own
        // building.
        site.top = (parent_interior > 0 && is_interior_row(parent_interior)) ? parent_interior : site.map;
        const PlaceRecord& building = interior_row(site.top);
        site.lord = building.lord;
        site.ruler = building.ruler;
        site.rule = home_rule_of_building(building.building_kind);
    }
    return site;
}

int is_home_site(int character, const HomeSite& site, int& force) {
    const CharacterRecord& who = character_row(character);
    int home_map, home_kind, home_cell;
    decode_location(who.home, home_map, home_kind, home_cell);
    // Looks the force up only when a rule needs it, and leaves it in the caller's variable for the
    // next site.
    auto force_of = [&] {
        if (force < 0) force = get_force_ruler(character);
        return force;
    };

    if (site.kind == MAP_KIND_AREA) {
        if (site.lord == character) return 1;
        const int f = force_of();
        // f > 0 keeps a character without a force from matching a place without a ruler. Besides
        // rank 4, the home must lie on this very map, not just under the same top place.
        if (f > 0 && site.ruler == f && millions_part(who.rank) >= 4 &&
            site.place_kind == PLACE_KIND_SETTLEMENT && home_kind == MAP_KIND_AREA && home_map == site.map)
            return 1;
        return 0;
    }
    if (site.kind == MAP_KIND_INTERIOR) {
        if (home_kind != MAP_KIND_INTERIOR) return 0;
        // With floors 81 and 82 under building 80, a home on 81 does not match location 82, but a
        // home on 80 does. A location that is itself the building passes whatever interior the
        // home is in, leaving the decision to the rule.
        if (!(home_map == site.map || site.map == site.top || home_map == site.top)) return 0;
        switch (site.rule) {
            case HOME_RULE_OWNER_OR_KIN:
                return (site.lord == character || get_kinship(character, site.lord) > 0) ? 1 : 0;
            case HOME_RULE_FORCE: return (site.ruler > 0 && site.ruler == force_of()) ? 1 : 0;
            default: return 0;
        }
    }
    return 0;
}

int may_use_free_bed(int character, int code) {
    int map, kind, cell;
    decode_location(code, map, kind, cell);
    if (kind == MAP_KIND_AREA) {
        const PlaceRecord& place = area_place_row(map);
        return (place.kind == PLACE_KIND_SETTLEMENT && place.ruler > 0 &&
                place.ruler == get_force_ruler(character) &&
                millions_part(character_row(character).rank) >= 4)
                   ? 1
                   : 0;
    }
    if (kind == MAP_KIND_INTERIOR) {
        // Reads the row of the map itself, not its parent interior, so a floor with no lord of its
        // own is refused.
        const PlaceRecord& building = interior_row(map);
        int owner = building.lord;
        if (owner <= 0) return 0;
        // Compares the force of the owner, not the building's ruler field as is_home_site does.
        if ((building.building_kind == BUILDING_LORDS_HALL || building.building_kind == BUILDING_BARRACKS) &&
            get_force_ruler(owner) == get_force_ruler(character))
            return 1;
        return get_kinship(character, owner) > 0 ? 1 : 0;
    }
    return 0;
}

int is_player_place(int code, int mode) {
    int map, kind, cell;
    decode_location(code, map, kind, cell);
    int place = 0;
    if (kind == MAP_KIND_AREA) {
        place = map;
        // One step up is enough here: no further parent is looked for, unlike in
        // get_location_place.
        int parent = area_place_row(map).parent;
        if (parent > 0) place = parent;
    } else if (kind == MAP_KIND_INTERIOR) {
        place = interior_row(map).parent;
        if (place < 1) place = 0;
    }
    // Guards the direct table read below, which does not go through area_place_row.
    if (!is_area_place_row(place)) return 0;
    const PlaceRecord& p = g_area_places[place];
    if (p.kind != PLACE_KIND_CASTLE && p.kind != PLACE_KIND_TOWN) return 0;
    if (mode == 1) return p.lord == g_player ? 1 : 0;
    if (mode == 2) return place == get_location_place(character_row(g_player).home) ? 1 : 0;
    return 0;
}

// The tests run in order and the first match hides the rest: a vassal holding a lord's post gives
// 1 even when the place is also his home, which alone would give 4.
int get_place_standing(int character, int place) {
    const PlaceRecord& p = area_place_row(place);
    if (p.ruler != get_force_ruler(character)) return -1;
    if (p.lord == character) return place == get_location_place(character_row(character).home) ? 2 : 3;
    const CharacterRecord& lord = character_row(p.lord);
    if (character_master(lord) != character) return 5;
    int job = millions_part(lord.job);
    if (job == JOB_LORD || job == JOB_CASTLE_LORD) return 1;
    if (place == get_location_place(lord.home)) return 4;
    return 6;
}

int get_place_keeper(int kind, int row) {
    // Staff code 0 remains for area places that are not settlements and for other kinds; the scan
    // below then looks for identity 10000.
    int code = 0;
    if (kind == MAP_KIND_INTERIOR) {
        const PlaceRecord& building = interior_row(row);
        int owner = building.lord;
        const CharacterRecord& o = character_row(owner);
        // An owner who is in someone else's party and on the player's map is passed over.
        // Otherwise he serves in person, provided he is inside this very interior and it is not a
        // lord's hall.
        if (o.party == owner || !is_on_player_map(o.location)) {
            int map, k, cell;
            decode_location(o.location, map, k, cell);
            if (k == MAP_KIND_INTERIOR && map == row && building.building_kind != BUILDING_LORDS_HALL)
                return owner;
        }
        code = building.building_kind == BUILDING_LORDS_HALL ? 23 : 59;
    } else if (kind == MAP_KIND_AREA) {
        code = area_place_row(row).kind == PLACE_KIND_SETTLEMENT ? 22 : 0;
    }
    // Place staff carry the serial 99999999 and the identity 10000 + staff code.
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        // Both fields must match, so a character who merely shares the identity is not taken. The
        // lowest row wins; a settlement looks for 10022.
        if (g_characters[c].identity == 10000 + code && g_characters[c].serial == 99999999) return c;
    }
    return 0;
}
