/*
 * Runs the frame-by-frame scripts of several battle arts, one step of one object row at a time,
 * with the row's own frame counter as the timeline. Two of the arts are split in two: a start row
 * poses the user and spawns one child row per hit, and the child flies, strikes and shows the
 * results. The start counts its spawned children in value, jumps to CHILD_WAIT_FRAME after the
 * last one and stays until no live child names it as parent. Children clear parent once their
 * strike is settled, which is what lets the start go. The other two arts resolve their hits from
 * their own row. A frozen row does not advance its counter, and timed events also test running, so
 * a freeze neither skips nor repeats them.
 */
#include "battle_objects/object_types_191_214.h"

#include "battle/battle_setup.h"
#include "battle/equipment_wear.h"
#include "battle/timing_inputs.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/projectile_scripts.h"
#include "field/model/allocators.h"
#include "battle_objects/art_script_frame.h"
#include "battle_objects/edge_streaks.h"
#include "battle_objects/effect_common.h"
#include "battle_objects/hit_results.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_table.h"
#include "battle_objects/object_types_100_109.h"
#include "battle_objects/result_visuals.h"
#include "battle_objects/script_steps.h"
#include "battle_objects/strike_arts_62_99.h"
#include "battle_objects/weapon_strike.h"
#include "kit/kit.h"
#include "shell/sound_effects.h"
#include "speech/battle_quips.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/items.h"

namespace {

constexpr int ADD = 5;
constexpr int CENTRE = 1;

BattleObjectRecord& obj(int row) { return g_battle_objects[row]; }

// A type-2 particle of the impact effects at (x, y): layer 2, centred, added, frame 0,
// fade-out 2.
int impact_particle(int picture, int lifetime, int size, int alpha, int colour, int x, int y) {
    // The scale, alpha and colour are the caller's; the returned row stays open to changes, and
    // the effects below adjust steps, fade and sound on it after creation.
    const int p =
        make_art_particle(picture, lifetime, EFFECT_LAYER_OVER, size, size, CENTRE, ADD, alpha, colour, x, y);
    obj(p).pose_end = 2;
    return p;
}

}  // namespace

// ---------------------------------------------------------------- impact effects 14, 15

void spawn_impact_effect_14(int size, int x, int y, int colour) {
    const int flash = impact_particle(1, 12, size, 240, colour, x, y);
    obj(flash).scale_x_step = obj(flash).scale_y_step = 5;
    // The clone is taken after the growth steps are set, so the core grows at the same rate as the
    // flash although it starts at 30% of its size. For size 100 the flash starts at 100, the core
    // at 30 and the ring at 50.
    const int core = clone_battle_object(flash);
    obj(core).picture = 9;
    obj(core).scale_x = obj(core).scale_y = size * 30 / 100;
    obj(core).colour = ART_WHITE;
    const int ring = impact_particle(10, 16, size * 50 / 100, 150, colour, x, y);
    obj(ring).scale_x_step = obj(ring).scale_y_step = 15;
    obj(ring).sound = 14;
}

// Throws twelve sparks outwards at 0, 30 and so on up to 330 degrees, then adds one ring. The size
// argument scales the ring alone; the sparks choose their own sizes.
void spawn_impact_effect_15(int x, int y, int colour, int size) {
    for (int angle = 0; angle < 360; angle += 30) {
        // GetRand(n) includes n, so a spark lives 8 to 12 frames at a size of 15 to 30. Drawing
        // into locals first fixes the order of the random draws, which C++ leaves open between the
        // arguments of one call.
        const int life = 8 + GetRand(4);
        const int sz = 15 + GetRand(15);
        const int spark = impact_particle(1, life, sz, 240, colour, x, y);
        obj(spark).pose_end = 5;
        move_object_by_angle(angle, spark, 0, 3 + GetRand(3));
    }
    const int ring = impact_particle(10, 16, size * 50 / 100, 150, colour, x, y);
    obj(ring).scale_x_step = obj(ring).scale_y_step = 5;
    obj(ring).sound = 12;
}

// ---------------------------------------------------------------- 191, 192

int glow_shot_frame(int i) { return i == 0 ? 55 : 59 + 6 * i; }

// Start of the glow shots: a charge on the user, then one child of type 192 per hit. An actor row
// of 0 means there is no sprite to pose; the actor steps are skipped but the shots are still
// spawned.
void run_object_type_191(int row) {
    ArtScript s{};
    if (!enter_art_start(row, COLOUR_191, &s)) return;
    BattleObjectRecord& o = *s.o;
    BattleObjectRecord* a = s.actor != 0 ? &obj(s.actor) : nullptr;
    const int hits = art_start_hit_count(*s.art);
    const int t = o.frame;
    if (s.running && t >= 0) {
        s.u->wait_counter = ART_USER_HOLD_WAIT;
        if (t == 0) {
            if (a != nullptr) request_script_camera(ART_START_ZOOM, s.actor);
            trigger_battle_quip(o.owner, QUIP_ART_START, o.target, o.art_slot);
            const int tint = spawn_screen_tint(4, ART_DARK, 255, 80, 0, 12, 2, 205);
            // Each hit after the first adds 6 frames, the spacing of the later shots, so the
            // screen stays dark for the whole volley. Three hits add 12.
            obj(tint).lifetime += 6 * (hits - 1);
            face_art_target(s);
            play_se(5, 1);
            if (a != nullptr) a->pose = 24;
        }
        // The row is put back at the user's sprite on every running frame, before the shots below
        // copy its position, so they leave from where the user stands now.
        if (a != nullptr) place_object_at_sprite(s.actor, effect_picture_handle(1), row, -14, -5);
        if (t >= 10 && a != nullptr) {
            const int g = spawn_glow_copy_rgb(s.actor, o.colour);
            if (is_object_row(g)) {
                BattleObjectRecord& q = obj(g);
                q.layer = EFFECT_LAYER_UNDER;
                q.anchor = CENTRE;
                q.scale_x_step = 2 + GetRand(2);
                q.scale_y_step = 2 + GetRand(2);
                q.picture_start = 0;
                // An offset of -2 to 2 pixels on each axis makes the glow shiver around the user.
                q.x = a->x + GetRand(4) - 2;
                q.y = a->y + GetRand(4) - 2;
            }
        }
        if (t == 10) play_se(9, 1);
        // Thirty frames with three rays each, 90 in all. Their frames begin at 0, -1 or -2, so the
        // rays of one step do not run in unison.
        if (t >= 10 && t <= 39) {
            for (int k = 0; k < 3; ++k) {
                const int f = -GetRand(3);
                const int life = 8 + GetRand(6);
                const int w = 10 + GetRand(60);
                const int p =
                    make_art_particle(0, life, EFFECT_LAYER_OVER, w, 10, 2, ADD, 0, o.colour, o.x, o.y);
                BattleObjectRecord& q = obj(p);
                q.frame = f;
                q.angle = GetRand(360);
                q.alpha = 150 + GetRand(100);
                q.scale_y_step = 3 + GetRand(6);
                q.pose_end = 25;
            }
        }
        // The user draws back 5 pixels here and returns them at frame 55, when the first shot
        // leaves. The two moves must stay equal and opposite, or the user ends up off its place.
        if (t == 50) {
            play_se(5, 1);
            if (a != nullptr) {
                a->pose = 27;
                a->x += a->mirror == 0 ? 5 : -5;
            }
        }
        if (t == 55 && a != nullptr) {
            a->pose = 26;
            a->x += a->mirror == 0 ? -5 : 5;
        }
        const int i = o.value;
        // The next shot is number value, so at most one is made per frame. With three hits they
        // leave at frames 55, 65 and 71: a gap of 10 after the first, then 6. The match is exact,
        // so the counter must not jump over a shot's frame.
        if (t < CHILD_WAIT_FRAME && i < hits && t == glow_shot_frame(i)) {
            const int p = spawn_art_child(row, 192, 60);
            BattleObjectRecord& w = obj(p);
            w.chain_state = o.chain_state;
            object_hits_left(w) = 1;
            w.x = o.x;
            w.y = o.y;
            w.mirror = a != nullptr ? a->mirror : 0;
            const int kind = art_area_kind(*s.art);
            // For area kinds 6 to 8 every shot picks its own target, and pose 4 tells the child to
            // send the camera to that target's cell.
            if (kind >= 6 && kind <= 8) {
                w.target = pick_battle_target(o.owner, o.target, s.art);
                w.pose = 4;
            }
            // This must follow the block above: it replaces pose 4 on the first shot, so the
            // camera follows that shot itself, while the target just picked is kept.
            if (i == 0) w.pose = 1;
            ++o.value;
            if (o.value >= hits) o.frame = CHILD_WAIT_FRAME;
        }
        // Reads o.frame and not t, because the last shot has just moved it to the wait frame. The
        // counter is raised further down, so the action is reported done on this one frame.
        if (o.frame == CHILD_WAIT_FRAME) s.u->action_done = 1;
    }
    // From the wait on, the start ends as soon as none of its projectiles names it.
    if (o.frame >= CHILD_WAIT_FRAME && !has_live_child(row)) {
        o.type = 0;
        return;
    }
    if (s.running) ++o.frame;
    // An upper bound on the wait: the start is freed here even if a child still names it.
    if (o.frame >= ART_START_FREE) o.type = 0;
}

// One glow shot: it aims at frame 1, becomes visible at frame 5, flies from frame 6 and is freed
// at frame 60 whether or not it hit. pose selects the camera behaviour, while pose_end and flicker
// hold the rows of the glow and its white core.
void run_object_type_192(int row) {
    ChildScript c{};
    if (!begin_child_script(row, &c)) return;
    BattleObjectRecord& o = *c.o;
    const int t = o.frame;
    // Until its first frame has run, the shot depends on its start still being the unit's current
    // action. After that it flies on by itself, so the unit may take up another action while it is
    // in the air.
    if (c.running && t < 1 &&
        (c.u->action_object != o.parent || !is_object_row(o.parent) || obj(o.parent).type != 191)) {
        o.type = 0;
        return;
    }
    if (c.running && t == 0) {
        open_chain_window(o.owner, row, 0, 11);
        if (c.actor != 0) place_object_at_sprite(c.actor, effect_picture_handle(1), row, -16, 20);
        o.goal = art_aim_point(o.target);
        face_script_target(o.owner, o.target);
        const int f =
            make_art_particle(83, 12, EFFECT_LAYER_OVER, 10, 10, CENTRE, ADD, 220, o.colour, o.x, o.y + 5);
        obj(f).scale_x_step = obj(f).scale_y_step = 2 + GetRand(2);
        obj(f).pose_end = 2;
        const int fc = copy_art_particle(f, 82, 240, ART_WHITE, 18);
        obj(fc).scale_x = obj(fc).scale_y = 7;
        const int st =
            make_art_particle(78, 10, EFFECT_LAYER_UNDER, 30, 10, CENTRE, ADD, 200, o.colour, o.x, o.y + 5);
        obj(st).pose_end = 2;
        obj(st).scale_x_step = 15 + GetRand(5);
        obj(st).scale_y_step = 4;
    }
    if (c.running && t == 1) aim_object_at_point(row, 1, 14);
    if (c.running && t == 5) {
        if (o.pose == 1) request_script_camera(70, row);
        if (o.pose == 4) request_script_camera(70, ART_SPRITE_CELL + o.target);
        if (o.chain_state == 1)
            close_chain_window(c.u->cell, unit_code_side(o.owner), unit_code_slot(o.owner));
        const int glow =
            make_art_particle(1, 59, EFFECT_LAYER_OVER, 50, 50, CENTRE, ADD, 240, o.colour, o.x, o.y);
        obj(glow).angle = 270;
        obj(glow).pose_end = 2;
        obj(glow).link = 1;
        obj(glow).parent = row;
        o.pose_end = glow;
        // The core is copied after link and parent are set on the glow, since the alive test below
        // expects both bodies to name this row as their parent.
        const int core = copy_art_particle(glow, 134, 180, ART_WHITE, 12);
        obj(core).scale_x = obj(core).scale_y = 25;
        o.flicker = core;
    }
    const int bodies[2] = {o.pose_end, o.flicker};
    // A stored row number may since have been freed or taken by another object, so type and parent
    // are checked before a body is touched.
    auto alive = [row](int p) {
        return is_object_row(p) && obj(p).type == OBJECT_TYPE_PARTICLE && obj(p).parent == row;
    };
    if (c.running && t > 5) {
        for (int k = 0; k < 2; ++k) {
            if (!alive(bodies[k])) continue;
            // The trail is a short copy of each body left at its present place. Clearing link and
            // parent cuts it loose from the shot, and clearing sound keeps the copies silent.
            const int trail = clone_battle_object(bodies[k]);
            BattleObjectRecord& q = obj(trail);
            q.link = 0;
            q.parent = 0;
            q.frame = 0;
            q.lifetime = 6;
            q.pose = 0;
            q.pose_end = 5;
            q.alpha = k == 0 ? 220 : 200;
            q.sound = 0;
        }
    }
    if (c.running && t >= 6) {
        step_object_to_point(row, o.vx, o.vy, 2);
        if (object_hits_left(o) > 0) test_projectile_hit(row, 14, 20);
        // The hit count doubles as a state: 1 in flight, 0 struck, -1 stopped, -2 released. The
        // tests stand in this order so that a struck shot goes through all of them in one frame,
        // and each step happens once.
        if (object_hits_left(o) == 0) {
            o.vx = o.vy = 0;
            for (int p : bodies)
                if (alive(p)) obj(p).frame = obj(p).lifetime - 1;
            object_hits_left(o) = -1;
        }
        if (object_hits_left(o) == -1) {
            if (o.pose == 1) request_script_camera(70, ART_SPRITE_CELL + o.target);
            // Clearing the parent is what ends the start's wait. The row itself lives on until
            // frame 60.
            o.parent = 0;
            object_hits_left(o) = -2;
        }
    }
    if (c.running) ++o.frame;
    if (o.frame >= 60) o.type = 0;
}

// ---------------------------------------------------------------- 196, 197

int item_throw_frame(int a, int i) {
    // The first throw leaves 14 frames ahead of the action frame a, because a child spends its
    // frames 0 to 12 in the hand and moves from 13. A small a gives a negative frame: a = 10 gives
    // -4, inside the start delay.
    if (i <= 0) return a - 14;
    // Later throws start at a and keep the lead of the first as their spacing, but at least 11
    // frames. With a = 30 the throws fall at 16, 30, 46 and 62; with a = 20 at 6, 20, 31 and 42.
    const int step = a - 14 > 11 ? a - 14 : 11;
    return a + (i - 1) * step;
}

namespace {

constexpr int ITEM_THROW_COLOUR = 251038015;

// The art's item row, nullptr for none or a row outside the item table.
const ItemRecord* art_item(const ArtRecord* art) { return art != nullptr ? item_row(art->item) : nullptr; }

// The throw of 196 due at this frame, if any; after the last the start waits at 9000.
void schedule_item_throws(const ArtScript& s) {
    BattleObjectRecord& o = *s.o;
    const int hits = art_start_hit_count(*s.art);
    const int i = o.value;
    if (!s.running || o.frame >= CHILD_WAIT_FRAME || i >= hits) return;
    const int a = get_art_action_frames(o.owner, o.art_slot);
    // A hit 0 due before the start's first frame is made on that first frame.
    const bool due = i == 0 ? o.frame >= item_throw_frame(a, 0) : o.frame == item_throw_frame(a, i);
    if (!due) return;
    const int p = spawn_art_child(s.row, 197, 60);
    BattleObjectRecord& w = obj(p);
    w.chain_state = o.chain_state;
    object_hits_left(w) = 1;
    // The variant cycles 0, 1, 2 over the throws; variant 1 sends the swish the other way.
    object_variant(w) = i % 3;
    w.pose = i == 0 ? 1 : 0;
    ++o.value;
    // Ends the scheduling. The callers compare o.frame with this value straight after the call to
    // report the action done, so they must do so before raising the counter.
    if (o.value >= hits) o.frame = CHILD_WAIT_FRAME;
}

}  // namespace

// Start of the item throws. It fills its ArtScript by hand and calls the scheduler on two paths,
// during the start delay and after it. A missing unit or art record frees the row at once.
void run_object_type_196(int row) {
    if (!is_object_row(row) || g_battle_objects[row].type <= 0) return;
    BattleObjectRecord& o = obj(row);
    ArtScript s{};
    s.row = row;
    s.o = &o;
    s.u = find_battle_unit(o.owner);
    s.art = unit_art_record(o.owner, o.art_slot);
    if (s.u == nullptr || s.art == nullptr) {
        o.type = 0;
        return;
    }
    s.actor = unit_actor_row(o.owner);
    s.running = o.frozen == 0;
    // The art's own colour wins unless it is 0 or ART_NO_COLOUR. Then the element's colour is
    // used, and the fixed throw colour if the art has no element.
    if (s.art->effect_colour == 0 || s.art->effect_colour == ART_NO_COLOUR)
        o.colour = s.art->element > 0 ? get_element_colour(s.art->element) : ITEM_THROW_COLOUR;
    else
        o.colour = s.art->effect_colour;
    // The start delay counts up like any start, but a throw may already fall in it.
    if (o.frame < 0) {
        schedule_item_throws(s);
        if (s.running && o.frame == CHILD_WAIT_FRAME) s.u->action_done = 1;
        if (s.running) ++o.frame;
        return;
    }
    hold_art_user(s, true);
    BattleObjectRecord* a = s.actor != 0 ? &obj(s.actor) : nullptr;
    if (s.running && o.frame == 0 && a != nullptr) a->pose = 6;
    // Shows the art's item beside the user for 22 frames; value carries the item row.
    if (s.running && o.frame == 1 && a != nullptr) {
        const int show = alloc_battle_object();
        BattleObjectRecord& d = obj(show);
        d.type = 50;
        d.lifetime = 22;
        d.layer = EFFECT_LAYER_OVER;
        d.mirror = a->mirror;
        d.scale_x = d.scale_y = 100;
        d.blend = 4;
        d.alpha = 255;
        d.colour = ART_WHITE;
        d.owner = o.owner;
        d.value = s.art->item;
        d.pose = 1;
        place_object_at_sprite(s.actor, effect_picture_handle(1), show, -5, -25);
        d.mirror = a->mirror;
    }
    // Scheduling comes before the wait test below, so a child made on this frame is already found
    // and the start does not end too early.
    schedule_item_throws(s);
    if (s.running && o.frame == CHILD_WAIT_FRAME) s.u->action_done = 1;
    if (o.frame >= CHILD_WAIT_FRAME && !has_live_child(row)) {
        o.type = 0;
        return;
    }
    if (s.running) ++o.frame;
    if (o.frame >= ART_START_FREE) o.type = 0;
}

// The swish of a thrown weapon leaving the hand: a short white streak (type 15) with its
// sound, moving one way or the other by the throw's variant.
void spawn_throw_swish(const BattleObjectRecord& o) {
    const int w = alloc_battle_object();
    // Row 0 means none was free. The swish is decoration, so it is simply left out.
    if (w == 0) return;
    BattleObjectRecord& sw = obj(w);
    sw.type = 15;
    sw.lifetime = 6;
    sw.layer = EFFECT_LAYER_LOGIC;
    sw.picture = 103;
    sw.scale_x = sw.scale_y = 20;
    sw.blend = ADD;
    sw.alpha = 240;
    sw.colour = ART_WHITE;
    sw.sound = 36;
    sw.owner = o.owner;
    sw.motion = object_variant(o) == 1 ? 21 : 20;
}

// One thrown item: aimed at frame 1, swish at 8, drawn at 12 and in flight from 13. It resolves
// the art itself on contact and then uses the same hit states as the glow shot.
void run_object_type_197(int row) {
    ChildScript c{};
    if (!begin_child_script(row, &c)) return;
    BattleObjectRecord& o = *c.o;
    const int t = o.frame;
    // The throw stays tied to its start for as long as it is in the hand, up to frame 12. If the
    // user's action changes before then, it disappears without striking.
    if (c.running && t < 13 &&
        (c.u->action_object != o.parent || !is_object_row(o.parent) || obj(o.parent).type != 196)) {
        o.type = 0;
        return;
    }
    const int side = unit_code_side(o.owner), slot = unit_code_slot(o.owner);
    if (c.running && t == 0) {
        open_chain_window(o.owner, row, 0, 11);
        if (c.actor != 0) place_object_at_sprite(c.actor, effect_picture_handle(1), row, -16, -2);
        o.goal = art_aim_point(o.target);
        face_script_target(o.owner, o.target);
    }
    if (c.running && t == 1) aim_object_at_point(row, 1, 8);
    if (c.running && t == 8) {
        spawn_throw_swish(o);
    }
    if (c.running && t == 12) {
        if (o.pose == 1) request_script_camera(70, row);
        if (o.chain_state == 1) close_chain_window(c.u->cell, side, slot);
        const ItemRecord* item = art_item(unit_art_record(o.owner, o.art_slot));
        // An item outside the table, or one whose icon does not exist, is not drawn.
        if (item != nullptr && item->icon >= 0 && item->icon < ITEM_ICON_COUNT) {
            // Made at frame 12 with a lifetime of 47, the picture reaches its end at frame 59, the
            // last frame this row runs.
            const int p = make_art_particle(1000 + item->icon, 47, EFFECT_LAYER_OVER, 100, 100, CENTRE, 4,
                                            255, ART_WHITE, o.x, o.y);
            obj(p).spin = 16;
            obj(p).pose_end = 2;
            obj(p).link = 1;
            obj(p).parent = row;
            obj(p).sound = 115;
            o.pose_end = p;
        }
    }
    const int body = o.pose_end;
    const bool body_live =
        is_object_row(body) && obj(body).type == OBJECT_TYPE_PARTICLE && obj(body).parent == row;
    if (c.running && t >= 13) {
        step_object_to_point(row, o.vx, o.vy, 2);
        const int target = art_target_actor(o.target);
        // An empty target cell gives actor row 0, so nothing is resolved and the item flies on
        // until frame 60. The hit count keeps a second contact from resolving the art again.
        if (object_hits_left(o) > 0 && target != 0 && test_object_contact(row, target, 25, 25) != 0) {
            // The art is resolved first, because the results shown at the end of this block come
            // from it. The row is then moved onto the target so that the sparks, spread up to 32
            // pixels each way, centre on the victim and not on the point of contact.
            resolve_script_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
            if (o.chain_state == 1) close_chain_window(c.u->cell, side, slot);
            c.u->chain_window = 0;
            c.u->chain_ring = 0;
            object_hits_left(o) = 0;
            place_object_at_sprite(target, effect_picture_handle(1), row, 0, 0);
            for (int k = 0; k < 4; ++k) {
                const int radius = 30 + GetRand(30);
                const int dx = GetRand(64) - 32;
                const int dy = GetRand(64) - 32;
                spawn_spark_burst(radius, o.x + dx, o.y + dy, o.colour);
            }
            const int mirror = c.actor != 0 ? obj(c.actor).mirror : 0;
            show_results_at_targets(row, mirror);
        }
        if (object_hits_left(o) == 0) {
            o.vx = o.vy = 0;
            // Leaves the picture 4 more frames, enough for its fade-out of 2.
            if (body_live) obj(body).frame = obj(body).lifetime - 4;
            object_hits_left(o) = -1;
        }
        if (object_hits_left(o) == -1) {
            if (o.pose == 1) request_script_camera(70, ART_SPRITE_CELL + o.target);
            o.parent = 0;
            object_hits_left(o) = -2;
        }
    }
    if (c.running) ++o.frame;
    if (o.frame >= 60) o.type = 0;
}

// ---------------------------------------------------------------- 198

void run_object_type_198(int row) {
    // A support art of 25 frames without children: the camera goes to the user at frame 0 and to
    // the target at 5, where the art is resolved once and each result row marked 1 gets sparkles
    // and its number or effect shown.
    ArtScript s{};
    if (!enter_art_start(row, COLOUR_198, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int t = o.frame;
    if (s.running && t >= 0) {
        s.u->wait_counter = ART_USER_HOLD_WAIT;
        if (s.actor != 0) spawn_glow_copy(s.art->glow, s.actor);
        if (t == 0) {
            trigger_battle_quip(o.owner, QUIP_HEAL_GIVEN, unit_on_cell(o.target), o.art_slot);
            if (s.actor != 0) request_script_camera(ART_START_ZOOM, s.actor);
            face_art_target(s);
        }
        if (t == 5) {
            const int target = art_target_actor(o.target);
            if (target != 0) request_script_camera(ART_START_ZOOM, target);
            resolve_script_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
            for (int h = 0; h < HIT_RESULT_ROWS; ++h) {
                if (g_hit_results[h].result != 1) continue;
                spawn_target_sparkles(g_hit_results[h].target, row);
                show_support_result(row, h);
            }
        }
    }
    if (s.running) ++o.frame;
    if (o.frame >= 25) o.type = 0;
}

// ---------------------------------------------------------------- 193

namespace {

// The user's actor moves n px forward by its facing (negative: back) and takes the pose.
void dash_step(int actor, int n, int pose) {
    if (actor == 0) return;
    BattleObjectRecord& a = obj(actor);
    // Mirror 0 faces left, so forward means a smaller x.
    a.x += a.mirror == 0 ? -n : n;
    a.pose = pose;
}

void turn_about(int actor) {
    if (actor != 0) obj(actor).mirror = 1 - obj(actor).mirror;
}

// The flash, streaks and (on the final blow) the rising column at one struck target.
void dash_impact(const ArtScript& s, int x, int y, bool final_blow) {
    const int colour = s.o->colour;
    const int f = make_art_particle(1, 12, EFFECT_LAYER_OVER, 200, 200, CENTRE, ADD, 240, colour, x, y);
    obj(f).angle = GetRand(360);
    obj(f).scale_x_step = 3 + GetRand(3);
    obj(f).pose_end = 2;
    const int c = copy_art_particle(f, 12, 200, ART_WHITE);
    // The copy inherits the flash's growth, so it is cancelled here and the white core keeps its
    // width while the coloured flash spreads sideways.
    obj(c).scale_x_step = obj(c).scale_y_step = 0;
    play_se(83, 1);
    for (int k = 0; k < 3; ++k) {
        const int fr = -GetRand(4);
        const int life = 16 + GetRand(4);
        const int w = 40 + GetRand(20);
        const int p = make_art_particle(78, life, EFFECT_LAYER_OVER, w, w / 4, CENTRE, ADD, 0, colour, x, y);
        BattleObjectRecord& q = obj(p);
        q.frame = fr;
        q.angle = GetRand(360);
        q.alpha = 120 + GetRand(50);
        // Size and growth both use a quarter of the width for the height, so a streak stays about
        // four times as long as it is thick.
        const int g = 40 + GetRand(10);
        q.scale_x_step = g;
        q.scale_y_step = g / 4;
        q.pose_end = 2;
    }
    if (!final_blow) return;
    for (int k = 0; k < 20; ++k) {
        // Twenty pieces 10 pixels apart, from 20 below the point to 170 above it. Their frames
        // start at 0, 0, -1, -1 down to -9, so the column builds upwards in pairs; the first piece
        // alone carries the sound.
        const int p = make_art_particle(53, 20, EFFECT_LAYER_OVER, 150, 100, CENTRE, ADD, 120, colour, x,
                                        y + 20 - 10 * k);
        obj(p).frame = -(k / 2);
        obj(p).pose_end = 2;
        obj(p).flicker = 123;
        if (k == 0) obj(p).sound = 70;
    }
}

// One of the six hits: the bonus around the resolution, then every result row shown.
void dash_hit(const ArtScript& s, int bonus, bool final_blow) {
    BattleObjectRecord& o = *s.o;
    s.u->power_adjust = bonus;
    resolve_script_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
    // The bonus must be taken off again right after the resolution, or it would carry over into
    // whatever this unit resolves next.
    s.u->power_adjust = 0;
    HitResultLook look;
    look.motion = final_blow ? 3 : 2;
    look.frames = final_blow ? 40 : 15;
    look.plain_reaction = true;
    // The callback runs per result row and supplies the popup's place. A target without an actor
    // falls back to the sprite of the targeted cell, and o.x and o.y are left at the last point
    // struck.
    show_hit_results(s.row, look, [&](int h, HitResultLook& l) {
        const int actor = unit_actor_row(g_hit_results[h].target);
        const int sprite = actor != 0 ? actor : art_target_sprite(o.target);
        get_sprite_point(sprite, &l.popup_x, &l.popup_y, 5);
        o.x = l.popup_x;
        o.y = l.popup_y;
        dash_impact(s, l.popup_x, l.popup_y, final_blow);
        l.popup_mirror = actor != 0 ? obj(actor).mirror : 0;
    });
}

int user_picture(const ArtScript& s) {
    // Row 0 and numbers outside the sprite table give -1 instead of reading past it.
    const int c = s.u->character;
    return c >= 1 && c < CHARACTER_ROWS ? g_character_sprites[c][0] : -1;
}

}  // namespace

// A combo of six hits played on one row: a charge up to frame 109, five dashes through the target
// from 115 to 189, then a somersault and the final blow at 210. The user's sprite is moved
// directly, so it must be put back at the end.
void run_object_type_193(int row) {
    ArtScript s{};
    if (!enter_art_start(row, COLOUR_193, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int t = o.frame;
    const int actor = s.actor;
    BattleObjectRecord* a = actor != 0 ? &obj(actor) : nullptr;
    if (s.running && t >= 0 && t < DASH_COMBO_END) {
        s.u->wait_counter = ART_USER_HOLD_WAIT;
        if (t <= 219) {
            brace_art_targets(row);
            if (actor != 0) spawn_glow_copy(s.art->glow, actor);
        }
        if (t == 0 && actor != 0) request_script_camera(ART_START_ZOOM, actor);
        if (t == 1) {
            const int aura = spawn_art_child(row, TYPE_CHARGE_AURA, 100);
            obj(aura).frame = -10;
            object_variant(obj(aura)) = 1;
        }
        if (t == 20) spawn_screen_tint(4, ART_DARK, 0, 220, 0, 4, 0, 255);
        if (t == 30) trigger_battle_quip(o.owner, QUIP_ART_START, o.target, o.art_slot);
        if (t >= 110 && t <= 219) spawn_edge_streaks(o.colour, a != nullptr && a->mirror == 1 ? 3 : 2);
        if (t == 110) {
            play_se(5, 1);
            // An empty cell leaves the user where it stands.
            const int target = art_target_actor(o.target);
            if (a != nullptr && target != 0) {
                place_object_at_sprite(target, user_picture(s), actor, -90, 0);
                // The ground height is taken from the new place, since the user now stands beside
                // the target.
                actor_ground_y(*a) = a->y;
            }
            if (a != nullptr) a->pose = 17;
        }
        // The five dashes: start frame, SE at the start, the pose after the turn.
        static const int DASH_START[5] = {115, 130, 145, 160, 175};
        for (int k = 0; k < 5; ++k) {
            // Each dash fills the 15 frames up to the next. Ten steps of 20 and one of 10 go
            // forward, two of 5 come back: 200 pixels net. The hit falls on the sixth step, 120
            // pixels in.
            const int d = DASH_START[k];
            if (t == d) play_se(k == 1 ? 130 : 76, 1);
            if (t >= d && t <= d + 9) dash_step(actor, 20, k == 0 ? 11 : 2);
            if (t == d + 5) {
                if (k == 0 && actor != 0) request_script_camera(ART_START_ZOOM, actor);
                dash_hit(s, DASH_HIT_BONUS, false);
            }
            if (t == d + 10) dash_step(actor, 10, 7);
            if (t == d + 13) dash_step(actor, -5, 28);
            if (t == d + 14) {
                static const int TURN_POSE[5] = {8, 13, 10, 8, 13};
                dash_step(actor, -5, TURN_POSE[k]);
                // The turn comes after the last step back, which still needs the old facing. The
                // next dash therefore crosses the target the other way and undoes the 200 pixels.
                turn_about(actor);
            }
        }
        if (t == 195) trigger_battle_quip(o.owner, QUIP_FINISHER, o.target, o.art_slot);
        if (t == 200) {
            play_se(75, 0);
            play_se(76, 1);
        }
        if (t >= 200 && t <= 209 && a != nullptr) {
            actor_hide_weapon(*a) = 1;
            // Passing the present pose moves the user without changing it: 8 pixels on ten frames,
            // 80 in all.
            dash_step(actor, 8, a->pose);
            // Ten steps of 36 degrees make one full turn. For mirror 1 the first step from 0 gives
            // -36, which becomes 360, then 324 and so on down to 36; the reset at frame 210
            // removes that remainder.
            a->angle += a->mirror == 0 ? 36 : -36;
            if (a->angle < 0) a->angle = 360;
            if (a->angle > 360) a->angle = 0;
            // Five frames up and five down at 20 pixels each: the leap peaks at 100 and lands at
            // the height it left.
            a->y += t <= 204 ? -20 : 20;
        }
        if (t == 210) {
            if (a != nullptr) {
                a->angle = 0;
                actor_hide_weapon(*a) = 0;
                a->pose = 9;
            }
            request_script_camera(100, 0);
            dash_hit(s, FINAL_BLOW_BONUS, true);
        }
    }
    if (s.running && t >= DASH_COMBO_END) {
        // Returns the user from wherever the dashes left it to its own place before the row is
        // freed.
        place_unit_sprite(o.owner);
        o.type = 0;
        return;
    }
    if (s.running) ++o.frame;
}
