/*
 * Runs four short battle-object types, each called once a frame with its row: a unit's attempt to
 * leave the field, a bobbing marker on a grid cell, and two flashes at a unit. The withdrawal
 * tests for escape at frame 0, keeps the answer in its row, animates the actor for ten frames and
 * then either takes the unit off the grid or turns it back. The marker draws directly with DxLib,
 * while the flashes spawn particles that outlive them and free themselves at once. A frozen row
 * stops counting, except for the marker, which ignores freezing.
 */
#include "battle_objects/object_types_155_158.h"

#include "battle/ai_movement.h"
#include "battle/battle_loop.h"
#include "battle/momentum.h"
#include "battle/timing_inputs.h"
#include "battle_objects/effect_common.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "kit.h"
#include "shell/run_state.h"
#include "shell/sound_effects.h"
#include "speech/battle_quips.h"
#include "state/battle.h"
#include "state/battle_objects.h"

namespace {

constexpr int WITHDRAW_WAIT = 30;
constexpr int WITHDRAW_FRAMES = 10;
constexpr int WITHDRAW_FADE = 30;
constexpr int WITHDRAW_STEP = 5;
constexpr int WITHDRAW_SOUND = 75;
constexpr int POSE_RUN_A = 1;
constexpr int POSE_RUN_B = 2;
constexpr int POSE_TURNED_BACK = 4;
constexpr int LEADER_MOMENTUM = 300;
constexpr int UNIT_MOMENTUM = 100;

constexpr int MARKER_PICTURE = 1;
constexpr int MARKER_X = 330;
constexpr int MARKER_W = 16;
constexpr int MARKER_H = 32;
constexpr int MARKER_BASE = 264;
constexpr int MARKER_PHASES = 25;

constexpr int TINT_BLEND = 4;
constexpr int TINT_COLOUR = 5005005;
constexpr int BLEND_ADD = 5;
constexpr int WHITE = 255255255;

int effect_handle(int picture) {
    return picture >= 0 && picture < EFFECT_PICTURE_COUNT ? g_effect_pictures[picture] : -1;
}

// A particle at the owner's actor; the caller sets what differs from these defaults.
int spawn_actor_particle(int owner, int layer, int lifetime, int picture, int dx, int dy) {
    // Without an actor the particle is still created and returned, just not placed. Callers set
    // size, alpha and poses afterwards.
    const int row = alloc_battle_object();
    BattleObjectRecord& p = g_battle_objects[row];
    p.type = OBJECT_TYPE_PARTICLE;
    p.layer = layer;
    p.lifetime = lifetime;
    p.picture = picture;
    p.anchor = 1;
    p.blend = BLEND_ADD;
    p.colour = WHITE;
    p.motion = 0;
    p.unfreezable = 1;
    const int actor = unit_actor_row(owner);
    if (actor != 0) place_object_at_sprite(actor, effect_handle(picture), row, dx, dy);
    return row;
}

// Anything not set here is left as clone_battle_object made it from the source, so the source
// needs its size and poses before this call.
int clone_with(int source, int picture, int alpha, int colour) {
    const int row = clone_battle_object(source);
    BattleObjectRecord& c = g_battle_objects[row];
    c.picture = picture;
    c.alpha = alpha;
    c.colour = colour;
    return row;
}

void set_size(int row, int w, int h, int grow) {
    BattleObjectRecord& p = g_battle_objects[row];
    p.scale_x = w;
    p.scale_y = h;
    p.scale_x_step = grow;
    p.scale_y_step = grow;
}

// Counts the frame unless frozen; frees the row once its frame is above 0.
void end_after_one_frame(BattleObjectRecord& o) {
    if (o.frozen == 0) ++o.frame;
    if (o.frame > 0) o.type = 0;
}

void spawn_unfreezable_tint(int alpha, int frames) {
    const int tint = spawn_screen_tint(TINT_BLEND, TINT_COLOUR, alpha, frames, 3, 4, 0, 255);
    // The tint's row number is tested before use, since the spawn may not return a valid one.
    if (is_object_row(tint)) g_battle_objects[tint].unfreezable = 1;
}

}  // namespace

void run_unit_withdraw(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    BattleUnitRecord* unit = find_battle_unit(o.owner);
    if (unit == nullptr) {
        o.type = 0;
        return;
    }
    const int actor = unit_actor_row(o.owner);
    // Renewed on every call from frame 0 on, frozen or not, so the unit's wait cannot run out
    // during the attempt. After a failed escape the last value stays in force.
    if (o.frame >= 0) unit->wait_counter = WITHDRAW_WAIT;
    if (o.frame == 0 && o.frozen == 0) {
        // Tested once and kept in value, because the fade, the steps and the outcome at the end
        // must all follow the same answer.
        o.value = test_escape_success(o.owner);
        if (actor != 0) g_battle_objects[actor].mirror = unit->side_flag == 0 ? 1 : 0;
        if (o.value == 1) trigger_battle_quip(o.owner, QUIP_WITHDRAW, 0, o.art_slot);
    }
    if (o.frozen == 0 && o.frame >= 0) {
        if (actor != 0) {
            BattleObjectRecord& a = g_battle_objects[actor];
            if (o.value == 1) {
                // Ten frames of 30 would take off 300, so a full 255 reaches 0 on the ninth and
                // has to be clamped. The sideways steps add up to 50 pixels.
                a.alpha -= WITHDRAW_FADE;
                if (a.alpha < 0) a.alpha = 0;
                if (a.alpha > 255) a.alpha = 255;
                a.x += a.mirror == 1 ? WITHDRAW_STEP : -WITHDRAW_STEP;
            }
            a.pose = o.phase_a == 0 ? POSE_RUN_A : POSE_RUN_B;
        }
        if (o.phase_b == 0) play_se(WITHDRAW_SOUND, SE_MODE_NORMAL);
    }
    if (o.frozen == 0) {
        ++o.frame;
        // The phases stay put until frame 0 has been played, even if the row began at a negative
        // frame. From phase 0 the sound plays at frames 0, 4 and 8 and the pose changes every
        // frame.
        if (o.frame > 0) {
            o.phase_a = o.phase_a == 0 ? 1 : 0;
            o.phase_b = (o.phase_b + 1) % 4;
        }
    }
    if (o.frame < WITHDRAW_FRAMES) return;
    // Type 0 gives the row up, yet owner and value are read from it below; allocate nothing before
    // those reads.
    o.type = 0;
    const int side = unit_code_side(o.owner), slot = unit_code_slot(o.owner);
    if (o.value == 1) {
        unit->wait_counter = 0;
        unit->down_state = UNIT_OUT_OF_FIELD;
        // The cell is emptied only if it still names this unit, so another unit's entry is not
        // wiped.
        if (is_battle_cell(unit->cell) && g_battle_grid[unit->cell].occupant == o.owner)
            g_battle_grid[unit->cell].occupant = 0;
        unit->cell = 0;
        shift_momentum(side, slot, slot == 0 ? -LEADER_MOMENTUM : -UNIT_MOMENTUM);
    } else if (actor != 0) {
        BattleObjectRecord& a = g_battle_objects[actor];
        a.mirror = unit->side_flag == 0 ? 0 : 1;
        a.pose = POSE_TURNED_BACK;
    }
}

void run_selection_marker(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    const bool hidden = o.owner > 0 && find_acting_unit() == o.owner;
    if (!hidden && is_battle_cell(o.value) && g_etc_pictures[MARKER_PICTURE] >= 0) {
        const BattleGridCellRecord& cell = g_battle_grid[o.value];
        // The height falls and rises again: phase 0 gives 264, phases 10 to 13 give 259, phase 24
        // gives 265. The phase also advances while the marker is hidden.
        const int b = o.phase_a < 12 ? MARKER_BASE - o.phase_a / 2 : MARKER_BASE + (o.phase_a - 12) / 2 - 5;
        const int x = cell.x + MARKER_X;
        const int top = cell.y + b - 16;
        const int picture = g_etc_pictures[MARKER_PICTURE];
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, 205);
        DrawExtendGraph(x, top, x + MARKER_W, top + MARKER_H, picture, TRUE);
        SetDrawBlendMode(DX_BLENDMODE_ADD, 255);
        SetDrawBright(55, 55, 255);
        DrawExtendGraph(x, top, x + MARKER_W, top + MARKER_H, picture, TRUE);
        // DxLib keeps brightness and blend mode until they are changed, so both are put back or
        // later drawing would come out blue and additive.
        SetDrawBright(255, 255, 255);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
    }
    o.phase_a = o.phase_a + 1 >= MARKER_PHASES ? 0 : o.phase_a + 1;
}

void run_dark_flash(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    // If the row is frozen at frame 0 it neither spawns nor counts, so the flash is postponed
    // rather than lost.
    if (o.frame == 0 && o.frozen == 0) {
        spawn_unfreezable_tint(30, 12);
        const int glow = spawn_actor_particle(o.owner, EFFECT_LAYER_OVER, 12, 46, 0, 0);
        set_size(glow, 30, 30, 30);
        g_battle_objects[glow].alpha = 250;
        g_battle_objects[glow].pose = 1;
        g_battle_objects[glow].pose_end = 2;
        const int dark = clone_with(glow, 47, 250, 55055255);
        // Set on the clone after copying, so the pair carries this sound once.
        g_battle_objects[dark].sound = 22;
    }
    end_after_one_frame(g_battle_objects[row]);
}

void run_light_pillar(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (o.frame == 0 && o.frozen == 0) {
        spawn_unfreezable_tint(0, 10);
        const int glow = spawn_actor_particle(o.owner, EFFECT_LAYER_UNDER, 12, 32, 5, -10);
        set_size(glow, 30, 30, 0);
        g_battle_objects[glow].alpha = 200;
        g_battle_objects[glow].pose = 3;
        g_battle_objects[glow].pose_end = 5;
        const int bright = clone_with(glow, 1, 250, 128128000);
        const int ring = clone_battle_object(bright);
        g_battle_objects[ring].pose = 3;
        g_battle_objects[ring].pose_end = 2;
        // Passes the ring's own size back in, so that only its growth changes, from 0 to 10 a
        // frame.
        set_size(ring, g_battle_objects[ring].scale_x, g_battle_objects[ring].scale_y, 10);

        const int column = spawn_actor_particle(o.owner, EFFECT_LAYER_UNDER, 10, 96, 5, -10);
        set_size(column, 80, 600, 0);
        BattleObjectRecord& c = g_battle_objects[column];
        c.angle = 270;
        c.alpha = 240;
        c.colour = 128128000;
        c.pose = 3;
        c.pose_end = 25;
        c.flicker = 0;
        const int core = clone_with(column, 95, 250, WHITE);
        // Narrows the white clone to 30 inside the 80 wide column and keeps its height of 600.
        g_battle_objects[core].scale_x = 30;
    }
    end_after_one_frame(g_battle_objects[row]);
}
