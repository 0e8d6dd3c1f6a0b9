// Knock-outs, guts and knock-back of battle units.
#pragma once

// The knock-out pass over both sides of the current battle: a fighting unit at 0 HP or
// less survives once with guts, else falls (at once in an unseen battle, through the fall
// object, type 31, in a shown one); orders aimed at units at 0 HP are then cleared.
void resolve_knockouts();
// Takes the unit out of the fight: HP 0, its cell freed, down_state 1 (fallen) when the
// injury roll harms it, else 2 (out of the field); its side loses momentum (300 for the
// leader in slot 0, else 100).
void knock_out_unit(int unit_code);
// 1 when the unit's guts (trait 111, once a battle) keep it standing with a tenth of its
// maximum HP, else 0.
int try_guts(int unit_code);
// The knock-back roll of a standing unit hit by an art with pressure; the chance is spent.
void roll_knockback(int side, int slot);
// Pushes the occupant of cell one cell away from the enemy, pushing whoever stands there
// first; all or nothing. 1 pushed, -1 not pushed (depth 10 reached, a training dummy, the
// first or last column, the grid's edge, or a unit behind that cannot move).
int knock_back_unit(int cell, int depth);
