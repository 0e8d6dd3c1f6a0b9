/*
 * Plays four close-range arts as frame-by-frame scripts, each call carrying one object row a frame
 * further. A shared driver prepares the art, holds the user and braces the targets, then passes
 * the frame to a cue function, which compares it with fixed numbers to move sprites, spawn
 * particles, play sounds and resolve hits. The row's x, y and angle stand for the user's hand, so
 * the row has to be placed before the effects that start from it. Lifted units, hidden weapons and
 * a changed art area last across frames, and the clean-up at the end puts them back for a row
 * still in progress.
 */
#include "battle_objects/melee_timelines.h"

#include <initializer_list>

#include "battle/battle_setup.h"
#include "battle/timing_inputs.h"
#include "battle_objects/art_script_frame.h"
#include "battle_objects/edge_streaks.h"
#include "battle_objects/effect_common.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_table.h"
#include "battle_objects/object_types_100_109.h"
#include "battle_objects/result_visuals.h"
#include "battle_objects/script_steps.h"
#include "battle_objects/weapon_strike.h"
#include "kit/kit.h"
#include "shell/sound_effects.h"
#include "speech/battle_quips.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"

namespace {

constexpr int ADD = 5;
constexpr int SUB = 6;
constexpr int CENTRE = 1;
constexpr int BOTTOM = 2;
constexpr int HAND_TAG = 4649;   // particles that ride on the row
constexpr int BLADE_TAG = 8388;  // 136's orb and blade
constexpr int SHADOW_FOLLOWS = 99;
// Targets are braced up to and including this frame. Type 122 ends earlier and is braced
// throughout, while 116 plays its frames 310 to 319 without bracing.
constexpr int BRACE_LAST = 309;
// Takes the millions place of the art's area while 122 lands its small hits.
constexpr int AREA_KIND_FIELD = 3;

// GetRand includes its upper bound, so both ends can come up: rand_between(100, 120) adds 0 to 20
// to 100. It needs a <= b.
int rand_between(int a, int b) { return a + GetRand(b - a); }
BattleObjectRecord& obj(int row) { return g_battle_objects[row]; }
// An almost even split: of the 257 values 0 to 256, the 129 above 127 go behind the units and the
// other 128 in front.
int layer_2_or_3() { return GetRand(256) > 127 ? EFFECT_LAYER_UNDER : EFFECT_LAYER_OVER; }

// Characters count from 1, so row 0 and anything past the table give -1. The cues use it when they
// place the user itself on another sprite, so that the offset is reckoned with the user's own
// picture.
int user_picture(const ArtScript& s) {
    const int c = s.u->character;
    return c >= 1 && c < CHARACTER_ROWS ? g_character_sprites[c][0] : -1;
}

// A particle as the timelines make most of them: layer 2, centred, add.
int glow_particle(int picture, int w, int h, int life, int alpha, int colour, int x = 0, int y = 0) {
    return make_art_particle(picture, life, EFFECT_LAYER_OVER, w, h, CENTRE, ADD, alpha, colour, x, y);
}

// Puts the particle on the sprite with the offset (the size of its own picture).
void put_at(int sprite, int particle, int dx, int dy) {
    // With a sprite of 0 there is nothing to stand on, and the particle keeps the position it was
    // made with. Placement sets x and y, so a further shift has to be added after this call.
    if (sprite != 0)
        place_object_at_sprite(sprite, effect_picture_handle(obj(particle).picture), particle, dx, dy);
}

void put_row_at_user(const ArtScript& s, int dx, int dy) {
    // Measured with picture 1 and not with anything the row carries, so the hand offsets in the
    // cues mean the same in each timeline.
    if (s.actor != 0) place_object_at_sprite(s.actor, effect_picture_handle(1), s.row, dx, dy);
}

int facing(const ArtScript& s) { return s.actor != 0 ? actor_facing(s.actor) : -1; }

void user_move(const ArtScript& s, int forward, int dy) {
    if (s.actor == 0) return;
    // Forward is counted along the facing: with a facing of -1, a step of 4 lowers x by 4, so one
    // cue serves both sides. dy is not mirrored.
    obj(s.actor).x += facing(s) * forward;
    obj(s.actor).y += dy;
}

void user_pose(const ArtScript& s, int pose) {
    if (s.actor != 0) obj(s.actor).pose = pose;
}

void user_weapon_hidden(const ArtScript& s, int hidden) {
    if (s.actor != 0) actor_hide_weapon(obj(s.actor)) = hidden;
}

// The shadow particle of an actor, 0 when it has none.
int shadow_of(int actor) {
    if (actor == 0) return 0;
    const int row = actor_shadow(obj(actor));
    return is_object_row(row) && obj(row).type == OBJECT_TYPE_PARTICLE ? row : 0;
}

// The shadow stays on the ground and fades (a leap), or follows its actor again.
void fade_shadow(int actor, int alpha_step) {
    const int sh = shadow_of(actor);
    if (sh == 0) return;
    BattleObjectRecord& p = obj(sh);
    // Motion 0 lets go of the actor before it leaves the ground. The clamp allows a call on every
    // frame of a leap: ten calls of -20 take 200 off alpha, and the twenty that 129 makes for its
    // target stop at 0 instead of going negative.
    p.motion = 0;
    p.alpha += alpha_step;
    if (p.alpha < 0) p.alpha = 0;
    if (p.alpha > 255) p.alpha = 255;
}

void follow_shadow(int actor) {
    // Sets the motion alone and leaves alpha as it stands. Actor 0 and an actor without a shadow
    // are passed over, so callers need no check of their own.
    if (const int sh = shadow_of(actor)) obj(sh).motion = SHADOW_FOLLOWS;
}

void charge_aura(const ArtScript& s) {
    const int aura = spawn_art_child(s.row, TYPE_CHARGE_AURA, 100);
    obj(aura).frame = -10;
    object_variant(obj(aura)) = 4;
}

void glow(const ArtScript& s, int vy) {
    if (s.actor == 0) return;
    const int g = spawn_glow_copy(s.art->glow, s.actor);
    // Only a non-zero vy replaces the speed the copy was spawned with. The spawn may not yield a
    // row, so the result is tested before it is used as an index.
    if (is_object_row(g) && vy != 0) obj(g).vy = vy;
}

void quip(const ArtScript& s, int event) {
    trigger_battle_quip(s.o->owner, event, unit_on_cell(s.o->target), s.o->art_slot);
}

// A hit of a timeline: the damage bonus around one resolution, then the heavy reactions
// without their flash copies.
void timeline_hit(const ArtScript& s, int bonus, int point_dy, ArtImpact impact, int random_delay = 0) {
    // The bonus must be in place before the hit is resolved and is cleared straight after, so it
    // cannot carry over into the unit's later hits. It goes back to 0, not to an earlier value.
    // The display comes last because it shows what the resolution produced.
    s.u->power_adjust = bonus;
    resolve_art_hit(s);
    s.u->power_adjust = 0;
    ArtResultLook look{2, 0, point_dy, true, 0, true};
    look.random_delay = random_delay;
    show_art_results(s, look, impact);
}

// The frame of a timeline around its cues: the entry, the held user and braced targets,
// the cues, the advance and the end after putting the user back on its cell.
void run_timeline(int row, int colour, int length, void (*cues)(const ArtScript&)) {
    ArtScript s{};
    if (!enter_art_start(row, colour, &s)) return;
    BattleObjectRecord& o = *s.o;
    if (s.running) {
        s.u->wait_counter = ART_USER_HOLD_WAIT;
        if (o.frame <= BRACE_LAST) brace_art_targets(row);
        cues(s);
        // The frame rises after the cues, so they see 0 to length - 1. With 116's length of 320,
        // the cue at 319 still runs, the frame becomes 320 and the block below ends the row in the
        // same call.
        ++o.frame;
        // A six-step counter that starts moving once the new frame is past 140. The landing rings
        // of 129 wait for its 0, which gives one ring every sixth frame.
        if (o.frame > 140) o.phase_a = (o.phase_a + 1) % 6;
    }
    if (o.frame >= length) {
        place_unit_sprite(o.owner);
        o.type = 0;
    }
}

// ---------------------------------------------------------------- 116

void leap_strike(const ArtScript& s) {
    // Everything bursts from the row's x and y, which the cue has set at the user's hand on the
    // same frame. The two beams point opposite ways, and the hit is resolved last, with the
    // effects already in place.
    const BattleObjectRecord& o = *s.o;
    const int c = o.colour;
    for (int angle : {270, 90}) {
        const int beam =
            make_art_particle(109, 16, EFFECT_LAYER_UNDER, 500, 200, BOTTOM, ADD, 240, c, o.x, o.y);
        obj(beam).angle = angle;
        obj(beam).pose_end = 35;
        copy_art_particle(beam, 110, 180, ART_WHITE);
    }
    const int flash = glow_particle(83, 100, 100, 20, 240, c, o.x, o.y);
    obj(flash).pose = 3;
    obj(flash).pose_end = 16;
    obj(flash).flicker = 5;
    copy_art_particle(flash, 82, 120, ART_WHITE, 42);
    for (int k = 0; k < 32; ++k) {
        // The draws are named one by one so that their order is fixed. Size comes out at 10 to 40,
        // life at 12 to 18 and alpha at 80 to 130.
        const int size = 10 + GetRand(30);
        const int life = 12 + GetRand(6);
        const int alpha = 80 + GetRand(50);
        const int x = o.x + GetRand(20) - 10;
        const int y = o.y + GetRand(20) - 10;
        const int spark =
            make_art_particle(12, life, EFFECT_LAYER_OVER, size, size, CENTRE, SUB, alpha, ART_WHITE, x, y);
        obj(spark).pose_end = 15;
        move_object_by_angle(-1, spark, 2, 10 + GetRand(5));
        obj(spark).vx /= 2;
        obj(spark).vy /= 2;
    }
    for (int k = 0; k < 6; ++k) {
        // Width grows about four times as fast as height: a g of 34 gives steps of 34 and 8. The
        // start frames 0, -2 and so on to -10 bring the six streaks in one after another.
        const int g = 30 + GetRand(10);
        const int w = 50 + GetRand(10);
        const int h = 10 + GetRand(5);
        const int life = 10 + GetRand(4);
        const int streak = glow_particle(94, w, h, life, 80, ART_WHITE, o.x, o.y);
        obj(streak).blend = 0;
        obj(streak).scale_x_step = g;
        obj(streak).scale_y_step = g / 4;
        obj(streak).frame = -2 * k;
    }
    const int target = art_target_actor(o.target);
    // Without a target actor the camera stays where it is, but the hit is still resolved.
    if (target != 0) request_script_camera(70, target);
    timeline_hit(s, 0, 5, nullptr);
}

// Gathers the aura at the hand during the hover. The core and the streaks name the row as parent
// and ride on it, so each later put_row_at_user carries them along, and their life of 80 from
// frame 195 reaches past the strike at 270. The six rings are not tied to the row.
void leap_aura(const ArtScript& s) {
    const BattleObjectRecord& o = *s.o;
    const int c = o.colour;
    const int aura = glow_particle(1, 100, 100, 80, 240, c, o.x, o.y);
    BattleObjectRecord& a = obj(aura);
    a.pose = 3;
    a.pose_end = 2;
    a.flicker = 5;
    a.trail = HAND_TAG;
    a.link = 1;
    a.parent = s.row;
    const int copy = copy_art_particle(aura, 9, 200, ART_WHITE, 41);
    obj(copy).scale_x = obj(copy).scale_y = 25;
    for (int k = 0; k < 6; ++k) {
        const int ring = glow_particle(1, 100, 100, 8, 60, c, o.x, o.y);
        obj(ring).scale_x_step = obj(ring).scale_y_step = 20;
        obj(ring).frame = -k;
        obj(ring).pose = 3;
        obj(ring).pose_end = 2;
        obj(ring).flicker = 5;
    }
    for (int k = 0; k < 16; ++k) {
        // Odd streaks are narrow and quick, even ones can be broad and slow: width 10 to 30 with
        // spin 3 to 5, against width 10 to 100 with spin 1 to 3.
        const int w = k % 2 == 1 ? 10 + GetRand(20) : 10 + GetRand(90);
        const int streak = make_art_particle(0, 80, EFFECT_LAYER_OVER, w, 100, BOTTOM, ADD, 240, c, o.x, o.y);
        BattleObjectRecord& p = obj(streak);
        p.angle = GetRand(360);
        p.frame = -GetRand(3);
        p.pose = 3;
        p.pose_end = 25;
        p.flicker = 6;
        p.spin = 1 + GetRand(2) + (k % 2 == 1 ? 2 : 0);
        p.trail = HAND_TAG;
        p.link = 1;
        p.parent = s.row;
    }
}

// Leap, hover and dive. The user rises 10 x 30 = 300, is set over the target's cell with an offset
// of -403, comes down 12 x 20 = 240, hovers while the aura gathers, then drops 6 x 20 = 120 into
// the strike at 270. That leaves 43 of the offset, so a change to one of these frame ranges also
// changes the landing height.
void cue_116(const ArtScript& s) {
    BattleObjectRecord& o = *s.o;
    const int f = o.frame;
    if (f <= 134) glow(s, 0);
    if (f >= 165 && f <= 264) {
        glow(s, -20);
        spawn_edge_streaks(o.colour, 1);
    }
    if (f >= 265 && f <= 319) glow(s, 0);
    if (f == 0 && s.actor != 0) request_script_camera(ART_START_ZOOM, s.actor);
    if (f == 1) charge_aura(s);
    if (f == 20) spawn_screen_tint(4, ART_DARK, 0, 300, 0, 4, 0, 255);
    if (f == 30) quip(s, QUIP_ART_START);
    if (f == 120) {
        play_se(75, 0);
        play_se(76, 0);
        user_pose(s, 5);
    }
    if (f >= 121 && f <= 144) spawn_edge_streaks(o.colour, 0);
    if (f >= 125 && f <= 134) {
        user_move(s, 0, -30);
        user_pose(s, 2);
        fade_shadow(s.actor, -20);
        // Ten calls with 30 and -20 here are undone by ten with -30 and 20 at frames 255 to 264.
        // The two ranges have to stay equally long, or the other units end up displaced.
        lift_other_units(s, 30, -20, 200, 0);
    }
    if (f == 135 && s.actor != 0) {
        // The drop point is taken from the cell and not from an actor on it, so it does not depend
        // on a unit standing there. The shift of -50 applies only to a user with mirror 1.
        const int dx = obj(s.actor).mirror == 1 ? -50 : 0;
        place_object_at_sprite(ART_SPRITE_CELL + o.target, user_picture(s), s.actor, dx, -403);
    }
    if (f == 165) play_se(5, 1);
    if (f >= 165 && f <= 176) {
        user_move(s, 0, 20);
        user_pose(s, 8);
    }
    // Has to come before leap_aura, which reads the row's x and y at frame 195. The later ranges
    // use other offsets because the hand moves with the pose.
    if (f >= 195 && f <= 229) put_row_at_user(s, 7, -23);
    if (f == 195) leap_aura(s);
    if (f == 230) play_se(51, 1);
    if (f >= 230 && f <= 264) {
        put_row_at_user(s, -26, -4);
        user_pose(s, 7);
    }
    if (f == 250) quip(s, QUIP_FINISHER);
    if (f >= 255 && f <= 264) lift_other_units(s, -30, 20, 30, 0);
    if (f >= 265 && f <= 270) {
        put_row_at_user(s, -22, 45);
        user_move(s, 0, 20);
        user_pose(s, 9);
    }
    if (f == 270) leap_strike(s);
    // The last frame this timeline plays: the shadow takes hold of the user again just before the
    // driver puts the user back on its cell.
    if (f == 319) follow_shadow(s.actor);
}

// ---------------------------------------------------------------- 122

void storm_particles(const ArtScript& s, bool first) {
    const int c = s.o->colour;
    // The first frame lays down a full cloud of 6 streaks, 10 slashes and 6 sparks, not counting
    // their white copies. Each of the next 77 frames adds 1, 3 and 2, enough to keep the storm
    // going because the particles live only 7 to 14 frames.
    for (int k = 0; k < (first ? 6 : 1); ++k) {
        const int w = 20 + GetRand(80);
        const int alpha = 150 + GetRand(100);
        const int life = 8 + GetRand(6);
        const int streak =
            make_art_particle(119, life, EFFECT_LAYER_OVER, w, 400, BOTTOM, ADD, alpha, c, 0, 0);
        BattleObjectRecord& p = obj(streak);
        p.angle = GetRand(360);
        p.spin = GetRand(6) - 3;
        p.frame = -GetRand(3);
        p.pose = 23;
        p.pose_end = 25;
        p.flicker = 21;
        p.layer = layer_2_or_3();
        put_at(s.actor, streak, -30, 5);
        copy_art_particle(streak, 118, 150, ART_WHITE);
    }
    for (int k = 0; k < (first ? 10 : 3); ++k) {
        const int w = 10 + GetRand(30);
        const int alpha = 150 + GetRand(100);
        const int life = 7 + GetRand(4);
        const int slash = make_art_particle(96, life, EFFECT_LAYER_OVER, w, 350, BOTTOM, ADD, alpha, c, 0, 0);
        BattleObjectRecord& p = obj(slash);
        p.frame = -GetRand(3);
        p.pose = 23;
        p.pose_end = 25;
        p.flicker = 21;
        // About half the slashes start along a vertical line at x 266 with angles 45 to 135, the
        // rest along a horizontal line at y 189 with angles 135 to 225. The two fans are thus
        // centred on 90 and 180.
        if (GetRand(100) < 50) {
            p.x = 266;
            p.y = 169 + GetRand(360);
            p.angle = 45 + GetRand(90);
        } else {
            p.x = 326 + GetRand(480);
            p.y = 189;
            p.angle = 135 + GetRand(90);
        }
        p.layer = layer_2_or_3();
        copy_art_particle(slash, 95, 150, ART_WHITE);
    }
    for (int k = 0; k < (first ? 6 : 2); ++k) {
        const int size = 20 + GetRand(60);
        const int life = 7 + GetRand(4);
        const int x = 266 + GetRand(480);
        const int y = 209 + GetRand(360);
        const int spark = glow_particle(1, size, size, life, 240, c, x, y);
        BattleObjectRecord& p = obj(spark);
        p.angle = GetRand(360);
        p.pose = 3;
        p.pose_end = 15;
        p.flicker = 5;
        p.layer = layer_2_or_3();
        const int copy = copy_art_particle(spark, 32, 150, ART_WHITE);
        obj(copy).scale_x = obj(copy).scale_y = 30;
    }
}

void crossing_slashes(const ArtScript& s) {
    if (s.actor == 0) return;
    struct Slash {
        int dx, dy, angle, delay;
    };
    // Two pairs of opposite strokes, 135 with 315 and 225 with 45, make the cross. The second pair
    // starts at frame -4 and so follows four frames behind the first.
    static constexpr Slash SLASHES[4] = {{9, -9, 135, 0}, {-9, 9, 315, 0}, {9, 9, 225, -4}, {-9, -9, 45, -4}};
    const bool left = obj(s.actor).mirror == 0;
    for (int k = 0; k < 4; ++k) {
        const Slash& l = SLASHES[k];
        const int p =
            make_art_particle(104, 6, EFFECT_LAYER_UNDER, 20, 20, CENTRE, ADD, 200, ART_WHITE, 0, 0);
        BattleObjectRecord& q = obj(p);
        q.pose = 1;
        q.pose_end = 2;
        q.frame = l.delay;
        q.angle = l.angle;
        // A mirrored user plays the same pictures in the opposite order, so the stroke runs the
        // other way.
        q.picture_start = left ? 103103000 : 105105000;
        q.picture_end = left ? 105105000 : 103103000;
        // Only the first stroke carries the sound; otherwise it would start four times for one
        // cross.
        if (k == 0) q.sound = 36;
        put_at(s.actor, p, 0, 2);
        q.x += l.dx;
        q.y += l.dy;
    }
}

// Sixteen rays fanned round (x, y), every other one a third as wide, each with a white core.
void spawn_ray_burst(int x, int y, int c) {
    for (int k = 0; k < 16; ++k) {
        // The draws are taken one by one: the order of a call's arguments is the compiler's.
        const int w = rand_between(100, 120);
        const int life = rand_between(12, 18);
        const int alpha = rand_between(150, 250);
        const int ray = make_art_particle(119, life, EFFECT_LAYER_OVER, k % 2 == 1 ? w / 3 : w, 400, BOTTOM,
                                          ADD, alpha, c, x, y);
        BattleObjectRecord& p = obj(ray);
        // Steps of 22 with up to 10 of jitter: ray 0 falls in -5 to 5, ray 1 in 17 to 27 and ray
        // 15 in 325 to 335. Neighbours keep at least 12 between them, so the fan has no doubled
        // rays.
        p.angle = -5 + 22 * k + GetRand(10);
        p.frame = -GetRand(3);
        p.pose = 23;
        p.pose_end = 25;
        p.flicker = 21;
        p.layer = layer_2_or_3();
        copy_art_particle(ray, 118, 150, ART_WHITE);
    }
}

void storm_burst(const ArtScript& s) {
    const int c = s.o->colour;
    const int burst = glow_particle(1, 80, 80, 20, 240, c);
    obj(burst).pose = 3;
    obj(burst).pose_end = 16;
    obj(burst).flicker = 5;
    put_at(s.actor, burst, 0, 5);
    copy_art_particle(burst, 19, 120, ART_WHITE, 70);
    // Read back only after put_at, so that rays and sparks share the burst's centre. Before that
    // call the burst still lies at 0, 0.
    const int x = obj(burst).x, y = obj(burst).y;
    spawn_ray_burst(x, y, c);
    for (int k = 0; k < 8; ++k) {
        // One draw serves both axes, so the proportions hold for each spark: r = 4 and q = 2 give
        // 9 by 18 with steps of 12 and 36.
        const int r = GetRand(10);
        const int q = GetRand(5);
        const int spark = glow_particle(78, 5 + r, (5 + r) * 2, 16 + GetRand(3), 120, c, x, y);
        obj(spark).angle = GetRand(360);
        obj(spark).scale_x_step = 10 + q;
        obj(spark).scale_y_step = (10 + q) * 3;
        obj(spark).frame = -GetRand(4);
    }
}

// A storm of small hits closed by one strong hit. The hit count is kept in the row's value and
// spent one per hit. The user's steps of -8, +12, -10 and +15 leave it 9 ahead, until the driver
// puts it back on its cell.
void cue_122(const ArtScript& s) {
    BattleObjectRecord& o = *s.o;
    ArtRecord& art = *unit_art_record(o.owner, o.art_slot);
    const int f = o.frame;
    if (f <= 259) glow(s, 0);
    if (f == 0) {
        if (s.actor != 0) request_script_camera(ART_START_ZOOM, s.actor);
        o.value = art_start_hit_count(art);
        // The art record belongs to the unit and outlasts this row, so its area is saved here
        // before it is changed. Only the part from the millions up is replaced: 1020304 becomes
        // 3020304.
        object_hit_zoom(o) = art.area;
        art.area = art.area % 1000000 + AREA_KIND_FIELD * 1000000;
    }
    if (f == 1) charge_aura(s);
    if (f == 20) spawn_screen_tint(4, ART_DARK, 0, 240, 0, 4, 0, 255);
    if (f == 30) quip(s, QUIP_ART_START);
    if (f == 120) {
        play_se(5, 1);
        user_pose(s, 24);
    }
    if (f >= 125 && f <= 126) {
        user_pose(s, 11);
        user_move(s, -4, 0);
    }
    if (f == 135 && s.actor != 0) request_script_camera(100, s.actor);
    if (f >= 135 && f <= 137) {
        user_pose(s, 12);
        user_move(s, 4, 0);
    }
    if (f == 137 && s.actor != 0) {
        const int g = glow_particle(1, 60, 60, 90, 240, o.colour);
        obj(g).pose = 3;
        obj(g).pose_end = 2;
        obj(g).flicker = 5;
        put_at(s.actor, g, -30, 5);
        const int copy = copy_art_particle(g, 32, 150, ART_WHITE);
        obj(copy).scale_x = obj(copy).scale_y = 40;
    }
    if (f >= 137 && f <= 214) {
        if ((f - 137) % 6 == 0) play_se(62, 1);
        storm_particles(s, f == 137);
    }
    if (f == 210) {
        if (s.actor != 0) request_script_camera(ART_START_ZOOM, s.actor);
        user_move(s, -10, 0);
        user_pose(s, 23);
    }
    if (f == 215 || f == 220) crossing_slashes(s);
    if (f == 230) user_pose(s, 11);
    if (f >= 235 && f <= 237) {
        if (f == 235) user_move(s, 0, 1);
        user_pose(s, 12);
        user_move(s, 5, 0);
    }
    // The slots fall at 140, 156, 172 and so on. The test for more than 1 holds a hit back for the
    // finisher at 240: a count of 5 spends four hits at 140 to 188 and leaves 1.
    if (f >= 140 && f <= 259 && (f - 140) % 16 == 0 && o.value > 1) {
        --o.value;
        timeline_hit(s, -50, 5, nullptr, 5);
    }
    if (f == 240) {
        storm_burst(s);
        // The saved area returns before the finisher is resolved, so the finisher uses the art's
        // own area, while the small hits before it used the changed one.
        art.area = object_hit_zoom(o);
        --o.value;
        const int target = art_target_actor(o.target);
        if (target != 0) request_script_camera(70, target);
        timeline_hit(s, 550, 5, nullptr);
    }
}

// ---------------------------------------------------------------- 129

void knock_up_impact(const ArtScript& s, int, int target, int, int) {
    // The unnamed parameters are there to fit the ArtImpact type. A missing user counts as mirror
    // 0.
    const int mirror = s.actor != 0 ? obj(s.actor).mirror : 0;
    spawn_cut_impact(0, target, 0, 80, 120, s.o->colour, mirror, 80);
}

void move_actor(int actor, int dy) {
    if (actor != 0) obj(actor).y += dy;
}

// The glow and flare burning before the user after the landing, at Q (the row's x, y).
void landing_glow(const ArtScript& s) {
    BattleObjectRecord& o = *s.o;
    // The row is left 40 ahead of the hand and is not placed again in 129, so landing_sparks goes
    // on using this point up to frame 289. The cue therefore calls this function before the sparks
    // at 234.
    put_row_at_user(s, 10, 6);
    o.x += facing(s) * 40;
    const int c = o.colour;
    struct Flare {
        int picture, w, h, copy;
    };
    for (const Flare& fl : {Flare{1, 100, 100, 32}, Flare{112, 100, 130, 111}}) {
        const int p = glow_particle(fl.picture, fl.w, fl.h, 60, 240, c, o.x, o.y);
        obj(p).pose = 3;
        obj(p).pose_end = 5;
        obj(p).flicker = 2;
        const int copy = copy_art_particle(p, fl.copy, 140, ART_WHITE);
        if (fl.picture == 1) obj(copy).scale_x = obj(copy).scale_y = 30;
    }
}

void landing_sparks(const ArtScript& s, bool first) {
    const BattleObjectRecord& o = *s.o;
    if (o.phase_a == 0) {
        const int ring = glow_particle(10, 0, 0, 10, 100, o.colour, o.x, o.y);
        // A single draw sets both axes, which keeps the ring round; two separate draws would make
        // it oval. The same holds for its growth below.
        obj(ring).scale_x = obj(ring).scale_y = rand_between(70, 80);
        obj(ring).scale_x_step = obj(ring).scale_y_step = rand_between(20, 30);
        obj(ring).sound = 63;
    }
    for (int k = 0; k < (first ? 6 : 1); ++k) {
        const int life = rand_between(8, 14);
        const int w = rand_between(20, 80);
        const int alpha = rand_between(150, 250);
        const int spark =
            make_art_particle(0, life, EFFECT_LAYER_OVER, w, 10, BOTTOM, ADD, alpha, o.colour, o.x, o.y);
        obj(spark).angle = GetRand(360);
        obj(spark).frame = -GetRand(3);
        obj(spark).scale_y_step = rand_between(5, 11);
        obj(spark).pose_end = 25;
    }
}

void final_blast(const ArtScript& s, int target) {
    const int c = s.o->colour;
    // With no actor to stand on, the blast goes to the sprite for the target's cell, and it is
    // dropped if that is 0 as well.
    const int sprite = target != 0 ? target : art_target_sprite(s.o->target);
    if (sprite == 0) return;
    const int blast = glow_particle(1, 300, 300, 20, 240, c);
    obj(blast).pose = 3;
    obj(blast).pose_end = 16;
    obj(blast).flicker = 5;
    put_at(sprite, blast, 0, 25);
    const int copy = copy_art_particle(blast, 32, 120, ART_WHITE, 70);
    obj(copy).scale_x = obj(copy).scale_y = 90;
    const int x = obj(blast).x, y = obj(blast).y;
    spawn_ray_burst(x, y, c);
    for (int k = 0; k < 8; ++k) {
        const int n = rand_between(5, 15);
        const int g = rand_between(10, 15);
        // Only one draw sits inside this argument list, so its order cannot vary; n and g are
        // drawn before it.
        const int shard = glow_particle(78, n, 2 * n, rand_between(16, 19), 120, c, x, y);
        obj(shard).angle = 90;
        obj(shard).frame = -GetRand(4);
        obj(shard).scale_x_step = g;
        obj(shard).scale_y_step = 3 * g;
    }
    const int pillar = make_art_particle(96, 16, EFFECT_LAYER_OVER, 100, 50, BOTTOM, ADD, 240, c, x, y);
    obj(pillar).scale_y_step = 30;
    obj(pillar).pose_end = 25;
    obj(pillar).flicker = 6;
    copy_art_particle(pillar, 95, 150, ART_WHITE);
}

// Knock-up, leap, dive and final blast. The target's moves cancel out: 20 x -20, then 20 x 40,
// then 10 x -40 make -400 + 800 - 400 = 0 by frame 229, and frames 290 and 291 raise it by another
// 20. The target is looked up anew on each call, and its uses here allow for 0.
void cue_129(const ArtScript& s) {
    BattleObjectRecord& o = *s.o;
    const int f = o.frame;
    const int target = art_target_actor(o.target);
    if (f == 30) quip(s, QUIP_ART_START);
    if (f == 280) quip(s, QUIP_FINISHER);
    if (f == 0 && s.actor != 0) request_script_camera(ART_START_ZOOM, s.actor);
    if (f == 120 && s.actor != 0) request_script_camera(70, s.actor);
    if (f <= 209) glow(s, 0);
    if (f >= 210 && f <= 299) {
        glow(s, -20);
        spawn_edge_streaks(o.colour, 1);
    }
    if (f == 1) charge_aura(s);
    if (f == 20) spawn_screen_tint(4, ART_DARK, 0, 305, 0, 4, 0, 255);
    if (f == 120) {
        // The swing's lifetime of 6 spans the user's lunge: 3 x 4 forward at 120 to 122, then 3 x
        // 5 back at 123 to 125, with the first hit inside it at 124.
        const int w = alloc_battle_object();
        BattleObjectRecord& sw = obj(w);
        sw.type = OBJECT_TYPE_SWING_POSE;
        sw.lifetime = 6;
        sw.layer = EFFECT_LAYER_LOGIC;
        sw.picture = 103;
        sw.scale_x = sw.scale_y = 25;
        sw.blend = ADD;
        sw.alpha = 240;
        sw.colour = o.colour;
        sw.motion = 3;
        sw.owner = o.owner;
        sw.sound = 77;
    }
    if (f >= 120 && f <= 122) user_move(s, 4, 0);
    if (f >= 123 && f <= 125) user_move(s, -5, 0);
    // Stands before the lift below, so this hit is resolved while the target is still at its
    // starting height.
    if (f == 124) timeline_hit(s, -75, 5, knock_up_impact);
    if (f >= 124 && f <= 143 && target != 0) {
        move_actor(target, -20);
        fade_shadow(target, -20);
        // Written again on each of the 20 rising frames, so the wait counts from its full 170
        // after the last of them.
        if (BattleUnitRecord* t = find_battle_unit(unit_on_cell(o.target))) t->wait_counter = 170;
    }
    if (f == 154) {
        play_se(5, 1);
        user_move(s, 5, 0);
        user_pose(s, 5);
    }
    if (f >= 160 && f <= 189) spawn_edge_streaks(o.colour, 0);
    if (f == 160) play_se(75, 1);
    if (f == 162) play_se(76, 1);
    if (f >= 160 && f <= 169) {
        user_move(s, 0, -30);
        user_pose(s, 2);
        fade_shadow(s.actor, -20);
        // The ten calls are undone by those at 282 to 291. The target is passed along because this
        // cue drives its height itself.
        lift_other_units(s, 30, -20, 200, target);
    }
    if (f >= 180 && f <= 199) move_actor(target, 40);
    if (f == 210) play_se(5, 1);
    if (f == 212) play_se(76, 1);
    if (f >= 210 && f <= 219) {
        user_pose(s, 8);
        // Done once, then the user falls from there. At 210 a target actor is 400 below its start,
        // so an offset of -800 puts the user 400 above that start. The falls of 10 x 30 and 4 x 20
        // take off 380 and leave 20, the same height the target is raised to at 290 and 291.
        if (f == 210 && s.actor != 0)
            place_object_at_sprite(target != 0 ? target : art_target_sprite(o.target), user_picture(s),
                                   s.actor, -30, -800);
        user_move(s, 0, 30);
    }
    if (f >= 210 && f <= 239) spawn_edge_streaks(o.colour, 1);
    if (f >= 220 && f <= 229) move_actor(target, -40);
    if (f >= 230 && f <= 233) {
        user_move(s, 0, 20);
        user_pose(s, 7);
        if (f == 230 && s.actor != 0) request_script_camera(ART_START_ZOOM, s.actor);
        if (f == 233) {
            user_pose(s, 3);
            play_se(77, 1);
        }
    }
    if (f == 234) landing_glow(s);
    if (f >= 234 && f <= 289) landing_sparks(s, f == 234);
    if (f == 235) timeline_hit(s, -75, 5, nullptr);
    if (f >= 282 && f <= 291) lift_other_units(s, -30, 20, 30, target);
    if (f >= 290 && f <= 291) {
        user_pose(s, 9);
        move_actor(target, -10);
    }
    if (f == 291) {
        follow_shadow(s.actor);
        follow_shadow(target);
    }
    // The blast appears three frames before its damage, which lands at 295 with the highest bonus
    // of this timeline.
    if (f == 292) final_blast(s, target);
    if (f == 295) {
        request_script_camera(100, 0);
        timeline_hit(s, 150, 5, nullptr);
    }
}

// ---------------------------------------------------------------- 136

// 136's orb and blade (and their copies) to a layer: 3 behind the units, 2 in front.
void blade_to_layer(const ArtScript& s, int layer) {
    // Row 0 stands for no object, so the search starts at 1. The parent test confines the change
    // to this row's own blade, should another 136 be running.
    for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
        BattleObjectRecord& p = obj(r);
        if (p.type == OBJECT_TYPE_PARTICLE && p.parent == s.row && p.trail == BLADE_TAG) p.layer = layer;
    }
}

// The blade's stance: the row's angle by the user's facing and the row at the user's hand.
void stance(const ArtScript& s, int angle_left, int angle_right, int dx, int dy) {
    if (s.actor == 0) return;
    // The two angles a caller passes add up to 360, as 35 and 325 or 260 and 100 do, which mirrors
    // the pose. A new stance has to keep to that.
    s.o->angle = obj(s.actor).mirror == 1 ? angle_right : angle_left;
    put_row_at_user(s, dx, dy);
}

// A streak left by one cut. Turning forward off swaps the picture range, so the return cut plays
// backwards. Unlike the blade, the streak is not tied to the row.
void slash_streak(const ArtScript& s, int w, int angle_left, int angle_right, int dx, int dy, bool forward) {
    if (s.actor == 0) return;
    const int p = glow_particle(104, w, 40, 10, 240, s.o->colour);
    BattleObjectRecord& q = obj(p);
    q.pose = 1;
    q.pose_end = 2;
    q.mirror = obj(s.actor).mirror;
    q.angle = q.mirror == 1 ? angle_right : angle_left;
    q.picture_start = forward ? 103103000 : 105105000;
    q.picture_end = forward ? 105105000 : 103103000;
    put_at(s.actor, p, dx, dy);
}

// The orb lives 190 frames from frame 135 and the blade 180 from 145, so both run out at 325, when
// the cue shows the user's weapon again. Moving one start means changing its life too. Without the
// parent and BLADE_TAG, blade_to_layer would pass the orb by.
void orb_at_hand(const ArtScript& s) {
    BattleObjectRecord& o = *s.o;
    const int c = o.colour;
    const int orb = glow_particle(1, 20, 20, 190, 210, c, o.x, o.y);
    BattleObjectRecord& b = obj(orb);
    b.pose = 3;
    b.pose_end = 2;
    b.flicker = 5;
    b.link = 1;
    b.parent = s.row;
    b.trail = BLADE_TAG;
    const int copy = copy_art_particle(orb, 32, 160, ART_WHITE, 72);
    obj(copy).scale_x = obj(copy).scale_y = 10;
    for (int k = 0; k < 16; ++k) {
        const int w = rand_between(20, 30);
        const int life = rand_between(10, 14);
        const int layer = layer_2_or_3();
        const int alpha = rand_between(150, 250);
        const int spark =
            make_art_particle(0, life, layer, k % 2 == 1 ? w / 3 : w, 5, BOTTOM, ADD, alpha, c, o.x, o.y + 4);
        BattleObjectRecord& p = obj(spark);
        p.angle = -5 + 22 * k + GetRand(10);
        p.frame = -GetRand(8);
        p.scale_y_step = rand_between(3, 8);
        p.spin = rand_between(-3, 3);
        p.pose_end = 25;
        p.flicker = 21;
    }
    const int ring = glow_particle(10, 0, 0, 10, 160, c, o.x, o.y);
    obj(ring).scale_x = obj(ring).scale_y = rand_between(70, 80);
    obj(ring).scale_x_step = obj(ring).scale_y_step = 20;
}

void blade_at_hand(const ArtScript& s) {
    BattleObjectRecord& o = *s.o;
    const int blade =
        make_art_particle(96, 180, EFFECT_LAYER_OVER, 25, 20, BOTTOM, ADD, 220, o.colour, o.x, o.y);
    BattleObjectRecord& b = obj(blade);
    b.pose = 23;
    b.pose_end = 25;
    b.flicker = 20;
    b.link = 3;
    b.parent = s.row;
    b.trail = BLADE_TAG;
    const int copy = copy_art_particle(blade, 95, 200, ART_WHITE);
    // The white copy is made smaller than the blade's 25 by 20, which leaves a coloured rim around
    // it.
    obj(copy).scale_x = 15;
    obj(copy).scale_y = 19;
}

// The flash lives 90 frames from 215, exactly the stretch 215 to 304 in which hammer_target runs.
void flash_at_target(const ArtScript& s, int target) {
    const int c = s.o->colour;
    const int flash = glow_particle(1, 45, 45, 90, 210, c);
    obj(flash).pose = 3;
    obj(flash).pose_end = 2;
    obj(flash).flicker = 5;
    put_at(target, flash, 0, 5);
    const int copy = copy_art_particle(flash, 32, 200, ART_WHITE);
    obj(copy).scale_x = obj(copy).scale_y = 22;
    const int ring = glow_particle(10, 0, 0, 10, 160, c);
    obj(ring).scale_x = obj(ring).scale_y = rand_between(70, 80);
    obj(ring).scale_x_step = obj(ring).scale_y_step = 20;
    put_at(target, ring, 0, 5);
}

void hammer_target(const ArtScript& s, int target) {
    const int c = s.o->colour;
    // Called once a frame, so one beam and three sparks are enough: with lives of 10 to 14, a
    // dozen or so beams overlap. Life, layer and width are drawn in this order, and moving a line
    // changes which random number each one gets.
    const int life = rand_between(10, 14);
    const int layer = layer_2_or_3();
    const int w = rand_between(30, 100);
    const int beam = make_art_particle(119, life, layer, w, 300, BOTTOM, ADD, 220, c, 0, 0);
    BattleObjectRecord& b = obj(beam);
    b.angle = GetRand(360);
    b.scale_y_step = rand_between(3, 8);
    b.spin = rand_between(-3, 3);
    b.pose = 23;
    b.pose_end = 25;
    b.flicker = 21;
    put_at(target, beam, 0, 5);
    copy_art_particle(beam, 118, 180, ART_WHITE);
    // The target may be a cell code instead of a row. Codes from ART_SPRITE_CELL up do not index
    // the object table, so the comparison has to come before obj(target). A cell counts as not
    // mirrored.
    const bool right = target < ART_SPRITE_CELL && obj(target).mirror == 1;
    for (int k = 0; k < 3; ++k) {
        const int size = rand_between(30, 60);
        const int spark = glow_particle(11, size, size, rand_between(10, 14), 200, c);
        BattleObjectRecord& p = obj(spark);
        p.angle = GetRand(360);
        p.frame = -GetRand(3);
        p.motion = 9;
        p.pose_end = 15;
        p.trail = 4000000;
        put_at(target, spark, 10, 5);
        p.x += rand_between(-4, 4);
        p.y += rand_between(-4, 4);
        p.vx = right ? -rand_between(3, 6) : rand_between(3, 6);
        p.vy = -GetRand(5);
    }
}

void finisher_blow(const ArtScript& s, int target) {
    const int c = s.o->colour;
    const int burst = glow_particle(1, 30, 30, 24, 240, c);
    obj(burst).scale_x_step = obj(burst).scale_y_step = 30;
    put_at(target, burst, 0, 5);
    const int copy = copy_art_particle(burst, 9, 220, ART_WHITE, 70);
    obj(copy).scale_x = obj(copy).scale_y = 9;
    obj(copy).scale_x_step = obj(copy).scale_y_step = 20;
    for (int k = 0; k < 8; ++k) {
        // The rings take the burst's position after it has been placed. Their start frames 0 to -7
        // send them out one frame apart.
        const int ring = glow_particle(78, 30, 30, 12, 120, c, obj(burst).x, obj(burst).y);
        obj(ring).angle = GetRand(360);
        obj(ring).scale_x_step = obj(ring).scale_y_step = 30;
        obj(ring).frame = -k;
    }
}

// The user appears before the target, flips back, returns and cuts. Its steps of -100, +100, -10,
// +20 and -10 add up to 0 before the turn at 285. The blows from 215 on are display only: the
// damage falls in a single hit at 310.
void cue_136(const ArtScript& s) {
    BattleObjectRecord& o = *s.o;
    const int f = o.frame;
    const int target = art_target_sprite(o.target);
    if (f == 30) quip(s, QUIP_ART_START);
    if (f == 290) quip(s, QUIP_FINISHER);
    if (f == 0 && s.actor != 0) request_script_camera(ART_START_ZOOM, s.actor);
    if (f == 120 && s.actor != 0) request_script_camera(70, s.actor);
    if (f <= 309) glow(s, 0);
    if (f == 1) charge_aura(s);
    if (f == 20) spawn_screen_tint(4, ART_DARK, 0, 315, 0, 4, 0, 255);
    if (f == 110 && s.actor != 0 && target != 0) {
        place_object_at_sprite(target, user_picture(s), s.actor, -40, 0);
        // The user now stands at the target and no longer on its own cell, so its ground height
        // has to be taken again from the new y.
        actor_ground_y(obj(s.actor)) = obj(s.actor).y;
    }
    if (f == 120) {
        play_se(75, 0);
        play_se(76, 0);
    }
    if (f >= 120 && f <= 129 && s.actor != 0) {
        request_script_camera(ART_START_ZOOM, s.actor);
        user_weapon_hidden(s, 1);
        // Five frames up and five down by 10 end at the starting height, 100 further back.
        // Meanwhile 10 x 36 makes one full turn, so setting the angle to 0 at frame 130 causes no
        // jump.
        user_move(s, -10, f <= 124 ? -10 : 10);
        BattleObjectRecord& a = obj(s.actor);
        a.angle = (a.angle + 36) % 360;
    }
    if (f == 130 && s.actor != 0) {
        user_weapon_hidden(s, 0);
        obj(s.actor).angle = 0;
        user_pose(s, 5);
    }
    if (f == 135) {
        play_se(84, 1);
        put_row_at_user(s, -13, 3);
        user_move(s, 0, 1);
        user_pose(s, 24);
        orb_at_hand(s);
    }
    if (f == 145) blade_at_hand(s);
    if (f == 150) user_weapon_hidden(s, 1);
    if (f == 165) {
        play_se(84, 1);
        user_pose(s, 1);
        stance(s, 35, 325, 0, -9);
        // Pose, stance and layer change together: the blade goes behind the units at 165, 195 and
        // 285 and comes in front again at 170, 215 and 295.
        blade_to_layer(s, EFFECT_LAYER_UNDER);
    }
    if (f == 170) {
        play_se(84, 1);
        user_pose(s, 7);
        stance(s, 315, 45, -13, 3);
        blade_to_layer(s, EFFECT_LAYER_OVER);
    }
    if (f == 190) {
        user_pose(s, 5);
        stance(s, 260, 100, -10, 16);
    }
    if (f == 195) {
        play_se(75, 0);
        play_se(76, 0);
        user_pose(s, 1);
        stance(s, 315, 45, -3, 7);
        blade_to_layer(s, EFFECT_LAYER_UNDER);
    }
    if (f >= 195 && f <= 204) {
        user_move(s, 10, f <= 199 ? -10 : 10);
        // The row is placed after the user has moved; the other way round, the blade would trail
        // the hand by one step during the jump.
        put_row_at_user(s, -3, 7);
    }
    if (f == 210) {
        user_move(s, -10, 0);
        put_row_at_user(s, -3, 7);
    }
    if (f == 215) {
        user_pose(s, 12);
        user_move(s, 20, 0);
        if (s.actor != 0) o.angle = obj(s.actor).mirror == 1 ? 85 : 275;
        blade_to_layer(s, EFFECT_LAYER_OVER);
        play_se(63, 1);
        if (target != 0) request_script_camera(ART_START_ZOOM, target);
        put_row_at_user(s, -13, 3);
        user_move(s, 0, 1);
        if (target != 0) flash_at_target(s, target);
    }
    if (f >= 215 && f <= 304 && target != 0) hammer_target(s, target);
    if (f == 220) play_se(41, 1);
    if (f == 275) {
        play_se(84, 1);
        user_pose(s, 17);
        user_move(s, -10, 0);
        stance(s, 110, 250, -9, 15);
        slash_streak(s, 20, 310, 50, -20, 15, true);
    }
    if (f == 285 && s.actor != 0) {
        play_se(84, 1);
        user_pose(s, 1);
        user_weapon_hidden(s, 1);
        BattleObjectRecord& a = obj(s.actor);
        a.x += a.mirror == 1 ? -5 : 5;
        // The user turns round before stance and slash_streak, since both read mirror: a user
        // going from 0 to 1 gets angle 325 and not 35. The shift of 5 above still uses the old
        // side, so it has to stay ahead of this line.
        a.mirror = 1 - a.mirror;
        stance(s, 35, 325, 0, -9);
        blade_to_layer(s, EFFECT_LAYER_UNDER);
        slash_streak(s, 15, 315, 45, -10, 5, false);
    }
    if (f == 295) {
        play_se(84, 1);
        user_pose(s, 22);
        user_weapon_hidden(s, 0);
        stance(s, 240, 120, -12, 13);
        blade_to_layer(s, EFFECT_LAYER_OVER);
        slash_streak(s, 20, 25, 335, -30, -5, true);
    }
    if (f == 310) {
        // The burst needs a sprite to sit on, while the hit below is resolved with or without one.
        if (target != 0) finisher_blow(s, target);
        timeline_hit(s, 0, 6, nullptr);
    }
    if (f == 325) user_weapon_hidden(s, 0);
    if (f == 330) spawn_screen_tint(4, ART_WHITE, 255, 10, 0, 10, 1, 255);
}

}  // namespace

void run_object_type_116(int row) { run_timeline(row, COLOUR_116, 320, cue_116); }
void run_object_type_122(int row) { run_timeline(row, COLOUR_122, 270, cue_122); }
void run_object_type_129(int row) { run_timeline(row, COLOUR_129, 330, cue_129); }
void run_object_type_136(int row) { run_timeline(row, COLOUR_136, 360, cue_136); }

// Undoes what a timeline may have left changed at its current frame. It reads type, frame, owner
// and target from the row, so it has to run before they are cleared, and it does not free the row
// itself.
void clean_up_melee_timeline(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = obj(row);
    // The storm changed the art's area at its frame 0 and puts it back at 240.
    if (o.type == 122 && o.frame >= 1 && o.frame <= 240) {
        if (ArtRecord* art = unit_art_record(o.owner, o.art_slot)) art->area = object_hit_zoom(o);
    }
    // Only these two timelines lift the other units, and stopping between the lift and its return
    // would leave them out of place.
    if (o.type == 116 || o.type == 129) {
        restore_all_units();
        set_all_units_wait(ART_USER_HOLD_WAIT);
    }
    const int actor = script_actor(o.owner);
    if (actor != 0) {
        // Hidden weapon and turned angle come from 136, but both are reset for each type, as 0 is
        // the resting value.
        actor_hide_weapon(obj(actor)) = 0;
        obj(actor).angle = 0;
        follow_shadow(actor);
    }
    // 129 also lets go of its target's shadow while the target is in the air, so that one has to
    // follow again too.
    if (o.type == 129) follow_shadow(art_target_actor(o.target));
    place_unit_sprite(o.owner);
}
