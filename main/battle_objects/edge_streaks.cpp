/*
 * Fills in two particle rows per call with random size, strength and speed, placed along one edge
 * of the field and moving inwards.
 */
#include "battle_objects/edge_streaks.h"

#include "battle_objects/object_table.h"
#include "kit/kit.h"
#include "state/battle_objects.h"

void spawn_edge_streaks(int colour, int edge) {
    for (int k = 0; k < 2; ++k) {
        const int row = alloc_battle_object();
        BattleObjectRecord& p = g_battle_objects[row];
        p.type = OBJECT_TYPE_PARTICLE;
        // GetRand includes its upper bound, so the start frame is 0 to -3 and the two streaks
        // seldom enter in step.
        p.frame = -GetRand(3);
        p.lifetime = 22 + GetRand(6);
        p.layer = EFFECT_LAYER_UNDER;
        p.picture = 108;
        p.blend = 5;
        p.alpha = 180 + GetRand(70);
        p.colour = colour;
        p.anchor = 1;
        p.scale_x = 20 + GetRand(80);
        p.scale_y = 50 + GetRand(150);
        p.extra_draws = 0;
        p.motion = 0;
        p.pose = 1;
        p.pose_end = 2;
        switch (edge) {
            case 0:
                p.x = 272 + GetRand(480);
                p.y = 564 + GetRand(30);
                p.vy = -8 - GetRand(20);
                break;
            case 1:
                p.x = 272 + GetRand(480);
                p.y = 204 + GetRand(30);
                p.vy = 8 + GetRand(20);
                break;
            case 2:
                // Sideways streaks are turned by 90 to lie along their path. They spread over y
                // 204 to 564, while the vertical ones spread over x 272 to 752.
                p.angle = 90;
                p.x = 752 + GetRand(30);
                p.y = 204 + GetRand(360);
                p.vx = -8 - GetRand(20);
                break;
            case 3:
                p.angle = 90;
                p.x = 272 + GetRand(30);
                p.y = 204 + GetRand(360);
                p.vx = 8 + GetRand(20);
                break;
            default: break;
        }
    }
}
