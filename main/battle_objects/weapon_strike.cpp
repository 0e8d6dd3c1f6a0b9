/*
 * Runs a weapon blow from swing to result and builds the particle groups that hits leave behind.
 * The strike handler opens the chain window and spawns a separate swing row on frame 0; on its
 * last frame it calls the resolver, then goes through the hit results and puts a picture chosen by
 * weapon kind on each struck actor. The slash, cut and ring spawners share one pattern: a main
 * particle is styled and placed, cloned into a second layer or more, and ringed with sparks. Later
 * layers take their point from the main particle, so its placement has to be finished first.
 */
#include "battle_objects/weapon_strike.h"

#include "battle/art_execution.h"
#include "battle/battle_setup.h"
#include "battle/timing_inputs.h"
#include "battle_objects/effect_common.h"
#include "battle_objects/hit_results.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/result_visuals.h"
#include "kit/kit.h"
#include "shell/run_state.h"

namespace {

int effect_handle(int picture) {
    // A picture number outside the table gives -1, the same handle the strike passes when it
    // places its own row.
    return picture >= 0 && picture < EFFECT_PICTURE_COUNT ? g_effect_pictures[picture] : -1;
}

// A type-2 particle on layer 2, centred, additive, placed at the sprite.
int impact_particle(int sprite, int picture, int start_frame, int lifetime, int size_x, int size_y) {
    const int row = alloc_battle_object();
    BattleObjectRecord& p = g_battle_objects[row];
    p.type = OBJECT_TYPE_PARTICLE;
    p.layer = EFFECT_LAYER_OVER;
    p.anchor = 1;
    p.blend = 5;
    p.picture = picture;
    p.frame = start_frame;
    p.lifetime = lifetime;
    p.scale_x = size_x;
    p.scale_y = size_y;
    place_object_at_sprite(sprite, effect_handle(picture), row, 0, 0);
    return row;
}

void shift_randomly(int row) {
    // GetRand includes its upper bound, so the shift is -7 to 7 across and -10 to 10 down.
    g_battle_objects[row].x += GetRand(14) - 7;
    g_battle_objects[row].y += GetRand(20) - 10;
}

int clone_with(int source, int picture, int alpha, int colour, int sound) {
    // Only picture, alpha, colour and sound are set here; the rest comes from the source row, so
    // its position, angle, scale and flicker must be final before this call.
    const int row = clone_battle_object(source);
    BattleObjectRecord& c = g_battle_objects[row];
    c.picture = picture;
    c.alpha = alpha;
    c.colour = colour;
    c.sound = sound;
    return row;
}

// Twelve sparks flying out every 30 degrees from the main picture's point.
void spawn_twelve_sparks(int main_row, int start_frame, int colour) {
    // Read after the callers have moved the main picture, which keeps the sparks centred on it.
    const int x = g_battle_objects[main_row].x, y = g_battle_objects[main_row].y;
    for (int i = 0; i < 12; ++i) {
        const int row = alloc_battle_object();
        BattleObjectRecord& s = g_battle_objects[row];
        s.type = OBJECT_TYPE_PARTICLE;
        s.layer = EFFECT_LAYER_OVER;
        s.picture = 8;
        s.frame = start_frame;
        s.lifetime = 8 + GetRand(4);
        s.scale_x = s.scale_y = 30 + GetRand(30);
        s.colour = colour;
        s.anchor = 1;
        s.blend = 5;
        s.alpha = 240;
        s.x = x;
        s.y = y;
        s.pose_end = 5;
        // Angles run from 0 to 330, and each spark draws its own speed of 3 to 6, so the circle
        // spreads unevenly.
        move_object_by_angle(30 * i, row, 0, 3 + GetRand(3));
    }
}

// An angle of 20 becomes 340 when mirrored.
int mirrored_angle(int angle, int mirror) { return mirror == 1 ? 360 - angle : angle; }

// Impact angle of a swing style, and whether it flips the attacker's mirror.
void style_angle(int style, int actor_mirror, int* angle, int* mirror) {
    // Styles 1 and 3 strike from the opposite side. For an actor with mirror 0, style 1 gives
    // angle 110 and mirror 1, which the spawners then turn into 360 - 110 = 250.
    switch (style) {
        case 0: *angle = 20, *mirror = actor_mirror; break;
        case 1: *angle = 110, *mirror = 1 - actor_mirror; break;
        case 2: *angle = 330, *mirror = actor_mirror; break;
        case 3: *angle = 160, *mirror = 1 - actor_mirror; break;
        default: *angle = 0, *mirror = actor_mirror; break;
    }
}

// The impact picture of the attacker's weapon kind on the target's actor.
void spawn_weapon_impact(int kind, int staff_weight, int actor, int colour, int angle, int mirror) {
    // The last argument of each call is the sound of the cloned layer, not a picture. The weight
    // limit of 13 for kind 7 also appears in swing_sound, so the two belong together.
    switch (kind) {
        case 1:
        case 4: spawn_slash_impact(angle, actor, 0, 12, 60, 60, colour, mirror, 6); break;
        case 2: spawn_slash_impact(angle, actor, 0, 12, 45, 45, colour, mirror, 79); break;
        case 3: spawn_cut_impact(angle, actor, 0, 60, 70, colour, mirror, 80); break;
        case 5: spawn_cut_impact(angle, actor, 0, 60, 60, colour, mirror, 78); break;
        case 7:
            spawn_small_slash_impact(actor, 0, 70, 70, colour, angle, mirror, staff_weight >= 13 ? 130 : 81);
            break;
        default: break;  // bows, guns and bare hands show no impact picture
    }
}

int swing_sound(int kind, int staff_weight) {
    switch (kind) {
        case 1:
        case 4: return 4;
        case 2: return 36;
        case 3:
        case 5: return 77;
        case 7: return staff_weight >= 13 ? 77 : 36;
        default: return 0;
    }
}

void start_swing(BattleObjectRecord& s, int row, const BattleUnitRecord& u, int kind, int staff_weight) {
    // Written back into the strike row, so the swing created below and the impact angle on the
    // last frame both use style 0 (angle 20) in place of style 3 (angle 160).
    if (s.motion == 3 && kind == 5) s.motion = 0;
    s.value = s.motion;
    const int actor = unit_actor_row(s.owner);
    if (actor != 0) {
        BattleObjectRecord& a = g_battle_objects[actor];
        a.y += 1;
        if (is_battle_cell(s.target) && is_battle_cell(u.cell)) {
            // Mirror 0 faces a target with the smaller x and 1 one with the larger; with equal x
            // the actor keeps its facing. The impact later reads this mirror, so turning has to
            // come before the blow is resolved.
            if (g_battle_grid[s.target].x < g_battle_grid[u.cell].x) a.mirror = 0;
            if (g_battle_grid[s.target].x > g_battle_grid[u.cell].x) a.mirror = 1;
        }
    }
    // The size depends on the weapon kind, and an art of type 154 adds 30: kind 3 then swings at
    // 60.
    int size = kind == 2 ? 20 : kind == 3 ? 30 : 25;
    const ArtRecord* art = unit_art_record(s.owner, s.art_slot);
    if (art != nullptr && art->art_type == 154) size += 30;
    const int w = alloc_battle_object();
    BattleObjectRecord& sw = g_battle_objects[w];
    // The swing is a row of its own with the strike's lifetime, so it animates without further
    // help from this handler.
    sw.type = OBJECT_TYPE_SWING_POSE;
    sw.frame = 0;
    sw.lifetime = s.lifetime;
    sw.layer = EFFECT_LAYER_LOGIC;
    sw.picture = 103;
    sw.scale_x = sw.scale_y = size;
    sw.blend = 5;
    sw.alpha = 250;
    sw.colour = s.colour;
    sw.motion = s.motion;
    sw.pose = s.pose_end == 1 ? 5 : 0;
    sw.owner = s.owner;
    sw.sound = swing_sound(kind, staff_weight);
    (void)row;
}

void resolve_strike(int row, BattleUnitRecord& u, int kind, int staff_weight) {
    BattleObjectRecord& s = g_battle_objects[row];
    const int owner = s.owner, cell = s.target;
    if (is_battle_cell(cell)) g_strike_resolver(owner, cell, s.art_slot, 0, s.chain_state);
    // Follows the resolver, which receives the same chain_state as its timing. The cell's window
    // is closed only in state 1, while the attacker's own window fields are cleared in every case.
    if (s.chain_state == 1) close_chain_window(cell, unit_code_side(owner), unit_code_slot(owner));
    u.chain_window = 0;
    u.chain_ring = 0;
    const int owner_actor = unit_actor_row(owner);
    int angle = 0, mirror = 0;
    // A missing actor counts as mirror 0, so the angle is defined even when the attacker is not
    // drawn.
    style_angle(s.motion, owner_actor != 0 ? g_battle_objects[owner_actor].mirror : 0, &angle, &mirror);
    // A row whose unit is gone shows nothing: it has no actor and no result display.
    HitResultLook look;
    look.popups_at_row = true;
    look.popup_mirror = mirror;
    show_hit_results(row, look, [&](int i, HitResultLook&) {
        const int actor = unit_actor_row(g_hit_results[i].target);
        if (actor == 0) return;
        // popups_at_row ties the popups to the strike row, so the row itself is moved onto each
        // struck actor in turn.
        place_object_at_sprite(actor, -1, row, 0, 0);
        spawn_weapon_impact(kind, staff_weight, actor, s.colour, angle, mirror);
    });
}

}  // namespace

void (*g_strike_resolver)(int user, int cell, int art_slot, int single, int timing) = execute_art;

void run_weapon_strike(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& s = g_battle_objects[row];
    BattleUnitRecord* u = find_battle_unit(s.owner);
    if (u == nullptr) {  // a strike of an emptied slot only runs out
        end_object_frame(s);
        return;
    }
    if (wait_object_delay(s)) return;
    // The blow lands on frame lifetime - 1: a strike of 20 frames resolves on frame 19.
    const int f = s.frame, last = s.lifetime - 1;
    const ItemRecord* item = item_row(u->action_item);
    const int kind = item == nullptr ? 0 : item->kind;
    // The weight is the part above a million: 13000001 gives 13.
    const int staff_weight = item == nullptr ? 0 : item->weight_hands / 1000000;
    // A frozen row skips every step below but still goes through end_object_frame.
    if (s.frozen == 0) {
        // The window gets 85 percent of the lifetime, rounded down: 30 frames give 25.
        if (f == 0) open_chain_window(s.owner, row, 0, s.lifetime * 85 / 100);
        // The strike's pose field carries a camera zoom here; values outside 1 to 100 leave the
        // camera alone. The focus is a cell sprite, so cell 42 becomes 10042.
        if (f == last && s.pose >= 1 && s.pose <= 100) {
            if (BattleRecord* b = find_current_battle()) {
                b->camera_zoom = s.pose;
                b->camera_focus = SPRITE_CELL_BASE + s.target;
            }
        }
        // Stays ahead of the resolution: with a lifetime of 1 both fall on the same call, and the
        // blow needs the motion and facing set here.
        if (f == 0) start_swing(s, row, *u, kind, staff_weight);
        // Puts the attacker back on its cell after the one-pixel nudge of frame 0.
        if (f == 18) place_unit_sprite(s.owner);
        if (f == last) resolve_strike(row, *u, kind, staff_weight);
    }
    end_object_frame(s);
}

void spawn_slash_impact(int angle, int sprite, int start_frame, int lifetime, int size_x, int size_y,
                        int colour, int mirror, int glow_sound) {
    const int main_row = impact_particle(sprite, 7, start_frame, lifetime, size_x, size_y);
    BattleObjectRecord& m = g_battle_objects[main_row];
    m.angle = mirrored_angle(angle, mirror);
    m.mirror = mirror;
    m.alpha = 180;
    m.colour = COLOUR_WHITE;
    m.pose = 33;
    m.pose_end = 35;
    m.flicker = 5;
    // Shifted before cloning and before the sparks, so the whole group moves together instead of
    // drifting apart.
    shift_randomly(main_row);
    clone_with(main_row, 20, 240, colour, glow_sound);
    spawn_twelve_sparks(main_row, start_frame, colour);
}

void spawn_cut_impact(int angle, int sprite, int start_frame, int size_x, int size_y, int colour, int mirror,
                      int glow_sound) {
    const int main_row = impact_particle(sprite, 112, start_frame, 12, size_x, size_y);
    BattleObjectRecord& m = g_battle_objects[main_row];
    m.angle = mirrored_angle(angle, mirror);
    m.mirror = mirror;
    m.alpha = 180;
    m.colour = colour;
    m.pose = 33;
    m.pose_end = 2;
    m.flicker = 5;
    shift_randomly(main_row);
    const int first = clone_with(main_row, 111, 140, COLOUR_WHITE, 0);
    const int second = clone_with(first, 12, 200, colour, glow_sound);
    // The outer layer is one and a half times the inner one and takes both sides from its width: a
    // 60 by 70 cut gets a 90 by 90 layer.
    g_battle_objects[second].scale_x = g_battle_objects[second].scale_y =
        g_battle_objects[first].scale_x * 150 / 100;
    spawn_twelve_sparks(main_row, start_frame, colour);
}

void spawn_small_slash_impact(int sprite, int start_frame, int size_x, int size_y, int colour, int angle,
                              int mirror, int glow_sound) {
    const int main_row = impact_particle(sprite, 12, start_frame, 12, size_x, size_y);
    BattleObjectRecord& m = g_battle_objects[main_row];
    m.angle = mirrored_angle(angle, mirror);
    m.mirror = mirror;
    m.alpha = 180;
    m.colour = colour;
    m.pose = 33;
    m.pose_end = 2;
    m.flicker = 5;
    shift_randomly(main_row);
    // Both layers use picture 12, one coloured and one white; the sound sits on the clone alone,
    // so it is given once.
    clone_with(main_row, 12, 120, COLOUR_WHITE, glow_sound);
    spawn_twelve_sparks(main_row, start_frame, colour);
}

void spawn_ring_impact(int object_row, int hit_row, int sprite, int start_frame, int size_x, int size_y,
                       int colour, int popup_mirror, int sound, int placement) {
    const int main_row = impact_particle(sprite, 19, start_frame, 12, size_x, size_y);
    BattleObjectRecord& m = g_battle_objects[main_row];
    // A random angle takes the place of a swing direction, which is why the picture needs no
    // mirror.
    m.angle = GetRand(360);
    m.mirror = 0;
    m.alpha = 140;
    m.colour = COLOUR_WHITE;
    m.pose = 3;
    m.pose_end = 15;
    m.flicker = 5;
    m.sound = sound;
    if (placement == 0) shift_randomly(main_row);
    if (placement == 1) m.y += 6;
    // An invalid object_row leaves the ring at the sprite.
    if (placement == 2 && is_object_row(object_row)) {
        m.x = g_battle_objects[object_row].x;
        m.y = g_battle_objects[object_row].y;
    }
    // The ring's sound stays on the main row; passing 0 keeps the clone from repeating it. The
    // clone is 160 percent of the size, so 50 becomes 80.
    const int copy = clone_with(main_row, 1, 240, colour, 0);
    g_battle_objects[copy].scale_x = size_x * 160 / 100;
    g_battle_objects[copy].scale_y = size_y * 160 / 100;
    spawn_twelve_sparks(main_row, start_frame, colour);
    show_status_popups(m.x, hit_row, m.y, popup_mirror);
}

void spawn_spark_burst(int radius, int x, int y, int colour) {
    for (int k = 0; k < 6; ++k) {
        const int d = GetRand(3);
        int px = x, py = y;
        // With radius 40 the offset is -20 to 20 on each axis. A radius of 0 puts all six at the
        // point itself, and since radius is also the starting scale, they grow from nothing.
        if (radius >= 1) {
            px += GetRand(radius) - radius / 2;
            py += GetRand(radius) - radius / 2;
        }
        const int spark = alloc_battle_object();
        BattleObjectRecord& s = g_battle_objects[spark];
        s.type = OBJECT_TYPE_PARTICLE;
        // A negative frame delays the start by 0 to 2 frames; the puff below starts one frame
        // after its spark.
        s.frame = -d;
        s.lifetime = 10 + GetRand(5);
        s.layer = EFFECT_LAYER_OVER;
        s.picture = 15;
        s.scale_x = s.scale_y = radius;
        s.angle = GetRand(360);
        s.anchor = 1;
        s.scale_x_step = s.scale_y_step = 3 + GetRand(3);
        s.blend = 5;
        s.alpha = 180;
        s.colour = COLOUR_WHITE;
        s.pose_end = 2;
        s.picture_end = 16 * 1000000;
        s.x = px;
        s.y = py;
        const int copy = clone_with(spark, 26, 220, colour, 0);
        // The clone would otherwise keep the spark's end picture 16; its own pair is 26 to 27. The
        // end picture is stored times a million.
        g_battle_objects[copy].picture_end = 27 * 1000000;

        const int puff = alloc_battle_object();
        BattleObjectRecord& p = g_battle_objects[puff];
        p.type = OBJECT_TYPE_PARTICLE;
        p.frame = -d - 1;
        p.lifetime = 12 + GetRand(5);
        p.layer = EFFECT_LAYER_OVER;
        p.picture = 14;
        p.scale_x = p.scale_y = radius;
        p.angle = GetRand(360);
        p.anchor = 1;
        p.scale_x_step = p.scale_y_step = 1 + GetRand(2);
        p.blend = 6;
        p.alpha = 80;
        p.colour = COLOUR_WHITE;
        p.pose_end = 2;
        p.vy = -2 - GetRand(3);
        p.x = px;
        p.y = py;
        // Only the first of the six puffs carries the sound, so one burst is heard once.
        if (k == 0) p.sound = 11;
    }
}
