// The protagonist settings screen of a new game: edits SCRATCH_CHARACTER (row 1499).
#pragma once

#include "frontend/protagonist_settings.h"

// The modal settings screen. Returns 1 when the player confirmed "完了" (the settings are
// then applied to row 1499), 0 when cancelled or quitting. g_player is 1499 while it is
// open and 0 after any exit but the start.
int edit_protagonist();

// The bonus points left by the current settings of row 1499; may be negative.
int compute_bonus_points();

// Lets the player pick a castle or town on the world map for the starting status and
// returns the new home location in it; 0 when cancelled or the status has no position there.
int choose_start_position(int status);

// A location in the first interior (rows 50 .. 1199) of the building kind whose parent is
// the place: mode 0 a random floor cell (the default cell when it has none), mode 1 the
// default cell. 0 when the place has no such building.
int find_interior_cell(int mode, int building_kind, int place);
// The same in the area map of the settlement (area places 50 .. 299 of kind 2) whose
// parent is the place.
int find_settlement_cell(int mode, int place);

// The settings screen's options 0 .. 38 and the cursor moves between them.
constexpr int PROTAGONIST_OPTION_COUNT = 39;
constexpr int OPTION_DONE = 38;
enum CursorMove { MOVE_UP, MOVE_DOWN, MOVE_LEFT, MOVE_RIGHT };
int move_protagonist_cursor(int cursor, CursorMove move);

// Whether the pin of a castle or town is refused for the starting status.
bool is_start_place_refused(int status, int place);
