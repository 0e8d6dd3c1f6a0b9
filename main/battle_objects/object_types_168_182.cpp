/*
 * Runs a taunt, thrown projectiles and several multi-hit arts as battle-object rows advanced once
 * a frame. A start row holds the user, counts the children it has spawned in value and creates
 * each at a computed frame; a child's type is the start's plus one. After the last child the start
 * jumps its frame forward into a closing phase. Hit rows resolve at a fixed distance from their
 * end, then read the shared g_hit_results table to place bursts and show reactions. Projectiles
 * aim, fly and test for contact themselves, and let go of their start by clearing parent.
 */
#include "battle_objects/object_types_168_182.h"

#include "battle/art_execution.h"
#include "battle/battle_setup.h"
#include "battle/equipment_wear.h"
#include "battle/timing_inputs.h"
#include "battle_objects/art_script_frame.h"
#include "battle_objects/art_scripts.h"
#include "battle_objects/hit_results.h"
#include "battle_objects/effect_common.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/projectile_scripts.h"
#include "battle_objects/result_visuals.h"
#include "battle_objects/script_steps.h"
#include "field/model/allocators.h"
#include "kit/kit.h"
#include "shell/sound_effects.h"
#include "shell/text_buffers.h"
#include "speech/battle_quips.h"
#include "speech/line_composer.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"

namespace {

constexpr int ADD = 5;
constexpr int SUBTRACT = 6;
constexpr int ALPHA_BLEND = 4;
constexpr int CENTRE = 1;
constexpr int BOTTOM = 2;
constexpr int SWING_TYPE = 40;
constexpr int TAUNT_END = 20;
constexpr int PROJECTILE_END = 90;
constexpr int SMOKE_COLOUR_PARTS = 1000;

BattleObjectRecord& obj(int row) { return g_battle_objects[row]; }
int larger(int a, int b) { return a > b ? a : b; }
int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

int user_mirror(int actor) { return actor != 0 ? obj(actor).mirror : 0; }

// Moves the actor n px forward by its facing (negative: back).
void step_forward(int actor, int n) {
    if (actor != 0) obj(actor).x += obj(actor).mirror == 0 ? -n : n;
}

void set_pose(int actor, int pose) {
    if (actor != 0) obj(actor).pose = pose;
}

// A particle at a sprite (an actor row or 10000 + cell) with the offset, by its own
// picture's size.
void place_on(int row, int sprite, int dx, int dy) {
    if (sprite != 0) place_object_at_sprite(sprite, effect_picture_handle(obj(row).picture), row, dx, dy);
}

// The actor of the unit a hit-result row names, 0 when it has none.
int result_actor(int h) { return unit_actor_row(g_hit_results[h].target); }

// The look of this family's result display: the reaction in the style, the reaction and
// the miss sign from the frame delay, the pop-ups (unless a spark showed them) at the
// target with the user's facing.
HitResultLook result_look(const ArtScript& s, int style, int delay, bool popups) {
    // The reaction and the miss sign share one delay, so a burst that starts late can be matched
    // by passing its negative start frame here.
    HitResultLook look;
    look.motion = style;
    look.delay = look.miss_delay = delay;
    look.popups = popups;
    look.popup_mirror = user_mirror(s.actor);
    return look;
}

void display_result(const ArtScript& s, int h, int style, int delay, bool popups) {
    show_hit_result(s.row, h, result_look(s, style, delay, popups));
}

void display_all_results(const ArtScript& s, int style) {
    show_hit_results(s.row, result_look(s, style, 0, true));
}

// The art-start duties every start here shares: the wait, the glow and the quip of
// frame 0; the close-up at frame 0 only when zoom is true.
void hold_start(const ArtScript& s, bool zoom) {
    // With zoom the whole job goes to hold_art_user, hence the early return; doing both would set
    // the wait and start the quip twice.
    if (zoom) {
        hold_art_user(s, true);
        return;
    }
    if (!s.running || s.o->frame < 0) return;
    s.u->wait_counter = ART_USER_HOLD_WAIT;
    if (s.actor != 0) spawn_glow_copy(s.art->glow, s.actor);
    if (s.o->frame == 0)
        trigger_battle_quip(s.o->owner, QUIP_ART_START, unit_on_cell(s.o->target), s.o->art_slot);
}

// A hit or projectile row made by the start.
int spawn_child(const ArtScript& s, int type, int lifetime) {
    const int child = spawn_art_child(s.row, type, lifetime);
    // The chain state has to travel with the child: run_projectile reads it from its own row to
    // decide whether to close the chain window.
    obj(child).chain_state = s.o->chain_state;
    return child;
}

// The burst of light at the user's hand that opens 168 and the dark-screen starts.
void hand_burst(const ArtScript& s, int count, int layer, int picture, int size, int spread, int lifetime,
                int colour, int fade_in, bool turn) {
    for (int i = 0; i < count; ++i) {
        const int sz = GetRand(spread) + size;
        const int p = make_art_particle(picture, lifetime, layer, sz, sz, CENTRE, ADD, 120, colour, 0, 0);
        BattleObjectRecord& q = obj(p);
        // Start frames run -1, -2, -3 and so on, so the particles appear one after another instead
        // of together. The sound belongs to the first.
        q.frame = -1 - i;
        if (turn) q.angle = GetRand(360);
        q.pose = fade_in;
        q.pose_end = 2;
        if (i == 0) q.sound = 23;
        place_on(p, s.actor, -5, 0);
        q.mirror = 0;
    }
}

}  // namespace

// ---------------------------------------------------------------- 168

void keep_taunt_line(int character, const char* composed) {
    // Characters outside the table are ignored, and the copy is bounded by both buffer sizes, so a
    // long composed text cannot run over the next line slot.
    if (character < 1 || character >= CHARACTER_ROWS) return;
    copy_text_bounded(g_character_lines[character][TAUNT_LINE], CHARACTER_LINE_BYTES, composed,
                      LINE_BUFFER_BYTES);
}

// Frame 0 speaks, poses and spawns the light; frame 1 moves the camera and resolves the art. The
// row then idles until frame 20 and frees itself, renewing the user's wait all along.
void run_object_type_168(int row) {
    ArtScript s{};
    if (!enter_art_start(row, COLOUR_168, &s)) return;
    BattleObjectRecord& o = *s.o;
    if (s.running && o.frame >= 0) s.u->wait_counter = ART_USER_HOLD_WAIT;
    if (s.running && o.frame == 0) {
        const int target = unit_on_cell(o.target);
        // The target cell may hold no unit; the line is then composed for listener 0.
        const BattleUnitRecord* t = find_battle_unit(target);
        const int listener = t != nullptr ? t->character : 0;
        const int speaker = s.u->character;
        if (speaker >= 1 && speaker < CHARACTER_ROWS) {
            // The composer writes up to 256 bytes; the line holds 63 and its terminator.
            char buffer[LINE_BUFFER_BYTES] = {};
            compose_line(buffer, speaker, listener, TAUNT_SITUATION);
            keep_taunt_line(speaker, buffer);
        }
        trigger_battle_quip(o.owner, QUIP_SPECIAL, target, unit_actor_row(target));
        face_art_target(s);
        set_pose(s.actor, 12);
        for (int i = 0; i < 8; ++i) {
            const int sz = GetRand(10) + 50;
            const int p =
                make_art_particle(10, 10, EFFECT_LAYER_UNDER, sz, sz, CENTRE, ADD, 120, o.colour, 0, 0);
            BattleObjectRecord& q = obj(p);
            q.frame = -1 - i;
            q.angle = GetRand(360);
            q.scale_x_step = q.scale_y_step = 20;
            q.pose_end = 2;
            if (i == 0) q.sound = 23;
            place_on(p, s.actor, -5, 0);
            q.mirror = 0;
        }
    }
    if (s.running && o.frame == 1) {
        const int target_actor = art_target_actor(o.target);
        if (target_actor != 0) request_script_camera(ART_START_ZOOM, target_actor);
        // Resolved even when the target has no actor; only the camera request depends on one.
        resolve_script_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
    }
    if (s.running) ++o.frame;
    if (o.frame >= TAUNT_END) o.type = 0;
}

// ---------------------------------------------------------------- 169 to 172

int throw_launch_frame(int start_type, int i) { return start_type == 169 && i == 0 ? 12 : 2; }

// Counted in frames of the start row. 169 spawns at 0, 14, 24 and 171 at 0, 4, 14. Adding
// throw_launch_frame gives the releases: 12, 16, 26 for 169 and 2, 6, 16 for 171.
int throw_spawn_frame(int start_type, int i) {
    if (i == 0) return 0;
    return start_type == 169 ? 10 * i + 4 : 10 * i - 6;
}

namespace {

// value is the index of the next projectile. When the last one is out, frame jumps to
// THROW_START_WAIT and pose keeps that projectile's launch frame, so the rest of the wait is
// measured from there to its release.
void run_throw_start(int row, int type) {
    ArtScript s{};
    if (!enter_art_start(row, COLOUR_169, &s)) return;
    BattleObjectRecord& o = *s.o;
    hold_start(s, false);
    const int hits = art_start_hit_count(*s.art);
    const int i = o.value;
    if (s.running && o.frame >= 0 && o.frame < THROW_START_WAIT && i < hits &&
        o.frame == throw_spawn_frame(type, i)) {
        const int p = spawn_child(s, type + 1, PROJECTILE_END);
        BattleObjectRecord& w = obj(p);
        object_hits_left(w) = 1;
        // Picks the swing motion later on. 169 gives 0, 1, 2, 1, 2 and 171 gives 0, 1, 0, 1, 0 for
        // the first five projectiles.
        object_variant(w) = i == 0 ? 0 : type == 169 ? 2 - i % 2 : i % 2;
        w.pose = 0;
        const int kind = art_area_kind(*s.art);
        if (kind >= 6 && kind <= 8) {
            // For these area kinds each projectile gets a newly picked target instead of the
            // start's own. Pose 4 marks that for the camera, though the first projectile is set to
            // 1 just below.
            w.target = pick_battle_target(o.owner, o.target, s.art);
            w.pose = 4;
        }
        if (i == 0) w.pose = 1;
        w.picture_start = throw_launch_frame(type, i);
        ++o.value;
        if (o.value >= hits) {
            o.frame = THROW_START_WAIT;
            o.pose = w.picture_start;
        }
    }
    if (o.frame >= THROW_START_WAIT) {
        // Reached by equality on a running frame, so the user's action is reported done once, at
        // the last release.
        if (s.running && o.frame == THROW_START_WAIT + o.pose) s.u->action_done = 1;
        // From the release on, the start ends as soon as no projectile names it.
        if (o.frame >= THROW_START_WAIT + o.pose && !has_live_child(row)) {
            o.type = 0;
            return;
        }
    }
    if (s.running) ++o.frame;
    // Upper limit for the wait, in case a projectile goes on naming this row.
    if (o.frame >= ART_START_FREE) o.type = 0;
}

// Frames below picture_start are the wind-up, that frame takes aim, and the next creates the
// visible body. From then on the row flies, tests for a hit and drags afterimages until it hits or
// reaches PROJECTILE_END.
void run_projectile(int row, int type) {
    ChildScript c{};
    if (!begin_child_script(row, &c)) return;
    BattleObjectRecord& o = *c.o;
    const int start_type = type - 1;
    const int l = o.picture_start;
    const int t = o.frame;
    // Before release the projectile depends on its start. If the user has moved on to another
    // action, or the parent row has been reused for another type, the throw is dropped; after
    // release it flies on regardless.
    if (c.running && t < l &&
        (c.u->action_object != o.parent || !is_object_row(o.parent) || obj(o.parent).type != start_type)) {
        o.type = 0;
        return;
    }
    BattleObjectRecord* a = c.actor != 0 ? &obj(c.actor) : nullptr;
    // The wind-up of the first projectile of 169: a hop back with a full turn.
    if (c.running && type == 170 && object_variant(o) == 0 && t >= 0 && t <= 9) {
        if (t == 0) play_se(75, 0);
        if (a != nullptr) {
            actor_hide_weapon(*a) = 1;
            // Ten frames of 5 pixels carry the user 50 back. The height goes up 10 for five frames
            // and down 10 for five, and ten turns of 36 degrees make 360, which frame 9 resets to
            // 0.
            a->x += a->mirror == 0 ? 5 : -5;
            a->y += t <= 4 ? -10 : 10;
            a->angle += 36;
            if (a->angle > 360) a->angle = 0;
            if (t == 9) {
                a->y += 1;
                actor_hide_weapon(*a) = 0;
                a->angle = 0;
            }
        }
    }
    if (c.running && t == l - 2) {
        if (a != nullptr) actor_hide_weapon(*a) = 1;
        // The first projectile of 169 gets no swing, since the hop above was its wind-up.
        if (type == 172 || object_variant(o) > 0) {
            face_script_target(o.owner, o.target);
            const int w = alloc_battle_object();
            BattleObjectRecord& sw = obj(w);
            sw.type = SWING_TYPE;
            sw.lifetime = 6;
            sw.layer = EFFECT_LAYER_LOGIC;
            sw.picture = 71;
            sw.scale_x = sw.scale_y = 50;
            sw.blend = ADD;
            sw.alpha = 240;
            sw.colour = o.colour;
            sw.pose = 5;
            sw.owner = o.owner;
            const int v = object_variant(o);
            sw.motion = (type == 170 && v == 1) || (type == 172 && v == 0) ? 2 : 1;
        }
    }
    if (c.running && t == l) {
        // The window is held between 4 and 16: a launch frame of 2 gives 4, one of 12 gives 12.
        open_chain_window(o.owner, row, 0, clamp(l, 4, 16));
        if (c.actor != 0) place_object_at_sprite(c.actor, effect_picture_handle(1), row, -7, 5);
        const BattleGridCellRecord& cell = g_battle_grid[o.target];
        const int gx = cell.x + 327 + GetRand(20);
        // The goal is a random point in a 20 by 20 pixel area of the target cell, so throws at one
        // cell do not all land on one spot. target must be a valid cell, as it indexes the grid
        // directly. The row is put at the user before aiming, because the flight starts there.
        o.goal = pack_object_goal(gx, cell.y + 294 + GetRand(20));
        aim_object_at_point(row, 1, 12);
    }
    if (c.running && t == l + 1) {
        if (o.pose == 1) request_script_camera(70, row);
        if (o.pose == 4) request_script_camera(70, ART_SPRITE_CELL + o.target);
        face_script_target(o.owner, o.target);
        if (a != nullptr) a->pose = 1;
        if (o.chain_state == 1)
            close_chain_window(c.u->cell, unit_code_side(o.owner), unit_code_slot(o.owner));
        const bool knife = type == 170;
        const int size = knife ? 50 : GetRand(10) + 40;
        // The body is a separate particle whose lifetime is what the row has left: with a launch
        // at 12 it gets 77 frames. Its row number is kept in pose_end so that later frames can
        // find it.
        const int body =
            make_art_particle(knife ? 137 : 34, PROJECTILE_END - l - 1, EFFECT_LAYER_OVER, size, size, CENTRE,
                              ALPHA_BLEND, 255, knife ? ART_WHITE : 180120110, o.x, o.y);
        BattleObjectRecord& b = obj(body);
        b.angle = GetRand(360);
        b.pose = 3;
        b.pose_end = 2;
        b.flicker = 5;
        b.spin = a != nullptr && a->mirror == 1 ? 16 : -16;
        b.link = 1;
        b.parent = row;
        b.sound = 36;
        o.pose_end = body;
    }
    const int body = o.pose_end;
    // The body's row may have been freed and taken by something else, so type and parent are both
    // checked before it is touched.
    const bool body_live =
        is_object_row(body) && obj(body).type == OBJECT_TYPE_PARTICLE && obj(body).parent == row;
    if (c.running && t > l + 1 && body_live) {
        const int image = clone_battle_object(body);
        BattleObjectRecord& g = obj(image);
        g.frame = 0;
        g.lifetime = 6;
        // Link and parent are cleared so the afterimage no longer belongs to the projectile, and
        // sound is cleared so the throwing sound does not repeat with every image.
        g.link = 0;
        g.parent = 0;
        g.blend = ADD;
        g.alpha = 150;
        g.colour = ART_WHITE;
        g.extra_draws = 0;
        g.vy = 0;
        g.sound = 0;
    }
    // Moves first and tests second, so contact is judged at the new position.
    if (c.running && t >= l + 1) step_object_to_point(row, o.vx, o.vy, 2);
    if (c.running && t >= l + 1 && object_hits_left(o) > 0)
        test_projectile_hit(row, type == 170 ? 7 : 13, 25);
    if (c.running && t >= l + 1) {
        // hits_left doubles as a state. 1 is in flight; 0 stops the row and sends the body to its
        // last frame, then becomes -1; -1 turns the camera to the target and releases the start by
        // clearing parent; -2 keeps this from happening again. A hit passes through all of it in
        // one frame.
        if (object_hits_left(o) == 0) {
            o.vx = o.vy = 0;
            if (body_live) obj(body).frame = obj(body).lifetime - 1;
            object_hits_left(o) = -1;
        }
        if (object_hits_left(o) == -1) {
            if (o.pose == 1) request_script_camera(70, ART_SPRITE_CELL + o.target);
            o.parent = 0;
            object_hits_left(o) = -2;
        }
    }
    if (c.running) {
        ++o.frame;
        if (o.frame > 2) o.phase_a = 1 - o.phase_a;
    }
    if (o.frame >= PROJECTILE_END) o.type = 0;
}

}  // namespace

void run_object_type_169(int row) { run_throw_start(row, 169); }
void run_object_type_170(int row) { run_projectile(row, 170); }
void run_object_type_171(int row) { run_throw_start(row, 171); }
void run_object_type_172(int row) { run_projectile(row, 172); }

// ---------------------------------------------------------------- 173 to 180

int dark_hit_frame(int start_type, int i) {
    // For types up to 175 the hits come at 14, 34, 44, so the second begins just as the 20-frame
    // first one ends. The later types use 14, 30, 40 and overlap it by four frames.
    if (i == 0) return 14;
    return start_type <= 175 ? 10 * i + 24 : 10 * i + 20;
}

// at_strike fires 10 frames before the end, so the first hit strikes at its frame 10 and the later
// ones at their frame 0.
int dark_hit_length(int i) { return i == 0 ? 20 : 10; }

namespace {

void run_dark_start(int row, int type) {
    ArtScript s{};
    if (!enter_art_start(row, 0, &s)) return;
    BattleObjectRecord& o = *s.o;
    // An art without a colour of its own takes its element's. This must come before the hand burst
    // and the children, which are spawned after it.
    if (s.art->effect_colour == 0 || s.art->effect_colour == ART_NO_COLOUR)
        o.colour = get_element_colour(s.art->element);
    hold_start(s, true);
    const int hits = art_start_hit_count(*s.art);
    if (s.running && o.frame == 0) {
        const int tint = spawn_screen_tint(4, ART_DARK, 255, 40, 0, 12, 2, 205);
        // Each hit after the first adds 10 frames of darkness: three hits give 40 + 20 = 60.
        obj(tint).lifetime += 10 * (hits - 1);
        set_pose(s.actor, 6);
        hand_burst(s, 6, EFFECT_LAYER_UNDER, 1, 100, type == 173 ? 40 : 50, 10, o.colour, 14, true);
        for (int i = 0; i < 6; ++i) {
            const int sz = GetRand(10) + 70;
            const int p =
                make_art_particle(138, 10, EFFECT_LAYER_OVER, sz, sz, CENTRE, ADD, 120, ART_WHITE, 0, 0);
            BattleObjectRecord& q = obj(p);
            q.frame = -1 - i;
            q.pose = 14;
            q.pose_end = 2;
            place_on(p, s.actor, -5, 0);
            q.mirror = 0;
        }
    }
    const int i = o.value;
    if (s.running && o.frame >= 14 && o.frame < ART_START_BAND && i < hits &&
        o.frame == dark_hit_frame(type, i)) {
        const int l = dark_hit_length(i);
        const int hit = spawn_child(s, type + 1, l);
        object_hit_zoom(obj(hit)) = i != 0 ? 0 : type == 177 ? 100 : 70;
        ++o.value;
        // The jump leaves exactly l frames before ART_START_END_RUN, so the start's closing waits
        // for the length of the last hit.
        if (o.value >= hits) o.frame = ART_START_END_RUN - l;
    }
    finish_art_start(s);
}

// The opening every hit of 174 .. 182 shares: the chain window over the whole hit.
void open_hit(const ArtScript& s) {
    if (s.running && s.o->frame == 0) open_chain_window(s.o->owner, s.row, 4, s.o->lifetime - 1);
}

bool at_strike(const ArtScript& s) { return s.running && s.o->frame == s.o->lifetime - 10; }

// d is the shared start frame, 0 or negative, which delays the whole burst. The first streak is
// placed on the target and shifted at random; everything after it reuses that position so the
// layers stay together.
void blade_burst(const ArtScript& s, int target_actor, int d) {
    const int colour = s.o->colour;
    const int a = make_art_particle(78, 10, EFFECT_LAYER_OVER, 20, 10, CENTRE, ADD, 240, colour, 0, 0);
    {
        BattleObjectRecord& p = obj(a);
        p.frame = d;
        p.scale_x_step = 10;
        p.scale_y_step = 2;
        p.pose = 3;
        p.pose_end = 2;
        p.flicker = 5;
        place_on(a, target_actor, -5, 26);
        p.x += user_mirror(s.actor) == 0 ? -GetRand(16) : GetRand(16);
        p.y += GetRand(8);
    }
    const int x = obj(a).x, y = obj(a).y;
    copy_art_particle(a, 78, 100, ART_WHITE);
    const int bw = GetRand(10) + 60;
    const int bh = GetRand(10) + 80;
    const int b = make_art_particle(116, 18, EFFECT_LAYER_NUMBERS, bw, bh, BOTTOM, ADD, 250, colour, x, y);
    obj(b).frame = d;
    obj(b).pose = 3;
    obj(b).pose_end = 25;
    obj(b).flicker = 5;
    copy_art_particle(b, 117, 140, ART_WHITE, 40);
    const int cw = bw + 20;
    const int c = make_art_particle(1, 18, EFFECT_LAYER_NUMBERS, cw, cw / 2, CENTRE, ADD, 240, colour, x, y);
    obj(c).frame = d;
    obj(c).pose = 3;
    obj(c).pose_end = 15;
    obj(c).flicker = 5;
    const int cc = copy_art_particle(c, 32, 200, ART_WHITE);
    // Half the glow's size in both directions: bw = 60 gives a glow of 80 by 40 and a white core
    // of 40 by 20.
    obj(cc).scale_x = cw / 2;
    obj(cc).scale_y = cw / 4;
    for (int k = 0; k < 3; ++k) {
        // Adds up to 4 more frames of delay to d, so the three puffs do not rise in step.
        const int f = d - GetRand(4);
        const int life = GetRand(5) + 12;
        const int sz = GetRand(10) + 30;
        const int p =
            make_art_particle(14, life, EFFECT_LAYER_OVER, sz, sz, CENTRE, SUBTRACT, 80, ART_WHITE, x, y);
        BattleObjectRecord& q = obj(p);
        q.frame = f;
        q.angle = GetRand(360);
        q.scale_x_step = q.scale_y_step = GetRand(2) + 4;
        q.pose_end = 2;
        q.vy = -2 - GetRand(3);
    }
}

// As in blade_burst, d delays all the parts and the first flash fixes the point the others share.
// That point is up to 15 pixels to the right of the placement and up to 15 above or below it.
void flash_shards(const ArtScript& s, int target_actor, int d) {
    const int colour = s.o->colour;
    const int sz = GetRand(10) + 80;
    const int f = make_art_particle(1, 20, EFFECT_LAYER_OVER, sz, sz, CENTRE, ADD, 240, colour, 0, 0);
    obj(f).frame = d;
    obj(f).pose = 6;
    obj(f).pose_end = 15;
    obj(f).flicker = 2;
    place_on(f, target_actor, -5, 0);
    obj(f).x += GetRand(15);
    obj(f).y += GetRand(30) - 15;
    const int x = obj(f).x, y = obj(f).y;
    const int w = copy_art_particle(f, 32, 200, ART_WHITE, 17);
    // The white core is 40 percent of the flash: 80 gives 32.
    obj(w).scale_x = obj(w).scale_y = sz * 40 / 100;
    const int rs = GetRand(10) + 60;
    const int ring = make_art_particle(10, 10, EFFECT_LAYER_OVER, rs, rs, CENTRE, ADD, 150, colour, x, y);
    obj(ring).frame = d;
    obj(ring).scale_x_step = obj(ring).scale_y_step = 25;
    obj(ring).pose_end = 2;
    for (int k = 0; k < 6; ++k) {
        const int fr = d - GetRand(3);
        const int life = GetRand(3) + 8;
        const int sw = GetRand(40) + 80;
        const int sh = GetRand(40) + 80;
        const int p = make_art_particle(33, life, EFFECT_LAYER_OVER, sw, sh, BOTTOM, ADD, 240, colour, x, y);
        BattleObjectRecord& q = obj(p);
        q.frame = fr;
        q.angle = GetRand(360);
        q.pose = 3;
        q.pose_end = 25;
        q.flicker = 1;
        q.scale_y_step = 5;
        q.spin = GetRand(6) + 3;
    }
}

// 174 and 180: the strike at L - 10 with a burst on every unit a result row names.
void burst_hit(int row, void (*burst)(const ArtScript&, int, int), bool camera_first) {
    ArtScript s{};
    if (!enter_art_hit(row, &s)) return;
    open_hit(s);
    if (at_strike(s)) {
        if (camera_first) apply_hit_camera(s);
        // The result table is read straight after this call, so resolving has to come before the
        // loop.
        resolve_art_hit(s);
        for (int h = 0; h < HIT_RESULT_ROWS; ++h) {
            if (g_hit_results[h].target <= 0) {
                display_result(s, h, 1, 0, true);
                continue;
            }
            // One random delay per target, passed to both the burst and the reaction, so the unit
            // reacts when its own flash begins.
            const int d = -GetRand(4);
            const int t = result_actor(h);
            burst(s, t != 0 ? t : 0, d);
            display_result(s, h, 1, d, true);
        }
    }
    finish_art_hit(s);
}

}  // namespace

void run_object_type_173(int row) { run_dark_start(row, 173); }
void run_object_type_174(int row) { burst_hit(row, blade_burst, true); }
void run_object_type_175(int row) { run_dark_start(row, 175); }

void run_object_type_176(int row) {
    ArtScript s{};
    if (!enter_art_hit(row, &s)) return;
    BattleObjectRecord& o = *s.o;
    open_hit(s);
    if (at_strike(s)) {
        resolve_art_hit(s);
        display_all_results(s, 2);
    }
    if (s.running && o.frame == 1) {
        apply_hit_camera(s);
        // Moves the hit row itself onto the target, to read its x below. The column's height is
        // fixed, from 229 to 609 in steps of 20.
        place_object_at_sprite(art_target_sprite(o.target), effect_picture_handle(53), row, -5, 0);
        const int x0 = o.x + GetRand(40) - 20;
        for (int i = 0; i < 20; ++i) {
            const int w = GetRand(6) + 90;
            const int h = GetRand(10) + 100;
            // Pairs start one frame later each and live one frame less, so they appear from top to
            // bottom but end together: i = 18 starts at -9 with lifetime 21, 30 frames in all, the
            // same as i = 0.
            const int p = make_art_particle(53, 30 - i / 2, EFFECT_LAYER_OVER, w, h, CENTRE, ADD, 240,
                                            o.colour, x0, 229 + 20 * i);
            BattleObjectRecord& q = obj(p);
            q.frame = -(i / 2);
            q.pose = 1;
            q.pose_end = 25;
            q.flicker = 23;
            if (i == 0) q.sound = 110;
        }
    }
    finish_art_hit(s);
}

void run_object_type_177(int row) { run_dark_start(row, 177); }

void run_object_type_178(int row) {
    ArtScript s{};
    if (!enter_art_hit(row, &s)) return;
    BattleObjectRecord& o = *s.o;
    open_hit(s);
    if (s.running && o.frame == 1) apply_hit_camera(s);
    // Nine frames of smoke run away from the target in the user's facing direction, 40 pixels a
    // frame: offset 0 at frame 1, 320 at frame 9, before jitter.
    if (s.running && o.frame >= 1 && o.frame <= 9) {
        // With phase_a starting at 0, it is 1 at frame 1 and then alternates, so the two sounds
        // play at frames 2, 4, 6 and 8.
        if (o.phase_a == 0) {
            play_se(18, 1);
            play_se(29, 1);
        }
        // The row is put back on the target every frame, so the offsets below are counted from
        // there and do not pile up.
        place_object_at_sprite(art_target_sprite(o.target), effect_picture_handle(34), row, -5, 20);
        const int mirror = user_mirror(s.actor);
        const int jx = mirror == 0 ? o.x + GetRand(10) - 5 + 40 - 40 * o.frame
                                   : o.x + GetRand(10) - 5 + 40 * o.frame - 40;
        const int jy = o.y + GetRand(8) - 4;
        const int sz = GetRand(40) + 60;
        // Packs three colour parts of three decimal digits each. sz = 100 gives 180, 60 and 10, so
        // 180060010; sz = 60 gives 108036006.
        const int smoke = sz * 180 / 100 * SMOKE_COLOUR_PARTS * SMOKE_COLOUR_PARTS +
                          sz * 60 / 100 * SMOKE_COLOUR_PARTS + sz * 10 / 100;
        for (int k = 0; k < 10; ++k) {
            const int f = -(k / 4);
            const int life = GetRand(10) + 10;
            const int ps = GetRand(40) + 10;
            const int p = make_art_particle(34, life, EFFECT_LAYER_OVER, ps, ps, CENTRE, ALPHA_BLEND, 255,
                                            smoke, jx, jy);
            BattleObjectRecord& q = obj(p);
            q.frame = f;
            q.angle = GetRand(360);
            q.pose_end = 5;
            q.vx = mirror == 0 ? -1 - GetRand(3) : GetRand(3) + 1;
            q.vy = -1 - GetRand(7);
        }
        for (int k = 0; k < 3; ++k) {
            const int f = -GetRand(4);
            const int life = GetRand(5) + 12;
            const int ps = GetRand(10) + 30;
            const int p =
                make_art_particle(14, life, EFFECT_LAYER_OVER, ps, ps, CENTRE, ADD, 100, o.colour, jx, jy);
            BattleObjectRecord& q = obj(p);
            q.frame = f;
            q.angle = GetRand(360);
            q.scale_x_step = q.scale_y_step = GetRand(2) + 4;
            q.pose_end = 2;
            q.vy = -2 - GetRand(3);
        }
    }
    if (at_strike(s)) {
        resolve_art_hit(s);
        display_all_results(s, 2);
    }
    // Counts its own frames so that phase_a can flip with them.
    if (s.running) {
        ++o.frame;
        if (o.frame > 0) o.phase_a = 1 - o.phase_a;
    }
    if (o.frame >= o.lifetime) o.type = 0;
}

void run_object_type_179(int row) { run_dark_start(row, 179); }
void run_object_type_180(int row) { burst_hit(row, flash_shards, true); }

// ---------------------------------------------------------------- 181, 182

int interval_first_length(int action_frames) { return larger(action_frames, 2); }
// Seventy percent of the first length, rounded down: 20 action frames give 20 and then 14. An
// input of 1 or less gives 2 and then 1, so no hit has length 0.
int interval_later_length(int action_frames) {
    return larger(70 * interval_first_length(action_frames) / 100, 1);
}

void run_object_type_181(int row) {
    ArtScript s{};
    if (!enter_art_start(row, COLOUR_181, &s)) return;
    BattleObjectRecord& o = *s.o;
    hold_start(s, true);
    const int hits = art_start_hit_count(*s.art);
    const int c = interval_first_length(get_art_action_frames(o.owner, o.art_slot));
    const int d = interval_later_length(get_art_action_frames(o.owner, o.art_slot));
    const int i = o.value;
    // Hits follow one another without a gap. With lengths 20 and 14 they are due at 0, 20, 34 and
    // 48.
    const int due = i == 0 ? 0 : c + (i - 1) * d;
    if (s.running && o.frame >= 0 && o.frame < ART_START_BAND && i < hits && o.frame == due) {
        const int l = i == 0 ? c : d;
        const int hit = spawn_child(s, 182, l);
        object_hit_zoom(obj(hit)) = i == 0 ? 50 : 0;
        ++o.value;
        if (o.value >= hits) o.frame = ART_START_END_RUN - l;
    }
    finish_art_start(s);
}

void run_object_type_182(int row) {
    ArtScript s{};
    if (!enter_art_hit(row, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int l = o.lifetime;
    const int t = o.frame;
    if (s.running && t == 0) {
        open_chain_window(o.owner, row, 4, l - 1);
        // Facing is settled at frame 0 because the steps that follow take their direction from the
        // mirror flag.
        face_art_target(s);
    }
    if (s.running) {
        // Each step is tested on its own: with a short hit they fall on the same frames.
        if (t == 1) play_se(5, 1);
        if (t == l - 5) play_se(36, 1);
        // For a hit of 20 frames the user draws back 6 pixels, lunges 40 over frames 15 to 18 and
        // drops back 25 at frame 19, ending 9 ahead. In a short hit where the steps share a frame,
        // pose 14 is set last and wins.
        if (t == 1 || t == 2) {
            set_pose(s.actor, 17);
            step_forward(s.actor, -3);
        }
        if (t >= l - 5 && t <= l - 2) {
            set_pose(s.actor, 14);
            step_forward(s.actor, 10);
        }
        if (t == l - 1) {
            set_pose(s.actor, 14);
            step_forward(s.actor, -25);
            apply_hit_camera(s);
            resolve_art_hit(s);
            for (int h = 0; h < HIT_RESULT_ROWS; ++h) {
                // Sparks appear for shown hits only, yet every result row goes on to
                // display_result, so misses still get their reaction.
                if (is_shown_hit(g_hit_results[h].result))
                    spawn_hit_spark(h, result_actor(h), 80, 80, o.colour, user_mirror(s.actor), 6);
                display_result(s, h, 1, 0, false);
            }
        }
    }
    finish_art_hit(s);
}
