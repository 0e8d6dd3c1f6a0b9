// Damage of one hit and its application to the target: HP, extra effects, momentum, guard
// damage, knock-back, AP gains and the recoil frames of the hit reaction. Units are unit
// codes; rows are g_hit_results rows.
#pragma once

// Timing value of an evaluation: no block, critical or spread roll, no banner, and the
// row's result and critical fields are left alone.
constexpr int DAMAGE_EVALUATION = 999;

// The damage 0..9999 of the user's art on the target.
int compute_art_damage(int user, int target, int row, int art_slot, int aimed_cell, int timing);
// Takes the resolved row into the target (and the user for drains, momentum and AP).
void apply_hit_result(int user, int target, int row, int aimed_cell);
// Guard damage of a partly blocked hit; breaks the guard when the GP fall below 1.
void apply_guard_damage(int user, int target, int row);
// The knock-back value of this hit (0 when none); accumulates the target's knockback_chance.
int compute_knock_back(int art_slot, int target, int user, int row);
// AP gained by the user and by the target from the hit.
void gain_ap_from_hit(int target, int user, int row);
// Frames of the target's recoil: 20 with the timing inputs off, else at least 3.
int get_hit_recoil_frames(int user, int target, int row);
