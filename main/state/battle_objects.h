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

// BATTLE_LAYER values named by the runtime.
constexpr int EFFECT_LAYER_LOGIC = 1;

// Object types handled by the runtime itself.
constexpr int OBJECT_TYPE_VANISH = 160;
constexpr int BATTLE_OBJECT_PERMANENT = 99999;  // lifetime of a row that never ends by itself

extern BattleObjectRecord g_battle_objects[BATTLE_OBJECT_ROWS];

// ---------------------------------------------------------------- banner texts
// 30 lines of 128 bytes (Shift-JIS, zero-terminated): lines 0 .. 14 belong to
// side flag 0, lines 15 .. 29 to side flag 1; a line holding exactly "0" is free.
constexpr int BANNER_TEXT_LINES = 30;
constexpr int BANNER_LINES_PER_SIDE = 15;
constexpr int BANNER_TEXT_BYTES = 128;

extern char g_battle_banner_texts[BANNER_TEXT_LINES][BANNER_TEXT_BYTES];
