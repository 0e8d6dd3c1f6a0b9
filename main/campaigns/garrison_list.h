// The garrison of a place as a list.
#pragma once

// The modal list of the soldier units garrisoned in a place, sorted by unit type, reopened
// after each choice until it is closed.
void show_territory_soldiers(int place);
