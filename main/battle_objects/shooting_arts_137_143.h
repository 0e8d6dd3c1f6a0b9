// The shooting arts of a bow or a gun: the art starts that launch one shot per hit of the
// art (137, 140, 142 and, through the same machinery, 146, 148, 150, 153), the shots
// (138 arrow or bullet, 141 volley, 143 charged shot; 147, 149, 151, 154 in their own
// file) and the weapon-pose driver 139 that plays the user's draw, aim and release.
//
// Words of a shot row: value the start's shot count (starts only), pose the camera mode
// (1 the art's first shot, 2 or 4 a re-targeted one; on a start: the last launch delay),
// pose_end the first-shot mark and then the drawn missile's row, flicker the row of the
// missile's white copy, link the hits left (1, then 0 on contact, -1, -2), picture_start
// the launch delay, picture_end the glow's row, motion the variant, goal the aim point.
#pragma once

#include "items/item_tables.h"  // ITEM_KIND_BOW, ITEM_KIND_GUN

constexpr int SHOT_LIFETIME = 90;

// How a start launches its shots.
struct ShotStartRule {
    int shot_type;       // the type of the rows it makes
    int default_colour;  // the colour when the art sets none; -1: the art's element colour
    int later_delay;     // launch delay of every shot after the first
    bool always_picked;  // every shot takes a random target of its own (150)
    int picked_camera;   // camera mode of a re-targeted shot (4, or 2 for 153; 0 for 150)
    bool first_marked;   // the first shot gets pose_end 1 (its driver plays the draw sound)
    bool own_camera;     // zoom 50 on the start row at frame 0 (153)
};

// One frame of a shooting start by the rule.
void run_shot_start(int row, const ShotStartRule& rule);
// One frame of a flying shot of types 138, 143, 147, 149, 151 or 154: the impact number
// and size of its contact test.
void run_flying_shot(int row, int impact, int impact_size);
// The item kind of the weapon the unit holds (0 without one or with an unknown item).
int unit_held_weapon_kind(int unit_code);

void run_object_type_137(int row);
void run_object_type_138(int row);
void run_object_type_139(int row);
void run_object_type_140(int row);
void run_object_type_141(int row);
void run_object_type_142(int row);
void run_object_type_143(int row);
