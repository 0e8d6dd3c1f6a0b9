// The battle object table: every animated thing of a shown battle (unit
// actors, art scripts, strikes, particles, numbers, signs, banners, balloons,
// tints and freezes) is one row, run once per frame by its layer; and the
// text lines of the sliding battle banners.
//
// Neither table is saved. A row is free while its type is 0.
#pragma once

#include <cstddef>
#include <type_traits>

// ---------------------------------------------------------------- BattleObjectRecord
// 44 ints, 176 bytes. The general meaning is given; object types give some
// fields a meaning of their own.
struct BattleObjectRecord {
    int type;           // object type; 0 = free row
    int x;              // screen x in pixels
    int y;              // screen y in pixels; the depth key of layer 0
    int frame;          // frame counter; a negative value is a start delay
    int phase_a;        // small cyclic counter of some handlers
    int phase_b;        // second cyclic counter
    int mirror;         // 1 = drawn mirrored left-right
    int angle;          // rotation in degrees, 0 .. 360
    int scale_x;        // horizontal size in percent (some types: a width or a parameter)
    int scale_y;        // vertical size in percent
    int picture;        // 0 .. 999 effect picture; 1000 and above item icon picture - 1000
    int layer;          // BATTLE_LAYER 0 .. 6
    int alpha;          // opacity 0 .. 255
    int blend;          // blend kind 0 .. 6 of the drawing operations
    int lifetime;       // the row ends when frame reaches it; 99999 = permanent
    int scale_x_step;   // percent added to the drawn width per frame
    int scale_y_step;   // percent added to the drawn height per frame
    int colour;         // tint RRRGGGBBB, applied as draw brightness
    int extra_draws;    // type 2: units digit darkening pass, hundreds digit drawn twice
    int anchor;         // anchor of (x, y): 0 top-left, 1 centre, 2 bottom centre
    int value;          // a number carried by the object (shown number, count, kind)
    int pose;           // type 1: the actor's pose; type 2: entry transition; else a parameter
    int pose_end;       // type 2: exit transition; else a parameter
    int flicker;        // type 2: flicker code; else a parameter or a row
    int link;           // type 2: follow mode; else a linked row or a parameter
    int picture_start;  // type 2: pictures of frames 0 and 1; type 1: 1 = follow link
    int picture_end;    // type 2: pictures of the last frames; type 1: 1 = no weapon drawn
    int motion;         // type 2: motion mode; else a mode or style
    int parent;         // type 2: row it follows; else a tag or the creator row
    int owner;          // unit code of the unit the object belongs to
    int target;         // aimed grid cell 0 .. 49 or a unit code, by type
    int frozen;         // 1 while a freeze holds the row
    int sound;          // sound effect played at frame 0; 0 none
    int vx;             // x velocity per frame (pixels, or hundredths with fx)
    int vy;             // y velocity per frame
    int spin;           // degrees added to angle per frame
    int fx;             // x in hundredths of a pixel, for aimed motion
    int fy;             // y in hundredths of a pixel
    int art_slot;       // art slot 0 .. 31 of the owner that the object performs
    int goal;           // target point x x 10000 + y of aimed motion
    int ran;            // 1 = the row has run in the current frame
    int unfreezable;    // 1 = freezes never set frozen on this row
    int chain_state;    // timing-input state of an action object: 0 pending, 1 success, 2 failed
    int trail;          // type 2: afterimage trail, packed
};
static_assert(sizeof(BattleObjectRecord) == 176);
static_assert(std::is_standard_layout_v<BattleObjectRecord>);
static_assert(offsetof(BattleObjectRecord, layer) == 11 * 4);
static_assert(offsetof(BattleObjectRecord, owner) == 29 * 4);
static_assert(offsetof(BattleObjectRecord, frozen) == 31 * 4);
static_assert(offsetof(BattleObjectRecord, ran) == 40 * 4);
static_assert(offsetof(BattleObjectRecord, goal) == 39 * 4);
static_assert(offsetof(BattleObjectRecord, trail) == 43 * 4);

constexpr int BATTLE_OBJECT_ROWS = 3000;  // rows 0 .. 2999; no spare rows
constexpr int BATTLE_OBJECT_INTS = 44;
constexpr int BATTLE_OBJECT_LAYER0_LIMIT = 200;  // layer 0 runs at most 200 rows a frame
constexpr int BATTLE_OBJECT_LAYER1_PASSES = 10;  // layer 1 runs at most 10 passes a frame

// BATTLE_LAYER values. The battle view runs them in the order 1, 3, 0, 2, 5, 6, 4.
constexpr int EFFECT_LAYER_ACTORS = 0;   // unit actors, run back to front by y
constexpr int EFFECT_LAYER_LOGIC = 1;    // art timelines, strikes, reactions, tints, freezes
constexpr int EFFECT_LAYER_OVER = 2;     // over the actors: impacts, sparks, trails
constexpr int EFFECT_LAYER_UNDER = 3;    // under the actors: rings, glow copies, auras, shadows
constexpr int EFFECT_LAYER_TOP = 4;      // on top of everything, the gauges included
constexpr int EFFECT_LAYER_NUMBERS = 5;  // numbers, signs, bursts, balloons
constexpr int EFFECT_LAYER_BANNERS = 6;

// Object types of the runtime's own handlers.
constexpr int OBJECT_TYPE_ACTOR = 1;
constexpr int OBJECT_TYPE_PARTICLE = 2;
constexpr int OBJECT_TYPE_WEAPON_STRIKE = 3;
constexpr int OBJECT_TYPE_PHASED_PICTURE = 4;
constexpr int OBJECT_TYPE_HIT_RECOIL = 5;
constexpr int OBJECT_TYPE_FLOATING_NUMBER = 6;
constexpr int OBJECT_TYPE_DODGE = 7;
constexpr int OBJECT_TYPE_MISS_SIGN = 8;
constexpr int OBJECT_TYPE_BLOCK = 9;
constexpr int OBJECT_TYPE_PARRY = 10;
constexpr int OBJECT_TYPE_BOLT_ART = 11;
constexpr int OBJECT_TYPE_BOLT = 12;
constexpr int OBJECT_TYPE_UNIT_STEP = 13;
constexpr int OBJECT_TYPE_BOX = 14;
constexpr int OBJECT_TYPE_SWING_POSE = 15;
constexpr int OBJECT_TYPE_POWER_FLASH = 16;
constexpr int OBJECT_TYPE_WEAPON_ART = 18;
constexpr int OBJECT_TYPE_STATUS_POPUP = 19;
constexpr int OBJECT_TYPE_GUARD_STANCE = 22;
constexpr int OBJECT_TYPE_ANIMATED_SPRITE = 23;
constexpr int OBJECT_TYPE_HOLD = 24;
constexpr int OBJECT_TYPE_SCREEN_TINT = 25;
constexpr int OBJECT_TYPE_SIDE_RING_BURST = 26;
constexpr int OBJECT_TYPE_CHAIN_COUNTER = 27;
constexpr int OBJECT_TYPE_CAPTION_BANNER = 28;
constexpr int OBJECT_TYPE_ACTOR_TINT = 29;
constexpr int OBJECT_TYPE_ORBIT = 30;
constexpr int OBJECT_TYPE_FALL = 31;
constexpr int OBJECT_TYPE_KNOCK_BACK = 32;
constexpr int OBJECT_TYPE_GUARD_BREAK = 33;
constexpr int OBJECT_TYPE_BALLOON = 34;
constexpr int OBJECT_TYPE_COUNTER_PROMPT = 35;
constexpr int OBJECT_TYPE_HIT_STOP = 36;
constexpr int OBJECT_TYPE_BUTTON = 37;
constexpr int OBJECT_TYPE_SELECTION = 156;
constexpr int OBJECT_TYPE_LIGHT_PILLAR = 158;

// Object types handled by the runtime itself.
constexpr int OBJECT_TYPE_VANISH = 160;
constexpr int BATTLE_OBJECT_PERMANENT = 99999;  // lifetime of a row that never ends by itself

extern BattleObjectRecord g_battle_objects[BATTLE_OBJECT_ROWS];

// ---------------------------------------------------------------- packed fields
// goal: the aimed point x x 10000 + y. y is kept in -5000 .. 4999 and x in
// -200000 .. 200000 (both clamped when packed), so every point in that range,
// negative ones included, unpacks unchanged; an on-screen point (x >= 0,
// 0 <= y < 5000) packs to exactly x x 10000 + y.
constexpr int OBJECT_GOAL_Y_LOW = -5000;
constexpr int OBJECT_GOAL_Y_HIGH = 4999;
constexpr int OBJECT_GOAL_X_LIMIT = 200000;
constexpr int pack_object_goal(int x, int y) {
    if (x < -OBJECT_GOAL_X_LIMIT) x = -OBJECT_GOAL_X_LIMIT;
    if (x > OBJECT_GOAL_X_LIMIT) x = OBJECT_GOAL_X_LIMIT;
    if (y < OBJECT_GOAL_Y_LOW) y = OBJECT_GOAL_Y_LOW;
    if (y > OBJECT_GOAL_Y_HIGH) y = OBJECT_GOAL_Y_HIGH;
    return x * 10000 + y;
}
constexpr int object_goal_y(int goal) {
    const int shifted = (goal % 10000 + 10000 - OBJECT_GOAL_Y_LOW) % 10000;  // 0 .. 9999
    return shifted + OBJECT_GOAL_Y_LOW;
}
constexpr int object_goal_x(int goal) { return (goal - object_goal_y(goal)) / 10000; }
static_assert(object_goal_x(pack_object_goal(-37, 412)) == -37 &&
              object_goal_y(pack_object_goal(-37, 412)) == 412);
static_assert(object_goal_x(pack_object_goal(5, -20)) == 5 && object_goal_y(pack_object_goal(5, -20)) == -20);
static_assert(pack_object_goal(600, 300) == 6000300);

// trail (type 2): L x 1000000 + M x 10000 + E x 100 + D: the afterimage's
// lifetime L, motion M, exit transition E and alpha divisor D.
constexpr int particle_trail_lifetime(int trail) { return trail / 1000000; }
constexpr int particle_trail_motion(int trail) { return trail / 10000 % 100; }
constexpr int particle_trail_exit(int trail) { return trail / 100 % 100; }
constexpr int particle_trail_divisor(int trail) { return trail % 100; }

// picture_start and picture_end (type 2): first picture x 1000000 + second
// picture x 1000; a group of 0 keeps the picture.
constexpr int particle_first_picture(int v) { return v / 1000000; }
constexpr int particle_second_picture(int v) { return v / 1000 % 1000; }

// extra_draws (type 2): units digit 1 = a darkening pass, hundreds digit 1 = drawn twice.
constexpr bool particle_darkening_pass(int v) { return v % 10 == 1; }
constexpr bool particle_double_pass(int v) { return v / 100 % 10 == 1; }

// ---------------------------------------------------------------- banner texts
// 30 lines of 128 bytes (Shift-JIS, zero-terminated): lines 0 .. 14 belong to
// side flag 0, lines 15 .. 29 to side flag 1; a line holding exactly "0" is free.
constexpr int BANNER_TEXT_LINES = 30;
constexpr int BANNER_LINES_PER_SIDE = 15;
constexpr int BANNER_TEXT_BYTES = 128;

extern char g_battle_banner_texts[BANNER_TEXT_LINES][BANNER_TEXT_BYTES];

// ---------------------------------------------------------------- art script word aliases
// Words that the art scripts of types 100 to 237 and the actors use under other names.
// A hit row: the camera zoom at its hit frame, the small choice its start made (the swing
// variant), and word 22, 1 on the first hit of an art.
inline int& object_hit_zoom(BattleObjectRecord& o) { return o.pose; }
inline int object_hit_zoom(const BattleObjectRecord& o) { return o.pose; }
inline int& object_variant(BattleObjectRecord& o) { return o.motion; }
inline int object_variant(const BattleObjectRecord& o) { return o.motion; }
inline int& object_first_hit(BattleObjectRecord& o) { return o.pose_end; }
// A projectile: the targets it may still strike.
inline int& object_hits_left(BattleObjectRecord& o) { return o.link; }
// An actor (type 1): the point of its cell, its weapon hidden (1), following the row in
// link (1), and the row of its shadow particle.
inline int& actor_ground_x(BattleObjectRecord& o) { return o.pose_end; }
inline int& actor_ground_y(BattleObjectRecord& o) { return o.flicker; }
inline int& actor_hide_weapon(BattleObjectRecord& o) { return o.picture_end; }
inline int& actor_follow_flag(BattleObjectRecord& o) { return o.picture_start; }
inline int& actor_shadow(BattleObjectRecord& o) { return o.trail; }
