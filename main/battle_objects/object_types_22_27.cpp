/*
 * Plays six kinds of row of the shared object table. A handler checks its row, draws a picture or
 * changes the owner's actor, the unit or the battle record, then counts the frame on unless the
 * row is frozen, and frees the row by setting its type to 0. The hold and the screen tint draw
 * nothing: they write to the battle record, and whichever row of the kind ends last puts the
 * resting values back. The ring burst leaves its drawing to particle rows.
 */
#include "battle_objects/object_types_22_27.h"

#include "battle/hit_chains.h"
#include "battle/timing_inputs.h"
#include "battle_objects/effect_common.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/result_visuals.h"
#include "battle_objects/unit_actor.h"
#include "kit/kit.h"
#include "shell/draw.h"
#include "shell/run_state.h"
#include "shell/sound_effects.h"

namespace {

int effect_handle(int picture) {
    return picture >= 0 && picture < EFFECT_PICTURE_COUNT ? g_effect_pictures[picture] : -1;
}

// The percent of a fade mode on step 0, 1 or 2; 100 for any other mode.
int fade_percent(int mode, int step) {
    // Modes 1 and 2 climb to and fall from the full value; 3 and 4 do the same from above it, so
    // an alpha of 100 under mode 3 goes 250, 200, 150.
    static constexpr int MODES[4][3] = {{25, 50, 75}, {75, 50, 25}, {250, 200, 150}, {150, 200, 250}};
    if (mode < 1 || mode > 4 || step < 0 || step > 2) return 100;
    return MODES[mode - 1][step];
}

// Modes 11 and 12 fade the underlay alone: fade_percent answers 100 for them, so the backdrop
// keeps its alpha.
int underlay_percent(int mode, int step) {
    if (mode == 11) return fade_percent(1, step);
    if (mode == 12) return fade_percent(2, step);
    return 100;
}

bool other_alive(int type, int row) {
    for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
        if (r != row && g_battle_objects[r].type == type) return true;
    return false;
}

}  // namespace

// The stance takes five frames: pose 3 from frame 0, the guard pose from frame 2, and after the
// fifth the wait counter drops to 0 and the stance flag goes up. A frozen row rewrites its pose
// but does not count on.
void run_attack_pose(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    BattleUnitRecord* u = find_battle_unit(o.owner);
    if (u == nullptr) {
        o.type = 0;
        return;
    }
    if (wait_object_delay(o)) return;
    const CharacterRecord* c = unit_character_record(o.owner);
    if (o.frame == 0 && o.frozen == 0 && c != nullptr && (c->equipment[0] >= 0 || c->equipment[1] >= 0))
        play_se(5, SE_MODE_NORMAL);
    u->wait_counter = 30;
    const int actor = unit_actor_row(o.owner);
    if (actor != 0) {
        if (o.frame == 0) g_battle_objects[actor].pose = 3;
        if (o.frame >= 2)
            g_battle_objects[actor].pose =
                holds_shield_left(c) ? ACTOR_POSE_SHIELD_GUARD : ACTOR_POSE_OPEN_GUARD;
    }
    if (o.frozen == 0) ++o.frame;
    if (o.frame >= 5) {
        o.type = 0;
        u->wait_counter = 0;
        u->stance_flag = 1;
    }
}

void run_animated_sprite(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (wait_object_delay(o)) return;
    play_object_sound(o);
    const int f = o.frame, life = o.lifetime;
    const BattleRecord* b = find_current_battle();
    const int zoom = b != nullptr ? b->view_zoom : 100;
    int picture = o.picture;
    // The last four frames step through the next two pictures: with a lifetime of 10, frames 6 and
    // 7 show picture + 1, frames 8 and 9 picture + 2. Those pictures must follow the base one in
    // the table.
    if (f == life - 4 || f == life - 3) picture += 1;
    if (f == life - 2 || f == life - 1) picture += 2;
    int w = zoom * o.scale_x / 100;
    if (f < life - 5 && o.phase_a == 1) w = w * 140 / 100;
    const int h = zoom * o.scale_y / 100;
    const int alpha = f == life - 1 ? o.alpha * 30 / 100 : o.alpha;
    set_object_brightness(o.colour);
    draw_graph_rotated(o.angle, o.blend, alpha, o.x, o.y, effect_handle(picture), 0, w, h, 2);
    if (o.frozen == 0) {
        ++o.frame;
        o.phase_a = 1 - o.phase_a;
    }
    if (o.frame >= o.lifetime) o.type = 0;
}

void run_hold_flag(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    BattleRecord* b = find_current_battle();
    // A negative frame is a start delay: the row counts up but freezes nothing until it reaches 0.
    // From then on the freeze is written again on every pass, which also catches rows spawned
    // since.
    if (o.frame >= 0) {
        if (b != nullptr) b->frozen = 1;
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
            BattleObjectRecord& other = g_battle_objects[r];
            // Another hold is left running: two holds freezing each other would stop the
            // battle until the stall watch clears every freeze.
            if (r == row || other.type <= 0 || other.unfreezable != 0 || other.type == OBJECT_TYPE_HOLD)
                continue;
            other.frozen = 1;
        }
    }
    if (o.frozen == 0) ++o.frame;
    if (o.frame < o.lifetime) return;
    // Freed before the release, so the loop below passes over this row; while another hold lives,
    // the freeze is left to it.
    o.type = 0;
    if (other_alive(OBJECT_TYPE_HOLD, row)) return;
    for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
        BattleObjectRecord& other = g_battle_objects[r];
        if (other.type > 0 && other.unfreezable == 0) other.frozen = 0;
    }
    if (b != nullptr) b->frozen = 0;
}

// The row's alpha and link are the full values; pose scales them on frames 0 to 2 and pose_end on
// the last three. With alpha 200, lifetime 20, pose 1 and pose_end 2 the backdrop runs 50, 100,
// 150, then 200 up to frame 16, then 150, 100, 50. Under a lifetime of 6 the two ranges overlap
// and both percents apply.
void screen_tint_alphas(int row, int f, int* backdrop_alpha, int* underlay_alpha) {
    const BattleObjectRecord& o = g_battle_objects[row];
    const int life = o.lifetime;
    int a = o.alpha, u = o.link;
    if (f >= 0 && f <= 2) {
        a = a * fade_percent(o.pose, f) / 100;
        u = u * underlay_percent(o.pose, f) / 100;
    }
    const int tail = f - (life - 3);
    if (tail >= 0 && tail <= 2) {
        a = a * fade_percent(o.pose_end, tail) / 100;
        u = u * underlay_percent(o.pose_end, tail) / 100;
    }
    *backdrop_alpha = a < 0 ? 0 : a > 255 ? 255 : a;
    *underlay_alpha = u;
}

void run_screen_tint(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    BattleRecord* b = find_current_battle();
    if (o.frame >= 0 && b != nullptr) {
        int a = 0, u = 0;
        screen_tint_alphas(row, o.frame, &a, &u);
        b->tint_layer = o.flicker;
        b->backdrop_blend = o.blend;
        b->tint_colour = o.colour;
        b->backdrop_alpha = a;
        b->tint_alpha = u;
    }
    if (o.frozen == 0) ++o.frame;
    if (o.frame < o.lifetime) return;
    o.type = 0;
    // The battle record holds one tint for all rows, so the resting values go back only once no
    // other tint row lives to write its own.
    if (other_alive(OBJECT_TYPE_SCREEN_TINT, row) || b == nullptr) return;
    b->backdrop_blend = 0;
    b->tint_colour = 0;
    b->backdrop_alpha = 255;
    b->tint_layer = 0;
    b->tint_alpha = 255;
}

void run_side_ring_burst(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (wait_object_delay(o)) return;
    const BattleUnitRecord* u = find_battle_unit(o.owner);
    if (o.frame == 0 && o.frozen == 0 && u != nullptr && is_battle_cell(u->cell)) {
        // Start frames 0 to -7 let the eight rings open one after another instead of as one.
        for (int k = 0; k < 8; ++k) {
            const int p = alloc_battle_object();
            BattleObjectRecord& r = g_battle_objects[p];
            r.type = OBJECT_TYPE_PARTICLE;
            r.frame = -k;
            r.lifetime = 8;
            r.layer = EFFECT_LAYER_UNDER;
            r.picture = 50;
            r.scale_x = r.scale_y = 40;
            r.scale_x_step = r.scale_y_step = 10;
            r.anchor = 1;
            r.blend = 5;
            r.alpha = 100;
            r.pose_end = 2;
            r.colour = u->side_flag == 1 ? 255055055 : 55055255;
            r.x = g_battle_grid[u->cell].x + 337;
            r.y = g_battle_grid[u->cell].y + 314;
        }
    }
    if (o.frozen == 0) ++o.frame;
    if (o.frame > 1) o.type = 0;
}

void run_damage_digits(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (wait_object_delay(o)) return;
    const int actor = unit_actor_row(o.owner);
    if (o.frame == 0 && o.frozen == 0 && actor != 0) {
        o.x = g_battle_objects[actor].x + 6;
        o.y = g_battle_objects[actor].y - 8;
    }
    const int f = o.frame;
    int digit_percent = 120, label_percent = 100, alpha = 240;
    // edge counts frames from the nearer end: frames 0 and 49 give 0, 2 and 47 give 2, so the
    // counter opens and closes through the same three sizes and alphas.
    const int edge = f < 25 ? f : 49 - f;
    if (edge == 0) digit_percent = 30, label_percent = 25, alpha = 50;
    if (edge == 1) digit_percent = 60, label_percent = 50, alpha = 120;
    if (edge == 2) digit_percent = 90, label_percent = 75, alpha = 200;
    const int n = o.value < 0 ? 0 : o.value > 999 ? 999 : o.value;
    const int count = n >= 100 ? 3 : n >= 10 ? 2 : 1;
    const int digits[3] = {n / 100, n / 10 % 10, n % 10};
    auto visible = [](int x, int y) {
        return x <= DRAW_LIMIT_ROTATED_X && y <= DRAW_LIMIT_ROTATED_Y && x >= -64 && y >= -64;
    };
    // The digits are padded in front, so the loop starts at index 3 - count: 42 is stored as 0, 4,
    // 2 and draws 4 at x and 2 at x + 8. The label then goes to x + 30.
    for (int k = 0; k < count; ++k) {
        const int d = digits[3 - count + k];
        const int x = o.x + 8 * k;
        if (!visible(x, o.y)) continue;
        SetDrawBright(255, 255, 255);
        draw_graph_rotated(0, BLEND_KIND_SUB, alpha / 2, x + 1, o.y + 1, g_digit_pictures[d], 0, 120,
                           digit_percent, 1);
        SetDrawBright(255, 55, 55);
        draw_graph_rotated(0, BLEND_KIND_ALPHA_TRANS, alpha, x, o.y, g_digit_pictures[d], 0, 120,
                           digit_percent, 1);
    }
    const int lx = o.x + 8 * count + 14;
    if (visible(lx, o.y)) {
        SetDrawBright(255, 255, 255);
        draw_graph_rotated(0, BLEND_KIND_SUB, alpha / 2, lx + 1, o.y + 2,
                           g_digit_pictures[DIGIT_PICTURE_CHAIN_LABEL], 0, 100, label_percent, 1);
        SetDrawBright(255, 205, 5);
        draw_graph_rotated(0, BLEND_KIND_ALPHA_TRANS, alpha, lx, o.y + 1,
                           g_digit_pictures[DIGIT_PICTURE_CHAIN_LABEL], 0, 100, label_percent, 1);
    }
    if (o.frozen == 0) ++o.frame;
    if (o.frame >= 50) {
        o.type = 0;
        clear_chain_record(unit_code_side(o.owner), unit_code_slot(o.owner));
    }
}
