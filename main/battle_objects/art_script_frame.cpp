/*
 * Provides the frame steps shared by art scripts, for the start object that holds the user and
 * spawns hits, and for the hit objects themselves. A start enters, holds its user, schedules hits
 * from an ArtStartPlan and finishes; a hit enters, resolves the art, shows the rows of
 * g_hit_results and finishes when its lifetime ends. The enter call must come first and succeed,
 * because it fills the ArtScript the other steps read, and the finish call last, because it
 * advances the frame they test. The remaining functions make particles and move, fade or restore
 * the units' sprites.
 */
#include "battle_objects/art_script_frame.h"

#include <initializer_list>

#include "battle/battle_setup.h"
#include "battle/equipment_wear.h"
#include "battle/timing_inputs.h"
#include "battle_objects/effect_common.h"
#include "battle_objects/hit_results.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/result_visuals.h"
#include "battle_objects/script_steps.h"
#include "kit/kit.h"
#include "speech/battle_quips.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/items.h"

// hit type, first floor, later percent, later floor, later origin, later step, later start
// frame, first zoom, end run.
const ArtStartPlan ART_PLAN_100 = {101, 16, 0, 16, 0, 0, 0, 50, ART_START_END_RUN};
// Later hits are spaced 10 frames apart and have a lifetime of 10, but begin at frame 2, so each
// runs for 8 frames.
const ArtStartPlan ART_PLAN_104 = {105, 16, 0, 10, 0, 0, 2, 50, ART_START_END_RUN};
// The origin of 20 and step of 8 put the hits at frames 0, 20, 28 and 36. Later hits last 15
// frames, so they overlap.
const ArtStartPlan ART_PLAN_106 = {107, 28, 0, 15, 20, 8, 0, 70, ART_START_END_RUN};
// An action length of 30 gives a first hit of 30 frames and later ones of 21, at frames 0, 30 and
// 51. A length of 10 falls back to the floors 16 and 14, with hits at 0, 16 and 30.
const ArtStartPlan ART_PLAN_130 = {131, 16, 70, 14, 0, 0, 0, 50, ART_START_END_RUN};
const ArtStartPlan ART_PLAN_132 = {133, 18, 70, 16, 0, 0, 0, 50, ART_START_END_RUN};
// The last value is the frame the start reaches when its last hit is over: a single hit of 14
// frames sends the start to frame 9974, which leaves 14 frames up to 9988.
const ArtStartPlan ART_PLAN_134 = {135, 14, 0, 6, 0, 0, 0, 50, 9988};

namespace {

// On false the script record is left unfilled and the caller must stop. A frozen object still
// returns true, with running cleared, so its script goes on without its frame advancing.
bool enter_script(int row, ArtScript* s) {
    if (!is_object_row(row)) return false;
    BattleObjectRecord& o = g_battle_objects[row];
    // The delay is waited out before the owner is looked up; only then is an object whose unit or
    // art is gone freed by setting its type to 0.
    if (wait_object_delay(o)) return false;
    BattleUnitRecord* u = find_battle_unit(o.owner);
    const ArtRecord* art = u != nullptr ? unit_art_record(o.owner, o.art_slot) : nullptr;
    if (u == nullptr || art == nullptr) {
        o.type = 0;
        return false;
    }
    s->row = row;
    s->o = &o;
    s->u = u;
    s->art = art;
    s->actor = script_actor(o.owner);
    s->running = o.frozen == 0;
    return true;
}

int larger(int a, int b) { return a > b ? a : b; }

int g_shown_delay = 0;  // the delay of the result row being shown

// Each fighting unit's actor of both sides.
template <typename F>
void for_each_unit_actor(F f) {
    const BattleRecord* b = find_current_battle();
    if (b == nullptr) return;
    for (int side : {b->side0, b->side1}) {
        if (side < 1 || side >= BATTLE_SIDE_ROWS) continue;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
            const BattleUnitRecord& u = g_battle_sides[side].slots[slot];
            if (u.character <= 0 || u.down_state != UNIT_FIGHTING) continue;
            const int code = make_unit_code(side, slot);
            const int actor = script_actor(code);
            // The callback gets the live object record and changes it in place. A unit without an
            // actor is skipped.
            if (actor != 0) f(code, g_battle_objects[actor]);
        }
    }
}

}  // namespace

bool enter_art_start(int row, int default_colour, ArtScript* s) {
    if (!enter_script(row, s)) return false;
    // The colour is set on entry because schedule_art_hits copies it into the hits it makes;
    // enter_art_hit therefore sets none.
    s->o->colour = art_effect_colour(s->art, default_colour);
    return true;
}

bool enter_art_hit(int row, ArtScript* s) { return enter_script(row, s); }

void hold_art_user(const ArtScript& s, bool quip) {
    const BattleObjectRecord& o = *s.o;
    // This has to run before schedule_art_hits. A one-hit art leaves frame 0 inside that call, and
    // the camera move and the quip, which are tied to frame 0, would be lost.
    if (!s.running || o.frame < 0) return;
    s.u->wait_counter = ART_USER_HOLD_WAIT;
    if (s.actor != 0) spawn_glow_copy(s.art->glow, s.actor);
    if (o.frame != 0) return;
    if (s.actor != 0) request_script_camera(ART_START_ZOOM, s.actor);
    if (quip) trigger_battle_quip(o.owner, QUIP_ART_START, unit_on_cell(o.target), o.art_slot);
}

// The action length is passed as 0 for a plan with fixed lengths, which leaves the floors to
// decide.
int art_plan_first_length(const ArtStartPlan& p, int c) { return larger(c, p.first_floor); }

int art_plan_later_length(const ArtStartPlan& p, int c) {
    return p.later_percent == 0 ? p.later_floor : larger(c * p.later_percent / 100, p.later_floor);
}

// Without an origin and step of its own, a plan sets the hits end to end: lengths of 20 and 16
// give frames 0, 20 and 36. An origin or step in the plan replaces the matching length.
int art_plan_hit_frame(const ArtStartPlan& p, int c, int i) {
    if (i <= 0) return 0;
    const int origin = p.later_origin != 0 ? p.later_origin : art_plan_first_length(p, c);
    const int step = p.later_step != 0 ? p.later_step : art_plan_later_length(p, c);
    return origin + step * (i - 1);
}

int art_start_hit_count(const ArtRecord& art) {
    // An art with 0 hits still makes one, so a start has a last hit from which it can move on to
    // its end.
    return art.hits < 1 ? 1 : art.hits > ART_START_MAX_HITS ? ART_START_MAX_HITS : art.hits;
}

int schedule_art_hits(const ArtScript& s, const ArtStartPlan& p) {
    BattleObjectRecord& o = *s.o;
    if (!s.running || o.frame < 0 || o.frame >= ART_START_BAND) return 0;
    // The variant draw of frame 0 is kept in the start's own cycle word for hit 0.
    if (o.frame == 0) o.phase_b = GetRand(3);
    const int c = p.fixed_lengths != 0 ? 0 : get_art_action_frames(o.owner, o.art_slot);
    const int hits = art_start_hit_count(*s.art);
    // Hits are made in order, so the next one due is hit `counter`.
    const int i = o.value;
    // The frame must match exactly and a call makes at most one hit, so the start has to advance
    // one frame at a time until its last hit is out.
    if (i < 0 || i >= hits || o.frame != art_plan_hit_frame(p, c, i)) return 0;
    {
        const int hit = alloc_battle_object();
        BattleObjectRecord& h = g_battle_objects[hit];
        h.type = p.hit_type;
        h.frame = i == 0 ? 0 : p.later_start_frame;
        h.lifetime = i == 0 ? art_plan_first_length(p, c) : art_plan_later_length(p, c);
        h.layer = EFFECT_LAYER_LOGIC;
        h.owner = o.owner;
        h.target = o.target;
        h.art_slot = o.art_slot;
        h.chain_state = o.chain_state;
        h.colour = o.colour;
        // Hit 0 uses the random draw of 0 to 3, while later hits cycle by their number: hits 1 to
        // 4 get variants 1, 2, 3 and 0.
        object_variant(h) = o.frame == 0 ? (o.phase_b + i) % 4 : i % 4;
        object_hit_zoom(h) = i == 0 ? p.first_zoom : 0;
        object_first_hit(h) = i == 0 ? 1 : 0;
        h.parent = s.row;
        ++o.value;
        // After the last hit the start skips ahead to one hit lifetime before its end run, so the
        // wait that follows depends on that hit and not on how many came before.
        if (o.value >= hits) o.frame = p.end_run - h.lifetime;
        return hit;
    }
}

void finish_art_start(const ArtScript& s) {
    BattleObjectRecord& o = *s.o;
    // The release is tested by equality before the frame advances, so it happens on that one
    // frame; a change that makes the frame jump past it would leave the unit's action unfinished.
    if (s.running && o.frame == ART_START_RELEASE) s.u->action_done = 1;
    if (s.running) ++o.frame;
    if (o.frame >= ART_START_FREE) o.type = 0;
}

void finish_art_hit(const ArtScript& s) {
    BattleObjectRecord& o = *s.o;
    if (s.running) ++o.frame;
    // A hit begun at frame 0 with lifetime 16 runs frames 0 to 15 and is then freed. A frozen hit
    // does not age.
    if (o.frame >= o.lifetime) o.type = 0;
}

void apply_hit_camera(const ArtScript& s) {
    const int zoom = object_hit_zoom(*s.o);
    // schedule_art_hits gives a zoom only to the first hit; the others carry 0 and leave the
    // camera alone.
    if (zoom >= 1 && zoom <= 100) request_script_camera(zoom, ART_SPRITE_CELL + s.o->target);
}

void resolve_art_hit(const ArtScript& s) {
    const BattleObjectRecord& o = *s.o;
    resolve_script_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
    if (o.chain_state == 1) close_chain_window(o.target, unit_code_side(o.owner), unit_code_slot(o.owner));
    // The user's chain window and ring are cleared whatever the chain state; only state 1 also
    // closes the window on the target.
    s.u->chain_window = 0;
    s.u->chain_ring = 0;
}

// Returns the number of struck rows; misses are shown but not counted. The last reaction comes
// from the last struck row and is left untouched when there is none.
int show_art_results(const ArtScript& s, const ArtResultLook& look, ArtImpact impact, int* last_reaction) {
    BattleObjectRecord& o = *s.o;
    const int user_mirror = s.actor != 0 ? g_battle_objects[s.actor].mirror : 0;
    int struck = 0;
    HitResultLook shown;
    shown.motion = look.style;
    shown.popups = !look.no_popups;
    shown.plain_recoil = look.plain_recoil;
    for (int h = 0; h < HIT_RESULT_ROWS; ++h) {
        const HitResultRecord& r = g_hit_results[h];
        if (r.result <= 0) continue;
        // Every resolved row, struck or not, draws its own delay.
        g_shown_delay = look.random_delay > 0 ? -GetRand(look.random_delay) : look.delay;
        shown.delay = shown.miss_delay = g_shown_delay;
        if (!is_shown_hit(r.result)) {
            show_hit_result(s.row, h, shown);
            continue;
        }
        ++struck;
        const int target = script_actor(r.target);
        const BattleUnitRecord* tu = find_battle_unit(r.target);
        // A target without an actor is placed by its cell. Without a unit either, the point starts
        // at 0, 0 and the impact callback is not called.
        const int sprite = target != 0 ? target : tu != nullptr ? ART_SPRITE_CELL + tu->cell : 0;
        int x = 0, y = 0;
        if (sprite != 0) get_sprite_point(sprite, &x, &y, look.point_dy);
        if (look.jitter > 0) {
            // A jitter of 5 draws 0 to 10 and subtracts 5, which shifts each axis by -5 to 5.
            x += GetRand(2 * look.jitter) - look.jitter;
            y += GetRand(2 * look.jitter) - look.jitter;
        }
        // The hit object moves to each struck target before the impact callback runs, and is left
        // at the last one.
        o.x = x;
        o.y = y;
        if (impact != nullptr && sprite != 0) impact(s, h, sprite, x, y);
        shown.popup_x = x;
        shown.popup_y = y;
        shown.popup_mirror =
            look.target_mirror ? (target != 0 ? g_battle_objects[target].mirror : 0) : user_mirror;
        const int reaction = show_hit_result(s.row, h, shown);
        if (last_reaction != nullptr) *last_reaction = reaction;
    }
    return struck;
}

// Lets an impact callback read the delay of its own row, which is set before the callback runs. A
// random delay of 6 gives 0 to -6. After the loop the last row's value remains.
int shown_result_delay() { return g_shown_delay; }

int art_target_actor(int cell) { return actor_on_cell(cell); }

// Falls back from the actor to the cell itself, so an empty cell can still be aimed at; 0 means
// the cell is not valid.
int art_target_sprite(int cell) {
    const int actor = actor_on_cell(cell);
    if (actor != 0) return actor;
    return is_battle_cell(cell) ? ART_SPRITE_CELL + cell : 0;
}

int actor_facing(int actor) { return is_object_row(actor) && g_battle_objects[actor].mirror == 1 ? 1 : -1; }

void face_art_target(const ArtScript& s) { face_script_target(s.o->owner, s.o->target); }

// The parent is not set here. A caller that wants recolour_child_particles to find the particle
// must write it to the returned row.
int make_art_particle(int picture, int lifetime, int layer, int width, int height, int anchor, int blend,
                      int alpha, int colour, int x, int y) {
    const int row = alloc_battle_object();
    BattleObjectRecord& p = g_battle_objects[row];
    p.type = OBJECT_TYPE_PARTICLE;
    p.picture = picture;
    p.lifetime = lifetime;
    p.layer = layer;
    p.scale_x = width;
    p.scale_y = height;
    p.anchor = anchor;
    p.blend = blend;
    p.alpha = alpha;
    p.colour = colour;
    p.x = x;
    p.y = y;
    return row;
}

int copy_art_particle(int row, int picture, int alpha, int colour, int sound) {
    const int copy = clone_battle_object(row);
    BattleObjectRecord& c = g_battle_objects[copy];
    c.picture = picture;
    c.alpha = alpha;
    c.colour = colour;
    c.sound = sound;
    return copy;
}

void set_all_units_blend(int blend) {
    for_each_unit_actor([blend](int, BattleObjectRecord& a) { a.blend = blend; });
}

void set_all_units_alpha(int alpha) {
    for_each_unit_actor([alpha](int, BattleObjectRecord& a) { a.alpha = alpha; });
}

// Ends what the blend, alpha, push and lift calls left behind, for units that are still fighting
// and have an actor.
void restore_all_units() {
    for_each_unit_actor([](int code, BattleObjectRecord& a) {
        a.blend = 4;
        a.alpha = 255;
        place_unit_sprite(code);
    });
}

// The steps add to the current values, so repeated calls keep the units sliding and fading: an
// alpha step of -20 takes 255 to 0 on the 13th call, where the clamp stops it.
void push_other_units(const ArtScript& s, int dx, int alpha_step, int wait) {
    const int user = s.o->owner;
    for_each_unit_actor([&](int code, BattleObjectRecord& a) {
        if (code == user) return;
        a.x += dx;
        a.alpha += alpha_step;
        if (a.alpha < 0) a.alpha = 0;
        if (a.alpha > 255) a.alpha = 255;
        actor_ground_y(a) = a.y;
        if (BattleUnitRecord* u = find_battle_unit(code)) u->wait_counter = wait;
    });
}

void lift_other_units(const ArtScript& s, int dy, int alpha_step, int wait, int spared_actor) {
    const int user = s.o->owner;
    for_each_unit_actor([&](int code, BattleObjectRecord& a) {
        // A spared actor of 0 spares only the user. The comparison is by address because the
        // callback receives the record, not its row.
        if (code == user || (spared_actor != 0 && &a == &g_battle_objects[spared_actor])) return;
        a.y += dy;
        actor_ground_y(a) = a.y;
        a.alpha += alpha_step;
        if (a.alpha < 0) a.alpha = 0;
        if (a.alpha > 255) a.alpha = 255;
        if (BattleUnitRecord* u = find_battle_unit(code)) u->wait_counter = wait;
    });
}

// Unlike the push and lift functions, this also sets the wait of the art's user.
void set_all_units_wait(int wait) {
    for_each_unit_actor([wait](int code, BattleObjectRecord&) {
        if (BattleUnitRecord* u = find_battle_unit(code)) u->wait_counter = wait;
    });
}

// Particles are found by scanning for their parent row. A negative colour leaves each particle its
// own, while the blend is replaced either way.
void recolour_child_particles(int row, int blend, int colour) {
    if (!is_object_row(row)) return;
    for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
        BattleObjectRecord& p = g_battle_objects[r];
        if (p.type != OBJECT_TYPE_PARTICLE || p.parent != row) continue;
        p.blend = blend;
        if (colour >= 0) p.colour = colour;
    }
}
