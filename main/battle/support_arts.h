// Support arts: heal amounts, status rolls and levels, and the application of support codes.
#pragma once

// The support branch of an art's resolution: user and target are unit codes, row the row of
// g_hit_results (its result 1 on entry), aimed_cell the art's aimed cell. Records the codes
// that took hold, the level and the heal amount in the row and applies them; one resisted
// hostile code turns the row into a miss (result 2) and nothing is applied.
void apply_support_art(int user, int target, int art_slot, int row, int aimed_cell);
// The amount a support art in the user's slot restores on the target.
int get_support_heal_amount(int user, int target, int slot, int item);
// Mode 1: the chance 1..100 that a hostile code takes hold on the target unit (0 when the
// target is immune); other modes: 1 when it takes hold (rolled), else 0.
int roll_support_effect(int art_slot, int user_unit, int target_unit, int code, int mode);
// The level (5..49) of a status change the art gives; mode 0 raises (at least 8), mode 1
// hostile codes.
int get_support_effect_level(int user, int target, int slot, int item, int mode, int code);
// Applies up to three support codes packed as c1 x 1000000 + c2 x 10000 + c3 x 100 + level
// to the target; restore codes use amount (a third of it for the second and third code).
// field_use 1 for an art used outside battle (revival then does nothing). Nothing when the
// user has no HP left, unless a code revives.
void apply_support_effects(int packed, int target, int user, int amount, int field_use);

// The support art of the user (unit code) on the target: fills the hit row's heal amount,
// support codes and chance 999 and applies the codes.
void apply_support_art(int user, int target, int art_slot, int row, int aimed_cell);
