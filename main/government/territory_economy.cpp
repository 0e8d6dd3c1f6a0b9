/*
 * Derives ownership, income, expenses and faction strength from the place, character, unit and
 * interior tables. refresh_territory_ownership settles who holds each place, and
 * recompute_territory_economy rebuilds the economy rows using those rulers. compute_faction_stats
 * then adds up the unit counts of these rows per ruler, so it needs a finished rebuild. The
 * officer tally and the faction stats each refill a shared cache of homes and force rulers, which
 * is valid only until a character's state, home or superiors change.
 */
#include "government/territory_economy.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "characters/life_simulation.h"
#include "field/model/forces.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "government/soldier_units.h"
#include "shell/numbers.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/government.h"

// Lists, for every place, the interiors (rows 50..1199) whose parent place it is, in row
// order, at most PLACE_INTERIOR_LIMIT of them, the rest of the list 0.
void rebuild_place_interiors() {
    std::memset(g_place_interiors, 0, sizeof g_place_interiors);
    static int listed[PLACE_INTERIOR_ROWS];
    std::memset(listed, 0, sizeof listed);
    for (int i = 50; i <= INTERIOR_LAST; ++i) {
        const int place = g_interiors[i].parent;
        if (place < 1 || place > AREA_PLACE_LAST) continue;
        // listed[place] is both the number of interiors listed and the next free slot. Once the
        // limit is reached, higher rows are dropped.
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
    // After these two lines ruler and lord are either both set or both 0: ruler 0 with lord 45
    // becomes 45 and 45. Testing the ruler alone is therefore enough below.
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
        // Places under a castle take over its holders in place of their own, 0 included when
        // nobody holds the castle.
        for (int row = FIRST_PLACE_ROW; row <= LAST_TERRITORY_ROW; ++row) {
            if (row == place || g_area_places[row].parent != place) continue;
            g_area_places[row].ruler = p.ruler;
            g_area_places[row].lord = p.lord;
        }
    }
}

void refresh_territory_ownership() {
    for (int row = FIRST_PLACE_ROW; row <= LAST_TERRITORY_ROW; ++row) {
        // Cleared for every row here and set again from the battles at the end, so a siege that is
        // over leaves no flag.
        g_place_economy[row].under_siege = 0;
        if (is_territory(g_area_places[row])) repair_place_ownership(row);
    }
    // Halls are kept by the place's lord, barracks by its ruler.
    for (int i = FIRST_INTERIOR_ROW; i <= INTERIOR_LAST; ++i) {
        PlaceRecord& b = g_interiors[i];
        const int place = b.parent;
        if (place < 1 || place > AREA_PLACE_LAST) continue;
        // The places have been repaired by now, so the buildings copy settled holders.
        const PlaceRecord& p = g_area_places[place];
        if (b.building_kind == BUILDING_TYPE_HALL) {
            b.ruler = p.ruler;
            b.lord = p.lord;
        } else if (b.building_kind == BUILDING_TYPE_BARRACKS) {
            b.ruler = p.ruler;
            b.lord = p.ruler;
        }
    }
    for (int battle = 1; battle <= BATTLE_ROWS - 3; ++battle) {
        if (g_battles[battle].home_place <= 0) continue;
        // home_place is a packed word with the place in its millions part.
        const int place = millions_part(g_battles[battle].home_place);
        if (place >= 1 && place <= AREA_PLACE_LAST) g_place_economy[place].under_siege = 1;
    }
}

namespace {

constexpr int ECONOMY_PLACE_LAST = 599;
constexpr int SECURITY_CAP = 3000;
constexpr int STORED_CAP_MAX = 9999;
constexpr int STORED_SOLDIER_LEVEL_CAP_MAX = 5000;
constexpr int BORDER_DISTANCE = 200;
constexpr int BORDER_AFFINITY = 600;
constexpr int SETTLEMENT_CELL = 2207;  // x 31, y 34 of the settlement's area map
constexpr int HALL_CELL = 302;         // x 14, y 9 of a type 8 hall
constexpr int BARRACKS_CELL = 368;     // x 16, y 11 of a type 11 barracks

// 0 means no economy place. It covers a home without a place as well as one past row 599, so
// callers need only this one test.
int economy_place_of_home(int character) {
    const int place = get_location_place(g_characters[character].home);
    return place >= 1 && place <= ECONOMY_PLACE_LAST ? place : 0;
}

// The home place and force ruler of every character, worked out once per rebuild: a
// character's units are many, his master chain the same for each.
int g_home_place_of[CHARACTER_LAST + 1];
int g_force_ruler_of[CHARACTER_LAST + 1];

// Absent characters get 0 in both tables. Run this again before using the tables if a state, home
// or superior may have changed, as nothing here updates single entries.
void cache_homes_and_forces() {
    for (int c = 0; c <= CHARACTER_LAST; ++c) {
        const bool present = g_characters[c].state > 0;
        g_home_place_of[c] = present ? economy_place_of_home(c) : 0;
        g_force_ruler_of[c] = present ? get_force_ruler(c) : 0;
    }
}

// The development values limited by the caps, each cap by value code.
struct Caps {
    int value[PLACE_VALUE_COUNT];
};

// The caps are worked out in 64 bits and brought within an int: a rank damaged in a save
// file gives caps at the int's ends instead of an overflow.
Caps compute_caps(const PlaceRecord& p) {
    int64_t cap[PLACE_VALUE_COUNT] = {};
    const int64_t rank = p.rank;
    // Rank 2 gives a base of 2500. With speciality 2 the commerce cap becomes 3000, and in a town
    // the cut below brings it to 2100.
    const int64_t base = (rank + 3) * 500;
    for (int v : {PLACE_VALUE_COMMERCE, PLACE_VALUE_FOOD, PLACE_VALUE_INDUSTRY, PLACE_VALUE_MAGIC,
                  PLACE_VALUE_MEDICINE})
        cap[v] = base;
    const int speciality = millions_part(p.flags);
    switch (speciality) {
        case 2: cap[PLACE_VALUE_COMMERCE] += 500; break;
        case 3: cap[PLACE_VALUE_FOOD] += 500; break;
        case 4: cap[PLACE_VALUE_INDUSTRY] += 500; break;
        case 5: cap[PLACE_VALUE_MAGIC] += 500; break;
        case 6: cap[PLACE_VALUE_MEDICINE] += 500; break;
        default: break;
    }
    cap[PLACE_VALUE_SOLDIER_LEVEL] = (rank + 4) * 500;
    int64_t thp = (rank + 4) * 500;
    // The percentage is added on top, not put in place of the base: rank 2 gives 3000 + 4500 =
    // 7500.
    if (speciality == 7) thp += thp * 150 / 100;
    cap[PLACE_VALUE_THP] = thp;
    int64_t popul = rank * 550 + 2500;
    // Likewise added: rank 2 gives 3600 + 4320 = 7920.
    if (speciality == 1) popul += popul * 120 / 100;
    cap[PLACE_VALUE_POPULATION] = popul;
    cap[PLACE_VALUE_SECURITY] = SECURITY_CAP;
    cap[PLACE_VALUE_FIFTH_LOW] = STORED_CAP_MAX;
    // Comes last so that the speciality bonuses are cut to 70% as well. The soldier level,
    // security and PLACE_VALUE_FIFTH_LOW caps are the same for towns and castles.
    if (p.kind == PLACE_KIND_TOWN)
        for (int v = 0; v < PLACE_VALUE_COUNT; ++v)
            if (v != PLACE_VALUE_SOLDIER_LEVEL && v != PLACE_VALUE_SECURITY && v != PLACE_VALUE_FIFTH_LOW)
                cap[v] = cap[v] * 70 / 100;
    Caps c{};
    for (int v = 0; v < PLACE_VALUE_COUNT; ++v) c.value[v] = clamp_to_int(cap[v]);
    return c;
}

int limit(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Each value is divided down before it is added, so food below 400 yields nothing. Commerce and
// food 2000, industry and magic 1600 give g = 20 + 5 + 2 + 2 = 29; THP and population 3000 give x
// = 15 + 60 = 75. Then m = 29 * 175 * 500 / 100 = 25375, which makes 105375 for a castle and 85375
// otherwise.
int development_income(int place) {
    const int g = get_place_value(place, PLACE_VALUE_COMMERCE) / 100 +
                  get_place_value(place, PLACE_VALUE_FOOD) / 100 / 4 +
                  get_place_value(place, PLACE_VALUE_INDUSTRY) / 100 / 8 +
                  get_place_value(place, PLACE_VALUE_MAGIC) / 100 / 8;
    const int x =
        get_place_value(place, PLACE_VALUE_THP) / 200 + get_place_value(place, PLACE_VALUE_POPULATION) / 50;
    const int m = g * (100 + x) * 500 / 100;
    return m + (g_area_places[place].kind == PLACE_KIND_CASTLE ? 80000 : 60000);
}

}  // namespace

// Only sets the flag, stopping at the first threatening neighbour; it never puts it back to 0, so
// clearing is left to the caller.
void update_border_threat(int place) {
    if (place < 1 || place > ECONOMY_PLACE_LAST) return;
    const int a = g_area_places[place].ruler;
    if (a < 1 || a > CHARACTER_LAST) return;
    for (int other = FIRST_PLACE_ROW; other <= LAST_TERRITORY_ROW; ++other) {
        if (other == place || !is_territory(g_area_places[other])) continue;
        const int b = g_area_places[other].ruler;
        if (b < 1 || b > CHARACTER_LAST || b == a) continue;
        // A place counts as a neighbour when it is nearer than 200 or when place_has_code links
        // the two; either is enough.
        if (place_world_distance(place, other) >= BORDER_DISTANCE && !place_has_code(place, other)) continue;
        const int cell = g_relations[a][b];
        // The relation is read from this ruler towards the other. Affinity 599 is a threat and 600
        // is not, unless the two are at war.
        if (relation_affinity(cell) < BORDER_AFFINITY || relation_state(cell) == FORCE_STATE_WAR) {
            g_place_economy[place].border_threat = 1;
            return;
        }
    }
}

void add_place_expense(PlaceEconomyRecord& e, int64_t amount) {
    // The 64-bit amount widens the sum, so it is clamped before it can overflow an int.
    e.expenses = clamp_to_int(e.expenses + amount);
}

int place_net_income(const PlaceEconomyRecord& e) {
    // Kept above the int's lowest value, so that the shortfall (its negation) is an int too.
    return clamp_to_int(std::max<int64_t>(int64_t{e.income} - e.expenses, -INT32_MAX));
}

// Adds to the economy rows, so their counts and expenses must have been cleared before. It also
// fills the caches that the unit loop of recompute_territory_economy reads.
void tally_place_officers() {
    cache_homes_and_forces();
    for (int c = 0; c <= CHARACTER_LAST; ++c) {
        const CharacterRecord& ch = g_characters[c];
        if (ch.state <= 0) continue;
        const int place = g_home_place_of[c];
        if (place == 0) continue;
        PlaceEconomyRecord& e = g_place_economy[place];
        const int ruler = g_force_ruler_of[c];
        // A salary is charged only where the place's ruler also heads the character's force.
        // Others who live there are still counted below but cost the place nothing.
        if (ruler > 0 && ruler == g_area_places[place].ruler) add_place_expense(e, get_salary(c));
        const int job = character_job(ch);
        if (job == JOB_ADVENTURER) e.adventurer_count += 1;
        if (job >= JOB_LORD && job <= JOB_SOLDIER) e.officer_count += 1;
    }
}

void recompute_territory_economy() {
    for (int row = 0; row <= ECONOMY_PLACE_LAST; ++row) {
        // The leading part of the record is cleared as plain ints, so moving or adding fields
        // there changes what is reset. Int 14 keeps its value through the rebuild.
        int* ints = reinterpret_cast<int*>(&g_place_economy[row]);
        for (int k = 0; k < PLACE_ECONOMY_CLEARED_INTS; ++k)
            if (k != 14) ints[k] = 0;
    }
    // Shares of other places' income owed to the place of their ruler's home, added once
    // every place has its own income so that the row order does not matter.
    static int shares[ECONOMY_PLACE_LAST + 1];
    std::memset(shares, 0, sizeof shares);
    for (int row = 0; row <= ECONOMY_PLACE_LAST; ++row) {
        PlaceRecord& p = g_area_places[row];
        PlaceEconomyRecord& e = g_place_economy[row];
        if (is_territory(p)) {
            // Taken from the development values as they stand, before the caps below cut them.
            e.income = development_income(row);
            const int ruler = p.ruler;
            if (ruler >= 1 && ruler <= CHARACTER_LAST) {
                const int home = economy_place_of_home(ruler);
                if (home != row) {
                    // Of an income of 105375 the ruler's home gets 10537 and this place keeps
                    // 94837, both rounded down. When the ruler's home gives no place, the tenth is
                    // still taken off but credited nowhere.
                    if (home > 0) shares[home] += e.income * 10 / 100;
                    e.income = e.income * 90 / 100;
                }
            }
            const Caps caps = compute_caps(p);
            // Values are only ever lowered to their cap, never raised towards it.
            for (int v = 0; v < PLACE_VALUE_COUNT; ++v)
                if (get_place_value(row, v) > caps.value[v]) set_place_value(row, v, caps.value[v]);
            // The stored caps have a range of their own: a castle of rank 20 has its commerce
            // compared with 11500 above, while the cap stored here is 9999.
            e.commerce_cap = limit(caps.value[PLACE_VALUE_COMMERCE], 0, STORED_CAP_MAX);
            e.food_cap = limit(caps.value[PLACE_VALUE_FOOD], 0, STORED_CAP_MAX);
            e.industry_cap = limit(caps.value[PLACE_VALUE_INDUSTRY], 0, STORED_CAP_MAX);
            e.magic_cap = limit(caps.value[PLACE_VALUE_MAGIC], 0, STORED_CAP_MAX);
            e.medicine_cap = limit(caps.value[PLACE_VALUE_MEDICINE], 0, STORED_CAP_MAX);
            e.soldier_level_cap =
                limit(caps.value[PLACE_VALUE_SOLDIER_LEVEL], 0, STORED_SOLDIER_LEVEL_CAP_MAX);
            e.territory_hp_cap = limit(caps.value[PLACE_VALUE_THP], 0, STORED_CAP_MAX);
            e.population_cap = limit(caps.value[PLACE_VALUE_POPULATION], 0, STORED_CAP_MAX);
            update_border_threat(row);
        } else if (p.kind == PLACE_KIND_SETTLEMENT && p.parent > 0 && p.parent <= ECONOMY_PLACE_LAST) {
            // A settlement in row 300 gives its parent 1000000 + 3000000 + 2207 = 4002207, the
            // same form of code as an area map location.
            g_place_economy[p.parent].settlement_location = 1000000 + row * 10000 + SETTLEMENT_CELL;
        }
    }
    for (int row = 0; row <= ECONOMY_PLACE_LAST; ++row) g_place_economy[row].income += shares[row];
    tally_place_officers();
    for (int i = FIRST_INTERIOR_ROW; i <= INTERIOR_LAST; ++i) {
        const PlaceRecord& b = g_interiors[i];
        const int place = b.parent;
        // Only interiors placed directly in a place count; a room inside another interior is
        // skipped. Halls and barracks write the same field, so the last matching row stays.
        if (b.kind == 0 || place < 1 || place > ECONOMY_PLACE_LAST || b.parent_interior != 0) continue;
        if (b.building_kind == BUILDING_TYPE_HALL)
            g_place_economy[place].hall_location = 10000000 + i * 10000 + HALL_CELL;
        else if (b.building_kind == BUILDING_TYPE_BARRACKS)
            g_place_economy[place].hall_location = 10000000 + i * 10000 + BARRACKS_CELL;
    }
    for (int u = 1; u <= SOLDIER_UNIT_LAST; ++u) {
        const SoldierUnitRecord& unit = g_soldier_units[u];
        if (unit.type_owner == 0) continue;
        const int owner = soldier_unit_owner(unit);
        const int cost = unit_type_row(soldier_unit_type(unit)).cost;
        switch (unit_owner_kind(owner)) {
            case UNIT_OWNER_GARRISON: {
                PlaceEconomyRecord& e = g_place_economy[garrison_owner_place(owner)];
                add_place_expense(e, cost);
                // A unit with a division leader is still paid for by the place but is not counted
                // in its garrison.
                if (unit.division_leader == 0) e.garrison_units += 1;
                break;
            }
            case UNIT_OWNER_CHARACTER: {
                // Homes and forces as cached by tally_place_officers above.
                const int place = g_home_place_of[owner];
                // The test for ruler 0 is needed because a character without a force has force
                // ruler 0 as well and would otherwise match a place that nobody holds.
                if (place == 0 || g_area_places[place].ruler == 0 ||
                    g_force_ruler_of[owner] != g_area_places[place].ruler)
                    break;
                add_place_expense(g_place_economy[place], cost);
                g_place_economy[place].officer_units += 1;
                break;
            }
            default: break;
        }
    }
}

namespace {

// Castles, towns, units and power of one ruler; his members are counted by the caller.
void add_ruler_places(int ruler) {
    // Adds to the ruler's row, so castles, towns and units must start at 0. The unit counts come
    // from the economy rows and are only as fresh as their last rebuild.
    FactionStatsRecord& f = g_faction_stats[ruler];
    for (int row = FIRST_PLACE_ROW; row <= LAST_TERRITORY_ROW; ++row) {
        const PlaceRecord& p = g_area_places[row];
        if (!is_territory(p) || p.ruler != ruler) continue;
        if (p.kind == PLACE_KIND_CASTLE)
            f.castles += 1;
        else
            f.towns += 1;
        f.units += g_place_economy[row].garrison_units + g_place_economy[row].officer_units;
    }
    // 2 castles, 3 towns and 40 units give 30 + 36 + 40 = 106.
    f.power = f.castles * 15 + f.towns * 12 + f.units;
}

// With a null table the force ruler is worked out for the character on the spot, which suits a
// single ruler; a pass over all rulers hands in the cached table. States above 98 are not members.
bool is_member(int c, int ruler, const int* force_ruler_of) {
    const int state = g_characters[c].state;
    return state >= 1 && state <= 98 && (force_ruler_of ? force_ruler_of[c] : get_force_ruler(c)) == ruler;
}

}  // namespace

// Nothing is cleared here: the ruler's row must be 0 beforehand, or members and places are added
// to the old figures.
void compute_ruler_stats(int ruler) {
    if (ruler < 1 || ruler > CHARACTER_LAST) return;
    for (int c = 1; c <= CHARACTER_LAST; ++c)
        if (is_member(c, ruler, nullptr)) g_faction_stats[ruler].members += 1;
    add_ruler_places(ruler);
}

void compute_faction_stats() {
    std::memset(g_rulers, 0, sizeof g_rulers);
    int listed = 0;
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        // All rows are cleared before any is filled, since a member adds to his ruler's row, which
        // may come before or after his own.
        FactionStatsRecord& f = g_faction_stats[c];
        f.units = f.castles = f.towns = f.members = f.power = 0;
        for (int& k : f.cleared_5) k = 0;
    }
    // Every ruler's row as compute_ruler_stats fills it, with each character's force ruler
    // worked out once for all rulers.
    cache_homes_and_forces();
    // Each character is credited straight to his ruler, so one pass serves all rulers. Members
    // whose force ruler is absent or not a monarch are counted nowhere.
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        const int ruler = g_force_ruler_of[c];
        if (ruler >= 1 && ruler <= CHARACTER_LAST && is_member(c, ruler, g_force_ruler_of) &&
            g_characters[ruler].state > 0 && character_job(g_characters[ruler]) == JOB_MONARCH)
            g_faction_stats[ruler].members += 1;
    }
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        if (g_characters[c].state <= 0 || character_job(g_characters[c]) != JOB_MONARCH) continue;
        add_ruler_places(c);
        // Rulers are listed in ascending id order. Those past RULER_LIST_SIZE still get their
        // statistics but are not listed.
        if (listed < RULER_LIST_SIZE) g_rulers[listed++] = c;
    }
}
