/*
 * Runs the battle objects of types 199 to 214, one call per object per frame. A start object paces
 * an art: it spawns one child per hit, hands it the chain state, camera choice and target through
 * the child's record, and then waits for its children or runs out on its own clock. The children
 * open a chain window, reach or strike the target and bring the art to its result. Types 203 and
 * 206 spawn no children and do all this in one timeline. Where the art is resolved here, the
 * result displays come after it, because they read g_hit_results. Frame counters advance only on
 * running frames, so a frozen battle holds each timeline in place.
 */
#include "battle_objects/object_types_199_214.h"

#include "battle/battle_setup.h"
#include "battle/equipment_wear.h"
#include "battle/timing_inputs.h"
#include "battle_objects/art_script_frame.h"
#include "battle_objects/effect_common.h"
#include "battle_objects/hit_results.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/object_types_191_214.h"
#include "battle_objects/projectile_scripts.h"
#include "battle_objects/result_visuals.h"
#include "battle_objects/script_steps.h"
#include "battle_objects/art_scripts.h"
#include "battle_objects/weapon_strike.h"
#include "field/model/allocators.h"
#include "kit/kit.h"
#include "shell/run_state.h"
#include "shell/sound_effects.h"
#include "speech/battle_quips.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/digits.h"
#include "state/items.h"

#include <initializer_list>

namespace {

constexpr int ADD = 5;
constexpr int CENTRE = 1;
constexpr int OVER = EFFECT_LAYER_OVER;  // layer 2

// Indexes the table with no range test. The code below treats row 0 as no object, and rows kept in
// record fields go through is_object_row before they are used.
BattleObjectRecord& obj(int row) { return g_battle_objects[row]; }

// For area kinds 6 to 8 each hit draws its own target with pick_battle_target instead of keeping
// the start's target. make_start_hit also picks another camera choice for these, since successive
// hits may land in different places.
bool area_random_pick(const ArtRecord& art) {
    const int kind = art_area_kind(art);
    return kind >= 6 && kind <= 8;
}

// An actor of 0 gives mirror 0, so callers can pass a missing actor without testing it first.
int mirror_of(int actor) { return actor != 0 ? obj(actor).mirror : 0; }

// Works on the user's unit record, not on the hit object. The hits that call it do so after
// resolve_script_art.
void clear_window(BattleUnitRecord* u) {
    u->chain_window = 0;
    u->chain_ring = 0;
}

// A chain burst on the cell when the row's timing input succeeded.
void chain_burst(const BattleObjectRecord& o, int cell) {
    if (o.chain_state == 1) close_chain_window(cell, unit_code_side(o.owner), unit_code_slot(o.owner));
}

// A type-2 particle on layer 2 with the given look.
int particle(int picture, int lifetime, int size, int anchor, int alpha, int colour, int x, int y) {
    return make_art_particle(picture, lifetime, OVER, size, size, anchor, ADD, alpha, colour, x, y);
}

}  // namespace

// The element's colour goes before the type's own colour where both exist. 203 ignores the
// element, and 204 and 206 use the element's colour even for element 0.
int default_colour_199_214(int type, const ArtRecord& art) {
    const int element = art.element;
    switch (type) {
        case 199:
            if (element > 0) return get_element_colour(element);
            // Integer division keeps only the millions, so an extra_effect of 14000250 gives 14
            // and picks 199155073. Values below 1000000 give 0 and fall to the default.
            switch (art.extra_effect / 1000000) {
                case 2: return 128000255;
                case 3: return 255255128;
                case 4: return 198108072;
                case 6: return 97106167;
                case 14: return 199155073;
                case 15: return 233169222;
                // When reached through enter_199_214 the effect colour is 0 or ART_NO_COLOUR, so
                // this hands the same unset value back.
                default: return art.effect_colour;
            }
        case 201:
        case 209:
        case 211:
        case 213: return element > 0 ? get_element_colour(element) : COLOUR_201;
        case 203: return COLOUR_203;
        case 204:
        case 206: return get_element_colour(element);
        case 207: return element > 0 ? get_element_colour(element) : COLOUR_207;
        default: return art.effect_colour;
    }
}

// The frames must rise strictly with i: run_start compares the current frame for equality and
// launches at most one hit per call, so a repeated or earlier frame would never match and the
// start would stop launching. The -1 for other types never matches either.
int hit_frame_199_214(int type, int a, int i) {
    // Short actions still keep hits 11 frames apart. For 199 with a = 8 the hits come at 8, 18, 29
    // and 40; with a = 20 they come at 20, 30, 50 and 70.
    const int step = a > 11 ? a : 11;
    switch (type) {
        case 199: return i == 0 ? a : a + 10 + (i - 1) * step;
        case 201: return i == 0 ? a : a + 5 + (i - 1) * step;
        case 204: return i == 0 ? a : a + 1 + 15 * i;
        case 207: return i == 0 ? 25 : 19 + 11 * i;
        // The gaps here and for 211 equal the lifetimes given in make_start_hit, so one hit ends
        // as the next begins. 209 strikes at 0, 12, 22 with lives 12, 10, 10; 211 at 0, 20, 38
        // with lives 20, 18, 18. Change both places together.
        case 209: return i == 0 ? 0 : 2 + 10 * i;
        case 211: return i == 0 ? 0 : 2 + 18 * i;
        case 213: return i == 0 ? 5 : 11 * i - 1;
        default: return -1;
    }
}

// Kind 0, which run_object_type_208 passes when the user has no weapon row, takes the default
// look.
void slash_ring_look(int weapon_kind, int* size, int* sound) {
    switch (weapon_kind) {
        case 2: *size = 25, *sound = 79; break;
        case 3: *size = 30, *sound = 80; break;
        case 5: *size = 30, *sound = 78; break;
        case 7: *size = 25, *sound = 81; break;
        default: *size = 30, *sound = 6; break;
    }
}

// ---------------------------------------------------------------- the art starts

namespace {

// Enters a start or short timeline with its colour rule: the art's effect colour, else the
// type's default.
bool enter_199_214(int row, int type, ArtScript* s) {
    if (!enter_art_start(row, 0, s)) return false;
    // Both 0 and ART_NO_COLOUR count as unset. The default is written again on each successful
    // entry, so a change made to the start's colour elsewhere would not last beyond the next call.
    const int c = s->art->effect_colour;
    if (c == 0 || c == ART_NO_COLOUR) s->o->colour = default_colour_199_214(type, *s->art);
    return true;
}

// The user's glow copy of a start by its type, on a frame that is not frozen.
void start_glow(const ArtScript& s, int type) {
    BattleObjectRecord& o = *s.o;
    const int glow = s.art->glow;
    if (s.actor == 0) return;
    switch (type) {
        case 199:
        case 204:
        case 209: spawn_glow_copy(glow, s.actor); break;
        case 211:
            if (glow > 0)
                spawn_glow_copy(glow, s.actor);
            else
                spawn_glow_copy_rgb(s.actor, o.colour);
            break;
        case 201:
        case 207:
            // run_start cycles phase_a through 0 to 3, so these types leave a copy on one running
            // frame in four instead of on each one.
            if (o.phase_a == 0) {
                const int g = spawn_glow_copy(glow > 0 ? glow : GLOW_RISING_201, s.actor);
                // The spawn can yield no usable row, so the copy is tested before its fields are
                // changed. Only 201 gets this upward drifting look; 207 keeps the copy as spawned.
                if (type == 201 && is_object_row(g) && g != 0) {
                    obj(g).layer = OVER;
                    obj(g).alpha = 160;
                    // GetRand includes its upper bound, so this is 8 to 16 frames.
                    obj(g).lifetime = 8 + GetRand(8);
                    obj(g).vy = -1;
                }
            }
            break;
        case 213:
            if (o.phase_a == 0 && glow > 0) spawn_glow_copy(glow, s.actor);
            break;
        default: break;
    }
}

// The frame-0 (and frame-6 petals of 207) cues of a start.
void start_cues(const ArtScript& s, int type, int hits) {
    BattleObjectRecord& o = *s.o;
    BattleObjectRecord* a = s.actor != 0 ? &obj(s.actor) : nullptr;
    const int t = o.frame;
    if (t == 6 && type == 207 && a != nullptr) {
        for (int k = 0; k < 6; ++k) {
            // The particle is made at 0, 0 and gets its real position here from the actor's
            // sprite. Angles of 0 to 300 in steps of 60 close the circle, and the height grows
            // twice as fast as the width.
            const int p = particle(143, 12, 10, 2, 240, o.colour, 0, 0);
            place_object_at_sprite(s.actor, effect_picture_handle(143), p, 0, -5);
            obj(p).angle = 60 * k;
            obj(p).scale_x_step = 5;
            obj(p).scale_y_step = 10;
            obj(p).pose_end = 2;
            obj(p).sound = 44;
        }
    }
    if (t != 0) return;
    switch (type) {
        case 201:
        case 207:
            if (a != nullptr) a->pose = 2;
            // The tint grows with the art: 12 per hit plus 30, so three hits give 66.
            spawn_screen_tint(4, ART_DARK, 0, 12 * hits + 30, 0, 4, 0, 255);
            break;
        case 204:
            spawn_art_aura(s.row, 25, 40, 40);
            spawn_screen_tint(4, 0, 100, 15 * hits + 55, 0, 4, 0, 255);
            break;
        case 209:
            if (a != nullptr) actor_hide_weapon(*a) = 1;
            break;
        case 211: {
            const int target = art_target_actor(o.target);
            if (a != nullptr) {
                actor_hide_weapon(*a) = 1;
                if (target != 0) {
                    // Puts the user 64 beside the target, on the right for mirror 0 and on the
                    // left otherwise. This runs before make_start_hit in the same call, so the
                    // first 212 child already finds the user there when it picks its dash
                    // direction. The ground height is set along with y so that the two agree.
                    a->x = obj(target).x + (a->mirror == 0 ? 64 : -64);
                    a->y = obj(target).y + 1;
                    actor_ground_y(*a) = a->y;
                }
            }
            break;
        }
        case 213:
            if (a != nullptr) a->pose = 0;
            break;
        default: break;
    }
}

// Hit object i of a start: its child type, lifetime and words.
void make_start_hit(const ArtScript& s, int type, int i) {
    BattleObjectRecord& o = *s.o;
    const bool pick = area_random_pick(*s.art);
    // Among the hit scripts here only 208, 210 and 212 read their lifetime as their length. The
    // others end at fixed frames, 60 for 200, 202 and 214 and 40 for 205, so 60 covers them.
    int child = 0, life = 60;
    switch (type) {
        case 199: child = 200; break;
        case 201: child = 202; break;
        case 204: child = 205; break;
        case 207: child = 208, life = 8; break;
        case 209: child = 210, life = i == 0 ? 12 : 10; break;
        case 211: child = 212, life = i == 0 ? 20 : 18; break;
        case 213: child = 214; break;
        default: return;
    }
    const int p = spawn_art_child(s.row, child, life);
    // A failed spawn loses that one hit. run_start counts it all the same, so the start goes on to
    // the next hit and can still finish.
    if (p == 0) return;
    BattleObjectRecord& w = obj(p);
    w.chain_state = o.chain_state;
    switch (type) {
        case 199:
            // One hit left means the weapon can connect once; the flight code lowers this value
            // further to mark the stages after the strike.
            object_hits_left(w) = 1;
            object_variant(w) = i % 3;
            // On these hit objects pose is a camera choice, not a body pose: in 200 a 1 makes the
            // camera follow the weapon and a 3 returns it to the full view. The random pick writes
            // last, so it overrides the 1 of the first hit.
            if (i == 0) w.pose = 1;
            if (pick) w.target = pick_battle_target(o.owner, o.target, s.art), w.pose = 3;
            break;
        case 201:
            object_hits_left(w) = 1;
            if (i == 0) w.pose = 2;
            if (pick) w.target = pick_battle_target(o.owner, o.target, s.art), w.pose = 3;
            break;
        case 204:
            // In 205 a 1 zooms in on the target and back out at the strike, while a 2 sets the
            // full view.
            if (i == 0) w.pose = 1;
            if (pick) w.target = pick_battle_target(o.owner, o.target, s.art), w.pose = 2;
            break;
        case 207:
            object_hit_zoom(w) = 70;
            if (pick) w.target = pick_battle_target(o.owner, o.target, s.art);
            break;
        case 209: object_hit_zoom(w) = i == 0 ? 50 : 0; break;
        case 211: object_hit_zoom(w) = 50; break;
        case 213:
            object_hits_left(w) = 1;
            if (i == 0) object_hit_zoom(w) = 70;
            if (pick) w.target = pick_battle_target(o.owner, o.target, s.art), object_hit_zoom(w) = 70;
            break;
        default: break;
    }
}

// One call of a start of types 199, 201, 204, 207, 209, 211 and 213.
void run_start(int row, int type) {
    ArtScript s{};
    if (!enter_199_214(row, type, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int hits = art_start_hit_count(*s.art);
    // The hits of 209 and 211 have fixed lengths, so those starts end by frame count. The other
    // types stay until has_live_child finds nothing left.
    const bool child_wait = type != 209 && type != 211;
    // A 205 hit resolves at its frame 27 and ends at 40. The start of 204 therefore reports the
    // action done 30 frames after its last launch, just after the result, and looks for live
    // children only from 40 on.
    const int release = type == 204 ? CHILD_WAIT_FRAME + 30 : CHILD_WAIT_FRAME;
    const int scan = type == 204 ? CHILD_WAIT_FRAME + 40 : CHILD_WAIT_FRAME;
    const int t = o.frame;
    if (s.running) {
        s.u->wait_counter = ART_USER_HOLD_WAIT;
        start_glow(s, type);
        if (t == 0) {
            if (s.actor != 0) request_script_camera(ART_START_ZOOM, s.actor);
            const int named = type == 204 ? unit_on_cell(o.target) : o.target;
            trigger_battle_quip(o.owner, QUIP_ART_START, named, o.art_slot);
        }
        start_cues(s, type, hits);
        const int i = o.value;
        // The band test keeps a start from launching once its frame has jumped to the waiting or
        // ending range.
        if (t < ART_START_BAND && i < hits) {
            const int a = get_art_action_frames(o.owner, o.art_slot);
            // o.value is both the number of hits launched and the index of the next one, so hits
            // go out strictly in order.
            if (t == hit_frame_199_214(type, a, i)) {
                make_start_hit(s, type, i);
                ++o.value;
                if (o.value >= hits) {
                    const int last = type == 209 ? (i == 0 ? 12 : 10) : type == 211 ? (i == 0 ? 20 : 18) : 0;
                    // The jump skips the unused rest of the band. For 209 and 211 it lands as many
                    // frames before ART_START_END_RUN as the last hit lasts, 12 for a single 209
                    // hit and 10 for a later one, so the run ends together with that hit. i still
                    // holds the index of the hit just launched.
                    o.frame = child_wait ? CHILD_WAIT_FRAME : ART_START_END_RUN - last;
                }
            }
        }
        // Reads o.frame and not t, because the jump above may have happened in this same call. For
        // most types the release frame is the very frame jumped to, and the increment below would
        // step past it, so this test has to stay between the two.
        if (child_wait && o.frame == release) s.u->action_done = 1;
        if (!child_wait && o.frame == ART_START_RELEASE) s.u->action_done = 1;
        if (type == 201 || type == 207 || type == 213) o.phase_a = (o.phase_a + 1) % 4;
    }
    // This stands outside the running test, so the start can also go away on a frozen frame.
    // Projectiles that have struck set their parent to 0 and so no longer hold it.
    if (child_wait && o.frame >= scan && !has_live_child(row)) {
        o.type = 0;
        return;
    }
    if (s.running) ++o.frame;
    // 209 and 211 have no child scan, so this is their only way out of the timeline.
    if (o.frame >= ART_START_FREE) o.type = 0;
}

// The parent check of a projectile or thrown weapon below frame `until`.
bool parent_gone(const ChildScript& c, int until, int t1, int t2, int t3) {
    const BattleObjectRecord& o = *c.o;
    // From frame `until` on the weapon has left the hand and no longer depends on its parent. On a
    // frozen frame nothing is decided.
    if (!c.running || o.frame >= until) return false;
    // The user must still be carrying out this very start. The row is checked before its type is
    // read, and the type is compared as well because the row may since hold another object.
    // Callers with one possible parent type pass it three times.
    if (c.u->action_object != o.parent || !is_object_row(o.parent) || o.parent == 0) return true;
    const int pt = obj(o.parent).type;
    return pt != t1 && pt != t2 && pt != t3;
}

// The stored row number can outlive its particle, and the row may then be used again. Type and
// parent together show that it is still the body belonging to this weapon.
bool body_alive(int row, int p) {
    return p != 0 && is_object_row(p) && obj(p).type == OBJECT_TYPE_PARTICLE && obj(p).parent == row;
}

}  // namespace

void run_object_type_199(int row) { run_start(row, 199); }
void run_object_type_201(int row) { run_start(row, 201); }
void run_object_type_204(int row) { run_start(row, 204); }
void run_object_type_207(int row) { run_start(row, 207); }
void run_object_type_209(int row) { run_start(row, 209); }
void run_object_type_211(int row) { run_start(row, 211); }
void run_object_type_213(int row) { run_start(row, 213); }

// ---------------------------------------------------------------- 200: the thrown weapon

void run_object_type_200(int row) {
    // Frame 0 opens the window and places the row at the user, 1 aims, 12 reads the chain result
    // and creates the visible weapon, and from 13 on it flies until contact or frame 60.
    ChildScript c{};
    if (!begin_child_script(row, &c)) return;
    BattleObjectRecord& o = *c.o;
    if (parent_gone(c, 13, 199, 199, 199)) {
        o.type = 0;
        return;
    }
    const int t = o.frame;
    if (c.running && t == 0) {
        open_chain_window(o.owner, row, 0, 11);
        if (c.actor != 0) place_object_at_sprite(c.actor, effect_picture_handle(1), row, -16, -2);
        o.goal = art_aim_point(o.target);
        face_script_target(o.owner, o.target);
    }
    // Aiming needs both the start position and the goal, which frame 0 has just set.
    if (c.running && t == 1) aim_object_at_point(row, 1, 8);
    if (c.running && t == 8) {
        spawn_throw_swish(o);
    }
    if (c.running && t == 12) {
        if (o.pose == 1) request_script_camera(70, row);
        if (o.pose == 3) request_script_camera(100, 0);
        chain_burst(o, c.u->cell);
        const ArtRecord* art = unit_art_record(o.owner, o.art_slot);
        // Picture 1018 stands in when the art names no item; an item with icon 12 gives 1012. An
        // item without a row or with an icon out of range gives -1, and then no body is drawn, but
        // the flight and the contact test still run.
        int picture = 1018;
        if (art != nullptr && art->item != 0) {
            const ItemRecord* item = item_row(art->item);
            picture =
                item != nullptr && item->icon >= 0 && item->icon < ITEM_ICON_COUNT ? 1000 + item->icon : -1;
        }
        if (picture >= 0) {
            const int p = make_art_particle(picture, 47, OVER, 100, 100, CENTRE, 4, 255, o.colour, o.x, o.y);
            obj(p).spin = 16;
            obj(p).pose_end = 2;
            // link and parent tie the body to this row, and body_alive relies on that parent. The
            // row's own pose_end then stores the body's row number, so here it is not an animation
            // setting.
            obj(p).link = 1;
            obj(p).parent = row;
            obj(p).sound = 115;
            o.pose_end = p;
        }
    }
    if (c.running && t >= 13) {
        step_object_to_point(row, o.vx, o.vy, 2);
        const int target = art_target_actor(o.target);
        // With no target actor there is nothing to touch, and the weapon flies on until it ends at
        // frame 60 without resolving the art.
        if (object_hits_left(o) > 0 && target != 0 && test_object_contact(row, target, 25, 25) != 0) {
            resolve_script_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
            chain_burst(o, c.u->cell);
            clear_window(c.u);
            object_hits_left(o) = 0;
            // Moves the row onto the target first, since the sparks below take their centre from
            // o.x and o.y.
            place_object_at_sprite(target, effect_picture_handle(1), row, 0, 0);
            for (int k = 0; k < 8; ++k) {
                // The draws go into locals one by one. Inside the argument list C++ leaves their
                // order open, so the same random sequence could give different sparks.
                const int life = 12 + GetRand(5);
                const int size = 30 + GetRand(30);
                const int angle = GetRand(360);
                const int grow = 1 + GetRand(2);
                const int dx = GetRand(60) - 30;
                const int dy = GetRand(60) - 30;
                const int p = particle(14, life, size, CENTRE, 240, o.colour, o.x + dx, o.y + dy);
                BattleObjectRecord& q = obj(p);
                q.frame = -1;
                q.angle = angle;
                q.scale_x_step = q.scale_y_step = grow;
                q.pose_end = 2;
                if (k == 0) q.sound = 116;
                // Speeds run from 1 to 4. The eight cases send one spark up, down and into each
                // diagonal, and the two sideways ones get a vertical drift of -1 to 1.
                auto r = [] { return 1 + GetRand(3); };
                switch (k) {
                    case 0: q.vx = 0, q.vy = -r(); break;
                    case 1: q.vx = -r(), q.vy = -r(); break;
                    case 2: q.vx = r(), q.vy = -r(); break;
                    case 3: q.vx = r(), q.vy = GetRand(2) - 1; break;
                    case 4: q.vx = -r(), q.vy = GetRand(2) - 1; break;
                    case 5: q.vx = 0, q.vy = r(); break;
                    case 6: q.vx = -r(), q.vy = r(); break;
                    default: q.vx = r(), q.vy = r(); break;
                }
            }
            const int mirror = mirror_of(c.actor);
            show_results_at_targets(row, mirror);
        }
        // object_hits_left serves as the stage: 1 in flight, 0 just struck, -1 stopped, -2
        // released. A strike passes through all of them within one call, so each step happens
        // once.
        if (object_hits_left(o) == 0) {
            o.vx = o.vy = 0;
            // Jumps the body to its last four frames, so it disappears shortly after the strike
            // instead of living out its 47.
            if (body_alive(row, o.pose_end)) obj(o.pose_end).frame = obj(o.pose_end).lifetime - 4;
            object_hits_left(o) = -1;
        }
        if (object_hits_left(o) == -1) {
            if (o.pose == 1) request_script_camera(70, ART_SPRITE_CELL + o.target);
            // Lets the start stop waiting for this weapon. It can only happen from frame 13 on,
            // where parent_gone no longer looks; earlier a parent of 0 would remove the row.
            o.parent = 0;
            object_hits_left(o) = -2;
        }
    }
    if (c.running) ++o.frame;
    if (o.frame >= 60) o.type = 0;
}

// ---------------------------------------------------------------- 202, 214: projectiles

namespace {

// Follows the same course as 200, with a coloured glow and a white core in place of the item
// picture. 214 can also belong to starts of types 215 and 216.
void run_projectile(int row, int type) {
    ChildScript c{};
    if (!begin_child_script(row, &c)) return;
    BattleObjectRecord& o = *c.o;
    const bool is_202 = type == 202;
    if (is_202 ? parent_gone(c, 13, 201, 201, 201) : parent_gone(c, 13, 213, 215, 216)) {
        o.type = 0;
        return;
    }
    const int t = o.frame;
    const int zoom = object_hit_zoom(o);
    // Requested on each running frame, so the camera keeps following the projectile. A zoom of 0,
    // as on later hits without a random target, leaves the camera alone.
    if (c.running && !is_202 && zoom >= 1 && zoom <= 100) request_script_camera(zoom, row);
    if (c.running && t == 0) {
        open_chain_window(o.owner, row, 0, 11);
        if (c.actor != 0)
            place_object_at_sprite(c.actor, effect_picture_handle(1), row, -16, is_202 ? -2 : 2);
        o.goal = art_aim_point(o.target);
        face_script_target(o.owner, o.target);
    }
    if (c.running && t == 1) aim_object_at_point(row, 1, 14);
    if (c.running && t == 12) {
        if (is_202 && o.pose == 3) request_script_camera(100, 0);
        chain_burst(o, c.u->cell);
        const int size = is_202 ? 30 : 50;
        const int glow = make_art_particle(is_202 ? 1 : 26, 47, OVER, size, size, CENTRE, ADD,
                                           is_202 ? 240 : 200, o.colour, o.x, o.y);
        BattleObjectRecord& g = obj(glow);
        g.angle = GetRand(360);
        g.pose = 1;
        g.pose_end = is_202 ? 2 : 16;
        g.link = 1;
        g.parent = row;
        // The core is copied after link and parent are set on the glow, because body_alive asks
        // the core for this row as its parent too.
        const int core =
            copy_art_particle(glow, is_202 ? 9 : 14, is_202 ? 240 : 100, ART_WHITE, is_202 ? 117 : 40);
        // Integer scaling: the 30 of a 202 glow gives a core of 21.
        if (is_202) obj(core).scale_x = obj(core).scale_y = size * 70 / 100;
        // pose_end and flicker of the invisible row hold the row numbers of the glow and the core
        // from here on.
        o.pose_end = glow;
        o.flicker = core;
    }
    if (c.running && t >= 13) {
        if (is_202 && body_alive(row, o.pose_end)) {
            const int tr = clone_battle_object(o.pose_end);
            BattleObjectRecord& q = obj(tr);
            // A trail piece must stay behind on its own: link and parent are cleared to cut it
            // loose from the projectile, the frame restarts its life, and the sound is cleared so
            // that it does not play again with each piece.
            q.link = q.parent = q.frame = q.pose = q.sound = 0;
            q.lifetime = 6;
            q.pose_end = 5;
            q.alpha = 200;
        }
        if (!is_202 && body_alive(row, o.flicker)) {
            const int tr = clone_battle_object(o.flicker);
            BattleObjectRecord& q = obj(tr);
            q.link = q.parent = q.frame = q.pose = q.sound = 0;
            q.lifetime = 8 + GetRand(4);
            // 214 leaves pieces of its core at 70 % size, 50 becoming 35, recoloured from white to
            // the art's colour and drifting upward.
            q.scale_x = q.scale_x * 70 / 100;
            q.scale_y = q.scale_y * 70 / 100;
            q.pose_end = 15;
            q.vx = 0;
            q.vy = -1;
            q.angle = GetRand(360);
            q.colour = o.colour;
            q.alpha = 240;
        }
        step_object_to_point(row, o.vx, o.vy, 2);
        if (object_hits_left(o) > 0) test_projectile_hit(row, is_202 ? 15 : 16, is_202 ? 5 : 15);
        // Nothing in this script resolves the art itself; it reacts to the hits left standing at 0
        // after the hit test, then stops and cuts glow and core down to four frames.
        if (object_hits_left(o) == 0) {
            o.vx = o.vy = 0;
            for (int p : {o.pose_end, o.flicker})
                if (body_alive(row, p)) obj(p).frame = obj(p).lifetime - 4;
            object_hits_left(o) = -1;
        }
        if (object_hits_left(o) == -1) o.parent = 0;
    }
    if (c.running) ++o.frame;
    if (o.frame >= 60) o.type = 0;
}

}  // namespace

void run_object_type_202(int row) { run_projectile(row, 202); }
void run_object_type_214(int row) { run_projectile(row, 214); }

// ---------------------------------------------------------------- 203, 206: short timelines

void run_object_type_203(int row) {
    // Opens no chain window and spawns no hit objects: frame 10 sends out the rings, 30 resolves
    // and shows the results, and 50 ends it.
    ArtScript s{};
    if (!enter_199_214(row, 203, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int t = o.frame;
    if (s.running) {
        s.u->wait_counter = ART_USER_HOLD_WAIT;
        if (s.actor != 0) spawn_glow_copy(s.art->glow, s.actor);
        if (t == 0) {
            trigger_battle_quip(o.owner, QUIP_ART_START, unit_on_cell(o.target), o.art_slot);
            if (s.actor != 0) request_script_camera(ART_START_ZOOM, s.actor);
            face_art_target(s);
        }
        if (t == 10) {
            request_script_camera(100, 0);
            spawn_screen_tint(6, ART_WHITE, 200, 12 * art_start_hit_count(*s.art) + 30, 0, 4, 0, 255);
            if (s.actor != 0) place_object_at_sprite(s.actor, effect_picture_handle(1), row, -3, -6);
            for (int k = 0; k < 6; ++k) {
                const int p = particle(142, 12, 20, CENTRE, 200, o.colour, o.x, o.y);
                BattleObjectRecord& q = obj(p);
                // Negative start frames stagger the six rings by one frame each, so they open one
                // after another. Only the first carries the sound.
                q.frame = -k;
                q.scale_x_step = q.scale_y_step = 50;
                q.pose = 1;
                q.pose_end = 2;
                if (k == 0) q.sound = 118;
            }
        }
        if (t == 30) {
            const int target = art_target_actor(o.target);
            if (target != 0) request_script_camera(ART_START_ZOOM, target);
            resolve_script_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
            HitResultLook look;
            look.popups_at_row = true;
            look.popup_mirror = mirror_of(s.actor);
            look.numbers = false;
            // The popups take their place from this row, so the callback moves the row onto each
            // struck actor. The flash made there uses ART_WHITE minus the art's colour with blend
            // 6, in contrast to the additive rings.
            show_targeted_results(row, look, [&](int h, HitResultLook&) {
                const int actor = unit_actor_row(g_hit_results[h].target);
                if (actor != 0) place_object_at_sprite(actor, effect_picture_handle(1), row, 0, 6);
                const int f = particle(1, 12, 20, CENTRE, 200, ART_WHITE - o.colour, o.x, o.y);
                obj(f).blend = 6;
                obj(f).scale_x_step = obj(f).scale_y_step = 10;
                obj(f).pose_end = 2;
                obj(f).sound = 84;
            });
        }
        ++o.frame;
    }
    if (o.frame >= 50) o.type = 0;
}

void run_object_type_206(int row) {
    // Frames 1 to 20 send copies of the user upward, 40 resolves the art and shows the results,
    // and 60 ends it. Like 203 it has no children to wait for.
    ArtScript s{};
    if (!enter_199_214(row, 206, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int t = o.frame;
    if (s.running) {
        s.u->wait_counter = ART_USER_HOLD_WAIT;
        if (t == 0) {
            trigger_battle_quip(o.owner, QUIP_ART_START, unit_on_cell(o.target), o.art_slot);
            if (s.actor != 0) request_script_camera(ART_START_ZOOM, s.actor);
            spawn_screen_tint(4, 0, 0, 55, 0, 4, 0, 255);
            play_se(119, 1);
        }
        if (t >= 1 && t <= 20 && s.actor != 0) {
            const int g = spawn_glow_copy(GLOW_WHITE_ADD, s.actor);
            if (g != 0 && is_object_row(g)) {
                obj(g).layer = OVER;
                obj(g).alpha = 60;
                obj(g).lifetime = 6 + GetRand(4);
                obj(g).vy = -2;
            }
        }
        if (t == 40) {
            const int target = art_target_actor(o.target);
            if (target != 0) request_script_camera(70, target);
            // The burst goes on the target's cell here, not on the user's as with thrown weapons,
            // because the strike appears at the target.
            chain_burst(o, o.target);
            resolve_script_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
            const int shadow = pack_digits(4, 100, 3, 85, 85, 85);
            HitResultLook look;
            look.motion = 2;
            look.delay = -1;
            look.frames = 20;
            look.numbers = false;
            look.stop_at_empty = true;
            show_targeted_results(row, look, [&](int h, HitResultLook&) {
                const int actor = unit_actor_row(g_hit_results[h].target);
                if (s.actor == 0 || actor == 0) return;
                for (int k = 0; k < 6; ++k) {
                    const int g = spawn_glow_copy(shadow, s.actor);
                    if (g == 0 || !is_object_row(g)) continue;
                    BattleObjectRecord& q = obj(g);
                    // The copy is made from the user's figure and then moved onto the struck
                    // actor, so the user seems to appear there. The six copies start one frame
                    // apart and rise slowly.
                    q.x = obj(actor).x;
                    q.y = obj(actor).y;
                    q.frame = -k;
                    q.layer = OVER;
                    q.lifetime = 6 + GetRand(4);
                    q.vy = -1;
                }
            });
        }
        ++o.frame;
    }
    if (o.frame >= 60) o.type = 0;
}

// ---------------------------------------------------------------- hits 205, 208, 210, 212

void run_object_type_205(int row) {
    // Sparks gather over the target on frames 1 to 30, the light comes at 25 and the hit resolves
    // at 27, two frames into it. The row ends at 40, which the start of 204 counts on for its
    // child scan.
    ChildScript c{};
    if (!begin_child_script(row, &c)) return;
    BattleObjectRecord& o = *c.o;
    const int t = o.frame;
    const int cell = ART_SPRITE_CELL + o.target;
    if (c.running) {
        if (t == 0) open_chain_window(o.owner, row, 0, 10);
        if (t == 1) {
            const int target = art_target_actor(o.target);
            if (o.pose == 1 && target != 0) request_script_camera(70, target);
            if (o.pose == 2) request_script_camera(100, 0);
        }
        if (t >= 1 && t <= 30) {
            // Repeated on each of these frames, so the sparks and later the popups follow the
            // target's sprite if it moves. The sparks scatter up to 15 sideways and 6 up or down.
            place_object_at_sprite(cell, effect_picture_handle(1), row, 0, 6);
            const int dx = GetRand(30) - 15;
            const int dy = GetRand(12) - 6;
            const int start = -GetRand(4);
            const int life = 12 + GetRand(5);
            const int size = 20 + GetRand(20);
            const int angle = GetRand(360);
            const int grow = 1 + GetRand(2);
            const int p = particle(14, life, size, CENTRE, 120, ART_WHITE, o.x + dx, o.y + dy);
            BattleObjectRecord& q = obj(p);
            q.frame = start;
            q.angle = angle;
            q.scale_x_step = q.scale_y_step = grow;
            q.pose_end = 2;
            if (t == 1) q.sound = 51;
        }
        if (t == 25) {
            spawn_screen_tint(6, ART_WHITE, 200, 25, 0, 4, 0, 255);
            const int p = make_art_particle(86, 18, OVER, 35, 52, 2, ADD, 120, ART_WHITE, o.x, o.y);
            place_object_at_sprite(cell, effect_picture_handle(86), p, 0, 6);
            obj(p).pose = 3;
            obj(p).pose_end = 2;
            obj(p).flicker = 1;
            copy_art_particle(p, 87, 240, o.colour, 49);
        }
        if (t == 27) {
            if (o.pose == 1) request_script_camera(100, 0);
            chain_burst(o, o.target);
            resolve_script_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
            HitResultLook look;
            look.motion = 3;
            look.delay = look.miss_delay = -1;
            look.frames = 20;
            look.popups_at_row = true;
            look.popup_mirror = o.mirror;
            look.stop_at_empty = true;
            show_hit_results(row, look);
        }
        ++o.frame;
    }
    if (o.frame >= 40) o.type = 0;
}

void run_object_type_208(int row) {
    ChildScript c{};
    if (!begin_child_script(row, &c)) return;
    BattleObjectRecord& o = *c.o;
    const int t = o.frame;
    // The start of 207 gives 8 frames: the slash appears at frame 1 and the art resolves at 7, the
    // last frame that runs.
    const int life = o.lifetime;
    if (c.running) {
        if (t == 0) open_chain_window(o.owner, row, 4, life);
        if (t == 1) {
            const int zoom = object_hit_zoom(o);
            if (zoom >= 1 && zoom <= 100) request_script_camera(zoom, ART_SPRITE_CELL + o.target);
            const int p = particle(143, 6, 100, CENTRE, 240, o.colour, o.x, o.y);
            place_object_at_sprite(ART_SPRITE_CELL + o.target, effect_picture_handle(143), p, 0, 6);
            BattleObjectRecord& q = obj(p);
            q.pose = 13;
            q.pose_end = 15;
            q.sound = 44;
            // The slash gets a random direction and is moved one step along it at once, so it does
            // not begin exactly on the target's centre.
            move_object_by_angle(GetRand(360), p, 1, 30);
            q.x += q.vx;
            q.y += q.vy;
            // Doubles 6 to 12, so the slash made at frame 1 is still under way at frame 7, when
            // the results take their position from it.
            q.lifetime *= 2;
            o.pose_end = p;
        }
        if (t == life - 1) {
            resolve_script_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
            clear_window(c.u);
            chain_burst(o, o.target);
            const ItemRecord* weapon = item_row(c.u->action_item);
            int size = 0, sound = 0;
            slash_ring_look(weapon != nullptr ? weapon->kind : 0, &size, &sound);
            const int mirror = mirror_of(c.actor);
            const int slash = o.pose_end;
            // A miss or parry starts with the last hit before it.
            HitResultLook look;
            look.popups_at_row = true;
            show_hit_results(row, look, [&](int h, HitResultLook& l) {
                if (slash != 0 && is_object_row(slash)) {
                    o.x = obj(slash).x;
                    o.y = obj(slash).y;
                }
                // Result 0 starts at once, and results 1, 2 and 3 get -3, -5 and -7, so the
                // impacts follow each other two frames apart instead of covering one another.
                const int d = h == 0 ? 0 : -(2 * h + 1);
                l.delay = l.miss_delay = d;
                const int actor = unit_actor_row(g_hit_results[h].target);
                // A struck unit without an actor still gets its ring, on the sprite of the target
                // cell.
                const int sprite = actor != 0 ? actor : art_target_sprite(o.target);
                spawn_ring_impact(row, h, sprite, d, size, size, o.colour, mirror, sound, 0);
            });
        }
        ++o.frame;
    }
    if (o.frame >= life) o.type = 0;
}

namespace {

// The spark impacts of 210 and 212 on every struck target.
void show_spark_results(int row, int size, bool target_mirror, int sound, int user_mirror) {
    const BattleObjectRecord& o = obj(row);
    HitResultLook look;
    look.popups = false;
    show_hit_results(row, look, [&](int h, HitResultLook&) {
        const int actor = unit_actor_row(g_hit_results[h].target);
        // 212 turns the spark as each struck actor faces, while 210 uses the user's facing for all
        // of them.
        const int m = target_mirror ? mirror_of(actor) : user_mirror;
        if (actor != 0) spawn_hit_spark(h, actor, size, size, o.colour, m, sound);
    });
}

}  // namespace

void run_object_type_210(int row) {
    // The user strikes from where it stands with a short turning hop while an arc is drawn around
    // it; the art resolves on the last running frame, 11 for the first hit and 9 for later ones.
    ChildScript c{};
    if (!begin_child_script(row, &c)) return;
    BattleObjectRecord& o = *c.o;
    const int t = o.frame;
    const int life = o.lifetime;
    BattleObjectRecord* a = c.actor != 0 ? &obj(c.actor) : nullptr;
    if (c.running) {
        if (t == 0) {
            open_chain_window(o.owner, row, 4, life - 1);
            face_script_target(o.owner, o.target);
            if (a != nullptr) {
                const int p = particle(5, 12, 0, CENTRE, 240, o.colour, a->x, a->y);
                BattleObjectRecord& q = obj(p);
                // particle() sets one size for both axes, so the flat 200 by 60 shape is set
                // afterwards.
                q.scale_x = 200;
                q.scale_y = 60;
                q.picture_start = 4004000;
                q.picture_end = 6006000;
                q.pose = 2;
                q.pose_end = 2;
                q.sound = 36;
                place_object_at_sprite(c.actor, effect_picture_handle(5), p, -6, 18);
                q.angle = 180;
                // Opposite to the user's present facing. The user turns round at frame 3 and then
                // matches the arc.
                q.mirror = 1 - a->mirror;
            }
        }
        if (a != nullptr) {
            // The hop takes 12 up and 16 down, ending 4 lower than it began. The fall needs frame
            // 7, so life must be at least 9 for place_unit_sprite at life - 1 to come after it;
            // the lives of 12 and 10 allow this.
            if (t >= 1 && t <= 3) a->y -= 4;
            if (t >= 4 && t <= 7) a->y += 4;
            if (t == 1) a->pose = 1;
            if (t == 2) a->pose = 29;
            if (t == 3) a->mirror = 1 - a->mirror;
            if (t == 4) a->pose = 2;
        }
        if (t == life - 1) {
            const int zoom = object_hit_zoom(o);
            if (zoom >= 1 && zoom <= 100) request_script_camera(zoom, ART_SPRITE_CELL + o.target);
            place_unit_sprite(o.owner);
            resolve_script_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
            chain_burst(o, o.target);
            clear_window(c.u);
            show_spark_results(row, 60, false, 37, mirror_of(c.actor));
        }
        ++o.frame;
    }
    if (o.frame >= life) o.type = 0;
}

void run_object_type_212(int row) {
    ChildScript c{};
    if (!begin_child_script(row, &c)) return;
    BattleObjectRecord& o = *c.o;
    const int t = o.frame;
    const int life = o.lifetime;
    BattleObjectRecord* a = c.actor != 0 ? &obj(c.actor) : nullptr;
    if (c.running) {
        if (t == 0 && a != nullptr) {
            const int target = art_target_actor(o.target);
            // With no target, or when both stand at the same x, the dash goes left. The direction
            // is also kept in o.mirror, so passing the target does not turn the user back.
            const int m = target == 0 || a->x >= obj(target).x ? 0 : 1;
            a->mirror = m;
            o.mirror = m;
        }
        if (t == 0) open_chain_window(o.owner, row, 4, life - 1);
        // With life 20 this runs on frames 3 to 18, 16 steps of 10. From 64 to the right of the
        // target the first dash thus ends 96 to its left.
        if (t >= 3 && t <= life - 2 && a != nullptr) {
            a->pose = 2;
            a->x += o.mirror == 0 ? -10 : 10;
        }
        if (t == 3) play_se(10, 0);
        // The hit falls within the dash: with life 20 at frame 13, after 11 steps, when a user
        // that began 64 to the right is 46 beyond the target. Five more steps follow before the
        // user is placed again.
        if (t == life - 7) {
            resolve_script_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
            chain_burst(o, o.target);
            clear_window(c.u);
            show_spark_results(row, 100, true, 88, 0);
        }
        if (t == life - 1) {
            const int zoom = object_hit_zoom(o);
            if (zoom >= 1 && zoom <= 100 && c.actor != 0) request_script_camera(zoom, c.actor);
            place_unit_sprite(o.owner);
        }
        ++o.frame;
    }
    if (o.frame >= life) o.type = 0;
}
