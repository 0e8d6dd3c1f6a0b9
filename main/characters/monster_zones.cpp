/*
 * Decides where monsters live, when a walking party meets them, and how their numbers fall and
 * recover. World regions keep their state in g_danger_grid and area maps in g_area_places, both as
 * packed decimal groups: a spawn table row, a monster count and a pause in days. get_monster_zone
 * turns a location into that state for both the encounter roll and the thinning. A roll counts the
 * leader's steps, builds a monster party from the spawn row and starts the battle, but does not
 * lower the count itself. The count drops in thin_zone_monsters and grows back in the daily step
 * once the pause has run out.
 */
#include "characters/monster_zones.h"

#include <algorithm>

#include "battle/battle_setup.h"
#include "characters/creatures.h"
#include "characters/derived_stats.h"
#include "characters/organisation.h"
#include "characters/trait_queries.h"
#include "field/scene/field_loop.h"
#include "kit/kit.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/government.h"
#include "state/master.h"
#include "state/talk.h"
#include "talk/tasks.h"
#include "world_ai/formation.h"

namespace {

// Spawn entries 6 to 8 are left out of the draw by day.
constexpr int FIRST_NIGHT_ENTRY = 6;
constexpr int LAST_NIGHT_ENTRY = 8;
constexpr int STAY_AWAY = 2;
constexpr int STAY_RESTING = 999;
// Keeps the step counter within three digits.
constexpr int ENCOUNTER_STEP_CAP = 999;

// The range wraps past midnight: 20 to 23 and 0 to 5 count as night.
bool is_night(int hour) { return hour >= 20 || hour <= 5; }

bool is_monster_ground(int terrain) { return terrain == 7 || terrain == 8; }
bool is_safe_by_day(int terrain) { return terrain == 17 || terrain == 28; }

bool valid_spawn_row(int row) { return row >= 1 && row < SPAWN_TABLE_ROWS; }

// A type and its weight sit in two halves of the row at the same offset, and at least one pair
// must have both above 0.
bool row_has_entries(int row) {
    for (int k = 0; k < SPAWN_ENTRIES; ++k)
        if (g_spawn_tables[row][k] > 0 && g_spawn_tables[row][SPAWN_WEIGHT_FIRST + k] > 0) return true;
    return false;
}

int unit_type_race(int unit_type) {
    if (unit_type < 1 || unit_type >= UNIT_TYPE_ROWS) return 0;
    return ten_thousands_pair(g_unit_types[unit_type].species);
}

bool on_patrol(const CharacterRecord& c) {
    if (c.task < 1 || c.task >= TASK_ROWS) return false;
    int kind = task_kind(g_tasks[c.task]);
    return kind == TASK_KIND_PATROL || kind == TASK_KIND_ERRAND_PATROL;
}

// The base chance of one monster joining by map, hour, terrain, patrol and ghost affinity.
int encounter_base(int character, int kind, int map, int terrain, bool night, int unit_type,
                   bool ghost_bonus) {
    // The base can go below 0: by day on the world map, terrain 17 gives 50 - 95 = -45, which can
    // never win a roll. A patrol offsets this, with 300 for other leaders anywhere and 100 for the
    // player on terrain 17 or 28 only, making 55 in the same spot.
    int base = 0;
    if (kind == MAP_KIND_WORLD) {
        base = night ? 200 : 50;
    } else {
        int light = (map >= 1 && map <= AREA_PLACE_LAST) ? millions_part(g_area_places[map].light) : 0;
        if (night)
            base = light == 1 ? 200 : (light == 0 ? 150 : 100);
        else
            base = light == 0 ? 150 : 100;
    }
    if (is_monster_ground(terrain)) base += 50;
    if (is_safe_by_day(terrain) && !night) base -= 95;
    if (on_patrol(g_characters[character])) {
        if (character != g_player)
            base += 300;
        else if (is_safe_by_day(terrain))
            base += 100;
    }
    if (ghost_bonus && unit_type_race(unit_type) == RACE_GHOST) base += 25;
    return base;
}

void set_encounter_steps(CharacterRecord& c, int steps) {
    c.step_counters = set_millions_part(c.step_counters, steps);
}

// Joins monster m to the party led by leader (the leader itself takes slot 0).
void join_monster_party(int leader, int m) {
    g_characters[m].party = leader;
    PartyRecord& party = g_parties[leader];
    for (int slot = 0; slot < PARTY_SLOTS; ++slot) {
        if (party.members[slot] == 0) {
            party.members[slot] = m;
            refresh_party_stat_bonuses(leader);
            return;
        }
    }
}

}  // namespace

// Numbers the square regions row by row from the top left, so cells of one square share an index.
int world_region_of_cell(int cell) {
    int x = cell % WORLD_MAP_WIDTH;
    int y = cell / WORLD_MAP_WIDTH;
    return (y / DANGER_REGION_SIZE) * DANGER_REGIONS_PER_ROW + x / DANGER_REGION_SIZE;
}

// Returns 1 only when the zone has monsters left. The row and terrain are also filled in when the
// count is 0, but region is written for the world map alone, so callers set the outputs
// beforehand.
int get_monster_zone(int location, int& region, int& population_row, int& terrain) {
    int map = 0, kind = 0, cell = 0;
    decode_location(location, map, kind, cell);
    if (kind == MAP_KIND_WORLD) {
        if (cell < 0 || cell >= WORLD_MAP_CELLS) return 0;
        int r = world_region_of_cell(cell);
        if (r < 0 || r >= DANGER_REGION_COUNT) return 0;
        // A value of 3005002 means spawn row 3, 5 monsters and a pause of 2 days.
        int v = g_danger_grid[r];
        region = r;
        population_row = millions_part(v);
        terrain = millions_part(g_world_cells[cell].terrain);
        return thousands_group(v) > 0 ? 1 : 0;
    }
    if (kind == MAP_KIND_AREA) {
        if (map < 1 || map > AREA_PLACE_LAST || cell < 0 || cell >= AREA_MAP_CELLS) return 0;
        const MapCell& c = g_area_cells[map][cell];
        // Cells that carry a link are never monster ground, whatever the map's count.
        if (c.link > 0) return 0;
        int v = g_area_places[map].monsters;
        population_row = millions_part(v);
        terrain = millions_part(c.terrain);
        return thousands_group(v) > 0 ? 1 : 0;
    }
    return 0;
}

void roll_random_encounter(int character, int forced) {
    if (character < 1 || character >= CHARACTER_ROWS) return;
    CharacterRecord& c = g_characters[character];
    // Only the leader rolls, so a party gets one roll per call chain and not one per member.
    if (c.kind != CHARACTER_KIND_PERSON || c.party != character) return;
    if (c.stay == STAY_AWAY || c.stay == STAY_RESTING) return;
    const int enemy_switch = g_developer_switches[DEV_SWITCH_ENEMY];
    if (enemy_switch == 1 && forced == 0) return;
    if (character_battle_hold(c) != 0 || character_march_kind(c) != 0) return;
    if (character_activity(c) == ACTIVITY_ROUTE) return;
    int region = 0, row = 0, terrain = 0;
    if (get_monster_zone(c.location, region, row, terrain) == 0) return;
    // The status can force an encounter past developer switch 2, checked below, but not past
    // switch 1, which has already returned.
    const int ward = character_status(c, STATUS_ENC);
    if (ward == FORCE_ENCOUNTER_STATUS) forced = 1;
    const bool in_player_party = is_in_player_party(character) != 0;
    if (enemy_switch == 2 && in_player_party && forced == 0) return;
    if (!valid_spawn_row(row) || !row_has_entries(row)) return;

    // Counted after the zone checks, so steps where no monsters live do not bring an encounter
    // nearer.
    const int steps = std::min(character_encounter_steps(c) + 1, ENCOUNTER_STEP_CAP);
    set_encounter_steps(c, steps);
    if (forced == 0) {
        // An unforced encounter needs 50 steps on terrain 7 or 8 and 200 elsewhere.
        if (steps < 50) return;
        if (!is_monster_ground(terrain) && steps < 200) return;
    }
    // With a status of 1 to 98, parties other than the player's meet nothing. The player's needs
    // 200 or 400 steps unless forced, and then passes only on 90 to 100, 11 of the 101 values
    // GetRand(100) can return.
    if (ward >= 1 && ward <= 98) {
        if (!in_player_party) return;
        if (forced == 0 && steps < (is_monster_ground(terrain) ? 200 : 400)) return;
        if (GetRand(100) < 90) return;
    }

    const bool night = is_night(g_clock_hour);
    int candidates[SPAWN_ENTRIES];
    int candidate_count = 0;
    for (int k = 0; k < SPAWN_ENTRIES; ++k) {
        if (g_spawn_tables[row][k] <= 0) continue;
        if (!night && k >= FIRST_NIGHT_ENTRY && k <= LAST_NIGHT_ENTRY) continue;
        candidates[candidate_count++] = k;
    }
    if (candidate_count == 0) return;

    const bool ghost_bonus = find_trait_in_party(character, GHOST_AFFINITY_TRAIT) != -1;
    int map = 0, kind = 0, cell = 0;
    decode_location(c.location, map, kind, cell);
    int budget = ENCOUNTER_BUDGET;
    int leader = 0;
    for (int g = 0; g < ENCOUNTER_ATTEMPTS; ++g) {
        // GetRand includes its upper bound, hence the count minus 1.
        const int k = candidates[candidate_count == 1 ? 0 : GetRand(candidate_count - 1)];
        const int unit_type = g_spawn_tables[row][k];
        const int weight = g_spawn_tables[row][SPAWN_WEIGHT_FIRST + k];
        // The first attempt gains from steps walked: 200 steps give 120 percent. Later attempts
        // start at 280 and lose 20 each time.
        const int factor = g == 0 ? 100 + steps / 10 : 300 - 20 * g;
        const int rate = weight * factor / 100;
        int base = encounter_base(character, kind, map, terrain, night, unit_type, ghost_bonus);
        // The budget left raises the base, so further monsters join more easily at first and less
        // so as the party fills.
        if (g >= 1) base += budget;
        // With base 200, weight 50 and 200 steps, the rate is 60 and the chance 120, halved to 60
        // on the first attempt. That wins on 60 of the 20001 values of GetRand(20000).
        int chance = base * rate / 100;
        if (g == 0) chance = forced ? FORCED_FIRST_ROLL : chance / 2;
        if (chance > GetRand(20000)) {
            int m = create_character_from_unit_type(unit_type, 0);
            // A failed creation costs no budget and leaves the step counter alone.
            if (m > 0) {
                if (leader == 0) leader = m;
                join_monster_party(leader, m);
                set_encounter_steps(c, 0);
                budget -= MONSTER_COST;
            }
        } else if (g == 0) {
            // Losing the first roll means no encounter; a later loss only uses up that attempt.
            break;
        }
        if (budget <= 0) break;
    }
    if (leader == 0) return;
    auto_assign_formation(leader);
    start_encounter_battle(character, leader, 0, 1);
    if (check_party_wiped_out() == 1) g_scene = SCENE_GAME_OVER;
}

void thin_zone_monsters(int character) {
    if (character < 1 || character >= CHARACTER_ROWS) return;
    const int location = g_characters[character].location;
    int region = 0, row = 0, terrain = 0;
    // A zone already at 0 returns here, so its pause is not started again.
    if (get_monster_zone(location, region, row, terrain) == 0) return;
    int map = 0, kind = 0, cell = 0;
    decode_location(location, map, kind, cell);
    if (kind == MAP_KIND_WORLD) {
        int& v = g_danger_grid[region];
        int n = std::clamp(thousands_group(v) - 1, 0, 999);
        v = set_thousands_group(v, n);
        // The last monster gone starts the pause that holds back regrowth.
        if (n == 0) v = set_units_group(v, WORLD_REGION_REST_DAYS);
        // Only the first castle or town found in the thinned region gains security.
        for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p) {
            PlaceRecord& place = g_area_places[p];
            if (place.kind != PLACE_KIND_CASTLE && place.kind != PLACE_KIND_TOWN) continue;
            int site_map = 0, site_kind = 0, site_cell = 0;
            decode_location(place.site, site_map, site_kind, site_cell);
            if (site_kind != MAP_KIND_WORLD || site_cell < 0 || site_cell >= WORLD_MAP_CELLS) continue;
            if (world_region_of_cell(site_cell) != region) continue;
            // Security is the low four digits: 120350 holds 350. Adding just the difference leaves
            // the digits above it unchanged.
            int security = place.medical_security % 10000;
            int raised = std::clamp(security + THINNED_SECURITY_GAIN, 0, SECURITY_CAP);
            place.medical_security += raised - security;
            break;
        }
    } else if (kind == MAP_KIND_AREA) {
        PlaceRecord& place = g_area_places[map];
        int n = std::clamp(thousands_group(place.monsters) - 1, 0, 999);
        place.monsters = set_thousands_group(place.monsters, n);
        if (n == 0) place.ecology = set_hundreds_pair(place.ecology, PLACE_REST_DAYS);
    }
    if (is_in_player_party(character) != 0) update_tasks(1);
}

void regrow_monster_populations() {
    // Nothing here clears the flag, so each call while it is 1 counts as another day.
    if (g_new_day != 1) return;
    for (int r = 0; r < DANGER_REGION_COUNT; ++r) {
        int& v = g_danger_grid[r];
        if (millions_part(v) <= 0) continue;
        // A pause of 2 uses up two days, and the count first rises on the third. From then on it
        // gains one a day without a roll.
        int pause = units_group(v);
        if (pause > 0)
            v = set_units_group(v, pause - 1);
        else
            v = set_thousands_group(v, std::min(thousands_group(v) + 1, WORLD_REGION_MONSTER_CAP));
    }
    for (int p = 1; p <= AREA_PLACE_LAST; ++p) {
        PlaceRecord& place = g_area_places[p];
        if (millions_part(place.monsters) <= 0) continue;
        int pause = hundreds_pair(place.ecology);
        if (pause == 0) {
            // About an even chance, 128 of 257 values, so area maps refill more slowly than world
            // regions.
            if (GetRand(256) < 128)
                place.monsters = set_thousands_group(
                    place.monsters, std::min(thousands_group(place.monsters) + 1, PLACE_MONSTER_CAP));
            // A separate roll of 12 in 129 raises another digit pair of ecology, leaving the pause
            // digits as they are.
            if (GetRand(128) < 12)
                place.ecology = set_ten_thousands_pair(
                    place.ecology, std::min(ten_thousands_pair(place.ecology) + 1, WANDERER_CAP));
        } else {
            // While the pause runs, neither of the two numbers grows.
            place.ecology = set_hundreds_pair(place.ecology, pause - 1);
        }
    }
}
