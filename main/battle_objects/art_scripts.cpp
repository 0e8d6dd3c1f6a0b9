/*
 * Runs multi-hit arts as battle-object rows. A start row holds the user, picks the colour and
 * swing variant, and makes one hit row per scheduled frame. Each hit row opens a chain window,
 * animates the user or makes a swing row, and on its last frame executes the art and shows the
 * results. The rows pass data by their fields: owner, target, art_slot and colour are copied down,
 * motion carries the swing variant, pose a camera zoom, and value counts hits made. Cues compare
 * the frame for equality and need an unfrozen row, because a frozen row sees the same frame again
 * on every call.
 */
#include "battle_objects/art_scripts.h"

#include "battle/art_execution.h"
#include "battle/battle_setup.h"
#include "battle/equipment_wear.h"
#include "battle/timing_inputs.h"
#include "battle_objects/hit_results.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/result_visuals.h"
#include "battle_objects/weapon_strike.h"
#include "items/arts.h"
#include "kit/kit.h"
#include "shell/run_state.h"
#include "shell/sound_effects.h"
#include "speech/battle_quips.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/items.h"

namespace {

constexpr int WHITE = 255255255;
constexpr int HOLD_WAIT = 30;
constexpr int NO_COLOUR = 1001001;
// Travels to hit 0 in its pose field. The hit scripts read a pose of 1 to 100 as the zoom to
// request on the aimed cell, and 0 as no camera request.
constexpr int FIRST_HIT_CAMERA = 50;
constexpr int HIT_WINDOW_START = 4;
// Type-21 hits make type-15 rows and type-39 hits make type-40 rows. Type 4 is what a clone of a
// swing row becomes when it turns into a trace.
constexpr int TYPE_SWING_OBJECT = 15;
constexpr int TYPE_WEAPON_SWING = 40;
constexpr int TYPE_TRACE = 4;

// Row 0 does not count as a row: the scripts here return at once on it, and an actor index of 0
// means that there is no actor.
bool valid_row(int row) { return row >= 1 && row < BATTLE_OBJECT_ROWS; }

// Checks the row's type as well as its range, so an index whose row has ended or been reused for
// something other than an actor gives 0.
int actor_of(const BattleUnitRecord* u) {
    if (u == nullptr || !valid_row(u->actor) || g_battle_objects[u->actor].type != OBJECT_TYPE_ACTOR)
        return 0;
    return u->actor;
}

int picture_handle(int picture) {
    return picture >= 0 && picture < EFFECT_PICTURE_COUNT ? g_effect_pictures[picture] : -1;
}

const ArtRecord* unit_art(const BattleUnitRecord* u, int slot) {
    if (u == nullptr) return nullptr;
    return art_slot(u->character, slot);
}

void request_camera(int zoom, int focus) {
    BattleRecord* b = find_current_battle();
    if (b == nullptr) return;
    b->camera_zoom = zoom;
    b->camera_focus = focus;
}

// An action item outside the item table gives kind 0, which falls into the default case of the
// weapon switches below.
int weapon_kind_of(const BattleUnitRecord* u) {
    if (u == nullptr || u->action_item < 1 || u->action_item >= ITEM_ROWS) return 0;
    return g_items[u->action_item].kind;
}

// The user's actor turns towards the aimed cell (equal columns leave it).
void face_target(const BattleUnitRecord* u, int cell, bool lift) {
    const int actor = actor_of(u);
    if (actor == 0 || !is_battle_cell(u->cell) || !is_battle_cell(cell)) return;
    BattleObjectRecord& a = g_battle_objects[actor];
    // Mirror 0 faces left and 1 faces right, so a user standing at a larger x than the target gets
    // 0.
    const int ux = g_battle_grid[u->cell].x, tx = g_battle_grid[cell].x;
    if (ux > tx) a.mirror = 0;
    if (ux < tx) a.mirror = 1;
    if (lift) a.y += 1;
}

// The start scripts 20, 38, 41 and 43.
void run_start_script(int row, int hit_type) {
    if (!valid_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (wait_object_delay(o)) return;
    BattleUnitRecord* u = find_battle_unit(o.owner);
    const ArtRecord* art = unit_art(u, o.art_slot);
    // Without a user or an art there is nothing to time or colour, so the row ends here, before
    // either pointer is used.
    if (u == nullptr || art == nullptr) {
        o.type = 0;
        return;
    }
    const bool running = o.frozen == 0;
    const int actor = actor_of(u);
    if (o.frame == 0 && running) {
        const int other = is_battle_cell(o.target) ? g_battle_grid[o.target].occupant : 0;
        trigger_battle_quip(o.owner, QUIP_ART_START, other, o.art_slot);
    }
    // Set before the schedule below, because each hit row copies this colour when it is made.
    o.colour = art->effect_colour == 0 || art->effect_colour == NO_COLOUR ? ART_SCRIPT_DEFAULT_COLOUR
                                                                          : art->effect_colour;
    // Written again on each running frame, so the user's wait is topped up to 30 for as long as
    // this row lives and is not frozen.
    if (o.frame >= 0 && running) u->wait_counter = HOLD_WAIT;
    if (o.frame == 0 && running) {
        if (actor != 0) request_camera(50, actor);
        // The first swing variant of the later pairs is drawn once; hit i >= 1 uses i mod 4.
        if (hit_type != 21) o.motion = GetRand(3);
        if (hit_type == 39 && actor != 0) g_battle_objects[actor].picture_end = 1;
    }
    if (o.frame >= 0 && running && actor != 0) spawn_glow_copy(art->glow, actor);

    // With c = 40 and three hits, rows are made at frames 0, 40 and 68 with lengths 40, 28 and 28.
    // c is read afresh on each call, so a change in the action length shifts the hits still to
    // come.
    if (o.frame < ART_SCRIPT_BAND) {
        const int c = get_art_action_frames(o.owner, o.art_slot);
        const int hits = clamp_art_hit_count(art->hits);
        // o.value counts the hits already made. Once it equals the total, this condition keeps the
        // loop from making more, whatever the frame is.
        for (int i = 0; i < ART_SCRIPT_MAX_HITS && o.value < hits; ++i) {
            if (o.frame != art_hit_frame(c, i) || !running) continue;
            const int hit = alloc_battle_object();
            BattleObjectRecord& h = g_battle_objects[hit];
            h.type = hit_type;
            h.lifetime = art_hit_lifetime(c, i);
            h.layer = EFFECT_LAYER_LOGIC;
            h.owner = o.owner;
            h.target = o.target;
            h.art_slot = o.art_slot;
            h.colour = o.colour;
            h.parent = row;
            h.pose = i == 0 ? FIRST_HIT_CAMERA : 0;
            // Type 21 gets 10 and then 19, values that select the rotated picture 18 in its hit
            // script. The other types cycle: hit 0 takes the random variant, hits 1 to 5 take 1,
            // 2, 3, 0, 1.
            if (hit_type == 21)
                h.motion = i == 0 ? 10 : 19;
            else
                h.motion = i == 0 ? o.motion : i % 4;
            ++o.value;
            if (o.value >= hits) {
                // Skips the unused part of the timeline but leaves the last hit its full length
                // before the end run. For a 28-frame hit the frame becomes ART_SCRIPT_JUMP - 28.
                // With a single hit this happens on frame 0.
                o.frame = ART_SCRIPT_JUMP - h.lifetime;
                break;
            }
        }
    }
    if (o.frame == ART_SCRIPT_RELEASE && running) u->action_done = 1;
    if (running) ++o.frame;
    if (o.frame >= ART_SCRIPT_END) o.type = 0;
}

// The delay of hit row i among the type-21 impacts.
int impact_delay(int i) { return i == 0 ? 0 : -(2 * i + 1); }

// execute_art, the chain window and the result display of every resolved row.
void resolve_hit(int row, bool ring_display) {
    BattleObjectRecord& o = g_battle_objects[row];
    BattleUnitRecord* u = find_battle_unit(o.owner);
    if (u == nullptr) return;
    // Must come before show_hit_results, which displays the result rows of this execution. The
    // row's chain_state goes in as the timing result.
    execute_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
    if (o.chain_state == 1) close_chain_window(o.target, unit_code_side(o.owner), unit_code_slot(o.owner));
    // Cleared whether or not the timing succeeded, so this hit's window does not stay open on the
    // user into the next hit.
    u->chain_window = 0;
    u->chain_ring = 0;
    const int user_actor = actor_of(u);
    const int mirror = user_actor != 0 ? g_battle_objects[user_actor].mirror : 0;
    // A miss or parry of a ring display starts with the last hit before it.
    HitResultLook look;
    look.popups = ring_display;
    look.popups_at_row = true;
    // The callback runs with the look by reference, so delays set for one result row stay in force
    // for later rows until they are changed again.
    show_hit_results(row, look, [&](int i, HitResultLook& l) {
        // t is 0 when the struck target has no live actor; the placing and the camera request
        // below are skipped then.
        const int t = actor_of(find_battle_unit(g_hit_results[i].target));
        if (!ring_display) {
            spawn_hit_spark(i, t, o.type == 39 ? 60 : 80, o.type == 39 ? 60 : 80, o.colour, mirror, 37);
            return;
        }
        if (t != 0) place_object_at_sprite(t, -1, row, 0, 0);
        // Poses 101 to 200 put the camera on the struck actor at pose - 100, so 150 means zoom 50.
        // The start scripts above hand out only 50 or 0, which do not reach this branch.
        if (o.pose >= 101 && o.pose <= 200 && t != 0) request_camera(o.pose - 100, t);
        // Staggers the impacts over several targets: result rows 0, 1, 2 and 3 get 0, -3, -5 and
        // -7. The reaction and the ring share the value so that they start together.
        const int d = impact_delay(i);
        l.delay = l.miss_delay = d;
        int w = 30, s = 6;
        switch (weapon_kind_of(u)) {
            case 2: w = 25, s = 79; break;
            case 3: w = 30, s = 80; break;
            case 5: w = 30, s = 78; break;
            case 7: w = 25, s = 81; break;
            default: break;
        }
        spawn_ring_impact(row, i, t, d, w, w, o.colour, mirror, s, 0);
    });
}

// The later hit scripts 39, 42 and 44.
void run_later_hit(int row) {
    if (!valid_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (wait_object_delay(o)) return;
    BattleUnitRecord* u = find_battle_unit(o.owner);
    if (u == nullptr) {
        o.type = 0;
        return;
    }
    const bool running = o.frozen == 0;
    const int l = o.lifetime;
    const int actor = actor_of(u);
    if (o.frame == 0 && running) {
        // The window is tied to this row, whose chain_state resolve_hit reads on frame L - 1.
        open_chain_window(o.owner, row, HIT_WINDOW_START, l - 1);
        face_target(u, o.target, false);
        // Only type 39 leaves the user's movement to a separate swing row. It lives as long as
        // this hit and takes the variant from motion. Types 42 and 44 move the actor directly
        // below.
        if (o.type == 39) {
            const int swing = alloc_battle_object();
            BattleObjectRecord& s = g_battle_objects[swing];
            s.type = TYPE_WEAPON_SWING;
            s.lifetime = l;
            s.layer = EFFECT_LAYER_LOGIC;
            s.picture = 71;
            s.scale_x = s.scale_y = 80;
            s.blend = 5;
            s.alpha = 240;
            s.colour = o.colour;
            s.sound = 36;
            s.pose = 5;
            s.owner = o.owner;
            s.motion = o.motion;
            o.value = o.motion;
        }
    }
    // Puts the user's sprite back on its cell after the swing's steps. A hit of 18 frames or fewer
    // ends before this is reached.
    if (running && o.type == 39 && o.frame == 18) place_unit_sprite(o.owner);
    if (running && (o.type == 42 || o.type == 44) && actor != 0) {
        const bool t42 = o.type == 42;
        BattleObjectRecord& a = g_battle_objects[actor];
        // A positive step is backwards: mirror 1 faces right, so its sign is -1. Type 42 draws
        // back 2 x 5, lunges 4 x 10 and recoils 25, ending 5 forward; type 44 draws back 2 x 3 and
        // ends 9 forward.
        const int sign = a.mirror == 1 ? -1 : 1;
        if (o.frame == 1) play_se(t42 ? 33 : 5, 1);
        if (o.frame == l - 5) play_se(36, 1);
        if (o.frame == 1 || o.frame == 2) {
            a.pose = t42 ? 17 : 21;
            a.x += sign * (t42 ? 5 : 3);
        }
        if (o.frame >= l - 5 && o.frame <= l - 2) {
            a.pose = t42 ? 10 : 13;
            a.x -= sign * 10;
        }
        if (o.frame == l - 1) {
            a.pose = t42 ? 17 : 13;
            a.x += sign * 25;
        }
    }
    // L - 1 is the last frame the row sees, since the increment below brings it to L and frees it.
    // The art is therefore executed once per hit.
    if (o.frame == l - 1 && running) {
        if (o.pose >= 1 && o.pose <= 100) request_camera(o.pose, SPRITE_CELL_BASE + o.target);
        resolve_hit(row, false);
    }
    if (running) ++o.frame;
    if (o.frame >= l) o.type = 0;
}

}  // namespace

// The start's jump to its end run sits inside the hit loop. A total of 0 would never enter that
// loop, and a total above the loop's limit might never be reached.
int clamp_art_hit_count(int hits) {
    return hits < 1 ? 1 : hits > ART_SCRIPT_MAX_HITS ? ART_SCRIPT_MAX_HITS : hits;
}

// Hit 1 follows after the full length c, later ones at 70 percent of it, rounded down. For c = 45
// the step is 31, giving frames 0, 45, 76 and 107.
int art_hit_frame(int c, int i) { return i == 0 ? 0 : c + (i - 1) * (c * 70 / 100); }

// Equals the distance to the next hit's frame, so one hit row runs out as the next is made. The
// two formulas must be changed together.
int art_hit_lifetime(int c, int i) { return i == 0 ? c : c * 70 / 100; }

// The second argument is the type given to the hit rows, and it also decides how their motion is
// filled.
void run_multi_hit_art_start(int row) { run_start_script(row, 21); }
void run_multi_hit_art_start_b(int row) { run_start_script(row, 39); }
void run_art_start_41(int row) { run_start_script(row, 42); }
void run_art_start_43(int row) { run_start_script(row, 44); }
// These three entries share one body that branches on the row's own type, so the type field, not
// the entry called, selects the movement.
void run_art_hit(int row) { run_later_hit(row); }
void run_art_hit_42(int row) { run_later_hit(row); }
void run_art_hit_44(int row) { run_later_hit(row); }

// Follows the same course as run_later_hit, but leaves the swing to a type-15 row and resolves
// with the ring display, whose impacts and sounds depend on the weapon kind.
void run_multi_hit_art_hit(int row) {
    if (!valid_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (wait_object_delay(o)) return;
    BattleUnitRecord* u = find_battle_unit(o.owner);
    if (u == nullptr) {
        o.type = 0;
        return;
    }
    const bool running = o.frozen == 0;
    const int l = o.lifetime;
    if (o.frame == 0 && running) open_chain_window(o.owner, row, HIT_WINDOW_START, l);
    // The start row's close-up on the user comes at frame 0; waiting until frame 8 leaves it in
    // view before the camera goes to the target.
    if (o.frame == 8 && running && o.pose >= 1 && o.pose <= 100)
        request_camera(o.pose, SPRITE_CELL_BASE + o.target);
    if (o.frame == 0 && running) {
        face_target(u, o.target, true);
        const int swing = alloc_battle_object();
        BattleObjectRecord& s = g_battle_objects[swing];
        s.type = TYPE_SWING_OBJECT;
        s.lifetime = l;
        s.layer = EFFECT_LAYER_LOGIC;
        // Motion 10 and above, which this type's start script always gives, selects picture 18
        // turned by 90; lower variants keep picture 4 unturned.
        s.picture = o.motion >= 10 ? 18 : 4;
        if (o.motion >= 10) s.angle = 90;
        s.scale_x = s.scale_y = 100;
        s.blend = 5;
        s.alpha = 240;
        s.colour = o.colour;
        s.sound = 4;
        s.pose = 5;
        s.owner = o.owner;
        s.motion = o.motion;
        switch (weapon_kind_of(u)) {
            case 2:
            case 7: s.sound = 36, s.scale_x = s.scale_y = 80; break;
            case 3:
            case 5: s.sound = 77; break;
            default: break;
        }
        o.value = o.motion;
    }
    if (o.frame == l - 1 && running) resolve_hit(row, true);
    if (running) ++o.frame;
    if (o.frame >= l) o.type = 0;
}

// Builds a burst from a white flash, a smaller coloured copy and a circle of sparks around one
// point, then shows the status pop-ups there.
void spawn_hit_spark(int hit_row, int actor, int size_x, int size_y, int colour, int mirror, int sound) {
    const int flash = alloc_battle_object();
    {
        BattleObjectRecord& f = g_battle_objects[flash];
        f.type = OBJECT_TYPE_PARTICLE;
        f.lifetime = 12;
        f.layer = EFFECT_LAYER_OVER;
        f.picture = 12;
        f.scale_x = size_x;
        f.scale_y = size_y;
        f.angle = GetRand(360);
        f.anchor = 1;
        f.blend = 5;
        f.alpha = 120;
        f.colour = WHITE;
    }
    place_object_at_sprite(actor, picture_handle(12), flash, 0, 0);
    BattleObjectRecord& f = g_battle_objects[flash];
    f.mirror = mirror;
    // Moves the flash by up to 7 sideways and 10 vertically, so repeated hits do not land on one
    // spot. fx and fy are taken afterwards, which keeps sparks and pop-ups centred on the moved
    // flash.
    f.x += GetRand(14) - 7;
    f.y += GetRand(20) - 10;
    f.sound = sound;
    f.pose_end = 5;
    f.flicker = 5;
    const int fx = f.x, fy = f.y;
    // Cloned after the placing, so the copy shares the flash's point and random angle. At size 80
    // it measures 48. Its sound is cleared because the flash already carries it.
    const int copy = clone_battle_object(flash);
    BattleObjectRecord& c = g_battle_objects[copy];
    c.picture = 1;
    c.scale_x = size_x * 60 / 100;
    c.scale_y = size_y * 60 / 100;
    c.alpha = 240;
    c.colour = colour;
    c.sound = 0;
    // Twelve sparks, one every 30 degrees, each with its own small random size, lifetime and speed
    // value.
    for (int angle = 0; angle < 360; angle += 30) {
        const int spark = alloc_battle_object();
        BattleObjectRecord& s = g_battle_objects[spark];
        s.type = OBJECT_TYPE_PARTICLE;
        s.lifetime = 8 + GetRand(4);
        s.layer = EFFECT_LAYER_OVER;
        s.picture = 9;
        s.scale_x = s.scale_y = 3 + GetRand(3);
        s.colour = colour;
        s.anchor = 1;
        s.blend = 5;
        s.alpha = 240;
        s.x = fx;
        s.y = fy;
        s.pose_end = 5;
        move_object_by_angle(angle, spark, 0, 3 + GetRand(3));
    }
    // The argument order is x, result row, y.
    show_status_popups(fx, hit_row, fy, mirror);
}

// Poses the user through a swing and, four frames before the end, makes a trace or a streak.
// Without a live actor it makes no cues but still counts to its lifetime and frees itself.
void run_weapon_swing(int row) {
    if (!valid_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (wait_object_delay(o)) return;
    const BattleUnitRecord* u = find_battle_unit(o.owner);
    const int actor = actor_of(u);
    const int l = o.lifetime, v = o.motion;
    if (o.frozen == 0 && actor != 0) {
        // Poses and steps of the variants 0 .. 4: frames 0 and 1, frame L - 4, frame L - 3.
        static constexpr int POSES[5][3] = {{1, 2, 7}, {5, 7, 1}, {1, 8, 9}, {9, 7, 1}, {2, 7, 1}};
        // The first column applies on both frame 0 and frame 1. Variants 0 to 3 thus return to
        // their start, as in 5 + 5 - 5 - 5 = 0, while variant 4 ends 12 forward.
        static constexpr int STEPS[5][3] = {{5, -5, -5}, {5, -5, -5}, {5, -5, -5}, {-5, 5, 5}, {0, -6, -6}};
        BattleObjectRecord& a = g_battle_objects[actor];
        const int sign = a.mirror == 1 ? -1 : 1;
        const int phase = o.frame <= 1 ? 0 : o.frame == l - 4 ? 1 : o.frame == l - 3 ? 2 : -1;
        if (v >= 0 && v <= 4 && phase >= 0) {
            a.pose = POSES[v][phase];
            a.x += sign * STEPS[v][phase];
        }
        // The swing row holds picture, size, blend, alpha and sound as a pattern for the effect
        // made here; a picture of 0 gives the poses alone.
        if (o.frame == l - 4 && o.picture > 0) {
            const bool mirrored = a.mirror == 1;
            if ((v >= 0 && v <= 9) || (v >= 20 && v <= 29)) {
                // The clone also inherits this row's type, frame and variant. The frame must go
                // back to 0, or the trace would begin at L - 4 of a 9-frame life.
                const int trace = clone_battle_object(row);
                BattleObjectRecord& t = g_battle_objects[trace];
                t.type = TYPE_TRACE;
                t.frame = 0;
                t.lifetime = 9;
                t.layer = EFFECT_LAYER_OVER;
                t.motion = 0;
                t.angle = 0;
                int dx = 0, dy = 0;
                // Variants 1, 3 and 4 reverse the actor's mirror, so their traces run the opposite
                // way to those of 0 and 2. Variants 5 to 9 and 20 to 29 keep the plain mirror,
                // angle and offset.
                t.mirror = a.mirror;
                if (v == 0) {
                    dx = -19;
                    t.layer = EFFECT_LAYER_UNDER;
                } else if (v == 1 || v == 4) {
                    t.scale_x = t.scale_x * 120 / 100;
                    t.scale_y = t.scale_y * 90 / 100;
                    t.angle = 180;
                    dx = -15, dy = 5;
                    t.mirror = mirrored ? 0 : 1;
                } else if (v == 2) {
                    t.scale_x = t.scale_x * 110 / 100;
                    t.scale_y = t.scale_y * 70 / 100;
                    dx = -13, dy = 10;
                    t.angle = mirrored ? 130 : 230;
                    t.mirror = mirrored ? 1 : 0;
                } else if (v == 3) {
                    dx = -10;
                    t.angle = mirrored ? 140 : 220;
                    t.mirror = mirrored ? 0 : 1;
                }
                place_object_at_sprite(actor, picture_handle(t.picture), trace, dx, dy);
            } else if ((v >= 10 && v <= 19) || v == 30) {
                const int streak = alloc_battle_object();
                BattleObjectRecord& s = g_battle_objects[streak];
                s.type = OBJECT_TYPE_PARTICLE;
                s.lifetime = 9;
                s.layer = EFFECT_LAYER_OVER;
                s.anchor = 2;
                s.picture = o.picture;
                s.scale_x = o.scale_x * 70 / 100;
                s.scale_y = o.scale_y * 70 / 100;
                s.blend = o.blend;
                s.alpha = o.alpha * 80 / 100;
                s.colour = WHITE;
                s.extra_draws = o.extra_draws;
                s.sound = o.sound;
                s.pose_end = 2;
                s.scale_x_step = -o.scale_x / 9;
                s.scale_y_step = -o.scale_y / 9;
                s.mirror = a.mirror;
                int angle = mirrored ? 90 : 270;
                int dx = 20, dy = 2;
                // Variant 19, given to the later type-21 hits, varies the angle by up to 25 either
                // way. Variant 30 replaces the facing angle with 180 and uses its own offset.
                if (v == 19) angle += GetRand(50) - 25;
                if (v == 30) dx = -20, dy = -30, angle = 180;
                place_object_at_sprite(actor, picture_handle(s.picture), streak, dx, dy);
                s.angle = angle;
                move_object_by_angle(angle, streak, 0, 20);
                // Cloned last, so the coloured layer has the white streak's place, angle and
                // movement. Only picture 18 is exchanged, for 21.
                const int copy = clone_battle_object(streak);
                g_battle_objects[copy].colour = o.colour;
                if (g_battle_objects[copy].picture == 18) g_battle_objects[copy].picture = 21;
            }
        }
    }
    if (o.frozen == 0) ++o.frame;
    if (o.frame >= l) o.type = 0;
}
