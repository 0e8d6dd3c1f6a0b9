// Result and reaction visuals shared by the effects: glow copies of sprites.
#pragma once

// A five-frame afterimage clone of row behind it (layer 3), by the glow code
// k x 1000000 + RR x 10000 + GG x 100 + BB: look k 1 alpha blend, 2 additive,
// 3 subtractive; the tint is (RR x 3, GG x 3, BB x 3). Returns the clone, 0 and
// nothing made when k is below 1.
int spawn_glow_copy(int glow, int row);

// ---- result displays used by the art scripts and the status effects
// A floating number over the sprite; returns its row.
int spawn_floating_number(int sprite, int value, int colour, int start_frame);
// The reaction of the target of hit row to the attacker; returns its row.
int show_hit_reaction(int script, int attacker, int hit_row, int motion, int start_frame, int frames, int colour);
// The status popups of the hit row at (x, y) (-1: the target's point).
void show_status_popups(int x, int hit_row, int y, int mirror);
// The damage number of the hit row over its target; returns its row.
int show_result_numbers(int hit_row, int mode);
// The dodge or parry of the hit row's target; returns its row or 0.
int show_miss_or_parry(int script, int attacker, int hit_row, int start_frame, int colour);
