/*
 * Runs an art that fires projectiles, from the schedule to the impact. The start row spawns one
 * child per hit on frames derived from the action frames, then waits until no live row names it as
 * parent. Each child winds up beside its owner, launches at frame 12, flies from frame 13 and
 * tests contact with the actor on its aimed cell. The child's link drives the ending: above 0 it
 * can still hit, 0 means stop and fade, -1 means spent. Contact resolves the art into
 * g_hit_results, and those rows choose the impacts and lower link.
 */
#include "battle_objects/projectile_scripts.h"

#include <initializer_list>

#include "battle/art_execution.h"
#include "battle/equipment_wear.h"
#include "battle/timing_inputs.h"
#include "battle_objects/art_scripts.h"
#include "battle_objects/effect_common.h"
#include "battle_objects/hit_results.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/object_types_191_214.h"
#include "battle_objects/object_types_215_237.h"
#include "battle_objects/projectile_arts.h"
#include "battle_objects/result_visuals.h"
#include "battle_objects/script_steps.h"
#include "battle_objects/shooting_arts_146_154.h"
#include "battle_objects/weapon_strike.h"
#include "field/model/allocators.h"
#include "kit/kit.h"
#include "speech/battle_quips.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/items.h"

namespace {

constexpr int TYPE_PROJECTILE_START = 60;
constexpr int TYPE_PROJECTILE = 61;
// Written to the start's frame once its projectiles are gone. It has to be at least
// SCRIPT_LAST_FRAME, because the row is freed by the frame test at the end of the same run.
constexpr int START_DONE = 9999;
constexpr int GOAL_DX = 327;  // a cell's screen point less 10, plus a random 0 .. 20
constexpr int GOAL_DY = 294;
constexpr int WIND_UP_CAMERA = 12;
constexpr int SWING_FRAME = 8;

// Camera roles of a projectile (its pose).
constexpr int ROLE_FIRST = 1;
constexpr int ROLE_FIELD = 3;
constexpr int ROLE_PICKED = 4;

// The looks of the projectile and of impact effect 1.
constexpr ParticleSpec PROJECTILE_HEAD = {
    51, PROJECTILE_LIFETIME - PROJECTILE_LAUNCH_FRAME, EFFECT_LAYER_OVER, 35, 35, 1, 5, 240, 0, 1, 2, 0, 0,
    0};
constexpr ParticleSpec MUZZLE_FLASH = {10, 12, EFFECT_LAYER_OVER, 10, 40, 1, 5, 200, 0, 0, 2, 0, 2, 8};
constexpr ParticleSpec IMPACT_1_FLASH = {10, 10, EFFECT_LAYER_OVER, 0, 0, 1, 5, 200, 0, 0, 2, 0, 5, 5};
constexpr ParticleSpec IMPACT_1_SPARK = {1, 0, EFFECT_LAYER_OVER, 0, 0, 1, 5, 240, 1, 0, 15, 0, 0, 0};
constexpr int IMPACT_1_SPARKS = 16;
// Four decimal fields in one number, 4000200, stored as it is in each spark's trail.
constexpr int IMPACT_1_TRAIL = 4 * 1000000 + 0 * 10000 + 2 * 100 + 0;

// Row numbers kept in pose_end and flicker can outlive the particle they named, and the row may
// since hold something else. Checking type and parent together keeps a projectile from changing a
// row that is no longer its own.
bool is_live_particle_of(int row, int parent) {
    return is_object_row(row) && g_battle_objects[row].type == OBJECT_TYPE_PARTICLE &&
           g_battle_objects[row].parent == parent;
}

// True while a live row names the start as its parent.
bool has_live_projectile(int start) {
    // Row 0 is left out, since 0 stands for no row and is also the parent value of detached rows.
    for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
        if (g_battle_objects[r].type > 0 && g_battle_objects[r].parent == start) return true;
    return false;
}

void spawn_projectile(int start, int i, const ArtRecord* art) {
    const BattleObjectRecord& o = g_battle_objects[start];
    const int row = spawn_script_child(start, TYPE_PROJECTILE, PROJECTILE_LIFETIME);
    BattleObjectRecord& p = g_battle_objects[row];
    p.colour = o.colour;
    p.motion = i % 3;
    p.pose = i == 0 ? ROLE_FIRST : 0;
    // One hit left: the first result shown for this projectile uses it up.
    p.link = 1;
    const int kind = art_area_kind(*art);
    if (kind >= 6 && kind <= 8) {
        // A random target of the art's area; -1 (none) is kept, and the projectile then
        // ends on its first run without touching the grid.
        p.target = pick_battle_target(o.owner, o.target, art);
        p.pose = ROLE_PICKED;
    }
}

// The wind-up at frame 12: the camera, a chain success, the head and the muzzle flash.
void launch(int row, BattleUnitRecord* u, int actor) {
    BattleObjectRecord& p = g_battle_objects[row];
    if (p.pose == ROLE_FIRST) request_script_camera(70, row);
    if (p.pose == ROLE_FIELD) request_script_camera(100, 0);
    if (p.pose == ROLE_PICKED) request_script_camera(70, SPRITE_CELL_BASE + p.target);
    if (p.chain_state == 1) close_chain_window(u->cell, unit_code_side(p.owner), unit_code_slot(p.owner));
    const int head = spawn_spec_particle(PROJECTILE_HEAD, p.colour, p.x, p.y);
    g_battle_objects[head].angle = GetRand(360);
    // The parent must be set here, because is_live_particle_of() compares it before the flight
    // dots are cloned and before the head is faded. Without it the projectile would fly with no
    // trail and its head would not be cut short on a hit.
    g_battle_objects[head].link = 1;
    g_battle_objects[head].parent = row;
    g_battle_objects[row].pose_end = head;
    if (actor != 0) {
        const int flash = spawn_spec_particle_on(MUZZLE_FLASH, p.colour, actor, -16, -2);
        BattleObjectRecord& f = g_battle_objects[flash];
        f.mirror = g_battle_objects[actor].mirror;
        f.sound = 44;
        f.parent = row;  // owned by the projectile: it fades with it
        g_battle_objects[row].flicker = flash;
    }
}

}  // namespace

// The first projectile starts 12 frames before d, as long as its own run-up to launch(). Later
// ones are spaced by d - 12 but never closer than 11 frames. For d = 30 the starts are 18, 32, 50;
// for d = 20 the step of 8 is raised to 11, giving 8, 22, 33.
int projectile_start_frame(int d, int i) {
    int step = d - 12;
    if (step < 11) step = 11;
    return i == 0 ? d - 12 : d + 2 + (i - 1) * step;
}

void run_projectile_start_60(int row) {
    ScriptFrame f;
    if (!begin_start_script(row, QUIP_ART_START, -1, &f)) return;
    BattleObjectRecord& o = *f.o;
    if (o.frame == 0 && f.running) spawn_script_power_flash(o, 20, 30, 10, 20, 12);
    if (o.frame < SCRIPT_BAND) {
        const int d = get_art_action_frames(o.owner, o.art_slot);
        const int hits = clamp_art_hit_count(f.art->hits);
        // A due frame below 0 (short action frames) is played at frame 0.
        for (int i = 0; i < ART_SCRIPT_MAX_HITS && o.value != hits; ++i) {
            int due = projectile_start_frame(d, i);
            if (due < 0) due = 0;
            // Every index is compared with the current frame on each run, so no list of pending
            // projectiles is kept; value holds only how many have been spawned.
            if (o.frame != due || !f.running) continue;
            spawn_projectile(row, i, f.art);
            // After the last spawn the frame jumps to the band at once, so the two tests below
            // already apply in this run: the unit's action is marked done while its projectiles
            // are still in the air.
            if (++o.value == hits) {
                o.frame = SCRIPT_BAND;
                break;
            }
        }
    }
    if (o.frame == SCRIPT_BAND && f.running) f.u->action_done = 1;
    // A projectile clears its parent when it is spent and its type when it ends, and either one
    // releases the start. The start therefore does not wait for a projectile that has hit but is
    // still fading.
    if (o.frame >= SCRIPT_BAND && !has_live_projectile(row)) o.frame = START_DONE;
    if (f.running) ++o.frame;
    if (o.frame > SCRIPT_LAST_FRAME) o.type = 0;
}

void run_projectile_61(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (wait_object_delay(o)) return;
    BattleUnitRecord* u = find_battle_unit(o.owner);
    // No unit, or no cell to fly to (a re-picked target that found none): no hit, no grid
    // read and no camera request.
    if (u == nullptr || !is_battle_cell(o.target)) {
        o.type = 0;
        return;
    }
    // While frozen, the frame number stays the same from run to run. Each step tied to a frame
    // therefore tests running as well, or it would repeat on every frozen run, opening the chain
    // window or launching many times over.
    const bool running = o.frozen == 0;
    const int actor = script_actor(o.owner);
    // Up to the launch the projectile depends on its start: if the unit's action_object now names
    // another row, it vanishes unseen. From frame 13 on this is not checked, so a launched
    // projectile finishes its flight even if the action changes.
    if (o.frame < PROJECTILE_LAUNCH_FRAME && running) {
        const bool own_start = is_object_row(o.parent) && u->action_object == o.parent &&
                               g_battle_objects[o.parent].type == TYPE_PROJECTILE_START;
        if (!own_start) {  // the action was replaced or ended before the launch
            o.type = 0;
            return;
        }
    }
    if (o.frame == 0 && running) {
        open_chain_window(o.owner, row, 0, 10);
        if (actor != 0) place_object_at_sprite(actor, effect_picture_handle(51), row, -16, -2);
        const BattleGridCellRecord& c = g_battle_grid[o.target];
        // The goal is fixed once with its random spread and packed into the row, so it does not
        // follow a target that moves later.
        const int gx = c.x + GOAL_DX + GetRand(20);
        const int gy = c.y + GOAL_DY + GetRand(20);
        o.goal = pack_object_goal(gx, gy);
        face_script_target(o.owner, o.target);
    }
    if (o.frame == SWING_FRAME && running) {
        const int swing = alloc_battle_object();
        BattleObjectRecord& s = g_battle_objects[swing];
        s.type = OBJECT_TYPE_SWING_POSE;
        s.lifetime = 6;
        s.layer = EFFECT_LAYER_LOGIC;
        s.picture = 103;
        s.scale_x = s.scale_y = 25;
        s.blend = 5;
        s.alpha = 240;
        s.colour = o.colour;
        s.owner = o.owner;
        s.motion = o.motion == 1 ? 21 : o.motion == 3 ? 22 : 20;
    }
    if (o.frame == WIND_UP_CAMERA && running) launch(row, u, actor);
    // Leaves one dot per flight frame at the head's position. With a lifetime of 6, about six
    // trail behind at once. Clearing parent and link detaches the dot, so it is not taken for a
    // part of the projectile.
    if (o.frame >= PROJECTILE_LAUNCH_FRAME && running && is_live_particle_of(o.pose_end, row)) {
        const int dot = clone_battle_object(o.pose_end);
        BattleObjectRecord& t = g_battle_objects[dot];
        t.frame = 0;
        t.lifetime = 6;
        t.picture = 1;
        t.alpha = 200;
        t.link = 0;
        t.parent = 0;
        t.pose = 0;
        t.pose_end = 5;
        t.scale_y = t.scale_x;
    }
    if (running && o.frame == 1) aim_object_at_point(row, 1, 14);
    if (running && o.frame >= PROJECTILE_LAUNCH_FRAME) step_object_to_point(row, o.vx, o.vy, 2);
    if (running && o.frame >= PROJECTILE_LAUNCH_FRAME && o.link > 0) test_projectile_hit(row, 1, 20);
    // Reached in the same run as the hit that took the last link. The flight stops, and the head
    // and muzzle flash are moved to 4 frames before their end so they fade out instead of
    // vanishing. Setting -1 makes this happen once only.
    if (o.link == 0) {
        o.vx = o.vy = 0;
        for (int part : {o.pose_end, o.flicker})
            if (is_live_particle_of(part, row))
                g_battle_objects[part].frame = g_battle_objects[part].lifetime - 4;
        o.link = -1;
    }
    // Covers both endings, the stop above and a last miss that set -1 directly; the latter keeps
    // vx and vy, so the projectile flies on. The camera request repeats on each run until the row
    // is freed.
    if (o.link == -1) {
        if (o.pose == ROLE_FIRST) request_script_camera(70, SPRITE_CELL_BASE + o.target);
        o.parent = 0;
    }
    if (running) ++o.frame;
    if (o.frame >= PROJECTILE_LIFETIME) o.type = 0;
}

void test_projectile_hit(int row, int kind, int size) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    // Only the aimed cell can be struck: occupied cells on the way are passed over without a
    // contact test. As a cell number matches the target once, a call resolves the art at most
    // once.
    for (int cell = 0; cell < BATTLE_GRID_CELLS; ++cell) {
        if (g_battle_grid[cell].occupant <= 0) continue;
        if (cell == o.target) {
            const int t = actor_on_cell(cell);
            if (t != 0 && t != row && test_object_contact(row, t, 25, 25) == 1)
                apply_projectile_hit(size, cell, row, kind);
        }
        if (o.link < 1) break;
    }
}

void apply_projectile_hit(int size, int cell, int row, int kind) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    // Fills g_hit_results, which the loop below reads, so it has to come first.
    resolve_script_art(o.owner, cell, o.art_slot, 1, o.chain_state);
    // Every shown row takes one of the projectile's hits left; a miss that takes the last one
    // leaves -1 (the projectile flies on), a parry 0.
    HitResultLook look;
    look.delay = -1;
    look.popups_at_row = true;
    look.stop_below_one = true;
    for (int i = 0; !hit_results_end(look, i); ++i) {
        const HitResultRecord& r = g_hit_results[i];
        if (is_shown_hit(r.result))
            spawn_projectile_impact(kind, row, i, script_actor(r.target), size, o.x, o.y, o.colour, o.mirror);
        look.popup_mirror = o.mirror;
        show_hit_result(row, i, look);
        --o.link;
        // With link 1, a miss goes 1, 0, -1: run_projectile_61 then skips its stop and the
        // projectile keeps its speed, but no longer tests contact. Result 4, the parry, stays at
        // 0, so the projectile halts and fades as after a hit.
        if (!is_shown_hit(r.result) && o.link == 0 && r.result != 4) o.link = -1;
        if (o.link <= 0) break;
    }
}

void spawn_projectile_impact(int kind, int row, int hit_row, int actor, int size, int x, int y, int colour,
                             int mirror) {
    // Kinds 2, 6, 7 and 13 are given the target's actor; the others are placed at x and y. Kind 2
    // ignores the size passed in and uses fixed ones, and kinds 6 and 7 differ in a single
    // argument.
    switch (kind) {
        case 0: spawn_spark_burst(size, x, y, colour); break;
        case 1: spawn_impact_effect_1(size, x, y, colour); break;
        case 2: spawn_slash_impact(20, actor, 0, 12, 50, 50, colour, mirror, 6); break;
        case 3: spawn_shard_impact(x, y, colour, size); break;
        case 4: spawn_burst_impact(size, x, y, colour); break;
        case 5: spawn_red_burst_impact(size, x, y, colour); break;
        case 6: spawn_ring_impact(row, hit_row, actor, 0, size, size, colour, mirror, 79, 1); break;
        case 7: spawn_ring_impact(row, hit_row, actor, 0, size, size, colour, mirror, 6, 1); break;
        case 8: spawn_impact_effect_8(size, x, y, colour); break;
        case 9: spawn_impact_effect_9(row, size, x, y, colour); break;
        case 10: spawn_impact_effect_10(size, x, y, colour); break;
        case 11: spawn_impact_effect_11(row, size, x, y, colour); break;
        case 12: spawn_impact_effect_12(x, y, size); break;
        case 13: spawn_small_slash_impact(actor, 0, size, size, colour, 0, mirror, 37); break;
        case 14: spawn_impact_effect_14(size, x, y, colour); break;
        case 15: spawn_impact_effect_15(x, y, colour, size); break;
        case 16: spawn_impact_effect_16(x, y, colour, size); break;
        default: break;
    }
}

void spawn_impact_effect_1(int size, int x, int y, int colour) {
    const int flash = spawn_spec_particle(IMPACT_1_FLASH, colour, x, y);
    // The spec holds no usable size, so it is filled in here; the sparks' lifetime is set the same
    // way below.
    g_battle_objects[flash].scale_x = g_battle_objects[flash].scale_y = size;
    g_battle_objects[flash].sound = 45;
    for (int k = 0; k < IMPACT_1_SPARKS; ++k) {
        const int spark = spawn_spec_particle(IMPACT_1_SPARK, colour, x, y);
        BattleObjectRecord& s = g_battle_objects[spark];
        s.lifetime = 14 + GetRand(4);
        // Whole percent from a roll in hundredths: size 20 rolls 0 to 500, so a spark measures 5
        // to 10.
        s.scale_x = s.scale_y = 5 + GetRand(25 * size) / 100;
        s.angle = GetRand(360);
        s.trail = IMPACT_1_TRAIL;
        // One spark carries the sound, so it is not started sixteen times at once.
        if (k == 0) s.sound = 37;
        move_object_by_angle(-1, spark, 0, 4 + GetRand(3));
    }
}
