/*
 * Runs ranged arts from the start row to the last shot. A start row holds the user and releases
 * the art's hits one by one as child rows; each child waits with the weapon drawn, launches when
 * its frame reaches `picture_start`, then flies to a packed goal or, for 141, resolves as one
 * volley. Shots other than 154 also make a type-139 row that poses the user's actor in step with
 * the launch. The rows are tied together by `parent`: a waiting shot needs its start row, its
 * drawings name the shot, and the start row stays until no live row names it.
 */
#include "battle_objects/shooting_arts_137_143.h"

#include <initializer_list>

#include "battle/battle_setup.h"
#include "battle/equipment_wear.h"
#include "field/model/allocators.h"
#include "battle/timing_inputs.h"
#include "battle_objects/art_script_frame.h"
#include "battle_objects/edge_streaks.h"
#include "battle_objects/effect_common.h"
#include "battle_objects/hit_results.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/projectile_scripts.h"
#include "battle_objects/result_visuals.h"
#include "battle_objects/script_steps.h"
#include "battle_objects/weapon_strike.h"
#include "kit/kit.h"
#include "shell/sound_effects.h"
#include "speech/battle_quips.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/digits.h"
#include "state/items.h"

namespace {

constexpr int ADD = 5;
constexpr int ALPHA = 4;
constexpr int CENTRE = 1;
constexpr int BOTTOM = 2;
constexpr int TYPE_DRIVER = 139;
// A start row is moved here once its last child is gone. The closing test frees any frame above
// 9998, so it works both when the frame still advances and when the row is frozen.
constexpr int START_DONE = 9999;
constexpr int GUN_ONLY = 99;  // a driver's variant: a gun with no sound or raising poses
// Added to the cell's x, with GOAL_DY for y, before a goal is packed; a random 0 to 20 goes on
// top. A cell x of 100 gives a goal x from 427 to 447.
constexpr int GOAL_DX = 327;
constexpr int GOAL_DY = 294;

// Both ends can come up, because GetRand(n) gives 0 to n: (20, 60) draws 0 to 40 and adds 20. b
// must not be below a.
int rand_between(int a, int b) { return a + GetRand(b - a); }
BattleObjectRecord& obj(int row) { return g_battle_objects[row]; }
int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Shots remember their drawings by row number, and a row can be freed and taken by something else.
// Checking type and parent as well as the number keeps a shot from changing a row that is no
// longer its own.
bool is_live_particle_of(int row, int parent) {
    return is_object_row(row) && obj(row).type == OBJECT_TYPE_PARTICLE && obj(row).parent == parent;
}

// A user without an actor counts as facing left, here and in faces_right.
int facing_angle(int actor) { return actor != 0 && obj(actor).mirror == 1 ? 90 : 270; }
bool faces_right(int actor) { return actor != 0 && obj(actor).mirror == 1; }

// A particle riding on the shot (follow 1, parent the shot), turned by the user's facing.
int riding_particle(int shot, int actor, int picture, int life, int size_x, int size_y, int blend, int alpha,
                    int colour) {
    // The particle starts at the shot's present position, so the shot must already have been
    // placed at the weapon.
    const BattleObjectRecord& o = obj(shot);
    const int p = make_art_particle(picture, life, EFFECT_LAYER_OVER, size_x, size_y, CENTRE, blend, alpha,
                                    colour, o.x, o.y);
    obj(p).pose_end = 2;
    obj(p).link = 1;
    // This also makes the particle pass is_live_particle_of, which the afterimages and the ending
    // of the drawings depend on.
    obj(p).parent = shot;
    obj(p).angle = facing_angle(actor);
    return p;
}

// The arrow nocked on the bow until the launch (141 and 143).
int nocked_arrow(int shot, int actor, int life) {
    return riding_particle(shot, actor, 124, life, 100, 100, ALPHA, 255, ART_WHITE);
}

// The weapon-pose driver of a shot: launch at its frame life - 8.
int spawn_driver(const BattleObjectRecord& o, int life, int variant, int release, int sound, int draw_sound) {
    const int d = alloc_battle_object();
    BattleObjectRecord& p = obj(d);
    p.type = TYPE_DRIVER;
    // Shots pass their launch frame plus 8, so the driver's frame life - 8 is the launch frame: a
    // launch at 20 gives a life of 28.
    p.lifetime = life;
    p.layer = EFFECT_LAYER_LOGIC;
    p.owner = o.owner;
    p.colour = o.colour;
    p.art_slot = o.art_slot;
    p.motion = variant;
    // The driver reads these borrowed fields back: `value` 1 draws the muzzle flash of a gun,
    // `pose` 1 plays the release sound, `pose_end` 1 plays the sound of drawing a bow.
    p.value = release;
    p.pose = sound;
    p.pose_end = draw_sound;
    return d;
}

bool parent_is(const BattleObjectRecord& o, std::initializer_list<int> types) {
    if (!is_object_row(o.parent)) return false;
    for (int t : types)
        if (obj(o.parent).type == t) return true;
    return false;
}

// The parent types a waiting shot of each type belongs to.
bool shot_parent_ok(const BattleObjectRecord& o) {
    // The type is tested because the parent's row may have been freed and reused by another kind
    // of object. A shot type not listed here is freed while it waits.
    switch (o.type) {
        case 138: return parent_is(o, {137, 140, 217});
        case 141: return parent_is(o, {137, 140});
        case 143: return parent_is(o, {142});
        case 147: return parent_is(o, {146});
        case 149: return parent_is(o, {148});
        case 151: return parent_is(o, {150});
        case 154: return parent_is(o, {153});
        default: return false;
    }
}

// What a shot works with this frame.
struct Shot {
    int row;
    BattleObjectRecord* o;
    BattleUnitRecord* u;
    // 0 when the user has no unit actor, so it is tested before it is used as a row.
    int actor;
    int kind;      // the held weapon's kind
    bool weapon;   // the user holds some weapon
    bool running;  // not frozen
};

// The entry of a shot: a shot whose unit is gone, or whose target is no cell (a re-pick that
// found none), frees itself at once, with no grid read or camera; a start delay counts down;
// a waiting shot whose action was cut off frees itself. False when the call ends.
bool enter_shot(int row, Shot* s) {
    if (!is_object_row(row)) return false;
    BattleObjectRecord& o = obj(row);
    if (wait_object_delay(o)) return false;
    BattleUnitRecord* u = find_battle_unit(o.owner);
    if (u == nullptr || !is_battle_cell(o.target)) {
        o.type = 0;
        return false;
    }
    s->row = row;
    s->o = &o;
    s->u = u;
    s->actor = script_actor(o.owner);
    s->kind = unit_held_weapon_kind(o.owner);
    s->weapon = item_row(u->action_item) != nullptr;
    s->running = o.frozen == 0;
    // This applies only before the launch. Once the frame reaches `picture_start` the shot lives
    // on although the user has begun another action or the start row is gone; a frozen shot is not
    // tested until it runs again.
    if (s->running && o.frame < o.picture_start && (u->action_object != o.parent || !shot_parent_ok(o))) {
        o.type = 0;
        return false;
    }
    return true;
}

void close_window_at_user(const Shot& s) {
    // Chain state 1 is a successful chain input; the window is closed at the user's own cell, not
    // at the target.
    if (s.o->chain_state == 1)
        close_chain_window(s.u->cell, unit_code_side(s.o->owner), unit_code_slot(s.o->owner));
}

// Frame 0 of every shot but 154: the chain window, the placement at the weapon, the aim
// point, the first shot's close-up and the facing.
void open_shot(const Shot& s, bool aimed) {
    BattleObjectRecord& o = *s.o;
    // The window length follows the launch frame within 4 to 16: a launch at 20 gives 16, one at 2
    // gives 4.
    open_chain_window(o.owner, s.row, 0, clamp(o.picture_start, 4, 16));
    // This moves the shot's row to the weapon, so it has to come before any drawing that copies
    // the row's position. With a weapon that is neither bow nor gun the row is not moved here.
    if (s.actor != 0 && s.kind == ITEM_KIND_BOW)
        place_object_at_sprite(s.actor, effect_picture_handle(51), s.row, -7, 5);
    if (s.actor != 0 && s.kind == ITEM_KIND_GUN)
        place_object_at_sprite(s.actor, effect_picture_handle(125), s.row, -33, 3);
    // 141 passes false: its missiles only scatter and never steer to a goal.
    if (aimed) {
        const BattleGridCellRecord& c = g_battle_grid[o.target];
        const int gx = c.x + GOAL_DX + GetRand(20);
        const int gy = c.y + GOAL_DY + GetRand(20);
        o.goal = pack_object_goal(gx, gy);
    }
    if (o.pose == 1 && s.actor != 0) request_script_camera(50, s.actor);
    face_script_target(o.owner, o.target);
}

// The drawn arrow or bullet of 138, 147, 149 and 151 (bow or gun only).
void draw_missile(const Shot& s, int bullet_life) {
    BattleObjectRecord& o = *s.o;
    // L is the shot's lifetime and D its launch frame.
    const int L = o.lifetime, D = o.picture_start;
    if (s.kind == ITEM_KIND_BOW) {
        // The arrow is visible from the start and rides the shot through both the wait and the
        // flight.
        o.pose_end = riding_particle(s.row, s.actor, 124, L - 1, 100, 100, ALPHA, 255, ART_WHITE);
    } else if (s.kind == ITEM_KIND_GUN) {
        const int b = riding_particle(s.row, s.actor, 126, bullet_life, 50, 50, ADD, 240, o.colour);
        // The negative frame is a start delay that hides the bullet until the launch. For 151 the
        // life passed in is L - 1 - D, so with L 60 and D 20 it counts 20 frames of delay and 39
        // of life, ending one frame before the shot.
        obj(b).frame = -D;
        // Copied after the delay is set, so that the white core can appear together with the
        // bullet. Both rows are kept in the shot so that end_drawings can finish them.
        o.flicker = copy_art_particle(b, 125, 180, ART_WHITE);
        o.pose_end = b;
    } else {
        o.pose_end = 0;
    }
}

// The trembling of a drawn bow before the launch.
void tremble(const Shot& s) {
    BattleObjectRecord& o = *s.o;
    // `phase_a` flips after each frame from 2 on, so the steps alternate +1, -1. With a launch at
    // 6, frames 2 to 5 add +1 -1 +1 -1 and the bow is back where it began; an odd launch frame
    // leaves it 1 px to the right.
    if (s.running && s.kind == ITEM_KIND_BOW && o.frame >= 2 && o.frame < o.picture_start)
        o.x += o.phase_a == 0 ? 1 : -1;
}

// An afterimage of a drawn particle left where it is.
void leave_afterimage(int part, int life, int blend, int alpha) {
    const int c = clone_battle_object(part);
    BattleObjectRecord& a = obj(c);
    a.frame = 0;
    // Clearing the link and parent stops the copy from following the shot and keeps it out of the
    // shot's own drawings.
    a.link = 0;
    a.parent = 0;
    a.lifetime = life;
    a.motion = 4;
    a.blend = blend;
    a.alpha = alpha;
    // The clone would otherwise carry the sound of the particle it was made from.
    a.sound = 0;
}

void advance_shot(const Shot& s) {
    BattleObjectRecord& o = *s.o;
    if (s.running) {
        ++o.frame;
        // The phase used by the trembling starts to alternate once frame 2 has been played; a
        // frozen shot keeps its phase and frame.
        if (o.frame > 2) o.phase_a ^= 1;
    }
    if (o.frame >= o.lifetime) o.type = 0;
}

// The gathering sparks at 143's charging orb.
void gather_sparks(const Shot& s) {
    const BattleObjectRecord& o = *s.o;
    // Six sparks open the charge, then one comes each frame. The caller runs this from frame 1 to
    // D - 6, so a launch at 20 makes 6 + 13 = 19 sparks.
    const int n = o.frame == 1 ? 6 : 1;
    const int x = o.x + (faces_right(s.actor) ? 10 : -10);
    for (int k = 0; k < n; ++k) {
        const int w = rand_between(20, 60);
        const int life = rand_between(8, 14);
        const int alpha = rand_between(150, 250);
        const int spark =
            make_art_particle(0, life, EFFECT_LAYER_OVER, w, 10, BOTTOM, ADD, alpha, o.colour, x, o.y);
        BattleObjectRecord& p = obj(spark);
        p.angle = GetRand(360);
        // Delays of 0 to 3 frames keep sparks made together from appearing in step.
        p.frame = -GetRand(3);
        p.scale_y_step = rand_between(2, 8);
        p.pose_end = 25;
    }
}

// Frame 0 of 143: no bullet; the nocked arrow of a bow and the charging orb.
void charge_orb(const Shot& s) {
    const BattleObjectRecord& o = *s.o;
    const int D = o.picture_start;
    // The arrow lives D frames, which ends it at the launch, where the bolt takes over `pose_end`.
    if (s.kind == ITEM_KIND_BOW) obj(s.row).pose_end = nocked_arrow(s.row, s.actor, D);
    const int x = o.x + (faces_right(s.actor) ? 10 : -10);
    const int orb =
        make_art_particle(1, D + 3, EFFECT_LAYER_NUMBERS, 80, 80, CENTRE, ADD, 240, o.colour, x, o.y);
    obj(orb).pose = 3;
    obj(orb).pose_end = 2;
    obj(orb).flicker = 5;
    const int copy = copy_art_particle(orb, 32, 160, ART_WHITE, 41);
    obj(copy).scale_x = obj(copy).scale_y = 16;
}

// The launch of 143: the bolt, its white copy and the muzzle burst.
void launch_bolt(const Shot& s) {
    BattleObjectRecord& o = *s.o;
    // The first shot has a lifetime of c + 60 and launches at c, so its bolt lives 59 frames
    // whatever c is. A later shot has the same lifetime but its own launch frame.
    const int life = o.lifetime - o.picture_start - 1;
    const int bolt =
        make_art_particle(100, life, EFFECT_LAYER_OVER, 50, 60, CENTRE, ADD, 240, o.colour, o.x, o.y);
    obj(bolt).pose = 3;
    obj(bolt).pose_end = 2;
    obj(bolt).link = 1;
    obj(bolt).parent = s.row;
    obj(bolt).mirror = s.actor != 0 ? obj(s.actor).mirror : 0;
    // From here the afterimages and end_drawings work on the bolt and its white copy through these
    // two fields.
    o.pose_end = bolt;
    o.flicker = copy_art_particle(bolt, 99, 220, ART_WHITE, 63);
    const int x = o.x + (faces_right(s.actor) ? 10 : -10);
    const int burst =
        make_art_particle(10, 12, EFFECT_LAYER_NUMBERS, 10, 20, CENTRE, ADD, 220, o.colour, x, o.y);
    obj(burst).scale_x_step = 5;
    obj(burst).scale_y_step = 20;
    obj(burst).pose = 3;
    obj(burst).pose_end = 2;
    obj(burst).flicker = 5;
    copy_art_particle(burst, 10, 120, ART_WHITE);
}

// The ten missiles of 141's launch.
void launch_volley(const Shot& s) {
    const BattleObjectRecord& o = *s.o;
    const bool right = faces_right(s.actor);
    const int trail = pack_digits(4, 100, 4, 0, 2, 2);
    for (int i = 0; i < 10; ++i) {
        const bool gun = s.kind == ITEM_KIND_GUN;
        // Without a bow or gun no missile is drawn, yet the volley is still resolved by the
        // caller.
        if (s.kind != ITEM_KIND_BOW && !gun) break;
        const int m =
            gun ? make_art_particle(126, 60, EFFECT_LAYER_OVER, 50, 50, CENTRE, ADD, 240, o.colour, o.x, o.y)
                : make_art_particle(124, 60, EFFECT_LAYER_OVER, 100, 100, CENTRE, ALPHA, 255, ART_WHITE, o.x,
                                    o.y);
        BattleObjectRecord& p = obj(m);
        // The missiles leave in pairs, one frame apart: i = 0 and 1 at once, i = 8 and 9 after 4
        // frames.
        p.frame = -(i / 2);
        p.pose_end = 2;
        p.angle = right ? 90 : 270;
        // 10 to 20 for an arrow, 15 to 25 for a bullet. These missiles are display only: they have
        // no parent and take no part in the hit test.
        const int speed = rand_between(10, 20) + (gun ? 5 : 0);
        p.vx = right ? speed : -speed;
        p.vy = rand_between(-15, 15);
        p.trail = trail;
        if (gun) {
            const int copy = copy_art_particle(m, 125, 180, ART_WHITE);
            // The copy inherits the trail; clearing it leaves one trail per bullet.
            obj(copy).trail = 0;
        }
    }
}

// The result display of 141's volley: each struck target gets a reaction delayed by
// 0 .. 4 frames and a ring with SE 6 at a point near its centre (the row is moved there; the
// ring shows the pop-ups, the display shows them once more); misses and parries no delay.
void show_volley_results(int row) {
    BattleObjectRecord& o = obj(row);
    HitResultLook look;
    show_hit_results(row, look, [&](int h, HitResultLook& l) {
        const HitResultRecord& r = g_hit_results[h];
        // One draw serves both the ring and the reaction, so each target reacts when its own ring
        // appears.
        const int a = GetRand(4);
        const int target = script_actor(r.target);
        const BattleUnitRecord* tu = find_battle_unit(r.target);
        // A target without an actor is shown at its cell. If the unit is gone too, the sprite is 0
        // and no ring is made.
        const int sprite = target != 0 ? target : tu != nullptr ? ART_SPRITE_CELL + tu->cell : 0;
        int x = 0, y = 0;
        if (sprite != 0) get_sprite_point(sprite, &x, &y, 5);
        x += GetRand(20) - 10;
        y += GetRand(20) - 10;
        // The row itself is moved for each target, so its position after the display is that of
        // the last one shown.
        o.x = x;
        o.y = y;
        const int ring = GetRand(20);
        if (sprite != 0)
            spawn_ring_impact(row, h, sprite, -a, 20 + ring, 20 + ring, o.colour, o.mirror, 6, 2);
        l.delay = -a;
        l.popup_x = x;
        l.popup_y = y;
        l.popup_mirror = target != 0 ? obj(target).mirror : 0;
    });
}

// The launch step of a flying shot (camera, window and the type's own launch).
void launch_shot(const Shot& s) {
    BattleObjectRecord& o = *s.o;
    switch (o.type) {
        case 151:
            close_window_at_user(s);
            if (o.pose == 1) request_script_camera(100, 0);
            {
                // The glow is stretched by the speed that run_flying_shot set at frame 1. A `vx`
                // of -1400 gives a width of 28; a `vy` of 300 gives 6, which is raised to 10.
                int w = (o.vx < 0 ? -o.vx : o.vx) / 50, h = (o.vy < 0 ? -o.vy : o.vy) / 50;
                if (w < 10) w = 10;
                if (h < 10) h = 10;
                const int glow = make_art_particle(1, o.lifetime - o.picture_start - 1, EFFECT_LAYER_OVER, w,
                                                   h, CENTRE, ADD, 240, o.colour, o.x, o.y);
                obj(glow).pose_end = 2;
                obj(glow).link = 1;
                obj(glow).parent = s.row;
                o.picture_end = glow;
            }
            return;
        case 154: {
            if (s.actor != 0) obj(s.actor).pose = 1;
            if (o.pose == 1) request_script_camera(70, s.row);
            if (o.pose == 2) request_script_camera(70, ART_SPRITE_CELL + o.target);
            close_window_at_user(s);
            const int size = rand_between(50, 60);
            const int bolt = make_art_particle(129, o.lifetime - o.picture_start - 1, EFFECT_LAYER_OVER, size,
                                               size, CENTRE, ADD, 240, o.colour, o.x, o.y);
            BattleObjectRecord& b = obj(bolt);
            b.angle = GetRand(360);
            b.link = 1;
            b.parent = s.row;
            b.pose = 3;
            b.pose_end = 2;
            b.flicker = 5;
            b.sound = 90;
            o.pose_end = bolt;
            return;
        }
        default:
            // Pose 1 marks the first shot and follows it; pose 4 looks at the target cell instead.
            // Other poses request no camera.
            if (o.pose == 1) request_script_camera(70, s.row);
            close_window_at_user(s);
            if (o.pose == 4) request_script_camera(70, ART_SPRITE_CELL + o.target);
            if (o.type == 143) launch_bolt(s);
            return;
    }
}

// The afterimages a flying shot leaves after its launch.
void shot_afterimages(const Shot& s) {
    const BattleObjectRecord& o = *s.o;
    switch (o.type) {
        case 138:
            if (s.weapon && is_live_particle_of(o.pose_end, s.row))
                leave_afterimage(o.pose_end, 4, s.kind == ITEM_KIND_GUN ? ADD : ALPHA, 180);
            return;
        case 143:
            if (is_live_particle_of(o.pose_end, s.row))
                leave_afterimage(o.pose_end, 4, obj(o.pose_end).blend, obj(o.pose_end).alpha);
            return;
        case 147:
        case 149:
            if (is_live_particle_of(o.picture_end, s.row)) leave_afterimage(o.picture_end, 6, ADD, 240);
            return;
        case 151:
            if (is_live_particle_of(o.picture_end, s.row)) leave_afterimage(o.picture_end, 12, ADD, 180);
            return;
        case 154:
            if (is_live_particle_of(o.pose_end, s.row)) {
                const int c = clone_battle_object(o.pose_end);
                BattleObjectRecord& a = obj(c);
                // The clone keeps the bolt's current frame, so its lifetime is set from that
                // frame: at frame 12 it becomes 16 and the copy fades out of the list 4 frames
                // later.
                a.lifetime = a.frame + 4;
                // Only the copy shrinks, 55 to 49 by whole-number division; the bolt keeps its
                // size.
                a.scale_x = a.scale_x * 9 / 10;
                a.scale_y = a.scale_y * 9 / 10;
                a.link = 0;
                a.parent = 0;
                a.sound = 0;
            }
            return;
        default: return;
    }
}

// The glow of 147 and 149 made at frame 0 (it shows from the launch on).
void shot_glow(const Shot& s, int picture, int w, int h) {
    BattleObjectRecord& o = *s.o;
    const int glow = make_art_particle(picture, o.lifetime - o.picture_start - 1, EFFECT_LAYER_OVER, w, h,
                                       CENTRE, ADD, 240, o.colour, o.x, o.y);
    // The delay equals the wait before the launch. With a lifetime of 60 and a launch at 20 the
    // glow waits 20 frames and lives 39, so it ends just before the shot.
    obj(glow).frame = -o.picture_start;
    obj(glow).pose_end = 2;
    obj(glow).link = 1;
    obj(glow).parent = s.row;
    o.picture_end = glow;
}

// The drawings of a struck shot end: next frame, or (143) with a 3-frame fade.
void end_drawings(const Shot& s) {
    const BattleObjectRecord& o = *s.o;
    // Fields that were never filled, or whose row has since been reused, are passed over by the
    // check below.
    for (int part : {o.pose_end, o.flicker, o.picture_end}) {
        if (!is_live_particle_of(part, s.row)) continue;
        if (o.type == 143) {
            obj(part).frame = obj(part).lifetime - 3;
            obj(part).pose_end = 15;
        } else {
            // Moving the frame near the end lets the particle finish by its own count instead of
            // being freed here.
            obj(part).frame = obj(part).lifetime - 1;
        }
    }
}

// The art's hit count as a start plays it (1 .. 10).
int start_hits(const ArtRecord* art) { return art_start_hit_count(*art); }

}  // namespace

int unit_held_weapon_kind(int unit_code) { return unit_weapon_kind(unit_code); }

void run_shot_start(int row, const ShotStartRule& rule) {
    ArtScript s{};
    if (!enter_art_start(row, rule.default_colour < 0 ? 0 : rule.default_colour, &s)) return;
    BattleObjectRecord& o = *s.o;
    // A negative default means that the art decides: its effect colour, or its element's colour
    // when it has none.
    if (rule.default_colour < 0) o.colour = art_effect_colour(s.art, get_element_colour(s.art->element));
    const int c = get_art_action_frames(o.owner, o.art_slot);
    const int hits = start_hits(s.art);
    if (s.running && o.frame >= 0) {
        // Written again on each running frame, so the user stays held until this row is freed.
        s.u->wait_counter = ART_USER_HOLD_WAIT;
        if (s.actor != 0) spawn_glow_copy(s.art->glow, s.actor);
    }
    if (s.running && o.frame == 0) {
        trigger_battle_quip(o.owner, QUIP_ART_START, unit_on_cell(o.target), o.art_slot);
        if (rule.own_camera) request_script_camera(ART_START_ZOOM, row);
        if (rule.shot_type == 143) {
            const int tint = spawn_screen_tint(4, ART_DARK, 255, c + 30, 0, 12, 2, 225);
            // The dark screen is lengthened for further hits, at least 12 frames apiece: with 3
            // hits, c = 20 adds 40 frames and c = 8 adds 24.
            if (is_object_row(tint)) obj(tint).lifetime += (hits - 1) * (c > 12 ? c : 12);
        }
        if (rule.shot_type == 151) {
            const int tint = spawn_screen_tint(4, ART_DARK, 255, c + 15, 0, 12, 2, 255);
            // 10 frames for each further hit, the same spacing as the shots below.
            if (is_object_row(tint)) obj(tint).lifetime += 10 * (hits - 1);
        }
    }
    if (rule.shot_type == 151 && s.running && o.frame >= 1 && o.frame < ART_START_BAND) {
        if (s.actor != 0 && obj(s.actor).mirror == 1)
            spawn_edge_streaks(o.colour, 3);
        else
            spawn_edge_streaks(ART_WHITE, 2);
    }
    if (s.running && o.frame >= 0 && o.frame < ART_START_BAND) {
        // `value` counts the shots already made and so is the index of the next one. With c = 20
        // they are made at frames 0, 22, 32, 42. The test is for equality, which works because the
        // frame moves by one and stands still while frozen.
        const int i = o.value;
        const int due = i == 0 ? 0 : c + 10 * i - 8;
        if (i < hits && o.frame == due) {
            const int p = alloc_battle_object();
            BattleObjectRecord& h = obj(p);
            // The row may hold values of an earlier object, so it is cleared before the fields are
            // filled.
            h = BattleObjectRecord{};
            h.type = rule.shot_type;
            h.layer = EFFECT_LAYER_LOGIC;
            h.owner = o.owner;
            h.target = o.target;
            h.art_slot = o.art_slot;
            h.colour = o.colour;
            h.chain_state = o.chain_state;
            h.parent = row;
            h.link = 1;
            h.motion = i % 3;
            h.lifetime = SHOT_LIFETIME;
            // 141 resolves two frames before its lifetime ends: the first volley at c + 8, which
            // is 8 frames after its launch, a later one at frame 18. A later volley's launch frame
            // must therefore stay below 18.
            if (rule.shot_type == 141) h.lifetime = i == 0 ? c + 10 : 20;
            if (rule.shot_type == 143) h.lifetime = c + 60;
            const int kind = art_area_kind(*s.art);
            if (rule.always_picked || (rule.shot_type != 141 && kind >= 6 && kind <= 8)) {
                // Each such shot picks its own target. A pick that finds no cell is harmless to
                // the grid, since enter_shot frees the shot before it reads there.
                h.target = pick_battle_target(o.owner, o.target, s.art);
                h.pose = rule.picked_camera;
            }
            if (i == 0) {
                // Set after the pick so that the first shot keeps its own camera mark even when
                // its target was picked.
                h.pose = 1;
                // The shot reads this mark at its frame 0 to decide on the sound of drawing, then
                // reuses the field for a drawing's row.
                if (rule.first_marked) h.pose_end = 1;
                h.picture_start = c;
            } else {
                h.picture_start = rule.later_delay;
            }
            if (++o.value == hits) {
                // Jumping to the band ends the schedule and the streaks. `pose` now holds the last
                // shot's wait, so the action is reported done when that shot is due to launch.
                o.frame = ART_START_BAND;
                o.pose = h.picture_start;
            }
        }
    }
    if (s.running && o.frame == ART_START_BAND + o.pose) s.u->action_done = 1;
    // Tested while frozen too. A shot drops its parent on contact, so this row can finish while
    // the shot's remaining frames still play.
    if (o.frame >= ART_START_BAND + o.pose && !has_live_child(row)) o.frame = START_DONE;
    if (s.running) ++o.frame;
    if (o.frame > START_DONE - 1) o.type = 0;
}

void run_flying_shot(int row, int impact, int impact_size) {
    Shot s{};
    if (!enter_shot(row, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int D = o.picture_start;
    const bool bolt = o.type == 154;
    const bool bow_or_gun = s.kind == ITEM_KIND_BOW || s.kind == ITEM_KIND_GUN;
    if (s.running && o.frame == 0) {
        // 154 opens by itself: it is placed from its own picture, takes any weapon and makes no
        // driver. Its drawing appears only at the launch.
        if (bolt) {
            open_chain_window(o.owner, row, 0, clamp(D, 4, 16));
            if (s.actor != 0) place_object_at_sprite(s.actor, effect_picture_handle(1), row, -7, 5);
            const BattleGridCellRecord& c = g_battle_grid[o.target];
            const int gx = c.x + GOAL_DX + GetRand(20);
            const int gy = c.y + GOAL_DY + GetRand(20);
            o.goal = pack_object_goal(gx, gy);
            face_script_target(o.owner, o.target);
        } else {
            open_shot(s, true);
            // Read before `pose_end` is cleared: until now the field is the first-shot mark,
            // afterwards it is the row of the drawn missile.
            const bool first = o.pose_end == 1;
            const bool charged = o.type == 143;
            // The life puts the driver's release on frame D. 143 turns off the driver's muzzle
            // flash and release sound, since launch_bolt draws its own burst.
            spawn_driver(o, D + 8, 0, charged ? 0 : 1, charged ? 0 : 1, first ? 1 : 0);
            o.pose_end = 0;
            if (charged)
                charge_orb(s);
            else
                draw_missile(s, o.type == 151 ? o.lifetime - 1 - D : o.lifetime - 1);
            if ((o.type == 147 || o.type == 149) && s.weapon) {
                if (o.type == 147)
                    shot_glow(s, 1, 40, 25);
                else
                    shot_glow(s, 9, 30, 6);
            }
        }
    }
    // Runs before the movement below, so drawings made at the launch begin at the weapon.
    if (s.running && o.frame == D) launch_shot(s);
    if (!bolt) tremble(s);
    if (s.running && o.type == 143 && o.frame >= 1 && o.frame <= D - 6) gather_sparks(s);
    // Starts one frame after the launch, when the launch drawings exist.
    if (s.running && o.frame > D) shot_afterimages(s);
    if (s.running) {
        // The velocity is fixed during the wait and first used at the launch. Bows and other
        // weapons use 14 and guns 18; 151 uses 20 and 24. Without a bow or gun only 154 is aimed.
        if (o.frame == 1 && (bolt || bow_or_gun)) {
            int v = s.kind == ITEM_KIND_GUN ? 18 : 14;
            if (o.type == 151) v = s.kind == ITEM_KIND_GUN ? 24 : 20;
            if (bolt) v = 14;
            aim_object_at_point(row, 1, v);
        }
        if (o.frame >= D) {
            step_object_to_point(row, o.vx, o.vy, 2);
            // Once a contact has brought the count to 0 or below, the shot is not tested again.
            if (object_hits_left(o) > 0) test_projectile_hit(row, impact, impact_size);
        }
    }
    // The wind-down after a contact (not while frozen): a hit or parry leaves 0, a miss -1.
    if (s.running && object_hits_left(o) == 0) {
        // On a hit or parry the shot stops and its drawings end, except for 151, which keeps its
        // velocity and drawings. A miss skips this block, so a missed shot flies on.
        if (o.type != 151) {
            o.vx = o.vy = 0;
            end_drawings(s);
        }
        object_hits_left(o) = -1;
    }
    if (s.running && object_hits_left(o) == -1) {
        if (o.pose == 1 && o.type != 151) request_script_camera(70, ART_SPRITE_CELL + o.target);
        // This releases the start row, which waits for rows naming it as parent. It is harmless to
        // the shot, whose parent is checked only before the launch.
        o.parent = 0;
        // -2 keeps this step from running twice. A hit passes through 0, -1 and -2 within one
        // call; a miss enters at -1.
        object_hits_left(o) = -2;
    }
    advance_shot(s);
}

// The three starts differ in shot type and default colour; the remaining rule values are the same.
void run_object_type_137(int row) { run_shot_start(row, {138, 240095060, 10, false, 4, true, false}); }
void run_object_type_140(int row) { run_shot_start(row, {141, 240095060, 10, false, 4, true, false}); }
void run_object_type_142(int row) { run_shot_start(row, {143, 255055105, 10, false, 4, true, false}); }

void run_object_type_138(int row) { run_flying_shot(row, 7, 25); }
void run_object_type_143(int row) { run_flying_shot(row, 8, 100); }

void run_object_type_141(int row) {
    Shot s{};
    if (!enter_shot(row, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int D = o.picture_start, L = o.lifetime;
    if (s.running && o.frame == 0) {
        open_shot(s, false);
        // `pose_end` is passed on as the first-shot mark before the next line replaces it with the
        // arrow's row.
        spawn_driver(o, D + 8, 0, 1, 1, o.pose_end == 1 ? 1 : 0);
        o.pose_end = s.kind == ITEM_KIND_BOW ? nocked_arrow(row, s.actor, D) : 0;
    }
    tremble(s);
    if (s.running && o.frame == D) {
        if (o.pose == 1 && s.actor != 0) request_script_camera(70, s.actor);
        launch_volley(s);
        close_window_at_user(s);
    }
    if (s.running && o.frame == L - 2) {
        if (o.pose == 1) request_script_camera(70, ART_SPRITE_CELL + o.target);
        // The whole volley is settled by this one resolution. It has to precede the display, which
        // reads the result rows.
        resolve_script_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
        s.u->chain_window = 0;
        s.u->chain_ring = 0;
        show_volley_results(row);
    }
    advance_shot(s);
}

void run_object_type_139(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = obj(row);
    BattleUnitRecord* u = find_battle_unit(o.owner);
    // The driver ends as soon as the user's action slot is no longer its own. It leaves the
    // actor's pose alone, so a new action's pose is not overwritten.
    if (u == nullptr || o.art_slot != u->action_slot) {
        o.type = 0;
        return;
    }
    const int actor = script_actor(o.owner);
    const int L = o.lifetime;
    const int kind = unit_held_weapon_kind(o.owner);
    const bool running = o.frozen == 0;
    const bool armed = o.frame >= 0 && running && item_row(u->action_item) != nullptr;
    // The newest driver of a user wins: its first frame frees the older ones.
    if (armed && o.frame == 0) {
        // A shot's driver outlives its launch by 8 frames, so a following shot can start while it
        // still runs. Freeing the older rows directly also skips their closing pose. Drivers still
        // in a start delay are spared.
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
            if (r != row && obj(r).type == TYPE_DRIVER && obj(r).owner == o.owner && obj(r).frame >= 0)
                obj(r).type = 0;
    }
    if (armed && actor != 0) {
        BattleObjectRecord& a = obj(actor);
        const int f = o.frame;
        if (kind == ITEM_KIND_BOW) {
            if (f == 0) {
                if (o.pose_end == 1) play_se(86, 1);
                a.pose = 7;
            }
            // Frames 2 to L - 9 are the wait. For a launch at 20 the life is 28: the bow trembles
            // between poses 8 and 9 on frames 2 to 19 and is released on frame 20.
            if (f >= 2 && f <= L - 9) a.pose = o.phase_a == 0 ? 8 : 9;
            if (f == L - 8 && o.pose == 1) play_se(85, 1);
            if (f >= L - 8) a.pose = o.phase_a == 0 ? 11 : 10;
        } else if (kind == ITEM_KIND_GUN) {
            // The GUN_ONLY variant skips raising the gun and its sound but still fires and
            // recovers.
            if (o.motion != GUN_ONLY) {
                if (f == 0) {
                    play_se(5, 1);
                    a.pose = 2;
                }
                if (f >= 2 && f <= L - 9) a.pose = 7;
            }
            if (f == L - 8) {
                if (o.pose == 1) play_se(87, 1);
                a.pose = 8;
                if (o.value == 1) {
                    const bool right = a.mirror == 1;
                    const int flash = make_art_particle(116, 8, EFFECT_LAYER_OVER, 12, 12, BOTTOM, ADD, 240,
                                                        o.colour, 0, 0);
                    obj(flash).pose = 3;
                    obj(flash).pose_end = 15;
                    obj(flash).angle = right ? 90 : 270;
                    place_object_at_sprite(actor, effect_picture_handle(116), flash, -20, 10);
                    // The offset is corrected for a user facing right before the copy is made, so
                    // both flashes share the final position.
                    if (right) obj(flash).x += 22;
                    copy_art_particle(flash, 117, 120, ART_WHITE);
                    for (int k = 0; k < 8; ++k) {
                        const int puff = make_art_particle(14, 14, EFFECT_LAYER_OVER, 10, 10, CENTRE, ADD, 80,
                                                           155155155, 0, 0);
                        BattleObjectRecord& p = obj(puff);
                        // Delays of 0 to 7 frames release one puff per frame.
                        p.frame = -k;
                        p.scale_x_step = p.scale_y_step = 3;
                        p.angle = GetRand(360);
                        p.pose_end = 2;
                        p.vy = -1;
                        place_object_at_sprite(actor, effect_picture_handle(14), puff, -30, 8);
                        if (right) p.x += 10;
                    }
                }
            }
            if (f == L - 7) a.pose = 9;
            if (f >= L - 6) a.pose = 10;
        }
    }
    if (running) {
        ++o.frame;
        if (o.frame > 2) o.phase_a ^= 1;
    }
    if (o.frame >= L) {
        o.type = 0;
        // The closing pose is set whatever the weapon, even if the user holds none.
        if (actor != 0) obj(actor).pose = 10;
    }
}
