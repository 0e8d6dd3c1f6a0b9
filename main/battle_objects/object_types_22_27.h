// Utility object types 22 to 27: the guard stance (22), the animated picture (23), the
// hold that stops the battle (24), the backdrop fade (25), the action ring burst (26)
// and the chain counter (27). Each handler plays one frame of its row.
#pragma once


void run_attack_pose(int row);
void run_animated_sprite(int row);
// Freezes the battle and every other live row but rows that are unfreezable and other
// holds (two holds never freeze each other); the last hold to end releases them all.
void run_hold_flag(int row);
void run_screen_tint(int row);
void run_side_ring_burst(int row);
void run_damage_digits(int row);

// The backdrop alpha and the underlay alpha a tint of the row draws on its frame f.
void screen_tint_alphas(int row, int f, int* backdrop_alpha, int* underlay_alpha);
