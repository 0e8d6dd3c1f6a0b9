// Object types 168 to 182.
// 168: the taunt, a short timeline: the user speaks a line composed for the moment and the
// art is resolved one frame later, with nothing shown.
// 169 / 170 and 171 / 172: thrown arts, one projectile per hit launched on fixed frames;
// the start waits until every projectile has struck or run out.
// 173 / 174, 175 / 176, 177 / 178, 179 / 180: starts under a dark screen on a fixed
// schedule, with a blade burst, a falling column, a smoke jet and a flash with shards.
// 181 / 182: a start on the art-interval schedule; the hit steps back, lunges and snaps
// back while sparks land on every target.
#pragma once

constexpr int COLOUR_168 = 200060060;
constexpr int COLOUR_169 = 240095060;  // 169 and 171
constexpr int COLOUR_181 = 180105105;
constexpr int TAUNT_SITUATION = 128;    // the conversation situation 168 composes
constexpr int TAUNT_LINE = 90;          // the speaker's line the taunt is written into
constexpr int THROW_START_WAIT = 9000;  // a projectile start waits here after its last launch

void run_object_type_168(int row);
// Keeps a composed line (up to 256 bytes) as the character's line 90: at most 63 bytes,
// cut before a character that would not fit, and terminated.
void keep_taunt_line(int character, const char* composed);
void run_object_type_169(int row);
// The projectile of 169: the first one hops back and spins before its throw at frame 12.
void run_object_type_170(int row);
void run_object_type_171(int row);
void run_object_type_172(int row);
void run_object_type_173(int row);
void run_object_type_174(int row);
void run_object_type_175(int row);
// The column; the later hits (length 10) resolve at frame 0, before the column falls.
void run_object_type_176(int row);
void run_object_type_177(int row);
void run_object_type_178(int row);
void run_object_type_179(int row);
void run_object_type_180(int row);
void run_object_type_181(int row);
void run_object_type_182(int row);

// The launch frame of the projectile of start type 169 or 171 with index i, and the start
// frame at which it is launched.
int throw_launch_frame(int start_type, int i);
int throw_spawn_frame(int start_type, int i);
// The frame at which a dark-screen start (173 .. 179) makes hit i, and that hit's length.
int dark_hit_frame(int start_type, int i);
int dark_hit_length(int i);
// The action length c of 181 as it plays it (at least 2) and the later hits' length (at
// least 1).
int interval_first_length(int action_frames);
int interval_later_length(int action_frames);
