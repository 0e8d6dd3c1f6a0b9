// Result and reaction visuals shared by the effects: the numbers of a resolved hit,
// the target's reaction, the dodge, miss sign and parry, the status popups, glow
// copies of sprites, the ray burst on a grid cell and the element colours.
//
// Every spawner returns the last row it created (0 when none). Hit rows are rows
// 0 .. 99 of g_hit_results; a row outside that range, or one naming an empty slot
// or a unit without an actor, shows nothing.
#pragma once

// Object types made here.

constexpr int COLOUR_WHITE = 255255255;
constexpr int DIGIT_PICTURE_MISS = 10;
constexpr int DIGIT_PICTURE_CHAIN_LABEL = 13;

// A type-6 number of value over the sprite (an actor row or 10000 + a cell), 90 %,
// 40 frames on layer 5, rising 2 pixels a frame once it moves; start_frame < 0 delays it.
int spawn_floating_number(int sprite, int value, int colour, int start_frame);
// The damage of the hit row over its target's actor: white (grey when not a hit in
// mode 0, green in heal mode 1), a critical large and reddish; plus one drifting number
// for each status result of kind 1 (element damage).
int show_result_numbers(int hit_row, int mode);
// The target's reaction to the hit row played by the script row: recoil, block or guard
// break for a damage art (frames 0 or less: the recoil frames of the hit), the heal and
// buff look or the hindrance tint for a support art.
int show_hit_reaction(int script_row, int attacker, int hit_row, int motion, int start_frame, int frames,
                      int colour);
// The dodge and the miss sign for a miss, the parry for a parried hit; 0 otherwise.
int show_miss_or_parry(int script_row, int attacker, int hit_row, int start_frame, int colour);
// A type-19 popup for each status result of the hit row at (x, y); -1 for either takes
// the target's actor point.
void show_status_popups(int x, int hit_row, int y, int mirror);
// A five-frame afterimage clone of row behind it (layer 3), by the glow code
// k x 1000000 + RR x 10000 + GG x 100 + BB: look k 1 alpha blend, 2 additive,
// 3 subtractive; the tint is (RR x 3, GG x 3, BB x 3). Returns the clone, 0 and
// nothing made when k is below 1.
int spawn_glow_copy(int glow, int row);
// A six-frame additive clone of row in the colour, behind it.
int spawn_glow_copy_rgb(int row, int colour);
// Twelve type-23 rays bursting from the cell (sound 8 on the first).
int spawn_cell_burst(int cell, int start_frame, int frames, int unfreezable);
// The colour of an element code 0 .. 6, 90, or a pair 11 .. 66 (the mean of its two
// digits' colours); 0 (black) for any other code.
int get_element_colour(int element);
// Adds the red, green and blue of element 0 .. 6 to the sums; other codes add nothing.
void add_element_rgb(int element, int* r, int* g, int* b);
