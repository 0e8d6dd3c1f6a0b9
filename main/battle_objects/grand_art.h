// The grand art timeline (object type 57) with its power-up aura (58) and homing bolts (59).
//
// One 360-frame row plays the whole art: the user powers up (quips at 30 and 280), the
// field goes dark, hit_count - 1 homing bolts (at most six, from frame 155 every 21
// frames) strike the target at 50 points less power, an orb swells on the target and the
// final blow at frame 325 resolves the art with 50 x (hit_count - 1) points more. The user
// is held (wait 30) on every frame; the timeline never sets action_done. The user's
// power_adjust is -50 from frame 0 until the final blow and 0 after it; a timeline cut
// short has it put back to 0 by its clean-up.
#pragma once

constexpr int GRAND_ART_FIRST_BOLT = 155;
constexpr int GRAND_ART_BOLT_STEP = 21;
constexpr int GRAND_ART_FINAL_BLOW = 325;
constexpr int GRAND_ART_LAST_FRAME = 359;
constexpr int GRAND_ART_BOLT_POWER = -50;
constexpr int HOMING_BOLT_LIFETIME = 40;

// The power_adjust of the final blow for an art of `hits` hits (clamped to 1 .. 10).
int grand_art_final_power(int hits);

void run_grand_art_57(int row);    // type 57
void run_power_burst(int row);     // type 58: the aura, play_power_burst every frame
void run_homing_bolt_59(int row);  // type 59

// Undoes what a type-57 row changed outside itself: its user's power_adjust back to 0.
void clean_up_grand_art(int row);
