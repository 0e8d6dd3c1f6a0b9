// Object types 183 to 190.
// 183 to 186: full timelines under a dark screen that resolve the art themselves:
// 183 lifts the user out of view and drops it onto the target (125 frames); 184 charges a
// column of light and releases a white blast (135 frames); 185 strikes once every 6 frames,
// one strike per hit (5h + 75 frames); 186 strikes at frame 64 and then rains sure strikes
// every 6 frames until one hits nobody (6h + 114 frames).
// 187 / 188 and 189 / 190: slash arts; the start charges for 50 frames, then each hit
// swings the user's weapon and strikes with an impact chosen by the weapon's kind.
#pragma once

constexpr int COLOUR_187 = 128255128;   // 187 and 189
constexpr int SURE_HIT_ACCURACY = 999;  // an art accuracy that always hits, never parried

void run_object_type_183(int row);
void run_object_type_184(int row);
void run_object_type_185(int row);
void run_object_type_186(int row);
void run_object_type_187(int row);
void run_object_type_188(int row);
void run_object_type_189(int row);
void run_object_type_190(int row);

// The lengths of 185 and 186 for h hits.
int strike_rain_length(int type, int hits);
// The frame of slash hit i of start 187 or 189 and its length.
int slash_hit_frame(int start_type, int i);
int slash_hit_length(int start_type, int i);
