// Setting up battles.
#pragma once

// A battle of a's party (side 0) against b's party (side 1) of kind type + 1
// carrying the event; the battle's result, 0 when it is not shown.
int start_encounter_battle(int a, int b, int type, int event);
