// Object types 155 to 158: a unit's withdrawal, the cell pointer, the dark flash
// of a cancelled art and the light pillar of a sudden insight.
#pragma once

void run_unit_withdraw(int row);     // type 155, the action object of the withdrawal art
void run_selection_marker(int row);  // type 156; its creator removes it
void run_dark_flash(int row);        // type 157; lives one frame
void run_light_pillar(int row);      // type 158; lives one frame
