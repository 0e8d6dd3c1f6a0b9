/*
 * Turns one art into a run of timed strikes. A launcher row holds its unit, spawns child rows on
 * the frames given by strike_launcher_frame, counts them in value, then jumps to a high frame
 * where it releases the unit. A strike row starts in begin_strike, draws on fixed frames, hands
 * its hits to resolve_strike and ends in end_strike. The two sides share row fields: the launcher
 * sets pose, target and sometimes scale_x, which the strike reads as camera choice, aimed cell and
 * size. Steps are tied to exact frames, so a row must pass through them one by one.
 */
#include "battle_objects/strike_launchers.h"

#include <initializer_list>

#include "battle/equipment_wear.h"
#include "battle/timing_inputs.h"
#include "battle_objects/effect_common.h"
#include "battle_objects/launcher_arts.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/result_visuals.h"
#include "battle_objects/script_steps.h"
#include "battle_objects/weapon_strike.h"
#include "field/model/allocators.h"
#include "kit/kit.h"
#include "shell/sound_effects.h"
#include "speech/battle_quips.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/items.h"

namespace {

constexpr int WHITE = COLOUR_WHITE;
constexpr int RED = 255055055;
constexpr int SWEEP_LIMIT = 100;

BattleObjectRecord& obj(int row) { return g_battle_objects[row]; }

// A launcher: its strike, aura, F offset, strike lifetime, re-pick code (0 none), the
// frame it jumps to after its last strike and the frame that releases its unit.
struct StrikeLauncher {
    // Where jump and release are equal, as in 69, the unit is released in the same call that
    // spawns the last strike; in 88 it waits 14 running frames more, from 9000 to 9014.
    int type, strike, aura_life, aura_x, aura_y, offset, life, repick, jump, release;
    bool faces;
};
constexpr StrikeLauncher LAUNCHERS[] = {
    {69, 70, 24, 35, 40, 10, 20, 4, 9000, 9000, true},  {71, 72, 24, 40, 50, 10, 30, 0, 9000, 9000, true},
    {74, 75, 25, 30, 30, 10, 30, 0, 9954, 9990, false}, {80, 81, 25, 40, 40, 0, 25, 0, 9000, 9000, false},
    {88, 89, 25, 40, 40, 16, 45, 0, 9000, 9014, false}, {91, 92, 25, 40, 40, 16, 60, 2, 9000, 9023, false},
};
const StrikeLauncher* launcher_of(int type) {
    for (const StrikeLauncher& s : LAUNCHERS)
        if (s.type == type) return &s;
    return nullptr;
}

// Makes strike k and prepares it for its first run. Pose 1 marks the first strike, which moves the
// camera; later ones get 0, or the repick code when the target was picked anew. art must not be
// null, which run_launcher checks before.
void spawn_strike(int row, const StrikeLauncher& l, int k, const ArtRecord* art) {
    const BattleObjectRecord& o = obj(row);
    const int s = spawn_art_child(row, l.strike, l.life);
    BattleObjectRecord& q = obj(s);
    q.pose = k == 0 ? 1 : 0;
    if (l.repick != 0) {
        const int kind = art_area_kind(*art);
        if (kind >= 6 && kind <= 8) {
            // -1 (no cell) is kept: the strike frees itself on its first run.
            q.target = pick_battle_target(o.owner, o.target, art);
            if (k != 0) q.pose = l.repick;
        }
    }
    switch (l.type) {
        case 69:
            // The sprite number is SPRITE_CELL_BASE plus the cell, so a target of -1 must not get
            // that far. GetRand(32) includes both ends, which makes the shift -16 to 16.
            if (is_battle_cell(q.target)) {
                place_object_at_sprite(SPRITE_CELL_BASE + q.target, effect_picture_handle(32), s, 0, -120);
                q.x += GetRand(32) - 16;
                q.y += GetRand(32) - 16;
            }
            break;
        case 71:
            if (const int actor = script_actor(o.owner)) {
                place_object_at_sprite(actor, effect_picture_handle(94), s, -20, 0);
                q.y += GetRand(32) - 16;
            }
            break;
        case 74: q.parent = 0; break;
        case 80:
            q.link = 1;
            q.scale_x = 50 + GetRand(30);
            break;
        case 88:
            q.link = 1;
            q.scale_x = 40 + GetRand(10);
            break;
        default: break;
    }
}

// The look-ups are redone on each call, so the row frees itself once its unit or art is gone.
// Frozen frames skip the spawns and the counter but still refresh the colour.
void run_launcher(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = obj(row);
    const StrikeLauncher* l = launcher_of(o.type);
    BattleUnitRecord* u = find_battle_unit(o.owner);
    const ArtRecord* art = script_art(o);
    if (l == nullptr || u == nullptr || art == nullptr) {
        o.type = 0;
        return;
    }
    o.colour = script_colour(art, -1);
    if (wait_object_delay(o)) return;
    const bool running = o.frozen == 0;
    const int actor = script_actor(o.owner);
    const int h = art_script_hits(art);
    if (running) {
        u->wait_counter = SCRIPT_HOLD_WAIT;
        if (actor != 0) spawn_glow_copy(art->glow, actor);
    }
    const int f = o.frame;
    if (running && f == 0) {
        art_quip(o, QUIP_ART_START);
        if (actor != 0) request_script_camera(50, actor);
        spawn_art_aura(row, l->aura_life, l->aura_x, l->aura_y);
        if (l->faces) face_script_target(o.owner, o.target);
    }
    // The tint is made with the first star at frame 12 and set back 8 frames, so it comes in at
    // about 20, when that star reaches its own frame 8 and flashes. Its length grows by 20 per
    // hit.
    if (running && o.type == 80 && f == 12) {
        const int tint = spawn_screen_tint(4, 5005005, 0, 20 * h, 3, 4, 0, 255);
        obj(tint).frame = -8;
    }
    if (running && f < LAUNCHER_BAND) {
        const int d = get_art_action_frames(o.owner, o.art_slot);
        // The loop goes on after a spawn because several strikes can be due on one frame: type 71
        // with d = 10 has F = 0, which puts strikes 1 to 9 at frame 20. value stops it at the hit
        // count.
        for (int k = 0; k < 10 && o.value < h; ++k) {
            if (f != strike_launcher_frame(o.type, d, k)) continue;
            spawn_strike(row, *l, k, art);
            if (++o.value >= h) o.frame = l->jump;
        }
    }
    // Tests o.frame and not f, so a launcher that has just jumped is seen in the same call. With
    // release equal to jump this matters, because the counter has moved past that frame by the
    // next running call.
    if (o.frame >= l->jump && o.frame >= LAUNCHER_BAND) {
        if (o.frame == l->release && running) u->action_done = 1;
        // Waiting for the children keeps the row in place for them: run_wave_89 gives up early if
        // its parent is no longer an 88. Type 74 is left out and runs on to LAUNCHER_LAST.
        if (l->type != 74 && o.frame >= l->release && !has_live_child(row)) {
            o.type = 0;
            return;
        }
    }
    if (running) ++o.frame;
    if (o.frame >= LAUNCHER_LAST) o.type = 0;
}

using Strike = ChildScript;  // what a strike works with this frame

// The start of every strike: its delay, its unit and its target (a re-pick that found no
// cell frees it with no hit, grid read or camera), and its chain window at frame 0.
bool begin_strike(int row, int last, Strike* s) {
    if (!begin_child_script(row, s)) return false;
    const BattleObjectRecord& o = *s->o;
    if (s->running && o.frame == 0) open_chain_window(o.owner, row, 0, last);
    return true;
}

// Frees the strike once the counter reaches last_frame, so the last frame worked is one less: a
// lifetime of 20 runs frames 0 to 19. A row already freed is left alone, and a frozen one keeps
// its frame.
void end_strike(int row, int last_frame) {
    BattleObjectRecord& o = obj(row);
    if (o.type == 0) return;
    if (o.frozen == 0) ++o.frame;
    if (o.frame >= last_frame) o.type = 0;
}

// Goes to resolve_strike as a callback and gets an index into g_hit_results. The pose test leaves
// the camera to the first blade.
void falling_blade_camera(int row, int hit_row) {
    if (obj(row).pose != 1) return;
    const int t = script_actor(g_hit_results[hit_row].target);
    if (t != 0) request_script_camera(50, t);
}

void wave_impact(int row, int hit_row) {
    if (!is_shown_hit(g_hit_results[hit_row].result)) return;
    const int actor = script_actor(obj(row).owner);
    const int mirror = actor != 0 ? obj(actor).mirror : 0;
    spawn_slash_impact(20, script_actor(g_hit_results[hit_row].target), 0, 12, 50, 70, obj(row).colour,
                       mirror, 6);
}

// Draws both ends of the drain for one hit row: a red copy of the user's actor and a ring on the
// target. The copy comes from a live actor row, so its frame, scale steps and lifetime are set
// afresh. A missing actor on one side does not stop the other.
void drain_flash(int row, int hit_row) {
    const int oa = script_actor(obj(row).owner);
    if (oa != 0) {
        const int c = clone_battle_object(oa);
        BattleObjectRecord& r = obj(c);
        r.anchor = 0;
        r.blend = 5;
        r.alpha = 250;
        r.lifetime = 6;
        r.frame = 0;
        r.layer = EFFECT_LAYER_OVER;
        r.scale_x_step = r.scale_y_step = 0;
        r.colour = RED;
        r.link = oa;
    }
    const int t = script_actor(g_hit_results[hit_row].target);
    if (t == 0) return;
    const int ring = art_particle_on(t, 10, 12, 100, 100, 150, 5255255, 0, 8);
    BattleObjectRecord& r = obj(ring);
    r.angle = GetRand(360);
    r.scale_x_step = r.scale_y_step = 25;
    r.blend = 6;
    r.flicker = 20;
    r.sound = 20;
}

}  // namespace

// Strike 0 is due at F, the action length less the offset, and later ones follow at a spacing set
// by the type. With d = 40, type 69 gives 30, 45, 55; type 71 gives 30, 50, 77; type 74 gives 30,
// 40, 70; types 88 and 91 give 24, 40, 55. Type 80 ignores d and gives 12, 22, 32.
int strike_launcher_frame(int type, int d, int k) {
    const StrikeLauncher* l = launcher_of(type);
    if (l == nullptr || k < 0 || k > 9) return -1;
    int F = d - l->offset;
    // A short action is held at 0, since the launcher would miss a frame below that: d = 8 with
    // offset 10 gives 0, not -2.
    if (F < 0) F = 0;
    switch (type) {
        case 69: return k == 0 ? F : F + 10 * k + 5;
        case 71: return k == 0 ? F : F + 20 + (k - 1) * (F * 90 / 100);
        case 74: return k == 0 ? F : F * k + 10;
        case 80: return 12 + 10 * k;
        case 88:
        case 91: return k == 0 ? F : F + 1 + 15 * k;
        default: return -1;
    }
}

int sweep_particle_count(int range_group) {
    // Twelve particles per range step plus one at the origin: 3 gives 37, 0 gives 1, and 9 gives
    // 100 because 108 is cut to 99. A negative group counts as 0.
    const int last = 12 * range_group < SWEEP_LIMIT - 1 ? 12 * range_group : SWEEP_LIMIT - 1;
    return (last < 0 ? 0 : last) + 1;
}

// The six entry points share run_launcher, which goes by the type stored in the row. A new
// launcher therefore needs a LAUNCHERS entry and a case in strike_launcher_frame, or it spawns
// nothing.
void run_blade_launcher_69(int row) { run_launcher(row); }
void run_sweep_launcher_71(int row) { run_launcher(row); }
void run_rain_launcher_74(int row) { run_launcher(row); }
void run_star_launcher_80(int row) { run_launcher(row); }
void run_wave_launcher_88(int row) { run_launcher(row); }
void run_drain_launcher_91(int row) { run_launcher(row); }

// Builds up above the aimed cell and lands late: glow at 0, streaks at 14, blade at 16, impact and
// hit at 19. The launcher gives it a lifetime of 20, so 19 is its last frame and a shorter life
// would lose the hit.
void run_falling_blade_70(int row) {
    Strike s;
    if (!begin_strike(row, 10, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int f = o.frame;
    if (s.running && f == 0) {
        if (o.pose == 1) request_script_camera(70, row);
        if (o.pose == 4) request_script_camera(70, SPRITE_CELL_BASE + o.target);
        const int glow = art_particle(10, 30, 80, 80, 120, o.colour, o.x, o.y);
        obj(glow).pose = 3;
        obj(glow).pose_end = 6;
        obj(glow).flicker = 5;
        const int core = art_copy(glow, 32, 240, -1);
        obj(core).scale_x = obj(core).scale_y = 32;
        obj(core).pose_end = 5;
        obj(art_copy(core, 32, 100, WHITE)).sound = 17;
    }
    if (s.running && f == 14) {
        for (int n = 0; n < 10; ++n) {
            const int sx = 30 + GetRand(30);
            const int r = art_particle(33, 8, sx, 30 + GetRand(30), 240, o.colour, o.x, o.y);
            obj(r).frame = -GetRand(5);
            obj(r).angle = GetRand(360);
            obj(r).anchor = 2;
            obj(r).pose = 3;
            obj(r).pose_end = 25;
            obj(r).flicker = 2;
        }
    }
    if (s.running && f == 16) {
        const int blade = art_particle(93, 12, 150, 60, 240, o.colour, o.x, o.y);
        obj(blade).angle = 180;
        obj(blade).anchor = 2;
        obj(blade).mirror = GetRand(100) > 50 ? 1 : 0;
        obj(blade).pose = 3;
        obj(blade).pose_end = 25;
        obj(blade).flicker = 3;
        obj(art_copy(blade, 92, 240, WHITE)).sound = 53;
    }
    if (s.running && f == 19) {
        // spawn_strike placed the row 120 above its cell, so adding 120 brings the impact back to
        // cell height.
        const int spot = art_particle(83, 12, 5, 5, 240, o.colour, o.x, o.y + 120);
        obj(spot).scale_x_step = obj(spot).scale_y_step = 5;
        art_copy(spot, 82, 200, WHITE);
        const int ring = art_particle(78, 10, 40, 20, 120, o.colour, o.x, o.y + 120);
        obj(ring).layer = EFFECT_LAYER_UNDER;
        obj(ring).scale_x_step = 16;
        obj(ring).scale_y_step = 8;
        resolve_strike(row, o.target, true, 2, -1, -1, falling_blade_camera);
    }
    end_strike(row, g_battle_objects[row].lifetime);
}

void run_sweep_72(int row) {
    Strike s;
    if (!begin_strike(row, 10, &s)) return;
    BattleObjectRecord& o = *s.o;
    if (s.running && o.frame == 0) {
        if (o.pose == 1) request_script_camera(100, row);
        const ArtRecord* art = script_art(o);
        // Takes the middle group of three digits: 2003001 / 1000 = 2003, and 2003 % 1000 = 3.
        const int r = art == nullptr ? 0 : art->area / 1000 % 1000;
        const int n = art == nullptr ? 0 : art->range / 1000 % 1000;
        const int count = sweep_particle_count(n);
        const int handle = effect_picture_handle(94);
        int w = 0, ht = 0;
        if (handle >= 0) GetGraphSize(handle, &w, &ht);
        const bool mirrored = s.actor != 0 && obj(s.actor).mirror == 1;
        for (int i = 0; i < count; ++i) {
            // Size grows with distance up to a limit: with r = 1, i = 0 gives 5 by 10, i = 15
            // gives 20 by 40, and the height stays at 64 from i = 27.
            const int sx = i + 5 < 20 ? i + 5 : 20;
            const int sy = 2 * (i + 5) < 32 * (r + 1) ? 2 * (i + 5) : 32 * (r + 1);
            // Particle i starts i / 4 frames late and lives that much less, so near and far ones
            // end close together: with a lifetime of 30, i = 40 waits 10 frames and lives 20 to
            // 26.
            const int p = art_particle(94, o.lifetime - i / 4 + GetRand(6), sx, sy, 100, o.colour, o.x, o.y);
            BattleObjectRecord& q = obj(p);
            q.frame = -(i / 4);
            q.angle = 350 + GetRand(20);
            q.pose = 2;
            q.pose_end = 16;
            q.flicker = 4;
            const int px = sx * w / 100, py = sy * ht / 100;
            q.x += mirrored ? px * i / 10 : -(px * i / 10);
            if (py / 2 > 0) q.y += GetRand(py / 2) - py / 4;
            if (i == 0) q.sound = 51;
        }
    }
    if (s.running && o.frame == 15) resolve_strike(row, o.target, true, 2, -1, -1, nullptr);
    end_strike(row, o.lifetime);
}

void run_rain_cloud_75(int row) {
    Strike s;
    if (!begin_strike(row, 10, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int f = o.frame;
    if (s.running && f <= 19) {
        const bool mirrored = s.actor != 0 && obj(s.actor).mirror == 1;
        if (s.actor != 0) place_object_at_sprite(s.actor, effect_picture_handle(34), row, -180, 0);
        // Set after the placement, which writes y as well, so the cloud keeps one height wherever
        // the user stands.
        o.y = 187;
        if (o.pose == 1) request_script_camera(100, 0);
        for (int n = 0; n < 3; ++n) {
            const int r = alloc_battle_object();
            BattleObjectRecord& d = obj(r);
            d.type = 76;
            d.lifetime = 10 + GetRand(12);
            d.layer = EFFECT_LAYER_LOGIC;
            d.picture = 34;
            d.scale_x = d.scale_y = 40 + GetRand(20);
            d.angle = GetRand(360);
            d.anchor = 1;
            d.blend = 4;
            d.alpha = 255;
            d.pose = 3;
            d.colour = o.colour;
            d.x = o.x + (mirrored ? -GetRand(250) : GetRand(250));
            d.y = o.y;
            d.vx = mirrored ? 2 + GetRand(8) : -2 - GetRand(8);
            d.vy = 10 + GetRand(10);
            // phase_a cycles through 0, 1, 2 on running frames, so the sound comes with one drop
            // in every third frame.
            if (n == 0 && o.phase_a == 0) d.sound = 58;
        }
    }
    if (s.running && f == 10) resolve_strike(row, o.target, true, 2, -1, -1, nullptr);
    if (s.running) o.phase_a = (o.phase_a + 1) % 3;
    end_strike(row, o.lifetime);
}

// Carries the motion of one drop in the logic layer, while a particle copy made at frame 0 is what
// is seen. The copy inherits speed and lifetime and so falls alongside. At the end the row leaves
// splashes and mist at its last place.
void run_drop_76(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = obj(row);
    if (wait_object_delay(o)) return;
    if (o.frozen != 0) return;
    if (o.frame == 0) {
        const int copy = clone_battle_object(row);
        BattleObjectRecord& c = obj(copy);
        c.type = OBJECT_TYPE_PARTICLE;
        c.layer = EFFECT_LAYER_OVER;
        c.frame = 0;
        c.sound = o.sound;
        o.sound = 0;
    }
    ++o.frame;
    if (o.frame > 0) {
        o.x += o.vx;
        o.y += o.vy;
    }
    if (o.frame >= o.lifetime) {
        const int splashes = 3 + GetRand(3);
        for (int n = 0; n < splashes; ++n) {
            const int size = 5 + GetRand(20);
            const int r = art_particle(34, 6 + GetRand(3), size, size, 255, o.colour, o.x, o.y);
            obj(r).angle = GetRand(360);
            obj(r).blend = 4;
            const int angle = GetRand(360);
            move_object_by_angle(angle, r, 0, 3 + GetRand(3));
        }
        const int size = 10 + GetRand(10);
        const int mist = art_particle(14, 6 + GetRand(3), size, size, 120, o.colour, o.x, o.y);
        obj(mist).angle = GetRand(360);
        obj(mist).scale_x_step = obj(mist).scale_y_step = 3;
        o.type = 0;
    }
}

void run_star_burst_81(int row) {
    Strike s;
    if (!begin_strike(row, 8, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int f = o.frame;
    if (s.running && f == 8) {
        place_object_at_sprite(SPRITE_CELL_BASE + o.target, effect_picture_handle(1), row, -10, -30);
        if (o.pose == 1) request_script_camera(70, SPRITE_CELL_BASE + o.target);
        o.x += 5 * GetRand(5);
        o.y += 5 * GetRand(5);
        play_se(19, 1);
        const int flash = art_particle(1, 15, 100, 100, 220, o.colour, o.x, o.y);
        obj(flash).pose = 3;
        obj(flash).pose_end = 5;
        obj(flash).flicker = 5;
        obj(flash).sound = 62;
        for (int a = 0; a < 360; a += 30) {
            const int sx = 30 + GetRand(30);
            const int r = art_particle(0, 15, sx, 50 + GetRand(50), 220, o.colour, o.x, o.y);
            obj(r).frame = -5 - GetRand(3);
            obj(r).angle = a + GetRand(10);
            obj(r).anchor = 2;
            obj(r).scale_x_step = 10;
            obj(r).pose = 3;
            obj(r).flicker = 1;
        }
        const int ring = art_particle(10, 12, 100, 100, 120, o.colour, o.x, o.y);
        // A delay of 12 from frame 8 brings the ring in at frame 20, together with the hit.
        obj(ring).frame = -12;
        obj(ring).scale_x_step = obj(ring).scale_y_step = 20;
        obj(ring).blend = 6;
    }
    if (s.running && f == 20) resolve_strike(row, o.target, true, 1, -1, -1, nullptr);
    end_strike(row, o.lifetime);
}

// Up to frame 12 the wave depends on the user's action; from 13 on it travels by itself. The early
// check that the launcher is still the unit's current action stands before begin_strike, so that a
// wave dropped at frame 0 opens no chain window.
void run_wave_89(int row) {
    if (!is_object_row(row)) return;
    {
        BattleObjectRecord& o = obj(row);
        const BattleUnitRecord* u = find_battle_unit(o.owner);
        if (o.frame >= 0 && o.frame <= 12 && o.frozen == 0 && u != nullptr &&
            (!is_object_row(o.parent) || u->action_object != o.parent || obj(o.parent).type != 88)) {
            o.type = 0;  // the action was replaced
            return;
        }
    }
    Strike s;
    if (!begin_strike(row, 10, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int f = o.frame;
    const int size = o.scale_x;
    if (s.running && f == 0) {
        if (s.actor != 0) place_object_at_sprite(s.actor, effect_picture_handle(1), row, -20, 32);
        o.y += GetRand(20) - 10;
        face_script_target(o.owner, o.target);
    }
    if (s.running && f == 8) {
        const int r = alloc_battle_object();
        BattleObjectRecord& w = obj(r);
        w.type = OBJECT_TYPE_SWING_POSE;
        w.lifetime = 6;
        w.layer = EFFECT_LAYER_LOGIC;
        w.picture = 103;
        w.scale_x = w.scale_y = 25;
        w.blend = 5;
        w.alpha = 240;
        w.colour = o.colour;
        w.motion = 20;
        w.owner = o.owner;
    }
    if (s.running && f == 13) {
        if (o.pose == 1) request_script_camera(70, row);
        if (o.chain_state == 1)
            close_chain_window(s.u->cell, unit_code_side(o.owner), unit_code_slot(o.owner));
        const int body = art_particle(102, 32, size, size, 220, o.colour, o.x, o.y);
        obj(body).anchor = 2;
        obj(body).pose = 1;
        obj(body).flicker = 3;
        obj(body).mirror = s.actor != 0 ? obj(s.actor).mirror : 0;
        obj(body).link = 1;
        obj(body).parent = row;
        const int second = art_copy(body, 101, 160, WHITE);
        obj(second).sound = 21;
        o.pose_end = body;
        o.flicker = second;
    }
    // Rows are handed out again after they end, so type and parent must still match before the
    // stored row is copied.
    if (s.running && f >= 14 && is_object_row(o.pose_end) && obj(o.pose_end).type == OBJECT_TYPE_PARTICLE &&
        obj(o.pose_end).parent == row) {
        const int a = clone_battle_object(o.pose_end);
        BattleObjectRecord& r = obj(a);
        // Clearing link and parent detaches the afterimage from the wave, and clearing frame lets
        // it run its own 8 frames.
        r.link = r.parent = r.frame = r.pose = 0;
        r.pose_end = 5;
        r.lifetime = 8;
        r.alpha = 150;
        r.scale_y = obj(o.pose_end).scale_y * 80 / 100;
    }
    // Moves before the hit is resolved: by frame 20 the wave has taken 7 steps of 16, which makes
    // 112.
    if (s.running && f > 13) o.x += s.actor != 0 && obj(s.actor).mirror == 1 ? 16 : -16;
    if (s.running && f == 20) resolve_strike(row, o.target, false, 1, 0, -1, wave_impact);
    end_strike(row, o.lifetime);
}

void run_drain_92(int row) {
    Strike s;
    if (!begin_strike(row, 10, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int f = o.frame;
    // The actor of the unit on the aimed cell: none when the cell is empty.
    const int ta = actor_on_cell(o.target);
    if (s.running && f == 1 && ta != 0) {
        const int glow = art_particle_on(ta, 1, 25, 100, 100, 120, WHITE, 0, 8);
        obj(glow).angle = GetRand(360);
        obj(glow).blend = 6;
        obj(glow).pose = 3;
        obj(glow).flicker = 20;
        const int core = art_copy(glow, 9, 220, o.colour);
        obj(core).scale_x = obj(core).scale_y = 70;
        obj(core).blend = 5;
        obj(core).sound = 52;
        for (int n = 0; n < 14; ++n) {
            const int r = alloc_battle_object();
            BattleObjectRecord& b = obj(r);
            b.type = 93;
            b.frame = -6 - GetRand(3);
            b.lifetime = 24;
            b.layer = EFFECT_LAYER_LOGIC;
            b.picture = 51;
            b.scale_x = b.scale_y = 10 + GetRand(10);
            b.angle = GetRand(360);
            b.anchor = 1;
            b.blend = 5;
            b.alpha = 240;
            b.colour = RED;
            b.pose = 6;
            b.pose_end = 15;
            b.owner = o.owner;
            b.parent = row;
            place_object_at_sprite(ta, effect_picture_handle(51), r, 0, 8);
            move_object_by_angle(-1, r, 0, 12 + GetRand(5));
            if (s.actor != 0) {
                b.goal = pack_object_goal(obj(s.actor).x + 24, obj(s.actor).y + 24);
                b.value = s.actor;
            }
        }
    }
    if (s.running && f == 8) {
        if (o.pose == 1 && ta != 0) request_script_camera(70, ta);
        if (o.pose == 2) request_script_camera(100, 0);
    }
    if (s.running && f == 22) resolve_strike(row, o.target, true, 1, -1, 100, drain_flash);
    // The end is fixed at 31 and does not follow the lifetime of 60 set by the launcher.
    end_strike(row, 31);
}

// Moves an orb and drags a visible particle copy along with it. Frames 0 to 5 drift with the
// starting speed, frame 6 turns the orb to its goal, and from then on it steps there until it
// touches the user's actor or its lifetime runs out.
void run_homing_orb_93(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = obj(row);
    if (wait_object_delay(o)) return;
    if (o.frozen != 0) return;
    if (o.frame == 0) {
        const int copy = clone_battle_object(row);
        BattleObjectRecord& c = obj(copy);
        c.type = OBJECT_TYPE_PARTICLE;
        c.layer = EFFECT_LAYER_OVER;
        c.parent = 0;
        c.vx = c.vy = 0;
        o.flicker = copy;
        o.link = 1;
    }
    if (o.frame <= 5) {
        o.x += o.vx;
        o.y += o.vy;
    }
    if (o.frame == 6) aim_object_at_point(row, 1, 16);
    const int visible = o.flicker;
    // The copy can end before the orb does, so its row is tested again on each call before being
    // written to.
    const bool has_visible = is_object_row(visible) && obj(visible).type == OBJECT_TYPE_PARTICLE;
    if (o.frame >= 6) {
        step_object_to_point(row, o.vx, o.vy, 2);
        if (o.link > 0 && is_object_row(o.value) && obj(o.value).type > 0 &&
            test_objects_touch(row, o.value)) {
            o.link = 0;
            if (has_visible) {
                obj(visible).vx = obj(visible).vy = 0;
                // Leaves the copy three frames to finish in place: with a lifetime of 24 it jumps
                // to 21.
                obj(visible).frame = obj(visible).lifetime - 3;
            }
            o.type = 0;
            return;
        }
    }
    if (o.frame >= 1 && has_visible) {
        obj(visible).x = o.x;
        obj(visible).y = o.y;
    }
    ++o.frame;
    if (o.frame >= o.lifetime) o.type = 0;
}
