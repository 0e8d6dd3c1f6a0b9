/*
 * Picks the action of a scripted boss by walking a ten-step rotation of its art slots, broken into
 * once by an outburst. Progress is kept in the unit record: the outburst phase in the
 * ten-thousands of chain_damage, the rotation step in the last digit of the millions part of
 * ai_memory. Each order goes through the shared AI deciders, which receive the wanted art through
 * forced_slot and forced_target. Step and cooldown move on only after something was issued, so a
 * refused turn is tried again at the same step.
 */
#include "battle/boss_script.h"

#include <cstring>

#include "battle/ai_candidates.h"
#include "battle/art_costs.h"
#include "battle/battle_ai.h"
#include "battle/battle_arts.h"
#include "battle/battle_display.h"
#include "battle_objects/object_table.h"
#include "items/arts.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"

namespace {

constexpr int OBJECT_SPEECH_CUE = 195;
constexpr int CUE_SAY_LINE = 999;
constexpr int PHASE_UNIT = 10000;
constexpr int BOSS_FALLBACK_SLOT = 4;
constexpr int BOSS_OUTBURST_SLOT = 7;
constexpr char OUTBURST_TEXT[] = "人間ごときが…@nわたしを本気にさせたな！";

// Phase 0 waits for half HP, 1 means the line was spoken but the art is still owed, 2 means both
// are done. A value of 10350 is phase 1, and set_phase keeps the 350.
int phase_of(const BattleUnitRecord& u) { return u.chain_damage / PHASE_UNIT; }
void set_phase(BattleUnitRecord& u, int phase) {
    u.chain_damage = phase * PHASE_UNIT + u.chain_damage % PHASE_UNIT;
}

int attack_with(AiContextRecord& ctx, int slot) {
    ctx.forced_slot = slot;
    ctx.forced_target = -1;
    return decide_basic_attack(ctx);
}

void say_outburst(int unit_code, int character) {
    const int row = alloc_battle_object();
    if (row > 0) {
        BattleObjectRecord& cue = g_battle_objects[row];
        cue.type = OBJECT_SPEECH_CUE;
        cue.layer = EFFECT_LAYER_LOGIC;
        cue.owner = unit_code;
        cue.target = 0;
        cue.value = CUE_SAY_LINE;
    }
    char* line = g_character_lines[character][BOSS_OUTBURST_LINE];
    // Clearing first and copying one byte less than the buffer keeps the line terminated even if
    // the text is cut.
    std::memset(line, 0, CHARACTER_LINE_BYTES);
    std::strncpy(line, OUTBURST_TEXT, CHARACTER_LINE_BYTES - 1);
    wait_frames(2, 60);
}

}  // namespace

// The tables differ at two steps: at or below half HP, step 4 uses slot 1 instead of 2 and step 6
// uses slot 0 instead of 4.
int boss_step_slot(int step, int at_most_half) {
    static constexpr int ABOVE[10] = {-1, 6, 4, 1, 2, 1, 4, 1, -1, 5};
    static constexpr int BELOW[10] = {-1, 6, 4, 1, 1, 1, 0, 1, -1, 5};
    if (step < 0 || step > 9) return -1;
    return at_most_half ? BELOW[step] : ABOVE[step];
}

int run_boss_script(AiContextRecord& ctx, int unit_code) {
    const int side = unit_code_side(unit_code);
    const int slot = unit_code_slot(unit_code);
    if (!is_battle_side_row(side) || slot < 0 || slot >= BATTLE_SIDE_USED_SLOTS) return 0;
    BattleUnitRecord& u = g_battle_sides[side].slots[slot];
    const int c = u.character;
    if (c <= 0 || c >= CHARACTER_ROWS) return 0;
    if (u.wait_counter >= 21 && u.chain_timer == 0) return 0;
    if (art_cooldown(g_arts[c][ART_SLOT_RIGHT_HAND]) > 0) return 0;
    const CharacterStatsRecord& st = g_character_stats[c];
    const bool half = static_cast<long long>(st.current_hp) * 100 <= static_cast<long long>(st.max_hp) * 50;
    if (phase_of(u) == 0 && half) {
        say_outburst(unit_code, c);
        set_phase(u, 1);
    }
    int issued = 0;
    // A refused outburst leaves phase 1 in place, so this turn falls through to the rotation and
    // the next call tries again.
    if (phase_of(u) == 1 && attack_with(ctx, BOSS_OUTBURST_SLOT) == 1) {
        set_phase(u, 2);
        issued = 1;
    }
    int step = millions_part(u.ai_memory) % 10;
    if (!issued) {
        if (step == 0) {
            g_arts[c][0].cool_time %= 10000;
            ctx.forced_slot = 0;
            ctx.forced_target = -1;
            if (ctx.orders_action == 1 || ctx.orders_action == 4 || ctx.orders_action == 5) {
                issued = attack_with(ctx, BOSS_FALLBACK_SLOT);
            } else {
                issued = decide_hostile_support(ctx);
                if (!issued) issued = attack_with(ctx, BOSS_FALLBACK_SLOT);
            }
        } else {
            if (step == 8) {
                ctx.forced_slot = 3;
                ctx.forced_target = slot;
                issued = decide_support_art(ctx, AI_SUPPORT_ANY);
            } else {
                issued = attack_with(ctx, boss_step_slot(step, half ? 1 : 0));
            }
            if (!issued) issued = attack_with(ctx, BOSS_FALLBACK_SLOT);
        }
        if (!issued) return 0;
    }
    start_art_cooldown(ART_SLOT_RIGHT_HAND, c, COOLDOWN_AFTER_USE);
    step = step >= 9 ? 0 : step + 1;
    u.ai_memory = set_millions_part(u.ai_memory, step);
    return 1;
}
