// Stories and residents: the top-up of every castle's and town's residents on a location
// entry (250 territories, at their targets, the map object table scanned for a loaded game),
// and the scripted scenes' check in an idle world tick (the player on the world map, no
// scene due, before the war's date).
#include <benchmark/benchmark.h>

#include <cstring>

#include "government/residents.h"
#include "kit/kit_headless.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/map_objects.h"
#include "state/talk.h"
#include "talk/scripted_events.h"

namespace {

void prepare_territories() {
    headless::reset();
    std::memset(g_world_cells, 0, sizeof g_world_cells);
    std::memset(g_map_objects, 0, sizeof g_map_objects);
    std::memset(g_area_places, 0, sizeof g_area_places);
    std::memset(g_place_residents, 0, sizeof g_place_residents);
    for (int place = FIRST_TERRITORY_PLACE; place <= LAST_TERRITORY_PLACE; ++place) {
        const int k = place - FIRST_TERRITORY_PLACE;
        PlaceRecord& p = g_area_places[place];
        p.kind = k % 3 == 0 ? PLACE_KIND_CASTLE : PLACE_KIND_TOWN;
        p.rank = 1 + k % 6;
        p.site = (40 + k / 25 * 8) * WORLD_MAP_WIDTH + 40 + k % 25 * 8;
        p.population = (2000 + k * 40) * 10000;
        p.commerce_food = (1500 + k * 20) * 10000 + 3000;
        p.industry_magic = 2000 * 10000 + 1000;
        p.medical_security = 1000 * 10000 + 2000;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                g_world_cells[p.site + dx + dy * WORLD_MAP_WIDTH].terrain = 1000000;
    }
    for (int place = FIRST_TERRITORY_PLACE; place <= LAST_TERRITORY_PLACE; ++place)
        spawn_place_residents(place);
    for (int k = 0; k < 4; ++k) respawn_all_residents();  // every place at its targets
}

void BM_RespawnAllResidents250(benchmark::State& state) {
    prepare_territories();
    for (auto _ : state) respawn_all_residents();
}
BENCHMARK(BM_RespawnAllResidents250)->Unit(benchmark::kMicrosecond);

void BM_CheckScriptedEventsIdle(benchmark::State& state) {
    headless::reset();
    std::memset(g_characters, 0, sizeof g_characters);
    std::memset(g_story_flags, 0, sizeof g_story_flags);
    g_player = 1;
    g_characters[1].state = CHARACTER_STATE_NORMAL;
    g_characters[1].party = 1;
    g_characters[1].location = 300 * WORLD_MAP_WIDTH + 500;
    for (int c : {27, 28, 10, 20}) {
        g_characters[c].state = CHARACTER_STATE_NORMAL;
        g_characters[c].party = c;
    }
    g_clock_month = 2;
    g_clock_day = 10;
    for (auto _ : state) check_scripted_events();
}
BENCHMARK(BM_CheckScriptedEventsIdle)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
