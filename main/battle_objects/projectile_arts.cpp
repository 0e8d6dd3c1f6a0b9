/*
 * Builds three hit impacts at a screen point from short-lived particle rows: a growing ring, a
 * flash or star for the body, and sixteen small pieces thrown outward. Each function makes a row
 * with art_particle, sets the remaining fields through obj() on the row number it gets back, and
 * leaves the pieces' flight to move_object_by_angle. No row number is kept once the function
 * returns.
 */
#include "battle_objects/projectile_arts.h"

#include "battle_objects/object_motion.h"
#include "battle_objects/object_table.h"
#include "battle_objects/result_visuals.h"
#include "battle_objects/script_steps.h"
#include "kit/kit.h"
#include "state/battle_objects.h"

namespace {

constexpr int RED = 255055055;

BattleObjectRecord& obj(int row) { return g_battle_objects[row]; }

void grow(int row, int step) { obj(row).scale_x_step = obj(row).scale_y_step = step; }

}  // namespace

void spawn_shard_impact(int x, int y, int colour, int size) {
    for (int k = 0; k < 16; ++k) {
        // GetRand includes its upper bound, so a shard measures 20 to 60 percent, the same both
        // ways.
        const int s = 20 + GetRand(40);
        const int shard = art_particle(34, 12 + GetRand(6), s, s, 255, colour, x, y);
        obj(shard).angle = GetRand(360);
        obj(shard).blend = 4;
        // Rolled apart from the drawn angle, so a shard need not point the way it flies.
        const int angle = GetRand(360);
        move_object_by_angle(angle, shard, 2, 5 + GetRand(5));
    }
    const int flash = art_particle(1, 12, size, size, 240, colour, x, y);
    grow(flash, 5);
    const int core = art_copy(flash, 9, 240, COLOUR_WHITE);
    obj(core).scale_x = obj(core).scale_y = size * 30 / 100;
    const int ring = art_particle(10, 16, size / 2, size / 2, 150, colour, x, y);
    grow(ring, 15);
    obj(ring).sound = 59;
}

void spawn_burst_impact(int size, int x, int y, int colour) {
    const int ring = art_particle(10, 15, size, size, 200, colour, x, y);
    grow(ring, 5);
    obj(ring).sound = 12;
    const int star = art_particle(19, 12, size, size, 200, colour, x, y);
    grow(star, 5);
    obj(star).pose = 3;
    obj(star).pose_end = 15;
    for (int k = 0; k < 16; ++k) {
        // Rolled in hundredths, then cut to whole percent: size 40 rolls 0 to 4000, so sparks
        // measure 50 to 90.
        const int s = 50 + GetRand(100 * size) / 100;
        const int spark = art_particle(11, 14 + GetRand(4), s, s, 240, colour, x, y);
        obj(spark).angle = GetRand(360);
        obj(spark).pose_end = 15;
        move_object_by_angle(-1, spark, 0, 4 + GetRand(3));
    }
}

void spawn_red_burst_impact(int size, int x, int y, int colour) {
    const int ring = art_particle(10, 12, size, size, 200, RED, x, y);
    grow(ring, 20);
    obj(ring).sound = 12;
    const int flash = art_particle(1, 20, size, size, 240, colour, x, y);
    obj(flash).pose_end = 5;
    obj(flash).flicker = 5;
    const int core = art_copy(flash, 32, 150, COLOUR_WHITE);
    // Integer percent of the flash: size 50 gives a core of 20.
    obj(core).scale_x = obj(core).scale_y = size * 40 / 100;
    for (int k = 0; k < 16; ++k) {
        const int s = 5 + GetRand(5);
        const int spark = art_particle(9, 10 + GetRand(4), s, s, 240, RED, x, y);
        obj(spark).angle = GetRand(360);
        obj(spark).pose_end = 15;
        move_object_by_angle(-1, spark, 2, 4 + GetRand(3));
    }
}
