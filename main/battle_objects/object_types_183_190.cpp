/*
 * Plays four complete battle arts and two start-and-hit pairs, advancing one frame per running
 * call: each script row's frame counter decides when poses, particles, sounds and damage happen.
 * The complete timelines (183 to 186) enter through begin_timeline, resolve their own hits and
 * leave through finish_timeline, which frees the row. The starts (187, 189) spawn a child row of
 * the next type for each hit, and that child swings the weapon, resolves and shows its result. The
 * script row doubles as the particle origin, so it has to be placed before effects read its x and
 * y. Results pass through the shared g_hit_results table, so a resolution must come before the
 * code that displays or tests it. In the rains and the slash starts, value counts hits: left to
 * make in the former, already launched in the latter.
 */
#include "battle_objects/object_types_183_190.h"

#include "battle/battle_setup.h"
#include "battle/timing_inputs.h"
#include "battle_objects/art_script_frame.h"
#include "battle_objects/art_scripts.h"
#include "battle_objects/effect_common.h"
#include "battle_objects/hit_results.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/result_visuals.h"
#include "battle_objects/script_steps.h"
#include "battle_objects/weapon_strike.h"
#include "items/item_tables.h"
#include "kit/kit.h"
#include "shell/sound_effects.h"
#include "speech/battle_quips.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"

namespace {

constexpr int ADD = 5;
constexpr int SUBTRACT = 6;
constexpr int CENTRE = 1;
constexpr int BOTTOM = 2;
constexpr int SWING_TYPE = 15;
constexpr int MOTE_TYPE = 93;

// Plain indexing with no range check, so the caller must hold a valid row. Actor row 0 means that
// there is no actor, which is why the helpers test for it before coming here.
BattleObjectRecord& obj(int row) { return g_battle_objects[row]; }

int user_mirror(const ArtScript& s) { return s.actor != 0 ? obj(s.actor).mirror : 0; }

void set_pose(const ArtScript& s, int pose) {
    if (s.actor != 0) obj(s.actor).pose = pose;
}

void sound(int n) { play_se(n, 1); }

// Called at frame 0 with the tint's lifetime. For 183 and 184 that is 5 frames less than the
// timeline (120 of 125, 130 of 135), so it matches the frame at which action_done is set.
void dark_tint(int frames) { spawn_screen_tint(4, ART_DARK, 255, frames, 0, 12, 2, 205); }

// The alpha of an actor fading in or out, wrapped into 0 .. 255 as it goes.
int wrap_alpha(int a) {
    // The wrap is by 255, which makes equal steps down and up cancel out. In 183, an alpha of 255
    // lowered ten times by 30 reaches 15, wraps to 240 and stops at 210; ten steps up then go 240,
    // 15, 45 and so on, back to 255.
    if (a < 0) return a + 255;
    if (a > 255) return a - 255;
    return a;
}

// The duties of these scripts before their cues: colour, the hold, and the quip and
// close-up of frame 0. False when the call ends.
bool begin_timeline(int row, int fallback, ArtScript* s) {
    if (!enter_art_start(row, 0, s)) return false;
    BattleObjectRecord& o = *s->o;
    // The art's own colour wins. Without one, a fallback of 0 or more is used as it is, and -1
    // asks for the colour of the art's element.
    if (s->art->effect_colour == 0 || s->art->effect_colour == ART_NO_COLOUR)
        o.colour = fallback >= 0 ? fallback : get_element_colour(s->art->element);
    // A held row, or one still before frame 0, also returns true, with its colour set but nothing
    // else done. Callers therefore have to test s.running and the frame themselves before firing a
    // cue.
    if (!s->running || o.frame < 0) return true;
    // Written again on every running frame from 0 on, so the user's wait cannot run out while the
    // script plays.
    s->u->wait_counter = ART_USER_HOLD_WAIT;
    if (o.frame == 0) {
        trigger_battle_quip(o.owner, 0, unit_on_cell(o.target), o.art_slot);
        if (s->actor != 0) request_script_camera(ART_START_ZOOM, s->actor);
    }
    return true;
}

// The script row put on the user's actor (offset -14, -5): the origin of the particles.
void put_at_user(const ArtScript& s) {
    // Called each frame by scripts whose particles must follow the user. With no actor the row
    // keeps the position it had, and effects still appear there.
    if (s.running && s.actor != 0) place_object_at_sprite(s.actor, effect_picture_handle(1), s.row, -14, -5);
}

// The glow copy of the user in the script colour, on a layer with a growth.
void user_glow(const ArtScript& s, int layer, int grow_x, int grow_y) {
    if (s.actor == 0) return;
    // The spawn can fail to give a row, so the result is checked before it is used as an index.
    // The later offset of up to 2 px makes successive copies shimmer instead of stacking exactly.
    const int g = spawn_glow_copy_rgb(s.actor, s.o->colour);
    if (!is_object_row(g)) return;
    BattleObjectRecord& q = obj(g);
    q.layer = layer;
    q.anchor = CENTRE;
    q.picture_start = 0;
    q.scale_x_step = grow_x;
    q.scale_y_step = grow_y;
    q.x += GetRand(4) - 2;
    q.y += GetRand(4) - 2;
}

// The glow copy with a growth of 2 + GetRand(2) on each axis, x drawn first.
void user_glow_drawn(const ArtScript& s, int layer) {
    // The two draws are separate statements because C++ does not fix the order in which function
    // arguments are evaluated; written inside the call, x and y could swap their random numbers.
    const int gx = GetRand(2) + 2;
    const int gy = GetRand(2) + 2;
    user_glow(s, layer, gx, gy);
}

void flame_streak(const ArtScript& s, int x, int y, int grow) {
    // The start frame of 0 or below differs from streak to streak, so those made in the same call
    // do not run in step. Angle and alpha are drawn after the row exists; the alpha of 0 passed to
    // the maker is just a placeholder.
    const int f = -GetRand(3);
    const int life = GetRand(6) + 8;
    const int w = GetRand(60) + 10;
    const int p = make_art_particle(0, life, EFFECT_LAYER_OVER, w, 10, BOTTOM, ADD, 0, s.o->colour, x, y);
    BattleObjectRecord& q = obj(p);
    q.frame = f;
    q.angle = GetRand(360);
    q.alpha = GetRand(100) + 150;
    q.scale_y_step = grow;
    q.pose_end = 25;
}

void rising_column(const ArtScript& s, int x, int y) {
    // Stacks 20 segments, 10 px apart, from the base upwards. The delay and the life of each add
    // up to 30: segment 0 starts at once and lives 30, while segment 19 sits 190 px up, waits 9
    // and lives 21. The column thus builds upwards and ends together.
    for (int i = 0; i < 20; ++i) {
        const int p = make_art_particle(53, 30 - i / 2, EFFECT_LAYER_OVER, 40, 100, CENTRE, ADD, 120,
                                        s.o->colour, x, y - 10 * i);
        obj(p).frame = -(i / 2);
        obj(p).pose_end = 25;
        obj(p).flicker = 123;
        // Just the lowest segment carries the sound; on all of them it would play 20 times.
        if (i == 0) obj(p).sound = 9;
    }
}

void shards(const ArtScript& s, int n, int life_base, int x, int y, int colour) {
    for (int k = 0; k < n; ++k) {
        const int f = -GetRand(4);
        const int life = GetRand(4) + life_base;
        // Width and height start at about 4 to 1, and the growth steps g and g / 4 keep that
        // ratio, so a shard stays a thin sliver as it grows. A width of 48 gives a height of 12.
        const int w = GetRand(20) + 40;
        const int p = make_art_particle(78, life, EFFECT_LAYER_OVER, w, w / 4, CENTRE, ADD, 0, colour, x, y);
        BattleObjectRecord& q = obj(p);
        q.frame = f;
        q.angle = GetRand(360);
        q.alpha = GetRand(50) + 120;
        q.pose_end = 2;
        const int g = GetRand(10) + 40;
        q.scale_x_step = g;
        q.scale_y_step = g / 4;
    }
    (void)s;
}

void display_results(const ArtScript& s, int style, int length) {
    // Shows whatever the last resolution left in the result table, so resolve has to run first in
    // the same frame. The pop-ups take the user's facing, or 0 when there is no actor.
    HitResultLook look;
    look.motion = style;
    look.frames = length;
    look.popup_mirror = user_mirror(s);
    show_hit_results(s.row, look);
}

// True when the last resolution struck somebody (a result 1, 3 or 5).
bool struck_anyone() {
    for (int h = 0; h < HIT_RESULT_ROWS; ++h)
        if (is_shown_hit(g_hit_results[h].result)) return true;
    return false;
}

// Resolves the script's art once against its aimed target, passing on the chain state the row was
// given. Multi-hit scripts call it once per hit, and each call's results must be shown or tested
// before the next.
void resolve(const ArtScript& s) {
    resolve_script_art(s.o->owner, s.o->target, s.o->art_slot, 0, s.o->chain_state);
}

// The end of a full timeline of length n: action_done 5 frames before, freed at n.
void finish_timeline(const ArtScript& s, int n) {
    BattleObjectRecord& o = *s.o;
    // With n = 125, action_done is set at frame 120 while the effects play on; the call for frame
    // 124 raises the counter to 125 and frees the row. A held row does not advance. This has to be
    // the last step of a script, since the cues before it read the current frame.
    if (s.running && o.frame == n - 5) s.u->action_done = 1;
    if (s.running) ++o.frame;
    if (o.frame >= n) o.type = 0;
}

// A weapon swing (type 15) of the user.
int weapon_swing(const ArtScript& s, int lifetime, int size, int alpha, int style, int swing_se, int snd) {
    const int row = alloc_battle_object();
    // The swing row reuses general fields for its parameters: style goes into motion, swing_se
    // into pose and snd into sound. The row is returned so that the caller can adjust it further.
    BattleObjectRecord& w = obj(row);
    w.type = SWING_TYPE;
    w.lifetime = lifetime;
    w.layer = EFFECT_LAYER_LOGIC;
    w.picture = 103;
    w.scale_x = w.scale_y = size;
    w.blend = ADD;
    w.alpha = alpha;
    w.colour = s.o->colour;
    w.motion = style;
    w.pose = swing_se;
    w.sound = snd;
    w.owner = s.o->owner;
    return row;
}

// The target's centre point, or the aimed cell's point when it stands empty.
void target_point(const ArtScript& s, int* x, int* y) {
    get_sprite_point(art_target_sprite(s.o->target), x, y, 0);
}

void sparkles(const ArtScript& s, int n, bool first_sound) {
    int tx = 0, ty = 0;
    // The centre is read once, so all the sparkles of a call scatter up to 30 px around the same
    // point. They are created at 0, 0 and moved there afterwards.
    target_point(s, &tx, &ty);
    for (int k = 0; k < n; ++k) {
        const int f = -GetRand(3);
        const int life = GetRand(6) + 10;
        const int sz = GetRand(20) + 40;
        const int p =
            make_art_particle(14, life, EFFECT_LAYER_OVER, sz, sz, CENTRE, ADD, 40, ART_WHITE, 0, 0);
        BattleObjectRecord& q = obj(p);
        q.frame = f;
        q.angle = GetRand(360);
        q.pose = 1;
        q.pose_end = 2;
        q.picture_end = 16 * 1000000 + 16 * 1000;  // picture 16 over the last frames
        const int g = GetRand(8) + 4;
        q.scale_x_step = q.scale_y_step = g;
        q.x = tx + GetRand(60) - 30;
        q.y = ty + GetRand(60) - 30;
        if (k == 0 && first_sound) q.sound = 51;
    }
}

}  // namespace

int strike_rain_length(int type, int hits) { return type == 185 ? 5 * hits + 75 : 6 * hits + 114; }

// Each hit begins as the one before it ends, so this must agree with slash_hit_length. For 187 the
// first hit starts at 50 and lasts 16, then hits follow at 66, 76 and 86; for 189 the first lasts
// 14, giving 50, 64, 74.
int slash_hit_frame(int start_type, int i) {
    if (i == 0) return 50;
    return start_type == 187 ? 10 * i + 56 : 10 * i + 54;
}

int slash_hit_length(int start_type, int i) {
    if (i != 0) return 10;
    return start_type == 187 ? 16 : 14;
}

// ---------------------------------------------------------------- 183

void run_object_type_183(int row) {
    ArtScript s{};
    if (!begin_timeline(row, -1, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int t = o.frame;
    if (s.running && t >= 0 && s.actor != 0) spawn_glow_copy(s.art->glow, s.actor);
    BattleObjectRecord* a = s.actor != 0 ? &obj(s.actor) : nullptr;
    if (s.running && t == 0) {
        dark_tint(120);
        face_art_target(s);
        sound(5);
        set_pose(s, 24);
    }
    if (s.running && t == 10 && a != nullptr) {
        request_script_camera(70, s.actor);
        // Puts the script row itself on the user, because the column on the next line takes its
        // base from o.x and o.y.
        place_object_at_sprite(s.actor, effect_picture_handle(53), row, -14, -5);
        rising_column(s, o.x, o.y);
    }
    if (s.running && t == 45) set_pose(s, 5);
    if (s.running && t == 50) {
        if (a != nullptr) request_script_camera(100, s.actor);
        sound(75);
        sound(76);
    }
    // Ten frames of 20 px lift the user by 200. The dive from frame 80 starts 200 above the target
    // and falls by the same ten steps, so the user lands exactly at the target's y.
    if (s.running && t >= 50 && t <= 59 && a != nullptr) {
        a->y -= 20;
        a->pose = 2;
        a->alpha = wrap_alpha(a->alpha - 30);
    }
    if (s.running && t == 70 && a != nullptr) request_script_camera(ART_START_ZOOM, s.actor);
    if (s.running && t == 80 && a != nullptr) {
        request_script_camera(70, s.actor);
        sound(52);
        int tx = 0, ty = 0;
        // An occupied cell gives the actor's own x and y; an empty one falls back to the aimed
        // cell's point. The user comes down 20 px to one side, chosen by its mirror.
        const int target = art_target_actor(o.target);
        if (target != 0) {
            tx = obj(target).x;
            ty = obj(target).y;
        } else {
            get_sprite_point(art_target_sprite(o.target), &tx, &ty, 0);
        }
        a->x = tx + (a->mirror == 0 ? 20 : -20);
        a->y = ty - 200;
    }
    if (s.running && t >= 80 && t <= 89 && a != nullptr) {
        a->y += 20;
        a->pose = 19;
        a->alpha = wrap_alpha(a->alpha + 30);
    }
    if (s.running && t == 90 && a != nullptr) {
        // The burst is made at 0, 0 and gets its real position from place_object_at_sprite. The
        // white copy, the pillar and the shards come after that, as they take their place from it.
        const int b =
            make_art_particle(83, 20, EFFECT_LAYER_OVER, 100, 100, CENTRE, ADD, 220, o.colour, 0, 0);
        obj(b).pose = 3;
        obj(b).pose_end = 16;
        obj(b).flicker = 120;
        place_object_at_sprite(s.actor, effect_picture_handle(83), b, -10, 20);
        const int bc = copy_art_particle(b, 82, 240, ART_WHITE, 70);
        obj(bc).scale_x = obj(bc).scale_y = 70;
        const int x = obj(b).x, y = obj(b).y;
        const int p = make_art_particle(96, 16, EFFECT_LAYER_OVER, 80, 300, BOTTOM, ADD, 220, o.colour, x, y);
        obj(p).pose = 3;
        obj(p).pose_end = 25;
        obj(p).flicker = 21;
        copy_art_particle(p, 95, 200, ART_WHITE);
        shards(s, 6, 8, x, y, o.colour);
    }
    if (s.running && t == 95) {
        resolve(s);
        display_results(s, 3, -1);
    }
    finish_timeline(s, 125);
}

// ---------------------------------------------------------------- 184

void run_object_type_184(int row) {
    ArtScript s{};
    if (!begin_timeline(row, -1, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int t = o.frame;
    put_at_user(s);
    if (s.running && t == 0) {
        dark_tint(130);
        face_art_target(s);
        sound(5);
        set_pose(s, 24);
    }
    if (s.running && t == 10) rising_column(s, o.x, o.y);
    if (s.running && t >= 10 && t <= 99) user_glow(s, EFFECT_LAYER_OVER, 4, 4);
    if (s.running && t >= 10 && t <= 39)
        for (int k = 0; k < 4; ++k) flame_streak(s, o.x, o.y, GetRand(10) + 3);
    if (s.running && t == 50) sound(41);
    if (s.running && t >= 50 && t <= 69) {
        for (int k = 0; k < 8; ++k) {
            const int f = -GetRand(2);
            const int life = GetRand(6) + 20;
            const int sz = GetRand(3) + 3;
            const int p = make_art_particle(1, life, EFFECT_LAYER_OVER, sz, 3 * sz, CENTRE, ADD, 240,
                                            o.colour, o.x, o.y);
            obj(p).frame = f;
            obj(p).pose = 2;
            obj(p).pose_end = 15;
            move_object_by_angle(-1, p, 1, GetRand(3) + 6);
            // A white copy at about half the width forms a bright core inside the coloured
            // particle. It is made after the particle has been set moving.
            const int w = copy_art_particle(p, 9, 100, ART_WHITE);
            obj(w).scale_x = obj(w).scale_y = sz / 2;
        }
    }
    if (s.running && t >= 50 && t <= 79) {
        const int life = GetRand(6) + 20;
        const int sz = GetRand(200) + 300;
        // Subtractive blending with the complement of the script colour removes the other colours
        // from the background, so the darkening leans towards the script colour.
        const int p = make_art_particle(10, life, EFFECT_LAYER_OVER, sz, sz, CENTRE, SUBTRACT, 0,
                                        ART_WHITE - o.colour, o.x, o.y);
        obj(p).angle = GetRand(360);
        obj(p).alpha = GetRand(40) + 40;
        obj(p).motion = 5;
    }
    if (s.running && t == 100) {
        request_script_camera(100, 0);
        sound(42);
    }
    if (s.running && t >= 100 && t <= 119) {
        const int fa = GetRand(20) + 100;
        // One growth value is drawn for both the additive flash and the subtractive ring, so the
        // two of a frame expand together at the same rate.
        const int fg = GetRand(30) + 15;
        const int f =
            make_art_particle(1, 20, EFFECT_LAYER_OVER, 100, 100, CENTRE, ADD, fa, ART_WHITE, o.x, o.y);
        obj(f).pose_end = 2;
        obj(f).scale_x_step = obj(f).scale_y_step = fg;
        const int ra = GetRand(20) + 60;
        const int r =
            make_art_particle(10, 20, EFFECT_LAYER_OVER, 100, 100, CENTRE, SUBTRACT, ra, ART_WHITE, o.x, o.y);
        obj(r).pose_end = 2;
        obj(r).scale_x_step = obj(r).scale_y_step = fg;
        shards(s, 3, 16, o.x, o.y, o.colour);
    }
    if (s.running && t == 105) {
        resolve(s);
        display_results(s, 3, 26);
    }
    finish_timeline(s, 135);
}

// ---------------------------------------------------------------- 185, 186

namespace {

// The charge both rains open with: tint, facing, pose, the glow and the streaks.
void rain_charge(const ArtScript& s, int length, int glow_last) {
    BattleObjectRecord& o = *s.o;
    const int t = o.frame;
    if (t == 0) {
        // Loads the number of hits still to make, which both rains count down. It happens at frame
        // 0 alone; the caller has to make sure the script is running and not before frame 0, since
        // nothing is tested here.
        o.value = art_start_hit_count(*s.art);
        dark_tint(length);
        face_art_target(s);
        sound(5);
        set_pose(s, 24);
    }
    if (t == 10) sound(9);
    if (t >= 10 && t <= glow_last) user_glow_drawn(s, EFFECT_LAYER_UNDER);
    if (t >= 10 && t <= 39)
        for (int k = 0; k < 3; ++k) flame_streak(s, o.x, o.y, GetRand(6) + 3);
}

}  // namespace

void run_object_type_185(int row) {
    ArtScript s{};
    if (!begin_timeline(row, -1, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int length = strike_rain_length(185, art_start_hit_count(*s.art));
    put_at_user(s);
    if (s.running && o.frame >= 0) {
        const int t = o.frame;
        // The charge comes first in the frame because it loads value at frame 0, which the later
        // cues depend on.
        rain_charge(s, length, 59);
        if (t == 50) weapon_swing(s, 7, 50, 240, 1, 0, 10);
        if (t == 54 && s.actor != 0) request_script_camera(70, s.actor);
        // A burst opens each 6-frame cycle while hits remain. The first, at frame 55, is a lead-in
        // without a hit; the later ones fall on the same frames as the resolutions.
        if (t >= 55 && o.phase_a == 0 && o.value > 0) {
            for (int k = 0; k < 6; ++k) {
                const int life = GetRand(4) + 12;
                const int sz = GetRand(10) + 10;
                const int p = make_art_particle(94, life, EFFECT_LAYER_OVER, sz, sz, CENTRE, ADD, 0, o.colour,
                                                o.x, o.y);
                BattleObjectRecord& q = obj(p);
                q.frame = -k;
                q.angle = GetRand(360);
                q.alpha = GetRand(20) + 220;
                q.pose_end = 2;
                const int g = GetRand(10) + 10;
                q.scale_x_step = q.scale_y_step = g;
                q.spin = GetRand(10) + 20;
                const int c = copy_art_particle(p, 94, 100, ART_WHITE, k == 0 ? 40 : 0);
                obj(c).scale_x = obj(c).scale_y = sz * 80 / 100;
            }
        }
        // With phase_a at 0 when frame 55 begins, it is 5 at frame 60 and returns to 0 at 61.
        // Three hits therefore resolve at 61, 67 and 73, within a length of 5 * 3 + 75 = 90.
        if (t >= 60 && o.phase_a == 0 && o.value > 0) {
            resolve(s);
            display_results(s, 3, 26);
            --o.value;
        }
    }
    // The cycle stands still until frame 55 and advances after the cues have read it, so frame 55
    // itself still sees the starting phase.
    if (s.running && o.frame >= 55) o.phase_a = (o.phase_a + 1) % 6;
    finish_timeline(s, length);
}

void run_object_type_186(int row) {
    ArtScript s{};
    if (!begin_timeline(row, -1, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int length = strike_rain_length(186, art_start_hit_count(*s.art));
    // The origin moves from the user to the target at frame 55. The charge particles before that
    // and the hit effects after it use the same o.x and o.y, so this has to precede them.
    if (s.running && o.frame >= 0 && o.frame < 55) put_at_user(s);
    if (s.running && o.frame >= 55) target_point(s, &o.x, &o.y);
    if (s.running && o.frame >= 0) {
        const int t = o.frame;
        rain_charge(s, length, length - 11);
        if (t == 50) weapon_swing(s, 7, 40, 240, 0, 0, 0);
        if (t >= 55 && t <= 64) sparkles(s, 2, t == 55);
        // The opening hit decides whether the rest follows: it uses up one of the hits, and if it
        // strikes nobody the remaining count drops to 0, which suppresses every later cue that
        // tests value.
        if (t == 64) {
            resolve(s);
            display_results(s, 0, 26);
            --o.value;
            if (!struck_anyone()) o.value = 0;
        }
        if (t == 65) {
            request_script_camera(ART_START_ZOOM, ART_SPRITE_CELL + o.target);
            // The glow left on the target lives 40 frames, from 65 to 105, and so bridges the
            // pause until the follow-up strikes. It is skipped when no hits remain.
            if (o.value > 0) {
                const int f = make_art_particle(1, 40, EFFECT_LAYER_OVER, 150, 150, CENTRE, ADD, 240,
                                                o.colour, o.x, o.y);
                obj(f).pose = 1;
                obj(f).pose_end = 2;
                const int c = copy_art_particle(f, 139, 240, ART_WHITE, 49);
                obj(c).scale_x = obj(c).scale_y = 105;
            }
        }
        if (t == 95 && o.value > 0) weapon_swing(s, 7, 40, 240, 1, 0, 0);
        // A streak appears at phase 0 and its hit resolves at phase 4, four frames later. With
        // three hits in all, the two follow-ups have streaks at 100 and 106 and resolve at 104 and
        // 110, well before the end at 132.
        if (t >= 100 && o.phase_a == 0 && o.value > 0) {
            const int p =
                make_art_particle(96, 12, EFFECT_LAYER_OVER, 5, 700, CENTRE, ADD, 240, o.colour, o.x, o.y);
            obj(p).angle = GetRand(360);
            obj(p).pose_end = 25;
            obj(p).scale_x_step = GetRand(10) + 20;
            copy_art_particle(p, 95, 240, ART_WHITE, 74);
        }
        if (t == 105 && o.value > 0) {
            for (int k = 0; k < 30; ++k) {
                const int f = -GetRand(6);
                const int life = GetRand(6) + 10;
                const int w = GetRand(60) + 30;
                const int h = GetRand(60) + 40;
                const int p = make_art_particle(89, life, EFFECT_LAYER_OVER, w, h, CENTRE, ADD, 250, o.colour,
                                                o.x, o.y);
                obj(p).frame = f;
                obj(p).motion = 2;
                obj(p).pose_end = 5;
                const int angle = GetRand(360);
                move_object_by_angle(angle, p, 2, GetRand(10) + 6);
                const int c = copy_art_particle(p, 88, 250, ART_WHITE, k == 0 ? 50 : 0);
                obj(c).scale_x = w * 75 / 100;
                obj(c).scale_y = h * 75 / 100;
            }
            sparkles(s, 8, false);
            const int life = GetRand(4) + 12;
            const int sz = GetRand(10) + 40;
            const int r =
                make_art_particle(10, life, EFFECT_LAYER_OVER, sz, sz, CENTRE, ADD, 0, ART_WHITE, o.x, o.y);
            obj(r).alpha = GetRand(30) + 100;
            obj(r).pose_end = 2;
            obj(r).scale_x_step = obj(r).scale_y_step = GetRand(10) + 30;
        }
        if (t >= 104 && o.phase_a == 4 && o.value > 0) {
            // The art always hits for this one call; its own accuracy comes back at once.
            ArtRecord* art = unit_art_record(o.owner, o.art_slot);
            // The unit's own record is changed in place, so the old value must be put back
            // straight after resolve or it would affect later uses of the art. Without a record
            // the hit still resolves, with nothing overridden.
            const int kept = art != nullptr ? art->hit : 0;
            if (art != nullptr) art->hit = SURE_HIT_ACCURACY;
            resolve(s);
            if (art != nullptr) art->hit = kept;
            display_results(s, 2, 26);
            --o.value;
            if (!struck_anyone()) o.value = 0;
        }
    }
    // Starts counting at frame 100, independently of the 6-frame cycle in 185. The modulo repeats
    // the streak and hit pattern for as long as value lasts.
    if (s.running && o.frame >= 100) o.phase_a = (o.phase_a + 1) % 6;
    finish_timeline(s, length);
}

// ---------------------------------------------------------------- 187 to 190

namespace {

void run_slash_start(int row, int type) {
    ArtScript s{};
    if (!begin_timeline(row, COLOUR_187, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int hits = art_start_hit_count(*s.art);
    put_at_user(s);
    const int t = o.frame;
    if (s.running && t == 0) {
        const int tint = spawn_screen_tint(4, ART_DARK, 255, type == 187 ? 76 : 74, 0, 12, 2, 205);
        // Each extra hit adds 10 frames of darkness, its own length. For 187 with three hits the
        // tint lasts 76 + 20 = 96, which is 10 frames beyond the end of the last hit at 86.
        obj(tint).lifetime += 10 * (hits - 1);
        face_art_target(s);
        sound(5);
        set_pose(s, 24);
    }
    if (s.running && t >= 10) user_glow_drawn(s, EFFECT_LAYER_UNDER);
    if (s.running && t == 10) sound(9);
    if (s.running && t >= 10 && t <= 39)
        for (int k = 0; k < 3; ++k) flame_streak(s, o.x, o.y, GetRand(6) + 3);
    // The index of the next hit to launch is the count launched so far, so each hit is spawned
    // once, when the frame reaches its slot. The band test keeps launches out of the frame range
    // used for ending.
    const int i = o.value;
    if (s.running && t >= 50 && t < ART_START_BAND && i < hits && t == slash_hit_frame(type, i)) {
        const int l = slash_hit_length(type, i);
        const int hit = spawn_art_child(row, type + 1, l);
        obj(hit).chain_state = o.chain_state;
        object_variant(obj(hit)) = i % 4;
        object_hit_zoom(obj(hit)) = i == 0 ? 50 : 0;
        // Marks the first hit of 187; run_slash_hit reads this flag to give that swing an extra
        // sound number.
        obj(hit).pose_end = type == 187 && i == 0 ? 1 : 0;
        ++o.value;
        // After the last launch the counter jumps to l frames before the end of the run, which
        // leaves the time of the last hit for it to play. finish_art_start then handles the rest.
        if (o.value >= hits) o.frame = ART_START_END_RUN - l;
    }
    finish_art_start(s);
}

int swing_sound(int kind) {
    switch (kind) {
        case ITEM_KIND_SWORD:
        case ITEM_KIND_SPEAR: return 4;
        case ITEM_KIND_SHORT_SWORD:
        case ITEM_KIND_STAFF: return 36;
        case ITEM_KIND_GREAT_SWORD:
        case ITEM_KIND_AXE: return 77;
        // Other kinds have no swing sound here, and weapon_impact likewise draws nothing for them.
        default: return 0;
    }
}

// The swing of a slash hit: the axe turns variant 3 into 0; the user steps 1 px down and
// faces the target; the hit keeps the variant in its counter.
void slash_swing(const ArtScript& s, int kind, int swing_se) {
    BattleObjectRecord& o = *s.o;
    int v = object_variant(o);
    if (v == 3 && kind == ITEM_KIND_AXE) v = 0;
    // The adjusted variant is stored back and also kept in value, because weapon_impact runs on a
    // later frame and picks its angle and facing from there.
    object_variant(o) = v;
    if (s.actor != 0) obj(s.actor).y += 1;
    face_art_target(s);
    const int size = kind == ITEM_KIND_SHORT_SWORD ? 20 : kind == ITEM_KIND_GREAT_SWORD ? 30 : 25;
    const int w = weapon_swing(s, o.lifetime, size, 250, v, swing_se, swing_sound(kind));
    obj(w).frame = 0;
    o.value = v;
}

// The weapon's impact at the target's actor; its facing (for the pop-ups) in *facing.
void weapon_impact(const ArtScript& s, int actor, int kind, int* facing) {
    const int v = s.o->value;
    static const int ANGLES[4] = {20, 110, 330, 160};
    // A variant outside 0 to 3 uses the first angle instead of reading past the table.
    const int a = ANGLES[v < 0 || v > 3 ? 0 : v];
    int f = user_mirror(s);
    // Variants 1 and 3 reverse the facing, which relies on mirror being 0 or 1. The result is
    // handed back before the switch, so the pop-ups get a facing even for a weapon kind with no
    // impact.
    if (v == 1 || v == 3) f = 1 - f;
    *facing = f;
    const int c = s.o->colour;
    switch (kind) {
        case ITEM_KIND_SWORD:
        case ITEM_KIND_SPEAR: spawn_slash_impact(a, actor, 0, 12, 60, 60, c, f, 6); break;
        case ITEM_KIND_SHORT_SWORD: spawn_slash_impact(a, actor, 0, 12, 45, 45, c, f, 79); break;
        case ITEM_KIND_GREAT_SWORD: spawn_cut_impact(a, actor, 0, 60, 70, c, f, 80); break;
        case ITEM_KIND_AXE: spawn_cut_impact(a, actor, 0, 60, 60, c, f, 78); break;
        case ITEM_KIND_STAFF: spawn_small_slash_impact(actor, 0, 70, 70, c, a, f, 81); break;
        default: break;
    }
}

void inverted_flash_and_motes(const ArtScript& s, int actor) {
    BattleObjectRecord& o = *s.o;
    const int sz = GetRand(20) + 200;
    const int fl = make_art_particle(1, 16, EFFECT_LAYER_OVER, sz, sz, CENTRE, SUBTRACT, 160,
                                     ART_WHITE - o.colour, 0, 0);
    obj(fl).angle = GetRand(360);
    obj(fl).motion = 2;
    obj(fl).pose_end = 2;
    obj(fl).sound = 52;
    // The flash is centred on the struck sprite after its creation at 0, 0. The motes below start
    // from the same point, but their goal is 24 px right and down of where the user stands at this
    // moment.
    place_object_at_sprite(actor, effect_picture_handle(1), fl, 0, 8);
    for (int k = 0; k < 14; ++k) {
        const int m = alloc_battle_object();
        BattleObjectRecord& q = obj(m);
        q.type = MOTE_TYPE;
        q.frame = -6 - GetRand(3);
        q.lifetime = 24;
        q.layer = EFFECT_LAYER_LOGIC;
        q.picture = 51;
        q.scale_x = q.scale_y = GetRand(10) + 10;
        q.angle = GetRand(360);
        q.anchor = CENTRE;
        q.blend = ADD;
        q.alpha = 240;
        q.colour = o.colour;
        q.parent = s.row;
        q.pose = 3;
        q.pose_end = 15;
        q.owner = o.owner;
        q.value = s.actor;
        // Without an actor there is no position to aim at, so the goal is left alone.
        if (s.actor != 0) q.goal = pack_object_goal(obj(s.actor).x + 24, obj(s.actor).y + 24);
        place_object_at_sprite(actor, effect_picture_handle(51), m, 0, 8);
        move_object_by_angle(-1, m, 0, GetRand(5) + 12);
    }
}

void ring_and_shard(const ArtScript& s, int actor) {
    const int c = s.o->colour;
    const int life = GetRand(4) + 14;
    const int sz = GetRand(10) + 100;
    const int r = make_art_particle(10, life, EFFECT_LAYER_OVER, sz, sz, CENTRE, ADD, 0, c, 0, 0);
    obj(r).alpha = GetRand(30) + 100;
    obj(r).pose_end = 2;
    obj(r).flicker = 105;
    // The ring must be placed before the shard is made, since the shard copies its x and y.
    place_object_at_sprite(actor, effect_picture_handle(10), r, 0, 0);
    const int sl = GetRand(4) + 10;
    const int w = GetRand(20) + 40;
    const int p =
        make_art_particle(48, sl, EFFECT_LAYER_OVER, w, w / 4, CENTRE, ADD, 0, c, obj(r).x, obj(r).y);
    obj(p).angle = GetRand(360);
    obj(p).alpha = GetRand(50) + 180;
    obj(p).pose_end = 2;
    const int g = GetRand(10) + 30;
    obj(p).scale_x_step = g;
    obj(p).scale_y_step = g / 4;
}

void beam_across(const ArtScript& s) {
    const int c = s.o->colour;
    int x = 0, y = 0;
    get_sprite_point(art_target_sprite(s.o->target), &x, &y, 0);
    // One angle is drawn and given to both the thin streak and the wide beam, so they lie along
    // the same line through the target. Their white copies are made once the angle is set.
    const int a = GetRand(360);
    const int sw = GetRand(10) + 10;
    const int st = make_art_particle(96, 11, EFFECT_LAYER_OVER, sw, 700, CENTRE, ADD, 200, c, x, y);
    obj(st).angle = a;
    obj(st).pose_end = 25;
    obj(st).flicker = 6;
    copy_art_particle(st, 95, 160, ART_WHITE);
    const int bw = GetRand(50) + 100;
    const int b = make_art_particle(141, 10, EFFECT_LAYER_OVER, bw, 300, CENTRE, ADD, 240, c, x, y);
    obj(b).angle = a;
    obj(b).scale_y_step = GetRand(6) + 3;
    obj(b).pose_end = 25;
    obj(b).flicker = 4;
    copy_art_particle(b, 140, 200, ART_WHITE, 53);
}

void run_slash_hit(int row, int type) {
    ArtScript s{};
    if (!enter_art_hit(row, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int l = o.lifetime;
    const int t = o.frame;
    const int kind = unit_weapon_kind(o.owner);
    // The chain window covers 85 percent of the hit, rounded down: 13 frames of 16, 11 of 14 or 8
    // of 10.
    if (s.running && t == 0) open_chain_window(o.owner, row, 0, 85 * l / 100);
    // 188 swings on its first frame and 190 one frame later. The swing has to come before the last
    // frame, because it stores the variant that the impact uses.
    if (s.running && t == (type == 188 ? 0 : 1)) slash_swing(s, kind, type == 190 || o.pose_end == 1 ? 5 : 0);
    if (s.running && type == 190 && t == l - 3) beam_across(s);
    // Damage falls on the hit's last frame, for example frame 15 of 16. The table is filled by
    // resolve_art_hit, then the callback adds the effects for the results being shown.
    if (s.running && t == l - 1) {
        apply_hit_camera(s);
        resolve_art_hit(s);
        HitResultLook look;
        look.popups_at_row = true;
        // Inside the callback l is the look of the current result and hides the outer l, the hit's
        // length.
        show_hit_results(row, look, [&](int h, HitResultLook& l) {
            // Each target's actor is used where there is one; otherwise the effects go to the
            // sprite of the aimed target.
            const int actor = unit_actor_row(g_hit_results[h].target);
            const int sprite = actor != 0 ? actor : art_target_sprite(o.target);
            if (type == 188) {
                place_object_at_sprite(sprite, effect_picture_handle(1), row, 0, 0);
                inverted_flash_and_motes(s, sprite);
            } else {
                ring_and_shard(s, sprite);
            }
            int facing = 0;
            weapon_impact(s, sprite, kind, &facing);
            l.popup_mirror = facing;
        });
    }
    finish_art_hit(s);
}

}  // namespace

void run_object_type_187(int row) { run_slash_start(row, 187); }
void run_object_type_188(int row) { run_slash_hit(row, 188); }
void run_object_type_189(int row) { run_slash_start(row, 189); }
void run_object_type_190(int row) { run_slash_hit(row, 190); }
