// Fixed-frame strike arts 161 to 166: three art starts whose hits come on fixed frames,
// whatever the art's action length, each hit resolving on its own last frame.
// 161 / 162: spinning strikes, 16 frames for the first hit and 11 for each later one.
// 163 / 164: dash strikes through the target, 25 and then 17 frames.
// 165 / 166: a flurry of quick swings, 6 frames each, up to 16, under a dark screen and a
// glowing disc on the user.
// Every start hides the user's weapon at its frame 0 and none shows it again.
#pragma once

constexpr int COLOUR_161 = 180105105;
constexpr int COLOUR_163 = 255255105;
constexpr int COLOUR_165 = 255055055;
constexpr int FLURRY_MAX_HITS = 16;  // hits a 165 start makes at most

void run_object_type_161(int row);
void run_object_type_162(int row);
void run_object_type_163(int row);
// The first hit of variant 0 puts the user beside the target first.
void run_object_type_164(int row);
void run_object_type_165(int row);
void run_object_type_166(int row);
