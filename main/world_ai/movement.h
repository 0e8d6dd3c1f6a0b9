// Movement toward a location.
#pragma once

// Advances the character (and its party) by at most one step toward the location code.
// 1 when it stands on the target cell of an area map or interior (or, with mode 0, within
// 64 px of such a target that it cannot enter); 0 while on the way or when nothing could be
// done, and always 0 on the world map.
int move_toward_location(int character, int target, int mode);
