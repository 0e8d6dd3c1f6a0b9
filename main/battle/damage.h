// Damage of a hit and its application.
#pragma once

// Frames the target's recoil lasts after the hit row (at least 3; 20 with the
// timing inputs off).
int get_hit_recoil_frames(int user, int target, int row);
