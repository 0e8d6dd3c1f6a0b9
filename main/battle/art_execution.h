// Art execution: resolving one hit of an art over its target area into g_hit_results.
#pragma once

// Resolves the art in art_slot of the unit `user` (unit code) aimed at grid cell
// `cell`: clears ints 0 .. 19 of every g_hit_results row, then leaves one row per
// unit the art reaches, from row 0 on. single 1 resolves only the aimed unit; timing is
// the action object's chain_state (1 = the timing input succeeded).
void execute_art(int user, int cell, int art_slot, int single, int timing);
// Resolves the art on the unit standing on `cell` into g_hit_results row `row`: 0 when
// the art's side rule refuses that unit (nothing written), else 1 (row filled and applied).
int resolve_art_target(int cell, int user, int aimed_cell, int art_slot, int row, int timing);
