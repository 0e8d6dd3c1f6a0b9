/*
 * Runs multi-hit close-range arts as two kinds of row: a start that spawns the hits, and a hit
 * that poses the user and deals the result. The starts share begin_strike_start, then hand a plan
 * to schedule_art_hits or, for 165, count out the swings themselves. A hit goes through
 * enter_art_hit, open_strike, its own movement, the strike on frame lifetime - 1 and
 * finish_art_hit. The starts of 163 and 165 tell their hits apart through object_variant on the
 * hit's row. The enter call fills the ArtScript used by the helpers, so a runner returns at once
 * when that call is false.
 */
#include "battle_objects/strike_arts_161_166.h"

#include "battle/battle_setup.h"
#include "battle/timing_inputs.h"
#include "battle_objects/art_script_frame.h"
#include "battle_objects/art_scripts.h"
#include "battle_objects/effect_common.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_table.h"
#include "battle_objects/script_steps.h"
#include "kit/kit.h"
#include "shell/sound_effects.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"

namespace {

constexpr int ADD = 5;
constexpr int CENTRE = 1;
constexpr int BOTTOM = 2;
constexpr int SWING_TYPE = 40;
constexpr int SPIN_HIT = 162;
constexpr int DASH_HIT = 164;
constexpr int QUICK_HIT = 166;
constexpr int FLURRY_END = 9978;  // the 165 start's frame after its last hit

// hit type, first length, -, later length, later origin, step, -, first zoom, end run, the
// action length not read.
const ArtStartPlan PLAN_161 = {SPIN_HIT, 16, 0, 11, 16, 11, 0, 50, ART_START_END_RUN, 1};
const ArtStartPlan PLAN_163 = {DASH_HIT, 25, 0, 17, 25, 17, 0, 50, ART_START_END_RUN, 1};

// GetRand(n) includes n, so both ends can come up: rand_between(5, 7) gives 5, 6 or 7. b must not
// be below a.
int rand_between(int a, int b) { return a + GetRand(b - a); }
BattleObjectRecord& obj(int row) { return g_battle_objects[row]; }

// Row 0 and characters past the table give -1 instead of an index outside g_character_sprites.
int user_picture(const ArtScript& s) {
    const int c = s.u->character;
    return c >= 1 && c < CHARACTER_ROWS ? g_character_sprites[c][0] : -1;
}

// The common work of the three starts before their schedule; false when the call ends.
bool begin_strike_start(int row, int colour, ArtScript* s) {
    if (!enter_art_start(row, colour, s)) return false;
    hold_art_user(*s, true);
    // Actor 0 means the user has no actor row, so nothing is hidden then.
    if (s->running && s->o->frame == 0 && s->actor != 0) actor_hide_weapon(obj(s->actor)) = 1;
    return true;
}

// The quick weapon swing (type 40) of 162 and 166.
void spawn_quick_swing(const ArtScript& s, int lifetime, int size, int style, int sound) {
    // The swing is a row of its own that takes the hit's colour and owner; the caller picks a
    // lifetime that ends it together with the hit.
    const int row = alloc_battle_object();
    BattleObjectRecord& w = obj(row);
    w.type = SWING_TYPE;
    w.lifetime = lifetime;
    w.layer = EFFECT_LAYER_LOGIC;
    w.picture = 71;
    w.scale_x = w.scale_y = size;
    w.blend = ADD;
    w.alpha = 240;
    w.colour = s.o->colour;
    w.motion = style;
    w.sound = sound;
    w.pose = 5;
    w.owner = s.o->owner;
}

// The opening and camera steps every hit of these arts shares; the strike itself is the
// caller's.
void open_strike(const ArtScript& s) {
    const BattleObjectRecord& o = *s.o;
    if (!s.running) return;
    // Opened once, with the strike frame as its last value: a 6-frame hit passes 4 and 5, a
    // 16-frame hit 4 and 15.
    if (o.frame == 0) open_chain_window(o.owner, s.row, 4, o.lifetime - 1);
    // Callers run open_strike before their strike, so on the last frame the camera is applied
    // ahead of the art's resolution.
    if (o.frame == o.lifetime - 1) apply_hit_camera(s);
}

int user_mirror(const ArtScript& s) { return s.actor != 0 ? obj(s.actor).mirror : 0; }

void spin_spark(const ArtScript& s, int h, int sprite, int, int) {
    spawn_hit_spark(h, sprite, 80, 80, s.o->colour, user_mirror(s), 109);
}

// Each spark gets its own size, 80 to 120 by 60 to 100, so that the repeated swings of a flurry do
// not look alike.
void quick_spark(const ArtScript& s, int h, int sprite, int, int) {
    const int w = rand_between(80, 120);
    const int ht = rand_between(60, 100);
    spawn_hit_spark(h, sprite, w, ht, s.o->colour, user_mirror(s), 109);
}

// The strike of 162 and 166 on the hit's last frame: the art resolved, a hit spark at each
// struck target (it shows the pop-ups), the reaction and the numbers.
void spark_strike(const ArtScript& s, ArtImpact spark) {
    // Frames count from 0, so a 16-frame hit strikes on frame 15. The test is for equality, and a
    // frozen row does not strike.
    if (!s.running || s.o->frame != s.o->lifetime - 1) return;
    // Must come before show_art_results, which shows what this call worked out.
    resolve_art_hit(s);
    ArtResultLook look{1, 0, 5, false, 0, false};
    look.no_popups = true;
    show_art_results(s, look, spark);
}

// The target's actor x, y, or the aimed cell's point when it stands empty.
void target_xy(const ArtScript& s, int* x, int* y) {
    const int t = art_target_actor(s.o->target);
    if (t != 0) {
        *x = obj(t).x;
        *y = obj(t).y;
        return;
    }
    // Reached when no actor stands on the target, so the dash still has a point to run to.
    get_sprite_point(art_target_sprite(s.o->target), x, y, 0);
}

// The light bursting at the target on frame 8 of a dash.
void dash_burst(const ArtScript& s) {
    const int colour = s.o->colour;
    const int sprite = art_target_sprite(s.o->target);
    if (sprite == 0) return;
    const int flash =
        make_art_particle(19, 8, EFFECT_LAYER_BANNERS, 100, 150, CENTRE, ADD, 200, ART_WHITE, 0, 0);
    obj(flash).angle = GetRand(360);
    obj(flash).pose = 6;
    obj(flash).pose_end = 15;
    place_object_at_sprite(sprite, effect_picture_handle(19), flash, 0, 0);
    // Shifts the flash by up to 7 px sideways and 10 px up or down, so that repeated dashes do not
    // burst on one spot.
    obj(flash).x += GetRand(14) - 7;
    obj(flash).y += GetRand(20) - 10;
    // Copied after the shift, so the coloured glow sits exactly on the white flash.
    const int glow = copy_art_particle(flash, 1, 255, colour, 80);
    obj(glow).scale_x = obj(glow).scale_y = 150;
    // Read after the shift too: shards and slashes spread from the flash, not from the target's
    // centre.
    const int x = obj(flash).x, y = obj(flash).y;
    // Twelve shards 30 degrees apart fill the whole circle. Each is half as tall again as it is
    // wide, in whole pixels: w = 75 gives 112.
    for (int k = 0; k < 12; ++k) {
        const int w = rand_between(50, 100);
        const int shard = make_art_particle(8, rand_between(8, 12), EFFECT_LAYER_BANNERS, w, w * 3 / 2,
                                            CENTRE, ADD, 240, colour, x, y);
        // A start frame from 0 down to -4 staggers the shards.
        obj(shard).frame = -GetRand(4);
        obj(shard).pose_end = 5;
        move_object_by_angle(30 * k, shard, 2, rand_between(12, 18));
    }
    for (int k = 0; k < 6; ++k) {
        const int w = rand_between(80, 120);
        const int h = rand_between(80, 120);
        const int slash = make_art_particle(33, rand_between(5, 7), EFFECT_LAYER_BANNERS, w, h, BOTTOM, ADD,
                                            255, colour, x, y);
        BattleObjectRecord& p = obj(slash);
        // k runs from 0 to 5, so the base angles are 0 to 225 degrees, each with up to 10 degrees
        // added.
        p.angle = 45 * k + GetRand(10);
        p.pose = 3;
        p.pose_end = 25;
        p.flicker = 1;
        p.scale_y_step = 5;
    }
}

}  // namespace

void run_object_type_161(int row) {
    ArtScript s{};
    if (!begin_strike_start(row, COLOUR_161, &s)) return;
    schedule_art_hits(s, PLAN_161);
    finish_art_start(s);
}

// Works like 161, but also marks the later hits, because only the first dash may put the user
// beside the target.
void run_object_type_163(int row) {
    ArtScript s{};
    if (!begin_strike_start(row, COLOUR_163, &s)) return;
    const int hit = schedule_art_hits(s, PLAN_163);
    // PLAN_163 gives its first hit a zoom of 50, so a fresh hit without zoom is taken for a later
    // one and becomes variant 1. The row check covers calls that return no hit row.
    if (is_object_row(hit) && obj(hit).frame == 0 && object_hit_zoom(obj(hit)) == 0)
        object_variant(obj(hit)) = 1;
    finish_art_start(s);
}

// Spawns its own hits instead of using a plan: value counts the hits made so far and phase_a holds
// the variant of the next one.
void run_object_type_165(int row) {
    ArtScript s{};
    if (!begin_strike_start(row, COLOUR_165, &s)) return;
    BattleObjectRecord& o = *s.o;
    // Clamped to 1 to FLURRY_MAX_HITS, so an art with 0 hits still swings once.
    const int hits = s.art->hits < 1 ? 1 : s.art->hits > FLURRY_MAX_HITS ? FLURRY_MAX_HITS : s.art->hits;
    if (s.running && o.frame == 0) {
        const int tint = spawn_screen_tint(4, ART_DARK, 255, 26, 0, 12, 2, 205);
        // Adds 6 frames for each hit after the first; 3 hits add 12.
        obj(tint).lifetime += 6 * (hits - 1);
        if (s.actor != 0) {
            // The disc outlasts the swings: 3 hits start on frames 10, 16 and 22 and the last ends
            // at 28, while the disc lives 33 frames.
            const int disc = make_art_particle(32, 6 * hits + 15, EFFECT_LAYER_UNDER, 50, 50, CENTRE, ADD,
                                               180, ART_WHITE, obj(s.actor).x, obj(s.actor).y);
            BattleObjectRecord& d = obj(disc);
            d.angle = GetRand(360);
            d.pose_end = 16;
            d.flicker = 5;
            d.link = 1;
            d.parent = s.actor;
            d.vx = obj(s.actor).mirror == 0 ? 22 : 24;
            d.vy = 28;
            const int glow = copy_art_particle(disc, 1, 240, o.colour, 10);
            // The white disc lies under the user and its coloured copy over, so the glow surrounds
            // the figure.
            obj(glow).layer = EFFECT_LAYER_OVER;
            obj(glow).scale_x = obj(glow).scale_y = 110;
        }
    }
    const int i = o.value;
    // Hit i is due on frame 10 + 6 * i, just as the 6-frame hit before it runs out.
    if (s.running && o.frame >= 0 && o.frame < ART_START_BAND && i < hits && o.frame == 10 + 6 * i) {
        const int hit = spawn_art_child(row, QUICK_HIT, 6);
        // The variant alternates 0, 1, 0 and so on; type 166 uses it as the style of its swing.
        // The zoom goes to the first hit alone.
        object_variant(obj(hit)) = o.phase_a;
        object_hit_zoom(obj(hit)) = i == 0 ? 50 : 0;
        o.phase_a = 1 - o.phase_a;
        ++o.value;
        // Jumps past the remaining frames once the last hit is out. value has then reached hits,
        // so the test above cannot pass again.
        if (o.value >= hits) o.frame = FLURRY_END;
    }
    finish_art_start(s);
}

void run_object_type_162(int row) {
    ArtScript s{};
    if (!enter_art_hit(row, &s)) return;
    BattleObjectRecord& o = *s.o;
    open_strike(s);
    if (s.running && s.actor != 0 && o.frame <= 2) {
        BattleObjectRecord& a = obj(s.actor);
        a.pose = o.frame == 2 ? 39 : 2;
        // Frames 0 and 1 turn the user about twice, 10 px further from the target.
        if (o.frame == 0) a.x += a.mirror == 0 ? 5 : -5;
        // The signs are the reverse of frame 0 because mirror has flipped in between: starting
        // from mirror 0, both frames add 5.
        if (o.frame == 1) a.x += a.mirror == 0 ? -5 : 5;
        // Three flips leave the user facing the other way, which face_art_target puts right on
        // frame 3.
        a.mirror = 1 - a.mirror;
    }
    if (s.running && o.frame == 3) {
        face_art_target(s);
        // Starting on frame 3, the swing gets 3 frames less than the hit, so both end together: 13
        // of 16, or 8 of 11.
        spawn_quick_swing(s, o.lifetime - 3, 80, 4, 36);
        o.value = 4;
    }
    spark_strike(s, spin_spark);
    finish_art_hit(s);
}

// Runs the user up to the target on frames 1 to 5, bursts light on frame 8, carries the user past
// on frame l - 3 and strikes on l - 1.
void run_object_type_164(int row) {
    ArtScript s{};
    if (!enter_art_hit(row, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int l = o.lifetime;
    open_strike(s);
    if (s.running && s.actor != 0) {
        BattleObjectRecord& a = obj(s.actor);
        int tx = 0, ty = 0;
        target_xy(s, &tx, &ty);
        if (o.frame == 0) {
            if (object_variant(o) == 0) {
                place_object_at_sprite(art_target_sprite(o.target), user_picture(s), s.actor, -40, 0);
                a.y += 1;
                actor_ground_y(a) = a.y;
            }
            // Mirror 0 faces left, towards a target at a smaller x. Equal x leaves the facing
            // alone.
            if (a.x > tx) a.mirror = 0;
            if (a.x < tx) a.mirror = 1;
        }
        if (o.frame >= 1 && o.frame <= 5) {
            if (o.frame == 1) play_se(75, 1);
            a.pose = o.phase_a == 0 ? 1 : 2;
            approach_object_point(s.actor, tx + 24, 5, ty + 1);
            // The ground line follows y after each move here; otherwise the actor's stored ground
            // height would stay at the old spot.
            actor_ground_y(a) = a.y;
        }
        // Frame 22 of a 25-frame hit or 14 of a 17-frame one. The user jumps 40 px the way it
        // faces, then turns round, so the shift must come before the flip.
        if (o.frame == l - 3) {
            a.x += a.mirror == 0 ? -40 : 40;
            a.y += 1;
            actor_ground_y(a) = a.y;
            a.pose = 1;
            a.mirror = 1 - a.mirror;
        }
    }
    if (s.running && o.frame == 7) spawn_screen_tint(4, ART_DARK, 0, l - 5, 0, 12, 1, 255);
    if (s.running && o.frame == 8) dash_burst(s);
    if (s.running && o.frame == l - 1) {
        resolve_art_hit(s);
        show_art_results(s, {2, 0, 0, false, 0, false}, nullptr);
    }
    // Flips on each running frame, which makes the run alternate between poses 1 and 2.
    if (s.running) o.phase_a = 1 - o.phase_a;
    finish_art_hit(s);
}

void run_object_type_166(int row) {
    ArtScript s{};
    if (!enter_art_hit(row, &s)) return;
    BattleObjectRecord& o = *s.o;
    open_strike(s);
    if (s.running && o.frame == 0) {
        face_art_target(s);
        // The swing lasts the whole hit, and the variant set by the 165 start becomes its style.
        spawn_quick_swing(s, o.lifetime, 140, object_variant(o), 12);
        o.value = object_variant(o);
    }
    spark_strike(s, quick_spark);
    finish_art_hit(s);
}
