/*
 * Plays ranged arts with two kinds of row. A launcher follows a frame schedule, spawns one
 * projectile per hit, then jumps to LAUNCHER_BAND, where it reports the action done and waits
 * until no child is alive. A projectile fixes its goal, flies and tests for hits while its link is
 * above 0; afterwards it clears its parent, which releases the launcher. What is seen of it are
 * separate particle rows, whose numbers it keeps in pose_end and flicker.
 */
#include "battle_objects/launcher_arts.h"

#include <initializer_list>

#include "battle/equipment_wear.h"
#include "battle/timing_inputs.h"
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
#include "speech/battle_quips.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/items.h"

namespace {

constexpr int WHITE = COLOUR_WHITE;

BattleObjectRecord& obj(int row) { return g_battle_objects[row]; }

int max_of(int a, int b) { return a > b ? a : b; }

// A launcher and its projectile: the F offset, the default colour (-1 the element's).
struct LauncherSpec {
    int type, projectile, offset, fallback;
};
constexpr LauncherSpec LAUNCHERS[] = {
    {66, 67, 15, -1}, {77, 78, 20, -1}, {82, 83, 15, -1}, {95, 96, 8, -1}, {98, 99, 12, 180105105},
};
// Null for a type that is not in the table: run_launcher then frees the row and
// launcher_release_frame answers -1.
const LauncherSpec* launcher_of(int type) {
    for (const LauncherSpec& s : LAUNCHERS)
        if (s.type == type) return &s;
    return nullptr;
}

int action_frames(const BattleObjectRecord& o, int offset) {
    // With offset 15, 20 action frames give F = 5 and 10 give 0. launcher_release_frame has the
    // same subtraction and clamp, so a change here belongs there too.
    const int f = get_art_action_frames(o.owner, o.art_slot) - offset;
    return f < 0 ? 0 : f;  // short action frames play the schedule from frame 0
}

// A stored row number can outlive its particle, and the row may then hold another object. Type and
// parent together show that it is still this projectile's own part.
bool is_live_particle_of(int row, int parent) {
    return is_object_row(row) && obj(row).type == OBJECT_TYPE_PARTICLE && obj(row).parent == parent;
}

// Projectile k of the launcher: camera code 1 for the first, 4 for one whose target was
// re-picked (area kinds 6 .. 8). A re-pick that found no cell keeps -1: the projectile
// then frees itself on its first run.
int spawn_projectile(int row, int type, int k, const ArtRecord* art) {
    const int p = spawn_art_child(row, type, ART_PROJECTILE_LIFETIME);
    BattleObjectRecord& q = obj(p);
    // Link 1 arms the projectile: the hit tests run only while link is above 0.
    q.link = 1;
    q.pose = k == 0 ? 1 : 0;
    const int kind = art_area_kind(*art);
    if (kind >= 6 && kind <= 8) {
        // The first projectile is re-picked too but keeps pose 1, which after_last_hit looks for
        // when it moves the camera.
        q.target = pick_battle_target(q.owner, obj(row).target, art);
        if (k != 0) q.pose = 4;
    }
    return p;
}

// The swing (type 15) of a thrower: lifetime 6, picture 103.
int spawn_throw_swing(const BattleObjectRecord& o, int size_x, int size_y, int motion) {
    const int r = alloc_battle_object();
    BattleObjectRecord& s = obj(r);
    s.type = OBJECT_TYPE_SWING_POSE;
    s.lifetime = 6;
    s.layer = EFFECT_LAYER_LOGIC;
    s.picture = 103;
    s.scale_x = size_x;
    s.scale_y = size_y;
    s.blend = 5;
    s.alpha = 240;
    s.colour = o.colour;
    s.motion = motion;
    s.owner = o.owner;
    return r;
}

// Acts only while the row's chain_state is 1 and its unit exists. Launchers 66 and 95 call it when
// they release; projectiles 78, 83 and 99 call it for themselves as their shot leaves.
void close_owner_chain(const BattleObjectRecord& o) {
    const BattleUnitRecord* u = find_battle_unit(o.owner);
    if (o.chain_state == 1 && u != nullptr)
        close_chain_window(u->cell, unit_code_side(o.owner), unit_code_slot(o.owner));
}

// One schedule for all five launchers, told apart by o.type. value counts the projectiles spawned
// so far, and a jump of frame to LAUNCHER_BAND ends the firing part.
void run_launcher(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = obj(row);
    const LauncherSpec* spec = launcher_of(o.type);
    BattleUnitRecord* u = find_battle_unit(o.owner);
    const ArtRecord* art = script_art(o);
    if (spec == nullptr || u == nullptr || art == nullptr) {
        o.type = 0;
        return;
    }
    o.colour = script_colour(art, spec->fallback);
    if (wait_object_delay(o)) return;
    const bool running = o.frozen == 0;
    const int actor = script_actor(o.owner);
    const int h = art_script_hits(art);
    if (running) {
        // Renewed on every unfrozen frame, in the waiting band as well, so the user stays held
        // until the launcher is freed.
        u->wait_counter = SCRIPT_HOLD_WAIT;
        if (actor != 0) spawn_glow_copy(art->glow, actor);
    }
    const int f = o.frame;
    if (running && f == 0) {
        // Types 66 and 95 open one chain window for the whole volley. The projectiles of the other
        // three open one each at their own frame 0.
        if (o.type == 66 || o.type == 95) open_chain_window(o.owner, row, 0, 10);
        art_quip(o, QUIP_ART_START);
        if (o.type != 98 && actor != 0) request_script_camera(50, actor);
        if (o.type == 66) spawn_art_aura(row, 20, 30, 30);
        if (o.type == 77) spawn_art_aura(row, 25, 40, 40);
        if (o.type == 82) spawn_art_aura(row, 20, 30, 30);
        if (o.type == 95) {
            spawn_art_aura(row, 25, 50, 50);
            // Holds the place until the release at F + 3 stores the real frame at which this
            // launcher enters the band.
            o.pose = 8000;
            spawn_screen_tint(6, WHITE, 200, 60 + 4 * h, 0, 0, 0, 255);
        }
        if ((o.type == 82 || o.type == 98) && actor != 0) {
            // Moves the launcher row itself to the actor; each projectile later copies this point
            // as its start.
            place_object_at_sprite(actor, effect_picture_handle(1), row, -35, 4);
            face_script_target(o.owner, o.target);
        }
        if (o.type == 82) spawn_screen_tint(4, 5005005, 10, 20 * (h + 2), 3, 4, 0, 255);
    }
    if (running && f < LAUNCHER_BAND) {
        const int d = get_art_action_frames(o.owner, o.art_slot);
        if (o.type == 66 || o.type == 95) {
            const int F = action_frames(o, spec->offset);
            if (o.type == 66 && f == F) spawn_throw_swing(o, 25, 25, 20);
            // The whole volley is spawned in this one frame; the delays below spread it out.
            // launcher_release_frame gives the same F + 3 for these types.
            if (f == F + 3) {
                close_owner_chain(o);
                // Each projectile adds 5 to this, so with F = 10 and 4 hits the launcher enters
                // the band at frame 10 + 20 + 20 = 50.
                if (o.type == 95) o.pose = F + 20;
                for (int k = 0; k < h; ++k) {
                    const int p = spawn_projectile(row, spec->projectile, k, art);
                    BattleObjectRecord& q = obj(p);
                    // Negative start frames space the shots 5 frames apart: projectile 0 starts at
                    // once, projectile 3 at -15.
                    q.frame = -5 * k;
                    q.chain_state = o.chain_state;
                    if (o.type == 95) {
                        o.pose += 5;
                        q.scale_x = q.scale_y = 40 + GetRand(30);
                        // Scatters the starting points around the actor: dx is 20 .. 80 and dy -52
                        // .. 68.
                        const int dx = 20 + GetRand(60);
                        const int dy = GetRand(120) - 52;
                        if (actor != 0) place_object_at_sprite(actor, effect_picture_handle(0), p, dx, dy);
                    }
                    ++o.value;
                }
            }
            if ((o.type == 66 && f == F + 4) || (o.type == 95 && f == o.pose)) o.frame = LAUNCHER_BAND;
        } else {
            // Looks for the shot due in this frame. Release frames rise with k for these types, so
            // at most one matches and value stays equal to the number released. Only k 0 .. 9 have
            // a release frame.
            for (int k = 0; k < 10 && o.value < h; ++k) {
                if (f != launcher_release_frame(o.type, d, k)) continue;
                const int p = spawn_projectile(row, spec->projectile, k, art);
                BattleObjectRecord& q = obj(p);
                if (o.type == 77) q.scale_x = q.scale_y = 50 + GetRand(30);
                if (o.type == 82 || o.type == 98) {
                    // Cycles 0, 1, 2 over the shots; run_thrown_projectile_99 picks its swing and
                    // body shape by it.
                    q.motion = k % 3;
                    q.x = o.x;
                    q.y = o.y;
                }
                if (o.type == 98) {
                    q.mirror = actor != 0 ? obj(actor).mirror : 0;
                    // Marks the first throw, which plays the sound at its frame 0. The projectile
                    // uses the same field for its body's row from frame 12 on, so the mark must be
                    // read before that.
                    if (k == 0) q.pose_end = 1;
                }
                ++o.value;
            }
            // Type 82 stays until frame 36 even when its shots are out sooner, as with a single
            // hit released at frame 0.
            if (o.value >= h && (o.type != 82 || f >= 36)) o.frame = LAUNCHER_BAND;
        }
    }
    // Tests o.frame and not f, so a jump made above takes effect in the same run.
    if (o.frame >= LAUNCHER_BAND) {
        // Happens once: the frame is raised below in the same run, so the next run is past
        // LAUNCHER_BAND.
        if (o.frame == LAUNCHER_BAND && running) u->action_done = 1;
        // A projectile that has cleared its parent should no longer count here, so the launcher
        // can end while the last shot is still fading.
        if (!has_live_child(row)) {
            o.type = 0;
            return;
        }
    }
    if (running) ++o.frame;
    // The upper limit on the wait: from here the row is freed even if a child is still alive.
    if (o.frame >= LAUNCHER_LAST) o.type = 0;
}

// ------------------------------------------------------------- projectiles

using Shot = ChildScript;  // what a projectile works with this frame

// The common start of a projectile: its delay, its unit and target (a re-pick that found
// no cell frees it with no hit, grid read or camera), and for `checked` types the test
// that its action still runs in its first 13 frames.
bool begin_shot(int row, int launcher_type, bool checked, Shot* s) {
    if (!begin_child_script(row, s)) return false;
    BattleObjectRecord& o = *s->o;
    const BattleUnitRecord* u = s->u;
    // Covers frames 0 .. 12; later the projectile flies on whatever becomes of the launcher. The
    // launcher's type is compared as well as its row, because a freed row may have been taken by
    // another object.
    if (checked && o.frame <= 12 && s->running) {
        const bool own =
            is_object_row(o.parent) && u->action_object == o.parent && obj(o.parent).type == launcher_type;
        if (!own) {
            o.type = 0;
            return false;
        }
    }
    return true;
}

// After the last hit the projectile releases its launcher; the first keeps the camera on
// the target cell.
void after_last_hit(BattleObjectRecord& o) {
    // Clearing the parent is what lets the launcher finish. Projectiles that live on after their
    // hit come here on every run, so the camera request is repeated.
    o.parent = 0;
    if (o.pose == 1) request_script_camera(70, SPRITE_CELL_BASE + o.target);
}

// Brings both body particles near their end and stops them. With unlink they also lose their
// parent, after which is_live_particle_of no longer accepts them.
void end_bodies(const BattleObjectRecord& o, int row, int frames_left, bool unlink) {
    for (int part : {o.pose_end, o.flicker}) {
        if (!is_live_particle_of(part, row)) continue;
        BattleObjectRecord& b = obj(part);
        // Only ever moves a particle forward: with lifetime 47 and 10 frames left a body at frame
        // 20 jumps to 37, while one at 40 stays there.
        const int last = b.lifetime - frames_left;
        if (b.frame < last) b.frame = last;
        b.vx = b.vy = 0;
        if (unlink) b.link = b.parent = 0;
    }
}

void finish_shot(int row) {
    BattleObjectRecord& o = obj(row);
    // The frame stands still while frozen. A shot that never hits ends here when its lifetime is
    // used up.
    if (o.frozen == 0) ++o.frame;
    if (o.frame >= o.lifetime) o.type = 0;
}

// An afterimage of the body: a still copy that fades.
int afterimage(int body, int lifetime, int alpha) {
    const int r = clone_battle_object(body);
    BattleObjectRecord& a = obj(r);
    // Cut loose from the projectile, the copy is not taken for one of its bodies, and it starts
    // its own short life at frame 0.
    a.link = a.parent = a.frame = a.pose = 0;
    a.lifetime = lifetime;
    a.alpha = alpha;
    a.vx = a.vy = 0;
    return r;
}

}  // namespace

// The frame at which launcher `type` releases shot k, for an art of d action frames; -1 for an
// unknown type or k outside 0 .. 9.
int launcher_release_frame(int type, int d, int k) {
    const LauncherSpec* s = launcher_of(type);
    if (s == nullptr || k < 0 || k > 9) return -1;
    int F = d - s->offset;
    if (F < 0) F = 0;
    switch (type) {
        case 66:
        case 95: return F + 3;
        // With d = 30, F is 10 and the shots leave at 10, 30, 41, 52 and so on.
        case 77: return k == 0 ? F : F + 9 + 11 * k;
        case 82:
        // The gap after the second shot is F but at least 11: d = 30 gives F = 15 and frames 0 to
        // 2 of k at 15, 30, 45; d = 20 gives F = 5 and 5, 20, 31.
        case 98: return k == 0 ? F : F + 15 + (k - 1) * max_of(F, 11);
        default: return -1;
    }
}

void run_volley_launcher_66(int row) { run_launcher(row); }
void run_orb_launcher_77(int row) { run_launcher(row); }
void run_shot_launcher_82(int row) { run_launcher(row); }
void run_volley_launcher_95(int row) { run_launcher(row); }
void run_throw_launcher_98(int row) { run_launcher(row); }

// The body first drifts off by itself for eight frames. At frame 8 the row catches up with it,
// aims and starts to fly, and from frame 9 it can hit.
void run_bolt_projectile_67(int row) {
    Shot s;
    // The one projectile type without the check on its launcher: it flies on even if the action is
    // broken off early.
    if (!begin_shot(row, 66, false, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int f = o.frame;
    if (s.running && f == 0) {
        if (s.actor != 0) place_object_at_sprite(s.actor, effect_picture_handle(91), row, -16, -2);
        face_script_target(o.owner, o.target);
        if (s.actor != 0) o.mirror = obj(s.actor).mirror;
        request_code_camera(o, 70, row, true);
        const int muzzle = art_particle(1, 12, 10, 10, 200, o.colour, o.x, o.y);
        obj(muzzle).scale_x_step = obj(muzzle).scale_y_step = 5;
        const int ring = art_particle(10, 10, 40, 40, 150, o.colour, o.x, o.y);
        obj(ring).scale_x_step = obj(ring).scale_y_step = 10;
        const int body = art_particle(91, 59, 50, 50, 240, o.colour, o.x, o.y);
        BattleObjectRecord& b = obj(body);
        b.frame = -1;
        b.angle = 270;
        b.pose = 3;
        b.parent = row;
        int angle;
        // About half the bolts take each of two directions: 20 .. 40 or 140 .. 160 at mirror 0,
        // and the mirror images 320 .. 340 or 200 .. 220 otherwise.
        if (o.mirror == 0)
            angle = GetRand(100) >= 50 ? 20 + GetRand(20) : 160 - GetRand(20);
        else
            angle = GetRand(100) >= 50 ? 340 - GetRand(20) : 200 + GetRand(20);
        move_object_by_angle(angle, body, 2, 15);
        // Copied after the body has its speed, so that the white core drifts along with it.
        const int core = art_copy(body, 90, 240, WHITE);
        obj(core).sound = 52;
        o.pose_end = body;
        o.flicker = core;
    }
    if (s.running && f >= 2 && is_live_particle_of(o.pose_end, row)) {
        const int a = afterimage(o.pose_end, 6, 200);
        obj(a).pose_end = 2;
        obj(a).picture = 91;
    }
    if (s.running && f == 8) {
        // The row has stood at the muzzle while the body drifted. It must take over the body's
        // point before it aims, or the course would start from the wrong place.
        if (is_object_row(o.pose_end)) {
            o.x = obj(o.pose_end).x;
            o.y = obj(o.pose_end).y;
        }
        o.goal = art_aim_point(o.target);
        aim_object_at_point(row, 1, 18);
        o.angle = o.x < object_goal_x(o.goal) ? 90 : 270;
        for (int part : {o.pose_end, o.flicker})
            if (is_live_particle_of(part, row)) obj(part).link = 1;
    }
    if (s.running && f >= 8) {
        step_object_to_point(row, o.vx, o.vy, 2);
        // picture_start is a latch: both parts turn towards the flight angle until the core
        // reaches it, then get their final tilt once. Without it the next frame would turn them
        // back to level.
        if (o.picture_start == 0 && is_live_particle_of(o.flicker, row)) {
            turn_object_toward(o.pose_end, o.angle);
            turn_object_toward(o.flicker, o.angle);
            if (obj(o.flicker).angle == o.angle) {
                int tilt = o.angle;
                // Tilts the nose 20 degrees along the climb or fall: heading 270 becomes 250 when
                // y grows and 290 when it shrinks; heading 90 becomes 110 or 70.
                if (o.angle == 270) tilt = o.vy > 0 ? 250 : o.vy < 0 ? 290 : 270;
                if (o.angle == 90) tilt = o.vy > 0 ? 110 : o.vy < 0 ? 70 : 90;
                obj(o.pose_end).angle = obj(o.flicker).angle = tilt;
                o.picture_start = 1;
            }
        }
    }
    if (s.running && f >= 9 && o.link > 0) test_projectile_hit(row, 2, 20);
    // A spent link becomes -1, and the row then lives out its lifetime with its launcher already
    // released.
    if (o.link == 0) o.link = -1;
    if (o.link < 0) after_last_hit(o);
    finish_shot(row);
}

// The orb waits out of sight beside and above the target for 13 frames while the user swings, then
// appears and falls. Its size is the 50 .. 80 rolled by the launcher.
void run_falling_orb_78(int row) {
    Shot s;
    if (!begin_shot(row, 77, true, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int f = o.frame;
    const int size = o.scale_x;
    if (s.running && f == 0) {
        face_script_target(o.owner, o.target);
        open_chain_window(o.owner, row, 0, 10);
        // Starts 300 above the target cell and then 200 to one side: to the left for an actor of
        // mirror 1, to the right otherwise.
        place_object_at_sprite(SPRITE_CELL_BASE + o.target, effect_picture_handle(51), row, 0, -300);
        const bool mirrored = s.actor != 0 && obj(s.actor).mirror == 1;
        o.x += mirrored ? -200 : 200;
        o.goal = art_aim_point(o.target);
    }
    // The course is fixed here, one frame after start and goal are known, and is first used at
    // frame 14.
    if (s.running && f == 1) aim_object_at_point(row, 1, 14);
    if (s.running && f == 10) spawn_throw_swing(o, 25, 25, 0);
    if (s.running && f == 13) {
        request_code_camera(o, 70, row, false);
        close_owner_chain(o);
        const int body = art_particle(97, 47, size, size, 255, o.colour, o.x, o.y);
        obj(body).angle = GetRand(360);
        obj(body).blend = 4;
        obj(body).pose = 1;
        obj(body).link = 1;
        obj(body).parent = row;
        // The second layer is twice as wide as the body: size 60 gives 120.
        const int second = art_particle(13, 47, 2 * size, 2 * size, 180, o.colour, o.x, o.y);
        obj(second).angle = GetRand(360);
        obj(second).pose = 1;
        obj(second).flicker = 2;
        obj(second).link = 1;
        obj(second).parent = row;
        obj(second).sound = 10;
        o.pose_end = body;
        o.flicker = second;
    }
    if (s.running && f >= 14 && is_live_particle_of(o.pose_end, row) && obj(o.pose_end).link != 0) {
        const int a = afterimage(o.pose_end, 8, 150);
        obj(a).pose_end = 5;
        obj(a).blend = 5;
        obj(a).picture = 14;
    }
    if (s.running && f >= 14) step_object_to_point(row, o.vx, o.vy, 2);
    // The hit test grows with the orb, 108 for size 60. Multiplying before dividing keeps the
    // whole-number result exact to the unit.
    if (s.running && f >= 14 && o.link > 0) test_projectile_hit(row, 3, size * 180 / 100);
    if (o.link <= 0) {
        o.vx = o.vy = 0;
        // Leaves both layers one frame of life. The row itself is not freed but runs on through
        // finish_shot to its lifetime.
        end_bodies(o, row, 1, false);
        after_last_hit(o);
    }
    finish_shot(row);
}

void run_shot_83(int row) {
    Shot s;
    if (!begin_shot(row, 82, true, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int f = o.frame;
    if (s.running && f == 0) {
        open_chain_window(o.owner, row, 0, 10);
        o.goal = art_aim_point(o.target);
        if (s.actor != 0) obj(s.actor).pose = 12;
        const int flash = art_particle(1, 20, 100, 100, 200, o.colour, o.x, o.y);
        obj(flash).motion = 2;
        obj(flash).pose_end = 0;
        obj(flash).sound = 41;
        // Twelve rays, 30 degrees apart with up to 10 degrees of scatter; start frames of -2 .. -8
        // keep them from appearing all at once.
        for (int a = 0; a < 360; a += 30) {
            const int rx = 30 + GetRand(20);
            const int ray = art_particle(0, 15, rx, 50 + GetRand(25), 220, o.colour, o.x, o.y);
            BattleObjectRecord& r = obj(ray);
            r.frame = -2 - GetRand(6);
            r.angle = a + GetRand(10);
            r.anchor = 2;
            r.spin = 3 + GetRand(6);
            r.motion = 2;
            r.pose = 3;
            r.pose_end = 0;
            r.flicker = 1;
        }
    }
    if (s.running && f == 1) aim_object_at_point(row, 1, 18);
    // The charge ends and the shot leaves: the chain window closes, the actor changes from pose 12
    // to 8 and the body appears.
    if (s.running && f == 10) {
        request_code_camera(o, 70, row, true);
        close_owner_chain(o);
        if (s.actor != 0) obj(s.actor).pose = 8;
        const int body = art_particle(100, 47, 35, 25, 160, o.colour, o.x, o.y);
        obj(body).mirror = s.actor != 0 ? obj(s.actor).mirror : 0;
        obj(body).link = 1;
        obj(body).parent = row;
        o.pose_end = body;
        o.flicker = art_copy(body, 99, 240, WHITE);
        const int muzzle = art_particle(10, 12, 10, 40, 200, o.colour, o.x, o.y);
        obj(muzzle).scale_x_step = 2;
        obj(muzzle).scale_y_step = 8;
        obj(muzzle).sound = 63;
    }
    // Frame 56 matches the body's life: made at frame 10 with 47 frames, it is used up at 57.
    if (s.running && f >= 11 && f <= 56 && is_live_particle_of(o.pose_end, row)) {
        afterimage(o.pose_end, 6, 200);
        for (int k = 0; k < 3; ++k) {
            const int size = 5 + GetRand(5);
            const int spark = art_particle(9, 12 + GetRand(4), size, size, 255, o.colour, o.x, o.y);
            obj(spark).angle = GetRand(360);
            obj(spark).motion = 5;
            obj(spark).pose_end = 0;
            move_object_by_angle(-1, spark, 2, 2 + GetRand(2));
        }
    }
    if (s.running && f >= 11) step_object_to_point(row, o.vx, o.vy, 2);
    // Tested from frame 10, one frame before the first step, so a target right at the muzzle is
    // struck.
    if (s.running && f >= 10 && o.link > 0) test_projectile_hit(row, 4, 30);
    if (o.link <= 0) {
        o.vx = o.vy = 0;
        end_bodies(o, row, 4, false);
        after_last_hit(o);
        // Freed at once, unlike types 67, 78 and 99; the launcher must therefore be released
        // first, by after_last_hit.
        o.type = 0;
        return;
    }
    finish_shot(row);
}

// One shot of the volley launched by type 95. It keeps the scattered point and the size of 40 ..
// 70 it was given, flashes there at frame 0 and flies from frame 11.
void run_volley_shot_96(int row) {
    Shot s;
    if (!begin_shot(row, 95, true, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int f = o.frame;
    const int size = o.scale_x;
    if (s.running && f == 0) {
        o.goal = art_aim_point(o.target);
        o.angle = o.x < object_goal_x(o.goal) ? 90 : 270;
        const int flash = art_particle(1, 20, size, size, 200, WHITE, o.x, o.y);
        obj(flash).blend = 6;
        obj(flash).pose = 3;
    }
    if (s.running && f == 1) aim_object_at_point(row, 1, 18);
    if (s.running && f == 10) {
        request_code_camera(o, 70, row, true);
        const int body = art_particle(106, 47, size, size, 240, o.colour, o.x, o.y);
        obj(body).angle = o.angle;
        obj(body).pose = 3;
        obj(body).mirror = s.actor != 0 ? obj(s.actor).mirror : 0;
        obj(body).link = 3;
        obj(body).parent = row;
        o.pose_end = body;
        o.flicker = art_copy(body, 107, 120, WHITE);
        obj(o.flicker).blend = 6;
        const int ring = art_particle(10, 12, size * 30 / 100, size, 120, WHITE, o.x, o.y);
        obj(ring).scale_x_step = 2;
        obj(ring).scale_y_step = 8;
        obj(ring).blend = 6;
        obj(ring).sound = 63;
    }
    if (s.running && f >= 13 && f <= 56 && is_live_particle_of(o.pose_end, row))
        afterimage(o.pose_end, 6, 200);
    if (s.running && f >= 11) step_object_to_point(row, o.vx, o.vy, 2);
    // A reach of 120 percent of the size: 60 for size 50.
    if (s.running && f >= 11 && o.link > 0) test_projectile_hit(row, 5, size * 120 / 100);
    if (o.link <= 0) {
        o.vx = o.vy = 0;
        // The row is freed just below, so the parts are unlinked to fade by themselves over their
        // last 10 frames.
        end_bodies(o, row, 10, true);
        after_last_hit(o);
        o.type = 0;
        return;
    }
    finish_shot(row);
}

void run_thrown_projectile_99(int row) {
    Shot s;
    if (!begin_shot(row, 98, true, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int f = o.frame;
    if (s.running && f == 0) {
        face_script_target(o.owner, o.target);
        // pose_end still holds the launcher's mark for the first throw here; at frame 12 it
        // becomes the body's row.
        if (o.pose_end == 1) play_se(5, 1);
        if (s.actor != 0) {
            obj(s.actor).pose = 7;
            // With an actor present this replaces the start point copied from the launcher.
            place_object_at_sprite(s.actor, effect_picture_handle(51), row, -16, -2);
        }
        open_chain_window(o.owner, row, 0, 11);
        o.goal = art_aim_point(o.target);
    }
    if (s.running && f == 1) aim_object_at_point(row, 1, 14);
    if (s.running && f == 8) spawn_throw_swing(o, 30, 50, o.motion);
    if (s.running && f == 12) {
        request_code_camera(o, 70, row, true);
        close_owner_chain(o);
        // Two of every three throws are thin (40 x 60), as the launcher hands out motions 0, 1, 2
        // in turn.
        const bool thin = o.motion == 1 || o.motion == 2;
        const int body = art_particle(91, 59, thin ? 40 : 50, thin ? 60 : 50, 240, o.colour, o.x, o.y);
        obj(body).frame = -1;
        obj(body).angle = o.mirror == 1 ? 90 : 270;
        obj(body).pose = 3;
        obj(body).link = 1;
        obj(body).parent = row;
        o.pose_end = body;
        o.flicker = art_copy(body, 90, 240, WHITE);
        obj(o.flicker).sound = 113;
    }
    // The link test ends the trail once the hit below has let the body go.
    if (s.running && f >= 13 && is_live_particle_of(o.pose_end, row) && obj(o.pose_end).link != 0)
        afterimage(o.pose_end, 6, 120);
    if (s.running && f >= 13) step_object_to_point(row, o.vx, o.vy, 2);
    if (s.running && f >= 13 && o.link > 0) test_projectile_hit(row, 2, 20);
    // On a hit the bodies are not stopped but let go, to drift on along the flight path. The
    // camera turns to the actor on the target cell, if there is one, for every throw and not just
    // the first.
    if (o.link == 0) {
        const int t = actor_on_cell(o.target);
        if (t != 0) request_script_camera(70, t);
        o.parent = 0;
        for (int part : {o.pose_end, o.flicker}) {
            // Parts already let go are skipped, so the hand-over happens once although link stays
            // 0 on later runs.
            if (!is_live_particle_of(part, row) || obj(part).link == 0) continue;
            // The row's speed is divided by 100 for the particle: 1400 becomes 14.
            obj(part).vx = o.vx / 100;
            obj(part).vy = o.vy / 100;
            obj(part).link = 0;
        }
    } else if (o.link < 0) {
        after_last_hit(o);
    }
    finish_shot(row);
}
