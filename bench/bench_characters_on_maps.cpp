// Characters on the maps: one sprite build from the sample world's part bitmaps, one world
// tick of the walker steps and the settle pass over 2,999 characters, entering an area map
// (without its transitions and frozen frames), and the daily bed pass over 2,999 persons,
// 3,000 beds and 1,000 chests. Run from the build folder (the sample world in ./game).
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>

#include "characters/beds.h"
#include "characters/map_actors.h"
#include "characters/sprites.h"
#include "field/model/location.h"
#include "field/scene/entering.h"
#include "field/scene/map_changes.h"
#include "field/scene/movement.h"
#include "kit.h"
#include "kit_headless.h"
#include "program/world_setup.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"

namespace {

namespace fs = std::filesystem;

bool g_world_ready = false;

void ensure_world() {
    if (g_world_ready) return;
    headless::reset();
    fs::current_path(fs::current_path() / "game");
    start_new_world();
    g_world_ready = true;
}

void BM_BuildCharacterSprites(benchmark::State& state) {
    ensure_world();
    for (auto _ : state) build_character_sprites(1);
    free_character_sprites(1);
}
BENCHMARK(BM_BuildCharacterSprites)->Unit(benchmark::kMillisecond);

// 2,999 characters on one area map, every leader in the middle of a walk.
void BM_StepAndSettleTick(benchmark::State& state) {
    ensure_world();
    constexpr int MAP = 52;
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        CharacterRecord& ch = g_characters[c];
        ch.state = CHARACTER_STATE_NORMAL;
        ch.party = c;
        ch.location = 1000000 + MAP * 10000 + 64 * 40 + (c % 60) + 2;
        g_parties[c].members[0] = c;
        create_map_actor(c);
    }
    int tick = 0;
    for (auto _ : state) {
        if (tick++ % 8 == 0) {
            for (int c = 1; c <= CHARACTER_LAST; ++c) {
                CharacterRecord& ch = g_characters[c];
                ch.step_cell = ch.location % 10000 + ((tick / 8) % 2 == 0 ? 64 : -64);
                ch.step_phase = c % 2 == 0 ? 18 : 9;
            }
        }
        step_map_actors();
        settle_moving_characters();
    }
}
BENCHMARK(BM_StepAndSettleTick)->Unit(benchmark::kMicrosecond);

void BM_EnterLocation(benchmark::State& state) {
    ensure_world();
    g_settings[SETTING_SKIP_TRANSITIONS] = 1;
    g_player = 1;
    g_characters[1].state = CHARACTER_STATE_NORMAL;
    g_characters[1].party = 1;
    create_map_actor(1);
    g_scene = SCENE_FIELD;
    rebuild_cell_walls();  // the tables touched once, as in a running game
    int k = 0;
    for (auto _ : state) {
        // Alternate two towns so that each call really enters a new map. The frozen frames
        // are left out: the quit flag ends them at once.
        const int town = (k++ % 2 == 0) ? 52 : 56;
        g_characters[1].location = 1000000 + town * 10000 + 32 + 60 * 64;
        g_quit_requested = 1;
        enter_location(-1, 1);
        g_quit_requested = 0;
    }
}
BENCHMARK(BM_EnterLocation)->Unit(benchmark::kMillisecond);

// 2,999 persons with homes in 100 houses of 30 beds and 10 chests each.
void BM_DailyBedPass(benchmark::State& state) {
    ensure_world();
    std::memset(g_map_objects, 0, sizeof g_map_objects);
    constexpr int FIRST_HOUSE = 200;
    int row = 1;
    for (int h = 0; h < 100; ++h) {
        const int house = FIRST_HOUSE + h;
        g_interiors[house].parent = 50 + h;
        g_interiors[house].kind = 4;
        g_interiors[house].building_kind = 0;
        g_interiors[house].lord = 500 + h;
        for (int b = 0; b < 30; ++b) {
            g_map_objects[row].code = 1018000;
            g_map_objects[row++].location = 10000000 + house * 10000 + 33 + b;
        }
        for (int b = 0; b < 10; ++b) {
            g_map_objects[row].code = 1017000;
            g_map_objects[row++].location = 10000000 + house * 10000 + 97 + b;
        }
    }
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        CharacterRecord& ch = g_characters[c];
        ch.state = CHARACTER_STATE_NORMAL;
        ch.kind = CHARACTER_KIND_PERSON;
        ch.age_sex = 30000000;
        ch.home = 10000000 + (FIRST_HOUSE + c % 100) * 10000 + 300;
        ch.rank = (c % 7) * 1000000;
        g_relations[c][500 + c % 100] = 500000001;  // kin of the house's owner
    }
    for (auto _ : state) {
        state.PauseTiming();
        for (int r = 1; r < row; ++r) g_map_objects[r].link = 0;
        state.ResumeTiming();
        reassign_all_beds();
    }
}
BENCHMARK(BM_DailyBedPass)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
