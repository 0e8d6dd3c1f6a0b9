// Guard points (GP) of the battle units.
#pragma once

constexpr int GUARD_POINTS_QUERY_MAX = 3;

// Updates or queries the guard points of unit `slot` of battle side `side`; mode 3 returns
// the unit's maximum guard points and changes nothing.
int update_unit_guard_points(int side, int slot, int mode);
