// Object types 191 to 214 and their impact effects 14 and 15.
// 193: the dash combo, a full timeline of 260 frames: the user charges while the field
// darkens, leaps in front of the target, slashes through it five times at half damage,
// spins up into the air and comes down with a final blow at +300 %, and is put back on its
// cell.
#pragma once

constexpr int COLOUR_193 = 155155255;
constexpr int DASH_COMBO_END = 260;
constexpr int DASH_HIT_BONUS = -50;    // damage bonus of the five dash hits
constexpr int FINAL_BLOW_BONUS = 300;  // and of the final blow

void run_object_type_193(int row);

// Impact effect 14: a flash of size n % with a white core and a widening ring, at (x, y).
void spawn_impact_effect_14(int size, int x, int y, int colour);
// Impact effect 15: twelve sparks flying outward and a ring of size n %, at (x, y).
void spawn_impact_effect_15(int x, int y, int colour, int size);
