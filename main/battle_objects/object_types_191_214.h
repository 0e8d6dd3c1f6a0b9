// Object types 191 to 214 and their impact effects 14 and 15.
// 193: the dash combo, a full timeline of 260 frames: the user charges while the field
// darkens, leaps in front of the target, slashes through it five times at half damage,
// spins up into the air and comes down with a final blow at +300 %, and is put back on its
// cell.
#pragma once

constexpr int COLOUR_193 = 155155255;
constexpr int DASH_COMBO_END = 260;
constexpr int DASH_HIT_BONUS = -50;    // damage bonus of the five dash hits
constexpr int FINAL_BLOW_BONUS = 300;  // and of the final blow

// 191 / 192: a charge under a dark screen, then one glowing projectile per hit at 55 and
// from 65 on 6 frames apart; the start waits until every projectile has struck or run out.
void run_object_type_191(int row);
void run_object_type_192(int row);
void run_object_type_193(int row);
// 196 / 197: the art's item is shown, then thrown spinning once per hit; each throw
// resolves when it touches the target's actor. Hit 0 comes at A - 14, or on the start's
// first frame when that lies before it (a short action or a counter attack).
void run_object_type_196(int row);
void run_object_type_197(int row);
// 198: a support art in 25 frames: sparkles on every healed target, heal numbers for a
// heal above 0.
void run_object_type_198(int row);
constexpr int COLOUR_198 = 198200119;
// The frame at which a 196 start throws i >= 1 for action length a.
int item_throw_frame(int a, int i);
struct BattleObjectRecord;
// The swish of a thrown weapon leaving the hand (the throws of 197 and 200).
void spawn_throw_swish(const BattleObjectRecord& o);

constexpr int COLOUR_191 = 180105105;
constexpr int CHILD_WAIT_FRAME = 9000;  // a child-wait start waits here for its objects
// The frame at which a 191 start launches projectile i.
int glow_shot_frame(int i);

// Impact effect 14: a flash of size n % with a white core and a widening ring, at (x, y).
void spawn_impact_effect_14(int size, int x, int y, int colour);
// Impact effect 15: twelve sparks flying outward and a ring of size n %, at (x, y).
void spawn_impact_effect_15(int x, int y, int colour, int size);
