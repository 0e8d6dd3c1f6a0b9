// The garrison of a place as a list.
#pragma once

// The modal list of the soldier units garrisoned in a place.
void show_territory_soldiers(int place);
