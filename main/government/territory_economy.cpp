#include "government/territory_economy.h"

#include <cstring>

#include "government/soldier_units.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/government.h"

// Lists, for every place, the interiors that lie in it (their parent place) in row order,
// at most PLACE_INTERIOR_LIMIT of them, the rest of the list 0.
void rebuild_place_interiors() {
    std::memset(g_place_interiors, 0, sizeof g_place_interiors);
    static int listed[PLACE_INTERIOR_ROWS];
    std::memset(listed, 0, sizeof listed);
    for (int i = 1; i <= INTERIOR_LAST; ++i) {
        const int place = g_interiors[i].parent;
        if (g_interiors[i].kind == 0 || place < 1 || place >= PLACE_INTERIOR_ROWS) continue;
        if (listed[place] < PLACE_INTERIOR_LIMIT) g_place_interiors[place][listed[place]++] = i;
    }
}

namespace {

constexpr int FIRST_PLACE_ROW = 50;
constexpr int LAST_TERRITORY_ROW = 299;
constexpr int FIRST_INTERIOR_ROW = 50;
constexpr int BUILDING_TYPE_HALL = 8;
constexpr int BUILDING_TYPE_BARRACKS = 11;

bool is_territory(const PlaceRecord& p) { return p.kind == PLACE_KIND_CASTLE || p.kind == PLACE_KIND_TOWN; }

// A ruler or lord naming an empty character row is dropped; a departed character keeps it.
int living_or_departed(int c) {
    if (c < 1 || c > CHARACTER_LAST) return 0;
    return g_characters[c].state == 0 ? 0 : c;
}

}  // namespace

void repair_place_ownership(int place) {
    if (place < 1 || place > AREA_PLACE_LAST) return;
    PlaceRecord& p = g_area_places[place];
    p.ruler = living_or_departed(p.ruler);
    p.lord = living_or_departed(p.lord);
    if (p.lord == 0) p.lord = p.ruler;
    if (p.ruler == 0) p.ruler = p.lord;
    if (p.ruler == 0) {
        // Nobody holds the place: its garrison disbands and its treasury is lost.
        for (int u = 1; u <= SOLDIER_UNIT_LAST; ++u)
            if (g_soldier_units[u].type_owner != 0 &&
                soldier_unit_owner(g_soldier_units[u]) == GARRISON_OWNER_BASE + place)
                delete_soldier_unit(u);
        p.gold = 0;
    }
    if (p.kind == PLACE_KIND_CASTLE) {
        for (int row = FIRST_PLACE_ROW; row <= LAST_TERRITORY_ROW; ++row) {
            if (row == place || g_area_places[row].parent != place) continue;
            g_area_places[row].ruler = p.ruler;
            g_area_places[row].lord = p.lord;
        }
    }
}

void refresh_territory_ownership() {
    for (int row = FIRST_PLACE_ROW; row <= LAST_TERRITORY_ROW; ++row) {
        g_place_economy[row].under_siege = 0;
        if (is_territory(g_area_places[row])) repair_place_ownership(row);
    }
    // Halls are kept by the place's lord, barracks by its ruler.
    for (int i = FIRST_INTERIOR_ROW; i <= INTERIOR_LAST; ++i) {
        PlaceRecord& b = g_interiors[i];
        const int place = b.parent;
        if (place < 1 || place > AREA_PLACE_LAST) continue;
        const PlaceRecord& p = g_area_places[place];
        if (b.building_kind == BUILDING_TYPE_HALL) {
            b.ruler = p.ruler;
            b.lord = p.lord;
        } else if (b.building_kind == BUILDING_TYPE_BARRACKS) {
            b.ruler = p.ruler;
            b.lord = p.ruler;
        }
    }
    for (int battle = 1; battle < BATTLE_ROWS - 2; ++battle) {
        if (g_battles[battle].home_place <= 0) continue;
        const int place = millions_part(g_battles[battle].home_place);
        if (place >= 1 && place <= AREA_PLACE_LAST) g_place_economy[place].under_siege = 1;
    }
}

// PLACEHOLDER: the economy rebuild of castles and towns (territory economy).
void recompute_territory_economy() {}

// PLACEHOLDER: the faction statistics (territory economy).
void compute_faction_stats() {}
