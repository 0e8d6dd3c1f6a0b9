// Object types 100 to 109 and 159: the slash (100 start, 101 hit), the flurry of thrusts
// (104, 105), the charged lunge (106, 107, with the burn 108), the two big timelines 102
// and 109 with their charge aura 103, the short timeline 159 that plays every art while
// battle animations are off, and the spawners other scripts share.
#pragma once

constexpr int COLOUR_100 = 156156255;  // 100, 101, 102, 104, 105
constexpr int COLOUR_106 = 243205050;  // 106, 107
constexpr int COLOUR_109 = 230199055;
constexpr int COLOUR_159 = 180105105;
constexpr int TYPE_CHARGE_AURA = 103;
constexpr int TYPE_BURN = 108;
constexpr int ORB_TAG = 4649;  // the trail word by which 107 and 109 find their orbs

void run_object_type_100(int row);
void run_object_type_101(int row);
void run_object_type_102(int row);
void run_object_type_103(int row);
void run_object_type_104(int row);
void run_object_type_105(int row);
void run_object_type_106(int row);
void run_object_type_107(int row);
void run_object_type_108(int row);
void run_object_type_109(int row);
// The art with animations off: one hit on every sixth call once the frame is above 1
// (phase steps on every advanced call, negative frames included), hit_count times; freed
// in the call of the last hit (a guard art sets the user's guard first); never sets
// action_done.
void run_object_type_159(int row);

// One slash with its burst at (x, y): slash and white copy, debris, twelve sparks, six
// rays; the slash is the parent's particle.
void spawn_slash_burst(int parent, int x, int y, int angle, int frames, int colour, int size);
// Three falling sparks at (x, y), thrown right, or left when direction is 0.
void spawn_spark_spray(int parent, int x, int y, int direction, int blend, int colour);
// One frame of the power burst around the actor of the row's unit: at frame 0 a flash
// tint, SE 8, rings and streaks; every unit a silhouette on frames 0 to 8, normal at 9.
void play_power_burst(int row);
// The clean-up of a 102, 109, 103 or power-burst row cut short: every unit shown on its
// cell with its normal blend.
void clean_up_power_timeline(int row);
