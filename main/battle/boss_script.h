// The scripted boss of AI type 21: a fixed rotation of its art slots and an outburst at half HP.
#pragma once

struct AiContextRecord;

constexpr int BOSS_OUTBURST_LINE = 90;

// 1 when the boss (unit code) was issued an action.
int run_boss_script(AiContextRecord& ctx, int unit_code);
// The forced art slot of a rotation step 1..9 (-1 for the support steps 0 and 8).
int boss_step_slot(int step, int at_most_half);
