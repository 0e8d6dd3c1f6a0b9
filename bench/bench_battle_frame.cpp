// One battle frame (update_battle_frame) of two sides of 25 units with 30 arts each, at
// battle speed 3 (cool-downs fall on every frame) and with everyone idle, so every unit
// runs its cool-downs, regeneration check and status tick.
#include <benchmark/benchmark.h>

#include <cstring>

#include "battle/frame_update.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/items.h"

namespace {

constexpr int BATTLE = 5;
constexpr int SIDES[2] = {21, 22};

void prepare() {
    std::memset(g_battles, 0, sizeof g_battles);
    std::memset(g_battle_sides, 0, sizeof g_battle_sides);
    g_current_battle = BATTLE;
    BattleRecord& b = g_battles[BATTLE];
    b.kind = BATTLE_KIND_ENCOUNTER;
    b.mode = BATTLE_MODE_SHOWN;
    b.side0 = SIDES[0];
    b.side1 = SIDES[1];
    g_settings[SETTING_BATTLE_SPEED] = 3;
    g_settings[SETTING_AUTO_PAUSE_OFF] = 1;
    for (int k = 0; k < 2; ++k)
        for (int slot = 0; slot < 25; ++slot) {
            const int c = 100 + k * 25 + slot;
            BattleUnitRecord& u = g_battle_sides[SIDES[k]].slots[slot];
            u.character = c;
            u.side_flag = k;
            u.cell = k == 0 ? 5 + slot % 5 + slot / 5 * 10 : slot % 5 + slot / 5 * 10;
            g_characters[c].state = 1;
            g_character_stats[c].current_hp = g_character_stats[c].max_hp = 500;
            g_character_stats[c].max_ap = 150;
            for (int s = 0; s < 30; ++s) {
                g_arts[c][s].art_type = 10 + s;
                g_arts[c][s].grade = 1;
                g_arts[c][s].cool_time = 500000000 + s % 3;  // a long cool-down, some charge arts
            }
        }
}

void BM_UpdateBattleFrame(benchmark::State& state) {
    prepare();
    for (auto _ : state) {
        update_battle_frame();
        benchmark::DoNotOptimize(g_battles[BATTLE].frame_count);
    }
}
BENCHMARK(BM_UpdateBattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
