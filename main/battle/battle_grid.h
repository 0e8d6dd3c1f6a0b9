// Queries and small updates on the battle grid and the units of the current battle.
//
// A unit is active while its slot holds a character and its down_state is 0. Side flag 1
// starts in columns 0 .. 4 and faces increasing x; side flag 0 starts in columns 5 .. 9
// and faces decreasing x.
#pragma once

// Puts the reviving unit's revive_target back on the grid: the free cell nearest (pixel
// Manhattan distance, first in cell order on a tie) to the reviver among those on the
// reviver's side of the last enemy-held cell. Returns that cell; the reviver's own cell,
// with nothing changed, when no cell qualifies or the target names no unit.
int place_revived_unit(int side, int slot);
// 1 when the unit stands in its side's foremost column (in an unseen battle: when its
// range class is 0), else 0.
int is_front_line(int side, int slot);
// 1 when the cell's column lies between the foremost columns of the side and of the other
// side, both included; 0 when either side has no active unit.
int is_between_fronts(int side, int cell);
// The cell of the active enemy nearest in x to the unit (rows ignored, the first in slot
// order on a tie); -1 when no enemy is active or the code names no unit.
int find_nearest_enemy_cell(int unit_code);
// Clears the running cool-downs of the character's arts in slots 0 .. 29: mode 0 those
// without a charge time, mode 1 those with one (none at all while a practice battle's
// right-hand weapon art is still cooling down); other modes nothing.
void reset_art_cooldowns(int character, int mode);
// Trait 30: an ally with the trait in the column behind the unit (rows y, y - 1, y - 2,
// y + 1, y + 2) sets the ten-thousands digit of its guts; trait 63: one on the eight cells
// around it sets the thousands digit. The digit is cleared first and never wraps across
// rows. 1 when such an ally was found, else 0.
int check_neighbour_support(int trait, int unit_code);
// 1 when the cell is no valid target of the user's art in art_slot aimed at centre (empty,
// on the wrong side for the art, or outside its reach, line or radius), 0 when it is.
int test_cell_outside_art_area(int cell, int user, int art_slot, int centre);
// The unit code of the unit holding the action lock (its art effect runs, or its wait
// counter is 25 or more), 0 when nobody acts.
int find_acting_unit();
// Character id of the player-controlled unit of the current battle (also stored as the
// battle's player_unit), 0 when none.
int find_player_unit();
// 1 when unit may step onto cell now, else 0.
int can_move_to_cell(int cell, int unit);
// Starts unit's walk onto cell, swapping places with an ally standing there; costs 1 ST and
// 5 AP.
void move_unit_to_cell(int unit, int cell);
