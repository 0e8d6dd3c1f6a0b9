// Object types 110 to 128 (but the two big timelines 116 and 122, in melee_timelines.h):
// eight art starts, each on a schedule of its own, and what they spawn.
// 110 / 111: one row carries every hit of a dash through the target.
// 112 / 113: casts of a blast from the hand.        114 / 115: charged casts, a burst of rays
// on every target.                                   117 / 118 / 119: the thrown weapon and
// its image.                                         120 / 121: thrusts spawned at once, 6
// frames apart.                                      123 / 124: rocking swings.
// 125 / 126: one row of jabs.                        127 / 128: waves sent at the target.
#pragma once

constexpr int COLOUR_110 = 180105105;  // 110, 112, 114, 116
constexpr int COLOUR_117 = 155155255;
constexpr int COLOUR_120 = 156156255;
constexpr int COLOUR_123 = 255255005;
constexpr int COLOUR_125 = 255105055;
constexpr int COLOUR_127 = 55055255;
constexpr int THRUST_MAX_HITS = 9;  // hits a 120 start spawns at most

void run_object_type_110(int row);
// Every hit of the art in one row of length L: intermediate hits on the even frames of its
// middle part, the last hit at L - 3 (the only one with a weapon impact).
void run_object_type_111(int row);
void run_object_type_112(int row);
void run_object_type_113(int row);
void run_object_type_114(int row);
void run_object_type_115(int row);
// Launches one thrown weapon per hit from max(A - 12, 0) on, 11 frames apart; waits for
// every one of them to make its contact or run out before it ends.
void run_object_type_117(int row);
// The thrown weapon: flies from frame 8 to a point near its cell's centre and resolves on
// contact; a re-picked cell of -1 frees it at once.
void run_object_type_118(int row);
// The weapon's icon, drawn turned by the row's angle while it follows its projectile.
void run_object_type_119(int row);
void run_object_type_120(int row);
// One thrust, its direction chosen by the variant 0 .. 5; resolves on its frame 5.
void run_object_type_121(int row);
void run_object_type_123(int row);
void run_object_type_124(int row);
void run_object_type_125(int row);
// The jabs: leave the user 3 px behind its cell and 20 px up.
void run_object_type_126(int row);
void run_object_type_127(int row);
// The wave: resolves once, on the first frame it comes within 40 px of the target's actor.
void run_object_type_128(int row);

// The thrust of 121 for a variant and the user's facing (mirror): the move of its streak
// from the user's hand and its angle.
void thrust_offset(int variant, int mirror, int* dx, int* dy, int* angle);
