// The weapon strike (object type 3) and the impact pictures of hits: slash, cut, small
// slash, ring and spark burst. Every spawner makes type-2 particles at the sprite (an
// actor row or 10000 + a grid cell).
#pragma once


// The type-3 handler: opens the chain window, turns the attacker to the target and
// swings; at its last unfrozen frame resolves the art once and shows every result.
void run_weapon_strike(int row);
// Test seam: the resolution a strike calls at its last frame (execute_art).
extern void (*g_strike_resolver)(int user, int cell, int art_slot, int single, int timing);

void spawn_slash_impact(int angle, int sprite, int start_frame, int lifetime, int size_x, int size_y,
                        int colour, int mirror, int glow_sound);
// placement 0 shifts the ring randomly, 1 puts it 6 pixels lower, 2 at object_row's point;
// ends with the status popups of the hit row at the ring's point.
void spawn_ring_impact(int object_row, int hit_row, int sprite, int start_frame, int size_x, int size_y,
                       int colour, int popup_mirror, int sound, int placement);
void spawn_cut_impact(int angle, int sprite, int start_frame, int size_x, int size_y, int colour, int mirror,
                      int glow_sound);
void spawn_small_slash_impact(int sprite, int start_frame, int size_x, int size_y, int colour, int angle,
                              int mirror, int glow_sound);
// Six sparks, their coloured copies and puffs scattered within radius of (x, y).
void spawn_spark_burst(int radius, int x, int y, int colour);
