// Residents of castles and towns.
#pragma once

// Creates a castle's or town's residents afresh.
void spawn_place_residents(int place);

// Every castle and town (rows 50 .. 299) gets its resident walkers again.
void respawn_all_residents();
