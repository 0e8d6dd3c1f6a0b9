// Object types 215 to 237 and their impact effect 16: the area volleys (215, 216), the
// weapon-speed starts (217, 218), the projectile starts and their shots (219/220,
// 228/229), the fixed-schedule starts and their hits (222/223, 224/225, 226/227,
// 233/234); the full timelines (221, 230, 232, 236, 237), the summon (231) and the
// self-sacrifice (235) live in object_types_221_237.
#pragma once

void spawn_impact_effect_16(int x, int y, int colour, int size);

// One projectile of volley i of the area start `start` at cell k, made only on the volley's
// frame (volley 0 at b, volley i >= 1 at s x (i - 1) + b + 5) while the start is not frozen;
// the first of a volley (launched still 0) gets zoom 70 and sets launched.
void launch_volley_projectile(int volley, int start, int cell, int b, int s, int* launched);

void run_object_type_215(int row);
void run_object_type_216(int row);
void run_object_type_217(int row);
void run_object_type_218(int row);
void run_object_type_219(int row);
void run_object_type_220(int row);
void run_object_type_222(int row);
void run_object_type_223(int row);
void run_object_type_224(int row);
void run_object_type_225(int row);
void run_object_type_226(int row);
void run_object_type_227(int row);
void run_object_type_228(int row);
void run_object_type_229(int row);
void run_object_type_233(int row);
void run_object_type_234(int row);

// The hit type 217 spawns for the weapon kind: 3, 21, 138 or 42 (no weapon, unknown kind).
int weapon_speed_hit_type(int weapon_kind);
// The launch frame of shot i of a 219 start with action length c.
int projectile_start_shot_frame(int c, int i);

// Runs the script of a type 215 .. 237 row (the dispatcher of types 200 .. 237).
void dispatch_object_types_215_237(int row);
