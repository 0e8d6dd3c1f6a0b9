// The full timelines 221, 230, 232, 236 and 237, the summon (231) and the self-sacrifice
// (235): each runs its art from the first cue to the last and resolves the hits itself.
#pragma once

void run_object_type_221(int row);
void run_object_type_230(int row);
void run_object_type_231(int row);
void run_object_type_232(int row);
void run_object_type_235(int row);
void run_object_type_236(int row);
void run_object_type_237(int row);

// The summon cell of the unit: the front-most free cell of its half that lies on its own
// side of the nearest enemy (any free cell of its half when no enemy stands), -1 when none.
int find_summon_cell(int unit_code);

// Puts back what a 224, 225, 232 or 235 row cut short leaves: the user's actor on its
// cell (235: its size, colour and alpha too; nobody is knocked out) and its damage bonus.
void clean_up_object_types_221_237(int row);
