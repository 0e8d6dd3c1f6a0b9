/*
 * Runs the scripts that play support arts, item arts, item use and two kinds of spell. A start row
 * walks its schedule in run_schedule, spawns hit rows with spawn_script_hit and then counts out
 * its last frames; a hit row opens with begin_hit, resolves the art on one fixed frame and closes
 * with end_hit. Item use and the two support timelines do both jobs in one row. The resolution
 * leaves its outcome in the shared g_hit_results, which the display steps read straight after, so
 * no other art may be resolved in between.
 */
#include "battle_objects/support_scripts.h"

#include "battle/art_execution.h"
#include "battle/equipment_wear.h"
#include "battle/timing_inputs.h"
#include "battle_objects/art_scripts.h"
#include "battle_objects/effect_common.h"
#include "battle_objects/hit_results.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/result_visuals.h"
#include "battle_objects/script_steps.h"
#include "battle_objects/weapon_strike.h"
#include "kit/kit.h"
#include "shell/draw.h"
#include "shell/run_state.h"
#include "shell/sound_effects.h"
#include "speech/battle_quips.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/items.h"

namespace {

constexpr int WHITE = COLOUR_WHITE;
constexpr int ITEM_ART_COLOUR = 105255105;
constexpr int HIT_ZOOM = 70;
constexpr int TYPE_ITEM_ICON = 50;
constexpr int DARK_TINT = 5005005;

// ---------------------------------------------------------------- looks
constexpr ParticleSpec ITEM_HIT_BURST = {77, 30, EFFECT_LAYER_OVER, 60, 60, 1, 5, 220, 0, 13, 15, 0, 0, 0};
constexpr ParticleSpec ICON_FLASH = {1, 8, EFFECT_LAYER_OVER, 30, 30, 1, 5, 150, 0, 0, 2, 0, 5, 5};
constexpr ParticleSpec SUPPORT_PILLAR = {62, 20, EFFECT_LAYER_OVER, 80, 150, 2, 5, 250, 0, 1, 2, 2, 0, 0};
constexpr ParticleSpec SUPPORT_SPARKLE = {80, 0, EFFECT_LAYER_OVER, 0, 0, 1, 5, 200, 0, 3, 5, 2, 0, 0};
constexpr ParticleSpec SPELL_PILLAR = {81, 30, EFFECT_LAYER_OVER, 0, 260, 2, 5, 240, 0, 33, 25, 19, 0, 0};
constexpr ParticleSpec NOVA_STREAK = {80, 30, EFFECT_LAYER_OVER, 0, 0, 1, 5, 240, 2, 2, 2, 0, 0, 0};
constexpr ParticleSpec NOVA_FLASH = {1, 60, EFFECT_LAYER_OVER, 50, 50, 1, 5, 180, 0, 1, 2, 2, 2, 2};
constexpr ParticleSpec NOVA_RING = {47, 20, EFFECT_LAYER_OVER, 30, 5, 1, 5, 240, 0, 1, 2, 0, 80, 24};
constexpr ParticleSpec NOVA_CORE = {83, 30, EFFECT_LAYER_OVER, 50, 50, 1, 5, 200, 0, 0, 2, 0, 5, 5};
constexpr int NOVA_STREAKS = 150;

// The support particles by effect code: sparkles for 1 .. 20, rings for 21 .. 35 and
// 40 .. 63 (a ring starts each frame).
struct SupportLook {
    // Codes outside the ranges, such as 0, 36 to 39 and 64 upwards, match no look and spawn
    // nothing. The look that starts at code 1 is treated as the sparkles.
    int first, last;  // effect codes
    int count;
    ParticleSpec spec;
    int sound;  // of the first particle
    int dy;     // offset below the actor's point
};
constexpr SupportLook SUPPORT_LOOKS[] = {
    {1, 20, 10, {11, 0, EFFECT_LAYER_OVER, 0, 0, 1, 5, 200, 0, 0, 15, 2, 0, 0}, 38, 25},
    {21, 35, 8, {47, 12, EFFECT_LAYER_OVER, 30, 30, 1, 5, 100, 0, 0, 2, 0, 7, 7}, 31, 6},
    {40, 63, 8, {47, 12, EFFECT_LAYER_OVER, 100, 100, 1, 6, 150, 5, 0, 0, 0, 0, 0}, 30, 6},
};
constexpr int SPARKLE_COLOURS[] = {155255155, 255155255, 255255155, 155255255};  // codes 1 .. 4
constexpr int SPARKLE_COLOUR_LATER = 155155255;                                  // codes 5 .. 20
constexpr int SMALL_RING_COLOURS[] = {255005005, 5005255,   5255005,   255255005, 255005255,
                                      5255255,   255005005, 5005255,   5255005,   255105005,
                                      255255255, 155005255, 255055055, 55055255,  155255155};  // 21 .. 35
constexpr int LARGE_RING_COLOURS[] = {WHITE,     WHITE,     WHITE,     WHITE,     WHITE,   5255255, 255255005,
                                      255005255, 5005255,   5255005,   WHITE,     WHITE,   WHITE,   WHITE,
                                      255005005, 5255255,   255255005, 255005255, 5155255, WHITE,   105255005,
                                      55255255,  255255055, 105005105};  // 40 .. 63
// support_colour indexes these tables with no further test, so their sizes must fit the code
// ranges: 35 - 21 + 1 = 15 and 63 - 40 + 1 = 24. Code 24, for example, reads entry 3 of the small
// rings.
static_assert(sizeof SMALL_RING_COLOURS / sizeof(int) == 15);
static_assert(sizeof LARGE_RING_COLOURS / sizeof(int) == 24);

int support_colour(int k) {
    if (k >= 1 && k <= 4) return SPARKLE_COLOURS[k - 1];
    if (k >= 5 && k <= 20) return SPARKLE_COLOUR_LATER;
    if (k >= 21 && k <= 35) return SMALL_RING_COLOURS[k - 21];
    if (k >= 40 && k <= 63) return LARGE_RING_COLOURS[k - 40];
    return WHITE;
}

// ---------------------------------------------------------------- shared steps
struct HitFrame {
    BattleObjectRecord* o;
    BattleUnitRecord* u;
    bool running;
};

// The start delay and look-ups of a hit or timeline row; a row whose unit is gone frees
// itself. False when the row does nothing more this frame.
bool begin_hit(int row, HitFrame* h) {
    if (!is_object_row(row)) return false;
    BattleObjectRecord& o = g_battle_objects[row];
    // The delay comes before the unit look-up, so a waiting row whose unit has gone is freed when
    // the delay is over, not earlier.
    if (wait_object_delay(o)) return false;
    BattleUnitRecord* u = find_battle_unit(o.owner);
    if (u == nullptr) {
        o.type = 0;
        return false;
    }
    h->o = &o;
    h->u = u;
    h->running = o.frozen == 0;
    return true;
}

// last_frame itself is still played: with 39 the row runs frames 0 to 39 and is freed when the
// counter reaches 40.
void end_hit(BattleObjectRecord& o, int last_frame) {
    if (o.frozen == 0) ++o.frame;
    if (o.frame > last_frame) o.type = 0;
}

// Spawns hit row i of a start: the type, lifetime, camera pose and the start's fields.
BattleObjectRecord& spawn_script_hit(int start, int type, int lifetime) {
    const BattleObjectRecord& o = g_battle_objects[start];
    const int row = alloc_battle_object();
    BattleObjectRecord& h = g_battle_objects[row];
    h.type = type;
    h.lifetime = lifetime;
    h.layer = EFFECT_LAYER_LOGIC;
    h.owner = o.owner;
    h.target = o.target;
    h.art_slot = o.art_slot;
    h.colour = o.colour;
    h.chain_state = o.chain_state;
    h.parent = start;
    return h;
}

// Walks the hits 0 .. 9 of a start: a due hit (frame_of(i)) is spawned while the start is
// running, value counts it, and after the last one the start jumps to `jump`. A due frame
// below 0 (short action frames) is played at 0, so every start reaches its band.
template <typename FrameOf, typename Spawn>
void run_schedule(const ScriptFrame& f, FrameOf frame_of, Spawn spawn, int jump) {
    BattleObjectRecord& o = *f.o;
    if (o.frame >= SCRIPT_BAND || !f.running) return;
    const int hits = clamp_art_hit_count(f.art->hits);
    // The loop goes on after a spawn because two hits can share a frame: with c = 0 the schedule
    // of magic_hit_frame gives -12 for hit 0, played at 0, and 0 for hit 1 as well.
    for (int i = 0; i < ART_SCRIPT_MAX_HITS && o.value != hits; ++i) {
        int due = frame_of(i);
        if (due < 0) due = 0;
        if (o.frame != due) continue;
        spawn(i);
        if (++o.value == hits) {
            // Skips the rest of the schedule range, so that the start has just the stretch from
            // here to its last frame left to count.
            o.frame = jump;
            break;
        }
    }
}

// The miss sign over the target of hit row i (item use and support timelines).
void spawn_target_miss_sign(int i) {
    const int target = g_hit_results[i].target;
    const int actor = script_actor(target);
    if (actor == 0) return;
    const int row = alloc_battle_object();
    BattleObjectRecord& m = g_battle_objects[row];
    m.type = OBJECT_TYPE_MISS_SIGN;
    m.frame = -3;
    m.lifetime = 30;
    m.layer = EFFECT_LAYER_NUMBERS;
    m.colour = WHITE;
    m.anchor = 1;
    m.scale_x = m.scale_y = 100;
    m.owner = target;
    m.value = DIGIT_PICTURE_MISS;
    place_object_at_sprite(actor, -1, row, 0, 20);
}

// The heal numbers of a support row: green, only for an amount above 0.
void show_heal_numbers(int i) {
    if (g_hit_results[i].damage > 0) show_result_numbers(i, 1);
}

// The user faces the aimed cell and takes pose 6 (casting).
void cast_pose(const BattleObjectRecord& o) {
    face_script_target(o.owner, o.target);
    const int actor = script_actor(o.owner);
    if (actor != 0) g_battle_objects[actor].pose = 6;
}

// The resolution step of the spell hits: execute_art, the chain window closed on a chain
// success, the chain fields cleared.
void resolve_spell(BattleObjectRecord& o, BattleUnitRecord* u) {
    // chain_state is used by the resolution before the window is closed. The two unit fields are
    // cleared whether or not the chain succeeded, so a missed chance does not stay open past the
    // hit.
    resolve_script_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
    if (o.chain_state == 1) close_chain_window(o.target, unit_code_side(o.owner), unit_code_slot(o.owner));
    u->chain_window = 0;
    u->chain_ring = 0;
}

// Two spark bursts at random points near the target's actor.
void spell_sparks(int actor, int colour) {
    // Without an actor there is no point to scatter around. The offsets run from -6 to 54 on both
    // axes.
    if (actor == 0) return;
    const BattleObjectRecord& t = g_battle_objects[actor];
    for (int k = 0; k < 2; ++k) {
        const int x = t.x + GetRand(60) - 6;
        const int y = t.y + GetRand(60) - 6;
        spawn_spark_burst(50, x, y, colour);
    }
}

// The spell hits' display of the resolved rows; popups only for the nova.
void show_spell_results(int row, bool popups) {
    const BattleObjectRecord& o = g_battle_objects[row];
    HitResultLook look;
    look.popups = popups;
    show_hit_results(row, look, [&](int i, HitResultLook&) {
        spell_sparks(script_actor(g_hit_results[i].target), o.colour);
    });
}

// The support timelines 51 and 52: quip, close-up and power flash at 0, resolution at 30,
// end after frame 39.
void run_support_timeline(int row, bool pillar) {
    // Start and hit in one row; pillar selects the look, a pillar with a white copy or 16
    // sparkles. After the resolution, result 2 gives a miss sign, 1 gives the visual and the
    // support result, and other values show nothing.
    ScriptFrame f;
    if (!begin_start_script(row, QUIP_BOOST_GIVEN, -1, &f)) return;
    BattleObjectRecord& o = *f.o;
    if (o.frame == 0 && f.running) {
        spawn_script_power_flash(o, 24, 30, 10, 20, 12);
        cast_pose(o);
    }
    if (o.frame == 30 && f.running) {
        // An empty cell leaves the camera where it is, but the art is resolved all the same.
        const int t0 = actor_on_cell(o.target);
        if (t0 != 0) request_script_camera(HIT_ZOOM, t0);
        resolve_script_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
        for (int i = 0; i < HIT_RESULT_ROWS; ++i) {
            const HitResultRecord& r = g_hit_results[i];
            const int t = script_actor(r.target);
            if (r.result == 2) spawn_target_miss_sign(i);
            if (r.result != 1) continue;
            if (t != 0 && pillar) {
                const int p = spawn_spec_particle_on(SUPPORT_PILLAR, o.colour, t, 0, 50);
                g_battle_objects[p].picture_start = 64063000;
                g_battle_objects[p].picture_end = 63064000;
                const int c = clone_particle(p, 59, 120, WHITE);
                g_battle_objects[c].picture_start = 61060000;
                g_battle_objects[c].picture_end = 60061000;
            }
            for (int j = 0; t != 0 && !pillar && j < 16; ++j) {
                const int s = spawn_spec_particle_on(SUPPORT_SPARKLE, o.colour, t, 0, 35);
                BattleObjectRecord& p = g_battle_objects[s];
                // The delay runs from 0 to 12 frames and tends to grow with j, so the sparkles
                // rise as a stream and not as one puff.
                p.frame = -(GetRand(5) + j / 2);
                p.lifetime = 15 + GetRand(5);
                p.scale_x = p.scale_y = 20 + GetRand(40);
                p.vy = -(3 + GetRand(3));
                p.x += GetRand(32) - 16;
                p.y -= GetRand(5);
            }
            show_support_result(row, i);
        }
    }
    end_hit(o, 39);
}

}  // namespace

// ---------------------------------------------------------------- schedules
int support_hit_frame(int i) { return i == 0 ? 12 : 12 * i + 14; }
// This is also the spacing of the item art hits: c = 40 gives 28, and so starts at 0, 28, 56. A c
// of 13 or less gives 1, which keeps the resolving frame, lifetime - 1, from falling below 0.
int item_art_hit_lifetime(int c) { return c - 12 < 1 ? 1 : c - 12; }
int item_art_hit_frame(int c, int i) { return i * item_art_hit_lifetime(c); }
// With c = 40 the hits start at 28, 40, 68, 96; the first comes 12 frames ahead of c, the lifetime
// of a type-54 hit. A c below 12 gives a negative first frame, which run_schedule plays at 0.
int magic_hit_frame(int c, int i) { return i == 0 ? c - 12 : c + item_art_hit_lifetime(c) * (i - 1); }
// Gives 10, 45, 65, 85: a longer gap after the first hit, then 20 frames between hits.
int nova_hit_frame(int i) { return i == 0 ? 10 : 20 * i + 25; }
// With c = 40 and 3 hits this is 28 * 2 + 40 + 33 = 129, while the last hit starts at 68 and
// resolves 11 frames later, so the backdrop outlasts it.
int magic_backdrop_frames(int c, int hits) { return item_art_hit_lifetime(c) * (hits - 1) + c + 33; }

// ---------------------------------------------------------------- 45, 46: support
void run_art_start_45(int row) {
    ScriptFrame f;
    if (!begin_start_script(row, QUIP_HEAL_GIVEN, -1, &f)) return;
    BattleObjectRecord& o = *f.o;
    if (o.frame == 0 && f.running) spawn_script_power_flash(o, 24, 30, 10, 20, 12);
    const int hits = clamp_art_hit_count(f.art->hits);
    // A one-hit art ends on the first hit, which lives 14 frames and not 12. It therefore jumps to
    // 9970 instead of 9972, which gives the start the two extra frames.
    run_schedule(
        f, support_hit_frame,
        [&](int i) {
            BattleObjectRecord& h = spawn_script_hit(row, 46, i == 0 ? 14 : 12);
            h.motion = i % 3;
            h.pose = HIT_ZOOM;
            h.value = i >= 1 ? 1 : 0;
        },
        hits == 1 ? 9970 : 9972);
    end_hit(o, SCRIPT_LAST_FRAME);
}

// The effect falls on the last frame of the row, l - 1, so the lifetime set by the start is the
// time between turning to the target and the resolution.
void run_support_hit_46(int row) {
    HitFrame h;
    if (!begin_hit(row, &h)) return;
    BattleObjectRecord& o = *h.o;
    const int l = o.lifetime;
    if (o.frame == 0 && h.running) face_script_target(o.owner, o.target);
    if (o.frame == l - 1 && h.running) {
        request_script_camera(o.pose, SPRITE_CELL_BASE + o.target);
        resolve_script_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
        for (int i = 0; i < HIT_RESULT_ROWS; ++i) {
            if (g_hit_results[i].result != 1) continue;
            spawn_heal_ring(g_hit_results[i].target, row);
            show_support_result(row, i);
        }
    }
    end_hit(o, l - 1);
}

// Puts an orbiting ring in the script row's colour on a unit and returns the ring's row. The
// result is 0 when the unit has no actor or the script row is not valid, so test it before writing
// to the row.
int spawn_heal_ring(int unit_code, int script_row) {
    const int actor = script_actor(unit_code);
    if (actor == 0 || !is_object_row(script_row)) return 0;
    const int row = alloc_battle_object();
    BattleObjectRecord& r = g_battle_objects[row];
    r.type = OBJECT_TYPE_ORBIT;
    r.lifetime = 37;
    r.layer = EFFECT_LAYER_LOGIC;
    r.picture = 11;
    r.scale_x = r.scale_y = 80;
    r.blend = 5;
    r.alpha = 240;
    r.colour = g_battle_objects[script_row].colour;
    r.pose = 12;
    r.motion = 1;
    r.vx = 10;
    r.vy = 2;
    r.sound = 38;
    r.owner = unit_code;
    place_object_at_sprite(actor, effect_picture_handle(11), row, 5, -10);
    // The shift for a mirrored actor has to follow the placement, which writes x itself.
    if (g_battle_objects[actor].mirror == 1) g_battle_objects[row].x += 10;
    return row;
}

// ---------------------------------------------------------------- 47, 48: item arts
void run_item_art_start_47(int row) {
    ScriptFrame f;
    if (!begin_start_script(row, QUIP_ITEM_ATTACK, ITEM_ART_COLOUR, &f)) return;
    BattleObjectRecord& o = *f.o;
    const int c = get_art_action_frames(o.owner, o.art_slot);
    // The first swing variant is drawn once; hit i >= 1 uses i mod 4.
    if (o.frame == 0 && f.running) o.motion = GetRand(3);
    // The jump depends on the action length because the last hit lives c - 12 frames: c = 40 jumps
    // to 9956 and c = 60 to 9936, which leaves the start more frames to count. The floor at
    // SCRIPT_BAND keeps a very long action from landing back in the schedule range.
    run_schedule(
        f, [c](int i) { return item_art_hit_frame(c, i); },
        [&](int i) {
            BattleObjectRecord& h = spawn_script_hit(row, 48, item_art_hit_lifetime(c));
            h.motion = i == 0 ? o.motion : i % 4;
            h.pose = i == 0 ? HIT_ZOOM : 0;
        },
        9996 - c < SCRIPT_BAND ? SCRIPT_BAND : 9996 - c);
    end_hit(o, SCRIPT_LAST_FRAME);
}

// Turns the user at frame 0 and resolves at l - 1; with a lifetime of 1 both happen in one call,
// in that order. Results above 0 get the burst, then 1 goes to the support display and the others
// to miss or parry.
void run_item_art_hit_48(int row) {
    HitFrame h;
    if (!begin_hit(row, &h)) return;
    BattleObjectRecord& o = *h.o;
    const int l = o.lifetime;
    if (o.frame == 0 && h.running) cast_pose(o);
    if (o.frame == l - 1 && h.running) {
        // The start gives pose 70 to the first hit and 0 to the rest, so later hits leave the
        // camera alone.
        if (o.pose >= 1 && o.pose <= 100) request_script_camera(o.pose, SPRITE_CELL_BASE + o.target);
        resolve_script_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
        for (int i = 0; i < HIT_RESULT_ROWS; ++i) {
            const HitResultRecord& r = g_hit_results[i];
            if (r.result <= 0) continue;
            const int t = script_actor(r.target);
            if (t != 0) {
                const int b = spawn_spec_particle_on(ITEM_HIT_BURST, o.colour, t, 0, 0);
                g_battle_objects[b].frame = -GetRand(3);
                g_battle_objects[b].angle = GetRand(360);
                g_battle_objects[b].spin = 72;
                g_battle_objects[b].sound = 39;
            }
            if (r.result == 1) {
                show_support_result(row, i);
            } else {
                show_miss_or_parry(row, o.owner, i, 0, o.colour);
            }
        }
    }
    end_hit(o, l - 1);
}

// ---------------------------------------------------------------- 49, 50: item use
void run_item_use_49(int row) {
    // The whole item use is one row: sound and casting pose at 0, icon at 1, effect at 30, end
    // after 49.
    HitFrame h;
    if (!begin_hit(row, &h)) return;
    BattleObjectRecord& o = *h.o;
    const ArtRecord* art = script_art(o);
    if (art == nullptr) {
        o.type = 0;
        return;
    }
    if (o.frame == 0 && h.running) play_se(36, 1);
    o.colour = script_colour(art, WHITE);
    if (o.frame >= 0 && h.running) h.u->wait_counter = SCRIPT_HOLD_WAIT;
    const int actor = script_actor(o.owner);
    if (o.frame == 1 && h.running && actor != 0) {
        const int icon = alloc_battle_object();
        BattleObjectRecord& c = g_battle_objects[icon];
        c.type = TYPE_ITEM_ICON;
        c.lifetime = 30;
        c.layer = EFFECT_LAYER_OVER;
        place_object_at_sprite(actor, -1, icon, -5, -25);  // size still 0: no picture offset
        c.mirror = g_battle_objects[actor].mirror;
        c.scale_x = c.scale_y = 100;
        c.blend = 4;
        c.alpha = 255;
        c.colour = WHITE;
        c.value = art->item;
        c.owner = o.owner;
    }
    if (o.frame == 0 && h.running) cast_pose(o);
    if (o.frame == 30 && h.running) {
        resolve_script_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
        // Arts of a support family skip the hit reaction below but still get their particles and
        // numbers.
        const bool support_art = art_support_family(*art) > 0;
        for (int i = 0; i < HIT_RESULT_ROWS; ++i) {
            const HitResultRecord& r = g_hit_results[i];
            if (r.result == 2) spawn_target_miss_sign(i);
            if (r.result != 1) continue;
            spawn_support_particles(r.target, row);
            if (!support_art) show_hit_reaction(row, o.owner, i, 1, 0, -1, o.colour);
            show_heal_numbers(i);
        }
    }
    end_hit(o, 49);
}

// Draws its icon on frozen frames too; a freeze holds back just the mirror shift and the closing
// flash. A row without an item, value below 1, is freed at once.
void run_item_icon_50(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (o.value < 1) {
        o.type = 0;
        return;
    }
    if (wait_object_delay(o)) return;
    const int l = o.lifetime;
    const bool running = o.frozen == 0;
    // Needs the running test, since a freeze at frame 0 would otherwise move the icon another 28
    // on each call.
    if (o.frame == 0 && running && o.mirror == 1) o.x -= 28;
    if (o.pose == 0 && o.frame == l - 3 && running)
        spawn_spec_particle(ICON_FLASH, o.colour, o.x + 16, o.y + 16);
    const ItemRecord* item = item_row(o.value);
    // The index is checked before g_item_icons is read; an item that is not found lives out its
    // time with no icon drawn.
    if (item != nullptr && item->icon >= 0 && item->icon < ITEM_ICON_COUNT) {
        // The fade over the last three frames works on a local copy, so o.alpha stays the base for
        // each step: 255 gives 191, 127 and 63.
        int alpha = o.alpha;
        if (o.frame == l - 3) alpha = alpha * 75 / 100;
        if (o.frame == l - 2) alpha = alpha * 50 / 100;
        if (o.frame == l - 1) alpha = alpha * 25 / 100;
        set_object_brightness(o.colour);
        draw_graph_rotated(o.angle, o.blend, alpha, o.x, o.y, g_item_icons[item->icon], o.mirror, o.scale_x,
                           o.scale_y, 0);
    }
    end_object_frame(o);
}

void spawn_support_particles(int unit_code, int script_row) {
    if (!is_object_row(script_row)) return;
    const int actor = script_actor(unit_code);
    const ArtRecord* art = script_art(g_battle_objects[script_row]);
    if (actor == 0 || art == nullptr) return;
    // For example, 24000000 gives 24, a small ring, and 5120000 gives 5, a sparkle.
    const int k = art->support_codes / 1000000 % 100;  // the first of the base-100 codes
    for (const SupportLook& look : SUPPORT_LOOKS) {
        if (k < look.first || k > look.last) continue;
        const bool sparkles = look.first == 1;
        for (int j = 0; j < look.count; ++j) {
            const int row = spawn_spec_particle_on(look.spec, support_colour(k), actor, 0, look.dy);
            BattleObjectRecord& p = g_battle_objects[row];
            if (j == 0) p.sound = look.sound;
            // Rings keep the look as it stands and differ by start frame, 0 to -7, so the eight
            // open one after another on the same spot.
            if (!sparkles) {
                p.frame = -j;
                continue;
            }
            p.frame = -GetRand(5);
            p.lifetime = 15 + GetRand(5);
            p.scale_x = p.scale_y = 20 + GetRand(40);
            p.angle = GetRand(360);
            p.vy = -(1 + GetRand(3));
            p.x += GetRand(32) - 16;
            p.y -= GetRand(10);
        }
        return;
    }
}

// ---------------------------------------------------------------- 51, 52: support timelines
void run_support_pillar_51(int row) { run_support_timeline(row, true); }
void run_support_sparkle_52(int row) { run_support_timeline(row, false); }

// ---------------------------------------------------------------- 53, 54: spell
void run_magic_start_53(int row) {
    ScriptFrame f;
    if (!begin_start_script(row, QUIP_ART_START, -1, &f)) return;
    BattleObjectRecord& o = *f.o;
    const int c = get_art_action_frames(o.owner, o.art_slot);
    const int hits = clamp_art_hit_count(f.art->hits);
    if (o.frame == 0 && f.running) {
        spawn_script_power_flash(o, 24, 40, 15, 30, 12);
        spawn_screen_tint(4, DARK_TINT, 30, magic_backdrop_frames(c, hits), 3, 4, 0, 255);
    }
    run_schedule(
        f, [c](int i) { return magic_hit_frame(c, i); }, [&](int) { spawn_script_hit(row, 54, 12); }, 9972);
    // The last hit is spawned in the call that jumps to 9972. Thirteen running frames later the
    // unit is released, after that hit has reached its own frame 11 and resolved.
    if (o.frame == 9985 && f.running) f.u->action_done = 1;
    end_hit(o, SCRIPT_LAST_FRAME);
}

// The chain window covers frames 0 to 10 and the art resolves at 11, after the window has run. The
// camera moves at 7 and the pillar comes up at 10, one frame ahead of the result.
void run_magic_pillar_hit_54(int row) {
    HitFrame h;
    if (!begin_hit(row, &h)) return;
    BattleObjectRecord& o = *h.o;
    if (o.frame == 0 && h.running) open_chain_window(o.owner, row, 0, 10);
    if (o.frame == 7 && h.running) request_script_camera(HIT_ZOOM, SPRITE_CELL_BASE + o.target);
    // The grid is indexed by the target, so the cell is tested first; a target off the grid loses
    // the visuals but still reaches the resolution.
    if (o.frame == 10 && h.running && is_battle_cell(o.target)) {
        const ArtRecord* art = script_art(o);
        const int cells = art == nullptr ? 0 : art->area / 1000 % 1000;
        // r is drawn once and used for both the pillar and the orbit, which keeps the two in line.
        const int cx = g_battle_grid[o.target].x, r = GetRand(25);
        const int p = spawn_spec_particle(SPELL_PILLAR, o.colour, cx + 341 + r, 577);
        // The width follows the area: cells = 2 gives 360, the wide copy 432 and the white core
        // 345 after integer division.
        g_battle_objects[p].scale_x = (cells + 1) * 120;
        const int wide = clone_battle_object(p);
        g_battle_objects[wide].scale_x = g_battle_objects[p].scale_x * 120 / 100;
        const int core = clone_particle(wide, g_battle_objects[wide].picture, 200, WHITE);
        g_battle_objects[core].scale_x = g_battle_objects[wide].scale_x * 80 / 100;
        g_battle_objects[core].link = 40;
        const int orbit = alloc_battle_object();
        BattleObjectRecord& b = g_battle_objects[orbit];
        b.type = OBJECT_TYPE_ORBIT;
        b.lifetime = 24;
        b.layer = EFFECT_LAYER_LOGIC;
        b.picture = 14;
        b.scale_x = b.scale_y = 60;
        b.blend = 5;
        b.alpha = 200;
        b.colour = o.colour;
        b.pose = 12;
        b.flicker = 5;
        b.link = 1;
        b.motion = 2;
        b.vx = 20;
        b.vy = -18;
        b.x = cx + 316 + r;
        b.y = 577;
        clone_particle(orbit, 13, 120, WHITE);
    }
    if (o.frame == 11 && h.running) {
        resolve_spell(o, h.u);
        show_spell_results(row, false);
    }
    end_hit(o, 11);
}

// ---------------------------------------------------------------- 55, 56: great spell
void run_magic_start_55(int row) {
    ScriptFrame f;
    if (!begin_start_script(row, QUIP_ART_START, -1, &f)) return;
    BattleObjectRecord& o = *f.o;
    const int hits = clamp_art_hit_count(f.art->hits);
    if (o.frame == 0 && f.running) {
        spawn_script_power_flash(o, 24, 50, 15, 40, 12);
        spawn_screen_tint(4, DARK_TINT, 0, hits * 25 + 95, 3, 4, 0, 255);
    }
    // A hit of this spell lives 100 frames against 12 for type 54, so the jump goes 88 lower, to
    // 9884 instead of 9972, and the start runs that much longer.
    run_schedule(
        f, nova_hit_frame, [&](int) { spawn_script_hit(row, 56, 100); }, 9884);
    end_hit(o, SCRIPT_LAST_FRAME);
}

// One hit that takes 100 frames: the visuals are spawned together at frame 10 with start delays,
// the chain window lies at 60 to 75, the core swells from 85 and the art resolves at 95.
void run_magic_nova_hit_56(int row) {
    HitFrame h;
    if (!begin_hit(row, &h)) return;
    BattleObjectRecord& o = *h.o;
    if (o.frame == 0 && h.running) open_chain_window(o.owner, row, 60, 75);
    if (o.frame == 10 && h.running) {
        request_script_camera(100, SPRITE_CELL_BASE + o.target);
        int px = 0, py = 0;
        get_sprite_point(SPRITE_CELL_BASE + o.target, &px, &py, 0);
        for (int i = 0; i < NOVA_STREAKS; ++i) {
            const int s = spawn_spec_particle(NOVA_STREAK, o.colour, px, py);
            BattleObjectRecord& p = g_battle_objects[s];
            // Six streaks share each delay, so the 150 are spread over 0 to 24 frames.
            p.frame = -(i / 6);
            p.scale_x = 100 + GetRand(50);
            p.scale_y = 2 * p.scale_x;
            if (i == 0) p.sound = 41;
            move_object_by_angle(-1, s, 1, 20 + GetRand(10));
        }
        // The delays count from frame 10: the flash comes in at about 30, the ring at 60 as the
        // chain window opens, and the core at 75 as it ends.
        g_battle_objects[spawn_spec_particle(NOVA_FLASH, o.colour, px, py)].frame = -20;
        g_battle_objects[spawn_spec_particle(NOVA_RING, o.colour, px, py)].frame = -50;
        const int core = spawn_spec_particle(NOVA_CORE, o.colour, px, py);
        // Set before the core is cloned, so that the glow takes over the same delay.
        g_battle_objects[core].frame = -65;
        // link, and picture_start below, keep the rows of the core and the glow so that the
        // swelling from frame 85 can find them.
        o.link = core;
        const int glow = clone_particle(core, 82, 180, WHITE);
        g_battle_objects[glow].sound = 42;
        o.picture_start = glow;
    }
    // Eleven frames add 5 to the growth step each time, 55 in all, so the growth speeds up towards
    // the hit. The type tests skip a particle that has already ended.
    if (o.frame >= 85 && o.frame <= 95 && h.running) {
        if (is_object_row(o.link) && g_battle_objects[o.link].type == OBJECT_TYPE_PARTICLE) {
            g_battle_objects[o.link].scale_x_step += 5;
            g_battle_objects[o.link].scale_y_step += 5;
        }
        if (is_object_row(o.picture_start) &&
            g_battle_objects[o.picture_start].type == OBJECT_TYPE_PARTICLE) {
            BattleObjectRecord& g = g_battle_objects[o.picture_start];
            g.alpha = g.alpha + 5 > 240 ? 240 : g.alpha + 5;
            g.scale_x_step += 5;
            g.scale_y_step += 5;
        }
    }
    if (o.frame == 95 && h.running) {
        resolve_spell(o, h.u);
        show_spell_results(row, true);
    }
    end_hit(o, 99);
}
