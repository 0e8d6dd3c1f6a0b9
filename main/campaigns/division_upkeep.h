// Hourly upkeep of soldier units and the links of divisions.
#pragma once

// the hourly update of all soldier units (recovery, needs, meals, desertion, wages); nothing yet.
void update_soldier_units_hourly();
// clears the division links of soldier units whose leader has no division task; nothing yet.
void clear_stale_division_links();
