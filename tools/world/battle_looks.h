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

// The look of a pose for a weapon class. Points are the top-left corners of the 28 x 28
// item icons (and the 18 x 18 glints) in pixels of the frame at 100 %, counted from the
// side the unit faces. The unmirrored actor faces left; the icons hold the blade from the
// bottom left to the top right, so 270 degrees holds it upright in front and smaller
// angles swing it down in front.
inline PoseLook pose_look(int cls, int pose) {
    PoseLook l{0, -4, 12, 270, 0, 0, 0, 1, 2, 18, 0, 0, 0, 0, 0};
    if (cls == 2) l.weapon_angle = 225;  // a bow held out in front
    if (cls == 3 || cls == 4) l.weapon_angle = 240;
    auto weapon = [&l](int x, int y, int angle) {
        l.weapon_x = x;
        l.weapon_y = y;
        l.weapon_angle = angle;
    };
    auto glint = [&l](int kind, int x, int y) {
        l.glint = kind;
        l.glint_x = x;
        l.glint_y = y;
        l.glint_angle = 0;
    };
    switch (pose) {
        case 4:  // guard: weapon across the body
            weapon(2, 10, 315);
            l.shield_x = -2;
            l.shield_y = 14;
            break;
        case 5:  // dodge: leaning back
            l.body_angle = 15;
            l.body_dx = 6;
            weapon(6, 8, 330);
            break;
        case 6:  // casting flash
            weapon(-2, 2, 300);
            glint(4, -8, -8);
            break;
        case 7:  // wind-up: weapon raised behind the head
            weapon(22, -8, 330);
            l.weapon_under = 1;
            l.body_angle = 8;
            l.shield_order = 2;
            l.shield_x = 14;
            break;
        case 8:
            weapon(12, -12, 300);
            l.shield_order = 2;
            l.shield_x = 14;
            break;
        case 9:  // the blow
            weapon(-12, 0, 250);
            l.body_dx = -4;
            l.body_angle = 352;
            l.shield_order = 2;
            l.shield_x = 16;
            glint(1, -16, -6);
            break;
        case 10:
            weapon(-16, 12, 210);
            l.body_dx = -6;
            l.body_angle = 348;
            l.shield_order = 2;
            l.shield_x = 16;
            glint(2, -20, 18);
            break;
        case 11:  // follow-through
            weapon(-10, 22, 180);
            l.body_dx = -4;
            l.shield_order = 2;
            l.shield_x = 16;
            break;
        case 12: weapon(-4, 18, 225); break;
        case 13:  // guard with a shield: the shield in front
            l.shield_x = -6;
            l.shield_y = 12;
            l.weapon_under = 1;
            weapon(10, 10, 300);
            break;
        case 14:  // guard without a shield
            weapon(-2, 8, 315);
            break;
        case 15:
        case 16:  // turned swings
            l.body_angle = pose == 15 ? 340 : 20;
            weapon(pose == 15 ? -12 : 16, 6, pose == 15 ? 200 : 340);
            l.shield_order = 2;
            l.shield_x = 16;
            break;
        case 17:  // charging stance
            weapon(6, 10, 300);
            glint(3, 2, -4);
            break;
        case 18:
        case 19:
        case 20:  // thrust
            weapon(-6 - (pose - 18) * 6, 14, 225);
            l.body_dx = -3 * (pose - 17);
            if (pose == 19) glint(3, -26, 12);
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
