// Object types 4 to 19: the reactions of a hit unit (recoil 5, dodge 7, block 9,
// parry 10), the floating number (6) and miss sign (8), the three-phase picture (4),
// the bolt timeline (11) and its bolts (12), the unit step (13), the box (14), the
// swing pose (15), the power flash (16), the weapon art timeline (18) and the status
// popup (19). Each handler plays one frame of its row. Type 17 has no handler.
#pragma once


constexpr int FLOATING_NUMBER_MAX = 9999;
constexpr int TIMELINE_END_FRAME = 9984;   // a timeline jumps to 9984 - the last strike's life
constexpr int TIMELINE_DONE_FRAME = 9990;  // the unit is released
constexpr int TIMELINE_LAST_FRAME = 9998;  // freed once the frame passes it
constexpr int BOLT_TIMELINE_WAIT_FRAME = 9000;

void run_phased_picture(int row);
// Reactions: each replaces the older reactions of its unit at its frame 0 and holds
// the unit (also while frozen) until it ends.
void run_hit_recoil(int row);
void run_dodge(int row);
void run_block(int row);
void run_parry(int row);
// The digits a floating number shows, most significant first: value held to 0 .. 9999.
// Returns the count (1 .. 4).
int floating_number_digits(int value, int digits[4]);
// The number in value (0 .. 9999; larger numbers show 9999).
void run_floating_number(int row);
// The digit picture value (0 .. 13; any other draws nothing).
void run_miss_sign(int row);
void run_multi_bolt_art(int row);
// A bolt whose timeline gave it no grid cell frees itself at once.
void run_multi_bolt_hit(int row);
void run_unit_step(int row);
void run_box_overlay(int row);
void run_swing_pose(int row);
void run_power_flash(int row);
void run_weapon_art(int row);
void run_status_popup(int row);

// The frame and lifetime of strike i of a weapon art whose hit interval is c frames
// (strike 0 at frame 0 for c frames, then one every c x 70 / 100 frames).
int weapon_strike_due_frame(int i, int c);
// The frame bolt i of a bolt art with hit interval d frames is sent at.
int bolt_due_frame(int i, int d);
