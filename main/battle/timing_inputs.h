// Timing inputs during the battle animations.
#pragma once

// The charging pose of a unit that charges an art.
void show_charge_pose(int side, int slot);
