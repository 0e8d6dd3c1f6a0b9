// The daily routine over a synthetic world of 2999 people with homes, beds, halls, inns and
// taverns: one game day of world ticks in which every character gets one turn in five
// (meal, sleep, idle walk, as the AI tick calls them), reported as microseconds per tick;
// and the monthly chest restock of 300 dungeons among 80,000 map objects.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "items/item_ops.h"
#include "items/item_tables.h"
#include "kit.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "state/world_ai.h"
#include "world_ai/daily_routine.h"
#include "world_ai/dungeon_chests.h"

namespace {

// Each game hour is run as 372 ticks (a fifth of its 1860): every character still gets
// about 74 turns an hour, and the whole day stays short enough to repeat.
constexpr int TICKS_PER_HOUR = 372;
// The three place ranges follow on without overlap: 140 towns, 25 castles, then 25 settlements,
// each numbered its castle plus 25. Moving one bound means moving the others and the + 25 used
// below.
constexpr int FIRST_TOWN = 50, LAST_TOWN = 189;
constexpr int FIRST_CASTLE = 190, LAST_CASTLE = 214;  // settlements 215 .. 239
constexpr int BUILDINGS_PER_TOWN = 8;                 // five houses, inn-tavern, hall, tavern
constexpr int BED_ROW_BASE = 10000;
constexpr int FOOD = 29;

// Numbers the interiors from 1, eight in a row for each town: town 50 has 1 .. 8 and town 189 ends
// at 1 + 139 * 8 + 7 = 1120.
int interior_of(int town, int k) { return 1 + (town - FIRST_TOWN) * BUILDINGS_PER_TOWN + k; }
// Interior codes start at 10,000,000, above the area codes built here (map 599 stays below
// 7,000,000), so one comparison tells the two apart. The cell takes the last four digits and must
// stay under 10000.
int interior_code(int map, int cell) { return 10000000 + map * 10000 + cell; }
int area_code(int map, int cell) { return 1000000 + map * 10000 + cell; }

void build_world() {
    // A fixed seed gives both daily benchmarks the same draws. One more GetRand call in the
    // character loop would shift the ages, gold and needs of everyone after it.
    SeedRand(2999);
    std::memset(g_area_places, 0, sizeof g_area_places);
    std::memset(g_interiors, 0, sizeof g_interiors);
    std::memset(g_place_interiors, 0, sizeof g_place_interiors);
    std::memset(g_map_objects, 0, sizeof g_map_objects);
    for (int p = FIRST_TOWN; p <= LAST_TOWN; ++p) {
        PlaceRecord& town = g_area_places[p];
        town.kind = PLACE_KIND_TOWN;
        town.light = 1000000;
        // Towns stand three cells apart on row 300 of the 1024-wide world map.
        town.site = 300 * 1024 + (p - FIRST_TOWN) * 3;
        for (int cell = 0; cell < AREA_MAP_CELLS; ++cell)
            g_area_cells[p][cell].tiles[0] = 180000000, g_area_cells[p][cell].terrain = 14000000;
        // Sixty nodes along row 30 of the 64-wide map: x = 2 goes to index 0 as cell 1922, x = 61
        // to index 59.
        for (int x = 2; x <= 61; ++x) g_area_route_nodes[p].cells[x - 2] = x + 30 * 64;
        // The index k is also what the character loop uses to give out jobs, so 5 must stay the
        // inn, 6 the hall and 7 the tavern.
        const int types[BUILDINGS_PER_TOWN] = {0, 0, 0, 0, 0, 14, 8, 6};
        for (int k = 0; k < BUILDINGS_PER_TOWN; ++k) {
            const int b = interior_of(p, k);
            InteriorRecord& r = g_interiors[b];
            r.kind = 4;
            r.parent = p;
            r.building_kind = types[k];
            r.members[0] = (15 + 11 * 32) * 10000;
            g_place_interiors[p][k] = b;
            // The tiles are assigned, not added to, before the seats below are marked, so a second
            // build starts again from a bare floor.
            for (int cell = 0; cell < INTERIOR_MAP_CELLS; ++cell)
                g_interior_cells[b][cell].tiles[0] = 180000000, g_interior_cells[b][cell].terrain = 14000000;
            // Four columns in row 7 with a seat above and below each, eight seats a building. The
            // 198000 is added to the tile value to mark a seat, so a cell must get it once only;
            // the keepers' seats (row 4) and the hall rows (10 and 12) stay clear of rows 6 and 8
            // for that reason.
            for (int x = 20; x <= 23; ++x) {
                g_interior_cells[b][x + 7 * 32].terrain = 16000000;
                g_interior_cells[b][x + 6 * 32].tiles[0] += 198000;
                g_interior_cells[b][x + 8 * 32].tiles[0] += 198000;
            }
            // The keepers' own seats of inn-taverns and taverns.
            if (types[k] == 14)
                for (int cell : {135, 137}) g_interior_cells[b][cell].tiles[0] += 198000;
            if (types[k] == 6)
                for (int cell : {143, 145}) g_interior_cells[b][cell].tiles[0] += 198000;
            if (types[k] == 8)  // the dining rows of a hall
                for (int x = 3; x <= 10; ++x) {
                    g_interior_cells[b][x + 11 * 32].terrain = 16000000;
                    g_interior_cells[b][x + 10 * 32].tiles[0] += 198000;
                    g_interior_cells[b][x + 12 * 32].tiles[0] += 198000;
                }
            for (int n = 0; n < 20; ++n) g_interior_route_nodes[b].cells[n] = 33 + n;
        }
    }
    for (int p = FIRST_CASTLE; p <= LAST_CASTLE; ++p) {
        // The castle record holds the rank of place and its lord, while the map cells, seats and
        // route nodes go to the settlement, whose parent leads back to the castle.
        const int s = p + 25;
        g_area_places[p].kind = PLACE_KIND_CASTLE;
        g_area_places[s].kind = PLACE_KIND_SETTLEMENT;
        g_area_places[s].parent = p;
        for (int cell = 0; cell < AREA_MAP_CELLS; ++cell)
            g_area_cells[s][cell].tiles[0] = 180000000, g_area_cells[s][cell].terrain = 14000000;
        for (int seat : HALL_SEATS) g_area_cells[s][seat].tiles[0] += 198000;
        for (int y = 8; y <= 58; ++y) g_area_route_nodes[s].cells[y - 8] = 32 + y * 64;
    }

    std::memset(&g_item_types[FOOD], 0, sizeof g_item_types[FOOD]);
    g_item_types[FOOD].type = FOOD;
    g_item_types[FOOD].kind = ITEM_KIND_FOOD;
    g_item_types[FOOD].value = 10;
    g_item_types[FOOD].bonus_hp = 250;
    g_item_types[FOOD].durability = 1001001;

    // Each character leads a party of one whose row equals the character's own number, so the
    // party lookup works without any joining step.
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        CharacterRecord& r = g_characters[c];
        std::memset(&r, 0, sizeof r);
        r.state = 1;
        r.party = c;
        g_parties[c] = PartyRecord{};
        g_parties[c].members[0] = c;
        g_parties[c].count = 1;
        set_character_age_sex(r, 8 + GetRand(70), 90, GetRand(1));
        r.gold = GetRand(2000);
        set_character_needs(r, GetRand(200), GetRand(150));
        const int town = FIRST_TOWN + c % (LAST_TOWN - FIRST_TOWN + 1);
        int home = 0;
        if (c % 10 == 0) {  // officers of a castle, homed in its hall
            // Officer 30 belongs to castle 190 + 30 % 25 = 195. His home is on settlement 220 at x
            // = 10 + 3, y = 20, which is cell 1293 and code 3201293.
            const int castle = FIRST_CASTLE + c % (LAST_CASTLE - FIRST_CASTLE + 1);
            r.job = JOB_OFFICER * 1000000;
            home = area_code(castle + 25, 10 + (c / 10) % 40 + 20 * 64);
            if (c % 100 == 0) g_area_places[castle].lord = c;
        } else {
            // Multiples of 7 go to the last three buildings by c % 3, the others to the five
            // houses by c % 5. Character 7 gets k = 6, the hall, and stays a commoner; 14 gets the
            // tavern and 21 the inn.
            const int k = c % 7 == 0 ? 5 + c % 3 : c % 5;  // some keep the inn, hall or tavern
            r.job = (k == 5 ? JOB_INN : k == 7 ? JOB_TAVERN : JOB_COMMONER) * 1000000;
            const int b = interior_of(town, k);
            // Several characters can share one building, as the pattern repeats every 420 numbers
            // (7, 427, 847 and so on); the last one written stays its lord.
            if (k >= 5) g_interiors[b].lord = c;
            // The cell stays inside the 32-wide map: x runs from 2 to 29, and y from 3 to 11
            // because multiples of 10 took the other branch. Character 7 lives in town 57,
            // interior 63, at x = 9, y = 9, so the code is 10630297.
            home = interior_code(b, 2 + c % 28 + (2 + c % 10) * 32);
        }
        r.home = home;
        r.location = home;
        // Bed rows start above 10000, one for each character, and the bed lies one map row above
        // the home cell: 32 cells back indoors, 64 on an area map. Homes start at row 3 or lower
        // down, so the subtraction cannot leave the map.
        const int bed = BED_ROW_BASE + c;
        g_map_objects[bed].code = 1018000;
        g_map_objects[bed].location = home - 32 * (home >= 10000000 ? 1 : 2);
        g_character_stats[c].bed = bed;
    }
    g_player = 1;
    // A location below 1,000,000 is neither an area nor an interior code, which keeps character 1
    // off the maps where the others live.
    g_characters[1].location = 5;
    // Nothing in the benchmark loop steps walkers, so the hook puts a character on the target of a
    // walk at once. Targets of 0 or less leave the location as it was.
    g_daily_walk_trace = [](int c, int target, int) {
        if (target > 0) g_characters[c].location = target;
    };
}

// One turn of a character as the tick gives it: the routines in their order, and the
// dispatch that keeps sleepers asleep or wakes them.
void take_turn(int c) {
    CharacterRecord& r = g_characters[c];
    // The activity is read once, before the routines run, so the dispatch at the end works with
    // what the character was doing when the turn began.
    const int kind = character_activity(r);
    if (kind == 0) {
        // A result of 1 means the routine used up the turn, and the short circuit then keeps the
        // later ones from running: a meal comes before sleep, and sleep before the idle walk.
        if (consider_meal(c) == 1 || go_to_sleep(c) == 1 || run_idle_routine(c) == 1) return;
    } else {
        if (consider_meal(c) == 1 || go_to_sleep(c) == 1) return;
        if (kind >= ACTIVITY_ASLEEP && kind <= ACTIVITY_EATING) set_party_activity(kind, c);
    }
}

void BM_DailyRoutineDay(benchmark::State& state) {
    build_world();
    const int ticks = 24 * TICKS_PER_HOUR;
    for (auto _ : state) {
        for (int tick = 0; tick < ticks; ++tick) {
            // Tick 371 is still hour 0 and tick 372 opens hour 1. The world is built once, so the
            // second iteration is a second day that goes on from where the first ended.
            g_clock_hour = tick / TICKS_PER_HOUR;
            const bool new_hour = tick % TICKS_PER_HOUR == 0;
            for (int c = 1; c <= CHARACTER_LAST; ++c) {
                CharacterStatsRecord& s = g_character_stats[c];
                // The countdown falls on every tick, not just on the character's own turn. A value
                // of 3 blocks two ticks, and on the third the character may act if the phase fits.
                if (s.countdown > 0) --s.countdown;
                CharacterRecord& r = g_characters[c];
                if (new_hour) {  // the hourly needs of the life simulation
                    const bool asleep = character_activity(r) >= ACTIVITY_ASLEEP;
                    // Hunger grows by 15 an hour up to 600. Sleepiness gains 10 awake or loses 40
                    // asleep and is held within 0 .. 300, so a sleeper at 20 ends at 0, not at
                    // -20.
                    set_character_needs(
                        r, std::min(character_hunger(r) + 15, 600),
                        std::max(0, std::min(character_sleepiness(r) + (asleep ? -40 : 10), 300)));
                }
                if (c == 16 || s.countdown > 0 || (c + tick) % 5 != 0) continue;
                take_turn(c);
            }
        }
    }
    // The rate divides by the elapsed seconds and the inversion turns it over. Two days are 17,856
    // ticks, entered as 0.017856; if they took 1.7856 seconds, the counter shows 100 microseconds.
    state.counters["us_per_tick"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * ticks * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    g_daily_walk_trace = nullptr;
}
BENCHMARK(BM_DailyRoutineDay)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same day without the routine: the loop, the counters and the needs alone, the share
// of the measured tick that is not the routine's.
void BM_DailyRoutineDayBaseline(benchmark::State& state) {
    build_world();
    const int ticks = 24 * TICKS_PER_HOUR;
    // Counting the turns gives the loop a visible result; with DoNotOptimize below, the compiler
    // cannot drop the phase test.
    int turns = 0;
    for (auto _ : state) {
        for (int tick = 0; tick < ticks; ++tick) {
            g_clock_hour = tick / TICKS_PER_HOUR;
            const bool new_hour = tick % TICKS_PER_HOUR == 0;
            for (int c = 1; c <= CHARACTER_LAST; ++c) {
                CharacterStatsRecord& s = g_character_stats[c];
                if (s.countdown > 0) --s.countdown;
                CharacterRecord& r = g_characters[c];
                if (new_hour) {
                    const bool asleep = character_activity(r) >= ACTIVITY_ASLEEP;
                    set_character_needs(
                        r, std::min(character_hunger(r) + 15, 600),
                        std::max(0, std::min(character_sleepiness(r) + (asleep ? -40 : 10), 300)));
                }
                if (c == 16 || s.countdown > 0 || (c + tick) % 5 != 0) continue;
                ++turns;
            }
        }
        benchmark::DoNotOptimize(turns);
    }
    state.counters["us_per_tick"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * ticks * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    g_daily_walk_trace = nullptr;
}
BENCHMARK(BM_DailyRoutineDayBaseline)->Unit(benchmark::kMillisecond)->Iterations(2);

// 300 dungeons (rows 300 .. 599) over the whole map-object table (rows 1 .. 79999 scanned),
// every other row in use (40,000 objects, a worn table with free rows between), chests in a
// third of the dungeons so that the other 200 are restocked; each run restores the tables.
void BM_RestockDungeonChests(benchmark::State& state) {
    SeedRand(300);
    std::memset(g_map_objects, 0, sizeof g_map_objects);
    std::memset(g_items, 0, sizeof g_items);
    for (int t = 1; t <= 60; ++t) {
        ItemTypeRecord& type = g_item_types[t];
        std::memset(&type, 0, sizeof type);
        type.type = t;
        type.kind = 1 + t % 17;
        type.rarity = 1 + t % 6;
        type.value = 100 + t;
        type.durability = 50050000;
    }
    for (int p = FIRST_DUNGEON_PLACE; p <= AREA_PLACE_LAST; ++p) {
        g_area_places[p] = PlaceRecord{};
        g_area_places[p].kind = PLACE_KIND_DUNGEON;
        g_area_places[p].rank = p % 6;
        for (int cell = 0; cell < AREA_MAP_CELLS; ++cell) {
            MapCell& c = g_area_cells[p][cell];
            c = MapCell{};
            c.tiles[0] = 140000000;
            c.terrain = GetRand(9) == 0 ? 20000000 : 14000000;
        }
        // The links are set after the cell loop, which resets whole cells and would wipe them.
        g_area_cells[p][32 + 62 * 64].link = 5;
        g_area_cells[p][32 + 2 * 64].link = 6;
    }
    for (int row = 2; row <= MAP_OBJECT_LAST_ALLOCATED; row += 2) {
        MapObjectRecord& o = g_map_objects[row];
        // Row 18 gives dungeon 309 and a chest; row 6 gives dungeon 303, also a third one, but no
        // chest since 6 is not a multiple of 18.
        const int dungeon = FIRST_DUNGEON_PLACE + row / 2 % 300;
        const bool chest = (dungeon - FIRST_DUNGEON_PLACE) % 3 == 0 && row % 18 == 0;
        o.code = chest ? 1050000 : 1018000;
        // Cells run from 70 to 3969, inside the 4096 of a map. Rows 7800 apart share dungeon and
        // cell, and the higher row stays as the cell's object.
        const int cell = 70 + row % 3900;
        o.location = area_code(dungeon, cell);
        g_area_cells[dungeon][cell].object = row;
    }
    std::vector<MapObjectRecord> objects(g_map_objects, g_map_objects + MAP_OBJECT_ROWS);
    std::vector<int> cell_objects;
    for (int p = FIRST_DUNGEON_PLACE; p <= AREA_PLACE_LAST; ++p)
        for (int cell = 0; cell < AREA_MAP_CELLS; ++cell)
            cell_objects.push_back(g_area_cells[p][cell].object);
    for (auto _ : state) {
        // Restocking changes the tables, so each run needs them put back, and that copying is kept
        // out of the time. The cell objects are read in the same place and cell order in which
        // they were saved.
        state.PauseTiming();
        std::copy(objects.begin(), objects.end(), g_map_objects);
        int k = 0;
        for (int p = FIRST_DUNGEON_PLACE; p <= AREA_PLACE_LAST; ++p)
            for (int cell = 0; cell < AREA_MAP_CELLS; ++cell)
                g_area_cells[p][cell].object = cell_objects[k++];
        for (int row = 1; row <= ITEM_LAST_ROW; ++row) g_items[row].type = 0;
        state.ResumeTiming();
        restock_dungeon_chests();
    }
}
BENCHMARK(BM_RestockDungeonChests)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
