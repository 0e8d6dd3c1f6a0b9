/*
 * Plays the long scripted arts of battle objects frame by frame: each run function is called with
 * a table row, and the row's frame counter decides which cues, particles and hits happen.
 * enter_art_start fills an ArtScript with the row, the user, its actor and the art, and a false
 * return ends the call. The shared helpers hold the user, place the row, resolve and show a hit,
 * then advance the frame and free the row by setting type to 0. Fields such as value, phase_a,
 * phase_b, pose and pose_end serve as script memory between frames. A row removed before its end
 * needs clean_up_object_types_221_237 to undo what its script did to the user.
 */
#include "battle_objects/object_types_221_237.h"

#include "battle/battle_grid.h"
#include "battle/battle_setup.h"
#include "battle/knockouts.h"
#include "battle/reserves.h"
#include "battle/timing_inputs.h"
#include "battle_objects/art_script_frame.h"
#include "battle_objects/effect_common.h"
#include "battle_objects/hit_results.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_table.h"
#include "battle_objects/object_types_100_109.h"
#include "battle_objects/result_visuals.h"
#include "battle_objects/script_steps.h"
#include "kit/kit.h"
#include "shell/sound_effects.h"
#include "speech/battle_quips.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/items.h"

namespace {

// Blend numbers for particles and, as the first argument, for screen tints; some tint calls below
// write the same 5 and 6 as literals.
constexpr int ADD = 5;
constexpr int SUBTRACT = 6;
constexpr int BOTTOM = 2;
constexpr int STRAY_SHOT_TYPE = 229;
constexpr int CHARGE_AURA_TYPE = 103;

// Returns a reference into the shared table without a range check, so the index must already be
// valid and writes take effect at once. Once a row's type is 0, a later allocation may reuse the
// record behind the reference.
BattleObjectRecord& obj(int row) { return g_battle_objects[row]; }

int element_colour_or(const BattleObjectRecord& o, int none) {
    const ArtRecord* a = script_art(o);
    // Without an art, or with an element of 0 or less, the caller's colour is used instead.
    return a != nullptr && a->element > 0 ? get_element_colour(a->element) : none;
}

bool user_is_race_2(const ArtScript& s) {
    const CharacterRecord* c = unit_character_record(s.o->owner);
    // The race code keeps its group in the millions: integer division turns 2000000 to 2999999
    // into 2. A unit without a character record counts as not of this race.
    return c != nullptr && c->race / 1000000 == RACE_SLIME;
}

// The row placed at a sprite with an offset, 30 px lower for a user of race 2.
void place_effect_point(const ArtScript& s, int sprite, int picture, int dx, int dy) {
    // Sprite 0 means there is none; the row then keeps the point it had.
    if (sprite == 0) return;
    place_object_at_sprite(sprite, effect_picture_handle(picture), s.row, dx, dy);
    // The shift has to come after the placement, which sets y; done earlier it would be
    // overwritten.
    if (user_is_race_2(s)) s.o->y += 30;
}

// The common frame of a timeline: the user held and the row at its actor; at frame 0 the
// close-up, and (quip) the art-start line and the turn to the target.
void timeline_frame(const ArtScript& s, int dx, int dy, bool quip) {
    // A negative frame is the start delay, in which the user is neither held nor the row placed.
    // Both are repeated on each running frame, so the row's point follows an actor that moves, and
    // later particles of the same frame can read o.x and o.y.
    if (!s.running || s.o->frame < 0) return;
    s.u->wait_counter = ART_USER_HOLD_WAIT;
    place_effect_point(s, s.actor, 1, dx, dy);
    if (s.o->frame != 0) return;
    if (s.actor != 0) request_script_camera(ART_START_ZOOM, s.actor);
    if (quip) {
        trigger_battle_quip(s.o->owner, QUIP_ART_START, unit_on_cell(s.o->target), s.o->art_slot);
        face_art_target(s);
    }
}

void end_timeline(const ArtScript& s, int length) {
    // A row that is not running keeps its frame, so no cue is skipped. The cues test for exact
    // frame numbers, so the counter must advance by one and only after the frame's work is done.
    if (s.running) ++s.o->frame;
    if (s.o->frame >= length) s.o->type = 0;
}

// The result display of a timeline hit: heavy reactions of 26 frames, pop-ups at the
// targets turned by the user.
void timeline_results(const ArtScript& s) {
    // Without a user actor the pop-ups fall back to mirror 0.
    HitResultLook look;
    look.motion = 2;
    look.frames = 26;
    look.popup_mirror = s.actor != 0 ? obj(s.actor).mirror : 0;
    show_hit_results(s.row, look);
}

void timeline_hit(const ArtScript& s) {
    // The resolution must come first, since the display shows its outcome.
    resolve_art_hit(s);
    timeline_results(s);
}

// A particle on the over layer, centred and added, at the row's point.
int spark_at(const ArtScript& s, int picture, int lifetime, int w, int h, int alpha, int colour) {
    // Reads the row's current point, so the row must have been placed earlier in the same frame.
    return make_art_particle(picture, lifetime, EFFECT_LAYER_OVER, w, h, 1, ADD, alpha, colour, s.o->x,
                             s.o->y);
}

// The shaking glow: an added copy of the user that grows and jitters.
void shaking_glow(const ArtScript& s) {
    if (s.actor == 0) return;
    const int copy = spawn_glow_copy_rgb(s.actor, s.o->colour);
    // The spawn can fail to give a row, and without this test the writes below would land on an
    // invalid index.
    if (!is_object_row(copy)) return;
    BattleObjectRecord& c = obj(copy);
    c.layer = EFFECT_LAYER_UNDER;
    c.anchor = 1;
    c.scale_x_step = GetRand(2) + 2;
    c.scale_y_step = GetRand(2) + 2;
    // The follow flag is cleared because the position is set by hand below: GetRand(4) gives 0 to
    // 4, so the copy sits within 2 px of the actor on each axis.
    actor_follow_flag(c) = 0;
    c.x = obj(s.actor).x + GetRand(4) - 2;
    c.y = obj(s.actor).y + GetRand(4) - 2;
}

// Read again on each frame for the timeline's length, while o.value takes it once at frame 0 and
// counts down. Both must come from the same number, or the script could end before its last hit.
int hit_count(const ArtScript& s) { return art_start_hit_count(*s.art); }

// ---------------------------------------------------------------- 221

void burst_221(const ArtScript& s) {
    const BattleObjectRecord& o = *s.o;
    for (int k = 0; k < 3; ++k) {
        const int lifetime = GetRand(2) + 12;
        const int width = GetRand(5) + 10;
        const int p = spark_at(s, 94, lifetime, width, 0, GetRand(20) + 100, o.colour);
        // The three sparks start 2 frames apart, at delays 0, 2 and 4. Each begins with height 0
        // and stretches by its y step, much faster than it widens.
        obj(p).frame = -2 * k;
        obj(p).scale_x_step = 3;
        obj(p).scale_y_step = 15;
    }
    const int mirror = s.actor != 0 ? obj(s.actor).mirror : 0;
    for (int i = 0; i < 6; ++i) {
        const int w = GetRand(10) + 50;
        const int life = GetRand(4) + 12;
        // Six flares on one side of the user, 30 px right for mirror 0 and 30 px left otherwise,
        // with the angle turned to match. Their delays of 0 to 5 frames draw them out into a
        // stream.
        const int p = make_art_particle(136, life, EFFECT_LAYER_OVER, w, w, BOTTOM, ADD, GetRand(20) + 240,
                                        o.colour, o.x + (mirror == 0 ? 30 : -30), o.y);
        obj(p).frame = -i;
        obj(p).angle = mirror == 0 ? 270 : 90;
        obj(p).pose_end = 2;
        obj(p).scale_x_step = obj(p).scale_y_step = GetRand(10) + 25;
        const int white = copy_art_particle(p, 136, obj(p).alpha / 2, ART_WHITE, i == 0 ? 70 : 0);
        (void)white;
    }
}

}  // namespace

void run_object_type_221(int row) {
    if (!is_object_row(row)) return;
    ArtScript s{};
    if (!enter_art_start(row, element_colour_or(obj(row), 0), &s)) return;
    BattleObjectRecord& o = *s.o;
    // The length grows by 5 per hit although hits are 6 frames apart; the fixed 75 covers the
    // difference. Three hits give 90: they land at 55, 61 and 67, and action_done is set at 85.
    // The last hit still fits for up to 25 hits.
    const int g = 5 * hit_count(s) + 75;
    timeline_frame(s, -14, -5, true);
    const int f = o.frame;
    if (s.running) {
        if (f == 0) {
            // The countdown of hits left; both the bursts and the hits stop once it reaches 0.
            o.value = hit_count(s);
            spawn_screen_tint(4, ART_DARK, 255, g, 0, 12, 2, 205);
            if (s.actor != 0) obj(s.actor).pose = 1;
        }
        if (f == 10) play_se(41, 1);
        if (f >= 10 && f <= 59) shaking_glow(s);
        if (f >= 10 && f <= 39) {
            const int w = GetRand(30) + 38;
            const int lifetime = GetRand(4) + 12;
            const int p = spark_at(s, 1, lifetime, w, w, GetRand(20) + 40, o.colour);
            obj(p).angle = GetRand(360);
            obj(p).scale_x_step = obj(p).scale_y_step = -2;
            obj(p).spin = GetRand(10) + 20;
            for (int k = 0; f < 35 && k < 3; ++k) {
                const int ray_life = GetRand(6) + 8;
                const int ray_width = GetRand(24) + 6;
                const int r = make_art_particle(0, ray_life, EFFECT_LAYER_OVER, ray_width, 10, BOTTOM, ADD,
                                                GetRand(100) + 150, o.colour, o.x, o.y);
                obj(r).frame = -GetRand(3);
                obj(r).angle = GetRand(360);
                obj(r).scale_y_step = GetRand(6) + 3;
                obj(r).spin = GetRand(2);
                obj(r).pose_end = 25;
            }
        }
        if (f >= 50) {
            // phase_a runs 0 to 5, so a burst comes every 6 frames from 50, each 5 frames ahead of
            // its hit. With two hits the bursts are at 50 and 56 and the hits at 55 and 61; at 62
            // value is 0 and no burst follows.
            if (o.phase_a == 0 && o.value > 0) burst_221(s);
            o.phase_a = (o.phase_a + 1) % 6;
        }
        if (f == 55) request_script_camera(100, 0);
        if (f >= 55) {
            // A second counter with the same period but started at 55, which keeps the hits a
            // constant 5 frames behind the bursts. Only this block lowers value.
            if (o.phase_b == 0 && o.value > 0) {
                timeline_hit(s);
                --o.value;
            }
            o.phase_b = (o.phase_b + 1) % 6;
        }
        if (f == g - 5) s.u->action_done = 1;
    }
    end_timeline(s, g);
}

void run_object_type_230(int row) {
    if (!is_object_row(row)) return;
    ArtScript s{};
    if (!enter_art_start(row, element_colour_or(obj(row), 0), &s)) return;
    BattleObjectRecord& o = *s.o;
    // Two hits give 120: volleys start at 50 and 71, hits land at 60 and 81, and action_done is
    // set at 115. The period is 21 frames against 20 added per hit, and the fixed 80 absorbs the
    // extra frame for up to 40 hits.
    const int w = 20 * hit_count(s) + 80;
    timeline_frame(s, -14, -5, true);
    const int f = o.frame;
    if (s.running) {
        if (f == 0) {
            o.value = hit_count(s);
            spawn_screen_tint(4, ART_DARK, 255, w, 0, 12, 2, 205);
            if (s.actor != 0) obj(s.actor).pose = 1;
        }
        if (f == 10) {
            play_se(41, 0);
            // Starting at 10 with a lifetime of w - 25, the flash lasts until about 15 frames
            // before the end, whatever the hit count.
            const int flash = spark_at(s, 1, w - 25, 100, 100, 160, o.colour);
            obj(flash).angle = GetRand(360);
            obj(flash).pose = 3;
            obj(flash).pose_end = 15;
            obj(flash).flicker = 2;
            const int copy = copy_art_particle(flash, 32, 220, ART_WHITE);
            obj(copy).scale_x = obj(copy).scale_y = 30;
        }
        if (f >= 10 && f <= 59) shaking_glow(s);
        if (f >= 10 && f <= 39) {
            for (int k = 0; k < 3; ++k) {
                const int size = GetRand(5) + 5;
                const int p = spark_at(s, 1, GetRand(2) + 12, size, size, 240, o.colour);
                obj(p).frame = -GetRand(1);
                obj(p).pose = 2;
                obj(p).pose_end = 5;
                obj(p).flicker = 5;
                move_object_by_angle(-1, p, 1, GetRand(3) + 6);
                const int c = copy_art_particle(p, 9, 100, ART_WHITE);
                obj(c).scale_x = obj(c).scale_y = size / 2;
            }
        }
        if (f >= 50) {
            if (o.phase_a == 0 && o.value > 0) {
                // Twelve shots per volley, k being 0, 2 up to 22. The negative frame delays shot k
                // by k to k + 5 frames, so they leave as a ragged stream rather than together.
                for (int k = 0; k <= 22; k += 2) {
                    const int shot = alloc_battle_object();
                    BattleObjectRecord& p = obj(shot);
                    p.type = STRAY_SHOT_TYPE;
                    p.frame = -k - GetRand(5);
                    p.lifetime = 30;
                    p.layer = EFFECT_LAYER_LOGIC;
                    p.owner = o.owner;
                    p.target = o.target;
                    p.art_slot = o.art_slot;
                    p.colour = o.colour;
                    object_variant(p) = 0;
                    object_hit_zoom(p) = 0;
                    object_hits_left(p) = -2;
                    p.parent = row;
                    // Each shot draws its own cell in the enemy half, so a volley scatters over
                    // the field. The hits on the art's real target come separately from
                    // timeline_hit below.
                    p.target = pick_random_enemy_half_cell(o.owner);
                }
            }
            o.phase_a = (o.phase_a + 1) % 21;
        }
        // Six rays at once on frame 52, then one a frame until 30 frames before the last: with one
        // hit w is 100 and the rays run from 52 to 69.
        if (f >= 52 && f <= w - 31) {
            for (int k = 0; k < (f == 52 ? 6 : 1); ++k) {
                const int sx = GetRand(50) + 10;
                const int sy = GetRand(100) + 200;
                const int p = make_art_particle(119, 10, EFFECT_LAYER_OVER, sx, sy, BOTTOM, ADD,
                                                GetRand(40) + 200, o.colour, o.x, o.y);
                obj(p).frame = -GetRand(3);
                obj(p).angle = GetRand(360);
                obj(p).pose = 3;
                obj(p).pose_end = 25;
                copy_art_particle(p, 118, obj(p).alpha, ART_WHITE);
            }
        }
        if (f == 55) request_script_camera(100, 0);
        if (f >= 60) {
            // The hit counter starts 10 frames after the volley counter and has the same period of
            // 21, so each volley is followed by its hit 10 frames later.
            if (o.phase_b == 0 && o.value > 0) {
                timeline_hit(s);
                --o.value;
            }
            o.phase_b = (o.phase_b + 1) % 21;
        }
        if (f == w - 5) s.u->action_done = 1;
    }
    end_timeline(s, w);
}

// ---------------------------------------------------------------- 232

namespace {

// A hit of 232: the resolution at the damage bonus, then the slash bursts (angle >= 0) or
// the heavy reaction of the last blow.
void combo_hit(const ArtScript& s, int bonus, int angle) {
    BattleObjectRecord& o = *s.o;
    // The bonus is set only around the resolution and cleared straight after, so it cannot carry
    // over into the unit's next action.
    s.u->power_adjust = bonus;
    resolve_art_hit(s);
    s.u->power_adjust = 0;
    // The last blow (no angle): the heavy reaction in its plain pose.
    HitResultLook look;
    look.motion = angle >= 0 ? 1 : 2;
    look.plain_reaction = angle < 0;
    show_hit_results(s.row, look, [&](int h, HitResultLook& l) {
        const int t = script_actor(g_hit_results[h].target);
        // The point is cleared before it is looked up, so a target without an actor does not
        // inherit the point of another target.
        l.popup_x = l.popup_y = 0;
        if (t != 0) get_sprite_point(t, &l.popup_x, &l.popup_y, 5);
        // The lifetime counts down to a common end: the slashes at 110, 120, 130 and 140 get 116,
        // 106, 96 and 86 frames, so all four marks last until about frame 226, past the final blow
        // at 215.
        if (angle >= 0) spawn_slash_burst(s.row, l.popup_x, l.popup_y, angle, 226 - o.frame, o.colour, 200);
    });
}

void four_way_burst(const ArtScript& s) {
    if (s.actor == 0) return;
    const BattleObjectRecord& a = obj(s.actor);
    static const int MOVE[4][3] = {{9, -9, 135}, {-9, 9, 315}, {9, 9, 225}, {-9, -9, 45}};
    for (int i = 0; i < 4; ++i) {
        const int p = make_art_particle(104, 6, EFFECT_LAYER_UNDER, 20, 20, 1, ADD, 200, ART_WHITE, 0, 0);
        BattleObjectRecord& q = obj(p);
        // The first two bursts start at once and the other two 4 frames later, giving two crossing
        // pairs. The offsets are added after the placement, which sets x and y.
        q.frame = i < 2 ? 0 : -4;
        q.pose = 1;
        q.pose_end = 2;
        place_object_at_sprite(s.actor, effect_picture_handle(104), p, -10, 2);
        q.x += MOVE[i][0];
        q.y += MOVE[i][1];
        q.angle = MOVE[i][2];
        // Only the first particle carries the sound, so one call plays it once and not four times.
        q.sound = i == 0 ? 36 : 0;
        q.picture_start = a.mirror == 0 ? 103103000 : 105105000;
        q.picture_end = a.mirror == 0 ? 105105000 : 103103000;
    }
}

int user_picture(const ArtScript& s) {
    // A character number outside 1 to CHARACTER_ROWS - 1 gives -1 and never indexes the sprite
    // table.
    const int c = s.u->character;
    return c >= 1 && c < CHARACTER_ROWS ? g_character_sprites[c][0] : -1;
}

}  // namespace

void run_object_type_232(int row) {
    ArtScript s{};
    if (!enter_art_start(row, 255055055, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int f = o.frame;
    // An emptied aimed cell: the cues go to the cell's point.
    const int target = art_target_sprite(o.target);
    if (s.running && f >= 0) {
        // This type does its own holding and camera instead of calling timeline_frame: its spoken
        // line waits until frame 30, and the row is first placed at 215, on the target rather than
        // the user.
        s.u->wait_counter = ART_USER_HOLD_WAIT;
        if (f == 0 && s.actor != 0) request_script_camera(ART_START_ZOOM, s.actor);
        brace_art_targets(row);
        if (s.actor != 0) spawn_glow_copy(s.art->glow, s.actor);
        if (f == 1) {
            const int aura = alloc_battle_object();
            BattleObjectRecord& a = obj(aura);
            // The frame of -10 delays the aura by ten frames; parent ties it to this row.
            a.type = CHARGE_AURA_TYPE;
            a.frame = -10;
            a.lifetime = 100;
            a.layer = EFFECT_LAYER_LOGIC;
            a.colour = o.colour;
            a.owner = o.owner;
            a.parent = row;
            object_variant(a) = 1;
        }
        if (f == 20) spawn_screen_tint(SUBTRACT, ART_WHITE, 200, 230, 3, 4, 0, 255);
        if (f == 30) trigger_battle_quip(o.owner, QUIP_ART_START, unit_on_cell(o.target), o.art_slot);
        if (f == 110 && s.actor != 0) {
            place_object_at_sprite(target, user_picture(s), s.actor, -40, 0);
            // The ground height has to follow the jump to the target, or the actor would keep the
            // height of its old cell.
            actor_ground_y(obj(s.actor)) = obj(s.actor).y;
            for (int j = 0; j < 4; ++j) {
                const int w = alloc_battle_object();
                BattleObjectRecord& sw = obj(w);
                sw.type = OBJECT_TYPE_SWING_POSE;
                // Delays of 0, 10, 20 and 30 frames from 110 line the swings up with the four hits
                // at 110, 120, 130 and 140.
                sw.frame = -10 * j;
                sw.lifetime = 6;
                sw.layer = EFFECT_LAYER_LOGIC;
                sw.picture = 103;
                sw.scale_x = sw.scale_y = 25;
                sw.blend = ADD;
                sw.alpha = 250;
                sw.colour = o.colour;
                sw.motion = j;
                sw.sound = 4;
                sw.pose = 5;
                sw.owner = o.owner;
            }
        }
        // Each of the four slashes hits at a bonus of -50 with its own angle; the blow at 215 uses
        // 200 and angle -1, which selects the heavy reaction and draws no slash.
        if (f == 110) combo_hit(s, -50, 0);
        if (f == 120) combo_hit(s, -50, 90);
        if (f == 130) combo_hit(s, -50, 45);
        if (f == 140) combo_hit(s, -50, 135);
        if ((f == 165 || f == 166) && s.actor != 0) {
            BattleObjectRecord& a = obj(s.actor);
            a.pose = 28;
            if (f == 165) {
                a.x += a.mirror == 0 ? 5 : -5;
                // The actor turns round between two steps of 5 px, so they cancel: at mirror 0 and
                // x 300 it goes to 305, flips to mirror 1, and returns to 300 on frame 166.
                a.mirror = 1 - a.mirror;
            } else {
                a.x += a.mirror == 0 ? 5 : -5;
            }
        }
        if ((f == 170 || f == 175) && s.actor != 0) {
            obj(s.actor).pose = 7;
            // Stays hidden from 170 until frame 180 shows the weapon again.
            actor_hide_weapon(obj(s.actor)) = 1;
            four_way_burst(s);
        }
        if (f == 180 && s.actor != 0) {
            obj(s.actor).pose = 7;
            actor_hide_weapon(obj(s.actor)) = 0;
        }
        if (f == 185) {
            play_se(5, 1);
            if (s.actor != 0) obj(s.actor).pose = 24;
        }
        if (f >= 215 && f <= 234) {
            // Moves the row onto the target before anything reads o.x and o.y; the flash, the
            // debris and the spray of frame 215 all rely on this order.
            place_effect_point(s, target, 1, 0, 0);
            const int t = art_target_actor(o.target);
            spawn_spark_spray(row, o.x, o.y, t != 0 ? obj(t).mirror : 0, 5, 255005005);
        }
        if (f == 215) {
            play_se(70, 1);
            const int flash = spark_at(s, 10, 14, 30, 10, 220, o.colour);
            obj(flash).scale_x_step = obj(flash).scale_y_step = 30;
            for (int j = 0; j < 16; ++j) {
                const int sx = GetRand(10) + 5;
                // White minus the packed colour is the complement of each channel, as no channel
                // exceeds 255: 255055055 gives 000200200. Subtracting that from the screen leaves
                // the art's own tint.
                const int p = make_art_particle(78, GetRand(3) + 16, EFFECT_LAYER_OVER, sx, 2 * sx, 1,
                                                SUBTRACT, 100, ART_WHITE - o.colour, o.x, o.y);
                obj(p).frame = -(GetRand(4) + j / 2);
                obj(p).angle = GetRand(360);
                obj(p).scale_x_step = GetRand(5) + 10;
                obj(p).scale_y_step = 3 * obj(p).scale_x_step;
                obj(p).pose_end = 2;
            }
            combo_hit(s, 200, -1);
        }
    }
    end_timeline(s, 250);
    // Only on the frame the row ends: the user was moved beside its target at 110 and must go back
    // to its own cell. The owner is still readable because nothing has been allocated since the
    // row was freed.
    if (o.type == 0) place_unit_sprite(o.owner);
}

// ---------------------------------------------------------------- 236, 237

namespace {

// The shared script of two types: camera, sound and particles at 10, a single hit at 15,
// action_done at 25 and the end at 30. The type only selects the visuals and the sound; art with
// several hits still resolves once here.
void run_short_timeline(int row, int type) {
    ArtScript s{};
    if (!enter_art_start(row, ART_WHITE, &s)) return;
    BattleObjectRecord& o = *s.o;
    timeline_frame(s, -1, 4, true);
    const int f = o.frame;
    if (s.running) {
        if (f == 0) {
            if (type == 236) spawn_screen_tint(4, ART_DARK, 155, 14, 0, 12, 2, 205);
            if (s.actor != 0) obj(s.actor).pose = 6;
        }
        if (f == 10) {
            if (s.actor != 0) request_script_camera(70, s.actor);
            if (type == 236) {
                play_se(19, 0);
                spawn_screen_tint(5, o.colour, 100, 10, 0, 12, 2, 205);
                const int flash = spark_at(s, 1, 8, 30, 30, 240, o.colour);
                obj(flash).scale_x_step = obj(flash).scale_y_step = 30;
                const int ring = make_art_particle(10, 10, EFFECT_LAYER_OVER, 30, 30, 1, SUBTRACT, 100,
                                                   ART_WHITE, o.x, o.y);
                obj(ring).scale_x_step = obj(ring).scale_y_step = 40;
                obj(ring).pose_end = 2;
                for (int k = 0; k < 8; ++k) {
                    const int sx = GetRand(30) + 50;
                    const int sy = GetRand(50) + 50;
                    const int r = make_art_particle(0, 8, EFFECT_LAYER_OVER, sx, sy, BOTTOM, SUBTRACT,
                                                    GetRand(30) + 60, ART_WHITE, o.x, o.y);
                    obj(r).frame = -GetRand(3);
                    // Eight rays 45 degrees apart, each off by up to 4 degrees either way: k = 1
                    // gives 41 to 49.
                    obj(r).angle = 45 * k - 4 + GetRand(8);
                    obj(r).pose = 3;
                    obj(r).pose_end = 25;
                }
            } else {
                play_se(132, 0);
                spawn_screen_tint(6, ART_WHITE, 200, 20, 3, 4, 0, 255);
                for (int k = 0; k < 6; ++k) {
                    const int size = GetRand(10) + 30;
                    const int p = spark_at(s, 78, GetRand(4) + 8, size, size, 60, o.colour);
                    obj(p).frame = -k;
                    obj(p).angle = GetRand(360);
                    obj(p).scale_x_step = obj(p).scale_y_step = 30;
                }
            }
        }
        // Outside the type test, so both types hit on the same frame.
        if (f == 15) timeline_hit(s);
        if (f == 25) s.u->action_done = 1;
    }
    end_timeline(s, 30);
}

}  // namespace

void run_object_type_236(int row) { run_short_timeline(row, 236); }
void run_object_type_237(int row) { run_short_timeline(row, 237); }

// ---------------------------------------------------------------- 231, the summon

int find_summon_cell(int unit_code) {
    // An unknown unit gives -1, the same answer as a full half, and the caller cancels in both
    // cases.
    const BattleUnitRecord* u = find_battle_unit(unit_code);
    if (u == nullptr) return -1;
    // No living enemy gives -1, which the search reads as no limit: the first free cell
    // of the half, front column first.
    const int e = find_nearest_enemy_cell(unit_code);
    const int cell = find_free_cell(0, e, u->side_flag);
    // The second search differs only in its first argument and runs when the first finds nothing,
    // so a cell from the first search is preferred.
    return cell >= 0 ? cell : find_free_cell(1, e, u->side_flag);
}

void run_object_type_231(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = obj(row);
    // The chain flag of a summon made as a counter attack, in its start delay.
    if (o.type == 231 && o.frame == -5 && o.frozen == 0) {
        // Done before enter_art_start, so it does not depend on whether that call lets the script
        // go on.
        if (BattleUnitRecord* u = find_battle_unit(o.owner)) u->action_done = 1;
    }
    ArtScript s{};
    if (!enter_art_start(row, 86067220, &s)) return;
    const int f = o.frame;
    if (s.running && f == 0) {
        if (s.actor != 0) request_script_camera(ART_START_ZOOM, s.actor);
        spawn_screen_tint(4, ART_DARK, 255, 20, 0, 12, 2, 205);
        const int cell = find_summon_cell(o.owner);
        if (cell < 0) {
            // Without a free cell the row is freed before a target is stored, so frame 10 is never
            // reached and nothing is summoned.
            o.type = 0;
            return;
        }
        // The chosen cell replaces the target from here on: the placement below, the particles at
        // frame 1 and summon_unit at frame 10 all read it.
        o.target = cell;
        if (s.actor != 0) {
            BattleObjectRecord& a = obj(s.actor);
            const int ux = g_battle_grid[s.u->cell].x, cx = g_battle_grid[cell].x;
            // Turns the user by comparing the x of the two cells: a user at 500 summoning to 400
            // gets mirror 0, the reverse gets 1. Equal x keeps the present direction.
            if (ux > cx) a.mirror = 0;
            if (ux < cx) a.mirror = 1;
            a.pose = 6;
        }
    }
    if (s.running && f >= 0) {
        s.u->wait_counter = ART_USER_HOLD_WAIT;
        if (is_battle_cell(o.target)) place_effect_point(s, ART_SPRITE_CELL + o.target, 62, 0, 30);
        if (f <= 19) shaking_glow(s);
    }
    if (s.running && f == 1) {
        play_se(128, 1);
        const int ring =
            make_art_particle(10, 16, EFFECT_LAYER_OVER, 20, 6, 1, ADD, 200, o.colour, o.x, o.y - 20);
        obj(ring).scale_x_step = 20;
        obj(ring).scale_y_step = 10;
        obj(ring).pose_end = 2;
        for (int k = 0; k < 6; ++k) {
            const int p =
                make_art_particle(1, 8, EFFECT_LAYER_OVER, 20, 6, 1, ADD, 200, o.colour, o.x, o.y - 20);
            obj(p).frame = -k;
            obj(p).scale_x_step = GetRand(5) + 30;
            obj(p).scale_y_step = obj(p).scale_x_step / 2;
            obj(p).pose_end = 2;
        }
        const int pillar =
            make_art_particle(62, 16, EFFECT_LAYER_OVER, 80, 200, BOTTOM, ADD, 250, o.colour, o.x, o.y);
        obj(pillar).pose = 1;
        obj(pillar).pose_end = 2;
        obj(pillar).flicker = 7;
        obj(pillar).picture_start = 64063000;
        obj(pillar).picture_end = 63064000;
        const int copy = copy_art_particle(pillar, 59, 200, ART_WHITE);
        obj(copy).flicker = 2;
        obj(copy).picture_start = 61060000;
        obj(copy).picture_end = 60061000;
    }
    // Halfway through the 20 frames, while the pillar and its white copy from frame 1 still cover
    // the cell.
    if (s.running && f == 10) summon_unit(o.owner, o.art_slot, o.target);
    end_timeline(s, 20);
}

// ---------------------------------------------------------------- 235, the self-sacrifice

namespace {

// The user's actor back at its saved size, white, and (visible) at full alpha.
void restore_sacrifice_actor(const BattleObjectRecord& o, bool visible) {
    const int actor = unit_actor_row(o.owner);
    if (actor == 0) return;
    BattleObjectRecord& a = obj(actor);
    // The script keeps the saved size in pose and pose_end. They are 0 if it was stopped before
    // frame 0 stored them, and then the actor's size must stay untouched.
    if (o.pose > 0) a.scale_x = o.pose;
    if (o.pose_end > 0) a.scale_y = o.pose_end;
    a.colour = ART_WHITE;
    if (visible) a.alpha = 255;
}

int cap(int v, int saved) {
    // The ceiling is 80 percent of the saved size, rounded down: saved 55 gives 44.
    const int most = saved * 80 / 100;
    return v > most ? most : v;
}

}  // namespace

void run_object_type_235(int row) {
    if (!is_object_row(row)) return;
    const BattleObjectRecord& pre = obj(row);
    const CharacterRecord* ch = unit_character_record(pre.owner);
    // The fallback colour comes from the user's character and not from the art's element, as in
    // the other timelines; without a record it is 0.
    const int fallback = ch != nullptr ? get_element_colour(ch->element) : 0;
    ArtScript s{};
    if (!enter_art_start(row, fallback, &s)) return;
    BattleObjectRecord& o = *s.o;
    // The quip flag is false because the line and the turn to the target are issued in this type's
    // own frame 0 block.
    timeline_frame(s, 3, 5, false);
    const int f = o.frame;
    if (s.running && f >= 0 && s.actor != 0) {
        BattleObjectRecord& a = obj(s.actor);
        if (f == 0) {
            trigger_battle_quip(o.owner, QUIP_ART_START, unit_on_cell(o.target), o.art_slot);
            spawn_screen_tint(4, ART_DARK, 155, 60, 0, 12, 2, 205);
            play_se(89, 0);
            face_art_target(s);
            a.pose = 6;
            // Must be stored before frame 1 starts changing the scale, as both the cap and the
            // later restore measure from these values.
            o.pose = a.scale_x;
            o.pose_end = a.scale_y;
        }
        if (f >= 1 && f <= 29) {
            // Each frame moves the scale by -4 to 4 and then caps it. From a saved 100, frame 1
            // gives 96 to 104 and so 80; after that the size trembles at or below 80.
            a.scale_x = cap(a.scale_x + GetRand(8) - 4, o.pose);
            a.scale_y = cap(a.scale_y + GetRand(8) - 4, o.pose_end);
            const int red = GetRand(254) + 1;
            const int green = GetRand(254) + 1;
            // Colours are packed in decimal as red, green and blue groups of three digits; each
            // channel here is 1 to 255, so none spills into the next.
            a.colour = red * 1000000 + green * 1000 + GetRand(254) + 1;
        }
        if (f == 20) {
            const int p = spark_at(s, 47, 12, 30, 30, 240, o.colour);
            obj(p).scale_x_step = obj(p).scale_y_step = 20;
            const int c = copy_art_particle(p, 47, 100, ART_WHITE);
            obj(c).scale_x = obj(c).scale_y = 22;
        }
        if (f == 30) {
            request_script_camera(70, s.actor);
            play_se(11, 0);
            const int size = a.scale_x * 110 / 100;
            const int flash = spark_at(s, 1, 15, size, size, 200, o.colour);
            obj(flash).scale_x_step = obj(flash).scale_y_step = 5;
            for (int k = 0; k < 36; ++k) {
                const int sz = GetRand(30) + 30;
                const int p = make_art_particle(1, GetRand(6) + 12, EFFECT_LAYER_OVER, sz, sz, 1, ADD, 220,
                                                o.colour, 0, 0);
                obj(p).frame = -GetRand(4);
                obj(p).motion = 5;
                place_object_at_sprite(s.actor, effect_picture_handle(1), p, 3, 3);
                // Thirty-six particles at 10 degree steps make a full circle. The move must follow
                // the placement on the actor, since they are created at 0, 0.
                move_object_by_angle(10 * k, p, 0, GetRand(6) + 6);
                const int c = copy_art_particle(p, 9, 200, ART_WHITE);
                obj(c).scale_x = obj(c).scale_y = sz / 4;
            }
        }
        // Fades by 30 a frame and stops at 0: from 255 it reaches 15 on frame 37 and 0 on frame
        // 38.
        if (f >= 30 && f <= 39) a.alpha = a.alpha > 30 ? a.alpha - 30 : 0;
    }
    // Outside the actor test, so the hit lands and the action ends even if the user has no actor.
    if (s.running && f == 35) timeline_hit(s);
    if (s.running && f == 55) {
        request_script_camera(100, 0);
        s.u->action_done = 1;
    }
    // Written out instead of calling end_timeline, because the end of this script also settles the
    // user's fate.
    if (s.running) ++o.frame;
    if (o.frame >= 60) {
        // The freed row may be taken at once by the guts flash: work from a copy.
        const BattleObjectRecord done = o;
        o.type = 0;
        // Size and colour come back before the guts check, but not the alpha: a user that is
        // knocked out stays faded, and only a non-zero try_guts makes it visible again.
        restore_sacrifice_actor(done, false);
        if (try_guts(done.owner) == 0) {
            knock_out_unit(done.owner);
        } else {
            restore_sacrifice_actor(done, true);
        }
    }
}

// For rows taken away before their script ends; it undoes changes to the user and leaves the row's
// type alone. Types not listed get no cleanup here, so a new script that moves, resizes or
// recolours its user needs a case of its own.
void clean_up_object_types_221_237(int row) {
    if (!is_object_row(row)) return;
    const BattleObjectRecord& o = obj(row);
    switch (o.type) {
        case 224:
        case 225: place_unit_sprite(o.owner); break;
        case 232:
            // Makes sure no damage bonus of the combo stays on the unit, then returns the user
            // from the target to its own cell.
            if (BattleUnitRecord* u = find_battle_unit(o.owner)) u->power_adjust = 0;
            place_unit_sprite(o.owner);
            break;
        case 235:
            // Cut short, the sacrifice leaves its user standing: size, colour and alpha back.
            restore_sacrifice_actor(o, true);
            break;
        default: break;
    }
}
