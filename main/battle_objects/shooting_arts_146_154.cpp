/*
 * Supplies the settings and the contact effects of several shooting arts that share run_shot_start
 * and run_flying_shot. Four start scripts pass a ShotStartRule, and four shot scripts pass an
 * impact number with its size. The spawn_impact_effect functions build their bursts from
 * short-lived particle rows: a flash with a white copy, shards or rays and a ring, while effect 12
 * is made of staggered puffs alone. Each helper fills rows in g_battle_objects and leaves them to
 * run out by their lifetimes, so a caller gets nothing back to release.
 */
#include "battle_objects/shooting_arts_146_154.h"

#include "battle_objects/art_script_frame.h"
#include "battle_objects/effect_common.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_table.h"
#include "battle_objects/shooting_arts_137_143.h"
#include "kit/kit.h"
#include "state/battle_objects.h"

namespace {

constexpr int ADD = 5;
constexpr int SUB = 6;
constexpr int CENTRE = 1;
constexpr int BOTTOM = 2;
constexpr int SE_BOW_IMPACT = 74;
constexpr int SE_GUN_IMPACT = 88;

// GetRand(n) includes n, so both a and b can come up; a must not exceed b.
int rand_between(int a, int b) { return a + GetRand(b - a); }
BattleObjectRecord& obj(int row) { return g_battle_objects[row]; }

// The flash of an impact at (x, y), its white copy (picture 19) at copy_size and the
// copy's sound.
int impact_flash(int size, int life, int grow, int x, int y, int colour, int fade_in, int fade_out,
                 int copy_size, int sound) {
    const int f = make_art_particle(1, life, EFFECT_LAYER_OVER, size, size, CENTRE, ADD, 240, colour, x, y);
    obj(f).scale_x_step = obj(f).scale_y_step = grow;
    obj(f).pose = fade_in;
    obj(f).pose_end = fade_out;
    const int copy = copy_art_particle(f, 19, 160, ART_WHITE, sound);
    obj(copy).scale_x = obj(copy).scale_y = copy_size;
    // The copy's row goes back, not the flash's, because effect 11 still retimes the copy.
    return copy;
}

int impact_ring(int size, int grow, int blend, int alpha, int x, int y, int colour) {
    const int r =
        make_art_particle(10, 10, EFFECT_LAYER_OVER, size, size, CENTRE, blend, alpha, colour, x, y);
    obj(r).scale_x_step = obj(r).scale_y_step = grow;
    obj(r).pose_end = 2;
    return r;
}

// Twelve shards flung out from (x, y), width w_lo..w_hi and twice as high.
void impact_shards(int picture, int w_lo, int w_hi, int blend, int colour, int speed_lo, int speed_hi,
                   int copy_picture, int copy_percent, int x, int y) {
    for (int k = 0; k < 12; ++k) {
        const int w = rand_between(w_lo, w_hi);
        const int s = make_art_particle(picture, rand_between(10, 14), EFFECT_LAYER_OVER, w, 2 * w, CENTRE,
                                        blend, 140, colour, x, y);
        obj(s).motion = 2;
        const int angle = GetRand(360);
        move_object_by_angle(angle, s, 2, rand_between(speed_lo, speed_hi));
        // A negative copy_picture means shards without white copies, as effect 11 asks for.
        if (copy_picture < 0) continue;
        const int c = copy_art_particle(s, copy_picture, 160, ART_WHITE);
        // Sets a square copy from the shard's width: w 20 at 60 percent gives 12. With 0 percent
        // the copy keeps the size copy_art_particle gave it.
        if (copy_percent > 0) obj(c).scale_x = obj(c).scale_y = w * copy_percent / 100;
    }
}

// SE 74 when the shot's user holds a bow at the moment of impact, SE 88 otherwise.
int impact_sound(int row) {
    const int owner = is_object_row(row) ? g_battle_objects[row].owner : 0;
    // A row that is no object row falls back to unit 0, and any kind other than a bow, including
    // no weapon, ends in the gun sound.
    return unit_held_weapon_kind(owner) == ITEM_KIND_BOW ? SE_BOW_IMPACT : SE_GUN_IMPACT;
}

}  // namespace

// The rule is filled by position: shot type, default colour, later delay, always_picked,
// picked_camera, first_marked, own_camera. Keep this order if ShotStartRule changes.
void run_object_type_146(int row) { run_shot_start(row, {147, 240095060, 10, false, 4, true, false}); }
void run_object_type_148(int row) { run_shot_start(row, {149, 240095060, 10, false, 4, true, false}); }
// Every shot picks its own target here, so the re-target camera mode is 0, and later shots follow
// after 6 frames instead of 10.
void run_object_type_150(int row) { run_shot_start(row, {151, 105155255, 6, true, 0, true, false}); }
void run_object_type_153(int row) { run_shot_start(row, {154, -1, 10, false, 2, false, true}); }

void run_object_type_147(int row) { run_flying_shot(row, 9, 100); }
void run_object_type_149(int row) { run_flying_shot(row, 10, 90); }
void run_object_type_151(int row) { run_flying_shot(row, 11, 40); }
void run_object_type_154(int row) { run_flying_shot(row, 12, 35); }

void spawn_impact_effect_8(int size, int x, int y, int colour) {
    impact_flash(size, 12, 0, x, y, colour, 3, 5, size * 30 / 100, 50);
    for (int k = 0; k < 12; ++k) {
        int w = rand_between(100, 120);
        // Every second ray is a third as wide, 33 to 40 instead of 100 to 120, so broad and thin
        // rays alternate.
        if (k % 2 == 1) w /= 3;
        const int layer = GetRand(256) >= 128 ? EFFECT_LAYER_UNDER : EFFECT_LAYER_OVER;
        const int life = rand_between(10, 14);
        const int alpha = rand_between(150, 250);
        const int s = make_art_particle(113, life, layer, w, 400, BOTTOM, ADD, alpha, colour, x, y);
        BattleObjectRecord& p = obj(s);
        // Spaces the rays 30 degrees apart with up to 5 degrees of play either way: k = 3 gives 85
        // to 95.
        p.angle = -5 + 30 * k + GetRand(10);
        p.frame = -GetRand(3);
        p.picture_end = 114 * 1000;  // picture 114 in its last two frames
        p.pose_end = 2;
    }
    for (int k = 0; k < 16; ++k) {
        const int life = rand_between(10, 14);
        const int w = rand_between(50, 75);
        const int h = rand_between(50, 75);
        const int s = make_art_particle(70, life, EFFECT_LAYER_OVER, w, h, CENTRE, ADD, 240, colour, x, y);
        obj(s).motion = 2;
        const int angle = GetRand(360);
        move_object_by_angle(angle, s, 0, rand_between(5, 15));
        copy_art_particle(s, 69, 160, ART_WHITE);
    }
    const int ring = rand_between(70, 80);
    impact_ring(ring, rand_between(20, 30), ADD, 160, x, y, colour);
}

// The row serves just to find the user's weapon for the sound. The white core is a fifth of the
// flash, so size 100 gives 20.
void spawn_impact_effect_9(int row, int size, int x, int y, int colour) {
    impact_flash(size, 12, 2, x, y, colour, 0, 2, size / 5, impact_sound(row));
    impact_shards(70, 10, 30, SUB, ART_WHITE, 3, 6, 69, 0, x, y);
    impact_ring(rand_between(70, 80), 10, ADD, 160, x, y, colour);
}

void spawn_impact_effect_10(int size, int x, int y, int colour) {
    impact_flash(size, 16, 2, x, y, colour, 3, 15, size / 10, 44);
    impact_shards(1, 10, 30, ADD, colour, 3, 6, 9, 60, x, y);
    impact_ring(rand_between(120, 130), 0, SUB, 100, x, y, colour);
}

void spawn_impact_effect_11(int row, int size, int x, int y, int colour) {
    const int copy = impact_flash(size, 18, 2, x, y, colour, 3, 2, size / 10, impact_sound(row));
    // The white core gets 12 frames against the flash's 18, so the coloured light outlasts it.
    obj(copy).lifetime = 12;
    obj(copy).pose_end = 15;
    impact_shards(8, 50, 100, ADD, colour, 6, 9, -1, 0, x, y);
    impact_ring(rand_between(40, 50), 20, ADD, 160, x, y, colour);
}

void spawn_impact_effect_12(int x, int y, int size) {
    for (int k = 0; k < 10; ++k) {
        const int m = make_art_particle(14, rand_between(10, 13), EFFECT_LAYER_OVER, size, size, CENTRE, ADD,
                                        100, ART_WHITE, x, y);
        BattleObjectRecord& p = obj(m);
        // Each puff starts one frame after the one before; the tenth waits 9 frames and lives up
        // to 13, so the effect spans about 22 frames.
        p.frame = -k;
        p.angle = GetRand(360);
        p.scale_x_step = p.scale_y_step = rand_between(2, 4);
        p.pose_end = 2;
        p.vx = rand_between(-2, 2);
        p.vy = rand_between(-6, -4);
        // One puff carries the sound, otherwise it would play ten times.
        if (k == 0) p.sound = 91;
    }
}
