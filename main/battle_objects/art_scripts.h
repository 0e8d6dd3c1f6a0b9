// The art script family: the rows that play an art in a shown battle, time its hits and
// resolve them through execute_art. The multi-hit pairs start (20, 38, 41, 43) and hit
// (21, 39, 42, 44) scripts, the weapon swing (40) and the hit spark.
//
// A start script holds its unit (wait 30), glows it and asks the camera for a close-up,
// spawns its hits at the art interval c (hit 0 at frame 0, hit i at c + (i - 1) x step,
// step = c x 70 / 100; lifetimes c, then step), then jumps into its start band so that
// it releases the unit (action_done) at frame 9990 and ends at 9999. The art's hit count
// is clamped to 1 .. 10, so every start reaches its band.
#pragma once

constexpr int ART_SCRIPT_BAND = 9000;     // frames from here on: no more hits
constexpr int ART_SCRIPT_JUMP = 9984;     // band frame minus the last hit's lifetime
constexpr int ART_SCRIPT_RELEASE = 9990;  // the unit is released
constexpr int ART_SCRIPT_END = 9999;      // the row frees itself
constexpr int ART_SCRIPT_MAX_HITS = 10;
constexpr int ART_SCRIPT_DEFAULT_COLOUR = 180105105;

// The frame of hit i for interval c, and its lifetime.
int art_hit_frame(int c, int i);
int art_hit_lifetime(int c, int i);
// The hit count an art plays: its count clamped to 1 .. 10.
int clamp_art_hit_count(int hits);

void run_multi_hit_art_start(int row);    // type 20, hits of type 21
void run_multi_hit_art_hit(int row);      // type 21
void run_multi_hit_art_start_b(int row);  // type 38, hits of type 39, the weapon not drawn
void run_art_hit(int row);                // type 39
void run_weapon_swing(int row);           // type 40
void run_art_start_41(int row);           // type 41, hits of type 42
void run_art_hit_42(int row);             // type 42
void run_art_start_43(int row);           // type 43, hits of type 44
void run_art_hit_44(int row);             // type 44

// The impact of hit row hit_row on the target's actor: a flash of size_x x size_y with a
// coloured copy, twelve sparks and the status popups; plays sound.
void spawn_hit_spark(int hit_row, int actor, int size_x, int size_y, int colour, int mirror, int sound);
