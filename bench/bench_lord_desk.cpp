// The lord's desk on the headless kit: frames of the domain command menu, the call-up screen
// (a full page of types with the cost window) and the unit screen (the character panels and
// the promotion cost window), and build_call_up_list over 349 soldier types with a store of
// 1000 items. Each screen iteration runs FRAMES frames closed by an Escape on the last one;
// frames a second are items_per_second. Goals: frames under 8 ms, the list under 5 ms.
#include <benchmark/benchmark.h>

#include <cstring>

#include "field/model/places.h"
#include "items/item_tables.h"
#include "government/call_up_list.h"
#include "government/call_up_screen.h"
#include "government/domain_menu.h"
#include "government/soldier_units.h"
#include "government/troop_management.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"

namespace {

constexpr int FRAMES = 30;
constexpr int PLACE = 60;
constexpr int ORE = 300;
constexpr int MISSING = 301;  // a material no store holds: every count walks the whole store

// Empties characters, units and items before filling them, so a benchmark starts from the same
// rows whatever ran before it. The place, its recipes and the unit types are only written over
// here.
void set_up() {
    headless::reset();
    set_default_key_bindings();
    create_fonts();
    // A frame limit would put waiting time into the measured frames.
    headless::set_frame_limit(0);
    reset_vocabulary_tables();
    std::memset(g_characters, 0, sizeof g_characters);
    std::memset(g_soldier_units, 0, sizeof g_soldier_units);
    // The unit table was wiped by memset and not through its own functions, so a remembered row
    // must be dropped with it.
    forget_unit_row_hint();
    std::memset(g_items, 0, sizeof g_items);
    g_player = 1;
    g_characters[1].state = 1;
    // The job sits in the digits from the millions up.
    g_characters[1].job = JOB_LORD * 1000000;
    g_scene = SCENE_FIELD;
    g_screen_mode = 0;
    PlaceRecord& p = g_area_places[PLACE];
    p.kind = PLACE_KIND_CASTLE;
    p.lord = 1;
    p.ruler = 1;
    p.gold = 9999999;
    set_place_resource(PLACE, 500);
    set_place_call_up_capacity(PLACE, 50);
    set_place_value(PLACE, PLACE_VALUE_SOLDIER_LEVEL, 6000);
    set_place_value(PLACE, PLACE_VALUE_INDUSTRY, 9000);
    for (int item = 1; item <= 3; ++item) {
        g_recipes[item].facility = 10;
        // A material is packed with its type from the millions up and a second number in the
        // thousands: ORE with 2 gives 300002000.
        g_recipes[item].materials[0] = ORE * 1000000 + 2 * 1000;
        g_recipes[item].materials[1] = (item == 3 ? MISSING : ORE) * 1000000 + 1 * 1000;
    }
    for (int t = 1; t <= UNIT_TYPE_LAST; ++t) {
        UnitTypeRecord& u = g_unit_types[t];
        u = UnitTypeRecord{};
        u.level = 1 + t % 60;
        u.cost = 10;
        u.unit_class = UNIT_CLASS_SOLDIER;
        u.base_hp = 100;
        // Links the types into one chain, 1 to 2 to 3 and so on, ended by 0 at the last type.
        u.next_type = t < UNIT_TYPE_LAST ? t + 1 : 0;
        u.equipment[0] = 1;
        u.equipment[1] = 2;
        // Even types also carry item 3, whose recipe asks for MISSING, so half the types bring in
        // the full walk of the store and odd ones do not.
        u.equipment[2] = t % 2 == 0 ? 3 : 0;
        std::strcpy(g_unit_type_names[t], "ベンチ兵");
    }
    // Fills item rows from 1000 up with ORE and marks them as lying in this place's store. The
    // store's own slot table is filled only by BM_BuildCallUpList.
    for (int k = 0; k < PLACE_STORE_SLOTS; ++k) {
        const int item = 1000 + k;
        g_items[item].type = ORE;
        set_item_container(g_items[item], CONTAINER_PLACE_STORE, 1);
        g_items[item].owner = PLACE;
    }
}

// Times a callable that opens a screen and returns once it is closed. The screen holds control
// until then, so the closing key has to come from the pump callback.
template <typename Screen>
void run_frames(benchmark::State& state, Screen screen) {
    int frames = 0;
    for (auto _ : state) {
        headless::release_all_keys();
        headless::set_mouse(-100, -100, 0);
        // The pump count runs on across iterations, so the callback works from this start: with a
        // base of 500, Escape goes down at pump 530 and up at 532. The base is captured by value
        // because the callback outlives the loop body. If the screen closes before the release,
        // release_all_keys clears the key in the next iteration.
        const int base = headless::pump_count();
        headless::set_pump_callback([base](int pump, int) {
            if (pump - base == FRAMES) headless::set_key(KEY_INPUT_ESCAPE, true);
            if (pump - base == FRAMES + 2) headless::set_key(KEY_INPUT_ESCAPE, false);
        });
        g_last_frame_tick = 0;
        g_close_menus = 0;
        g_quit_requested = 0;
        const int before = headless::flip_count();
        screen();
        // Counts the flips that really happened, so the rate stays right even if a screen closes a
        // frame earlier or later than FRAMES.
        frames += headless::flip_count() - before;
    }
    headless::set_pump_callback(nullptr);
    state.SetItemsProcessed(frames);
}

void BM_DomainMenuFrame(benchmark::State& state) {
    set_up();
    run_frames(state, [] {
        DomainMenuContext context{};
        show_domain_command_menu(context, PLACE, 0, MAP_KIND_AREA, 1);
    });
}

void BM_CallUpScreenFrame(benchmark::State& state) {
    set_up();
    run_frames(state, [] { show_call_up_screen(PLACE, CALL_UP_MODE_LORD); });
}

void BM_SoldierUnitScreenFrame(benchmark::State& state) {
    set_up();
    // Created once, before the timed loop, so its cost stays out of the result and each iteration
    // opens the same unit.
    const int unit = create_soldier_unit(PLACE, 10, UNIT_MODE_GARRISON);
    const DomainMenuContext context{PLACE, 1, 0, MAP_KIND_AREA};
    run_frames(state, [&] { show_soldier_unit_screen(context, unit); });
}

void BM_BuildCallUpList(benchmark::State& state) {
    set_up();
    static CallUpEntry list[CALL_UP_LIST_ENTRIES];
    CallUpPager pager{0, 0};
    // Completes the link begun in set_up: the items already name the place, and now the slots name
    // the items.
    for (int k = 0; k < PLACE_STORE_SLOTS; ++k) g_place_stores[PLACE][k] = 1000 + k;
    for (auto _ : state) {
        build_call_up_list(PLACE, list, pager);
        benchmark::DoNotOptimize(list[0].unit_type);
    }
}

}  // namespace

BENCHMARK(BM_DomainMenuFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CallUpScreenFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoldierUnitScreenFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildCallUpList)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
