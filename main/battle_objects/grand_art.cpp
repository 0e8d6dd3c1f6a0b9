/*
 * Plays a long art as a timeline in which several object rows work together. run_grand_art_57 is
 * the master: it starts the aura row (58), launches homing bolts (59) at intervals, plays the
 * closing effects on the target and resolves the final blow. run_power_burst draws the aura, and
 * run_homing_bolt_59 steers one bolt and resolves its hit on contact. The rows share the user's
 * power_adjust, which the master sets at frame 0, changes for the final blow and then returns to
 * 0, so a timeline that is cut short needs clean_up_grand_art.
 */
#include "battle_objects/grand_art.h"

#include <initializer_list>

#include "battle/art_execution.h"
#include "battle/timing_inputs.h"
#include "battle_objects/art_scripts.h"
#include "battle_objects/effect_common.h"
#include "battle_objects/hit_results.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/object_types_100_109.h"
#include "battle_objects/result_visuals.h"
#include "battle_objects/script_steps.h"
#include "kit/kit.h"
#include "shell/sound_effects.h"
#include "speech/battle_quips.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/items.h"

namespace {

constexpr int WHITE = COLOUR_WHITE;
constexpr int DARK_TINT = 5005005;
constexpr int TYPE_AURA = 58;
constexpr int TYPE_BOLT = 59;
constexpr int AURA_LIFETIME = 330;
// The last frame for bolts and dark bursts; the orb of the closing effects follows at 270.
constexpr int BOLT_SPAN_END = 269;
constexpr int BOLT_MIN_SIZE = 50;
constexpr int ON_TARGET_DX = -3;  // effects on the target's actor sit at (-3, 20)
constexpr int ON_TARGET_DY = 20;

constexpr ParticleSpec DARK_BURST = {78, 10, EFFECT_LAYER_OVER, 0, 0, 1, 5, 100, 2, 1, 2, 0, 0, 0};
constexpr ParticleSpec ORB = {1, 60, EFFECT_LAYER_OVER, 100, 100, 1, 5, 250, 6, 3, 2, 1, 1, 1};
constexpr ParticleSpec CLOSING_BURST = {78, 10, EFFECT_LAYER_OVER, 0, 0, 1, 5, 100, 0, 1, 2, 0, 50, 50};
constexpr ParticleSpec CLOSING_STREAK = {119, 25, EFFECT_LAYER_OVER, 0, 0, 2, 5, 250, 0, 3, 25, 3, 0, 0};
// The 0 in second place is the lifetime, which play_closing fills in for each spark with 24 to 36
// frames.
constexpr ParticleSpec FINAL_SPARK = {1, 0, EFFECT_LAYER_OVER, 0, 0, 1, 5, 240, 2, 0, 0, 0, 0, 0};
constexpr int FINAL_SPARK_TRAIL = 4 * 1000000 + 0 * 10000 + 2 * 100 + 2;
constexpr ParticleSpec AURA = {85, AURA_LIFETIME, EFFECT_LAYER_UNDER, 100, 70, 1, 5, 240, 0, 1, 2, 20, 0, 0};
constexpr ParticleSpec MOTE = {1, 40, EFFECT_LAYER_OVER, 0, 0, 1, 5, 240, 0, 1, 2, 0, 0, 0};
constexpr ParticleSpec BOLT_TRAIL = {14, 20, EFFECT_LAYER_OVER, 0, 0, 1, 0, 240, 0, 0, 2, 0, 0, 0};
// The lifetime is 0 here as well; the bolt's hit sets 12 to 16 frames for each spark.
constexpr ParticleSpec BOLT_SPARK = {26, 0, EFFECT_LAYER_OVER, 0, 0, 1, 0, 240, 0, 0, 2, 0, 10, 10};
constexpr ParticleSpec BOLT_RING = {10, 18, EFFECT_LAYER_OVER, 80, 80, 1, 6, 120, 0, 0, 2, 0, 35, 35};

bool is_particle(int row) { return is_object_row(row) && g_battle_objects[row].type == OBJECT_TYPE_PARTICLE; }

// The results of a resolution of the grand art with the reaction motion.
void show_grand_results(int row, int motion, bool popups_at_row) {
    // Bolts and the final blow share this path. Only the bolts ask for popups at their own row,
    // and only then is that row's mirror passed on.
    HitResultLook look;
    look.motion = motion;
    look.popups_at_row = popups_at_row;
    look.popup_mirror = popups_at_row ? g_battle_objects[row].mirror : 0;
    show_hit_results(row, look);
}

// Indexes the battle grid with the row's target unchecked, so the caller must have tested it with
// is_battle_cell first.
void spawn_bolt(int row) {
    const BattleObjectRecord& o = g_battle_objects[row];
    const int bolt = spawn_script_child(row, TYPE_BOLT, HOMING_BOLT_LIFETIME);
    BattleObjectRecord& b = g_battle_objects[bolt];
    b.anchor = 1;
    b.scale_x = b.scale_y = 200;
    b.blend = 5;
    b.alpha = 240;
    b.colour = o.colour;
    b.x = 276 + GetRand(480);
    // Starts at the lower or the upper edge with nearly equal odds: 501 of the 1001 possible draws
    // choose y 557.
    b.y = GetRand(1000) < 501 ? 557 : 197;
    const BattleGridCellRecord& c = g_battle_grid[o.target];
    // Up to 20 pixels of scatter on each axis keep bolts aimed at the same cell from all following
    // one line.
    const int gx = c.x + 327 + GetRand(20);
    const int gy = c.y + 294 + GetRand(20);
    b.goal = pack_object_goal(gx, gy);
    // The integer division brings 0..300 down to 0..3, the range of the bolt's push tables.
    b.motion = GetRand(300) / 100;
}

// The closing effects on the target: the orb at 270, bursts and streaks at 280 .. 299, the
// swell at 315 and the sparks at 320.
void play_closing(BattleObjectRecord& o, int t) {
    const int f = o.frame;
    if (f == 270) {
        const int orb = spawn_spec_particle_on(ORB, o.colour, t, ON_TARGET_DX, ON_TARGET_DY);
        const int glow = clone_particle(orb, 9, 240, WHITE);
        g_battle_objects[glow].scale_x = g_battle_objects[glow].scale_y = 40;
        // The rows of the orb and its glow are kept in value and pose, because frame 315 has to
        // find both again.
        o.value = orb;
        o.pose = glow;
    }
    // phase_a runs 0, 1, 2, so a burst comes on every third running frame, each with three streaks
    // and a clone of each streak.
    if (f >= 280 && f <= 299 && o.phase_a == 0) {
        const int burst = spawn_spec_particle_on(CLOSING_BURST, o.colour, t, ON_TARGET_DX, ON_TARGET_DY);
        g_battle_objects[burst].scale_x = g_battle_objects[burst].scale_y = 50 + GetRand(25);
        g_battle_objects[burst].angle = GetRand(360);
        for (int k = 0; k < 3; ++k) {
            const int s = spawn_spec_particle_on(CLOSING_STREAK, o.colour, t, ON_TARGET_DX, ON_TARGET_DY);
            BattleObjectRecord& p = g_battle_objects[s];
            p.frame = -GetRand(2);
            p.scale_x = 20 + GetRand(100);
            p.scale_y = 160 + GetRand(40);
            p.angle = GetRand(360);
            clone_particle(s, 118, 240, WHITE);
        }
    }
    if (f == 315) {
        for (int part : {o.value, o.pose}) {
            // The rows were stored 45 frames earlier, or never if the target cell was empty at
            // 270. Row 0 and rows that no longer hold a particle are passed over.
            if (!is_particle(part)) continue;
            const int step = part == o.value ? 50 : 40;
            g_battle_objects[part].scale_x_step = g_battle_objects[part].scale_y_step = step;
        }
    }
    if (f == 320) {
        for (int k = 0; k < 30; ++k) {
            const int s = spawn_spec_particle_on(FINAL_SPARK, o.colour, t, ON_TARGET_DX, ON_TARGET_DY);
            BattleObjectRecord& p = g_battle_objects[s];
            p.lifetime = 24 + GetRand(12);
            p.scale_x = p.scale_y = 150 + GetRand(50);
            move_object_by_angle(-1, s, 0, 5 + GetRand(5));
            if (p.vx > 0) p.x += 3 * GetRand(p.vx);
            if (p.vy > 0) p.y += 3 * GetRand(p.vy);
            p.trail = FINAL_SPARK_TRAIL;
            const int glow = clone_particle(s, 9, p.alpha, WHITE);
            // The glow is 40 percent of its spark: 60 to 80 for spark sizes of 150 to 200.
            g_battle_objects[glow].scale_x = g_battle_objects[glow].scale_y = p.scale_x * 40 / 100;
        }
    }
}

}  // namespace

// Adds 50 for every hit beyond the first: a clamped count of 4 gives 150, and a count of 1 gives
// 0.
int grand_art_final_power(int hits) { return 50 * (clamp_art_hit_count(hits) - 1); }

// Goes by the row's owner alone and does not look at its type. Without it, a timeline stopped
// before the final blow would leave its bolt power on the unit.
void clean_up_grand_art(int row) {
    if (!is_object_row(row)) return;
    if (BattleUnitRecord* u = find_battle_unit(g_battle_objects[row].owner)) u->power_adjust = 0;
}

void run_grand_art_57(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (wait_object_delay(o)) return;
    BattleUnitRecord* u = find_battle_unit(o.owner);
    const ArtRecord* art = script_art(o);
    if (u == nullptr || art == nullptr) {
        // The row may end here in the middle of the timeline, so the adjustment made at frame 0
        // has to be taken back first.
        if (u != nullptr) u->power_adjust = 0;
        o.type = 0;
        return;
    }
    const bool running = o.frozen == 0;
    const int f = o.frame;
    const int actor = script_actor(o.owner);
    const int other = unit_on_cell(o.target);
    // Looked up anew on every call, so the effects go to whichever actor stands on the cell now.
    const int t = actor_on_cell(o.target);  // no occupant, no target actor
    if (running) {
        if (f == 0) {
            if (actor != 0) request_script_camera(50, actor);
            u->power_adjust = GRAND_ART_BOLT_POWER;
            // pose_end counts the blows still to come, the final one included. Bolts are launched
            // only while it is above 1, so a count of 4 gives at most three bolts and leaves one
            // for the final blow.
            o.pose_end = clamp_art_hit_count(art->hits);
        }
        if (f == 30) trigger_battle_quip(o.owner, QUIP_ART_START, other, o.art_slot);
        if (f == 140) request_script_camera(100, 0);
        if (f == 280) {
            play_se(41, 1);
            trigger_battle_quip(o.owner, QUIP_FINISHER, other, o.art_slot);
        }
        if (f == 315) play_se(42, 1);
    }
    // Set before the spawns below, since the aura, the bolts and the bursts all take their colour
    // from this row.
    o.colour = script_colour(art, -1);
    if (f >= 0 && running) {
        if (f < GRAND_ART_FINAL_BLOW) brace_art_targets(row);
        // Written again on every running frame from 0 on, also after the final blow when the
        // targets are no longer braced.
        u->wait_counter = SCRIPT_HOLD_WAIT;
    }
    if (running) {
        if (f == 20) spawn_screen_tint(4, DARK_TINT, 0, 300, 3, 4, 0, 255);
        if (f == 1) {
            const int aura = alloc_battle_object();
            BattleObjectRecord& a = g_battle_objects[aura];
            a.type = TYPE_AURA;
            // The aura's opening waits for its frame 10, so starting at -10 puts 20 counts before
            // it.
            a.frame = -10;
            a.lifetime = AURA_LIFETIME;
            a.layer = EFFECT_LAYER_LOGIC;
            a.colour = o.colour;
            a.owner = o.owner;
        }
        if (f >= 0 && actor != 0) spawn_glow_copy(art->glow, actor);
        if (f >= 145 && f <= BOLT_SPAN_END && o.phase_a == 0 && t != 0) {
            const int burst = spawn_spec_particle_on(DARK_BURST, o.colour, t, ON_TARGET_DX, ON_TARGET_DY);
            g_battle_objects[burst].scale_x = g_battle_objects[burst].scale_y = 400 + GetRand(50);
            g_battle_objects[burst].angle = GetRand(360);
        }
        // phase_b stays 0 until the first bolt frame has passed and then wraps at 21, so launches
        // fall on GRAND_ART_FIRST_BOLT, 21 frames later, 42 frames later and so on, until the span
        // or the supply of bolts ends.
        if (f >= GRAND_ART_FIRST_BOLT && f <= BOLT_SPAN_END && o.phase_b == 0 && o.pose_end > 1 &&
            is_battle_cell(o.target)) {
            spawn_bolt(row);
            --o.pose_end;
        }
        if (t != 0) play_closing(o, t);
        if (f == 285) spawn_screen_tint(6, 155155155, 160, 45, 3, 4, 0, 255);
        if (f == 320) spawn_screen_tint(4, DARK_TINT, 0, 30, 3, 4, 0, 255);
        if (f == GRAND_ART_FINAL_BLOW) {
            // Replaces the bolt power just for this resolution, so it must come before the call;
            // the reset to 0 must come after it, or the unit would keep the bonus.
            u->power_adjust = grand_art_final_power(art->hits);
            resolve_script_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
            u->power_adjust = 0;
            // Cleared after the resolution, so that nothing it leaves in these two fields remains.
            // The bolts do the same after their hits.
            u->chain_window = 0;
            u->chain_ring = 0;
            show_grand_results(row, 2, false);
        }
        ++o.frame;
        o.phase_a = (o.phase_a + 1) % 3;
        // The frame has already been advanced here, so the count starts in the same call that
        // launched the first bolt.
        if (o.frame > GRAND_ART_FIRST_BOLT) o.phase_b = (o.phase_b + 1) % 21;
    }
    // Stands outside the running check, so a frozen row past its last frame is freed too.
    if (o.frame > GRAND_ART_LAST_FRAME) o.type = 0;
}

void run_power_burst(int row) {
    if (!is_object_row(row)) return;
    play_power_burst(row);
    BattleObjectRecord& o = g_battle_objects[row];
    // The type is read after play_power_burst has run; a row that is not of type 58 at this point
    // gets nothing more than that call.
    if (o.type != TYPE_AURA || wait_object_delay(o)) return;
    const int l = o.lifetime;
    const bool running = o.frozen == 0;
    const int actor = script_actor(o.owner);
    if (o.frame == 10 && running) {
        play_se(43, 1);
        if (actor != 0) {
            // Placing the row comes first, because the aura below is spawned at the row's own x
            // and y.
            place_object_at_sprite(actor, -1, row, ON_TARGET_DX, ON_TARGET_DY);
            g_battle_objects[actor].pose = 6;
        }
        const int aura = spawn_spec_particle(AURA, o.colour, o.x, o.y);
        g_battle_objects[aura].lifetime = l;
        // Kept so that the later frames can clone from the aura; they check that the row still
        // holds a particle.
        o.value = aura;
        g_battle_objects[clone_particle(aura, 84, 240, WHITE)].flicker = 1;
    }
    if (o.frame == 12 && running && is_particle(o.value)) {
        // Ten staggered echoes, each starting one frame later and one pixel higher. Clone k counts
        // from -k to 20 - k, so all of them last 20 counts: the last goes from -9 to 11.
        for (int k = 0; k < 10; ++k) {
            const int c = clone_particle(o.value, 84, 50, WHITE);
            BattleObjectRecord& p = g_battle_objects[c];
            p.frame = -k;
            p.lifetime = 20 - k;
            p.y -= k;
            p.layer = EFFECT_LAYER_OVER;
        }
    }
    // With a lifetime of 330 this covers frames 28 to 309. Each of these frames adds a rising copy
    // of the aura and one mote with its glow.
    if (o.frame >= 28 && o.frame <= l - 21 && running) {
        if (is_particle(o.value)) {
            const int c = clone_particle(o.value, 84, 20, WHITE);
            BattleObjectRecord& p = g_battle_objects[c];
            p.frame = 0;
            p.lifetime = 20 + GetRand(3);
            p.layer = EFFECT_LAYER_OVER;
            p.vy = -1;
        }
        const int mx = o.x + GetRand(120) - 60;
        const int my = o.y + GetRand(50) - 25;
        const int m = spawn_spec_particle(MOTE, o.colour, mx, my);
        BattleObjectRecord& p = g_battle_objects[m];
        p.scale_x = p.scale_y = 2 + GetRand(5);
        p.vx = GetRand(2) - 1;
        p.vy = -1 - GetRand(2);
        const int glow = clone_particle(m, 9, 240, WHITE);
        // Half the mote's size, rounded down: motes of 2 to 7 get glows of 1 to 3.
        g_battle_objects[glow].scale_x = g_battle_objects[glow].scale_y = p.scale_x / 2;
    }
    end_object_frame(o);
}

// Frame 0 builds the visible head, later frames lay a trail and steer, and contact sets link to 1,
// which starts the hit. The bolt is dropped if its user is gone or its target is not a battle
// cell.
void run_homing_bolt_59(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (wait_object_delay(o)) return;
    BattleUnitRecord* u = find_battle_unit(o.owner);
    if (u == nullptr || !is_battle_cell(o.target)) {
        o.type = 0;
        return;
    }
    const int l = o.lifetime;
    const bool running = o.frozen == 0;
    if (o.frame == 0 && running) {
        play_se(40, 1);
        const int head = spawn_spec_particle(BOLT_TRAIL, o.colour, o.x, o.y);
        BattleObjectRecord& h = g_battle_objects[head];
        h.picture = 14;
        h.lifetime = l;
        h.scale_x = o.scale_x;
        h.scale_y = o.scale_y;
        h.angle = GetRand(360);
        h.blend = o.blend;
        h.link = 1;
        // The row number in parent is how the loops below find the bolt's particles, both to
        // shrink them and to end them after the hit.
        h.parent = row;
        o.value = head;
        const int glow = clone_particle(head, 15, 240, WHITE);
        g_battle_objects[glow].scale_x = o.scale_x * 60 / 100;
        g_battle_objects[glow].scale_y = o.scale_y * 60 / 100;
    }
    if (o.frame >= 1 && running) {
        const int trail = spawn_spec_particle(BOLT_TRAIL, o.colour, o.x, o.y);
        BattleObjectRecord& p = g_battle_objects[trail];
        // Each trail piece takes the bolt's size at the moment it is laid, so the trail gets
        // thinner as the bolt shrinks.
        p.scale_x = o.scale_x;
        p.scale_y = o.scale_y;
        p.angle = GetRand(360);
        p.blend = o.blend;
    }
    if (o.frame >= 1 && running && o.link == 0) {
        aim_object_at_point(row, 1, 20);
        auto shrink = [](BattleObjectRecord& r) {
            // Loses 2 a frame down to the floor: a bolt that starts at 200 reaches 50 after 75
            // frames of flight.
            const int size = r.scale_x - 2 < BOLT_MIN_SIZE ? BOLT_MIN_SIZE : r.scale_x - 2;
            r.scale_x = r.scale_y = size;
        };
        shrink(o);
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
            if (g_battle_objects[r].type == OBJECT_TYPE_PARTICLE && g_battle_objects[r].parent == row)
                shrink(g_battle_objects[r]);
        // The wobble: a push by the bolt's motion, reversed from frame 15, none from 30.
        const int sign = o.frame <= 14 ? 1 : o.frame <= 29 ? -1 : 0;
        static constexpr int PUSH_X[4] = {1200, -1200, 0, 0};
        static constexpr int PUSH_Y[4] = {0, 0, 1200, -1200};
        // The test keeps motion inside the four-entry tables. Frames 1 to 14 push one way and 15
        // to 29 the other, so a full flight gets 14 pushes against 15 and ends one push of 1200
        // past even.
        if (o.motion >= 0 && o.motion <= 3) {
            o.fx += sign * PUSH_X[o.motion];
            o.fy += sign * PUSH_Y[o.motion];
        }
        step_object_to_point(row, o.vx, o.vy, 2);
        const int t = actor_on_cell(o.target);
        // Contact is tested against the actor now on the target cell. As link is read again just
        // below, the hit resolves in the same frame.
        if (t != 0 && t != row && test_object_contact(row, t, 20, 20) == 1) o.link = 1;
    }
    if (o.link == 1 && running) {
        resolve_script_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
        u->chain_window = 0;
        u->chain_ring = 0;
        show_grand_results(row, 1, true);
        for (int k = 0; k < 6; ++k) {
            const int sx = o.x + GetRand(80) - 40;
            const int sy = o.y + GetRand(80) - 40;
            const int s = spawn_spec_particle(BOLT_SPARK, o.colour, sx, sy);
            BattleObjectRecord& p = g_battle_objects[s];
            p.lifetime = 12 + GetRand(4);
            p.scale_x = p.scale_y = 30 + GetRand(30);
            p.angle = GetRand(360);
            p.blend = o.blend;
            p.picture_end = 27000000;
            g_battle_objects[clone_particle(s, 15, 240, WHITE)].picture_end = 16000000;
        }
        const int ring = spawn_spec_particle(BOLT_RING, WHITE, o.x, o.y);
        g_battle_objects[ring].angle = GetRand(360);
        g_battle_objects[ring].sound = 11;
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
            BattleObjectRecord& p = g_battle_objects[r];
            // Moves the attached particles to three frames before their end, so the head goes out
            // soon after the hit and does not last for the bolt's whole lifetime.
            if (p.type == OBJECT_TYPE_PARTICLE && p.parent == row) p.frame = p.lifetime - 3;
        }
        // Sends the row through the common exit below in this same call, so one bolt cannot
        // resolve its hit twice.
        o.frame = l;
    }
    if (running) ++o.frame;
    if (o.frame >= l) o.type = 0;
}
