// The party skill test that the resource sparkles and the cell labels run every frame over
// the resource points in view, and the random teleport of a trapped chest. Goals: a party of
// six over 792 visible rarity-3 points under 0.5 ms; one teleport on an area map under 2 ms.
#include <benchmark/benchmark.h>

#include <cstring>

#include "field/model/location.h"
#include "kit_headless.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "talk/gathering.h"
#include "talk/traps.h"

namespace {

constexpr int AREA = 300;
constexpr int LEADER = 1;
constexpr int MEMBERS = 6;
constexpr int ORE = 234;  // a mine (material class 4) of rarity 3: level 15 needed
constexpr int VIEW_COLUMNS = 33, VIEW_ROWS = 24;

// Six living members whose mining levels (5 .. 14) all fall short of 15 but lie within the
// trait's reach, each wearing nine items: every point runs the whole party and every trait
// search, the worst case of the frame.
void set_up_party() {
    static bool done = false;
    if (done) return;
    done = true;
    headless::reset();
    g_item_types[ORE].type = ORE;
    g_item_types[ORE].rarity = 3;
    g_recipes[ORE].material_class = 4;
    int item = 1;
    for (int k = 0; k < MEMBERS; ++k) {
        const int m = LEADER + k;
        CharacterRecord& c = g_characters[m];
        c.state = CHARACTER_STATE_NORMAL;
        c.party = LEADER;
        c.location = make_location(MAP_KIND_AREA, 32 + 32 * AREA_MAP_WIDTH, AREA);
        g_parties[LEADER].members[k] = m;
        g_character_stats[m].current_hp = 100;
        g_character_stats[m].max_hp = 100;
        g_character_growth[m][SKILL_MINING] = (5 + k) * 100;
        for (int& slot : c.equipment) {
            g_items[item].type = 1;
            g_items[item].traits_art = 55 * 1000000 + 56 * 1000;
            slot = item++;
        }
    }
    g_parties[LEADER].count = MEMBERS;
    g_player = 2999;  // the party is not the player's: the teleport holds no still frames
    g_characters[2999].state = CHARACTER_STATE_NORMAL;
    g_characters[2999].location = make_location(MAP_KIND_AREA, 0, AREA + 1);
}

void BM_CheckPartySkillOverTheView(benchmark::State& state) {
    set_up_party();
    for (int row = 0; row < VIEW_ROWS; ++row)
        for (int column = 0; column < VIEW_COLUMNS; ++column)
            g_area_cells[AREA][(10 + row) * AREA_MAP_WIDTH + 10 + column].resource_point =
                ORE * 1000000 + 1000;
    int qualified = 0;
    for (auto _ : state) {
        for (int row = 0; row < VIEW_ROWS; ++row)
            for (int column = 0; column < VIEW_COLUMNS; ++column)
                qualified +=
                    check_party_skill(AREA, MAP_KIND_AREA, (10 + row) * AREA_MAP_WIDTH + 10 + column, LEADER);
    }
    if (qualified != 0) state.SkipWithError("the party was meant to fall short everywhere");
    benchmark::DoNotOptimize(qualified);
}
BENCHMARK(BM_CheckPartySkillOverTheView)->Unit(benchmark::kMicrosecond);

void BM_TeleportPartyAtRandom(benchmark::State& state) {
    set_up_party();
    // Every inner cell is a candidate: the longest count and walk.
    for (int cell = 0; cell < AREA_MAP_CELLS; ++cell) {
        g_area_cells[AREA][cell].link = 0;
        g_area_cells[AREA][cell].object = 0;
        g_area_cells[AREA][cell].terrain = 14 * 1000000;
    }
    for (auto _ : state) teleport_party_at_random(LEADER);
    benchmark::DoNotOptimize(g_characters[LEADER].location);
}
BENCHMARK(BM_TeleportPartyAtRandom)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
