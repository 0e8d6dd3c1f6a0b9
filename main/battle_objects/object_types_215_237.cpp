/*
 * Runs one frame of a battle object row per call: starts follow a frame schedule and create hit or
 * projectile rows, and those rows play the effects and resolve the art. A start counts the hits it
 * has made in its value field, which is also the index of the next hit, and start_child() ties
 * each new row to it through parent. After the last hit the start's frame jumps to a high band,
 * where it either runs out a fixed tail or waits until no live row names it as parent. Control
 * comes in through dispatch_object_types_215_237(), which picks the handler by the row's type.
 * Most steps compare the frame for equality, so a frame that is skipped or changed out of turn
 * loses its step.
 */
#include "battle_objects/object_types_215_237.h"

#include <initializer_list>

#include "battle/battle_grid.h"
#include "battle/battle_setup.h"
#include "battle/equipment_wear.h"
#include "battle/timing_inputs.h"
#include "battle_objects/art_script_frame.h"
#include "battle_objects/art_scripts.h"
#include "battle_objects/effect_common.h"
#include "battle_objects/hit_results.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/object_types_221_237.h"
#include "battle_objects/projectile_arts.h"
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

constexpr int ADD = 5;
constexpr int VOLLEY_PROJECTILE = 214;
constexpr int BOLT_PROJECTILE = 67;
constexpr int BOLT_ART_KIND = 164;
constexpr int SHOT_LAUNCH = 13;  // projectiles fly from this frame on
// Being neither positive, 0 nor -1, this value keeps a stray shot out of the hit test, the
// after-hit step and the release of its parent in run_shot().
constexpr int STRAY_SHOT = -2;   // hits_left of a 229 with no target
// Upper bound of the scan in children_gone(). A child in a row at or above it would go unnoticed,
// and its start would be freed too early.
constexpr int CHILD_SCAN_ROWS = 3000;

// The index is not checked, so entry points that read a row before their script check test
// is_object_row() first.
BattleObjectRecord& obj(int row) { return g_battle_objects[row]; }
int larger(int a, int b) { return a > b ? a : b; }

// The element colour of the art's element, `none` when it has none.
int element_colour_or(const BattleObjectRecord& o, int none) {
    // Both a missing art and element 0 lead to the fallback colour.
    const ArtRecord* a = script_art(o);
    return a != nullptr && a->element > 0 ? get_element_colour(a->element) : none;
}

// The start cues of frame 0: the art-start line, zoom 50 on the user, pose 0 when asked.
void start_cues(const ArtScript& s, bool pose0, int event = QUIP_ART_START) {
    // The equality test makes the cues fire on one frame, and a start still counting up through
    // negative frames stays silent. Without a user sprite only the line is spoken, since the
    // camera and the pose need an actor.
    if (!s.running || s.o->frame != 0) return;
    trigger_battle_quip(s.o->owner, event, unit_on_cell(s.o->target), s.o->art_slot);
    if (s.actor != 0) {
        request_script_camera(ART_START_ZOOM, s.actor);
        if (pose0) obj(s.actor).pose = 0;
    }
}

void hold_user(const ArtScript& s) {
    // Written again on each running frame from 0 on, so the user's wait cannot run out while the
    // start is still at work. The start delay, at negative frames, does not hold the user.
    if (s.running && s.o->frame >= 0) s.u->wait_counter = ART_USER_HOLD_WAIT;
}

void glow_user(const ArtScript& s) {
    if (s.running && s.o->frame >= 0 && s.actor != 0) spawn_glow_copy(s.art->glow, s.actor);
}

// The child wait of a start from frame 9000 on: no live row names it as parent, so it ends.
// Row 0, the full table's sink, never counts as a child.
bool children_gone(int row) {
    // Freeing a row sets its type to 0 and may leave its parent number behind, so the type has to
    // be tested along with the parent.
    for (int r = 1; r < CHILD_SCAN_ROWS; ++r)
        if (r != row && obj(r).type > 0 && obj(r).parent == row) return false;
    return true;
}

// The end of a start that waits for its children: the chain flag at `release`, then from
// `wait_from` on the row is freed once no child lives; frame + 1 unless frozen.
void finish_waiting_start(const ArtScript& s, int release, int wait_from) {
    // Callers jump the frame to the band and call this in the same pass, so a release equal to the
    // band fires at once. The child test does not look at running, so a frozen start can still
    // end. The frame keeps counting during the wait, which makes ART_START_FREE a time limit: at
    // that frame the row is freed even if a child still lives.
    BattleObjectRecord& o = *s.o;
    if (s.running && o.frame == release) s.u->action_done = 1;
    if (o.frame >= wait_from && children_gone(s.row)) {
        o.frame = ART_START_FREE;
        o.type = 0;
        return;
    }
    if (s.running) ++o.frame;
    if (o.frame >= ART_START_FREE) o.type = 0;
}

// A type-15 weapon swing of the user.
int weapon_swing(const BattleObjectRecord& o, int lifetime, int size, int alpha, int style, int se) {
    // The swing row reuses general fields: motion carries the style and pose carries the se
    // argument. Its colour and owner come from the calling row, so the caller's colour must be
    // settled first.
    const int w = alloc_battle_object();
    BattleObjectRecord& sw = obj(w);
    sw.type = OBJECT_TYPE_SWING_POSE;
    sw.lifetime = lifetime;
    sw.layer = EFFECT_LAYER_LOGIC;
    sw.picture = 103;
    sw.scale_x = sw.scale_y = size;
    sw.blend = ADD;
    sw.alpha = alpha;
    sw.colour = o.colour;
    sw.motion = style;
    sw.pose = se;
    sw.owner = o.owner;
    return w;
}

// A hit row of a start: frame 0, layer 1, the start's words, parent the start.
int start_child(int start, int type, int lifetime) {
    // The parent link is what keeps a waiting start alive. A child that has done its work can
    // clear its own parent to let the start go while it plays on. Variant, zoom and hits left are
    // not set here; callers that need them fill them in afterwards.
    const BattleObjectRecord& o = obj(start);
    const int row = alloc_battle_object();
    BattleObjectRecord& h = obj(row);
    h.type = type;
    h.lifetime = lifetime;
    h.layer = EFFECT_LAYER_LOGIC;
    h.owner = o.owner;
    h.target = o.target;
    h.art_slot = o.art_slot;
    h.chain_state = o.chain_state;
    h.colour = o.colour;
    h.parent = start;
    return row;
}

// ---------------------------------------------------------------- area volleys 215, 216

void run_area_volleys(int row, int type) {
    // The row is checked before anything else because the fallback colour passed to
    // enter_art_start() already reads it.
    if (!is_object_row(row)) return;
    ArtScript s{};
    if (!enter_art_start(row, element_colour_or(obj(row), 180177203), &s)) return;
    BattleObjectRecord& o = *s.o;
    const int hits = art_start_hit_count(*s.art);
    hold_user(s);
    start_cues(s, true);
    if (s.running && type == 216 && o.frame == 0) {
        spawn_art_aura(row, 20, 30, 30);
        spawn_screen_tint(4, ART_DARK, 0, 12 * hits + 30, 0, 4, 0, 255);
    }
    // phase_a runs 0, 1, 2, 3 and wraps at the end of each running call, so one glow copy appears
    // every fourth frame and not on each one.
    if (s.running && o.phase_a == 0 && s.art->glow > 0 && s.actor != 0) spawn_glow_copy(s.art->glow, s.actor);
    if (s.running && type == 216 && o.frame == 20) weapon_swing(o, 6, 25, 240, 20, 0);
    // First due frame and spacing for launch_volley_projectile(). Type 215 fires its volleys at
    // frames 5, 10, 21, 32 and so on, type 216 at 20, 25, 40, 55.
    const int b = type == 215 ? 5 : 20;
    const int step = type == 215 ? 11 : 15;
    if (s.running && o.frame < ART_START_BAND) {
        // Each volley index is offered on every frame and the launch function turns down those not
        // due. The due frames all differ, so at most one volley leaves per call. Indices beyond
        // the hit count never get their turn, because the frame jumps to the band as soon as
        // enough volleys are counted.
        for (int i = 0; i < ART_START_MAX_HITS; ++i) {
            int launched = 0;
            launch_volley_projectile(i, row, o.target, b, step, &launched);
            // The aimed cell goes first and is fired at even when empty. The loop after it adds
            // the other occupied cells inside the art's area and skips the aimed one, which would
            // otherwise be shot twice.
            for (int g = 0; g < BATTLE_GRID_CELLS; ++g) {
                if (g == o.target || g_battle_grid[g].occupant <= 0) continue;
                if (test_cell_outside_art_area(g, o.owner, o.art_slot, o.target) != 0) continue;
                launch_volley_projectile(i, row, g, b, step, &launched);
            }
            // launched is shared by all cells of the volley, so a volley over five units still
            // counts as one hit.
            if (launched != 0) ++o.value;
            if (type == 215 ? o.value == hits : o.value >= hits) {
                o.frame = ART_START_BAND;
                break;
            }
        }
    }
    const bool was_running = s.running;
    finish_waiting_start(s, ART_START_BAND, ART_START_BAND);
    // The type test leaves the phase alone when finish_waiting_start() has just freed the row.
    if (was_running && o.type == type) o.phase_a = (o.phase_a + 1) % 4;
}

// ---------------------------------------------------------------- weapon-speed starts 217, 218

void run_weapon_speed_start(int row, int type) {
    ArtScript s{};
    if (!enter_art_start(row, 240105105, &s)) return;
    BattleObjectRecord& o = *s.o;
    hold_user(s);
    glow_user(s);
    start_cues(s, true);
    if (s.running && o.frame == 0 && s.actor != 0) {
        int x = 0, y = 0;
        get_sprite_point(s.actor, &x, &y, 5);
        // Six sparks start one frame apart through their negative frames. Each has a copy whose
        // lifetime is two frames shorter, and one copy alone carries the sound so that it is not
        // played six times over.
        for (int k = 0; k < 6; ++k) {
            const int p = art_particle(1, GetRand(3) + 10, 30, 30, 80, o.colour, x, y);
            obj(p).frame = -k;
            obj(p).angle = GetRand(360);
            obj(p).scale_x_step = obj(p).scale_y_step = 8;
            const int c = art_copy(p, 78, 80, -1);
            obj(c).scale_x = obj(c).scale_y = 15;
            obj(c).lifetime -= 2;
            obj(c).sound = k == 0 ? 128 : 0;
        }
    }
    // The first hit comes at frame 6 and lasts the full action length c; later ones last d, 70
    // percent of c but at least 1. With c = 20, d is 14 and the hits fall at 6, 26, 40 and 54,
    // each beginning where the one before it ends.
    const int hits = art_start_hit_count(*s.art);
    if (s.running && o.frame >= 0 && o.frame < ART_START_BAND && o.value < hits) {
        const int c = get_art_action_frames(o.owner, o.art_slot);
        const int d = larger(c * 70 / 100, 1);
        const int i = o.value;
        const int due = i == 0 ? 6 : c + 6 + d * (i - 1);
        if (o.frame == due) {
            // Type 217 chooses the hit by the user's weapon, while 218 makes the same hit with any
            // weapon.
            const int kind = type == 217 ? weapon_speed_hit_type(unit_weapon_kind(o.owner)) : 39;
            const int hit = start_child(row, kind, i == 0 ? c : d);
            BattleObjectRecord& h = obj(hit);
            object_variant(h) = i % 4;
            object_hit_zoom(h) = i == 0 ? 50 : 0;
            object_first_hit(h) = i == 0 ? 1 : 0;
            // Type 138 gets a fixed lifetime of 90, so the action length travels in picture_start
            // instead: c for the first hit, 10 for the rest. Its zoom word is also set to 1 or 0
            // here, replacing the 50 given above.
            if (kind == 138) {
                object_hits_left(h) = 1;
                h.lifetime = 90;
                h.picture_start = i == 0 ? c : 10;
                object_hit_zoom(h) = i == 0 ? 1 : 0;
            }
            ++o.value;
            // The jump leaves as many frames before ART_START_END_RUN as the last hit lives. It
            // must read the lifetime after the change for type 138, or the start would not allow
            // for the longer row.
            if (o.value >= hits) o.frame = ART_START_END_RUN - h.lifetime;
        }
    }
    finish_art_start(s);
}

// ---------------------------------------------------------------- projectile starts 219, 228

void spawn_shot(int row, int type, int i, int first_zoom, int area_zoom, const ArtRecord* art) {
    // first_zoom goes to shot 0 alone, but area_zoom overrides it on every shot of an area art of
    // kind 6 to 8, where each shot also gets its own target. The shot is counted even if its
    // re-pick finds nobody, so the start's schedule moves on regardless.
    BattleObjectRecord& o = obj(row);
    const int shot = start_child(row, type, 60);
    BattleObjectRecord& p = obj(shot);
    object_variant(p) = i % 3;
    object_hits_left(p) = 1;
    object_hit_zoom(p) = i == 0 ? first_zoom : 0;
    const int kind = art_area_kind(*art);
    if (kind >= 6 && kind <= 8) {
        // A re-pick that finds no unit gives -1: the shot frees itself on its first call.
        p.target = pick_battle_target(o.owner, o.target, art);
        object_hit_zoom(p) = area_zoom;
    }
    ++o.value;
}

}  // namespace

int weapon_speed_hit_type(int weapon_kind) {
    // Kinds 6 and 8 lead to type 138, which run_weapon_speed_start() sets up differently from the
    // other hits. Any number not listed, 0 included, gives 42.
    switch (weapon_kind) {
        case 1:
        case 2:
        case 3:
        case 5:
        case 7: return 3;
        case 4: return 21;
        case 6:
        case 8: return 138;
        default: return 42;
    }
}

int projectile_start_shot_frame(int c, int i) {
    // Shot 0 leaves 14 frames before the action length c is up, because a shot spends its first
    // frames at the user and flies from its frame 13. Later shots are at least 11 frames apart: c
    // = 20 gives 6, 20, 31 and 42, while c = 30 gives 16, 30, 46 and 62. A c below 14 makes the
    // first value negative.
    const int e = c - 14;
    return i == 0 ? e : c + larger(e, 11) * (i - 1);
}

void launch_volley_projectile(int volley, int start, int cell, int b, int s, int* launched) {
    if (!is_object_row(start)) return;
    BattleObjectRecord& o = obj(start);
    // The gap after volley 0 is 5 frames and from then on s. With b = 20 and s = 15, volley 2 is
    // due at 15 * 1 + 20 + 5 = 40.
    const int due = volley == 0 ? b : s * (volley - 1) + b + 5;
    if (o.frame != due || o.frozen != 0 || !is_battle_cell(cell)) return;
    const ArtRecord* art = script_art(o);
    // An art of this type sends bolts in place of the usual projectile. Bolts carry no zoom of
    // their own; each one asks for the full view when it is launched.
    const bool bolt = art != nullptr && art->art_type == BOLT_ART_KIND;
    const int row = start_child(start, bolt ? BOLT_PROJECTILE : VOLLEY_PROJECTILE, 60);
    BattleObjectRecord& p = obj(row);
    // A random delay of up to four frames keeps the projectiles of one volley from moving in step.
    p.frame = -GetRand(4);
    p.target = cell;
    object_variant(p) = 0;
    object_hit_zoom(p) = 0;
    object_hits_left(p) = 1;
    // The first projectile of a volley alone gets the zoom, so that several rows do not pull the
    // camera at once. The flag also tells the caller that the volley has left.
    if (*launched == 0) {
        if (!bolt) object_hit_zoom(p) = 70;
        *launched = 1;
    }
    if (bolt) request_script_camera(100, 0);
}

void run_object_type_215(int row) { run_area_volleys(row, 215); }
void run_object_type_216(int row) { run_area_volleys(row, 216); }
void run_object_type_217(int row) { run_weapon_speed_start(row, 217); }
void run_object_type_218(int row) { run_weapon_speed_start(row, 218); }

void run_object_type_219(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = obj(row);
    // Shots are looked at on every call, the start delay included.
    if (o.type == 219 && o.frozen == 0 && o.frame < ART_START_BAND) {
        const ArtRecord* art = script_art(o);
        if (art != nullptr) {
            const int hits = art_start_hit_count(*art);
            const int c = get_art_action_frames(o.owner, o.art_slot);
            const int i = o.value;
            // Shot 0 due before the row's first frame (a short action) leaves on that frame.
            const bool due = i == 0 ? o.frame >= projectile_start_shot_frame(c, 0)
                                    : o.frame == projectile_start_shot_frame(c, i);
            if (i < hits && due) {
                spawn_shot(row, 220, i, 1, 4, art);
                // Jumping here rather than at the end lets the same call reach the band step
                // below. The shot just made names this row as parent, so the start stays until
                // that shot lets go.
                if (o.value == hits) o.frame = ART_START_BAND;
            }
        }
    }
    ArtScript s{};
    if (!enter_art_start(row, element_colour_or(o, 0), &s)) return;
    hold_user(s);
    glow_user(s);
    start_cues(s, false);
    if (s.running && o.frame == 0) spawn_art_aura(row, 20, 30, 30);
    finish_waiting_start(s, ART_START_BAND, ART_START_BAND);
}

void run_object_type_228(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = obj(row);
    if (o.type == 228 && o.frozen == 0 && o.frame < ART_START_BAND) {
        const ArtRecord* art = script_art(o);
        if (art != nullptr) {
            const int hits = art_start_hit_count(*art);
            const int i = o.value;
            // The schedule does not depend on the action length: shots leave at frames 5, 10, 16,
            // 22 and then every 6 frames.
            if (i < hits && o.frame == (i == 0 ? 5 : 6 * i + 4)) {
                spawn_shot(row, 229, i, 50, 70, art);
                if (o.value == hits) o.frame = ART_START_BAND;
            }
        }
    }
    ArtScript s{};
    if (!enter_art_start(row, element_colour_or(o, 180177203), &s)) return;
    hold_user(s);
    if (s.running && o.phase_a == 0 && s.art->glow > 0 && s.actor != 0) spawn_glow_copy(s.art->glow, s.actor);
    start_cues(s, true);
    if (s.running && o.frame == 0)
        spawn_screen_tint(4, 0, 30, 20 * art_start_hit_count(*s.art) + 30, 0, 4, 0, 255);
    const bool was_running = s.running;
    finish_waiting_start(s, ART_START_BAND, ART_START_BAND);
    if (was_running && o.type == 228) o.phase_a = (o.phase_a + 1) % 4;
}

// ---------------------------------------------------------------- projectiles 220, 229

namespace {

// A shot stores the row numbers of its particles, and such a row may have been freed and given to
// something else. Type and parent together confirm that it is still the shot's own before it is
// cloned or cut short.
bool own_particle(int part, int row) {
    return is_object_row(part) && obj(part).type == OBJECT_TYPE_PARTICLE && obj(part).parent == row;
}

// hits_left steers the shot: 1 means it can still hit, 0 that the hit is spent, -1 that it is
// finished and released its start, and STRAY_SHOT that it flies without a target. pose_end and
// flicker hold the rows of its two particles from frame 12 on.
void run_shot(int row, int type) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = obj(row);
    ChildScript c{};
    if (!begin_child_script(row, &c)) return;
    const bool running = c.running;
    const bool stray = object_hits_left(o) == STRAY_SHOT;
    // Until launch the shot depends on its start: the parent must still be the user's current
    // action and of a type that fires this shot. If the user's action has been replaced, the shot
    // vanishes unfired. From frame 13 on it flies on without this check.
    if (o.frame < SHOT_LAUNCH && running) {
        const int start = o.parent;
        const bool own =
            is_object_row(start) && c.u->action_object == start &&
            (type == 220 ? obj(start).type == 219 : (obj(start).type == 228 || obj(start).type == 230));
        if (!own) {
            o.type = 0;
            return;
        }
    }
    if (o.frame == 0 && running) {
        open_chain_window(o.owner, row, 0, 11);
        if (c.actor != 0)
            place_object_at_sprite(c.actor, effect_picture_handle(51), row, type == 220 ? -16 : -14,
                                   type == 220 ? -2 : -7);
        // The target is used as an index without a check, so it must be a real cell by this frame.
        // The random offset is drawn once and packed into goal, so that shots at one cell spread
        // out yet each keeps a fixed aim.
        const BattleGridCellRecord& g = g_battle_grid[o.target];
        const int jitter_x = GetRand(20);
        const int jitter_y = GetRand(20);
        o.goal = pack_object_goal(g.x + 327 + jitter_x, g.y + 294 + jitter_y);
        if (type == 220) face_script_target(o.owner, o.target);
    }
    // For type 229 the word is a zoom value, requested on every running frame so that the camera
    // follows the shot. For type 220 it is a code, read at frame 12: 1 follows the shot, 3 gives
    // the full view and 4 goes to the target cell.
    const int zoom = object_hit_zoom(o);
    if (type == 229 && running && zoom >= 1 && zoom <= 100) request_script_camera(zoom, row);
    if (running && o.frame == 1) {
        aim_object_at_point(row, 1, type == 220 ? 14 : 30);
        // A stray skips the wait at the user and goes almost straight to the launch step at frame
        // 12.
        if (stray) o.frame = 11;
    }
    if (type == 220 && running && o.frame == 8)
        weapon_swing(o, 6, 30, 240, object_variant(o) == 1 ? 21 : 20, 0);
    if (running && o.frame == 12) {
        if (type == 229 && c.actor != 0) obj(c.actor).pose_end = 0;
        if (zoom == 1) request_script_camera(70, row);
        if (zoom == 3) request_script_camera(100, 0);
        if (zoom == 4) request_script_camera(70, SPRITE_CELL_BASE + o.target);
        if (o.chain_state == 1)
            close_chain_window(c.u->cell, unit_code_side(o.owner), unit_code_slot(o.owner));
        // The particles made here get the shot's remaining frames as lifetime, so they end about
        // when it does; a lifetime of 60 gives the streak 47. link and parent are set before the
        // white copy is taken, because own_particle() accepts the copy only if it carries the same
        // parent.
        if (type == 220) {
            const int streak = art_particle(25, o.lifetime - 13, 30, 40, 240, o.colour, o.x, o.y);
            obj(streak).angle = 270;
            obj(streak).pose = 1;
            obj(streak).link = 1;
            obj(streak).parent = row;
            o.pose_end = streak;
            o.flicker = art_copy(streak, 17, 240, ART_WHITE);
            if (c.actor != 0) {
                const int flash = art_particle_on(c.actor, 10, 12, 10, 40, 200, o.colour, -16, -2);
                obj(flash).scale_x_step = 2;
                obj(flash).scale_y_step = 8;
                obj(flash).mirror = obj(c.actor).mirror;
                obj(flash).sound = 129;
            }
        } else {
            const int flash = art_particle(10, 8, 30, 30, 180, o.colour, o.x, o.y);
            obj(flash).angle = GetRand(360);
            obj(flash).scale_x_step = obj(flash).scale_y_step = 25;
            obj(flash).sound = 118;
            if (!stray) {
                const int glow = art_particle(1, 12, 100, 100, 160, o.colour, o.x, o.y);
                obj(glow).angle = GetRand(360);
                obj(glow).pose_end = 15;
                obj(glow).flicker = 20;
                const int c1 = art_copy(glow, 32, 220, ART_WHITE);
                obj(c1).scale_x = obj(c1).scale_y = 40;
                const int c2 = art_copy(c1, 32, 220, ART_WHITE);
                obj(c2).scale_x = obj(c2).scale_y = 24;
            }
            const int head = art_particle(1, o.lifetime - 12, 40, 40, 50, o.colour, o.x, o.y);
            obj(head).angle = GetRand(360);
            obj(head).pose_end = 15;
            obj(head).flicker = 20;
            obj(head).link = 1;
            obj(head).parent = row;
            o.pose_end = head;
            const int white = art_copy(head, 9, 220, ART_WHITE);
            obj(white).scale_x = obj(white).scale_y = 10;
            o.flicker = white;
        }
    }
    if (running && o.frame >= SHOT_LAUNCH) {
        if (type == 220 && own_particle(o.pose_end, row)) {
            // One smaller clone per frame forms the trail. Clearing link and parent cuts it loose
            // from the shot, and frame 0 with a short lifetime lets it fade on its own where it
            // was dropped.
            const int dot = clone_battle_object(o.pose_end);
            BattleObjectRecord& t = obj(dot);
            t.scale_x = t.scale_x * 70 / 100;
            t.scale_y = t.scale_y * 70 / 100;
            t.frame = 0;
            t.lifetime = 6;
            t.link = 0;
            t.parent = 0;
            t.pose = 0;
            t.pose_end = 5;
            t.alpha = 200;
            t.picture = 25;
        }
        if (type == 229) {
            // Both particles are cloned at six points back along the path to close the gaps a fast
            // shot would leave. With vx = 3000 the ghosts lie 0, 5, 10, 15, 20 and 25 behind the
            // shot. Multiplying before the division keeps the small steps from being rounded away,
            // and the sound is cleared so that ghosts stay silent.
            for (int i = 0; i < 6; ++i) {
                for (int part : {o.pose_end, o.flicker}) {
                    if (!own_particle(part, row)) continue;
                    const int ghost = clone_battle_object(part);
                    BattleObjectRecord& t = obj(ghost);
                    t.x = o.x - i * o.vx / 600;
                    t.y = o.y - i * o.vy / 600;
                    t.frame = 0;
                    t.lifetime = GetRand(4) + 8;
                    t.sound = 0;
                    t.link = 0;
                    t.parent = 0;
                }
            }
        }
    }
    // The shot moves before it is tested, so a hit is judged at the position it has reached in
    // this frame. Spent and stray shots move on but are not tested.
    if (running && o.frame >= SHOT_LAUNCH) step_object_to_point(row, o.vx, o.vy, 2);
    if (running && o.frame >= SHOT_LAUNCH && object_hits_left(o) > 0)
        test_projectile_hit(row, type == 220 ? 9 : 4, type == 220 ? 20 : 15);
    // A stray bursts at a random moment once it is far enough across, below x 566 for side 0 or
    // above 546 for side 1. Setting hits_left to -1 ends its stray state, so the burst happens
    // once.
    if (stray && running && o.frame >= 12 && GetRand(100) < 30) {
        const int side = c.u->side_flag;
        if ((side == 0 && o.x < 566) || (side == 1 && o.x > 546)) {
            spawn_burst_impact(15, o.x, o.y, o.colour);
            object_hits_left(o) = -1;
        }
    }
    // Runs once after the hit, since it moves the state on to -1. A 220 stops dead and its
    // particles skip to their last four frames; a 229 keeps its speed and flies on.
    if (object_hits_left(o) == 0) {
        if (type == 220) {
            o.vx = o.vy = 0;
            for (int part : {o.pose_end, o.flicker})
                if (own_particle(part, row)) obj(part).frame = obj(part).lifetime - 4;
        }
        if ((type == 229 && zoom > 0) || (type == 220 && zoom == 1))
            request_script_camera(70, SPRITE_CELL_BASE + o.target);
        object_hits_left(o) = -1;
    }
    // With the parent cleared, children_gone() no longer counts this row, so the start can end
    // while the rest of the shot plays out.
    if (object_hits_left(o) == -1) o.parent = 0;
    end_object_frame(o);
}

}  // namespace

void run_object_type_220(int row) { run_shot(row, 220); }
void run_object_type_229(int row) { run_shot(row, 229); }

// ---------------------------------------------------------------- fixed-schedule starts

namespace {

struct FixedStart {
    int type, hit_type, colour;
};

// The hit i of a fixed-schedule start: due frame and lifetime (c and d for 233).
void fixed_hit(int type, int i, int c, int d, int* due, int* lifetime) {
    // Type 222 has hits at 0, 10, 20 that live 60 frames and may overlap. Type 224 has them at 0,
    // 15, 30, and type 226 at 0, 20, 35, 50, each as long as the gap to the next. For 233 with c =
    // 20 and d = 14 they fall at 0, 20, 34 and 48.
    switch (type) {
        case 222: *due = 10 * i, *lifetime = 60; break;
        case 224: *due = 15 * i, *lifetime = 15; break;
        case 226: *due = i == 0 ? 0 : 15 * i + 5, *lifetime = i == 0 ? 20 : 15; break;
        default: *due = i == 0 ? 0 : c + d * (i - 1), *lifetime = i == 0 ? c : d; break;
    }
}

void run_fixed_start(int row, int type) {
    if (!is_object_row(row)) return;
    int fallback = type == 224 ? 180105105 : type == 226 ? 200100200 : 255055055;
    // The one fallback that reads the row, which is why the row number is checked first.
    if (type == 222) fallback = element_colour_or(obj(row), 0);
    ArtScript s{};
    if (!enter_art_start(row, fallback, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int hits = art_start_hit_count(*s.art);
    hold_user(s);
    if (type == 224 && s.running && o.frame >= 0 && s.actor != 0) spawn_glow_copy_rgb(s.actor, o.colour);
    if ((type == 226 || type == 233) && s.running && o.frame >= 0 && s.actor != 0) glow_user(s);
    start_cues(s, type == 233, type == 226 ? QUIP_ITEM_ATTACK : QUIP_ART_START);
    if (s.running && o.frame == 0) {
        if (type == 222) spawn_screen_tint(4, 0, 30, 10 * (hits + 1), 0, 4, 0, 255);
        if (type == 226) spawn_screen_tint(4, o.colour, 100, 10 * hits + 15, 0, 4, 0, 255);
        if (type == 233) spawn_screen_tint(4, 0, 30, 10 * hits + 15, 0, 4, 0, 255);
    }
    if (s.running && o.frame >= 0 && o.frame < ART_START_BAND && o.value < hits) {
        // Both lengths are kept at 1 or more so that no two hits share a due frame. A call makes
        // one hit and wants an exact match, so a second hit due on the same frame would never be
        // made and the start would not reach its end. The other types ignore c and d.
        const int c = type == 233 ? larger(get_art_action_frames(o.owner, o.art_slot), 1) : 0;
        const int d = larger(c * 70 / 100, 1);
        const int i = o.value;
        int due = 0, lifetime = 0;
        fixed_hit(type, i, c, d, &due, &lifetime);
        if (o.frame == due) {
            // Each start is directly followed by its hit type: 222 makes 223, 224 makes 225, 226
            // makes 227 and 233 makes 234.
            const int hit_type = type + 1;
            const int hit = start_child(row, hit_type, lifetime);
            BattleObjectRecord& h = obj(hit);
            // Types 224 and 233 open with a random variant and then go through 0 to 3 by hit
            // index, so a series does not begin the same way each time.
            object_variant(h) = type == 222                                      ? 0
                                : ((type == 224 || type == 233) && o.frame == 0) ? GetRand(3)
                                                                                 : i % 4;
            // The 1 of type 222 is a code that the hit 223 tests for, while 70 and 50 are handed
            // over as zoom values.
            const int first_zoom = type == 222 ? 1 : type == 226 ? 70 : 50;
            object_hit_zoom(h) = i == 0 ? first_zoom : 0;
            if (type == 233) object_first_hit(h) = i == 0 ? 1 : 0;
            ++o.value;
            if (o.value >= hits) {
                o.frame = type == 222 ? ART_START_BAND : type == 224 ? 9969 : ART_START_END_RUN - lifetime;
            }
        }
    }
    if (type == 222) {
        // The later frames hold back both the release of the chain and the child wait, so the row
        // lingers for a while after its last hit even when its children are already gone.
        finish_waiting_start(s, 9030, 9040);
        return;
    }
    // An item art releases nobody by its start.
    if (type != 226 && s.running && o.frame == ART_START_RELEASE) s.u->action_done = 1;
    if (s.running) ++o.frame;
    if (o.frame >= ART_START_FREE) {
        // The leap left the user beside its last target.
        if (type == 224) place_unit_sprite(o.owner);
        o.type = 0;
    }
}

void spark_ring(int x, int y, int colour, int picture) {
    // Twelve sparks at steps of 30 degrees, 0 to 330, close the full circle; size, lifetime and
    // speed vary for each spark.
    for (int k = 0; k < 12; ++k) {
        const int spark = art_particle(picture, GetRand(4) + 12, 0, 0, 240, colour, x, y);
        obj(spark).scale_x = obj(spark).scale_y = GetRand(30) + 30;
        obj(spark).pose_end = 5;
        move_object_by_angle(30 * k, spark, 0, GetRand(3) + 3);
    }
}

}  // namespace

void run_object_type_222(int row) { run_fixed_start(row, 222); }
void run_object_type_224(int row) { run_fixed_start(row, 224); }
void run_object_type_226(int row) { run_fixed_start(row, 226); }
void run_object_type_233(int row) { run_fixed_start(row, 233); }

void run_object_type_223(int row) {
    // The row works to its own short timeline: chain window at frame 0, burst at the user at 1,
    // result at 5, end at 10. It frees itself long before the lifetime of 60 that its start gives
    // it, so that start is not kept waiting.
    ArtScript s{};
    if (!enter_art_hit(row, &s)) return;
    BattleObjectRecord& o = *s.o;
    if (s.running && o.frame == 0) open_chain_window(o.owner, row, 0, 10);
    if (s.running && o.frame == 1) {
        if (s.actor != 0) place_object_at_sprite(s.actor, effect_picture_handle(1), row, 0, 0);
        const int big = art_particle(1, 12, 80, 80, 150, o.colour, o.x, o.y);
        obj(big).layer = EFFECT_LAYER_UNDER;
        obj(big).angle = GetRand(360);
        obj(big).flicker = 20;
        const int copy = art_copy(big, 134, 100, -1);
        obj(copy).layer = EFFECT_LAYER_OVER;
        for (int k = 0; k < 6; ++k) {
            const int ring = art_particle(10, GetRand(3) + 11, 0, 0, 120, o.colour, o.x, o.y);
            obj(ring).frame = -GetRand(4);
            obj(ring).scale_x = obj(ring).scale_y = GetRand(10) + 20;
            obj(ring).angle = GetRand(360);
            obj(ring).scale_x_step = obj(ring).scale_y_step = GetRand(5) + 10;
            if (k == 0) obj(ring).sound = 19;
        }
    }
    if (s.running && o.frame == 5) {
        if (object_hit_zoom(o) == 1) request_script_camera(100, 0);
        // The art is resolved first because show_hit_results() and its callback work on the
        // results this leaves behind.
        resolve_art_hit(s);
        HitResultLook look;
        look.delay = -1;
        look.frames = 20;
        look.popups_at_row = true;
        look.stop_at_empty = true;
        show_hit_results(row, look, [&](int h, HitResultLook& l) {
            // An emptied aimed cell: the sparks go to the cell's point.
            place_object_at_sprite(art_target_sprite(o.target), effect_picture_handle(1), row, 0, 0);
            // Read after the row has been moved to the aimed cell, since until then its position
            // is still the one at the user. Flash, copy and sparks share this one random point.
            const int x = o.x + GetRand(20) - 10, y = o.y + GetRand(20) - 10;
            const int flash = art_particle(1, GetRand(3) + 10, 0, 0, 200, o.colour, x, y);
            obj(flash).frame = -GetRand(2);
            obj(flash).scale_x = obj(flash).scale_y = GetRand(20) + 80;
            obj(flash).angle = GetRand(360);
            obj(flash).pose = 3;
            obj(flash).pose_end = 15;
            const int white = art_copy(flash, 19, 240, ART_WHITE);
            // The copy takes 60 percent of the size just drawn, so a flash of 90 gets a core of 54
            // and the two keep their proportion.
            obj(white).scale_x = obj(white).scale_y = obj(flash).scale_x * 60 / 100;
            obj(white).sound = 12;
            spark_ring(x, y, o.colour, 8);
            l.popup_mirror = o.mirror;
        });
    }
    if (s.running) ++o.frame;
    if (o.frame >= 10) o.type = 0;
}

void run_object_type_225(int row) {
    ArtScript s{};
    if (!enter_art_hit(row, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int f = o.frame;
    const int target = art_target_actor(o.target);
    if (s.running && s.actor != 0) {
        BattleObjectRecord& a = obj(s.actor);
        // Taken before frame 0 may turn the user, which does no harm because dir is first used at
        // frame 1, when it is read again.
        const int dir = a.mirror == 0 ? 1 : -1;
        if (f == 0) {
            open_chain_window(o.owner, row, 4, 14);
            // An emptied aimed cell: the leap goes to the cell's point.
            int tx = 0, ty = 0;
            if (target != 0) {
                tx = obj(target).x;
                ty = obj(target).y;
            } else {
                get_sprite_point(ART_SPRITE_CELL + o.target, &tx, &ty, 0);
            }
            // The user turns toward the target and is set 40 to its near side. When both share the
            // same x the old facing stays. The ground height is stored here, so the rise and fall
            // of a.y that follow leave it alone.
            if (a.x > tx) a.mirror = 0;
            if (a.x < tx) a.mirror = 1;
            a.x = tx + (a.mirror == 0 ? 40 : -40);
            a.y = ty + 1;
            actor_ground_y(a) = a.y;
        }
        if (f == 1) {
            a.pose = 17;
            a.x += 5 * dir;
        }
        if (f == 3) play_se(76, 1);
        // Four frames of 15 lift the user by 60 and frames 10 to 13 bring it down by as much, so
        // it lands at its starting height. Seen with mirror 0, x goes from 40 beside the target to
        // 45 and then back by 4 * 25 to -55, which carries the user past the target.
        if (f >= 3 && f <= 6) {
            a.pose = o.phase_a == 0 ? 1 : 2;
            a.y -= 15;
        }
        if (f == 7) play_se(33, 1);
        if (f >= 10 && f <= 13) {
            a.pose = 6;
            a.x -= 25 * dir;
            a.y += 15;
        }
        if (f == 14) a.pose = 17;
    }
    // The result falls on the last frame of the descent, and the camera follows one frame later.
    if (s.running && f == 13) {
        resolve_art_hit(s);
        const int mirror = s.actor != 0 ? obj(s.actor).mirror : 0;
        HitResultLook look;
        look.popups = false;
        show_hit_results(row, look, [&](int h, HitResultLook&) {
            const int t = script_actor(g_hit_results[h].target);
            if (t != 0) spawn_hit_spark(h, t, 80, 80, o.colour, mirror, 37);
        });
    }
    if (s.running && f == 14) apply_hit_camera(s);
    // Flips between 0 and 1 so that the rise alternates between poses 1 and 2.
    if (s.running && f >= 3) o.phase_a = 1 - o.phase_a;
    finish_art_hit(s);
}

void run_object_type_227(int row) {
    ArtScript s{};
    if (!enter_art_hit(row, &s)) return;
    BattleObjectRecord& o = *s.o;
    if (s.running && o.frame == 0) {
        face_art_target(s);
        if (s.actor != 0) {
            obj(s.actor).pose = 6;
            place_object_at_sprite(s.actor, effect_picture_handle(47), row, 0, 0);
        }
        for (int k = 0; k < 10; ++k) {
            const int p = art_particle(47, GetRand(3) + 16, 0, 0, 140, o.colour, o.x, o.y);
            obj(p).frame = -k;
            obj(p).scale_x = obj(p).scale_y = GetRand(10) + 20;
            obj(p).angle = GetRand(360);
            obj(p).scale_x_step = obj(p).scale_y_step = GetRand(2) + 8;
            if (k == 0) obj(p).sound = 131;
        }
    }
    // The result comes on the last frame of the hit, so it moves with the lifetime from the start:
    // frame 19 for the first hit of 20 frames, frame 14 for the later ones of 15.
    if (s.running && o.frame == o.lifetime - 1) {
        apply_hit_camera(s);
        resolve_script_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
        // The result list ends at the first row with target 0 or at its full length. A target
        // without a sprite gets no flash, but its result is still shown.
        for (int h = 0; h < HIT_RESULT_ROWS && g_hit_results[h].target != 0; ++h) {
            const HitResultRecord& r = g_hit_results[h];
            const int t = script_actor(r.target);
            if (t != 0) {
                const int flash = art_particle_on(t, 1, 12, 60, 60, 220, o.colour, 0, 0);
                obj(flash).frame = -GetRand(3);
                obj(flash).angle = GetRand(360);
                obj(flash).pose_end = 16;
                obj(flash).flicker = 20;
                obj(flash).sound = 39;
            }
            if (r.result == 1) {
                show_support_result(row, h);
            } else {
                show_miss_or_parry(row, o.owner, h, 0, o.colour);
            }
        }
    }
    finish_art_hit(s);
}

void run_object_type_234(int row) {
    ArtScript s{};
    if (!enter_art_hit(row, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int l = o.lifetime;
    if (s.running && o.frame == 0) {
        open_chain_window(o.owner, row, 0, l * 85 / 100);
        // Must come before the swing and before the variant is stored in value, so that the swing
        // and the slash at the end agree on the direction.
        if (object_variant(o) == 3 && unit_weapon_kind(o.owner) == 5) object_variant(o) = 0;
        if (s.actor != 0) obj(s.actor).y += 1;
        face_art_target(s);
        weapon_swing(o, l, 40, 250, object_variant(o), object_first_hit(o) == 1 ? 5 : 0);
        o.value = object_variant(o);
    }
    // Reached only by hits that live 19 frames or more; a shorter one ends with the user still
    // moved.
    if (s.running && o.frame == 18) place_unit_sprite(o.owner);
    if (s.running && o.frame == l - 1) {
        apply_hit_camera(s);
        resolve_art_hit(s);
        static const int ANGLES[4] = {20, 110, 330, 160};
        // The direction stored at frame 0 is forced into 0 to 3 because it indexes ANGLES.
        // Directions 1 and 3 turn the picture against the user's facing, and the popups take the
        // same mirror as the slash.
        const int dir = o.value >= 0 && o.value <= 3 ? o.value : 0;
        const int user_mirror = s.actor != 0 ? obj(s.actor).mirror : 0;
        const int mirror = dir == 1 || dir == 3 ? 1 - user_mirror : user_mirror;
        HitResultLook look;
        look.popups_at_row = true;
        look.popup_mirror = mirror;
        show_hit_results(row, look, [&](int h, HitResultLook&) {
            const HitResultRecord& r = g_hit_results[h];
            const int t = script_actor(r.target);
            const BattleUnitRecord* tu = find_battle_unit(r.target);
            // Prefers the target's sprite, then the cell of its unit. If there is neither, the row
            // is not moved and the slash appears where the row already stands.
            const int sprite = t != 0 ? t : tu != nullptr ? ART_SPRITE_CELL + tu->cell : 0;
            if (sprite != 0) place_object_at_sprite(sprite, effect_picture_handle(112), row, 0, 0);
            const int slash = art_particle(112, 10, 16, 50, 220, o.colour, o.x, o.y);
            obj(slash).scale_x_step = 10;
            obj(slash).scale_y_step = 25;
            obj(slash).pose_end = 25;
            obj(slash).angle = ANGLES[dir];
            obj(slash).mirror = mirror;
            const int white = art_copy(slash, 111, 200, ART_WHITE);
            obj(white).scale_x = 8;
            obj(white).scale_y = 25;
            obj(white).sound = 13;
            const int flash = art_particle(10, 10, 30, 10, 220, o.colour, o.x, o.y);
            obj(flash).scale_x_step = obj(flash).scale_y_step = 20;
        });
    }
    finish_art_hit(s);
}

// A positive size is a lower bound, so 40 gives sparks from 40 up to 80. Zero or less is used as
// it is, which keeps GetRand() from being called with such a value. The ring starts at the plain
// size and grows, and it alone carries the sound.
void spawn_impact_effect_16(int x, int y, int colour, int size) {
    for (int k = 0; k < 12; ++k) {
        const int spark = art_particle(14, GetRand(6) + 12, 0, 0, 240, colour, x, y);
        const int n = size > 0 ? size + GetRand(size) : size;
        obj(spark).scale_x = obj(spark).scale_y = n;
        obj(spark).pose_end = 5;
        move_object_by_angle(30 * k, spark, 0, GetRand(3) + 3);
    }
    const int ring = art_particle(10, 16, size, size, 150, colour, x, y);
    obj(ring).scale_x_step = obj(ring).scale_y_step = 10;
    obj(ring).sound = 125;
}

void dispatch_object_types_215_237(int row) {
    // The type is read once per call, so a handler that frees or changes its row does not bring on
    // a second one. A row already at type 0 falls to the default. The row number is used as an
    // index here before any handler can check it, so the caller must pass a valid one.
    switch (g_battle_objects[row].type) {
        case 215: run_object_type_215(row); break;
        case 216: run_object_type_216(row); break;
        case 217: run_object_type_217(row); break;
        case 218: run_object_type_218(row); break;
        case 219: run_object_type_219(row); break;
        case 220: run_object_type_220(row); break;
        case 221: run_object_type_221(row); break;
        case 222: run_object_type_222(row); break;
        case 223: run_object_type_223(row); break;
        case 224: run_object_type_224(row); break;
        case 225: run_object_type_225(row); break;
        case 226: run_object_type_226(row); break;
        case 227: run_object_type_227(row); break;
        case 228: run_object_type_228(row); break;
        case 229: run_object_type_229(row); break;
        case 230: run_object_type_230(row); break;
        case 231: run_object_type_231(row); break;
        case 232: run_object_type_232(row); break;
        case 233: run_object_type_233(row); break;
        case 234: run_object_type_234(row); break;
        case 235: run_object_type_235(row); break;
        case 236: run_object_type_236(row); break;
        case 237: run_object_type_237(row); break;
        default: run_unhandled_object(row); break;
    }
}
