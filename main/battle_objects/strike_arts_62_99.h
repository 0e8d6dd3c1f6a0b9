// Single-strike art scripts (object types 62, 63, 68, 84, 90, 94): each resolves its art
// once at a fixed frame and decorates every hit target with a small visual of its own;
// type 85 brings back a unit whose actor had faded out when a light column hit it.
#pragma once

// Lifetime and strike frame of a single-strike member (0, 0 for other types).
int single_strike_life(int type);
int single_strike_frame(int type);

void run_single_strike_62(int row);  // twin trails
void run_single_strike_63(int row);  // sparkles
void run_single_strike_68(int row);  // rising bars
void run_single_strike_84(int row);  // light column, a faded target comes back (85)
void run_faded_unit_return_85(int row);
void run_quick_strike_90(int row);  // spin flashes
void run_quick_strike_94(int row);  // a flash on the unit of the aimed cell

// The hit visuals at the actor of the target unit, in the colour of the script row.
void spawn_twin_trail_hit(int row, int target);
void spawn_target_sparkles(int target, int row);
void spawn_rising_bars_hit(int row, int target);
void spawn_light_column_hit(int row, int target);
void spawn_spin_flash_hit(int row, int target);
