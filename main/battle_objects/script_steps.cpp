/*
 * Provides the common steps from which art scripts are built: particles, copies, child rows,
 * camera requests, and the resolving and showing of hits. A script's frame opens with
 * begin_start_script or begin_child_script and goes on only if that returns true, using the
 * pointers it filled in. Children copy owner, target, art slot and chain state from the starting
 * row, so a later strike can resolve the same art. The strike functions resolve first and show the
 * results afterwards. The state shared between the steps lies in g_battle_objects and the unit
 * records.
 */
#include "battle_objects/script_steps.h"

#include "battle/art_execution.h"
#include "battle_objects/effect_common.h"
#include "battle_objects/hit_results.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/result_visuals.h"
#include "shell/run_state.h"
#include "speech/battle_quips.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/items.h"

namespace {

// script_colour treats this value like 0: the art sets no effect colour of its own.
constexpr int NO_COLOUR = 1001001;
constexpr int START_CAMERA_ZOOM = 50;

// Leaves position, owner and start frame alone; the two callers set the position themselves.
void fill_particle(BattleObjectRecord& p, const ParticleSpec& s, int colour) {
    p.type = OBJECT_TYPE_PARTICLE;
    p.picture = s.picture;
    p.lifetime = s.lifetime;
    p.layer = s.layer;
    p.scale_x = s.width;
    p.scale_y = s.height;
    p.anchor = s.anchor;
    p.blend = s.blend;
    p.alpha = s.alpha;
    p.colour = colour;
    p.motion = s.motion;
    p.pose = s.pose;
    p.pose_end = s.pose_end;
    p.flicker = s.flicker;
    p.scale_x_step = s.step_x;
    p.scale_y_step = s.step_y;
}

}  // namespace

// While null, arts go to execute_art. A function set here takes over every resolution made through
// resolve_script_art, with the same five arguments.
void (*g_script_resolver)(int user, int cell, int art_slot, int single, int timing) = nullptr;

void resolve_script_art(int user, int cell, int art_slot, int single, int timing) {
    if (g_script_resolver != nullptr)
        g_script_resolver(user, cell, art_slot, single, timing);
    else
        execute_art(user, cell, art_slot, single, timing);
}

int spawn_spec_particle(const ParticleSpec& s, int colour, int x, int y) {
    const int row = alloc_battle_object();
    BattleObjectRecord& p = g_battle_objects[row];
    fill_particle(p, s, colour);
    p.x = x;
    p.y = y;
    return row;
}

int spawn_spec_particle_on(const ParticleSpec& s, int colour, int sprite, int dx, int dy) {
    const int row = alloc_battle_object();
    fill_particle(g_battle_objects[row], s, colour);
    place_object_at_sprite(sprite, effect_picture_handle(s.picture), row, dx, dy);
    return row;
}

// Sets the colour in every case, unlike art_copy, where a negative colour keeps that of the source
// row.
int clone_particle(int row, int picture, int alpha, int colour) {
    const int copy = clone_battle_object(row);
    BattleObjectRecord& c = g_battle_objects[copy];
    c.picture = picture;
    c.alpha = alpha;
    c.colour = colour;
    return copy;
}

int effect_picture_handle(int picture) {
    return picture >= 0 && picture < EFFECT_PICTURE_COUNT ? g_effect_pictures[picture] : -1;
}

// Stricter than unit_actor_row: the row must still have the actor type. Row 0 stands for no actor,
// so callers test for 0 before they use the result.
int script_actor(int unit_code) {
    const int actor = unit_actor_row(unit_code);
    return actor != 0 && g_battle_objects[actor].type == OBJECT_TYPE_ACTOR ? actor : 0;
}

// Gives 0 both for a cell off the grid and for one whose occupant code is not positive.
int unit_on_cell(int cell) {
    if (!is_battle_cell(cell)) return 0;
    const int code = g_battle_grid[cell].occupant;
    return code > 0 ? code : 0;
}

int actor_on_cell(int cell) {
    const int code = unit_on_cell(cell);
    return code > 0 ? script_actor(code) : 0;
}

// The battle holds a single request, so a later call replaces an earlier one. Without a current
// battle the request is dropped.
void request_script_camera(int zoom, int focus) {
    BattleRecord* b = find_current_battle();
    if (b == nullptr) return;
    b->camera_zoom = zoom;
    b->camera_focus = focus;
}

void face_script_target(int unit_code, int cell) {
    const BattleUnitRecord* u = find_battle_unit(unit_code);
    const int actor = script_actor(unit_code);
    if (u == nullptr || actor == 0 || !is_battle_cell(u->cell) || !is_battle_cell(cell)) return;
    BattleObjectRecord& a = g_battle_objects[actor];
    // Only the x positions count: a target at smaller x gives mirror 0, at larger x mirror 1, and
    // in the same column the actor keeps its facing.
    const int ux = g_battle_grid[u->cell].x, tx = g_battle_grid[cell].x;
    if (ux > tx) a.mirror = 0;
    if (ux < tx) a.mirror = 1;
}

const ArtRecord* script_art(const BattleObjectRecord& o) {
    if (find_battle_unit(o.owner) == nullptr) return nullptr;
    return unit_art_record(o.owner, o.art_slot);
}

// The art's own effect colour comes first, then a fallback of 0 or more, then the element's
// colour. With fallback -1, effect colour 1001001 and element 1 the result is the colour (255, 5,
// 5). Without an art, white stands in for the element's colour.
int script_colour(const ArtRecord* art, int fallback) {
    if (art == nullptr) return fallback < 0 ? COLOUR_WHITE : fallback;
    if (art->effect_colour != 0 && art->effect_colour != NO_COLOUR) return art->effect_colour;
    return fallback < 0 ? get_element_colour(art->element) : fallback;
}

int spawn_script_power_flash(const BattleObjectRecord& o, int lifetime, int size, int value, int pose,
                             int pose_end) {
    const int row = alloc_battle_object();
    BattleObjectRecord& f = g_battle_objects[row];
    f.type = OBJECT_TYPE_POWER_FLASH;
    f.lifetime = lifetime;
    f.layer = EFFECT_LAYER_LOGIC;
    f.scale_x = f.scale_y = size;
    // Copied once, at this moment, so the script row must have its colour before the flash is
    // made.
    f.colour = o.colour;
    f.owner = o.owner;
    f.value = value;
    f.pose = pose;
    f.pose_end = pose_end;
    return row;
}

// True means the frame may be played, also while the row is frozen; the script must look at
// `running` before it does anything that should happen once or advance.
bool begin_start_script(int row, int event, int fallback_colour, ScriptFrame* f) {
    if (!is_object_row(row)) return false;
    BattleObjectRecord& o = g_battle_objects[row];
    // The delay is tested before the unit and the art, so a waiting row is not ended for lacking
    // them until its delay is over.
    if (wait_object_delay(o)) return false;
    BattleUnitRecord* u = find_battle_unit(o.owner);
    const ArtRecord* art = script_art(o);
    if (u == nullptr || art == nullptr) {
        o.type = 0;
        return false;
    }
    f->o = &o;
    f->u = u;
    f->art = art;
    f->actor = script_actor(o.owner);
    f->running = o.frozen == 0;
    // Needs frame 0 and an unfrozen row, so a freeze at the start does not repeat the quip. A
    // negative event means no quip.
    if (o.frame == 0 && f->running && event >= 0)
        trigger_battle_quip(o.owner, event, unit_on_cell(o.target), o.art_slot);
    // Set on every played frame and before the script goes on, so that rows it makes can copy the
    // colour.
    o.colour = script_colour(art, fallback_colour);
    // Renewed on each running frame from 0 on, which holds the unit's wait counter at this value
    // while the script runs.
    if (o.frame >= 0 && f->running) u->wait_counter = SCRIPT_HOLD_WAIT;
    if (o.frame == 0 && f->running && f->actor != 0) request_script_camera(START_CAMERA_ZOOM, f->actor);
    if (o.frame >= 0 && f->running && f->actor != 0) spawn_glow_copy(art->glow, f->actor);
    return true;
}

// `start` is not checked and must be a valid row. The colour is not passed on; spawn_art_child
// adds it. The parent field is what has_live_child searches for.
int spawn_script_child(int start, int type, int lifetime) {
    const BattleObjectRecord& o = g_battle_objects[start];
    const int row = alloc_battle_object();
    BattleObjectRecord& c = g_battle_objects[row];
    c.type = type;
    c.lifetime = lifetime;
    c.layer = EFFECT_LAYER_LOGIC;
    c.owner = o.owner;
    c.target = o.target;
    c.art_slot = o.art_slot;
    c.chain_state = o.chain_state;
    c.parent = start;
    return row;
}

// ---------------------------------------------------------------- steps of the art scripts 62 .. 99
// (their own includes here, so that this block stands apart from the steps above)
#include "battle/timing_inputs.h"
#include "battle_objects/art_scripts.h"
#include "kit/kit.h"

int art_particle(int picture, int lifetime, int size_x, int size_y, int alpha, int colour, int x, int y) {
    const int row = alloc_battle_object();
    BattleObjectRecord& p = g_battle_objects[row];
    p.type = OBJECT_TYPE_PARTICLE;
    p.picture = picture;
    p.lifetime = lifetime;
    p.layer = EFFECT_LAYER_OVER;
    p.scale_x = size_x;
    p.scale_y = size_y;
    p.anchor = 1;
    p.blend = 5;
    p.alpha = alpha;
    p.colour = colour;
    p.pose_end = 2;
    p.x = x;
    p.y = y;
    return row;
}

int art_particle_on(int sprite, int picture, int lifetime, int size_x, int size_y, int alpha, int colour,
                    int dx, int dy) {
    // The position 0, 0 is only a placeholder until the particle is placed at the sprite.
    const int row = art_particle(picture, lifetime, size_x, size_y, alpha, colour, 0, 0);
    place_object_at_sprite(sprite, effect_picture_handle(picture), row, dx, dy);
    return row;
}

int art_copy(int row, int picture, int alpha, int colour) {
    const int copy = clone_battle_object(row);
    BattleObjectRecord& c = g_battle_objects[copy];
    c.picture = picture;
    c.alpha = alpha;
    if (colour >= 0) c.colour = colour;
    return copy;
}

int spawn_art_child(int row, int type, int lifetime) {
    const int child = spawn_script_child(row, type, lifetime);
    g_battle_objects[child].colour = g_battle_objects[row].colour;
    return child;
}

int spawn_art_aura(int row, int lifetime, int size_x, int size_y) {
    // The flash takes one size for both axes, so the height is put right afterwards.
    const int aura = spawn_script_power_flash(g_battle_objects[row], lifetime, size_x, 10, 20, 12);
    g_battle_objects[aura].scale_y = size_y;
    return aura;
}

void art_quip(const BattleObjectRecord& o, int event) {
    trigger_battle_quip(o.owner, event, unit_on_cell(o.target), o.art_slot);
}

// Without an art the script still counts one hit.
int art_script_hits(const ArtRecord* art) { return art == nullptr ? 1 : clamp_art_hit_count(art->hits); }

// Starts at row 1 because 0 means no row. Only direct children count: a child's own child names
// another parent and is not found.
bool has_live_child(int row) {
    for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
        if (r != row && g_battle_objects[r].type > 0 && g_battle_objects[r].parent == row) return true;
    return false;
}

// Scatters the aim by up to about 10 in each direction around the cell and packs both coordinates
// into one number; 0 means the cell is off the grid.
int art_aim_point(int cell) {
    if (!is_battle_cell(cell)) return 0;
    const BattleGridCellRecord& c = g_battle_grid[cell];
    const int x = c.x + 337 + GetRand(20) - 10;
    return pack_object_goal(x, c.y + 304 + GetRand(20) - 10);
}

void show_strike_results(int row, int motion, int start_frame, int frames,
                         void (*before)(int row, int hit_row)) {
    HitResultLook look;
    look.motion = motion;
    look.delay = start_frame;
    look.frames = frames;
    look.popups_at_row = true;
    look.stop_below_one = true;
    show_targeted_results(row, look, [&](int i, HitResultLook& l) {
        // Runs ahead of the hit's own visuals, and before the mirror is read, so a change it makes
        // to the row's facing still reaches the popups.
        if (before != nullptr) before(row, i);
        l.popup_mirror = g_battle_objects[row].mirror;
    });
}

void resolve_strike(int row, int cell, bool close_first, int motion, int start_frame, int frames,
                    void (*before)(int row, int hit_row)) {
    const BattleObjectRecord& o = g_battle_objects[row];
    // The window is closed before the art is resolved, and only for a row whose chain state is 1.
    if (close_first && o.chain_state == 1)
        close_chain_window(cell, unit_code_side(o.owner), unit_code_slot(o.owner));
    // Must come before the results are shown, because they are read from the hits that this step
    // resolves.
    resolve_script_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
    show_strike_results(row, motion, start_frame, frames, before);
}

void resolve_timeline(int row) {
    const BattleObjectRecord& o = g_battle_objects[row];
    resolve_script_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
    // Cleared only after resolving, and skipped if the owner is no longer a unit.
    if (BattleUnitRecord* u = find_battle_unit(o.owner)) u->chain_window = u->chain_ring = 0;
    HitResultLook look;
    look.motion = 2;
    look.popups_at_row = true;
    look.popup_mirror = o.mirror;
    show_hit_results(row, look);
}

// The pose picks the shot: 1 the caller's own, 2 or 3 the field if allowed, 4 the target cell.
// Other poses leave the camera request as it was.
void request_code_camera(const BattleObjectRecord& o, int first_zoom, int first_focus, bool allow_field) {
    if (o.pose == 1) request_script_camera(first_zoom, first_focus);
    if ((o.pose == 2 || o.pose == 3) && allow_field) request_script_camera(100, 0);
    if (o.pose == 4 && is_battle_cell(o.target)) request_script_camera(70, SPRITE_CELL_BASE + o.target);
}

bool begin_child_script(int row, ChildScript* s) {
    if (!is_object_row(row)) return false;
    BattleObjectRecord& o = g_battle_objects[row];
    BattleUnitRecord* u = find_battle_unit(o.owner);
    // Checked before the delay, unlike in begin_start_script: a child without a unit or a valid
    // target cell ends even while it is waiting.
    if (u == nullptr || !is_battle_cell(o.target)) {
        o.type = 0;
        return false;
    }
    if (wait_object_delay(o)) return false;
    s->o = &o;
    s->u = u;
    s->actor = script_actor(o.owner);
    s->running = o.frozen == 0;
    return true;
}
