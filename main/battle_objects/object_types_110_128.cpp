/*
 * Plays the battle arts of object types 110 to 128 one frame per call, each call working on one
 * row of g_battle_objects. A start row (110, 112, 114, 117, 120, 123, 125, 127) holds the user,
 * decides when the hits fall and makes child rows; the child rows move the user, draw the swing or
 * projectile, resolve the hit and only then show its results. The row's frame is the clock, and
 * scripts jump it to skip or end a stage. Fields such as value, pose_end, flicker and link are
 * reused as script variables, so their meaning changes with the type and sometimes with the frame.
 * Start and hit agree on them: what a start writes into pose_end or the hit zoom is what its hit
 * reads.
 */
#include "battle_objects/object_types_110_128.h"

#include <initializer_list>

#include "battle/battle_setup.h"
#include "battle/equipment_wear.h"
#include "battle/timing_inputs.h"
#include "battle_objects/art_script_frame.h"
#include "battle_objects/art_scripts.h"
#include "battle_objects/effect_common.h"
#include "battle_objects/hit_results.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/projectile_scripts.h"
#include "battle_objects/result_visuals.h"
#include "battle_objects/script_steps.h"
#include "battle_objects/weapon_strike.h"
#include "field/model/allocators.h"
#include "items/item_tables.h"
#include "kit/kit.h"
#include "shell/draw.h"
#include "shell/run_state.h"
#include "shell/sound_effects.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/items.h"

namespace {

// Handed over as the blend of nearly every particle and swing below.
constexpr int ADD = 5;
constexpr int CENTRE = 1;
constexpr int BOTTOM = 2;
constexpr int SWING_TYPE = 15;
constexpr int HAND_TAG = 4649;  // the trail word of the particles that gather at the hand
constexpr int THROW_START = 117;
constexpr int THROWN_WEAPON = 118;
constexpr int WEAPON_IMAGE = 119;
constexpr int WAVE_START = 127;
constexpr int THROW_WAIT = 9000;     // 117 waits here for its projectiles
constexpr int THROW_RELEASE = 9009;  // and sets action_done
// With the end run at 9984 this leaves 19 frames for the start after its thrusts are made.
constexpr int THRUST_END = 9965;     // 120's frame after spawning its hits

// hit type, first floor, later percent, later floor, later origin, later step, later start
// frame, first zoom, end run.
const ArtStartPlan PLAN_112 = {113, 20, 0, 16, 0, 0, 0, 50, ART_START_END_RUN};
const ArtStartPlan PLAN_123 = {124, 18, 70, 16, 0, 0, 0, 50, ART_START_END_RUN};
// The first zoom is 1 here, not 50, because run_object_type_128 recognises the first wave by
// exactly that value; another number would lose it the aura, the streaks and the camera request.
// The later floor of 18 is repeated in the tint length of run_object_type_127, so change both
// together.
const ArtStartPlan PLAN_127 = {128, 28, 0, 18, 20, 10, 0, 1, ART_START_END_RUN};

// GetRand(n) gives 0 to n inclusive, so both ends can come up: (5, 10) yields 5 to 10. a must not
// be above b.
int rand_between(int a, int b) { return a + GetRand(b - a); }
int larger(int a, int b) { return a > b ? a : b; }
BattleObjectRecord& obj(int row) { return g_battle_objects[row]; }

// Character 0 and numbers from CHARACTER_ROWS up have no sprite row here and give -1, which keeps
// the index inside g_character_sprites.
int user_picture(const ArtScript& s) {
    const int c = s.u->character;
    return c >= 1 && c < CHARACTER_ROWS ? g_character_sprites[c][0] : -1;
}

// Mirror 1 is facing right, 0 facing left; a user without an actor counts as facing left.
int user_mirror(const ArtScript& s) { return s.actor != 0 ? obj(s.actor).mirror : 0; }

// Moves the user's actor dx px forward by its facing (negative: back).
void step_user(const ArtScript& s, int dx) {
    if (s.actor != 0) obj(s.actor).x += actor_facing(s.actor) * dx;
}

void set_pose(const ArtScript& s, int pose) {
    if (s.actor != 0) obj(s.actor).pose = pose;
}

// The user's actor turns to the target's actor by their x (equal x leaves it).
void face_by_actor(const ArtScript& s) {
    // An empty cell has no actor, so the x then comes from the point of the aimed sprite. A user
    // at x 100 with the target at 300 gets mirror 1 and looks right.
    const int t = art_target_actor(s.o->target);
    if (s.actor == 0) return;
    int tx = 0, ty = 0;
    if (t != 0)
        tx = obj(t).x;
    else
        get_sprite_point(art_target_sprite(s.o->target), &tx, &ty, 0);
    BattleObjectRecord& a = obj(s.actor);
    if (a.x > tx) a.mirror = 0;
    if (a.x < tx) a.mirror = 1;
}

// The user steps 40 px in front of the target (the aimed cell's point when it is empty).
void step_to_target(const ArtScript& s) {
    // Facing is settled last because it compares the user's new x with the target's. The ground y
    // is set to the new y in the same step, so the two do not drift apart after the move.
    if (s.actor == 0) return;
    const int sprite = art_target_sprite(s.o->target);
    if (sprite != 0) place_object_at_sprite(sprite, user_picture(s), s.actor, -40, 0);
    BattleObjectRecord& a = obj(s.actor);
    a.y += 1;
    actor_ground_y(a) = a.y;
    face_by_actor(s);
}

// The kind of the weapon the user acts with (0 for none or an unknown item).
int weapon_kind(const ArtScript& s) { return unit_weapon_kind(s.o->owner); }

// Kinds outside the list, including 0 for no weapon, get 0.
int trail_sound(int kind) {
    switch (kind) {
        case ITEM_KIND_SWORD:
        case ITEM_KIND_SPEAR: return 4;
        case ITEM_KIND_SHORT_SWORD:
        case ITEM_KIND_STAFF: return 36;
        case ITEM_KIND_GREAT_SWORD:
        case ITEM_KIND_AXE: return 77;
        default: return 0;
    }
}

// 25 serves every other kind too, 0 for no weapon included.
int swing_size(int kind) {
    return kind == ITEM_KIND_SHORT_SWORD ? 20 : kind == ITEM_KIND_GREAT_SWORD ? 30 : 25;
}

// A weapon swing (type 15) of the user in the script's colour.
int spawn_swing(const ArtScript& s, int lifetime, int picture, int width, int height, int alpha, int style,
                int start_sound, int trail) {
    // The swing row reuses general fields for its parameters: motion holds the style, pose the
    // start sound and sound the trail sound. Colour and owner come from the script row, so the
    // script's colour must be set before a swing is made.
    const int row = alloc_battle_object();
    BattleObjectRecord& w = obj(row);
    w.type = SWING_TYPE;
    w.lifetime = lifetime;
    w.layer = EFFECT_LAYER_LOGIC;
    w.picture = picture;
    w.scale_x = width;
    w.scale_y = height;
    w.blend = ADD;
    w.alpha = alpha;
    w.colour = s.o->colour;
    w.motion = style;
    w.pose = start_sound;
    w.sound = trail;
    w.owner = s.o->owner;
    return row;
}

// The swing of the weapon the user holds: its size and the sound of its trail.
void spawn_weapon_swing(const ArtScript& s, int lifetime, int style, int start_sound) {
    const int kind = weapon_kind(s);
    spawn_swing(s, lifetime, 103, swing_size(kind), swing_size(kind), 250, style, start_sound,
                trail_sound(kind));
}

// A particle following the row (the row itself is moved to the user's hand).
void follow_row(int particle, int row) {
    // In run_object_type_119 link 1 takes over the parent's position only, 2 also its scale and 3
    // also its angle.
    obj(particle).link = 1;
    obj(particle).parent = row;
}

// The script row put on the user's actor (the size of effect picture 1).
void put_row_at_user(const ArtScript& s, int dx, int dy) {
    // The offset is measured with the size of picture 1, whatever the row draws later. Without an
    // actor the row keeps its x and y.
    if (s.actor != 0) place_object_at_sprite(s.actor, effect_picture_handle(1), s.row, dx, dy);
}

// An art with 0 hits still strikes once, and a count above the limit is cut to it.
int clamp_hits(const ArtRecord& art, int most) {
    return art.hits < 1 ? 1 : art.hits > most ? most : art.hits;
}

// The common work of every start: the colour, the hold, the glow, the close-up and the
// quip at frame 0. False when the call ends.
bool begin_start(int row, int colour, ArtScript* s) {
    // On false the callers return at once and do not reach finish_art_start.
    if (!enter_art_start(row, colour, s)) return false;
    hold_art_user(*s, true);
    return true;
}

// The later hits of 112 and 114 carry 1 in word 22 (they start at L / 2); the first 0.
void mark_later_hit(int hit) {
    // The scheduler is called on every frame but makes a hit only on some, so a result that is no
    // row is passed over. The first hit is told by its zoom, which works only while the plan's
    // first zoom is not 0. The hit types 113 and 115 read the mark to skip their charging half.
    if (!is_object_row(hit)) return;
    obj(hit).pose_end = object_hit_zoom(obj(hit)) == 0 ? 1 : 0;
}

// A start of one row carrying every hit (110 and 125): the hit made at frame 0 with its
// length and hits left; the start's frame then runs out `run_length` frames before 9984.
void start_single_row(const ArtScript& s, int type, int lifetime, int run_length) {
    // Frame and value are both tested, so the hit is made once. For type 110 with an action of 20
    // frames the length is raised to 24, and the start goes on from 9984 - 24 = 9960.
    BattleObjectRecord& o = *s.o;
    if (!s.running || o.frame != 0 || o.value != 0) return;
    const int hit = spawn_art_child(s.row, type, lifetime);
    object_variant(obj(hit)) = GetRand(3);
    object_hit_zoom(obj(hit)) = 50;
    // Here pose_end is the number of hits still to come, counted down by 111 and 126; in the hits
    // of 112 and 114 the same field is only a mark.
    obj(hit).pose_end = art_start_hit_count(*s.art);
    o.value = 1;
    o.frame = ART_START_END_RUN - run_length;
}

// ---------------------------------------------------------------- weapon impacts

// The impact of the user's weapon on a struck target: a slash, a cut or a small slash by
// the weapon's kind, none for other kinds.
void weapon_impact(const ArtScript& s, int target, int angle, int start, int slash_size, int axe_size,
                   int staff_size, int staff_sound) {
    // Only swords, spears, axes and staffs take their size from the caller; short swords use 45
    // and great swords 70 in both impacts that come through here. The start is handed on as the
    // delay of the impact.
    const int colour = s.o->colour;
    switch (weapon_kind(s)) {
        case ITEM_KIND_SWORD:
        case ITEM_KIND_SPEAR:
            spawn_slash_impact(angle, target, start, 12, slash_size, slash_size, colour, 0, 6);
            break;
        case ITEM_KIND_SHORT_SWORD:
            spawn_slash_impact(angle, target, start, 12, 45, 45, colour, 0, 79);
            break;
        case ITEM_KIND_GREAT_SWORD: spawn_cut_impact(angle, target, start, 60, 70, colour, 0, 80); break;
        case ITEM_KIND_AXE: spawn_cut_impact(angle, target, start, 60, axe_size, colour, 0, 78); break;
        case ITEM_KIND_STAFF:
            spawn_small_slash_impact(target, start, staff_size, staff_size, colour, angle, 0, staff_sound);
            break;
        default: break;
    }
}

// ---------------------------------------------------------------- 111

void dash_spark(const ArtScript& s, int h, int target, int, int) {
    // This and the impacts below share the signature show_art_results calls: script, result index,
    // struck target and the point x, y. Parameters an impact does not need stay unnamed.
    spawn_hit_spark(h, target, 80, 80, s.o->colour, user_mirror(s), 37);
}

// Drawn for the last hit of 111 only; its earlier hits use dash_spark.
void dash_last_impact(const ArtScript& s, int, int target, int, int) {
    weapon_impact(s, target, 90, 0, 60, 60, 70, 81);
}

// ---------------------------------------------------------------- 113

void cast_blast(const ArtScript& s) {
    // Everything below is placed from the actor, so without one there is no blast.
    if (s.actor == 0) return;
    const int colour = s.o->colour;
    const int seed = make_art_particle(78, 14, EFFECT_LAYER_OVER, 20, 10, CENTRE, ADD, 240, colour, 0, 0);
    place_object_at_sprite(s.actor, effect_picture_handle(78), seed, -28, 26);
    // The jitter of 0 to 16 px forward and 0 to 8 px down is drawn once and kept in x and y, so
    // that blast, glow and sparks all leave from the same point as the seed.
    const int x = obj(seed).x + actor_facing(s.actor) * GetRand(16);
    const int y = obj(seed).y + GetRand(8);
    obj(seed).x = x;
    obj(seed).y = y;
    obj(seed).scale_y_step = 2;
    copy_art_particle(seed, 78, 100, ART_WHITE);
    const int r = GetRand(10);
    const int blast = make_art_particle(116, 24, EFFECT_LAYER_NUMBERS, 70 + r, 70 + GetRand(10), BOTTOM, ADD,
                                        240, colour, x, y);
    copy_art_particle(blast, 117, 100, ART_WHITE, 59);
    // The glow is half as high as it is wide and its white copy is halved again: with r = 9 it is
    // 99 by 49 and the copy 49 by 24.
    const int glow =
        make_art_particle(1, 24, EFFECT_LAYER_NUMBERS, 90 + r, (90 + r) / 2, CENTRE, ADD, 240, colour, x, y);
    const int copy = copy_art_particle(glow, 32, 200, ART_WHITE);
    obj(copy).scale_x /= 2;
    obj(copy).scale_y /= 2;
    for (int k = 0; k < 12; ++k) {
        const int size = rand_between(20, 60);
        const int spark = make_art_particle(34, 12 + GetRand(6), EFFECT_LAYER_OVER, size, size, CENTRE, 4,
                                            255, 181143074, x, y);
        obj(spark).angle = GetRand(360);
        obj(spark).motion = 1;
        obj(spark).pose_end = 15;
        // 270 to 450, a half circle around 0; values from 360 up are handed on without wrapping.
        const int angle = 270 + GetRand(180);
        move_object_by_angle(angle, spark, 2, 5 + GetRand(5));
    }
}

// The aura that gathers at the user's hand (the row) on the first hit of a cast.
int hand_aura(const ArtScript& s, int size, int lifetime, int delay, int copy_alpha, int copy_sound) {
    // The aura hangs on the script row, not on the actor. Types 113 and 115 put that row at the
    // user's hand on each running frame up to l - 2, and this is what makes the aura travel with
    // the hand.
    const int aura = make_art_particle(1, lifetime, EFFECT_LAYER_OVER, size, size, CENTRE, ADD, 240,
                                       s.o->colour, s.o->x, s.o->y);
    BattleObjectRecord& a = obj(aura);
    // A negative frame is a waiting time, so the aura appears `delay` frames after it is made.
    a.frame = -delay;
    a.pose = 3;
    a.pose_end = 2;
    a.flicker = 5;
    a.trail = HAND_TAG;
    follow_row(aura, s.row);
    const int copy = copy_art_particle(aura, 9, copy_alpha, ART_WHITE, copy_sound);
    obj(copy).scale_x = obj(copy).scale_y = size / 2;
    return aura;
}

// ---------------------------------------------------------------- 115

void gather_at_hand(const ArtScript& s, int t) {
    const BattleObjectRecord& o = *s.o;
    const int half = o.lifetime / 2;
    // The first frame opens with a crowd of 8 motes and 6 streaks; after that 3 motes and 1 streak
    // a frame keep the stream going.
    for (int k = 0; k < (t == 1 ? 8 : 3); ++k) {
        const int size = rand_between(5, 10);
        const int mote = make_art_particle(1, 12 + GetRand(2), EFFECT_LAYER_OVER, size, size, CENTRE, ADD,
                                           240, o.colour, o.x, o.y);
        obj(mote).frame = -GetRand(1);
        obj(mote).pose = 2;
        obj(mote).pose_end = 5;
        obj(mote).flicker = 5;
        move_object_by_angle(-1, mote, 1, 6 + GetRand(3));
        const int copy = copy_art_particle(mote, 9, 100, ART_WHITE);
        obj(copy).scale_x = obj(copy).scale_y = size / 2;
    }
    for (int k = 0; k < (t == 1 ? 6 : 1); ++k) {
        // Width and alpha are drawn into locals because C++ leaves the order of argument
        // evaluation open; two GetRand calls inside one argument list could swap their values
        // between builds.
        const int w = 10 + GetRand(50);
        const int alpha = 150 + GetRand(100);
        // A streak lasts until about the frame of the swing. With a lifetime of 40 half is 20, so
        // one made at t = 1 lives 19 frames and one made at t = 11 lives 9. The floor of 1 keeps
        // the lifetime positive for a late t.
        const int streak = make_art_particle(0, larger(half - t, 1), EFFECT_LAYER_OVER, w, 10, BOTTOM, ADD,
                                             alpha, o.colour, o.x, o.y);
        BattleObjectRecord& p = obj(streak);
        p.angle = GetRand(360);
        p.scale_y_step = rand_between(1, 4);
        p.frame = -GetRand(3);
        p.pose = 3;
        p.pose_end = 25;
        p.trail = HAND_TAG;
        // The streaks stay attached to the moving hand, while the motes above keep only the
        // position the hand had when they were made.
        follow_row(streak, s.row);
    }
}

void ray_burst(const ArtScript& s, int, int, int x, int y) {
    const int colour = s.o->colour;
    const int flash =
        make_art_particle(1, 16, EFFECT_LAYER_OVER, 80 + GetRand(20), 0, CENTRE, ADD, 240, colour, x, y);
    // The width is random, so the height is copied from it afterwards; a second draw would give an
    // oval flash.
    obj(flash).scale_y = obj(flash).scale_x;
    obj(flash).angle = GetRand(360);
    obj(flash).pose = 3;
    obj(flash).pose_end = 15;
    obj(flash).flicker = 5;
    const int copy = copy_art_particle(flash, 32, 140, ART_WHITE, 70);
    obj(copy).scale_x = obj(copy).scale_y = 40;
    const int ring =
        make_art_particle(10, 12, EFFECT_LAYER_OVER, 30 + GetRand(10), 0, CENTRE, ADD, 240, colour, x, y);
    obj(ring).scale_y = obj(ring).scale_x;
    obj(ring).angle = GetRand(360);
    obj(ring).scale_x_step = obj(ring).scale_y_step = 25;
    for (int k = 0; k < 16; ++k) {
        const int size = rand_between(5, 20);
        const int spark = make_art_particle(1, 10 + GetRand(6), EFFECT_LAYER_OVER, size, size, CENTRE, ADD,
                                            240, colour, x, y);
        obj(spark).frame = -GetRand(3);
        obj(spark).pose_end = 5;
        move_object_by_angle(-1, spark, 2, 4 + GetRand(6));
        const int c = copy_art_particle(spark, 9, 100, ART_WHITE);
        obj(c).scale_x = obj(c).scale_y = size / 2;
    }
    for (int k = 0; k < 8; ++k) {
        const int life = 8 + GetRand(3);
        const int w = 20 + GetRand(80);
        const int alpha = 150 + GetRand(100);
        const int ray =
            make_art_particle(113, life, EFFECT_LAYER_OVER, w, 100, BOTTOM, ADD, alpha, colour, x, y);
        // The rays stand 45 degrees apart with up to 10 degrees of play to either side: k = 0
        // gives -10 to 10, k = 7 gives 305 to 325.
        obj(ray).angle = -10 + 45 * k + GetRand(20);
        obj(ray).frame = -GetRand(3);
        obj(ray).picture_end = 114115000;
    }
}

// ---------------------------------------------------------------- 118

// The thrown weapon's particles (image and glow) while they still follow it.
bool follows(int particle, int row, int type) {
    // A row number kept in a field can outlive its object, and the row may by then hold something
    // else. Type and parent are therefore checked too before a stored row is cloned, wound on or
    // detached.
    return is_object_row(particle) && obj(particle).type == type && obj(particle).parent == row;
}

// ---------------------------------------------------------------- 124, 126, 128

void rock_impact(const ArtScript& s, int, int, int x, int y) {
    const int p = make_art_particle(1, 16, EFFECT_LAYER_OVER, 50, 50, CENTRE, ADD, 200, s.o->colour, x, y);
    obj(p).scale_x_step = obj(p).scale_y_step = 4;
    obj(p).angle = GetRand(360);
    const int c = copy_art_particle(p, 12, 240, ART_WHITE, 83);
    obj(c).scale_x = obj(c).scale_y = 100;
    // The copy takes over the glow's growth of 4, so it is set to 0 to hold the copy at its own
    // size of 100.
    obj(c).scale_x_step = obj(c).scale_y_step = 0;
}

// The spark of a jab or a wave at the point, with the delay.
void jab_spark(int colour, int x, int y, int delay) {
    // Both random values are used twice, which keeps the shape: r = 3 and q = 1 give a spark of 8
    // by 16 that grows by 6 and 18.
    const int r = GetRand(5);
    const int q = GetRand(2);
    const int p = make_art_particle(78, 12 + GetRand(3), EFFECT_LAYER_OVER, 5 + r, (5 + r) * 2, CENTRE, ADD,
                                    120, colour, x, y);
    obj(p).scale_x_step = 5 + q;
    obj(p).scale_y_step = (5 + q) * 3;
    obj(p).angle = GetRand(360);
    // The delay goes straight into the frame, so a wait is given as a negative number: -2 waits
    // two frames.
    obj(p).frame = delay;
}

int slash_angle() {
    // The draw covers 345 to 375 and is wrapped into 0 to 359, a tilt of up to 15 degrees around
    // level: a draw of 20 gives 365 and so 5.
    const int a = 345 + GetRand(30);
    return a >= 360 ? a - 360 : a;
}

void jab_impact(const ArtScript& s, int, int target, int x, int y) {
    // The slash starts with the delay of the result being shown. The spark takes 0 to 2 more off
    // it and so begins up to two frames later: a delay of -3 becomes -5 at most.
    const int d = shown_result_delay();
    // A heavy staff (weight 13 or more) sounds deeper.
    const ItemRecord* item = item_row(s.u->action_item);
    // A user without an item keeps the lighter sound, and the null test has to come before the
    // weight is read.
    const int staff_sound = item != nullptr && item_weight(*item) >= 13 ? 130 : 81;
    weapon_impact(s, target, slash_angle(), d, 90, 90, 100, staff_sound);
    jab_spark(s.o->colour, x, y, d - GetRand(2));
}

}  // namespace

// ---------------------------------------------------------------- 110 and 111

void run_object_type_110(int row) {
    ArtScript s{};
    if (!begin_start(row, COLOUR_110, &s)) return;
    // Used both as the hit's lifetime and as the start's remaining run, so the two end together.
    // The floor of 24 gives 111 a dash of four frames even for a short action.
    const int l = larger(get_art_action_frames(s.o->owner, s.o->art_slot), 24);
    start_single_row(s, 111, l, l);
    // Type 111 has moved the user to the target and past it. On the last frame before
    // ART_START_FREE the pose is reset and the user is placed as a standing unit again.
    if (s.running && s.o->frame == ART_START_FREE - 1) {
        set_pose(s, 0);
        place_unit_sprite(s.o->owner);
    }
    finish_art_start(s);
}

void run_object_type_111(int row) {
    ArtScript s{};
    if (!enter_art_hit(row, &s)) return;
    BattleObjectRecord& o = *s.o;
    // All stages of the dash are fractions of the lifetime: l = 24 gives k = 8 and h = 4, so the
    // dash covers frames 4 to 7, the turn and swing come at 12 and the last hit at 21.
    const int l = o.lifetime, k = l / 3, h = k / 2, f = o.frame;
    if (s.running) {
        if (f == 0) {
            open_chain_window(o.owner, row, 0, l / 2);
            step_to_target(s);
        }
        if (f >= h && f <= 2 * h - 1) {
            if (f == h) play_se(33, 1);
            set_pose(s, 10);
            // The dash is 90 px split over h frames: with h = 4 it is 22 px a frame, 88 in all.
            // From 40 px in front, the user ends about 48 px beyond the target. k of 2 or more
            // means h is at least 1, so the division cannot be by zero.
            if (k >= 2) step_user(s, 90 / h);
        }
        if (f == l / 2) {
            // The user has run through the target and has its back to it, so it must turn before
            // the swing is made.
            face_by_actor(s);
            spawn_weapon_swing(s, k, 1, 5);
        }
        const bool last = f == l - 3;
        // Middle hits fall on every second frame, as phase_a flips between 0 and 1, and stop while
        // one hit is left, which is kept for frame l - 3. With l = 24, three hits and phase_a 0 on
        // even frames, the hits come at 4, 6 and 21.
        const bool middle = o.phase_a == 0 && f >= k / 4 + k / 3 && f < l - 3 && o.pose_end > 1;
        if (last || middle) {
            --o.pose_end;
            if (last)
                resolve_art_hit(s);
            else
                resolve_script_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
            show_art_results(s, {1, 0, 5, true, 0, false}, last ? dash_last_impact : dash_spark);
        }
        if (f == l - 1) apply_hit_camera(s);
        // Flipped only while the script runs, so a pause does not shift the rhythm of the hits.
        o.phase_a = 1 - o.phase_a;
    }
    finish_art_hit(s);
}

// ---------------------------------------------------------------- 112 to 115

void run_object_type_112(int row) {
    ArtScript s{};
    if (!begin_start(row, COLOUR_110, &s)) return;
    mark_later_hit(schedule_art_hits(s, PLAN_112));
    finish_art_start(s);
}

void run_object_type_114(int row) {
    ArtScript s{};
    if (!begin_start(row, COLOUR_110, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int first = larger(get_art_action_frames(o.owner, o.art_slot), 26);
    // The gap between hits is four fifths of half the first hit's length, at least 18: an action
    // of 50 gives 25 * 80 / 100 = 20, one of 26 gives 10 and so 18. It goes into the plan as the
    // later floor with a percent of 0, so the plan and the tint below use the same number.
    const int step = larger(first / 2 * 80 / 100, 18);
    const ArtStartPlan plan = {115, 26, 0, step, 0, 0, 0, 50, ART_START_END_RUN};
    if (s.running && o.frame == 0) {
        const int tint = spawn_screen_tint(4, ART_DARK, 255, first + 15, 0, 12, 2, 225);
        // The tint has to outlast every hit, so each one after the first adds one gap: first = 50
        // and three hits give 65 + 2 * 20 = 105 frames.
        obj(tint).lifetime += (art_start_hit_count(*s.art) - 1) * step;
    }
    const int hit = schedule_art_hits(s, plan);
    mark_later_hit(hit);
    // Must come after mark_later_hit, because pose_end 0 is what identifies the first hit here.
    if (is_object_row(hit) && obj(hit).pose_end == 0) object_variant(obj(hit)) = 0;
    finish_art_start(s);
}

void run_object_type_113(int row) {
    ArtScript s{};
    if (!enter_art_hit(row, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int l = o.lifetime;
    if (s.running && o.frame == 0) {
        open_chain_window(o.owner, row, 4, l / 2);
        step_to_target(s);
    }
    // Comes before the block of frame 0, since the aura and the ring made there start at the row's
    // x and y. The row follows the hand until the frame before the hit.
    if (s.running && o.frame >= 0 && o.frame <= l - 2) put_row_at_user(s, 7, -23);
    if (s.running && o.frame == 0) {
        if (o.pose_end == 0) {
            set_pose(s, 8);
            hand_aura(s, 50, l * 75 / 100, 6, 100, 0);
            const int ring =
                make_art_particle(1, 8, EFFECT_LAYER_OVER, 160, 160, CENTRE, ADD, 240, o.colour, o.x, o.y);
            obj(ring).frame = -1;
            obj(ring).scale_x_step = obj(ring).scale_y_step = -10;
            obj(ring).pose = 2;
            obj(ring).sound = 31;
        } else {
            // A later hit has no charge. Moving the frame to the middle lets the tests below,
            // which read o.frame afresh, make the swing in this same call.
            o.frame = l / 2;
        }
    }
    if (s.running && o.frame == l / 2) {
        face_art_target(s);
        spawn_swing(s, l / 2 - 3, 4, 120, 120, 250, 0, 5, 77);
    }
    // The blast is drawn at the user two frames before the hit resolves, which is why the results
    // at l - 1 are shown without an impact of their own.
    if (s.running && o.frame == l - 3) cast_blast(s);
    if (s.running && o.frame == l - 1) {
        apply_hit_camera(s);
        resolve_art_hit(s);
        show_art_results(s, {1, 0, 5, true, 0, false}, nullptr);
    }
    finish_art_hit(s);
}

void run_object_type_115(int row) {
    ArtScript s{};
    if (!enter_art_hit(row, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int l = o.lifetime;
    if (s.running && o.frame == 0) open_chain_window(o.owner, row, 4, l / 2);
    if (s.running && o.frame >= 0 && o.frame <= l - 2) put_row_at_user(s, 7, -1);
    const bool first = o.pose_end == 0;
    if (s.running && o.frame == 0) {
        if (first) {
            set_pose(s, 10);
            // The aura nearly fills the time up to the hit: with l = 40 it lives 13 + 20 = 33
            // frames after a wait of 5, so it goes out around frame 38, and the hit falls on 39.
            hand_aura(s, 40, l / 3 + l / 2, 5, 140, 41);
        } else {
            // As in 113, a later hit enters at the swing, and the swing block below still runs in
            // this call.
            o.frame = l / 2;
        }
    }
    // Gathering stops nine frames before the swing. The test of `first` is needed because later
    // hits share the rest of the script.
    if (s.running && first && o.frame >= 1 && o.frame <= l / 2 - 9) gather_at_hand(s, o.frame);
    if (s.running && o.frame == l / 2) {
        face_art_target(s);
        spawn_swing(s, l / 2 - 3, 4, 160, 120, 250, 1, 5, 77);
    }
    if (s.running && o.frame == l - 1) {
        apply_hit_camera(s);
        resolve_art_hit(s);
        // Here the burst is drawn at the struck points, so it goes in as the impact of the
        // results.
        show_art_results(s, {1, 0, 5, true, 10, false}, ray_burst);
    }
    finish_art_hit(s);
}

// ---------------------------------------------------------------- 117 to 119

void run_object_type_117(int row) {
    ArtScript s{};
    if (!begin_start(row, COLOUR_117, &s)) return;
    BattleObjectRecord& o = *s.o;
    if (s.running && o.frame == 0) {
        // The row itself marks the place the weapons leave from; each thrown row starts with its x
        // and y.
        put_row_at_user(s, -35, 4);
        face_art_target(s);
        set_pose(s, 10);
        play_se(5, 1);
    }
    const int hits = art_start_hit_count(*s.art);
    // An action shorter than 12 frames launches its first weapon at frame 0.
    const int first = larger(get_art_action_frames(o.owner, o.art_slot) - 12, 0);
    const int i = o.value;
    // Launches come 11 frames apart, and value counts those already made. With an action of 30
    // frames the first weapon leaves at 18 and the next ones at 29 and 40. The limit THROW_WAIT
    // keeps the later waiting frames out of the schedule.
    if (s.running && o.frame >= 0 && o.frame < THROW_WAIT && i < hits && o.frame == first + 11 * i) {
        const int p = spawn_art_child(row, THROWN_WEAPON, 60);
        BattleObjectRecord& w = obj(p);
        object_variant(w) = i % 3;
        object_hits_left(w) = 1;
        // 1 tells 118 to do its setup at frame 0; from the release on, 118 uses the same field for
        // the row of the weapon's image.
        w.pose_end = 1;
        w.x = o.x;
        w.y = o.y;
        w.mirror = user_mirror(s);
        // The zoom is a code read by 118: 1 points the camera at the flying row, 4 at the aimed
        // cell, 0 leaves it alone.
        object_hit_zoom(w) = i == 0 ? 1 : 0;
        const int kind = art_area_kind(*s.art);
        // For area kinds 6 to 8 each weapon picks its own target, so the later ones also ask for
        // the camera; for other kinds they stay on the target they were made with.
        if (kind >= 6 && kind <= 8) {
            w.target = pick_battle_target(o.owner, o.target, s.art);
            if (i != 0) object_hit_zoom(w) = 4;
        }
        ++o.value;
    }
    // Even when all weapons have left early, the throwing stage lasts at least to frame 36.
    if (s.running && o.value >= hits && o.frame >= 36 && o.frame < THROW_WAIT) o.frame = THROW_WAIT;
    if (s.running && o.frame == THROW_RELEASE) s.u->action_done = 1;
    // The unit's action is reported done at THROW_RELEASE, but the start row stays as long as a
    // thrown row is still its child. Setting the frame again on each call until then is harmless,
    // as the condition stays false while a child lives.
    if (o.frame >= THROW_RELEASE && !has_live_child(row)) o.frame = ART_START_FREE;
    finish_art_start(s);
}

void run_object_type_118(int row) {
    ChildScript c{};
    if (!begin_child_script(row, &c)) return;
    BattleObjectRecord& o = *c.o;
    const int t = o.frame;
    const BattleUnitRecord& u = *c.u;
    // Before the release the throw still belongs to the user's action. If that action has moved
    // on, or the parent row no longer holds a 117, the weapon vanishes; from frame 8 on it flies
    // whatever becomes of its start.
    if (c.running && t < 8 &&
        (u.action_object != o.parent || !is_object_row(o.parent) || obj(o.parent).type != THROW_START)) {
        o.type = 0;
        return;
    }
    BattleObjectRecord* a = c.actor != 0 ? &obj(c.actor) : nullptr;
    const int facing = c.actor != 0 ? actor_facing(c.actor) : -1;
    if (c.running && t == 0 && o.pose_end == 1) {
        open_chain_window(o.owner, row, 0, 8);
        if (c.actor != 0) place_object_at_sprite(c.actor, effect_picture_handle(51), row, -16, 6);
        const BattleGridCellRecord& cell = g_battle_grid[o.target];
        const int gx = cell.x + 327 + GetRand(20);
        // The goal is the aimed cell's point with up to 20 px of scatter each way, and it has to
        // be stored before aim_object_at_point runs on frame 1.
        o.goal = pack_object_goal(gx, cell.y + 294 + GetRand(20));
        face_script_target(o.owner, o.target);
        if (a != nullptr) {
            a->pose = 10;
            // The facing is read anew, because face_script_target may just have turned the actor
            // and `facing` was taken before that.
            a->x += actor_facing(c.actor) * 3;
        }
    }
    if (c.running && a != nullptr && (t == 3 || t == 6)) {
        a->pose = t == 3 ? 28 : 23;
        // Two steps back of 2 px answer the 3 px forward of frame 0, leaving the user 1 px behind
        // where it began.
        a->x -= facing * 2;
    }
    if (c.running && t == 6 && c.actor != 0) {
        const int flash =
            make_art_particle(104, 8, EFFECT_LAYER_UNDER, 25, 25, CENTRE, ADD, 200, ART_WHITE, 0, 0);
        BattleObjectRecord& f = obj(flash);
        f.angle = a->mirror == 1 ? 45 : 315;
        f.pose = 1;
        f.pose_end = 2;
        f.picture_start = 105105000;
        f.picture_end = 103103000;
        f.mirror = o.mirror;
        f.sound = 82;
        place_object_at_sprite(c.actor, effect_picture_handle(104), flash, -19, 12);
    }
    if (c.running && t == 1) aim_object_at_point(row, 1, 24);
    if (c.running && t == 8) {
        if (o.chain_state == 1)
            close_chain_window(o.target, unit_code_side(o.owner), unit_code_slot(o.owner));
        if (object_hit_zoom(o) == 1) request_script_camera(70, row);
        if (object_hit_zoom(o) == 4) request_script_camera(70, ART_SPRITE_CELL + o.target);
        const int mirror = a != nullptr ? a->mirror : o.mirror;
        // From here on pose_end and flicker hold the rows of the image and the glow. 0 in pose_end
        // stands for a weapon without an image.
        o.pose_end = 0;
        const ItemRecord* item = item_row(u.action_item);
        // No image for a weapon that is not an item, not of a weapon kind (1 .. 7) or whose
        // icon does not exist.
        if (item != nullptr && item->kind >= 1 && item->kind <= 7 && item->icon >= 0 &&
            item->icon < ITEM_ICON_COUNT) {
            const int image = alloc_battle_object();
            BattleObjectRecord& w = obj(image);
            w.type = WEAPON_IMAGE;
            w.angle = mirror == 1 ? 45 : 315;
            w.lifetime = 60;
            w.alpha = 255;
            w.colour = ART_WHITE;
            w.layer = EFFECT_LAYER_OVER;
            w.blend = 2;
            w.scale_x = w.scale_y = 100;
            w.x = o.x;
            w.y = o.y;
            w.mirror = mirror;
            // Type 119 looks up the icon through this item number and frees itself when it is 0 or
            // less.
            w.value = u.action_item;
            w.owner = o.owner;
            follow_row(image, row);
            o.pose_end = image;
        }
        const int glow =
            make_art_particle(21, 60, EFFECT_LAYER_OVER, 30, 50, CENTRE, ADD, 240, o.colour, o.x, o.y);
        obj(glow).angle = 270;
        obj(glow).pose_end = 2;
        obj(glow).mirror = mirror;
        follow_row(glow, row);
        o.flicker = glow;
    }
    if (c.running && t > 8) {
        if (follows(o.flicker, row, OBJECT_TYPE_PARTICLE)) {
            const int image = clone_battle_object(o.flicker);
            BattleObjectRecord& g = obj(image);
            // The clone comes with the glow's link. Without cutting it the afterimage would move
            // along with the weapon instead of staying behind as a trail of six frames.
            g.link = 0;
            g.parent = 0;
            g.frame = 0;
            g.lifetime = 6;
            g.pose = 0;
            g.pose_end = 2;
            g.alpha = 120;
        }
        // The weapon moves first and is then tested at its new place. The test stops once no hit
        // is left.
        step_object_to_point(row, o.vx, o.vy, 2);
        if (object_hits_left(o) > 0) test_projectile_hit(row, 6, 30);
    }
    if (c.running && t > 8 && object_hits_left(o) <= 0) {
        // 0 and less than 0 are different endings: at 0 the camera goes to the target's actor if
        // there is one, below 0 only the first weapon asks for it, at the aimed cell.
        if (object_hits_left(o) == 0) {
            const int target = art_target_actor(o.target);
            if (target != 0) request_script_camera(70, target);
        } else if (object_hit_zoom(o) == 1) {
            request_script_camera(70, ART_SPRITE_CELL + o.target);
        }
        o.value = 0;
        // The weapon no longer counts as belonging to its start, while its own image and glow
        // still point to this row and can be found below.
        o.parent = 0;
        // Ends the flight early but leaves ten frames before the row is freed; a frame already
        // past 50 is not turned back.
        if (o.frame < 50) o.frame = 50;
        for (int p : {o.pose_end, o.flicker})
            if (follows(p, row, WEAPON_IMAGE) || follows(p, row, OBJECT_TYPE_PARTICLE))
                obj(p).frame = obj(p).lifetime - 10;
    }
    if (c.running) ++o.frame;
    if (o.frame >= 60) {
        for (int p : {o.pose_end, o.flicker}) {
            if (!follows(p, row, WEAPON_IMAGE) && !follows(p, row, OBJECT_TYPE_PARTICLE)) continue;
            // Both must be detached before the row is freed, or they would follow whatever object
            // takes the row next.
            obj(p).link = 0;
            obj(p).parent = 0;
        }
        o.type = 0;
    }
}

void run_object_type_119(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (o.value <= 0) {
        o.type = 0;
        return;
    }
    if (wait_object_delay(o)) return;
    // The type test keeps the image from following a freed parent; it then stays at its last
    // place. vx and vy serve as the offset from the parent, not as a speed.
    if (o.link >= 1 && o.link <= 3 && is_object_row(o.parent) && obj(o.parent).type > 0) {
        const BattleObjectRecord& p = obj(o.parent);
        o.x = p.x + o.vx;
        o.y = p.y + o.vy;
        if (o.link == 2) {
            o.scale_x = p.scale_x;
            o.scale_y = p.scale_y;
        }
        if (o.link == 3) o.angle = p.angle;
    }
    const ItemRecord* item = item_row(o.value);
    // The icon number is checked before it indexes g_item_icons. Without a valid icon nothing is
    // drawn, but the frame still counts and the row ends as usual.
    if (item != nullptr && item->icon >= 0 && item->icon < ITEM_ICON_COUNT) {
        set_object_brightness(o.colour);
        draw_graph_rotated(o.angle, o.blend, o.alpha, o.x, o.y, g_item_icons[item->icon], o.mirror, o.scale_x,
                           o.scale_y, 1);
    }
    end_object_frame(o);
}

// ---------------------------------------------------------------- 120 and 121

void thrust_offset(int variant, int mirror, int* dx, int* dy, int* angle) {
    // dx is written for a user facing left and negated for one facing right; the angle is stored
    // for both sides instead of being computed.
    struct Move {
        int dx, dy, angle_left, angle_right;
    };
    static constexpr Move MOVES[6] = {{-12, -12, 40, 320}, {0, 12, 90, 90},    {12, -12, 320, 40},
                                      {0, -12, 90, 90},    {-12, 12, 320, 40}, {12, 12, 40, 320}};
    // An unknown variant falls back to the first move. For variant 0 a user facing left gets dx
    // -12 and angle 40, one facing right dx 12 and angle 320.
    const Move& m = MOVES[variant >= 0 && variant < 6 ? variant : 0];
    *dx = mirror == 1 ? -m.dx : m.dx;
    *dy = m.dy;
    *angle = mirror == 1 ? m.angle_right : m.angle_left;
}

void run_object_type_120(int row) {
    ArtScript s{};
    if (!begin_start(row, COLOUR_120, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int first = larger(get_art_action_frames(o.owner, o.art_slot), 16);
    const int hits = clamp_hits(*s.art, THRUST_MAX_HITS);
    if (s.running && o.frame == 0) {
        open_chain_window(o.owner, row, 1, first / 2);
        const int tint = spawn_screen_tint(4, ART_DARK, 10, first + 15, 3, 4, 0, 255);
        // One thrust takes 6 frames, so each one after the first lengthens the tint by 6: first =
        // 16 and three hits give 31 + 12 = 43.
        obj(tint).lifetime += 6 * hits - 6;
        obj(tint).frame = 0;
    }
    if (s.running && o.frame == first / 2 && o.value == 0) {
        for (int i = 0; i < hits; ++i) {
            const int hit = spawn_art_child(row, 121, 6);
            BattleObjectRecord& h = obj(hit);
            // All thrusts are made in one call and queue up through negative frames: the third
            // starts at -12 and so begins when the second has played its 6 frames.
            h.frame = -6 * i;
            // Thrusts 7 to 12 go through the six moves again.
            object_variant(h) = i < 6 ? i : i - 6;
            object_hit_zoom(h) = i == 0 ? 50 : 0;
            // Only the last thrust carries the chain state. The window was opened on the start's
            // row for the whole series, so the earlier thrusts must not act on it.
            h.chain_state = i == hits - 1 ? o.chain_state : 0;
            ++o.value;
        }
        o.frame = THRUST_END;
    }
    finish_art_start(s);
}

void run_object_type_121(int row) {
    ArtScript s{};
    if (!enter_art_hit(row, &s)) return;
    BattleObjectRecord& o = *s.o;
    if (s.running && o.frame == 0) {
        face_art_target(s);
        // Maps each of the six moves to a swing style; the same clamped variant picks the offset
        // and angle below, so swing and streak belong together.
        static constexpr int STYLES[6] = {0, 1, 3, 2, 3, 0};
        const int v = object_variant(o) >= 0 && object_variant(o) < 6 ? object_variant(o) : 0;
        spawn_swing(s, 6, 103, 25, 25, 250, STYLES[v], 5, 0);
        if (s.actor != 0) {
            const int mirror = obj(s.actor).mirror;
            int dx = 0, dy = 0, angle = 0;
            thrust_offset(v, mirror, &dx, &dy, &angle);
            const int streak =
                make_art_particle(112, 16, EFFECT_LAYER_OVER, 24, 80, CENTRE, ADD, 240, o.colour, 0, 0);
            const int line =
                make_art_particle(95, 16, EFFECT_LAYER_OVER, 0, 500, CENTRE, ADD, 250, o.colour, 0, 0);
            obj(streak).frame = -2;
            obj(streak).pose = 23;
            obj(streak).pose_end = 100;
            obj(line).scale_x_step = 10;
            obj(line).pose_end = 2;
            obj(line).sound = 13;
            for (int p : {streak, line}) {
                BattleObjectRecord& q = obj(p);
                q.flicker = 20;
                q.mirror = mirror;
                place_object_at_sprite(s.actor, effect_picture_handle(q.picture), p, 0, -8);
                // The offset has to follow place_object_at_sprite, which sets x and y. Each
                // picture is centred by its own size first, so streak and line cross at one point.
                q.x += dx;
                q.y += dy;
                q.angle = angle;
            }
            // Copied after the loop because the copy gets its position and angle from the streak.
            copy_art_particle(streak, 111, 120, ART_WHITE);
        }
    }
    // Frame 5 is the last of the six frames a thrust lives.
    if (s.running && o.frame == 5) {
        apply_hit_camera(s);
        resolve_art_hit(s);
        show_art_results(s, {1, 0, 6, true, 0, false}, nullptr);
    }
    finish_art_hit(s);
}

// ---------------------------------------------------------------- 123 and 124

void run_object_type_123(int row) {
    ArtScript s{};
    if (!begin_start(row, COLOUR_123, &s)) return;
    // The hits are not marked as first or later, since 124 plays the same wind-up for each.
    schedule_art_hits(s, PLAN_123);
    finish_art_start(s);
}

void run_object_type_124(int row) {
    ArtScript s{};
    if (!enter_art_hit(row, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int l = o.lifetime;
    if (s.running && o.frame == 0) {
        open_chain_window(o.owner, row, 0, l * 85 / 100);
        set_pose(s, 8);
        // The user draws back 8 px here and returns at frame 2, so the hit leaves its x unchanged.
        step_user(s, -8);
        play_se(5, 1);
    }
    if (s.running && o.frame == 2) step_user(s, 8);
    if (s.running && o.frame == 8) {
        if (s.actor != 0) obj(s.actor).y += 1;
        face_art_target(s);
        // The swing starts at frame 8 and lasts l - 8 frames, so it ends with the row.
        spawn_weapon_swing(s, l - 8, 1, 0);
    }
    if (s.running && o.frame == l - 1) {
        apply_hit_camera(s);
        resolve_art_hit(s);
        show_art_results(s, {1, 0, 5, true, 10, false}, rock_impact);
    }
    finish_art_hit(s);
}

// ---------------------------------------------------------------- 125 and 126

void run_object_type_125(int row) {
    ArtScript s{};
    if (!begin_start(row, COLOUR_125, &s)) return;
    const int hits = art_start_hit_count(*s.art);
    // Each hit adds 5 frames to the single row that carries them all: three hits give 40.
    start_single_row(s, 126, 5 * hits + 25, larger(get_art_action_frames(s.o->owner, s.o->art_slot), 26));
    finish_art_start(s);
}

void run_object_type_126(int row) {
    ArtScript s{};
    if (!enter_art_hit(row, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int l = o.lifetime, h = l / 2, f = o.frame;
    if (s.running && f == 0) {
        open_chain_window(o.owner, row, 0, l * 85 / 100);
        // Puts the user in its standing place first, so that the step back and the lunge are
        // measured from there.
        place_unit_sprite(o.owner);
        set_pose(s, 8);
        step_user(s, -8);
        play_se(5, 1);
    }
    if (s.running && s.actor != 0 && f >= h && f <= h + 10) {
        BattleObjectRecord& a = obj(s.actor);
        // Stages 0 and 1 move 5 px forward in each of their six frames, 30 px in all; from stage 2
        // on the five remaining frames go 5 px back. The y goes 4 px down in each frame of stage 0
        // and 4 px up afterwards, with the ground y kept equal to it.
        const int stage = (f - h) / 3;  // 0 .. 2 the lunge, 3 the step back (5 frames)
        a.pose = stage == 0 ? 10 : stage == 1 ? 7 : 11;
        step_user(s, stage < 2 ? 5 : -5);
        a.y += stage == 0 ? 4 : -4;
        actor_ground_y(a) = a.y;
    }
    if (s.running && s.actor != 0 && f >= h && f <= h + 7) {
        const int size = 10 + GetRand(5);
        const int spark =
            make_art_particle(14, 10, EFFECT_LAYER_OVER, size, size, CENTRE, ADD, 120, ART_WHITE, 0, 0);
        obj(spark).scale_x_step = obj(spark).scale_y_step = 4;
        obj(spark).pose = 1;
        place_object_at_sprite(s.actor, effect_picture_handle(14), spark, 0, 20);
    }
    if (s.running && s.actor != 0 && f == h + 3) {
        const int flash =
            make_art_particle(104, l / 3, EFFECT_LAYER_OVER, 140, 140, CENTRE, ADD, 240, o.colour, 0, 0);
        BattleObjectRecord& q = obj(flash);
        q.pose = 1;
        q.sound = 77;
        q.picture_start = 105105000;
        q.picture_end = 103103000;
        q.mirror = obj(s.actor).mirror;
        place_object_at_sprite(s.actor, effect_picture_handle(104), flash, -10, 0);
        copy_art_particle(flash, 104, 160, ART_WHITE);
    }
    // Hits start five frames into the lunge, on frames that divide by 3, until pose_end runs out.
    // With three hits l is 40 and h is 20, so they fall on 27, 30 and 33.
    if (s.running && f >= h + 5 && o.phase_a == 0 && o.pose_end > 0) {
        if (object_hit_zoom(o) > 0) request_script_camera(70, ART_SPRITE_CELL + o.target);
        --o.pose_end;
        resolve_script_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
        // The chain window is closed only with the last hit, once pose_end has just reached 0.
        if (o.chain_state == 1 && o.pose_end == 0)
            close_chain_window(o.target, unit_code_side(o.owner), unit_code_slot(o.owner));
        s.u->chain_window = 0;
        s.u->chain_ring = 0;
        ArtResultLook look{1, 0, 5, true, 10, false};
        look.random_delay = 3;
        show_art_results(s, look, jab_impact);
    }
    // The row counts its own frame and frees itself at l instead of going through finish_art_hit.
    // phase_a is taken from the new frame, so on the next call it matches that call's frame.
    if (s.running) {
        ++o.frame;
        o.phase_a = o.frame % 3;
    }
    if (o.frame >= l) o.type = 0;
}

// ---------------------------------------------------------------- 127 and 128

void run_object_type_127(int row) {
    ArtScript s{};
    if (!begin_start(row, COLOUR_127, &s)) return;
    BattleObjectRecord& o = *s.o;
    if (s.running && o.frame == 0) {
        const int first = larger(get_art_action_frames(o.owner, o.art_slot), 28);
        const int tint = spawn_screen_tint(4, ART_DARK, 255, first + 15, 0, 12, 2, 225);
        // 18 is the gap between waves in PLAN_127: first = 28 and three waves give 43 + 36 = 79
        // frames.
        obj(tint).lifetime += 18 * art_start_hit_count(*s.art) - 18;
    }
    schedule_art_hits(s, PLAN_127);
    finish_art_start(s);
}

void run_object_type_128(int row) {
    ArtScript s{};
    if (!enter_art_hit(row, &s)) return;
    BattleObjectRecord& o = *s.o;
    // m is the frame the wave is let go, three frames after the swing at l / 2.
    const int l = o.lifetime, m = l / 2 + 3, t = o.frame;
    // Until frame 13 the wave depends on its start still being the user's action; after that it
    // runs on alone.
    if (s.running && t < 13 &&
        (s.u->action_object != o.parent || !is_object_row(o.parent) || obj(o.parent).type != WAVE_START)) {
        o.type = 0;
        return;
    }
    const int mirror = user_mirror(s);
    const bool first = object_hit_zoom(o) == 1;
    if (s.running && t == 0) {
        open_chain_window(o.owner, row, 0, l / 2);
        put_row_at_user(s, -20, 32);
        // Later waves start up to 15 px higher or lower, in steps of 3, so they do not lie on top
        // of one another.
        if (!first) o.y += 3 * GetRand(10) - 15;
        set_pose(s, 7);
        face_art_target(s);
    }
    if (s.running && first && s.actor != 0 && t == 0) {
        const int aura =
            make_art_particle(29, l / 2, EFFECT_LAYER_OVER, 40, 60, CENTRE, ADD, 240, o.colour, 0, 0);
        BattleObjectRecord& q = obj(aura);
        q.angle = obj(s.actor).mirror == 1 ? 45 : 315;
        q.pose = 3;
        q.pose_end = 25;
        q.flicker = 5;
        q.mirror = obj(s.actor).mirror;
        place_object_at_sprite(s.actor, effect_picture_handle(29), aura, -31, -15);
        copy_art_particle(aura, 28, 180, ART_WHITE, 41);
    }
    // Only the first wave charges: six streaks at frame 3, then one a frame until eleven frames
    // before the swing. With l = 40 that is frames 3 to 9.
    if (s.running && first && s.actor != 0 && t >= 3 && t <= l / 2 - 11) {
        for (int k = 0; k < (t == 3 ? 6 : 1); ++k) {
            const int life = 8 + GetRand(6);
            const int w = 20 + GetRand(60);
            const int alpha = 150 + GetRand(100);
            const int streak =
                make_art_particle(119, life, EFFECT_LAYER_OVER, w, 400, BOTTOM, ADD, alpha, o.colour, 0, 0);
            BattleObjectRecord& q = obj(streak);
            q.angle = GetRand(360);
            q.spin = GetRand(6) - 3;
            q.frame = -GetRand(3);
            q.pose_end = 25;
            place_object_at_sprite(s.actor, effect_picture_handle(119), streak, -21, -4);
            copy_art_particle(streak, 118, 180, ART_WHITE);
        }
    }
    if (s.running && t == l / 2) spawn_swing(s, 6, 103, 25, 65, 240, 0, 0, 0);
    if (s.running && t == m) {
        const int target = art_target_actor(o.target);
        if (first && target != 0) request_script_camera(70, target);
        if (o.chain_state == 1)
            close_chain_window(o.target, unit_code_side(o.owner), unit_code_slot(o.owner));
        const int wave =
            make_art_particle(102, 30, EFFECT_LAYER_OVER, 80, 80, BOTTOM, ADD, 240, o.colour, o.x, o.y);
        BattleObjectRecord& w = obj(wave);
        w.pose = 23;
        w.pose_end = 2;
        w.flicker = 3;
        w.mirror = mirror;
        follow_row(wave, row);
        const int white = copy_art_particle(wave, 101, 200, ART_WHITE);
        const int mirrored = copy_art_particle(white, 102, 240, o.colour);
        BattleObjectRecord& r = obj(mirrored);
        // The second pair is the wave turned upside down and flattened to a fifth: a height of 80
        // becomes 16.
        r.scale_y = obj(white).scale_y * 20 / 100;
        r.angle = 180;
        r.vy = -2;
        r.mirror = 1 - mirror;
        copy_art_particle(mirrored, 101, 200, ART_WHITE, 70);
        // The rows of the coloured wave and its flattened twin are kept for the afterimages below;
        // their white copies are not needed again.
        o.pose_end = wave;
        o.flicker = mirrored;
    }
    if (s.running && t >= m + 1) {
        if (follows(o.pose_end, row, OBJECT_TYPE_PARTICLE)) {
            const int after = clone_battle_object(o.pose_end);
            BattleObjectRecord& q = obj(after);
            // Cutting link and parent leaves the afterimage where it was made, and frame 0 gives
            // it its full new lifetime rather than the rest of the wave's.
            q.link = q.parent = q.frame = q.motion = q.pose = 0;
            q.lifetime = 16;
            q.pose_end = 2;
            q.alpha = 150;
            q.blend = ADD;
            q.scale_y = q.scale_y * 80 / 100;
            q.scale_y_step = -10;
        }
        if (follows(o.flicker, row, OBJECT_TYPE_PARTICLE)) {
            const int after = clone_battle_object(o.flicker);
            BattleObjectRecord& q = obj(after);
            q.link = q.parent = q.frame = q.motion = q.pose = 0;
            q.lifetime = 6;
            q.pose_end = 2;
            q.alpha = 150;
        }
    }
    if (s.running && t >= m) {
        const int target = art_target_actor(o.target);
        // Without an actor on the target the distance is set far outside the band of 40 px, and
        // the wave passes without a hit.
        const int dx = target != 0 ? o.x - obj(target).x : 1000;
        // The wave moves 24 px a frame and the band is 80 px wide, so it cannot jump over the
        // target. link is free on this row, which follows nothing, and marks that the one hit has
        // been made.
        if (target != 0 && dx >= -40 && dx <= 40 && o.link == 0) {
            o.link = 1;
            resolve_script_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
            HitResultLook look;
            look.stop_below_one = true;
            // Called for each result shown; its parameter l hides the lifetime l. The popup point
            // is set to 0, 0 first, and that is what remains when the struck unit has no actor.
            show_hit_results(row, look, [&](int h, HitResultLook& l) {
                const int struck = script_actor(g_hit_results[h].target);
                l.popup_x = l.popup_y = 0;
                if (struck == 0) return;
                get_sprite_point(struck, &l.popup_x, &l.popup_y, 5);
                const int angle = slash_angle();
                spawn_cut_impact(angle, struck, -GetRand(2), 80, 120, o.colour, mirror, 80);
                jab_spark(o.colour, l.popup_x, l.popup_y, -GetRand(2));
            });
        }
        // Movement begins the frame after the release. With l = 40 the wave is let go at 23 and
        // moves on frames 24 to 59, 36 * 24 = 864 px.
        if (t > m) o.x += (mirror == 1 ? 24 : -24);
    }
    if (s.running) ++o.frame;
    // The row lives to frame 60 whatever its lifetime says; l only times the stages before the
    // release.
    if (o.frame >= 60) o.type = 0;
}
