// Map objects and map effects: everything on a map that is not terrain, and
// the small particle and overlay slots of the field views.
//
// g_map_objects is a raw dump in the world file mobj.dat and the save file
// bdata05.dat (80002 rows of 12 little-endian ints, rows in order from row 0),
// so MapObjectRecord is exactly one file row. g_map_effects is never saved.
// Both tables live in static storage and are never copied whole.
#pragma once

#include <cstddef>
#include <type_traits>

#include "state/digits.h"

// ---------------------------------------------------------------- MapObjectRecord
// 12 ints, 48 bytes.
struct MapObjectRecord {
    int code;            // class x 1000000 + subtype x 1000 + state; 0 = free row
    int draw_offset;     // (dx + 500) x 1000000 + (dy + 500) x 1000 + low digits; 500500000 = none
    int pending_change;  // new class x 1000000 + new picture x 1000; 0 = none
    int animation;       // walkers: low three digits = sprite frame measured for the walker's size
    int picture;   // picture x 1000000 + layer x 1000 + flip; walkers: pose x 1000000 + layer x 1000 + facing
    int location;  // location code of the object's cell
    int scale;     // width % x 1000000 + height % x 1000; 100100000 = natural size
    int tint;      // alpha/3 x 1000000 + red/3 x 10000 + green/3 x 100 + blue/3; 85858585 = opaque white
    int link;   // walker: character; resident figure: area place; storage, bed, store, chest: owner or item
    int extra;  // resident figure: slot in the place's resident list + 1; chests: chest code's own use
    int reserved[2];  // kept in the world and save files, never read
};
static_assert(sizeof(MapObjectRecord) == 48);
static_assert(std::is_standard_layout_v<MapObjectRecord>);
static_assert(offsetof(MapObjectRecord, location) == 5 * 4);
static_assert(offsetof(MapObjectRecord, extra) == 9 * 4);

constexpr int MAP_OBJECT_ROWS = 80002;            // row 0 unused; 80000 + 2 spare
constexpr int MAP_OBJECT_LAST_ALLOCATED = 79998;  // alloc_map_object hands out rows 1 .. 79998
constexpr int MAP_OBJECT_EMPTY_ROW = 79999;       // always empty; stands in for a removed walker in lists
constexpr int MAP_OBJECT_CLEARED_INTS = 10;       // clear_map_object and the world reset clear ints 0 .. 9

// Neutral values of the packed fields.
constexpr int MAP_OBJECT_NO_OFFSET = 500500000;
constexpr int MAP_OBJECT_NATURAL_SCALE = 100100000;
constexpr int MAP_OBJECT_OPAQUE_WHITE = 85858585;

// Classes (the millions group of MapObjectRecord.code).
constexpr int MAP_OBJECT_FIXTURE = 1;
constexpr int MAP_OBJECT_CHARACTER = 2;
constexpr int MAP_OBJECT_RESIDENT = 3;
constexpr int MAP_OBJECT_BLOCKING_FIXTURE = 4;
constexpr int MAP_OBJECT_TEMPORARY = 5;
constexpr int MAP_OBJECT_BLOCKER = 998;
constexpr int MAP_OBJECT_FREE = 999;

extern MapObjectRecord g_map_objects[MAP_OBJECT_ROWS];

// Digit groups of a map object.
constexpr int map_object_class(const MapObjectRecord& o) { return millions_part(o.code); }
constexpr int map_object_subtype(const MapObjectRecord& o) { return thousands_group(o.code); }
constexpr int map_object_picture(const MapObjectRecord& o) { return millions_part(o.picture); }
constexpr int map_object_layer(const MapObjectRecord& o) { return thousands_group(o.picture); }
constexpr int map_object_state(const MapObjectRecord& o) { return units_group(o.code); }
// Walkers: the pose and facing of the picture int, the sprite frame of the animation int.
constexpr int map_object_pose(const MapObjectRecord& o) { return millions_part(o.picture); }
constexpr int map_object_facing(const MapObjectRecord& o) { return units_group(o.picture); }
constexpr int map_object_flip(const MapObjectRecord& o) { return units_group(o.picture); }
constexpr int map_object_frame(const MapObjectRecord& o) { return units_group(o.animation); }
// The drawing offset in pixels (the stored groups less 500).
constexpr int map_object_offset_x(const MapObjectRecord& o) { return millions_part(o.draw_offset) - 500; }
constexpr int map_object_offset_y(const MapObjectRecord& o) { return thousands_group(o.draw_offset) - 500; }
// Width and height in per cent of the natural size.
constexpr int map_object_width_percent(const MapObjectRecord& o) { return millions_part(o.scale); }
constexpr int map_object_height_percent(const MapObjectRecord& o) { return thousands_group(o.scale); }
// Tint groups (each a third of the 0..255 value).
constexpr int map_object_tint_alpha(const MapObjectRecord& o) { return millions_part(o.tint); }
constexpr int map_object_tint_red(const MapObjectRecord& o) { return ten_thousands_pair(o.tint); }
constexpr int map_object_tint_green(const MapObjectRecord& o) { return hundreds_pair(o.tint); }
constexpr int map_object_tint_blue(const MapObjectRecord& o) { return units_pair(o.tint); }

// ---------------------------------------------------------------- MapEffectRecord
// 52 ints, 208 bytes. Fields without a name are not used by any effect kind;
// allocation clears ints 0 .. 49, ints 50 and 51 are never used.
struct MapEffectRecord {
    int kind;  // 1 .. 12; 0 = free slot
    int x;     // position in map or screen pixels, per kind
    int y;
    int frame;  // frame counter or state; negative delays the start
    int unused_4[3];
    int angle;          // rotation in degrees
    int width_percent;  // size in percent
    int height_percent;
    int picture;        // index into g_effect_pictures (efe000 .. efe143)
    int layer;          // the layer pass that runs the slot
    int alpha;          // 0 .. 255
    int blend;          // blend kind 0 .. 6 of the drawing primitives
    int lifetime;       // frames to live, period or end frame
    int width_growth;   // percent added to the width per frame (kind 7)
    int height_growth;  // percent added to the height per frame (kind 7)
    int colour;         // draw brightness RRRGGGBBB; 0 = the kind's default
    int unused_18;
    int anchor;   // kind 7: 0 top-left, 1 centre, 2 bottom centre
    int param_a;  // kind 1 object row; 6 camera x; 8 no-fade flag; 9 location; 11 sound mode; 12 motion type
    int param_b;  // kind 1 fade mode; 3 shadow offset; 6 camera y; 8 loop frame; 11 sound location; 12 facing
    int fade_out;  // kind 7: 1 = fade over the last three frames
    int unused_23[4];
    int fade_in;    // kind 10: 1 = fade from black
    int source;     // kind 3: cloud slot a shadow copy follows (0 = a cloud)
    int character;  // kind 12: the dancing character
    int unused_30;
    int hold;    // kinds 1, 12: frame held; kind 4: never recycled; kinds 7, 8: no start sound
    int sound;   // sound effect index (kinds 7, 8, 11)
    int step_x;  // movement per frame (kind 3 leftwards; kind 7 from frame 1)
    int step_y;  // movement per frame (kind 4 down; kind 7 from frame 1)
    int unused_35[5];
    int handled;  // 1 once the slot has run in the current frame
    int keep;     // 1 = survives the rebuild on map entry
    int unused_42[5];
    int sound_location;  // kind 7: location code of the start sound
    int unused_48[2];
    int never_used[2];  // ints 50, 51
};
static_assert(sizeof(MapEffectRecord) == 208);
static_assert(std::is_standard_layout_v<MapEffectRecord>);
static_assert(offsetof(MapEffectRecord, angle) == 7 * 4);
static_assert(offsetof(MapEffectRecord, colour) == 17 * 4);
static_assert(offsetof(MapEffectRecord, picture) == 10 * 4);
static_assert(offsetof(MapEffectRecord, param_b) == 21 * 4);
static_assert(offsetof(MapEffectRecord, character) == 29 * 4);
static_assert(offsetof(MapEffectRecord, sound) == 32 * 4);
static_assert(offsetof(MapEffectRecord, anchor) == 19 * 4);
static_assert(offsetof(MapEffectRecord, fade_out) == 22 * 4);
static_assert(offsetof(MapEffectRecord, fade_in) == 27 * 4);
static_assert(offsetof(MapEffectRecord, hold) == 31 * 4);
static_assert(offsetof(MapEffectRecord, step_y) == 34 * 4);
static_assert(offsetof(MapEffectRecord, handled) == 40 * 4);
static_assert(offsetof(MapEffectRecord, keep) == 41 * 4);
static_assert(offsetof(MapEffectRecord, sound_location) == 47 * 4);
static_assert(offsetof(MapEffectRecord, never_used) == 50 * 4);

constexpr int MAP_EFFECT_ROWS = 300;            // slot 0 never run; no spare rows
constexpr int MAP_EFFECT_LAST_ALLOCATED = 297;  // alloc_map_effect hands out slots 1 .. 297
constexpr int MAP_EFFECT_REGION_FADE_SLOT = 298;
constexpr int MAP_EFFECT_PLACE_BANNER_SLOT = 299;
constexpr int MAP_EFFECT_CLEARED_INTS = 50;  // allocation and the rebuild clear ints 0 .. 49

extern MapEffectRecord g_map_effects[MAP_EFFECT_ROWS];
