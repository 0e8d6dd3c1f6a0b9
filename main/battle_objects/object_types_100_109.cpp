/*
 * Runs the art objects of types 100 to 109 and 159: starts that schedule hits, hits that resolve
 * on a set frame, two long timelines, and the emitters they spawn. A handler usually fills an
 * ArtScript, then compares o.frame with fixed or lifetime-derived numbers and spawns particle rows
 * through obj(). Cues tested on s.running wait while the row is frozen. Later steps find their
 * particles again by parent plus trail or picture, so creators must set these. A hit is resolved
 * before its results are shown, because the display steps read g_hit_results.
 */
#include "battle_objects/object_types_100_109.h"

#include "battle/battle_setup.h"
#include "battle/equipment_wear.h"
#include "battle/timing_inputs.h"
#include "battle_objects/art_script_frame.h"
#include "battle_objects/effect_common.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/result_visuals.h"
#include "battle_objects/script_steps.h"
#include "battle_objects/weapon_strike.h"
#include "kit/kit.h"
#include "shell/sound_effects.h"
#include "speech/battle_quips.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/items.h"

namespace {

// ADD and SUB are blend values. The literal 4 passed to set_all_units_blend is what ends a stretch
// of SUB on the units.
constexpr int ADD = 5;
constexpr int SUB = 6;
constexpr int CENTRE = 1;
constexpr int BOTTOM = 2;
constexpr int SWING_TYPE = 15;
constexpr int STREAK_TYPE = 23;
constexpr int MISS_SIGN_TYPE = 8;
constexpr int GUARD_ART_KIND = 7;
// Three decimal digits per channel: red 255, green 5, blue 5.
constexpr int RED = 255005005;
// Shared by spawn_spark_spray, which creates the sparks, and redden_sprays, which finds them by
// this picture.
constexpr int SPARK_PICTURE = 14;

// GetRand(b - a) + a: a draw between a and b inclusive.
int rand_between(int a, int b) { return a + GetRand(b - a); }

// There is no range check, so row must lie in 0 .. BATTLE_OBJECT_ROWS - 1. Row 0 is accepted on
// purpose by the creators below: a full table makes alloc_battle_object return 0, and their writes
// then land in the sink.
BattleObjectRecord& obj(int row) { return g_battle_objects[row]; }

// Takes the fourth to sixth digits from the right: 2003000 / 1000 is 2003, and the remainder by
// 1000 is 3.
int area_size(const ArtRecord& art) { return art.area / 1000 % 1000; }

// A weapon swing (type 15) of the user on the logic layer.
int spawn_swing(const ArtScript& s, int start, int lifetime, int picture, int size, int alpha, int style,
                int swing_se, int sound) {
    // No position or angle is set, so both stay 0 from the clearing; a caller that needs an angle,
    // as type 105 does, writes it on the returned row.
    const int row = alloc_battle_object();
    BattleObjectRecord& w = obj(row);
    w.type = SWING_TYPE;
    w.frame = start;
    w.lifetime = lifetime;
    w.layer = EFFECT_LAYER_LOGIC;
    w.picture = picture;
    w.scale_x = w.scale_y = size;
    w.blend = ADD;
    w.alpha = alpha;
    w.colour = s.o->colour;
    w.motion = style;
    w.pose = swing_se;
    w.sound = sound;
    w.owner = s.o->owner;
    return row;
}

// The art-start quip of the user aimed at the unit on the cell (none on an empty cell).
void say_art_line(const ArtScript& s, int event) {
    trigger_battle_quip(s.o->owner, event, unit_on_cell(s.o->target), s.o->art_slot);
}

// The user's actor, by reference through its row (row 0 when it has none: writes then go
// to the sink row, which never runs).
BattleObjectRecord& user_actor(const ArtScript& s) { return obj(s.actor); }

// The user's character's first sprite frame, the picture that sizes it beside a target.
int user_sprite_handle(const ArtScript& s) {
    // Character 0 and numbers from CHARACTER_ROWS up give -1, so the sprite table is never indexed
    // outside its rows.
    const int c = s.u->character;
    return c >= 1 && c < CHARACTER_ROWS ? g_character_sprites[c][0] : -1;
}

// ---------------------------------------------------------------- 100, 104, 106: starts

void run_standard_start(int row, int colour, const ArtStartPlan& plan, int tint_kind) {
    ArtScript s{};
    if (!enter_art_start(row, colour, &s)) return;
    hold_art_user(s, true);
    BattleObjectRecord& o = *s.o;
    // The tint is made once, on frame 0, and lengthened for each hit after the first. With kind
    // 100, a first length of 21 and three hits, it starts at frame -10 and lives 30 frames longer;
    // the other kind has no delay and gains 16.
    if (s.running && o.frame == 0 && tint_kind != 0) {
        const int c = art_plan_first_length(plan, get_art_action_frames(o.owner, o.art_slot));
        const int more = art_start_hit_count(*s.art) - 1;
        if (tint_kind == 100) {
            const int tint = spawn_screen_tint(4, ART_DARK, 10, c, 3, 4, 0, 255);
            obj(tint).frame = -(c / 2);
            obj(tint).lifetime += 15 * more;
        } else {
            const int tint = spawn_screen_tint(4, ART_DARK, 255, c + 5, 0, 12, 2, 240);
            obj(tint).lifetime += 8 * more;
        }
    }
    schedule_art_hits(s, plan);
    finish_art_start(s);
}

// ---------------------------------------------------------------- 101: the slash hit

void slash_hit_impact(const ArtScript& s, int, int target, int, int) {
    // Without an actor the impact counts as unmirrored; user_actor would return the sink row,
    // whose mirror is whatever was last written there.
    const int mirror = s.actor != 0 ? user_actor(s).mirror : 0;
    spawn_slash_impact(0, target, 0, 18, 50, 70, s.o->colour, mirror, 6);
    spawn_slash_impact(90, target, -2, 18, 50, 70, s.o->colour, mirror, 6);
}

void slash_streaks(const ArtScript& s) {
    const BattleObjectRecord& o = *s.o;
    const int l = o.lifetime;
    // An area size of 1 gives a width of 80, a size of 3 gives 176.
    const int width = area_size(*s.art) * 48 + 32;
    for (int k = 0; k < 2; ++k) {
        const int p =
            make_art_particle(96, 15, EFFECT_LAYER_OVER, width, 800, CENTRE, SUB, 200, ART_WHITE, 0, 0);
        BattleObjectRecord& d = obj(p);
        // The delays scale with the hit's lifetime: at 40 the first streak waits 5 frames and the
        // one turned by 90 degrees waits 13 (5 + 10 - 2). Both fall inside the second half of the
        // hit, which spawns them at its middle.
        d.frame = k == 0 ? -(l / 8) : -(l / 8 + l / 4 - 2);
        d.angle = k == 0 ? 0 : 90;
        d.pose = 23;
        d.pose_end = 25;
        d.flicker = 21;
        // The streaks are placed by the aimed cell's sprite slot, not by an actor, so they need no
        // unit on the cell. The jitter of 0 to 16 px, in steps of 2, must come after the placing.
        place_object_at_sprite(ART_SPRITE_CELL + o.target, effect_picture_handle(96), p, -10, -20);
        d.x += 2 * GetRand(8);
        d.y += 2 * GetRand(8);
        // The base particle subtracts while its copies add, so each copy needs its own blend and
        // layer after it is made.
        for (int n = 0; n < 2; ++n) {
            const int c = copy_art_particle(p, 96, 240, o.colour);
            obj(c).layer = EFFECT_LAYER_NUMBERS;
            obj(c).blend = ADD;
        }
        const int w = copy_art_particle(p, 95, 180, ART_WHITE, 13);
        obj(w).layer = EFFECT_LAYER_NUMBERS;
        obj(w).blend = ADD;
    }
}

void slash_debris(const ArtScript& s) {
    for (int k = 0; k < 6; ++k) {
        const int size = rand_between(5, 15);
        const int p =
            make_art_particle(78, 16, EFFECT_LAYER_OVER, size, size * 2, CENTRE, ADD, 120, s.o->colour, 0, 0);
        BattleObjectRecord& d = obj(p);
        d.frame = -GetRand(4);
        d.angle = GetRand(359);
        d.scale_x_step = rand_between(5, 10);
        d.scale_y_step = rand_between(15, 30);
        place_object_at_sprite(ART_SPRITE_CELL + s.o->target, effect_picture_handle(78), p, 0, -6);
    }
}

// ---------------------------------------------------------------- 105: the thrust hit

// Four thrust flashes on the user's actor; the first plays SE 4 when sound is set.
void thrust_flashes(const ArtScript& s, bool sound) {
    // Row 0 means that the user has no actor, so there is nothing to place the flashes on.
    if (s.actor == 0) return;
    static constexpr int ANGLES[4] = {135, 315, 225, 45};
    static constexpr int DX[4] = {8, -8, -8, 8};
    static constexpr int DY[4] = {8, -8, 8, -8};
    const bool left = user_actor(s).mirror == 0;
    for (int k = 0; k < 4; ++k) {
        const int p =
            make_art_particle(104, 6, EFFECT_LAYER_UNDER, 25, 25, CENTRE, ADD, 200, ART_WHITE, 0, 0);
        BattleObjectRecord& f = obj(p);
        f.pose = 1;
        // Flashes 0 and 1 start at once at opposite ends of one diagonal; 2 and 3 follow four
        // frames later on the other diagonal.
        f.frame = k >= 2 ? -4 : 0;
        f.angle = ANGLES[k];
        // The two facings use the same pair of picture values with start and end exchanged.
        f.picture_start = left ? 103103000 : 105105000;
        f.picture_end = left ? 105105000 : 103103000;
        if (k == 0 && sound) f.sound = 4;
        place_object_at_sprite(s.actor, effect_picture_handle(104), p, 0, 2);
        f.x += DX[k];
        f.y += DY[k];
    }
}

void thrust_impact(const ArtScript& s, int, int, int x, int y) {
    const int colour = s.o->colour;
    const int flash = make_art_particle(1, 12, EFFECT_LAYER_OVER, 100, 100, CENTRE, ADD, 240, colour, x, y);
    obj(flash).pose = 3;
    obj(flash).pose_end = 15;
    const int white = copy_art_particle(flash, 19, 100, ART_WHITE, 13);
    obj(white).scale_x = obj(white).scale_y = 70;
    for (int k = 0; k < 12; ++k) {
        // The draws are made in separate statements because C++ does not fix the order in which
        // arguments are evaluated; inside the call, the sequence of random numbers could differ
        // between builds.
        const int life = rand_between(7, 10);
        const int width = rand_between(20, 100);
        const int alpha = rand_between(150, 250);
        const int ray =
            make_art_particle(113, life, EFFECT_LAYER_OVER, width, 100, BOTTOM, ADD, alpha, colour, x, y);
        BattleObjectRecord& r = obj(ray);
        r.frame = -GetRand(3);
        // Each ray has its own 30 degree sector and 20 degrees of spread in it: ray 0 lies in -10
        // .. 10, ray 11 in 320 .. 340.
        r.angle = -10 + 30 * k + GetRand(20);
        r.scale_y_step = 5;
        r.picture_end = 114115000;
    }
}

// ---------------------------------------------------------------- 107: the charged lunge

// The row moves by dx (forward when positive, by the actor's facing) and dy.
void move_row_forward(const ArtScript& s, int dx, int dy) {
    // This moves the timeline's own row, while step_user moves the actor. Type 107 calls both with
    // the same step so that the effects and the actor keep their distance.
    s.o->x += actor_facing(s.actor) * dx;
    s.o->y += dy;
}

void lunge_orb(const ArtScript& s, bool first) {
    BattleObjectRecord& o = *s.o;
    const int orb =
        make_art_particle(1, o.lifetime - 1, EFFECT_LAYER_OVER, 40, 40, CENTRE, ADD, 150, o.colour, o.x, o.y);
    BattleObjectRecord& b = obj(orb);
    b.pose = 3;
    b.pose_end = 5;
    b.flicker = 5;
    // parent and trail together are the mark that feed_orbs looks for; a particle lacking either
    // would not grow when the lunge is released.
    b.link = 1;
    b.parent = s.row;
    b.trail = ORB_TAG;
    const int under = copy_art_particle(orb, 32, 60, o.colour);
    obj(under).layer = EFFECT_LAYER_UNDER;
    obj(under).scale_x = obj(under).scale_y = 20;
    const int over = copy_art_particle(orb, 32, 60, ART_WHITE, first ? 41 : 0);
    obj(over).layer = EFFECT_LAYER_NUMBERS;
}

void feed_orbs(const ArtScript& s) {
    // An area size of 1 gives 70, so an orb of scale 40 becomes 110 while its alpha goes from 150
    // to 220.
    const int grow = area_size(*s.art) * 50 + 20;
    for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
        BattleObjectRecord& p = obj(r);
        // The type is tested first because freeing a row only sets type to 0: its old parent and
        // trail stay behind and could still match.
        if (p.type != OBJECT_TYPE_PARTICLE || p.parent != s.row || p.trail != ORB_TAG) continue;
        p.scale_x += grow;
        p.scale_y = p.scale_x;
        p.alpha += 70;
    }
}

// Creates one streak at a random angle whose length step is drawn from grow_low .. grow_high. The
// parent argument is used only with spin_and_follow; otherwise the streak is not tied to that row
// here.
void gathering_streak(int parent, int x, int y, int colour, int grow_low, int grow_high,
                      bool spin_and_follow) {
    const int life = rand_between(8, 14);
    const int width = rand_between(20, 80);
    const int alpha = rand_between(150, 250);
    const int p = make_art_particle(0, life, EFFECT_LAYER_OVER, width, 10, BOTTOM, ADD, alpha, colour, x, y);
    BattleObjectRecord& g = obj(p);
    g.frame = -GetRand(3);
    g.angle = GetRand(359);
    g.scale_y_step = rand_between(grow_low, grow_high);
    g.pose_end = 25;
    if (spin_and_follow) {
        g.spin = rand_between(-3, 3);
        g.link = 1;
        g.parent = parent;
    }
}

void lunge_beam(const ArtScript& s, bool first) {
    BattleObjectRecord& o = *s.o;
    // With a lifetime of 40 the first hit's beam lives 25 frames, and a follow-up's lives 22 after
    // a delay of 3. Both outlast the lunge row, which is one reason that run_object_type_107
    // detaches its particles at the end.
    const int h = o.lifetime / 2;
    const int beam =
        make_art_particle(96, first ? h + 5 : h + 2, EFFECT_LAYER_OVER, area_size(*s.art) * 150 + 80, 400,
                          BOTTOM, ADD, 240, o.colour, o.x, o.y);
    BattleObjectRecord& b = obj(beam);
    if (!first) b.frame = -3;
    b.link = 1;
    b.parent = s.row;
    b.pose = 3;
    b.pose_end = 25;
    b.flicker = 6;
    b.angle = actor_facing(s.actor) > 0 ? 90 : 270;
    copy_art_particle(beam, 95, 200, ART_WHITE, 70);
}

void burn_impact(const ArtScript& s, int, int, int x, int y) {
    const BattleObjectRecord& o = *s.o;
    const int row = alloc_battle_object();
    BattleObjectRecord& b = obj(row);
    b.type = TYPE_BURN;
    // The burn roughly fills what is left of the lunge: at a lifetime of 40 it gets 40 - 20 - 5 =
    // 15 frames, while the lunge resolves on frame 26 and has 14 to go.
    b.lifetime = o.lifetime - o.lifetime / 2 - 5;
    b.layer = EFFECT_LAYER_UNDER;
    b.colour = o.colour;
    b.owner = o.owner;
    b.target = o.target;
    b.art_slot = o.art_slot;
    b.x = x;
    b.y = y;
}

// ---------------------------------------------------------------- 102 and 109

// The charge aura (type 103) of a big timeline.
void spawn_charge_aura(const ArtScript& s, int variant) {
    const BattleObjectRecord& o = *s.o;
    const int row = alloc_battle_object();
    BattleObjectRecord& a = obj(row);
    a.type = TYPE_CHARGE_AURA;
    // The aura waits ten frames before its frame 0; play_power_burst then takes frames 0 to 9 and
    // the rising particles start at 10.
    a.frame = -10;
    a.lifetime = 100;
    a.layer = EFFECT_LAYER_LOGIC;
    a.colour = o.colour;
    a.owner = o.owner;
    a.target = o.target;
    a.art_slot = o.art_slot;
    a.parent = s.row;
    object_variant(a) = variant;
}

// The user's actor leaps 40 px in front of the target (or of the aimed cell's point).
void leap_to_target(const ArtScript& s) {
    if (s.actor == 0) return;
    place_object_at_sprite(art_target_sprite(s.o->target), user_sprite_handle(s), s.actor, -40, 0);
    // The actor now stands somewhere else, so its ground height has to follow the new y; otherwise
    // whatever reads the ground height would still use the old place.
    actor_ground_y(user_actor(s)) = user_actor(s).y;
}

// The user's actor steps dx px forward (negative: back) by its facing.
void step_user(const ArtScript& s, int dx) {
    if (s.actor != 0) user_actor(s).x += actor_facing(s.actor) * dx;
}

void set_user_pose(const ArtScript& s, int pose) {
    if (s.actor != 0) user_actor(s).pose = pose;
}

// The target point (the target's actor, or the aimed cell's point).
void target_point(const ArtScript& s, int* x, int* y) {
    get_sprite_point(art_target_sprite(s.o->target), x, y, 5);
}

void blow_102_impact(const ArtScript& s, int, int, int x, int y) {
    const int f = s.o->frame;
    // The blows cycle through three heights: 110 and 125 at -15, 115 and 130 level, 120 and 135 at
    // +15. Up to frame 120 the slash leans near 45 degrees, afterwards near 135.
    const int dy = f == 110 || f == 125 ? -15 : f == 120 || f == 135 ? 15 : 0;
    const int angle = (f <= 120 ? 45 : 135) + rand_between(-4, 4);
    const int jx = rand_between(-5, 5);
    const int jy = rand_between(-3, 3);
    // A life of 226 minus the frame lets all six bursts end together, whatever their start: 116
    // frames from 110, 91 frames from 135.
    spawn_slash_burst(s.row, x + jx, y + jy + dy, angle, 226 - f, s.o->colour, 80);
}

// A blow of a big timeline: the user's damage bonus around one resolution.
void big_blow(const ArtScript& s, int bonus, const ArtResultLook& look, ArtImpact impact) {
    // The bonus is passed through the unit record rather than an argument, so it is cleared right
    // after the resolution; left there, it would carry over beyond this blow.
    s.u->power_adjust = bonus;
    resolve_art_hit(s);
    s.u->power_adjust = 0;
    show_art_results(s, look, impact);
}

void dark_rays(int x, int y, int count, int w_low, int w_high, int height, int life_low, int life_high,
               int angle0, int angle_step, int jitter_low, int jitter_high, int alpha_low, int alpha_high,
               int first_sound, int parent) {
    for (int k = 0; k < count; ++k) {
        const int life = rand_between(life_low, life_high);
        const int width = rand_between(w_low, w_high);
        const int alpha = rand_between(alpha_low, alpha_high);
        const int ray = make_art_particle(113, life, EFFECT_LAYER_OVER, width, height, BOTTOM, SUB, alpha,
                                          ART_WHITE, x, y);
        // With a start of 0, a step of 30 and a jitter of -10 .. 10, ray 3 lies between 80 and 100
        // degrees. Only ray 0 gets the sound, so a fan sounds once.
        obj(ray).angle = angle0 + angle_step * k + rand_between(jitter_low, jitter_high);
        obj(ray).parent = parent;
        if (k == 0) obj(ray).sound = first_sound;
    }
}

void spray_at_struck_targets(const ArtScript& s) {
    // Reads the table left by the latest resolution, so it must run after one. cue_109 repeats it
    // on frames 275 to 289 from the blow resolved on 275. Results that are not shown and targets
    // without an actor give no sparks.
    for (int h = 0; h < HIT_RESULT_ROWS; ++h) {
        const HitResultRecord& r = g_hit_results[h];
        if (!is_shown_hit(r.result)) continue;
        const int actor = script_actor(r.target);
        if (actor == 0) continue;
        int x = 0, y = 0;
        get_sprite_point(actor, &x, &y, 5);
        spawn_spark_spray(s.row, x, y, obj(actor).mirror, SUB, ART_WHITE);
    }
}

// The sparks of the sprays (type 2, picture 14, parent = row) turn additive and red.
void redden_sprays(int row) {
    // The sprays are created with SUB while the units are subtractive and some outlive that
    // stretch: a spark made on frame 229 with a delay of 3 and a life of 18 is still there on 242.
    for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
        BattleObjectRecord& p = obj(r);
        if (p.type != OBJECT_TYPE_PARTICLE || p.parent != row || p.picture != SPARK_PICTURE) continue;
        p.blend = ADD;
        p.colour = RED;
    }
}

void cue_102(const ArtScript& s) {
    // Cues are tied to exact frames or ranges, which works because run_big_timeline adds one per
    // running call. Where several cues share a frame, they run in the order written.
    BattleObjectRecord& o = *s.o;
    const int f = o.frame;
    int tx = 0, ty = 0;
    if (f == 0 && s.actor != 0) request_script_camera(ART_START_ZOOM, s.actor);
    if (f == 1) spawn_charge_aura(s, 1);
    if (f == 20) spawn_screen_tint(4, ART_DARK, 0, 230, 3, 4, 0, 255);
    if (f == 30) say_art_line(s, QUIP_ART_START);
    if (f == 110) {
        leap_to_target(s);
        // The leap comes first so that the swings belong to the actor's new place. Swing k is
        // delayed by 5k frames, lining the six up with the blows on 110, 115 and so on to 135.
        static constexpr int STYLES[6] = {0, 1, 2, 3, 0, 1};
        for (int k = 0; k < 6; ++k) spawn_swing(s, -5 * k, 6, 103, 25, 250, STYLES[k], 5, 4);
    }
    // Six light blows pass a bonus of -50 each; the closing blow on frame 215 passes 300.
    if (f >= 110 && f <= 135 && (f - 110) % 5 == 0)
        big_blow(s, -50, {1, 0, 5, false, 0, false}, blow_102_impact);
    if (f == 150) {
        if (s.actor != 0) request_script_camera(30, s.actor);
        set_user_pose(s, 12);
    }
    if (f == 152) {
        set_user_pose(s, 7);
        play_se(5, 1);
    }
    // Two steps of 5 px back, then ten steps of 16 px forward from frame 164, leave the actor 150
    // px ahead of where it stood.
    if (f == 154 || f == 155) {
        step_user(s, -5);
        set_user_pose(s, 10);
        if (f == 155) say_art_line(s, QUIP_FINISHER);
    }
    if (f >= 164 && f <= 173) {
        if (s.actor != 0) request_script_camera(70, s.actor);
        step_user(s, 16);
        set_user_pose(s, 11);
    }
    if (f == 166) {
        target_point(s, &tx, &ty);
        for (int k = 0; k < 2; ++k) {
            // The beams leave the target point at 0 and 180 degrees, so together they reach out on
            // both sides; the second sits 2 px higher.
            const int beam = make_art_particle(109, 12, EFFECT_LAYER_NUMBERS, 900, 100, BOTTOM, ADD, 240,
                                               o.colour, tx, ty - 2 * k);
            obj(beam).angle = k == 0 ? 0 : 180;
            obj(beam).pose = 33;
            obj(beam).pose_end = 2;
            obj(beam).parent = s.row;
            const int white = copy_art_particle(beam, 110, 200, ART_WHITE, 13);
            copy_art_particle(white, 110, 200, ART_WHITE, 74);
        }
        const int flash =
            make_art_particle(32, 15, EFFECT_LAYER_OVER, 100, 100, CENTRE, ADD, 240, o.colour, tx, ty);
        obj(flash).pose = 3;
        obj(flash).pose_end = 5;
        obj(flash).parent = s.row;
        const int w = copy_art_particle(flash, 32, 120, ART_WHITE);
        obj(w).scale_x = obj(w).scale_y = 80;
        // The units stay at alpha 0 until frame 184 sets 255. The two cues form a pair, so moving
        // one past the other, or past the timeline's last frame, would leave the units hidden.
        set_all_units_alpha(0);
        for (int k = 0; k < 12; ++k) {
            const int life = rand_between(10, 14);
            const int width = rand_between(100, 150);
            const int ray =
                make_art_particle(0, life, EFFECT_LAYER_OVER, width, 250, BOTTOM, ADD, 240, o.colour, tx, ty);
            obj(ray).angle = 30 * k;
            obj(ray).pose = 23;
            obj(ray).pose_end = 25;
            obj(ray).parent = s.row;
            const int c = copy_art_particle(ray, 0, 150, ART_WHITE);
            // Multiplying before dividing matters in integers: 125 * 70 / 100 is 87, while 70 /
            // 100 taken first would be 0.
            obj(c).scale_x = obj(c).scale_x * 70 / 100;
            obj(c).scale_y = obj(c).scale_y * 70 / 100;
        }
    }
    if (f == 168) {
        // tx and ty are local and start at 0 on every call, so each cue that uses them has to
        // fetch the point again.
        target_point(s, &tx, &ty);
        const int glow =
            make_art_particle(112, 60, EFFECT_LAYER_OVER, 100, 200, CENTRE, ADD, 240, o.colour, tx, ty);
        obj(glow).angle = actor_facing(s.actor) < 0 ? 100 : 80;
        obj(glow).pose = 6;
        obj(glow).pose_end = 100;
        obj(glow).flicker = 20;
        obj(glow).parent = s.row;
        copy_art_particle(glow, 111, 120, ART_WHITE);
    }
    if (f == 184) set_all_units_alpha(255);
    if (f == 200) set_user_pose(s, 8);
    if (f == 201) set_user_pose(s, 7);
    if (f == 202) set_user_pose(s, 22);
    if (f == 215) {
        spawn_screen_tint(4, ART_WHITE, 255, 30, 0, 12, 2, 255);
        target_point(s, &tx, &ty);
        dark_rays(tx, ty, 12, 100, 150, 250, 8, 10, 0, 30, -10, 10, 240, 240, 70, s.row);
        for (int k = 0; k < 16; ++k) {
            const int size = rand_between(5, 15);
            const int d = make_art_particle(78, rand_between(16, 19), EFFECT_LAYER_OVER, size, size * 2,
                                            CENTRE, SUB, 100, ART_WHITE, tx, ty);
            // The debris comes out in pairs: pieces 0 and 1 wait at most 4 frames, pieces 14 and
            // 15 wait 7 to 11.
            obj(d).frame = -(k / 2) - GetRand(4);
            obj(d).angle = GetRand(359);
            obj(d).scale_x_step = rand_between(10, 15);
            obj(d).scale_y_step = rand_between(30, 45);
            obj(d).parent = s.row;
        }
        const int flash =
            make_art_particle(1, 20, EFFECT_LAYER_OVER, 100, 100, CENTRE, ADD, 240, ART_WHITE, tx, ty);
        obj(flash).frame = -10;
        obj(flash).scale_x_step = obj(flash).scale_y_step = 50;
        recolour_child_particles(s.row, SUB, -1);
    }
    if (f >= 215 && f <= 229) {
        // The point is read on each of these 15 frames, so the spray keeps up with a target that
        // moves. An aimed cell without an actor gives direction 0.
        target_point(s, &tx, &ty);
        const int target = art_target_actor(o.target);
        spawn_spark_spray(s.row, tx, ty, target != 0 ? obj(target).mirror : 0, SUB, ART_WHITE);
    }
    if (f == 215) big_blow(s, 300, {2, 0, 5, false, 0, true}, nullptr);
    // The subtractive blend is applied anew on every frame of the range; frame 242 ends it,
    // together with the recolouring of the leftover sparks.
    if (f >= 215 && f <= 241) set_all_units_blend(SUB);
    if (f == 242) {
        set_all_units_blend(4);
        redden_sprays(s.row);
    }
}

void cue_109(const ArtScript& s) {
    BattleObjectRecord& o = *s.o;
    const int f = o.frame;
    const int facing = actor_facing(s.actor);
    if (f == 0 && s.actor != 0) request_script_camera(ART_START_ZOOM, s.actor);
    if (f == 1) spawn_charge_aura(s, 2);
    if (f == 20) spawn_screen_tint(4, ART_DARK, 0, 280, 0, 4, 0, 255);
    if (f == 30) say_art_line(s, QUIP_ART_START);
    if (f == 110) leap_to_target(s);
    if (f == 120) {
        play_se(75, 0);
        play_se(76, 0);
    }
    if (f >= 120 && f <= 129 && s.actor != 0) {
        // Ten frames at 36 degrees make one full turn while the actor moves 100 px backwards. Five
        // frames of -10 and five of +10 in y bring it back to its starting height.
        BattleObjectRecord& a = user_actor(s);
        actor_hide_weapon(a) = 1;
        step_user(s, -10);
        a.y += f <= 124 ? -10 : 10;
        a.angle = (a.angle + 36) % 360;
    }
    // These 20 frames of pushing are matched by 20 frames with both offsets reversed, from frame
    // 180 on. A change to one range or offset needs the same change in the other.
    if (f >= 120 && f <= 139) push_other_units(s, 20 * facing, -20, 100);
    if (f == 130 && s.actor != 0) {
        actor_hide_weapon(user_actor(s)) = 0;
        user_actor(s).angle = 0;
        set_user_pose(s, 5);
    }
    if (f == 135 || f == 136) {
        step_user(s, -5);
        set_user_pose(s, 11);
    }
    // The four thrusts come six frames apart, and only the first passes sound on to
    // thrust_flashes.
    if (f == 140 || f == 146 || f == 152 || f == 158) {
        set_user_pose(s, 23);
        thrust_flashes(s, f == 140);
    }
    if (f == 162 && s.actor != 0) {
        user_actor(s).y += 1;
        set_user_pose(s, 11);
    }
    if (f >= 180 && f <= 186 && s.actor != 0) {
        // The row is placed before the actor takes its 15 px step, so it stays one step behind.
        // This block must also come before the frame 180 effects, which are created at o.x and
        // o.y.
        place_object_at_sprite(s.actor, -1, s.row, -16, 2);
        step_user(s, 15);
        set_user_pose(s, 12);
    }
    if (f >= 180 && f <= 199) push_other_units(s, -20 * facing, 20, 2);
    if (f == 180) {
        for (int k = 0; k < 2; ++k) {
            const int wing =
                make_art_particle(102, 100, EFFECT_LAYER_OVER, 90, 40, BOTTOM, ADD, 240, o.colour, o.x, o.y);
            BattleObjectRecord& w = obj(wing);
            w.pose = 3;
            w.pose_end = 5;
            w.flicker = 4;
            w.trail = ORB_TAG;
            w.link = 1;
            w.parent = s.row;
            if (k == 1) {
                w.angle = 180;
                w.mirror = 1;
                w.vy = -1;
            }
            copy_art_particle(wing, 101, 160, ART_WHITE);
        }
        const int pillar =
            make_art_particle(96, 100, EFFECT_LAYER_OVER, 80, 600, BOTTOM, ADD, 240, o.colour, o.x, o.y);
        BattleObjectRecord& p = obj(pillar);
        p.pose = 3;
        p.pose_end = 25;
        p.flicker = 6;
        p.angle = facing > 0 ? 90 : 270;
        p.sound = 10;
        p.link = 1;
        p.parent = s.row;
        copy_art_particle(pillar, 95, 160, ART_WHITE, 70);
    }
    if (f == 200) {
        const int orb = make_art_particle(1, 60, EFFECT_LAYER_OVER, 100, 100, CENTRE, ADD, 240, o.colour,
                                          o.x + 40 * facing, o.y);
        obj(orb).pose = 3;
        obj(orb).pose_end = 5;
        obj(orb).flicker = 2;
        obj(orb).parent = s.row;
        const int w = copy_art_particle(orb, 19, 140, ART_WHITE);
        obj(w).scale_x = obj(w).scale_y = 70;
        // The orb's row is kept in value so that the rings and streaks of later frames start from
        // wherever the orb is then.
        o.value = orb;
    }
    // If value names no object row, the timeline row's own point is used instead. The orb's life
    // of 60 starts on frame 200, and the last cue that uses this point is on frame 259.
    const int ox = is_object_row(o.value) ? obj(o.value).x : o.x;
    const int oy = is_object_row(o.value) ? obj(o.value).y : o.y;
    if (f >= 200 && f <= 254 && (f - 200) % 6 == 0) {
        const int ring = make_art_particle(10, 10, EFFECT_LAYER_OVER, rand_between(70, 80), 0, CENTRE, ADD,
                                           100, o.colour, ox, oy);
        // The ring was created with height 0 because its width is drawn inside the call; copying
        // the width keeps it round, as does the shared step below.
        obj(ring).scale_y = obj(ring).scale_x;
        obj(ring).scale_x_step = obj(ring).scale_y_step = rand_between(20, 30);
        obj(ring).sound = 63;
        obj(ring).parent = s.row;
    }
    // Frame 200 opens with six streaks and the other 59 frames add one each, 65 in all.
    if (f >= 200 && f <= 259)
        for (int k = 0; k < (f == 200 ? 6 : 1); ++k) gathering_streak(s.row, ox, oy, o.colour, 5, 11, false);
    if (f == 250) {
        if (s.actor != 0) request_script_camera(40, s.actor);
        say_art_line(s, QUIP_FINISHER);
    }
    if (f == 260) request_script_camera(100, 0);
    // Actor and row advance together, 50 px on each of ten frames. The move has to precede the
    // frame 265 cue, whose offset counts on it.
    if (f >= 260 && f <= 269) {
        step_user(s, 50);
        o.x += 50 * facing;
    }
    if (f == 265) {
        spawn_screen_tint(4, ART_WHITE, 255, 35, 0, 12, 2, 255);
        // Particles already tied to this row turn subtractive and stop flickering; the dark rays
        // and debris made afterwards are subtractive from the start.
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
            BattleObjectRecord& p = obj(r);
            if (p.type != OBJECT_TYPE_PARTICLE || p.parent != s.row) continue;
            p.blend = SUB;
            p.flicker = 0;
        }
        // This is the point where the orb was created. Six moves on frames 260 to 265 have carried
        // the row 300 px forward, so 260 px back is 40 px ahead of its old place, the offset used
        // on frame 200.
        const int bx = o.x - 260 * facing, by = o.y;
        dark_rays(bx, by, 12, 50, 150, 200, 8, 11, -10, 30, 0, 20, 150, 250, 0, s.row);
        for (int k = 0; k < 6; ++k) {
            const int life = rand_between(16, 20);
            const int width = rand_between(20, 25);
            const int height = rand_between(60, 70);
            const int d = make_art_particle(78, life, EFFECT_LAYER_OVER, width, height, CENTRE, SUB, 120,
                                            ART_WHITE, bx, by);
            obj(d).frame = -k;
            obj(d).scale_x_step = rand_between(4, 8);
            obj(d).scale_y_step = rand_between(30, 40);
            obj(d).sound = k == 0 ? 13 : k == 1 ? 61 : 0;
        }
    }
    if (f >= 265 && f <= 299) set_all_units_blend(SUB);
    if (f == 275) {
        // The resolution comes before both the display and the spray below, so on frame 275 the
        // first sparks already use the new results.
        resolve_art_hit(s);
        s.u->power_adjust = 0;
        show_art_results(s, {2, 0, 5, true, 0, true}, nullptr);
    }
    if (f >= 275 && f <= 289) spray_at_struck_targets(s);
    if (f == 300) {
        set_all_units_blend(4);
        redden_sprays(s.row);
    }
}

// The run of a big timeline: the entry, the held user and braced targets until
// hold_last, the cues, the end at last_frame after putting the user back.
void run_big_timeline(int row, int colour, int hold_last, int last_frame, void (*cues)(const ArtScript&)) {
    ArtScript s{};
    if (!enter_art_start(row, colour, &s)) return;
    BattleObjectRecord& o = *s.o;
    // The end is tested before the cues, so last_frame itself fires none: with 250, the last cues
    // run on 249, also the last held frame. The unit's sprite and the camera are put back before
    // the row is freed.
    if (s.running && o.frame >= last_frame) {
        place_unit_sprite(o.owner);
        request_script_camera(100, 0);
        o.type = 0;
        return;
    }
    if (s.running && o.frame <= hold_last) {
        hold_art_user(s, false);
        brace_art_targets(row);
    }
    if (s.running) cues(s);
    if (s.running) {
        ++o.frame;
        // phase_a first moves when the frame reaches 142, then cycles 1 to 5 and 0. A frozen row
        // changes neither counter.
        if (o.frame > 141) o.phase_a = (o.phase_a + 1) % 6;
    }
}

// ---------------------------------------------------------------- 159

void short_timeline_hit(const ArtScript& s) {
    BattleObjectRecord& o = *s.o;
    // form packs several values in groups of three digits: 1002000 gives class 1, and its middle
    // group of 2 makes parry_high true.
    const int sound_class = s.art->form / 1000000;
    const bool parry_high = s.art->form / 1000 % 1000 != 0;
    resolve_script_art(o.owner, o.target, o.art_slot, 0, 0);
    const int user_mirror = s.actor != 0 ? user_actor(s).mirror : 0;
    for (int h = 0; h < HIT_RESULT_ROWS; ++h) {
        const HitResultRecord& r = g_hit_results[h];
        if (r.result <= 0) continue;
        const int target = script_actor(r.target);
        if (is_shown_hit(r.result)) {
            play_se(sound_class == 0 ? 6 : sound_class == 1 ? 38 : 31, 1);
            // The row is moved onto the struck target first because the popups below take their
            // place from o.x and o.y. A target without an actor leaves the row where it was.
            if (target != 0) place_object_at_sprite(target, -1, s.row, 0, 0);
            show_hit_reaction(s.row, o.owner, h, 1, 0, -1, o.colour);
            show_status_popups(o.x, h, o.y, user_mirror);
            // Class 0 shows a number even for 0 damage; the other classes show one only when the
            // damage is above 0.
            if (sound_class == 0)
                show_result_numbers(h, 0);
            else if (r.damage > 0)
                show_result_numbers(h, 1);
            continue;
        }
        // What arrives here is a positive result that does not count as a shown hit. Each one gets
        // a sign, but only results 2 and 4 play a sound.
        if (r.result == 2) play_se(36, 1);
        if (r.result == 4) play_se(parry_high ? 8 : 7, 1);
        const int sign = alloc_battle_object();
        BattleObjectRecord& m = obj(sign);
        m.type = MISS_SIGN_TYPE;
        m.lifetime = 30;
        m.layer = EFFECT_LAYER_NUMBERS;
        m.colour = ART_WHITE;
        m.anchor = CENTRE;
        m.value = 10;
        m.owner = r.target;
        if (target != 0) place_object_at_sprite(target, -1, sign, 0, 20);
    }
}

}  // namespace

void run_object_type_100(int row) { run_standard_start(row, COLOUR_100, ART_PLAN_100, 100); }
void run_object_type_104(int row) { run_standard_start(row, COLOUR_100, ART_PLAN_104, 0); }
void run_object_type_106(int row) { run_standard_start(row, COLOUR_106, ART_PLAN_106, 106); }

void run_object_type_101(int row) {
    ArtScript s{};
    if (!enter_art_hit(row, &s)) return;
    const BattleObjectRecord& o = *s.o;
    const int l = o.lifetime;
    // The stages follow from the lifetime. At 40 the chain window opens on frame 0 with a length
    // of 20, the swings start on 20, the debris flies on 23, and the hit resolves on 39.
    if (s.running && o.frame == 0) open_chain_window(o.owner, row, 4, l / 2);
    if (s.running && o.frame == l / 2) {
        face_art_target(s);
        spawn_swing(s, 0, l / 4, 103, 25, 250, 0, 5, 0);
        // With a lifetime of 40 each swing lasts 10 frames and the second waits 8, so the two
        // overlap by 2.
        spawn_swing(s, -(l / 4 - 2), l / 4, 103, 25, 250, 1, 5, 0);
        slash_streaks(s);
    }
    if (s.running && o.frame == l / 2 + 3) slash_debris(s);
    if (s.running && o.frame == l - 1) {
        apply_hit_camera(s);
        resolve_art_hit(s);
        show_art_results(s, {1, 0, 5, false, 0, false}, slash_hit_impact);
    }
    finish_art_hit(s);
}

void run_object_type_105(int row) {
    ArtScript s{};
    if (!enter_art_hit(row, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int l = o.lifetime;
    if (s.running && o.frame == 0) open_chain_window(o.owner, row, 4, l / 2);
    // phase_a returns to 0 every six frames, so a lifetime of 40 gives thrusts on frames 0, 6, 12
    // and 18, each with its sound.
    if (s.running && o.frame < l / 2 && o.phase_a == 0) {
        set_user_pose(s, 23);
        thrust_flashes(s, true);
    }
    // The swing starts seven frames before the hit resolves. It is a row of its own with 10 frames
    // to live, so it can play on for two frames after this row has ended.
    if (s.running && o.frame == l - 8) {
        face_art_target(s);
        const int swing = spawn_swing(s, 0, 10, 18, 100, 250, 10, 5, 0);
        obj(swing).angle = 90;
    }
    if (s.running && o.frame == l - 1) {
        apply_hit_camera(s);
        resolve_art_hit(s);
        // The darkening depends on the display step returning more than 0; the results themselves
        // are shown either way.
        if (show_art_results(s, {1, 0, 5, false, 10, false}, thrust_impact) > 0)
            spawn_screen_tint(4, ART_DARK, 255, 18, 0, 12, 2, 240);
    }
    if (s.running) {
        ++o.frame;
        // The phase does not move while the advanced frame is still 0 or below, so the thrust
        // rhythm starts from frame 0.
        if (o.frame > 0) o.phase_a = (o.phase_a + 1) % 6;
    }
    if (o.frame >= l) o.type = 0;
}

void run_object_type_107(int row) {
    ArtScript s{};
    if (!enter_art_hit(row, &s)) return;
    BattleObjectRecord& o = *s.o;
    // The beam comes on h + 3 and the damage on h + 6, so the lifetime must be at least 13 for the
    // hit to resolve: 13 gives frame 12, while at 12 the row is freed before reaching it.
    const int l = o.lifetime, h = l / 2;
    const bool first = object_first_hit(o) == 1;
    if (s.running && o.frame == 0) {
        open_chain_window(o.owner, row, 4, 10);
        if (!first) {
            // A follow-up hit skips the wind-up. With a lifetime of 40 it jumps from frame 0 to
            // 23, so its orb must be made and fed here, as frame 1 and the first hit's release are
            // passed over.
            o.frame = h + 3;
            if (s.actor != 0) place_object_at_sprite(s.actor, -1, row, -30, 2);
            o.x += rand_between(-5, 5);
            o.y += rand_between(-10, 10);
            lunge_orb(s, false);
            feed_orbs(s);
        } else {
            if (s.actor != 0) place_object_at_sprite(s.actor, -1, row, -20, -7);
            set_user_pose(s, 11);
        }
    }
    // Read after the jump, so a follow-up hit fires its beam in this same call.
    const int f = o.frame;
    if (s.running && first && f == 1) lunge_orb(s, true);
    if (s.running && f >= 3 && f <= h + 4)
        for (int k = 0; k < (f == 3 ? 6 : 1); ++k) gathering_streak(row, o.x, o.y, o.colour, 2, 8, true);
    if (s.running && first && f >= h && f <= h + 5) {
        // Three steps of -5 and three of +5 cancel out: at a lifetime of 40, back on frames 20 to
        // 22 and forward on 23 to 25. The row and the actor take the same steps.
        const int step = f <= h + 2 ? -5 : 5;
        step_user(s, step);
        move_row_forward(s, step, 0);
        if (f <= h + 2) set_user_pose(s, 11);
        if (f == h + 3) {
            set_user_pose(s, 12);
            apply_hit_camera(s);
            if (s.actor != 0) user_actor(s).y += 1;
            // On release the row alone moves a further 20 px forward and 12 px down, before the
            // beam is created at its position.
            move_row_forward(s, 20, 12);
            feed_orbs(s);
        }
    }
    if (s.running && f == h + 3) lunge_beam(s, first);
    if (s.running && f == h + 6) {
        resolve_art_hit(s);
        show_art_results(s, {2, 0, 5, true, 0, false}, burn_impact);
    }
    if (s.running) ++o.frame;
    if (o.frame >= l) {
        // Particles that outlive the lunge are untied before its row is freed. The row number can
        // be claimed again at once, and a leftover parent would then tie them to an unrelated
        // object.
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
            BattleObjectRecord& p = obj(r);
            if (p.type != OBJECT_TYPE_PARTICLE || p.parent != row) continue;
            p.link = 0;
            p.parent = 0;
        }
        o.type = 0;
    }
}

void run_object_type_108(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = obj(row);
    if (wait_object_delay(o)) return;
    // A frozen row emits nothing. Otherwise three sparks and one flash appear per frame until the
    // lifetime is reached, when end_object_frame frees the row.
    if (o.frozen == 0 && o.frame < o.lifetime) {
        for (int k = 0; k < 3; ++k) {
            const int spark =
                make_art_particle(8, 0, EFFECT_LAYER_OVER, 0, 0, CENTRE, ADD, 140, o.colour, o.x, o.y);
            obj(spark).lifetime = rand_between(8, 14);
            obj(spark).x += rand_between(-3, 3);
            obj(spark).y += rand_between(-3, 3);
            obj(spark).scale_x = obj(spark).scale_y = rand_between(25, 100);
            obj(spark).pose_end = 5;
            move_object_by_angle(-1, spark, 2, rand_between(3, 8));
        }
        const int flash =
            make_art_particle(1, 6, EFFECT_LAYER_OVER, 0, 0, CENTRE, ADD, 80, o.colour, o.x, o.y);
        obj(flash).scale_x = obj(flash).scale_y = rand_between(50, 80);
        obj(flash).scale_x_step = obj(flash).scale_y_step = 2;
        obj(flash).pose_end = 2;
    }
    end_object_frame(o);
}

void run_object_type_102(int row) { run_big_timeline(row, COLOUR_100, 249, 250, cue_102); }
void run_object_type_109(int row) { run_big_timeline(row, COLOUR_109, 304, 305, cue_109); }

void run_object_type_103(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = obj(row);
    const bool running = o.frozen == 0;
    if (o.frame == 10 && running) play_se(73, 1);
    // This may precede the delay test because play_power_burst checks the frame itself and returns
    // at once while it is negative.
    play_power_burst(row);
    if (o.type != TYPE_CHARGE_AURA || wait_object_delay(o)) return;
    const int l = o.lifetime;
    const int actor = script_actor(o.owner);
    // phase_a flips on each frame from 0 on, so particles appear on every second one. With a
    // lifetime of 100 these are frames 10 to 88, 40 times in all, and the last ten frames stay
    // free of new ones.
    if (running && o.frame >= 10 && o.frame <= l - 11 && o.phase_a == 0) {
        const int v = object_variant(o);
        if (actor != 0) {
            if (v == 0) obj(actor).pose = 0;
            if (v == 1 || v == 3 || v == 5) obj(actor).pose = 7;
            if (v == 2 || v == 4) obj(actor).pose = 12;
        }
        const int column =
            make_art_particle(78, 20, EFFECT_LAYER_UNDER, 10, 30, CENTRE, ADD, 120, o.colour, o.x, o.y);
        obj(column).angle = 90;
        obj(column).scale_x_step = rand_between(2, 3);
        obj(column).scale_y_step = rand_between(6, 9);
        const int streak =
            make_art_particle(36, 0, EFFECT_LAYER_UNDER, 0, 0, BOTTOM, ADD, 240, o.colour, o.x, o.y);
        obj(streak).scale_x = rand_between(10, 15);
        obj(streak).scale_y = rand_between(20, 25);
        obj(streak).lifetime = rand_between(12, 28);
        obj(streak).x += rand_between(-8, 8);
        obj(streak).y += rand_between(-8, 8);
        obj(streak).scale_y_step = 2;
        obj(streak).motion = 8;
        // Both branches stay within 10 degrees of 0, one on either side, chosen with about equal
        // chance.
        obj(streak).angle = GetRand(100) < 50 ? rand_between(350, 360) : GetRand(10);
        copy_art_particle(streak, 35, 120, ART_WHITE);
        // The clone takes every field of the streak, including its random place and angle, so only
        // the differences are set. The second clone is made after them and therefore shares them,
        // apart from its layer.
        const int glow = clone_battle_object(streak);
        BattleObjectRecord& g = obj(glow);
        g.layer = EFFECT_LAYER_OVER;
        g.anchor = 0;
        g.alpha = 100;
        g.lifetime = rand_between(5, 8);
        g.scale_x += 10;
        g.scale_y += 10;
        g.scale_x_step = g.scale_y_step = rand_between(2, 5);
        g.link = actor;
        const int again = clone_battle_object(glow);
        obj(again).layer = EFFECT_LAYER_UNDER;
    }
    if (running) {
        ++o.frame;
        if (o.frame > 0) o.phase_a = 1 - o.phase_a;
    }
    if (o.frame >= l) o.type = 0;
}

void run_object_type_159(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = obj(row);
    BattleUnitRecord* u = find_battle_unit(o.owner);
    const ArtRecord* art = u != nullptr ? unit_art_record(o.owner, o.art_slot) : nullptr;
    if (u == nullptr || art == nullptr) {
        o.type = 0;
        return;
    }
    // Filled directly in member order, so the unit and art checks above have to come first: the
    // steps below use both without testing them again.
    ArtScript s{row, &o, u, art, script_actor(o.owner), o.frozen == 0};
    if (s.running && o.frame == 0) {
        o.value = art_start_hit_count(*art);
        for (int k = 0; k < 5 && s.actor != 0; ++k) {
            const int copy = clone_battle_object(s.actor);
            BattleObjectRecord& c = obj(copy);
            // Five copies of the actor start on frames 0, -2, -4, -6 and -8 and live 4 frames
            // each, which gives a staggered trail. Cloning brings along the actor's other fields,
            // so the differing ones are overwritten.
            c.frame = -2 * k;
            c.lifetime = 4;
            c.layer = EFFECT_LAYER_OVER;
            c.anchor = 0;
            c.blend = ADD;
            c.alpha = 100;
            c.colour = ART_WHITE;
            c.link = s.actor;
            actor_follow_flag(c) = 1;
        }
        request_script_camera(100, 0);
    }
    // Refreshed on every call and before the hits, which pass o.colour on to the hit reaction.
    o.colour = art_effect_colour(art, COLOUR_159);
    // With phase_a starting at 0, the frame test holds back the first call, and hits fall on
    // frames 6, 12, 18 and so on until the count is used up.
    if (s.running && o.frame > 1 && o.phase_a == 0) {
        short_timeline_hit(s);
        // The count drops after the hit, so even a count of 0 gives one hit. Setting the frame to
        // ART_START_FREE makes the test at the end free the row in this same call.
        if (--o.value < 1) o.frame = ART_START_FREE;
    }
    if (s.running) {
        ++o.frame;
        o.phase_a = (o.phase_a + 1) % 6;
    }
    if (o.frame > ART_START_FREE - 1) {
        // The stance is set when the timeline ends, not when it starts, and only for this kind of
        // art.
        if (art->art_type == GUARD_ART_KIND) u->stance_flag = 1;
        o.type = 0;
    }
}

void spawn_slash_burst(int parent, int x, int y, int angle, int frames, int colour, int size) {
    // A size of 80 gives a slash 20 to 30 wide and 80 to 90 high.
    const int slash_width = size / 4 + GetRand(10);
    const int slash_height = size + GetRand(10);
    const int slash = make_art_particle(112, frames, EFFECT_LAYER_OVER, slash_width, slash_height, CENTRE,
                                        ADD, 240, colour, x, y);
    obj(slash).angle = angle;
    obj(slash).pose = 6;
    obj(slash).pose_end = 100;
    obj(slash).flicker = 20;
    obj(slash).parent = parent;
    copy_art_particle(slash, 111, 120, ART_WHITE, 74);
    const int size_d = rand_between(5, 15);
    const int debris = make_art_particle(78, rand_between(16, 19), EFFECT_LAYER_OVER, size_d, size_d * 2,
                                         CENTRE, ADD, 200, colour, x, y);
    obj(debris).frame = -GetRand(4);
    obj(debris).angle = GetRand(359);
    obj(debris).scale_x_step = rand_between(3, 6);
    obj(debris).scale_y_step = rand_between(9, 18);
    obj(debris).pose_end = 2;
    for (int k = 0; k < 12; ++k) {
        const int spark = make_art_particle(8, rand_between(10, 14), EFFECT_LAYER_OVER, 0, 0, CENTRE, ADD,
                                            240, colour, x, y);
        obj(spark).scale_x = obj(spark).scale_y = rand_between(50, 80);
        obj(spark).pose_end = 5;
        // The 12 sparks leave at exact 30 degree steps; only their speed argument, 6 to 9, is
        // random.
        move_object_by_angle(30 * k, spark, 0, rand_between(6, 9));
    }
    static constexpr int RAY_ANGLES[6] = {-15, 45, 105, 165, 225, 285};
    for (int k = 0; k < 6; ++k) {
        const int life = rand_between(6, 8);
        const int width = rand_between(20, 100);
        const int alpha = rand_between(150, 250);
        const int ray =
            make_art_particle(113, life, EFFECT_LAYER_OVER, width, 100, BOTTOM, ADD, alpha, colour, x, y);
        // The sectors start 60 degrees apart and each ray varies by 30, so ray 0 lies in -15 .. 15
        // and ray 1 in 45 .. 75, with open gaps between them.
        obj(ray).angle = RAY_ANGLES[k] + GetRand(30);
        obj(ray).pose_end = 2;
    }
}

void spawn_spark_spray(int parent, int x, int y, int direction, int blend, int colour) {
    for (int k = 0; k < 3; ++k) {
        const int size = rand_between(5, 13);
        const int spark = make_art_particle(SPARK_PICTURE, 0, EFFECT_LAYER_OVER, size, size, CENTRE, blend,
                                            200, colour, x, y);
        obj(spark).lifetime = rand_between(12, 18);
        obj(spark).x += rand_between(-4, 4);
        obj(spark).y += rand_between(-4, 4);
        BattleObjectRecord& p = obj(spark);
        p.frame = -GetRand(3);
        p.angle = GetRand(359);
        p.motion = 9;
        p.pose_end = 15;
        p.trail = 4000000;
        // Callers pass an actor's mirror as direction: 0 sends the sparks towards negative x,
        // other values towards positive x, at 3 to 6 either way.
        p.vx = direction == 0 ? -rand_between(3, 6) : rand_between(3, 6);
        p.vy = -GetRand(5);
        // Lets redden_sprays find these sparks again for the timeline that made them.
        p.parent = parent;
    }
}

void play_power_burst(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = obj(row);
    if (o.frozen != 0 || o.frame < 0 || o.frame > 9) return;
    // Frames 0 to 8 keep the units subtractive and frame 9 puts the blend back, so a caller has to
    // go on calling through frame 9. The particles are made on frame 0 only.
    if (o.frame == 9) {
        set_all_units_blend(4);
        return;
    }
    set_all_units_blend(SUB);
    if (o.frame != 0) return;
    spawn_screen_tint(SUB, ART_WHITE, 150, 10, 0, 0, 0, 255);
    play_se(8, 1);
    const int actor = script_actor(o.owner);
    if (actor == 0) return;
    obj(actor).y += 1;
    // The row is put on the actor first because the rings below are created at o.x and o.y.
    place_object_at_sprite(actor, -1, row, 0, 0);
    for (int k = 0; k < 8; ++k) {
        const int ring = make_art_particle(10, 12, EFFECT_LAYER_OVER, 50 + 5 * k, 50 + 5 * k, CENTRE, ADD, 80,
                                           o.colour, o.x, o.y);
        obj(ring).scale_x_step = obj(ring).scale_y_step = 25;
        obj(ring).pose_end = 2;
    }
    for (int k = 0; k < 16; ++k) {
        const int streak = alloc_battle_object();
        BattleObjectRecord& p = obj(streak);
        p.type = STREAK_TYPE;
        p.picture = 43;
        p.scale_x = rand_between(50, 130);
        p.scale_y = 100;
        p.lifetime = 10;
        p.layer = EFFECT_LAYER_NUMBERS;
        p.anchor = BOTTOM;
        p.blend = ADD;
        p.alpha = 220;
        p.colour = ART_WHITE;
        // Steps of 22 degrees spread 16 streaks nearly all the way round: the first lies in -10 ..
        // 10, the last in 320 .. 340.
        p.angle = -10 + 22 * k + GetRand(20);
        place_object_at_sprite(actor, effect_picture_handle(43), streak, 0, 0);
    }
}

void clean_up_power_timeline(int row) {
    // row only decides whether the call goes ahead; its fields are neither read nor changed here,
    // and the row is not freed.
    if (!is_object_row(row)) return;
    restore_all_units();
}
