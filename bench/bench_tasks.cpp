// The hourly task pass over a full task table: 9999 running rows of every kind the boards
// and the superiors make, held by 2000 takers, each row re-examined and counted for its
// client. update_tasks runs in every rebuild chain as well as at every game hour.
#include <benchmark/benchmark.h>

#include <cstring>

#include "field/model/places.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/talk.h"
#include "talk/tasks.h"

namespace {

constexpr int RULER = 30;
constexpr int LORD = 40;

// The rows refer to characters, places and items by number, so the ranges here must agree: takers
// 100 to 2099, territories 50 to 149, dungeons 300 to 399.
void populate() {
    std::memset(g_tasks, 0, sizeof g_tasks);
    g_player = 1;
    g_characters[RULER].state = 1;
    g_characters[RULER].job = JOB_MONARCH * 1000000;
    g_characters[LORD].state = 1;
    g_characters[LORD].superiors = RULER * 10000;
    for (int c = 100; c < 2100; ++c) {
        CharacterRecord& ch = g_characters[c];
        ch.state = 1;
        ch.party = c;
        ch.superiors = LORD * 10000;
        // The home place is 50 + c % 100, always one of the territories filled below: character
        // 105 lives in place 55, at 1550100.
        ch.home = 1000000 + (50 + c % 100) * 10000 + 100;
        g_parties[c].members[0] = c;
    }
    for (int p = 50; p < 150; ++p) {
        g_area_places[p].kind = p % 2 == 0 ? PLACE_KIND_CASTLE : PLACE_KIND_TOWN;
        g_area_places[p].ruler = RULER;
        g_area_places[p].lord = LORD;
        g_place_economy[p].commerce_cap = 5000;
    }
    for (int p = 300; p < 400; ++p) {
        g_area_places[p].kind = PLACE_KIND_DUNGEON;
        g_area_places[p].monsters = 5000;
        // Links the dungeons into one chain, 300 to 301 and on to 399, whose link is 0 and ends
        // it.
        g_area_places[p].floor_links[0] = p + 1 < 400 ? p + 1 : 0;
    }
    const int kinds[] = {TASK_KIND_DELIVERY,      TASK_KIND_COURIER,       TASK_KIND_EXTERMINATION,
                         TASK_KIND_PATROL,        TASK_KIND_CLEAR_LAIR,    TASK_KIND_ORDER_COMMERCE,
                         TASK_KIND_ERRAND_PATROL, TASK_KIND_ERRAND_SUMMONS};
    for (int row = 1; row <= TASK_LAST; ++row) {
        TaskRecord& t = g_tasks[row];
        const int kind = kinds[row % 8];
        // 2000 is a multiple of 8, so the rows of one taker are all of one kind: rows 5, 2005,
        // 4005, 6005 and 8005 give taker 105 five commerce orders.
        const int taker = 100 + row % 2000;
        t.code = kind * 1000000 + 1000;
        t.taker = taker;
        // Kinds from 100 up have the lord as client, the rest one of the 2000 characters. The
        // factor 7 spreads the clients differently from the takers.
        t.client = kind < 100 ? 100 + (row * 7) % 2000 : LORD;
        t.hours_left = -1;
        switch (kind) {
            case TASK_KIND_DELIVERY:
                t.objective = 5003000;
                t.target = 20;
                break;
            case TASK_KIND_COURIER:
                t.aux_code = 5001000;
                // The parcel is the item with the row's own number, so no two courier tasks share
                // one.
                t.aux_id = row;
                g_items[row].type = 31;
                g_items[row].container = 4010001;
                break;
            case TASK_KIND_CLEAR_LAIR: t.target = 300 + row % 100; break;
            case TASK_KIND_ORDER_COMMERCE:
                // The taker's own home place: row 5 has taker 105 and target 55, and reports at
                // 1550464.
                t.target = 50 + taker % 100;
                t.report_location = 1000000 + t.target * 10000 + 464;
                break;
            // Sets a target and then shares the objective of the default case. The other kinds
            // that land there keep target 0 from the memset.
            case TASK_KIND_ERRAND_PATROL: t.target = 50 + row % 100; [[fallthrough]];
            default: t.objective = 2005000; break;
        }
    }
}

void BM_UpdateTasksFullTable(benchmark::State& state) {
    populate();
    // Stays set through the loop, so every iteration is a pass at a new hour, and is cleared
    // afterwards because the flag is global.
    g_new_hour = 1;
    for (auto _ : state) {
        update_tasks(0);
        benchmark::DoNotOptimize(g_character_stats[LORD].countdowns);
    }
    g_new_hour = 0;
    // Counted after the loop to show whether the table stayed full: 9999 means no row was closed,
    // a lower number that later passes went over fewer running rows.
    int running = 0;
    for (int row = 1; row <= TASK_LAST; ++row) running += g_tasks[row].code != 0;
    state.counters["running_rows"] = running;
}
BENCHMARK(BM_UpdateTasksFullTable)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
