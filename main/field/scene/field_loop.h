// The field loop: the scene handler of SCENE_FIELD, the annihilation check and the
// field frames played without player control.
#pragma once

constexpr int FAST_FORWARD_STEPS = 10;  // extra world steps per held key (V, pad X)
constexpr int FIELD_AMBIENT_SOUND = 111;
constexpr int HOVER_PARTY_MEMBER = 10000;  // + member index 0 .. 9
constexpr int HOVER_QUEST_LINE = 99900;    // + line 0 .. 9
constexpr int HOVER_LOG_PANEL = 99999;

// Runs the field until g_scene is no longer SCENE_FIELD or g_quit_requested is set.
void run_field_scene();
// 1 when the party of the player's party leader is wiped out (showing "全滅…。" once),
// or when the scene already is the game over; 0 while held in a battle or marching.
int check_party_wiped_out();
// Plays up to frames field frames without player commands; dim 1 darkens them, freeze 1
// keeps the world still. 1 when the player cancelled, else 0.
int run_field_frames(int frames, int dim, int freeze);

// One world step: the AI tick, the walker steps, the settling of moved characters and
// one world tick.
void run_world_step();
// Number of world ticks one field frame runs for the held keys and auto travel.
int get_field_frame_ticks(int auto_travel, int v_held, int pad_x_held);
