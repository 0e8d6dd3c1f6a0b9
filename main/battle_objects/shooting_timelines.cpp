/*
 * Plays three long arts (144, 152 and 167) as frame-numbered timelines, plus the flying orb 145
 * that 144 throws. Each art hands run_timeline a TimelineRule, whose anchor places the row, whose
 * cues spawn effects and hits by frame number, and whose counters prepare the cycles for the next
 * frame. The row itself is the shared state: its position is the point effects spring from, value
 * counts hits left, and phase_b paces repeated cues. Hits go through timeline_hit, which resolves
 * the art first and then shows every result. When the length is reached, the user's sprite is put
 * back and the row is freed.
 */
#include "battle_objects/shooting_timelines.h"

#include <initializer_list>

#include "battle/battle_setup.h"
#include "battle/timing_inputs.h"
#include "battle_objects/art_script_frame.h"
#include "battle_objects/edge_streaks.h"
#include "battle_objects/effect_common.h"
#include "battle_objects/hit_results.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_runtime.h"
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
constexpr int ALPHA = 4;
constexpr int CENTRE = 1;
constexpr int BOTTOM = 2;
constexpr int TYPE_DRIVER = 139;
constexpr int TYPE_ORB = 145;
constexpr int QUIP_ART_PEAK = 16;
// Lies beyond the length of all three timelines, so targets are braced on every running frame from
// 0 to the end; 144 and 152 use it for the glow copy as well.
constexpr int BRACE_LAST = 309;

int rand_between(int a, int b) { return a + GetRand(b - a); }
BattleObjectRecord& obj(int row) { return g_battle_objects[row]; }

int user_picture(const ArtScript& s) {
    const int c = s.u->character;
    // The character number indexes the table directly, so a number outside 1 to CHARACTER_ROWS - 1
    // gives -1 instead of a read past its ends.
    return c >= 1 && c < CHARACTER_ROWS ? g_character_sprites[c][0] : -1;
}

// A user without an actor counts as facing left, which makes ahead() -1 and facing_angle() 270.
bool faces_right(const ArtScript& s) { return s.actor != 0 && obj(s.actor).mirror == 1; }
// +1 towards the side the user faces, -1 away from it.
int ahead(const ArtScript& s) { return faces_right(s) ? 1 : -1; }
int facing_angle(const ArtScript& s) { return faces_right(s) ? 90 : 270; }

int particle(int picture, int life, int w, int h, int blend, int alpha, int colour, int x, int y,
             int layer = EFFECT_LAYER_OVER, int anchor = CENTRE) {
    return make_art_particle(picture, life, layer, w, h, anchor, blend, alpha, colour, x, y);
}

void fades(int row, int fade_in, int fade_out, int pulse) {
    // On a particle row the words pose, pose_end and flicker hold the fade-in, the fade-out and
    // the pulse.
    obj(row).pose = fade_in;
    obj(row).pose_end = fade_out;
    obj(row).flicker = pulse;
}

void charge_aura(const ArtScript& s, int variant) {
    const int aura = spawn_art_child(s.row, TYPE_CHARGE_AURA, 100);
    // A negative frame is a start delay, here of ten frames.
    obj(aura).frame = -10;
    object_variant(obj(aura)) = variant;
}

// The weapon-pose driver of a timeline: no release sound, no muzzle flash.
void spawn_timeline_driver(const ArtScript& s, int life, int variant) {
    // The driver runs by its own lifetime and is not tied to the timeline's row. In 152 it starts
    // at frame 115 with 128 frames and so ends around 243, just before the sparks at 245.
    const int d = alloc_battle_object();
    BattleObjectRecord& p = obj(d);
    p.type = TYPE_DRIVER;
    p.lifetime = life;
    p.layer = EFFECT_LAYER_LOGIC;
    p.owner = s.o->owner;
    p.colour = s.o->colour;
    p.art_slot = s.o->art_slot;
    p.motion = variant;
}

void quip(const ArtScript& s, int event) {
    trigger_battle_quip(s.o->owner, event, unit_on_cell(s.o->target), s.o->art_slot);
}

// The sprite of a hit-result row's target: its actor, or its cell's point.
int result_sprite(int unit_code) {
    // The result is a sprite code: an object row for an actor, ART_SPRITE_CELL plus the cell for a
    // unit without one, or 0 when neither exists. Callers must test for 0 before asking for a
    // point.
    const int actor = script_actor(unit_code);
    if (actor != 0) return actor;
    const BattleUnitRecord* u = find_battle_unit(unit_code);
    return u != nullptr && is_battle_cell(u->cell) ? ART_SPRITE_CELL + u->cell : 0;
}

using TimelineImpact = void (*)(const ArtScript& s, int h, int sprite, int x, int y);

// A hit of a timeline: the damage bonus around one resolution of the art over its area,
// then every one of the 100 result rows (an empty row does not end the walk): the impact,
// the reaction of style k and length t (without its flash copies), the pop-ups and the
// numbers at the point P; a miss or parry sign for the other results.
void timeline_hit(const ArtScript& s, int bonus, int k, int t, int point_dy, bool jitter,
                  TimelineImpact impact) {
    BattleObjectRecord& o = *s.o;
    // The bonus sits on the user's record, so it is set just around the resolution; left in place,
    // it would carry over to whatever the user does next. The resolution must come before
    // show_hit_results, whose callback reads g_hit_results.
    s.u->power_adjust = bonus;
    resolve_script_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
    s.u->power_adjust = 0;
    HitResultLook look;
    look.motion = k;
    look.frames = t;
    look.plain_recoil = true;
    show_hit_results(s.row, look, [&](int h, HitResultLook& l) {
        const int sprite = result_sprite(g_hit_results[h].target);
        int x = 0, y = 0;
        if (sprite != 0) get_sprite_point(sprite, &x, &y, point_dy);
        if (jitter) {
            // Moves the point by -20 to 20 on each axis, so repeated hits do not stack their
            // numbers on one spot. The row's own position is overwritten too, which is why the
            // callers hit after spawning the frame's other effects; the anchor sets it again on
            // the next frame.
            x += GetRand(40) - 20;
            y += GetRand(40) - 20;
            o.x = x;
            o.y = y;
        }
        if (impact != nullptr && sprite != 0) impact(s, h, sprite, x, y);
        l.popup_x = x;
        l.popup_y = y;
        // Codes from ART_SPRITE_CELL up are cells, not object rows, and must not index the table;
        // they get mirror 0.
        l.popup_mirror = sprite > 0 && sprite < ART_SPRITE_CELL ? obj(sprite).mirror : 0;
    });
}

// A frame counter that reads (f - start) mod period from frame start on, 0 before.
int frame_cycle(int f, int start, int period) { return f >= start ? (f - start) % period : 0; }

// The frame every timeline runs in around its cues.
struct TimelineRule {
    int colour;
    // The row is freed as soon as its frame reaches this number, so the last cue that can run is
    // length - 1.
    int length;
    int peak_quip;  // the frame of the second quip
    int glow_last;  // the last frame of the user's glow copy
    // Runs on frozen frames too, while cues and counters wait.
    void (*anchor)(const ArtScript&);
    void (*cues)(const ArtScript&);
    void (*counters)(BattleObjectRecord&);
};

// One frame of a timeline, in a fixed order: quips and bracing, anchor, cues, frame step,
// counters, end test. The cues rely on the anchor having placed the row, and on the counters
// having been worked out at the end of the previous frame.
void run_timeline(int row, const TimelineRule& rule) {
    ArtScript s{};
    if (!enter_art_start(row, rule.colour, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int f = o.frame;
    if (s.running) {
        if (f == 30) quip(s, QUIP_ART_START);
        if (f == rule.peak_quip) quip(s, QUIP_ART_PEAK);
        // Written anew on each running frame, so the user's wait cannot run down in the middle of
        // the art.
        if (f >= 0) s.u->wait_counter = ART_USER_HOLD_WAIT;
        if (f >= 0 && f <= BRACE_LAST) brace_art_targets(row);
        if (f >= 0 && f <= rule.glow_last && s.actor != 0) spawn_glow_copy(s.art->glow, s.actor);
    }
    // Must come before the cues, since they take o.x and o.y as their origin.
    rule.anchor(s);
    if (s.running) {
        rule.cues(s);
        ++o.frame;
        // The frame has already been advanced, so the counters describe the frame the cues see
        // next: after frame 179 they are worked out for 180, and phase_b reads 0 just when the cue
        // at 180 tests it.
        rule.counters(o);
    }
    if (o.frame >= rule.length) {
        // Undoes the moves that 152 and 167 make to the user's actor; without it the user would
        // stay beside the target.
        place_unit_sprite(o.owner);
        o.type = 0;
    }
}

void dark_tint(int frames) { spawn_screen_tint(4, ART_DARK, 0, frames, 0, 4, 0, 255); }

// ---------------------------------------------------------------- 144

void anchor_144(const ArtScript& s) {
    if (s.actor != 0) place_object_at_sprite(s.actor, effect_picture_handle(51), s.row, -7, 5);
}

void counters_144(BattleObjectRecord& o) {
    o.phase_a = frame_cycle(o.frame, 0, 2);
    // Reads 0 at 180, 189, 198 and so on, the beats of the hits. Up to frame 279 that leaves room
    // for 12 of them.
    o.phase_b = frame_cycle(o.frame, 180, 9);
    // Reads 0 on every sixth frame from 175; orb_144 uses it to thin out the orbs' sound.
    o.pose_end = frame_cycle(o.frame, 175, 6);
}

void ring_impact_144(const ArtScript& s, int h, int sprite, int x, int y) {
    const int size = rand_between(20, 40);
    spawn_ring_impact(s.row, h, sprite, -GetRand(4), size, size, s.o->colour, 0, 12, 2);
    const int w = rand_between(5, 10);
    const int g = rand_between(5, 7);
    const int p = particle(78, rand_between(12, 15), w, 2 * w, ADD, 120, s.o->colour, x, y);
    obj(p).angle = GetRand(360);
    obj(p).scale_x_step = g;
    // Height grows three times as fast as width, so the mark starts twice as high as wide and
    // becomes ever more slender.
    obj(p).scale_y_step = 3 * g;
    obj(p).frame = -GetRand(2);
    obj(p).pose_end = 2;
}

void orb_144(const ArtScript& s, int x, int y) {
    const int orb = alloc_battle_object();
    BattleObjectRecord& p = obj(orb);
    p.type = TYPE_ORB;
    p.frame = -GetRand(3);
    p.lifetime = rand_between(20, 25);
    p.layer = EFFECT_LAYER_LOGIC;
    p.picture = 96;
    p.scale_x = rand_between(20, 30);
    p.scale_y = 2 * p.scale_x;
    p.alpha = rand_between(200, 250);
    p.colour = s.o->colour;
    p.owner = s.o->owner;
    p.x = x;
    p.y = y;
    // Angles run clockwise from straight up, with 90 to the right. Facing right gives 30 to 150,
    // facing left 210 to 330, so the orbs fan out ahead of the user.
    const int angle = faces_right(s) ? 30 + GetRand(120) : 330 - GetRand(120);
    move_object_by_angle(angle, orb, 0, rand_between(24, 34));
    // Picks how the orb changes: 1 grows, 2 shrinks, 0 keeps its size. Integer division makes the
    // three about equal; 3 comes up just for a draw of 300 and acts like 0.
    p.value = GetRand(300) / 100;
    if (s.o->pose_end == 0) p.sound = 66;
}

void cues_144(const ArtScript& s) {
    BattleObjectRecord& o = *s.o;
    const int f = o.frame, c = o.colour;
    // Taken before the shake below, so the light at the arrow's tip stays steady while the row
    // trembles.
    const int ax = o.x + 10 * ahead(s), ay = o.y;
    if (f == 0) {
        if (s.actor != 0) request_script_camera(50, s.actor);
        // From here on value is the number of hits still to land.
        o.value = art_start_hit_count(*s.art);
        spawn_timeline_driver(s, 183, 0);
        const int arrow = particle(124, 175, 100, 100, ALPHA, 255, ART_WHITE, o.x, o.y);
        obj(arrow).pose_end = 2;
        // Link 1 ties the arrow to the timeline's row, so it follows the anchor and the shake. Its
        // 175 frames run out as the orbs begin to fly.
        obj(arrow).link = 1;
        obj(arrow).parent = s.row;
        obj(arrow).angle = facing_angle(s);
    }
    if (f == 1) charge_aura(s, 99);
    // Shakes the row one pixel left and right by turns. With an actor present, the anchor resets
    // the position before each shake, so the offsets do not add up.
    if (f >= 1 && f <= 159) o.x += f % 2 == 0 ? 1 : -1;
    if (f == 20) dark_tint(260);
    if (f == 120) {
        if (s.actor != 0) request_script_camera(70, s.actor);
        play_se(41, 1);
    }
    if (f >= 120 && f <= 159) {
        // The first frame gets a burst of 8 sparks, each later one 3; the other loops of this kind
        // open the same way.
        for (int k = 0, n = f == 120 ? 8 : 3; k < n; ++k) {
            const int size = rand_between(5, 10);
            const int spark = particle(1, rand_between(12, 14), size, size, ADD, 240, c, ax, ay);
            fades(spark, 2, 5, 5);
            obj(spark).frame = -GetRand(1);
            move_object_by_angle(-1, spark, 1, rand_between(6, 9));
            const int copy = copy_art_particle(spark, 9, 100, ART_WHITE);
            obj(copy).scale_x = obj(copy).scale_y = size / 2;
        }
        const int size = rand_between(80, 90);
        const int ring = particle(9, 10, size, size, ADD, 50, c, ax, ay);
        // The ring closes in on the point: ten steps of -7 bring a size of 80 to 90 down to 10 to
        // 20, so it does not pass zero.
        obj(ring).scale_x_step = obj(ring).scale_y_step = -7;
        obj(ring).pose_end = 2;
    }
    if (f == 155) {
        play_se(89, 1);
        const int flash = particle(1, 115, 80, 80, ADD, 240, c, ax, ay);
        fades(flash, 3, 2, 5);
        const int copy = copy_art_particle(flash, 32, 200, ART_WHITE);
        obj(copy).scale_x = obj(copy).scale_y = 24;
    }
    if (f >= 155 && f <= 254) {
        for (int k = 0, n = f == 155 ? 6 : 1; k < n; ++k) {
            const int w = rand_between(30, 70);
            const int life = rand_between(14, 20);
            const int alpha = rand_between(150, 250);
            // Anchored at its bottom edge, the ray turns about the glow's centre, and its growing
            // height reaches outwards.
            const int ray = particle(0, life, w, 10, ADD, alpha, c, ax, ay, EFFECT_LAYER_OVER, BOTTOM);
            obj(ray).angle = GetRand(360);
            obj(ray).frame = -GetRand(3);
            obj(ray).scale_y_step = rand_between(2, 8);
            obj(ray).pose_end = 25;
        }
    }
    if (f == 175) request_script_camera(100, 0);
    if (f >= 175 && f <= 254)
        for (int k = 0, n = f == 175 ? 10 : 2; k < n; ++k) orb_144(s, ax, ay);
    // No last frame is needed, as value ends the hits: an art of 3 hits lands them at 180, 189 and
    // 198. The call stays last in the frame because its jitter moves the row.
    if (f >= 180 && o.phase_b == 0 && o.value > 0) {
        --o.value;
        timeline_hit(s, 0, 2, -1, 6, true, ring_impact_144);
    }
}

// ---------------------------------------------------------------- 152

void anchor_152(const ArtScript& s) {
    if (s.actor != 0) place_object_at_sprite(s.actor, effect_picture_handle(1), s.row, -37, 1);
}

void counters_152(BattleObjectRecord& o) {
    // Paces the muzzle rings, with a 0 at 170, 173, 176 and so on.
    o.phase_a = frame_cycle(o.frame, 170, 3);
    // Paces the sound of the sparks, with a 0 at 245, 251, 257 and so on.
    o.phase_b = frame_cycle(o.frame, 245, 6);
}

void beam_pair(const ArtScript& s, int picture, int w, int h, int copy_picture, int copy_w, int copy_alpha,
               int distance, int anchor, int fade_in) {
    const BattleObjectRecord& o = *s.o;
    // Distance is measured towards the side the user faces: with 60 the beam sits at o.x + 60
    // facing right and at o.x - 60 facing left.
    const int beam = particle(picture, 60, w, h, ADD, 240, o.colour, o.x + distance * ahead(s), o.y,
                              EFFECT_LAYER_OVER, anchor);
    obj(beam).angle = facing_angle(s);
    fades(beam, fade_in, 26, 3);
    const int copy = copy_art_particle(beam, copy_picture, copy_alpha, ART_WHITE);
    // Just the width is replaced, so the white core keeps the height of the beam it was copied
    // from.
    obj(copy).scale_x = copy_w;
}

void cues_152(const ArtScript& s) {
    BattleObjectRecord& o = *s.o;
    const int f = o.frame, c = o.colour;
    if (f == 0) {
        const int target = art_target_sprite(o.target);
        if (s.actor != 0 && target != 0) {
            // Takes the user to a spot 190 from the target. The ground line is moved along, so
            // that it matches the actor's new height.
            place_object_at_sprite(target, user_picture(s), s.actor, -190, 1);
            actor_ground_y(obj(s.actor)) = obj(s.actor).y;
        }
        if (s.actor != 0) request_script_camera(50, s.actor);
        o.value = art_start_hit_count(*s.art);
        // The anchor of this frame ran before the move, so it is repeated to bring the row to the
        // user's new place.
        anchor_152(s);
    }
    if (f == 1) charge_aura(s, 5);
    if (f == 20) dark_tint(260);
    if (f == 115) spawn_timeline_driver(s, 128, 99);
    if (f == 120 && s.actor != 0) request_script_camera(70, s.actor);
    if (f == 135) {
        play_se(89, 1);
        const int flash = particle(1, 40, 30, 30, ADD, 240, c, o.x, o.y);
        fades(flash, 3, 2, 5);
        const int copy = copy_art_particle(flash, 9, 120, ART_WHITE);
        obj(copy).scale_x = obj(copy).scale_y = 10;
    }
    if (f >= 135 && f <= 169) {
        const int size = rand_between(50, 80);
        const int g = particle(1, 7, size, size, ADD, 50, c, o.x, o.y);
        obj(g).motion = 5;
    }
    if (f == 170) {
        // The recoil pushes the user 10 pixels back. The row is pushed by hand as well, because
        // the anchor has already run and the beams below start from o.x in this same frame; from
        // the next frame on the anchor follows the shifted actor.
        const int back = -10 * ahead(s);
        if (s.actor != 0) obj(s.actor).x += back;
        o.x += back;
        request_script_camera(100, 0);
        play_se(42, 1);
        beam_pair(s, 128, 150, 150, 127, 150, 240, 60, CENTRE, 0);
        beam_pair(s, 96, 150, 400, 95, 120, 200, 20, BOTTOM, 3);
    }
    // Fires on every third frame from 170 to 218, 17 rings in all.
    if (f >= 170 && f <= 218 && o.phase_a == 0) {
        const int w = rand_between(30, 50);
        const int g = rand_between(4, 7);
        const int p = particle(78, 8, w, 2 * w, ADD, 80, c, o.x, o.y);
        obj(p).scale_x_step = g;
        obj(p).scale_y_step = 5 * g;
        obj(p).pose_end = 2;
        const int copy = copy_art_particle(p, 78, 40, ART_WHITE);
        obj(copy).scale_x = obj(p).scale_x * 8 / 10;
        obj(copy).scale_y = obj(p).scale_y * 8 / 10;
    }
    if (f == 225) spawn_screen_tint(4, ART_WHITE, 0, 25, 11, 12, 1, 255);
    if (f == 245) spawn_screen_tint(4, 0, 0, 45, 0, 0, 0, 255);
    if (f >= 245 && f <= 274) {
        // Slides the band of sparks away from the user by 10 a frame: 0 to 400 ahead at frame 245,
        // 290 to 690 ahead at 274.
        const int d = 10 * (f - 245);
        for (int k = 0, n = f == 245 ? 80 : 12; k < n; ++k) {
            const int x = o.x + ahead(s) * (GetRand(400) + d);
            const int y = o.y + rand_between(-40, 40);
            const int size = rand_between(5, 15);
            const int g = rand_between(5, 10);
            const int spark = particle(1, rand_between(8, 12), size, size, ADD, 240, c, x, y);
            obj(spark).scale_x_step = obj(spark).scale_y_step = g;
            obj(spark).pose_end = 2;
            // On a frame where phase_b is 0 every copy made carries the sound; on the others none
            // does.
            const int copy = copy_art_particle(spark, 9, 200, ART_WHITE, o.phase_b == 0 ? 11 : 0);
            // Integer division rounds down, so a spark of size 10 gets a core of 3.
            obj(copy).scale_x = obj(copy).scale_y = size * 35 / 100;
            obj(copy).scale_x_step = obj(copy).scale_y_step = g / 2;
        }
    }
    // The art is resolved once here, whatever hit count frame 0 stored. It passes no impact
    // function, as the sparks around it already show the strike. They are spawned before the
    // jitter moves the row.
    if (f == 250) {
        --o.value;
        timeline_hit(s, 0, 2, -1, 6, true, nullptr);
    }
}

// ---------------------------------------------------------------- 167

void anchor_167(const ArtScript& s) {
    const int target = art_target_sprite(s.o->target);
    // Unlike the other two, this timeline hangs on the target, so o.x and o.y are the point being
    // struck; effects on the user take the actor's position instead.
    if (target != 0) place_object_at_sprite(target, effect_picture_handle(0), s.row, -6, 4);
}

void counters_167(BattleObjectRecord& o) {
    o.phase_b = frame_cycle(o.frame, 180, 6);
    if (o.frame > 111) o.phase_a ^= 1;
}

void set_target_weapon_hidden(int cell, int hidden) {
    // A target without an actor has no weapon to hide, and the call does nothing.
    if (const int t = art_target_actor(cell)) actor_hide_weapon(obj(t)) = hidden;
}

// A particle following the user's actor at the offset (vx, vy).
void ride_user(const ArtScript& s, int row, int dx, int dy) {
    // With link 1 the words vx and vy are an offset from the parent and no longer a speed, which
    // is why shift_disc moves the disc by changing them.
    obj(row).link = 1;
    obj(row).parent = s.actor;
    obj(row).vx = dx;
    obj(row).vy = dy;
}

bool is_disc_part(const ArtScript& s, int row) {
    // The row numbers were noted at frame 130 and a row can have been freed and reused since, so
    // type and parent are checked before it is touched. The actor test keeps a parent of 0 from
    // matching a missing actor.
    return is_object_row(row) && obj(row).type == OBJECT_TYPE_PARTICLE && obj(row).parent == s.actor &&
           s.actor != 0;
}

void shift_disc(const ArtScript& s, int dx, int dy) {
    // The timeline's flicker holds the disc's row and its link the glow's row, both set at frame
    // 130.
    for (int part : {s.o->flicker, s.o->link})
        if (is_disc_part(s, part)) {
            obj(part).vx += dx;
            obj(part).vy += dy;
        }
}

void slash_167(const ArtScript& s, int count) {
    const BattleObjectRecord& o = *s.o;
    for (int k = 0; k < count; ++k) {
        const int w = rand_between(80, 120);
        const int h = rand_between(80, 120);
        const int life = rand_between(6, 9);
        const int p = particle(33, life, w, h, ADD, 255, o.colour, o.x, o.y, EFFECT_LAYER_OVER, BOTTOM);
        obj(p).angle = GetRand(360);
        fades(p, 3, 25, 1);
        // Anchored at the bottom, each slash lengthens away from the struck point while it spins
        // around it.
        obj(p).scale_y_step = 5;
        obj(p).spin = rand_between(3, 9);
    }
}

void shards_167(const ArtScript& s, std::initializer_list<int> angles) {
    const BattleObjectRecord& o = *s.o;
    for (int angle : angles) {
        const int w = rand_between(40, 70);
        const int p = particle(8, rand_between(8, 12), w, w * 3 / 2, ADD, 240, o.colour, o.x, o.y);
        obj(p).frame = -GetRand(4);
        obj(p).pose_end = 5;
        move_object_by_angle(angle, p, 2, rand_between(12, 18));
    }
}

void cues_167(const ArtScript& s) {
    BattleObjectRecord& o = *s.o;
    const int f = o.frame, c = o.colour;
    const int target = art_target_sprite(o.target);
    const int target_actor = art_target_actor(o.target);
    // Stays null when the user has no actor; the cues that move the user test it, and the effects
    // at the target run regardless.
    BattleObjectRecord* a = s.actor != 0 ? &obj(s.actor) : nullptr;
    if (f == 0 && a != nullptr) request_script_camera(50, s.actor);
    if (f == 1) charge_aura(s, 1);
    if (f == 20) spawn_screen_tint(4, ART_DARK, 0, 255, 0, 4, 0, 255);
    if (f == 110 && a != nullptr && target != 0) {
        place_object_at_sprite(target, user_picture(s), s.actor, -40, 0);
        actor_ground_y(*a) = a->y;
    }
    if (f == 120) {
        if (a != nullptr) request_script_camera(50, s.actor);
        play_se(75, 0);
        play_se(76, 1);
    }
    // A backward somersault over ten frames: 100 pixels back in all, five frames up and five down
    // by 10 so the height comes out even, and 10 turns of 36 degrees for one full circle.
    if (f >= 120 && f <= 129 && a != nullptr) {
        actor_hide_weapon(*a) = 1;
        a->x -= 10 * ahead(s);
        a->y += f <= 124 ? -10 : 10;
        a->angle = (a->angle + 36) % 360;
    }
    if (f == 130 && a != nullptr) {
        a->pose = 1;
        const int dx = faces_right(s) ? 26 : 22;
        // The lifetime grows with the art's hits: 3 hits give 6 * 3 + 109 = 127 frames, from 130
        // to about 257.
        const int disc = particle(32, 6 * art_start_hit_count(*s.art) + 109, 25, 25, ADD, 150, ART_WHITE,
                                  a->x, a->y, EFFECT_LAYER_UNDER);
        obj(disc).angle = GetRand(360);
        fades(disc, 13, 16, 5);
        ride_user(s, disc, dx, 28);
        o.flicker = disc;
        const int glow = copy_art_particle(disc, 1, 240, c, 89);
        obj(glow).layer = EFFECT_LAYER_OVER;
        obj(glow).scale_x = obj(glow).scale_y = 55;
        o.link = glow;
        for (int k = 0; k < 8; ++k) {
            const int w = rand_between(30, 70);
            const int life = rand_between(8, 14);
            const int alpha = rand_between(150, 250);
            const int p = particle(0, life, w, 10, ADD, alpha, c, a->x, a->y, EFFECT_LAYER_OVER, BOTTOM);
            // Eight rays 45 degrees apart with up to 5 degrees of play: k = 2 gives 85 to 95.
            obj(p).angle = -5 + 45 * k + GetRand(10);
            obj(p).frame = -GetRand(3);
            obj(p).scale_y_step = rand_between(3, 9);
            obj(p).spin = rand_between(-3, 3);
            obj(p).pose_end = 25;
            ride_user(s, p, dx, 28);
        }
    }
    if (f == 170) {
        play_se(75, 1);
        play_se(10, 1);
        if (a != nullptr) {
            a->y += 1;
            actor_ground_y(*a) = a->y;
            actor_hide_weapon(*a) = 0;
            // Ends the somersault cleanly: whatever angle is left is cleared and the weapon shown
            // again before the rush.
            a->angle = 0;
        }
        // The disc was drawn under the user until now; for the rush it comes to the front and
        // moves 14 pixels ahead.
        if (is_disc_part(s, o.flicker)) obj(o.flicker).layer = EFFECT_LAYER_OVER;
        shift_disc(s, 14 * ahead(s), 0);
    }
    if (f >= 170 && f <= 179 && a != nullptr && target != 0) {
        a->pose = 7;
        int tx = 0, ty = 0;
        if (target_actor != 0) {
            tx = obj(target_actor).x;
            ty = obj(target_actor).y;
        } else {
            get_sprite_point(target, &tx, &ty, 0);
        }
        // Aims at a spot just short of the target, 20 to its left when the user faces right and 24
        // to its right otherwise. The ground line follows on every frame of the approach.
        approach_object_point(s.actor, faces_right(s) ? tx - 20 : tx + 24, 16, ty + 1);
        actor_ground_y(*a) = a->y;
    }
    if (f >= 170 && f <= 244) spawn_edge_streaks(c, faces_right(s) ? 3 : 2);
    if (f >= 180 && f <= 239) {
        // Repeated on each frame of the flurry; the cue at 271 shows the weapon again, or
        // run_object_type_167 does if the timeline ends early.
        set_target_weapon_hidden(o.target, 1);
        // Every sixth frame from 180 to 234 gets a ring with its sound, ten in all.
        if (o.phase_b == 0) {
            play_se(12, 1);
            const int ring = particle(10, rand_between(8, 11), 50, 50, ADD, 150, c, o.x, o.y);
            obj(ring).angle = GetRand(360);
            obj(ring).scale_x_step = obj(ring).scale_y_step = 30;
            obj(ring).pose_end = 2;
        }
        slash_167(s, f == 180 ? 6 : 1);
        if (f == 180)
            shards_167(s, {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330});
        else
            shards_167(s, {0, 30});
    }
    if (f == 180) {
        const int flash = particle(19, 8, 70, 70, ADD, 200, ART_WHITE, o.x, o.y, EFFECT_LAYER_UNDER);
        obj(flash).angle = GetRand(360);
        obj(flash).pose = 14;
        obj(flash).pose_end = 2;
        const int glow = copy_art_particle(flash, 1, 200, c, 80);
        obj(glow).layer = EFFECT_LAYER_OVER;
        obj(glow).scale_x = obj(glow).scale_y = 105;
        --o.value;
        // The art is resolved twice, here with a bonus of -75 and at 250 with -15. The reaction's
        // 65 frames last until about 245, shortly before the second blow.
        timeline_hit(s, -75, 2, 65, 5, false, nullptr);
    }
    // The lift before the last blow: over five frames user and target tilt by 10 degrees, and the
    // target is drawn 5 pixels towards the user and 5 up. The disc follows on the first two
    // frames.
    if (f >= 220 && f <= 224) {
        if (a != nullptr) a->angle = (a->angle + 2) % 360;
        if (f <= 221) shift_disc(s, -ahead(s), -1);
        if (target_actor != 0) {
            BattleObjectRecord& t = obj(target_actor);
            t.x -= ahead(s);
            t.angle = (t.angle + 2) % 360;
            t.y -= 1;
        }
    }
    if (f == 230) {
        for (int k = 0; k < 8; ++k) {
            const int size = rand_between(300, 320);
            const int ring = particle(1, 10, size, size, ADD, 180, c, o.x, o.y, EFFECT_LAYER_UNDER);
            // Starts the eight rings one frame apart, so they arrive as a series.
            obj(ring).frame = -k;
            obj(ring).angle = GetRand(360);
            obj(ring).motion = 2;
            obj(ring).pose_end = 2;
        }
    }
    if (f == 244) {
        const int slash = particle(9, 10, 100, 300, ADD, 180, ART_WHITE, o.x - 35 * ahead(s), o.y + 30,
                                   EFFECT_LAYER_OVER, BOTTOM);
        obj(slash).blend = ADD;
        obj(slash).angle = faces_right(s) ? 45 : 315;
        fades(slash, 3, 25, 3);
        const int copy = copy_art_particle(slash, 1, 250, c, 70);
        obj(copy).scale_x = 250;
        for (int k = 0; k < 8; ++k) {
            const int w = rand_between(60, 80);
            const int g = rand_between(30, 40);
            const int life = rand_between(10, 18);
            const int alpha = rand_between(120, 170);
            const int p = particle(78, life, w, w / 4, ADD, alpha, c, o.x, o.y);
            obj(p).angle = GetRand(360);
            obj(p).frame = -GetRand(4);
            obj(p).scale_x_step = g;
            obj(p).scale_y_step = g / 4;
            obj(p).pose_end = 2;
        }
    }
    if (f == 250) {
        request_script_camera(100, 0);
        --o.value;
        // The closing hit uses reaction style 3 for 26 frames, which ends around 276 and so within
        // the timeline's 280.
        timeline_hit(s, -15, 3, 26, 5, false, nullptr);
    }
    if (f == 271) set_target_weapon_hidden(o.target, 0);
}

}  // namespace

void run_object_type_144(int row) {
    run_timeline(row, {95115240, 280, 175, BRACE_LAST, anchor_144, cues_144, counters_144});
}

void run_object_type_152(int row) {
    run_timeline(row, {247038009, 290, 170, BRACE_LAST, anchor_152, cues_152, counters_152});
}

void run_object_type_167(int row) {
    // The row is read below before run_timeline gets to check it, so it has to be tested here.
    if (!is_object_row(row)) return;
    const BattleObjectRecord& o = obj(row);
    // Copied before the call, since run_timeline advances the frame and may free the row, and the
    // check afterwards needs the values from before.
    const int cell = o.target, frame = o.frame;
    run_timeline(row, {155155255, 280, 230, 299, anchor_167, cues_167, counters_167});
    // A timeline cut short while the target's weapon was hidden shows it again.
    if (obj(row).type != 167 && frame >= 180 && frame < 271) set_target_weapon_hidden(cell, 0);
}

// One frame of an orb thrown by 144. The row is not drawn itself: it moves, changes size and sheds
// sparks, while a body particle and its white copy, tied to it as parent, give the picture.
void run_object_type_145(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = obj(row);
    if (wait_object_delay(o)) return;
    const bool running = o.frozen == 0;
    const int layer = o.value == 2 ? EFFECT_LAYER_UNDER : EFFECT_LAYER_OVER;
    if (running && o.frame == 0) {
        // Lives one frame less than the orb's row, so the body does not outlast the parent it
        // follows.
        const int body = make_art_particle(25, o.lifetime - 1, layer, o.scale_x, o.scale_y, CENTRE, ADD, 240,
                                           o.colour, o.x, o.y);
        obj(body).angle = o.angle;
        fades(body, 33, 2, 5);
        obj(body).link = 4;
        obj(body).parent = row;
        // From here on pose and pose_end hold the rows of the body and its copy, needed to remove
        // both early.
        o.pose = body;
        o.pose_end = copy_art_particle(body, 17, 160, ART_WHITE, o.sound);
    }
    if (running) {
        ++o.frame;
        for (int k = 0; k < 2; ++k) {
            // Sparks scale with the orb: a width of 30 gives 6 or 7.
            const int size = o.scale_x * rand_between(20, 25) / 100;
            const int spark = make_art_particle(1, rand_between(6, 9), layer, size, size, CENTRE, ADD, 240,
                                                o.colour, o.x, o.y);
            obj(spark).motion = 5;
            move_object_by_angle(-1, spark, 0, 4);
        }
        o.x += o.vx;
        o.y += o.vy;
        // A shrinking orb loses 4 a frame, so a width of 20 reaches 0 after five frames, well
        // before its lifetime. The body and copy are then freed, each after a check that its row
        // still belongs to this orb.
        const int step = o.value == 1 ? 4 : o.value == 2 ? -4 : 0;
        o.scale_x += step;
        o.scale_y += step;
        if (o.scale_x <= 0 || o.scale_y <= 0)
            for (int part : {o.pose, o.pose_end})
                if (is_object_row(part) && obj(part).type == OBJECT_TYPE_PARTICLE && obj(part).parent == row)
                    obj(part).type = 0;
    }
    // The frame stands still while the orb is frozen, so a pause does not use up its lifetime.
    if (o.frame >= o.lifetime) o.type = 0;
}
