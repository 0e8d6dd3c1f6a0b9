// The sortie set-up on the headless kit with 3000 candidates in the place and 2000 garrison
// units: frames of the set-up screen (refresh and drawing; FRAMES frames closed by an Escape
// on the last one, frames a second as items_per_second) and the candidate and unit lists the
// choosers build. Goal: a frame under 2 ms.
#include <benchmark/benchmark.h>

#include <cstring>

#include "campaigns/sortie_setup.h"
#include "field/model/places.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"

namespace {

constexpr int FRAMES = 30;
constexpr int PLACE = 60;
constexpr int LORD = 1;

// Builds the whole world by writing straight into the global tables. The three benchmarks call it
// before their timed loops, so none depends on what another left behind.
void set_up() {
    headless::reset();
    set_default_key_bindings();
    create_fonts();
    headless::set_frame_limit(0);
    reset_vocabulary_tables();
    std::memset(g_characters, 0, sizeof g_characters);
    std::memset(g_character_stats, 0, sizeof g_character_stats);
    std::memset(g_parties, 0, sizeof g_parties);
    std::memset(g_soldier_units, 0, sizeof g_soldier_units);
    forget_unit_row_hint();
    g_player = LORD;
    g_scene = SCENE_FIELD;
    g_screen_mode = 0;
    PlaceRecord& p = g_area_places[PLACE];
    p.kind = PLACE_KIND_CASTLE;
    p.lord = LORD;
    p.ruler = LORD;
    p.gold = 9999999;
    set_place_resource(PLACE, 500);
    // The second bound keeps the writes inside the character table if it holds fewer than 3000
    // rows.
    for (int c = 1; c <= 3000 && c <= CHARACTER_LAST; ++c) {
        CharacterRecord& ch = g_characters[c];
        ch.state = 1;
        // The job code is in the millions, so character 1 becomes the monarch and the others get
        // 0. The next line does the reverse: the others carry superior 1 in the ten thousands
        // (10000), the lord none.
        ch.job = (c == LORD ? JOB_MONARCH : 0) * 1000000;
        ch.superiors = c == LORD ? 0 : LORD * 10000;
        // Place 60 in the ten thousands and a cell below it: character 7 stands at 1600007,
        // character 3000 at 1603000. With at most 3000 characters the remainder by 4096 never
        // wraps, so no two share a cell.
        ch.location = ch.home = 1000000 + PLACE * 10000 + c % 4096;
        ch.party = c;
        g_parties[c].members[0] = c;
        g_character_stats[c].current_hp = g_character_stats[c].max_hp = 100;
        std::strcpy(g_character_names[c], "ベンチ");
    }
    g_unit_types[1].cost = 100;
    std::strcpy(g_unit_type_names[1], "ベンチ兵");
    for (int u = 1; u <= 2000; ++u) {
        // Unit type 1 in the ten thousands, the owner code below it. The owner is the garrison of
        // the place, not a character.
        g_soldier_units[u].type_owner = 1 * 10000 + GARRISON_OWNER_BASE + PLACE;
        g_soldier_units[u].condition = 50505000 + 3;
    }
}

void BM_SortieSetupFrame(benchmark::State& state) {
    set_up();
    int frames = 0;
    for (auto _ : state) {
        // The callback lets go of Escape two pumps after pressing it. If the screen has closed by
        // then, the key is still down, and without this the next iteration would begin with Escape
        // held.
        headless::release_all_keys();
        headless::set_mouse(-100, -100, 0);
        // The pump counter runs on from one iteration to the next, so the key script is timed from
        // its value at the start of this one. The callback captures it by value.
        const int base = headless::pump_count();
        headless::set_pump_callback([base](int pump, int) {
            // Each key is held for a pump or two and then released, so it reads as a press and not
            // as a key held down: V at pump 2, Return at 6, Escape at 30.
            if (pump - base == 2) headless::set_key(KEY_INPUT_V, true);  // the automatic set-up
            if (pump - base == 3) headless::set_key(KEY_INPUT_V, false);
            if (pump - base == 6) headless::set_key(KEY_INPUT_RETURN, true);
            if (pump - base == 7) headless::set_key(KEY_INPUT_RETURN, false);
            if (pump - base == FRAMES) headless::set_key(KEY_INPUT_ESCAPE, true);
            if (pump - base == FRAMES + 2) headless::set_key(KEY_INPUT_ESCAPE, false);
        });
        // These globals outlive a call, so the tick and both exit flags are cleared to let each
        // run of the screen start alike.
        g_last_frame_tick = 0;
        g_close_menus = 0;
        g_quit_requested = 0;
        // Counts the frames really shown instead of assuming FRAMES. One iteration is a whole
        // visit to the screen, so its time covers many frames; the goal of 2 ms a frame reads as
        // more than 500 items per second.
        const int before = headless::flip_count();
        show_sortie_setup(PLACE, 0, 0, 0);
        frames += headless::flip_count() - before;
    }
    // Takes the key script out again, so that it does not press keys in a benchmark that runs
    // later in this process.
    headless::set_pump_callback(nullptr);
    state.SetItemsProcessed(frames);
}

void BM_ListSortieCandidates(benchmark::State& state) {
    set_up();
    static ListEntry list[SORTIE_CANDIDATE_CAPACITY + 1];
    SortieSetupRecord setup{};
    // Character 2, the first who is not the lord, is already chosen as leader when the candidates
    // are listed.
    setup.value[SETUP_LEADER] = 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list_sortie_candidates(list, PLACE, setup, 1));
    }
}

void BM_ListSortieUnits(benchmark::State& state) {
    set_up();
    static ListEntry list[SORTIE_UNIT_LIST_CAPACITY + 1];
    SortieSetupRecord setup{};
    // The set-up stays all zero here: no leader and no units chosen before the list is built.
    for (auto _ : state) {
        benchmark::DoNotOptimize(list_sortie_units(list, PLACE, setup));
    }
}

}  // namespace

BENCHMARK(BM_SortieSetupFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSortieCandidates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSortieUnits)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
