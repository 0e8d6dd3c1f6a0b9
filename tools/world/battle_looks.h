// How units look in battle: the pose table the unit actor composes its sprite frame,
// weapon, shield and glint from, and the sprite colours of every unit type.
#pragma once

#include "state/government.h"
#include "state/master.h"

namespace world_writer {

inline constexpr int ACTOR_POSE_INTS = 32;
inline constexpr int POSE_WEAPON_CLASSES = 5;  // 0 none, 1 blades, 2 bow, 3 spear, 4 gun
inline constexpr int POSES_PER_CLASS = 52;

// The sprite frame shown in each pose.
inline int pose_frame(int pose) {
    switch (pose) {
        case 0: return 11;
        case 1: return 8;
        case 2: return 10;
        case 3: return 9;
        case 4: return 11;
        case 5: return 13;
        case 6: return 14;
        default: break;
    }
    if (pose >= 7 && pose <= 12) return 12 + (pose - 7) % 4;
    return 11;
}

// One pose entry: the ints the unit actor reads.
struct PoseLook {
    int body_angle;
    int weapon_x, weapon_y, weapon_angle, weapon_under;
    int body_dx, body_dy;
    int shield_order, shield_x, shield_y, shield_angle;
    int glint, glint_x, glint_y, glint_angle;
};

// The look of a pose for a weapon class. The unmirrored actor faces left; the item icons
// hold the blade from the bottom left to the top right, so 270 degrees holds it upright
// in front and smaller angles swing it down in front.
inline PoseLook pose_look(int cls, int pose) {
    PoseLook l{0, 8, 40, 270, 0, 0, 0, 1, 45, 45, 0, 0, 0, 0, 0};
    if (cls == 2) l.weapon_angle = 225;  // a bow held out in front
    if (cls == 3 || cls == 4) l.weapon_angle = 240;
    switch (pose) {
        case 4:  // guard: weapon across the body
            l.weapon_angle = 315;
            l.weapon_x = 14;
            l.shield_x = 20;
            l.shield_y = 40;
            break;
        case 5:  // dodge: leaning back
            l.body_angle = 15;
            l.body_dx = 6;
            l.weapon_angle = 330;
            break;
        case 6:  // casting flash
            l.weapon_angle = 300;
            l.weapon_y = 25;
            l.glint = 4;
            l.glint_x = 10;
            l.glint_y = 10;
            break;
        case 7:  // wind-up: weapon raised behind the body
            l.weapon_under = 1;
            l.weapon_x = 40;
            l.weapon_y = 20;
            l.weapon_angle = 330;
            l.body_angle = 8;
            break;
        case 8:
            l.weapon_x = 24;
            l.weapon_y = 15;
            l.weapon_angle = 300;
            break;
        case 9:  // the blow
            l.weapon_x = 0;
            l.weapon_y = 25;
            l.weapon_angle = 250;
            l.body_dx = -4;
            l.body_angle = 352;
            l.shield_order = 2;
            l.glint = 1;
            l.glint_x = -10;
            l.glint_y = 10;
            l.glint_angle = 250;
            break;
        case 10:
            l.weapon_x = -4;
            l.weapon_y = 45;
            l.weapon_angle = 210;
            l.body_dx = -6;
            l.body_angle = 348;
            l.shield_order = 2;
            l.glint = 2;
            l.glint_x = -14;
            l.glint_y = 40;
            l.glint_angle = 210;
            break;
        case 11:  // follow-through
            l.weapon_x = 4;
            l.weapon_y = 55;
            l.weapon_angle = 180;
            l.body_dx = -4;
            l.shield_order = 2;
            break;
        case 12:
            l.weapon_x = 10;
            l.weapon_y = 45;
            l.weapon_angle = 225;
            break;
        case 13:  // guard with a shield: the shield in front
            l.shield_x = 10;
            l.shield_y = 35;
            l.weapon_under = 1;
            l.weapon_x = 30;
            break;
        case 14:  // guard without a shield
            l.weapon_angle = 315;
            l.weapon_x = 10;
            l.weapon_y = 30;
            break;
        case 15:
        case 16:  // turned swings
            l.body_angle = pose == 15 ? 340 : 20;
            l.weapon_angle = pose == 15 ? 200 : 340;
            l.weapon_x = pose == 15 ? 0 : 30;
            l.shield_order = 2;
            break;
        case 17:  // charging stance
            l.weapon_angle = 300;
            l.weapon_x = 30;
            l.weapon_y = 35;
            l.glint = 3;
            l.glint_x = 25;
            l.glint_y = 15;
            l.glint_angle = 300;
            break;
        case 18:
        case 19:
        case 20:  // thrust
            l.weapon_angle = 225;
            l.weapon_x = 10 - (pose - 18) * 8;
            l.weapon_y = 45;
            l.body_dx = -3 * (pose - 17);
            if (pose == 19) {
                l.glint = 3;
                l.glint_x = -20;
                l.glint_y = 40;
                l.glint_angle = 225;
            }
            break;
        default: break;
    }
    return l;
}

// Fills the pose table, read as one flat run of 32-int entries, weapon class x 52 + pose.
inline void author_pose_table() {
    int* poses = &g_unit_type_animations[0][0];
    for (int c = 0; c < POSE_WEAPON_CLASSES; ++c) {
        for (int p = 0; p < POSES_PER_CLASS; ++p) {
            int* e = poses + (c * POSES_PER_CLASS + p) * ACTOR_POSE_INTS;
            const PoseLook l = pose_look(c, p);
            e[0] = pose_frame(p);
            e[1] = (l.body_angle + 360) % 360;
            e[2] = l.weapon_x;
            e[3] = l.weapon_y;
            e[5] = l.weapon_angle;
            e[6] = l.weapon_under;
            e[8] = l.body_dx;
            e[9] = l.body_dy;
            e[11] = l.shield_order;
            e[12] = l.shield_x;
            e[13] = l.shield_y;
            e[14] = l.shield_angle;
            e[16] = l.glint;
            e[17] = l.glint_x;
            e[18] = l.glint_y;
            e[19] = l.glint_angle;
        }
    }
}

// The 14 sprite colours (RRRGGGBBB) of every unit type row: skin, hair and eyes stay in
// a natural range, clothes and armour take colours of their own by the row.
inline void author_unit_type_colours() {
    static const int SKINS[4] = {250210180, 230180140, 190140100, 240220200};
    static const int HAIRS[6] = {60040030, 150100050, 230200120, 40040050, 180060040, 200200210};
    static const int CLOTHS[12] = {180050050, 50120180,  60150070,  200170060, 130070160, 70160160,
                                   210110040, 110080050, 140140150, 100170070, 80060140,  210150150};
    for (int row = 1; row < UNIT_TYPE_SIDE_ROWS; ++row) {
        int* c = g_unit_type_colours[row];
        c[0] = SKINS[row % 4];
        c[1] = HAIRS[row % 6];
        c[2] = HAIRS[(row / 6) % 6];  // eyes
        for (int g = 3; g < 12; ++g) c[g] = CLOTHS[(row * 5 + g * 7) % 12];
        c[12] = 0;  // the two fixed groups keep the part colours
        c[13] = 0;
    }
}

inline void author_battle_looks() {
    author_pose_table();
    author_unit_type_colours();
}

}  // namespace world_writer
