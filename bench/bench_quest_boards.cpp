// The day-10 wipe and refill of every quest board over a full synthetic world: 250 castles
// and towns, 2999 characters living in them, 300 lair dungeons, monster regions everywhere
// and 499 item types. Each round deletes the quests nobody took and tops every board up again.
#include <benchmark/benchmark.h>

#include <cstring>

#include "kit.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/master.h"
#include "state/talk.h"
#include "talk/quest_boards.h"

namespace {

constexpr int SPAWN_CELL = 20 + 40 * 64;

// The benchmark function can be entered more than once while the library settles the iteration
// count; the fixed seed gives the same random sites and neighbours each time.
void populate() {
    SeedRand(64);
    g_player = 1;
    g_clock_month = 6;
    g_clock_day = 10;
    for (int p = 50; p < 300; ++p) {
        PlaceRecord& pl = g_area_places[p];
        pl.kind = p % 2 == 0 ? PLACE_KIND_CASTLE : PLACE_KIND_TOWN;
        // Lords run from 40 to 239, so 50 of them hold two places: 50 and 250 both get lord 90.
        pl.lord = 40 + p % 200;
        pl.rank = 1 + p % 5;
        pl.site = GetRand(WORLD_MAP_CELLS - 1);
        // Packs two dungeon rows and one castle or town row: place 50 gets 350351050 plus 0 to
        // 249, so the last part stays within 50 to 299.
        pl.neighbours[0] = (300 + p % 200) * 1000000 + (301 + p % 199) * 1000 + 50 + GetRand(249);
        g_interiors[p].kind = 8;
        g_interiors[p].parent = p;
        g_place_economy[p].hall_location = 10000000 + p * 10000 + 302;
    }
    for (int d = 300; d < 600; ++d) {
        PlaceRecord& pl = g_area_places[d];
        pl.kind = PLACE_KIND_DUNGEON;
        pl.rank = 1 + d % 4;
        pl.site = GetRand(WORLD_MAP_CELLS - 1);
        // The millions run from 1 to 5, matching the five spawn lists filled below; dungeon 300
        // gets 1008101.
        pl.monsters = (1 + d % 5) * 1000000 + 8 * 1000 + 101;
        pl.flags = 100;  // a lair
        pl.members[0] = SPAWN_CELL * 10000;
    }
    for (int r = 0; r < 736; ++r) g_danger_grid[r] = (1 + r % 5) * 1000000 + (20 + r % 10) * 1000;
    // List 1 holds units 100 to 105 and list 5 holds 124 to 129, exactly the rows the next loop
    // fills. A change to one range needs the other changed too.
    for (int list = 1; list <= 5; ++list)
        for (int i = 0; i < 6; ++i) g_spawn_tables[list][i] = 100 + (list - 1) * 6 + i;
    for (int u = 100; u < 130; ++u) {
        g_unit_types[u].level = 3 + (u - 100) * 2;
        g_unit_types[u].species = (1 + u % 5) * 10000 + 1;
    }
    for (int u = 200; u < 300; ++u) {  // lair bosses of every family and level
        // Levels run from 5 to 64 and start again at unit 260.
        g_unit_types[u].level = 5 + (u - 200) % 60;
        g_unit_types[u].species = (1 + u % 5) * 10000 + 1;
        g_unit_types[u].unit_class = 2;
    }
    for (int t = 1; t < 500; ++t) {
        ItemTypeRecord& it = g_item_types[t];
        it.type = t;
        // 17 and 5 have no common factor, so any 85 types in a row cover every pairing of kind and
        // rarity.
        it.kind = 1 + t % 17;
        it.rarity = 1 + t % 5;
        it.value = 50 + t * 10;
    }
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        CharacterRecord& ch = g_characters[c];
        ch.state = CHARACTER_STATE_NORMAL;
        ch.kind = CHARACTER_KIND_PERSON;
        ch.party = c;
        g_parties[c].members[0] = c;
        // Spreads the characters over places 50 to 299, 11 or 12 to each; character 1 gets
        // 1512000.
        ch.home = 1000000 + (50 + c % 250) * 10000 + 2000;
        ch.gold = 3000 + c % 5000;
        // Gives each character three different relations, 131 rows apart before wrapping:
        // character 1 gets 139, 270 and 401.
        for (int k = 1; k <= 3; ++k)
            g_relations[c][1 + (c * 7 + k * 131) % CHARACTER_LAST] = make_relation_cell(700, 0, 0);
    }
}

void BM_RegenerateTownQuests(benchmark::State& state) {
    populate();
    // Fills the boards once untimed, so that the first timed round already has quests to wipe.
    regenerate_town_quests();
    for (auto _ : state) {
        regenerate_town_quests();
        benchmark::ClobberMemory();
    }
    // Counted after the timing, from what the last round left; rows whose code is 0 or less count
    // as empty.
    int open = 0, lairs = 0;
    for (int row = 1; row <= TASK_LAST; ++row) {
        if (g_tasks[row].code <= 0) continue;
        ++open;
        lairs += task_kind(g_tasks[row]) == TASK_KIND_CLEAR_LAIR;
    }
    state.counters["open_quests"] = open;
    state.counters["lair_quests"] = lairs;
}
BENCHMARK(BM_RegenerateTownQuests)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
