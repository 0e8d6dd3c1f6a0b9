// Damage of an art and its application.
#pragma once

// The damage (0 .. 9999) the user's art in art_slot would deal to target (unit codes),
// written into hit row `row`; timing 999 evaluates without changing anything.
int compute_art_damage(int user, int target, int row, int art_slot, int aimed_cell, int timing);
