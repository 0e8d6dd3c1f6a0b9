/*
 * Plays the rows that carry out an attack and the numbers, signs and popups around it. The weapon
 * and bolt timelines count the strikes fired in value and spawn a row for each, naming themselves
 * as its parent; a bolt row in turn spawns a swing row, which moves the actor and leaves the
 * trail, and the picture that flies to the target. Rows work together through fields of the shared
 * object table, where type 0 means free, and cues meant to happen once run only while frozen is 0.
 * Both timelines report to their unit through action_done.
 */
#include "battle_objects/object_types_4_19.h"

#include <initializer_list>

#include "battle/equipment_wear.h"
#include "battle/battle_setup.h"
#include "battle/momentum.h"
#include "battle/timing_inputs.h"
#include "battle_objects/effect_common.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/projectile_scripts.h"
#include "battle_objects/result_visuals.h"
#include "battle_objects/status_particles.h"
#include "battle_objects/weapon_strike.h"
#include "field/model/allocators.h"
#include "kit/kit.h"
#include "shell/draw.h"
#include "shell/run_state.h"
#include "shell/sound_effects.h"
#include "speech/battle_quips.h"

namespace {

constexpr int TIMELINE_COLOUR = 180105105;
constexpr int MAX_STRIKES = 10;

int effect_handle(int picture) {
    return picture >= 0 && picture < EFFECT_PICTURE_COUNT ? g_effect_pictures[picture] : -1;
}

int particle_row(int picture, int layer) {
    const int row = alloc_battle_object();
    BattleObjectRecord& p = g_battle_objects[row];
    p.type = OBJECT_TYPE_PARTICLE;
    p.layer = layer;
    p.anchor = 1;
    p.picture = picture;
    return row;
}

// The focus is an object row, SPRITE_CELL_BASE plus a grid cell, or 0 together with a zoom of 100.
// With no current battle the call does nothing.
void set_camera(int zoom, int focus) {
    if (BattleRecord* b = find_current_battle()) {
        b->camera_zoom = zoom;
        b->camera_focus = focus;
    }
}

// The size percent and alpha of a number or sign on frame f of a life of L frames.
void number_frame_look(int f, int life, int* percent, int* alpha) {
    // A number swells past full size to 140 percent on frame 6, settles at 100 from frame 8 and
    // shrinks back through the first five entries at its end: with a life of 30, frame 25 is still
    // 100, frame 26 is 80 and frame 29 is 20. On a short life the opening wins where the two
    // overlap.
    static constexpr int RISE[8] = {20, 40, 60, 80, 100, 120, 140, 120};
    *alpha = 240;
    *percent = 100;
    if (f >= 0 && f <= 7)
        *percent = RISE[f];
    else if (life - 1 - f >= 0 && life - 1 - f <= 4)
        *percent = RISE[life - 1 - f];
    if (f == 0 || f == life - 1) *alpha = 72;
    if (f == 1 || f == life - 2) *alpha = 168;
}

bool inside_view(int x, int y) {
    return x >= 0 && x <= DRAW_LIMIT_ROTATED_X && y >= 0 && y <= DRAW_LIMIT_ROTATED_Y;
}

// A digit picture centred on (x, y): a subtractive shadow one pixel right and down, then
// the digit itself, both tinted with the colour.
void draw_digit(int digit, int x, int y, int w, int h, int alpha, int colour) {
    if (digit < 0 || digit >= DIGIT_PICTURE_COUNT || !inside_view(x, y)) return;
    set_object_brightness(colour);
    draw_graph_rotated(0, 6, alpha, x + 1, y + 1, g_digit_pictures[digit], 0, w, h, 1);
    draw_graph_rotated(0, 4, alpha, x, y, g_digit_pictures[digit], 0, w, h, 1);
}

// A timeline's owner, its art and the owner's actor; false (the row freed) when the
// row names no unit or art.
bool timeline_context(int row, BattleUnitRecord** u, const ArtRecord** art) {
    BattleObjectRecord& r = g_battle_objects[row];
    *u = find_battle_unit(r.owner);
    *art = unit_art_record(r.owner, r.art_slot);
    if (*u == nullptr || *art == nullptr) {
        r.type = 0;
        return false;
    }
    return true;
}

// The callers pass a count and step that make a full turn, 10 times 36 or 8 times 45, so the
// pieces fly out evenly. The copy is cloned after the move is set, so both start in the same
// direction, and it then gets its own picture and colour; a copy_picture of -1 leaves it out.
void element_burst(int x, int y, int picture, int count, int step, int colour, int copy_picture,
                   int copy_colour, int speed) {
    for (int i = 0; i < count; ++i) {
        const int p = particle_row(picture, EFFECT_LAYER_OVER);
        BattleObjectRecord& s = g_battle_objects[p];
        s.x = x;
        s.y = y;
        s.lifetime = 10 + GetRand(4);
        s.scale_x = s.scale_y = 40 + GetRand(20);
        s.blend = 5;
        s.alpha = 240;
        s.colour = colour;
        s.pose = 1;
        s.pose_end = 5;
        move_object_by_angle(step * i, p, 0, speed);
        if (copy_picture >= 0) {
            const int c = clone_battle_object(p);
            g_battle_objects[c].picture = copy_picture;
            g_battle_objects[c].colour = copy_colour;
        }
    }
}

int centred_glow(int x, int y, int picture, int size, int blend, int alpha, int colour) {
    const int p = particle_row(picture, EFFECT_LAYER_OVER);
    BattleObjectRecord& g = g_battle_objects[p];
    g.x = x;
    g.y = y;
    g.lifetime = 12;
    g.scale_x = g.scale_y = size;
    g.scale_x_step = g.scale_y_step = 4;
    g.blend = blend;
    g.alpha = alpha;
    g.colour = colour;
    g.pose = 3;
    g.pose_end = 2;
    return p;
}

// The element particles of a status result of kind 1 at (x, y); returns the tint
// colour of the element (0 none).
int element_particles(int detail, int x, int y) {
    // A detail of 11 or more is divided by 10 to get the element: 35 gives 3, while 4 stays 4. A
    // detail of 10 is not divided and falls to the default, without particles, sound or tint.
    const int element = detail >= 11 ? detail / 10 : detail;
    switch (element) {
        case 0:
            element_burst(x, y, 11, 10, 36, COLOUR_WHITE, -1, 0, 4);
            play_se(19, SE_MODE_NORMAL);
            return 0;
        case 1:
            for (int i = 0; i < 6; ++i) {
                const int p = particle_row(28, EFFECT_LAYER_OVER);
                BattleObjectRecord& f = g_battle_objects[p];
                f.anchor = 2;
                // The first flame is the large one on the spot; the other five are smaller and
                // scattered up to 20 to either side and up to 30 higher.
                f.x = x + (i == 0 ? 0 : GetRand(40) - 20);
                f.y = y + 20 - (i == 0 ? 0 : GetRand(30));
                f.frame = -GetRand(3);
                f.lifetime = 12 + GetRand(4);
                f.scale_x = f.scale_y = i == 0 ? 80 : 30 + GetRand(20);
                f.blend = 5;
                f.alpha = 240;
                f.colour = 255205205;
                f.pose = 3;
                f.pose_end = 2;
                f.vy = -1;
                const int c = clone_battle_object(p);
                g_battle_objects[c].picture = 29;
                g_battle_objects[c].colour = 255005005;
            }
            play_se(15, SE_MODE_NORMAL);
            return 255005005;
        case 2:
            element_burst(x, y, 30, 10, 36, COLOUR_WHITE, 31, 5005255, 4);
            centred_glow(x, y, 14, 60, 5, 200, 155155255);
            play_se(16, SE_MODE_NORMAL);
            return 155155255;
        case 3: {
            const int swirl = centred_glow(x, y, 32, 60, 5, 240, COLOUR_WHITE);
            g_battle_objects[swirl].spin = 30;
            const int c = clone_battle_object(swirl);
            g_battle_objects[c].picture = 1;
            g_battle_objects[c].scale_x *= 3;
            g_battle_objects[c].colour = 105255255;
            element_burst(x, y, 38, 8, 45, COLOUR_WHITE, 41, 100255255, 4);
            // element_burst returns no rows, so the new leaves are found by their picture, frame 0
            // and an empty picture_start; the last two tests pass over leaves already in flight.
            // The copies carry picture 41 and are not touched.
            for (int row = 1; row < BATTLE_OBJECT_ROWS; ++row) {  // the leaves turn as they fly
                BattleObjectRecord& o = g_battle_objects[row];
                if (o.type == OBJECT_TYPE_PARTICLE && o.picture == 38 && o.frame == 0 &&
                    o.picture_start == 0) {
                    o.picture_start = 37039000;
                    o.picture_end = 40042000;
                }
            }
            play_se(17, SE_MODE_NORMAL);
            return 105255255;
        }
        case 4: {
            element_burst(x, y, 34, 10, 36, 200140080, -1, 0, 4);
            const int flash = centred_glow(x, y, 1, 60, 5, 200, COLOUR_WHITE);
            const int c = clone_battle_object(flash);
            g_battle_objects[c].colour = 250070040;
            play_se(18, SE_MODE_NORMAL);
            return 200140080;
        }
        case 5:
            centred_glow(x, y, 1, 80, 5, 220, COLOUR_WHITE);
            centred_glow(x, y, 10, 40, 6, 120, COLOUR_WHITE);
            for (int i = 0; i < 8; ++i) {
                const int p = centred_glow(x, y, 0, 20, 5, 200, COLOUR_WHITE);
                g_battle_objects[p].anchor = 2;
                g_battle_objects[p].angle = 45 * i;
                g_battle_objects[p].spin = 10;
            }
            play_se(19, SE_MODE_NORMAL);
            return COLOUR_WHITE;
        case 6:
            centred_glow(x, y, 1, 80, 6, 200, 155155005);
            centred_glow(x, y, 10, 40, 5, 160, COLOUR_WHITE);
            element_burst(x, y, 35, 8, 45, COLOUR_WHITE, 36, 115085245, 2);
            play_se(20, SE_MODE_NORMAL);
            return 71067146;
        default: return 0;
    }
}

// The tint of a type-19 popup's kind, 0 none. row is the spawner's row (0 none) for the
// kinds tinted by it.
int popup_tint(int kind, int spawned) {
    switch (kind) {
        case 2:
        case 3:
        case 4: return is_object_row(spawned) ? g_battle_objects[spawned].colour : 0;
        case 5: return 200200200;
        case 6: return 100100100;
        case 7: return 200100100;
        case 8: return 100100200;
        case 9: return 100200100;
        case 10: return 200200100;
        case 11: return 200100200;
        case 12:
        case 13:
        case 14: return 200200200;
        case 15: return 205155205;
        case 16: return 100200200;
        case 23: return 5155155;
        case 24: return 155155005;
        default: return kind >= 17 && kind <= 22 ? 255255 : 0;
    }
}

void give_sound(int row, int sound) {
    if (is_object_row(row)) g_battle_objects[row].sound = sound;
}

// kind must be 7 to 11, since kind - 7 indexes the five colours; the switch in run_status_popup
// sends no other. An actor with no alpha left gets no arrows. The start frames 0, -3 and -6 space
// the three out.
void sinking_arrows(int actor, int kind) {
    static constexpr int COLOURS[5] = {5255255, 255255005, 255005255, 5005255, 255005255};
    if (g_battle_objects[actor].alpha <= 0) return;
    for (int k = 0; k < 3; ++k) {
        const int p = particle_row(56, EFFECT_LAYER_OVER);
        BattleObjectRecord& a = g_battle_objects[p];
        a.frame = -3 * k;
        a.lifetime = 16;
        a.scale_x = a.scale_y = 50;
        a.blend = 6;
        a.alpha = 200;
        a.colour = COLOURS[kind - 7];
        a.picture_start = 58057000;
        a.picture_end = 57058000;
        a.vy = 2;
        place_object_at_sprite(actor, effect_handle(56), p, 0, -12);
    }
}

// The type-4 trail a swing leaves at its hit frame.
void swing_trail(const BattleObjectRecord& w, int actor, int style) {
    const BattleObjectRecord& a = g_battle_objects[actor];
    const int t = alloc_battle_object();
    BattleObjectRecord& trail = g_battle_objects[t];
    trail.type = OBJECT_TYPE_PHASED_PICTURE;
    trail.lifetime = 12;
    trail.layer = EFFECT_LAYER_OVER;
    trail.picture = w.picture;
    trail.scale_x = w.scale_x;
    trail.scale_y = w.scale_y;
    trail.blend = w.blend;
    trail.alpha = w.alpha;
    trail.colour = w.colour;
    trail.extra_draws = w.extra_draws;
    trail.sound = w.sound;
    trail.anchor = 1;
    int dx = -26, dy = -6;
    trail.mirror = a.mirror;
    // The two angles of a pair add up to 360, here 340 and 20, because the picture mirrors with
    // the actor; keep that when adding a style. Styles without a branch below use these first
    // values.
    trail.angle = a.mirror == 1 ? 340 : 20;
    if (style == 1) {
        trail.scale_x = trail.scale_x * 80 / 100;
        trail.scale_y = trail.scale_y * 80 / 100;
        dx = -19, dy = 12;
        trail.mirror = a.mirror == 0 ? 1 : 0;
        trail.angle = a.mirror == 0 ? 130 : 230;
    } else if (style == 2 || style == 20) {
        trail.scale_x = trail.scale_x * 80 / 100;
        trail.scale_y = trail.scale_y * 80 / 100;
        dx = -22, dy = 15;
        trail.angle = a.mirror == 1 ? 30 : 330;
    } else if (style == 3 || style == 21) {
        dx = -15, dy = 10;
        trail.mirror = a.mirror == 0 ? 1 : 0;
        trail.angle = a.mirror == 0 ? 160 : 200;
    }
    place_object_at_sprite(actor, effect_handle(trail.picture), t, dx, dy);
}

// The thrust starts at 70 percent of the weapon size and loses a ninth of the full size a step: a
// scale of 90 starts at 63 and steps by -10. It flies at 90 or 270 by the side the actor faces;
// style 19 spreads that by up to 25 either way, and style 30 replaces both angle and offset.
void swing_thrust(const BattleObjectRecord& w, int actor, int style) {
    const BattleObjectRecord& a = g_battle_objects[actor];
    const int p = particle_row(w.picture, EFFECT_LAYER_OVER);
    BattleObjectRecord& t = g_battle_objects[p];
    t.lifetime = 9;
    t.anchor = 2;
    t.scale_x = w.scale_x * 70 / 100;
    t.scale_y = w.scale_y * 70 / 100;
    t.scale_x_step = -(w.scale_x / 9);
    t.scale_y_step = -(w.scale_y / 9);
    t.blend = w.blend;
    t.alpha = w.alpha * 80 / 100;
    t.colour = COLOUR_WHITE;
    t.extra_draws = w.extra_draws;
    t.sound = w.sound;
    t.pose_end = 2;
    t.mirror = a.mirror;
    int angle = a.mirror == 1 ? 90 : 270;
    int dx = 20, dy = 2;
    if (style == 19) angle += GetRand(50) - 25;
    if (style == 30) dx = -20, dy = -30, angle = 180;
    t.angle = angle;
    place_object_at_sprite(actor, effect_handle(t.picture), p, dx, dy);
    move_object_by_angle(angle, p, 0, 20);
    const int c = clone_battle_object(p);
    g_battle_objects[c].colour = w.colour;
    g_battle_objects[c].sound = 0;
    if (g_battle_objects[c].picture == 18) g_battle_objects[c].picture = 21;
}

// move is relative to the facing: a positive one goes backward, a negative one forward, because
// run_swing_pose adds it as it stands for mirror 0 and negated for mirror 1.
struct SwingStep {
    int pose, move, turn;  // turn 1: faces the other way first
};

// The swing table: frames 0 and 1, lifetime - 4, lifetime - 3. pose -1 leaves it.
bool swing_steps(int style, SwingStep steps[4]) {
    // The moves of a style must cancel out, or the actor drifts with each swing: style 0 goes 5,
    // 5, -5, -5. Style 20, started at mirror 0, turns and moves x by +5, then -5, turns back and
    // moves it +5, then -5, so place and facing are both restored.
    auto set = [&](SwingStep a, SwingStep b, SwingStep c, SwingStep d) {
        steps[0] = a, steps[1] = b, steps[2] = c, steps[3] = d;
        return true;
    };
    if (style >= 10 && style <= 19) return set({11, 5, 0}, {11, 5, 0}, {13, -5, 0}, {12, -5, 0});
    switch (style) {
        case 0: return set({8, 5, 0}, {8, 5, 0}, {7, -5, 0}, {9, -5, 0});
        case 1: return set({10, 5, 0}, {10, 5, 0}, {7, -5, 0}, {11, -5, 0});
        case 2: return set({11, 5, 0}, {11, 5, 0}, {7, -5, 0}, {17, -5, 0});
        case 3: return set({9, -5, 0}, {9, -5, 0}, {7, 5, 0}, {8, 5, 0});
        case 20: return set({16, -5, 1}, {16, 5, 0}, {16, 5, 1}, {15, -5, 0});
        case 21: return set({15, -5, 1}, {15, 5, 0}, {15, 5, 1}, {6, -5, 0});
        case 22: return set({0, -5, 1}, {0, 5, 0}, {0, 5, 1}, {11, -5, 0});
        case 30: return set({18, 5, 0}, {18, 5, 0}, {20, -5, 0}, {19, -5, 0});
        // Styles 4 to 9 and 23 to 29 have no steps, so the actor stays put for them, while
        // run_swing_pose can still leave a trail.
        default: return false;
    }
}

}  // namespace

// The first strike lasts c frames and later ones 70 percent of c, the same lifetimes
// run_weapon_art gives its strikes, so one starts as the one before ends. With c = 30 the strikes
// fall due on 0, 30, 51 and 72.
int weapon_strike_due_frame(int i, int c) { return i == 0 ? 0 : c + (i - 1) * (c * 70 / 100); }

// The first bolt leaves 14 frames ahead of d, the second on d, and later ones follow d - 14 apart
// but no less than 11. With d = 30 they are due on 16, 30, 46 and 62, with d = 20 on 6, 20, 31 and
// 42. A d under 14 gives a negative frame, which means at once.
int bolt_due_frame(int i, int d) {
    const int step = d >= 25 ? d - 14 : 11;
    return i == 0 ? d - 14 : d + (i - 1) * step;
}

void run_phased_picture(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (wait_object_delay(o)) return;
    play_object_sound(o);
    const int f = o.frame, life = o.lifetime;
    // Phase 0 covers the first three frames, phase 2 the last three and phase 1 the rest: with a
    // lifetime of 12 they change on frames 3 and 9. Motion 1 plays them backwards.
    int phase = f <= 2 ? 0 : f <= life - 4 ? 1 : 2;
    if (o.motion == 1) phase = 2 - phase;
    const int picture = o.picture + (o.motion == 0 || o.motion == 1 ? phase : 0);
    // The under picture depends on the family of the base picture, so the ranges test o.picture
    // and not the phased number: base 4 on phase 2 is picture 6 with 24 beneath. Outside the three
    // families picture 0 is drawn beneath; for a motion other than 0 and 1 the main picture
    // becomes 0 too.
    int under = 0;
    if (o.picture >= 4 && o.picture <= 6)
        under = picture + 18;
    else if (o.picture >= 71 && o.picture <= 73)
        under = picture + 3;
    else if (o.picture >= 103 && o.picture <= 105)
        under = picture;
    const int main_picture = o.motion == 0 || o.motion == 1 ? picture : 0;
    set_object_brightness(o.colour);
    draw_graph_rotated(o.angle, o.blend, o.alpha, o.x, o.y, effect_handle(under), o.mirror, o.scale_x,
                       o.scale_y, o.anchor);
    SetDrawBright(255, 255, 255);
    draw_graph_rotated(o.angle, o.blend, o.alpha, o.x, o.y, effect_handle(main_picture), o.mirror, o.scale_x,
                       o.scale_y, o.anchor);
    end_object_frame(o);
}

// Writes the leading digit first and returns how many there are: 305 is peeled off as 5, 0, 3 and
// turned round. The do loop runs once for 0, so zero still shows one digit.
int floating_number_digits(int value, int digits[4]) {
    value = value < 0 ? 0 : value > FLOATING_NUMBER_MAX ? FLOATING_NUMBER_MAX : value;
    int reversed[4];
    int count = 0;
    do {
        reversed[count++] = value % 10;
        value /= 10;
    } while (value > 0 && count < 4);
    for (int k = 0; k < count; ++k) digits[k] = reversed[count - 1 - k];
    return count;
}

void run_floating_number(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (wait_object_delay(o)) return;
    int digits[4];
    const int count = floating_number_digits(o.value, digits);
    int percent = 100, alpha = 240;
    number_frame_look(o.frame, o.lifetime, &percent, &alpha);
    const int w = o.scale_x * percent / 100, h = o.scale_y * percent / 100;
    // Spacing uses the full scale_x and not the swelling width, so the digits grow in place. At
    // scale 100, three digits start 8 left of x and follow 7 apart, at -8, -1 and 6.
    int x = o.x - (count - 1) * o.scale_x * 12 / 300;
    for (int k = 0; k < count; ++k) {
        draw_digit(digits[k], x, o.y, w, h, alpha, o.colour);
        x += o.scale_x * 12 / 160;
    }
    if (o.frozen == 0 && o.frame > 7) {
        o.x += o.vx;
        o.y += o.vy;
        o.layer = EFFECT_LAYER_NUMBERS;
    }
    end_object_frame(o);
}

void run_miss_sign(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (wait_object_delay(o)) return;
    int percent = 100, alpha = 240;
    const int f = o.frame, life = o.lifetime;
    number_frame_look(f, life, &percent, &alpha);
    // Cuts out the 120 and 140 percent of frames 5 to 7: the sign grows to full height and stays
    // there. The percent is applied to the height alone.
    if (!(f <= 4 || life - 1 - f <= 4)) percent = 100;
    if (o.value >= 0 && o.value < DIGIT_PICTURE_COUNT) {
        set_object_brightness(o.colour);
        draw_graph_rotated(0, 4, alpha, o.x, o.y, g_digit_pictures[o.value], 0, o.scale_x,
                           o.scale_y * percent / 100, 1);
    }
    if (o.frozen == 0 && o.frame > 7) {
        o.y -= 2;
        o.layer = EFFECT_LAYER_NUMBERS;
    }
    end_object_frame(o);
}

void run_weapon_art(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& r = g_battle_objects[row];
    BattleUnitRecord* u = nullptr;
    const ArtRecord* art = nullptr;
    if (!timeline_context(row, &u, &art)) return;
    const int actor = unit_actor_row(r.owner);
    if (r.frame == 0 && r.frozen == 0) {
        const int on_target = is_battle_cell(r.target) ? g_battle_grid[r.target].occupant : 0;
        trigger_battle_quip(r.owner, QUIP_ART_START, on_target, r.art_slot);
    }
    r.colour = art_effect_colour(art, TIMELINE_COLOUR);
    if (r.frame >= 0 && r.frozen == 0) {
        u->wait_counter = 30;
        if (actor != 0) spawn_glow_copy(art->glow, actor);
        if (r.frame == 0) {
            if (actor != 0) g_battle_objects[actor].pose = 0;
            r.phase_b = GetRand(3);  // the first swing style
            set_camera(50, actor);
        }
        const int c = get_art_action_frames(r.owner, r.art_slot);
        const int hits = art->hits < MAX_STRIKES ? art->hits : MAX_STRIKES;
        const int i = r.value;
        if (i < hits && r.frame >= weapon_strike_due_frame(i, c) && r.frame < TIMELINE_END_FRAME - 100) {
            const int s = alloc_battle_object();
            BattleObjectRecord& strike = g_battle_objects[s];
            strike.type = OBJECT_TYPE_WEAPON_STRIKE;
            strike.frame = 0;
            strike.lifetime = i == 0 ? c : c * 70 / 100;
            strike.layer = EFFECT_LAYER_LOGIC;
            strike.owner = r.owner;
            strike.target = r.target;
            strike.art_slot = r.art_slot;
            strike.colour = r.colour;
            strike.motion = i == 0 ? r.phase_b : i % 4;
            strike.parent = row;
            strike.pose = i == 0 ? 50 : 0;
            strike.pose_end = i == 0 ? 1 : 0;
            ++r.value;
            // After the last strike the frame leaps ahead so that TIMELINE_END_FRAME comes up when
            // that strike's lifetime is over: with c = 30 and two or more hits it lands 21 frames
            // before it.
            if (r.value >= hits) r.frame = TIMELINE_END_FRAME - strike.lifetime;
        } else if (hits <= 0 && r.frame < TIMELINE_END_FRAME - 100) {
            // Taken once: the bound in the condition stops the frame from being set back here on
            // later passes, so the count can run on to its end.
            r.frame = TIMELINE_END_FRAME;
        }
        // The test is for this exact frame, so a leap that passes TIMELINE_DONE_FRAME would leave
        // action_done unset.
        if (r.frame == TIMELINE_DONE_FRAME) u->action_done = 1;
    }
    if (r.frozen == 0) ++r.frame;
    if (r.frame > TIMELINE_LAST_FRAME) r.type = 0;
}

// Runs in two stages: up to BOLT_TIMELINE_WAIT_FRAME it spawns the bolts, then it stays on that
// frame until no other live row names it as parent.
void run_multi_bolt_art(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& r = g_battle_objects[row];
    BattleUnitRecord* u = nullptr;
    const ArtRecord* art = nullptr;
    if (!timeline_context(row, &u, &art)) return;
    const int actor = unit_actor_row(r.owner);
    if (r.frame == 0 && r.frozen == 0) {
        const int on_target = is_battle_cell(r.target) ? g_battle_grid[r.target].occupant : 0;
        trigger_battle_quip(r.owner, QUIP_ART_START, on_target, r.art_slot);
    }
    r.colour = art_effect_colour(art, TIMELINE_COLOUR);
    if (r.frame >= BOLT_TIMELINE_WAIT_FRAME) {
        // action_done goes up once the last bolt has been spawned, while bolts may still be in the
        // air; the row itself stays so that they keep a live parent.
        if (r.frame == BOLT_TIMELINE_WAIT_FRAME && r.frozen == 0) u->action_done = 1;
        bool waiting = false;
        for (int other = 1; other < BATTLE_OBJECT_ROWS && !waiting; ++other)
            waiting =
                other != row && g_battle_objects[other].type > 0 && g_battle_objects[other].parent == row;
        if (!waiting) r.frame = TIMELINE_LAST_FRAME + 1;
        if (r.frame > TIMELINE_LAST_FRAME) r.type = 0;
        return;
    }
    if (r.frame >= 0 && r.frozen == 0) {
        u->wait_counter = 30;
        if (actor != 0) spawn_glow_copy(art->glow, actor);
        if (r.frame == 0) {
            if (actor != 0) g_battle_objects[actor].pose = 0;
            set_camera(50, actor);
            const int f = alloc_battle_object();
            BattleObjectRecord& flash = g_battle_objects[f];
            flash.type = OBJECT_TYPE_POWER_FLASH;
            flash.frame = 0;
            flash.lifetime = 20;
            flash.layer = EFFECT_LAYER_LOGIC;
            flash.scale_x = flash.scale_y = 30;
            flash.colour = r.colour;
            flash.owner = r.owner;
            flash.value = 10;
            flash.pose = 20;
            flash.pose_end = 12;
        }
        const int d = get_art_action_frames(r.owner, r.art_slot);
        const int hits = art->hits < MAX_STRIKES ? art->hits : MAX_STRIKES;
        const int i = r.value;
        if (i < hits && r.frame >= bolt_due_frame(i, d)) {
            const int b = alloc_battle_object();
            BattleObjectRecord& bolt = g_battle_objects[b];
            bolt.type = OBJECT_TYPE_BOLT;
            bolt.frame = 0;
            bolt.lifetime = 60;
            bolt.layer = EFFECT_LAYER_LOGIC;
            bolt.owner = r.owner;
            bolt.target = r.target;
            bolt.art_slot = r.art_slot;
            bolt.colour = r.colour;
            bolt.motion = i % 3;
            bolt.pose = i == 0 ? 1 : 0;
            bolt.link = 1;
            bolt.parent = row;
            const int kind = art_area_kind(*art);
            // Area kinds 6 to 8 pick a target per bolt, so the hits of one art can land on
            // different cells. Pose 4 replaces the 1 of the first bolt, so the camera looks at the
            // picked cell and does not follow the bolt.
            if (kind >= 6 && kind <= 8) {
                bolt.target = pick_battle_target(r.owner, r.target, art);
                bolt.pose = 4;
            }
            ++r.value;
        }
        if (r.value >= hits) {
            // Returning here skips the count below: one frame further and the equality test on the
            // wait frame would miss, leaving action_done unset. An art without hits comes here on
            // frame 0, after the flash.
            r.frame = BOLT_TIMELINE_WAIT_FRAME;
            return;
        }
    }
    if (r.frozen == 0) ++r.frame;
}

// One bolt in fixed cues: frame 0 picks the goal point and turns the actor, 1 aims, 8 starts the
// swing, 12 launches the picture and from 13 on the row flies. link is 1 in flight, 0 on the pass
// that stops it and -1 afterwards.
void run_multi_bolt_hit(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& b = g_battle_objects[row];
    BattleUnitRecord* u = find_battle_unit(b.owner);
    // No unit, or no grid cell to fly to (the random target found none): the bolt frees
    // itself before it reads the grid or moves the camera; its timeline has counted it.
    if (u == nullptr || !is_battle_cell(b.target)) {
        b.type = 0;
        return;
    }
    const int c = b.target;
    // Until it is launched the bolt belongs to its timeline: should the unit take up another
    // action or the timeline row be gone, it is dropped. From frame 13 on it flies to its end
    // regardless.
    if (b.frame < 13 && b.frozen == 0) {
        const bool alive = is_object_row(b.parent) && g_battle_objects[b.parent].type == OBJECT_TYPE_BOLT_ART;
        if (u->action_object != b.parent || !alive) {
            b.type = 0;
            return;
        }
    }
    if (wait_object_delay(b)) return;
    const int actor = unit_actor_row(b.owner);
    if (b.frozen == 0) {
        if (b.frame == 0) {
            open_chain_window(b.owner, row, 0, 11);
            if (actor != 0) place_object_at_sprite(actor, -1, row, -16, -2);
            // The goal is scattered over 21 by 21 pixels, as GetRand includes its bound, so bolts
            // on one cell do not all strike one point.
            const int gx = g_battle_grid[c].x + 327 + GetRand(20);
            const int gy = g_battle_grid[c].y + 294 + GetRand(20);
            b.goal = pack_object_goal(gx, gy);
            if (actor != 0 && is_battle_cell(u->cell)) {
                if (g_battle_grid[c].x < g_battle_grid[u->cell].x) g_battle_objects[actor].mirror = 0;
                if (g_battle_grid[c].x > g_battle_grid[u->cell].x) g_battle_objects[actor].mirror = 1;
            }
        }
        if (b.frame == 8) {
            const int w = alloc_battle_object();
            BattleObjectRecord& sw = g_battle_objects[w];
            sw.type = OBJECT_TYPE_SWING_POSE;
            sw.scale_x = sw.scale_y = 30;
            sw.frame = 0;
            // Six frames is the least a swing needs for its steps to cancel: the four then fall on
            // frames 0, 1, 2 and 3. A shorter one would lose a step and leave the actor shifted.
            sw.lifetime = 6;
            sw.layer = EFFECT_LAYER_LOGIC;
            sw.picture = 103;
            sw.blend = 5;
            sw.alpha = 240;
            sw.colour = b.colour;
            sw.owner = b.owner;
            sw.motion = b.motion == 1 ? 21 : b.motion == 3 ? 22 : 20;
        }
        if (b.frame == 12) {
            if (b.pose == 1) set_camera(70, row);
            if (b.pose == 3) set_camera(100, 0);
            if (b.pose == 4) set_camera(70, SPRITE_CELL_BASE + c);
            if (b.chain_state == 1) close_chain_window(c, unit_code_side(b.owner), unit_code_slot(b.owner));
            const int p = particle_row(14, EFFECT_LAYER_OVER);
            BattleObjectRecord& fly = g_battle_objects[p];
            fly.frame = 0;
            fly.lifetime = b.lifetime - 13;
            fly.scale_x = 50;
            fly.scale_y = 35;
            fly.angle = GetRand(360);
            fly.blend = 5;
            fly.alpha = 240;
            fly.colour = b.colour;
            fly.pose = 1;
            fly.pose_end = 2;
            fly.x = b.x;
            fly.y = b.y;
            fly.link = 1;
            fly.parent = row;
            // From here on pose_end holds the row of the flying picture and flicker that of its
            // white copy; they are no longer looks.
            b.pose_end = p;
            const int copy = clone_battle_object(p);
            g_battle_objects[copy].picture = 13;
            g_battle_objects[copy].colour = COLOUR_WHITE;
            g_battle_objects[copy].scale_x = g_battle_objects[copy].scale_y = 50 * 70 / 100;
            b.flicker = copy;
            if (actor != 0) {
                const int m = particle_row(10, EFFECT_LAYER_OVER);
                BattleObjectRecord& muzzle = g_battle_objects[m];
                muzzle.lifetime = 12;
                muzzle.scale_x = 10;
                muzzle.scale_y = 40;
                muzzle.scale_x_step = 2;
                muzzle.scale_y_step = 8;
                muzzle.blend = 5;
                muzzle.alpha = 200;
                muzzle.colour = b.colour;
                muzzle.mirror = g_battle_objects[actor].mirror;
                muzzle.pose_end = 2;
                muzzle.sound = 10;
                place_object_at_sprite(actor, effect_handle(10), m, -16, -2);
            }
        }
    }
    // A picture row can end and be taken again by something else, so its type and parent are
    // checked before it is cloned.
    const int fly = b.pose_end;
    const bool following = b.frame > 12 && is_object_row(fly) &&
                           g_battle_objects[fly].type == OBJECT_TYPE_PARTICLE &&
                           g_battle_objects[fly].parent == row;
    if (following) {
        const int puff = clone_battle_object(fly);
        BattleObjectRecord& p = g_battle_objects[puff];
        // link and parent tie the flying picture to the bolt; clearing both lets the puff stay
        // behind as part of the tail.
        p.link = 0;
        p.parent = 0;
        p.frame = 0;
        p.lifetime = 6;
        p.pose = 0;
        p.pose_end = 5;
        p.alpha = 200;
        p.picture = 14;
        p.scale_y = p.scale_x;
    }
    if (b.frozen == 0) {
        if (b.frame == 1) aim_object_at_point(row, 1, 14);
        if (b.frame > 12) {
            step_object_to_point(row, b.vx, b.vy, 2);
            if (b.link > 0) test_projectile_hit(row, 0, 20);
            // Tested anew and not as an else, so a link that the hit test has just brought to 0
            // ends the flight on the same pass.
            if (b.link == 0) {
                b.vx = b.vy = 0;
                for (int picture : {b.pose_end, b.flicker}) {
                    if (!is_object_row(picture) || g_battle_objects[picture].type != OBJECT_TYPE_PARTICLE)
                        continue;
                    BattleObjectRecord& p = g_battle_objects[picture];
                    // Skips both pictures ahead to their last four frames, so they go out where
                    // the bolt stopped; one already that far is left alone.
                    if (p.frame < p.lifetime - 4) p.frame = p.lifetime - 4;
                }
                b.link = -1;
            }
        }
    }
    if (b.link == -1) {
        if (b.pose == 1) set_camera(70, SPRITE_CELL_BASE + c);
        // Letting go of the parent releases the waiting timeline while this row still plays out
        // its lifetime.
        b.parent = 0;
    }
    end_object_frame(b);
}

// Slides the actor for four frames, 10 pixels a frame on each axis that differs, then hands it to
// place_unit_sprite. The cell changes on the last frame, so until then the grid shows the unit on
// its old cell.
void run_unit_step(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    BattleUnitRecord* u = find_battle_unit(o.owner);
    const int actor = unit_actor_row(o.owner);
    if (u == nullptr || actor == 0 || !is_battle_cell(o.value) || !is_battle_cell(u->cell)) {
        o.type = 0;
        return;
    }
    if (wait_object_delay(o)) return;
    if (o.frozen != 0) return;
    BattleObjectRecord& a = g_battle_objects[actor];
    const int from = u->cell, to = o.value;
    u->wait_counter = 30;
    const int dx = g_battle_grid[to].x - g_battle_grid[from].x,
              dy = g_battle_grid[to].y - g_battle_grid[from].y;
    if (dx > 0) a.x += 10, a.mirror = 1;
    if (dx < 0) a.x -= 10, a.mirror = 0;
    if (dy > 0) a.y += 10, a.flicker += 10;
    if (dy < 0) a.y -= 10, a.flicker -= 10;
    a.pose = o.frame % 2 == 0 ? 2 : 3;
    if (o.frame >= 3) {
        u->wait_counter = 0;
        // Cleared only if it still names this unit, or another unit that has taken the cell
        // meanwhile would be wiped from the grid. The momentum recount comes after the grid is up
        // to date.
        if (g_battle_grid[from].occupant == o.owner) g_battle_grid[from].occupant = 0;
        u->cell = to;
        g_battle_grid[to].occupant = o.owner;
        place_unit_sprite(o.owner);
        recount_momentum(1);
        o.type = 0;
        return;
    }
    ++o.frame;
}

void run_box_overlay(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (wait_object_delay(o)) return;
    if (o.frozen == 0) draw_filled_box(100, 1, o.x, o.y, o.scale_x, o.scale_y, GetColor(0, 0, 255));
    end_object_frame(o);
}

void run_swing_pose(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& w = g_battle_objects[row];
    if (wait_object_delay(w)) return;
    const int actor = unit_actor_row(w.owner);
    if (w.frozen == 0) {
        // pose is a sound number on this row, not a look; anything out of range plays nothing.
        if (w.frame == 0 && w.pose >= 1 && w.pose < SOUND_EFFECT_COUNT) play_se(w.pose, SE_MODE_NORMAL);
        SwingStep steps[4];
        const int f = w.frame, life = w.lifetime;
        if (actor != 0 && swing_steps(w.motion, steps)) {
            BattleObjectRecord& a = g_battle_objects[actor];
            int k = -1;
            if (f == 0)
                k = 0;
            else if (f == 1)
                k = 1;
            else if (f == life - 4)
                k = 2;
            else if (f == life - 3)
                k = 3;
            if (k >= 0) {
                // The turn comes first, since the direction of the move depends on the new facing.
                if (steps[k].turn == 1) a.mirror = 1 - a.mirror;
                a.pose = steps[k].pose;
                a.x += a.mirror == 0 ? steps[k].move : -steps[k].move;
            }
        }
        // The trail leaves on the third step, after the pose and the shift, so it is placed from
        // the moved actor. A row with picture 0 moves the actor without a trail.
        if (actor != 0 && f == life - 4 && w.picture > 0) {
            const int style = w.motion;
            if ((style >= 0 && style <= 9) || (style >= 20 && style <= 29))
                swing_trail(w, actor, style);
            else if ((style >= 10 && style <= 19) || style == 30)
                swing_thrust(w, actor, style);
        }
    }
    end_object_frame(w);
}

void run_power_flash(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (wait_object_delay(o)) return;
    const int actor = unit_actor_row(o.owner);
    if (o.frame == 0 && o.frozen == 0 && actor != 0) {
        BattleObjectRecord& a = g_battle_objects[actor];
        a.pose = 6;
        const CharacterRecord* ch = unit_character_record(o.owner);
        // With race 10203 the test sees 2 and takes the small offset, with 10003 it sees 0.
        const bool small = ch != nullptr && ch->race / 100 % 100 != 0;
        const int ox = small ? -2 : 8, oy = small ? 2 : -4;
        struct Glow {
            int picture, blend, alpha, colour, divisor, sound;
        };
        const Glow glows[3] = {
            {1, 6, 60, COLOUR_WHITE, 1, 9}, {1, 5, 150, o.colour, 1, 0}, {9, 5, 150, COLOUR_WHITE, 3, 0}};
        for (const Glow& g : glows) {
            const int p = particle_row(g.picture, EFFECT_LAYER_OVER);
            BattleObjectRecord& s = g_battle_objects[p];
            s.lifetime = o.lifetime;
            s.scale_x = o.scale_x / g.divisor;
            s.scale_y = o.scale_y / g.divisor;
            s.mirror = a.mirror;
            s.pose = 3;
            s.pose_end = 5;
            s.flicker = 2;
            s.blend = g.blend;
            s.alpha = g.alpha;
            s.colour = g.colour;
            s.sound = g.sound;
            place_object_at_sprite(actor, effect_handle(g.picture), p, ox, oy);
        }
        // The rays stand 30 degrees apart, so 12 make a full circle and more start a second turn;
        // the count is held between 0 and 36, three turns.
        const int rays = o.pose_end < 0 ? 0 : o.pose_end > 36 ? 36 : o.pose_end;
        for (int i = 0; i < rays; ++i) {
            const int p = particle_row(0, EFFECT_LAYER_OVER);
            BattleObjectRecord& r = g_battle_objects[p];
            r.frame = -GetRand(6);
            // A ray can start up to 6 frames late and lives 8 fewer than the glows, so with a
            // lifetime of 20 it is over by frame 18, before they are. The lifetime has to be above
            // 8.
            r.lifetime = o.lifetime - 8;
            r.scale_x = o.value + 3 * GetRand(o.value);
            r.scale_y = o.pose + GetRand(o.pose);
            r.angle = 30 * i + GetRand(10);
            r.anchor = 2;
            r.blend = 5;
            r.alpha = 180;
            r.colour = o.colour;
            r.pose = 3;
            r.pose_end = 25;
            r.flicker = 1;
            place_object_at_sprite(actor, effect_handle(0), p, ox, oy);
        }
    }
    end_object_frame(o);
}

// All the spawning is done on frame 0; the row then idles until its 20 frames are over. Kinds 1
// and 5 work without an actor, the others are skipped without one and leave the tint 0.
void run_status_popup(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (wait_object_delay(o)) return;
    if (o.frame == 0 && o.frozen == 0) {
        const int actor = unit_actor_row(o.owner);
        const int kind = o.value;
        int tint = 0;
        int spawned = 0;
        if (kind == 1) {
            tint = element_particles(o.pose, o.x, o.y);
        } else if (kind == 5) {
            play_se(28, SE_MODE_NORMAL);
            tint = popup_tint(kind, 0);
        } else if (actor != 0) {
            switch (kind) {
                case 2: {  // the motes' first row carries the sound
                    // Read before the spawn, as it names the row the first mote will take; spawned
                    // is kept apart because popup_tint reads its colour.
                    const int first = next_free_battle_object();
                    spawned = spawn_status_motes(actor);
                    if (spawned != 0) give_sound(first, 25);
                    break;
                }
                case 3: give_sound(spawned = spawn_status_glints(actor), 26); break;
                case 4: give_sound(spawned = spawn_status_ring(actor), 27); break;
                case 6: give_sound(spawned = spawn_status_sparks(3, actor), 29); break;
                case 7:
                case 8:
                case 9:
                case 10:
                case 11: sinking_arrows(actor, kind); break;
                case 12:
                case 13: spawn_status_flash(actor, kind - 12); break;
                case 14:
                    for (int s = 0; s > -5; --s) spawn_random_colour_sparks(actor, s);
                    break;
                case 15:
                    for (int s : {0, -5, -10}) spawn_status_drops(actor, s);
                    break;
                case 16:
                    for (int s : {0, -3, -6}) spawn_stat_change_arrow(15, actor, s);
                    break;
                case 17:
                case 18:
                case 19:
                case 20:
                case 21:
                case 22: spawn_stat_change_glyph(kind - 7, actor); break;
                case 23:
                case 24: spawn_status_pillar(actor, kind - 13); break;
                case 25:
                case 26: spawn_status_burst(row, actor, kind - 25); break;
                default: break;
            }
            tint = popup_tint(kind, spawned);
        }
        // The tint is a row of its own, so it runs its 12 frames apart from the popup; a tint of 0
        // or an owner who is gone adds none.
        if (tint != 0 && find_battle_unit(o.owner) != nullptr) {
            const int t = alloc_battle_object();
            BattleObjectRecord& tr = g_battle_objects[t];
            tr.type = OBJECT_TYPE_ACTOR_TINT;
            tr.lifetime = 12;
            tr.layer = EFFECT_LAYER_LOGIC;
            tr.colour = tint;
            tr.owner = o.owner;
        }
    }
    if (o.frozen == 0) ++o.frame;
    if (o.frame > 19) o.type = 0;
}
