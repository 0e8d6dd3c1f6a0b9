// Residents of castles and towns.
#pragma once

// Creates a castle's or town's residents afresh.
void spawn_place_residents(int place);
