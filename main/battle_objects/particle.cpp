/*
 * Plays one frame of a particle row in the battle object table: works out its look, draws it, then
 * moves it on. run_particle first calls apply_particle_rules, which starts from the row's stored
 * values, lets a live parent override position, size or angle, and passes a ParticleLook through
 * motion, entry and exit transitions and flicker before clamping it. Percent factors multiply, so
 * these stages stack. Some rules also write to the row itself, so they must run once per frame,
 * before the frame counter advances. A row is freed by setting its type to 0.
 */
#include "battle_objects/particle.h"

#include <initializer_list>

#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "kit/kit.h"
#include "shell/draw.h"
#include "shell/run_state.h"
#include "state/battle_objects.h"

namespace {

constexpr int ITEM_ICON_BASE = 1000;
constexpr int SHADOW_MOTION = 99;
constexpr int PHASE_B_CYCLE = 7;

// The handle of a picture number, or -1 past its table.
int picture_handle(int picture) {
    // Effect pictures and item icons share one number space: 1005 is item icon 5. A number in the
    // gap between the two tables gives -1.
    if (picture >= 0 && picture < EFFECT_PICTURE_COUNT) return g_effect_pictures[picture];
    if (picture >= ITEM_ICON_BASE && picture - ITEM_ICON_BASE < ITEM_ICON_COUNT)
        return g_item_icons[picture - ITEM_ICON_BASE];
    return -1;
}

int picture_height(int picture) {
    const int handle = picture_handle(picture);
    int w = 0, h = 0;
    // GetGraphSize returns 0 on success. A missing picture counts as height 0, so the rise
    // computed from it is 0 too.
    if (handle < 0 || GetGraphSize(handle, &w, &h) != 0) return 0;
    return h;
}

bool in(int code, std::initializer_list<int> codes) {
    for (int c : codes)
        if (c == code) return true;
    return false;
}

// The size factors of one step (0, 1, 2) of a transition code; the alpha factor
// of the code's fades; whether it rises.
void apply_transition(int code, int step, ParticleLook& look, int& rise_steps) {
    static constexpr int FADE_IN[3] = {25, 50, 75};
    static constexpr int FADE_OUT[3] = {75, 50, 25};
    static constexpr int GROW_IN[3] = {10, 50, 75};
    static constexpr int LARGE[3] = {175, 150, 125};
    static constexpr int SHRINK[3] = {75, 50, 10};
    static constexpr int SWELL[3] = {110, 120, 130};
    // Outside its three steps a transition changes nothing, so the caller can pass any frame
    // offset, even a negative one.
    if (code <= 0 || step < 0 || step > 2) return;
    auto size = [&](const int* f, bool x, bool y) {
        if (x) look.width = look.width * f[step] / 100;
        if (y) look.height = look.height * f[step] / 100;
    };
    if (in(code, {1, 12, 13, 64})) look.alpha = look.alpha * FADE_IN[step] / 100;
    if (in(code, {2, 13, 14, 15, 16, 53, 54, 55, 56})) look.alpha = look.alpha * FADE_OUT[step] / 100;
    // Codes in the twenties scale the width only and those in the thirties the height only; the
    // other codes here scale both.
    if (in(code, {3, 13, 43, 53, 23, 33})) size(GROW_IN, code != 33, code != 23);
    if (in(code, {4, 14, 44, 54, 64, 24, 34})) size(LARGE, code != 34, code != 24);
    if (in(code, {5, 15, 45, 55, 25, 35})) size(SHRINK, code != 35, code != 25);
    if (in(code, {6, 16, 46, 56, 26, 36})) size(SWELL, code != 36, code != 26);
    // Only counts the step; the caller turns it into pixels, because that needs the picture's
    // height and the row's scale.
    if ((code >= 43 && code <= 46) || (code >= 53 && code <= 56)) ++rise_steps;
    if (code == 100) {
        static constexpr int W[3] = {75, 50, 10};
        static constexpr int H[3] = {115, 130, 150};
        look.width = look.width * W[step] / 100;
        look.height = look.height * H[step] / 100;
    }
}

// The flicker code acting this frame (0 none) by its range.
int acting_flicker(int code, int f, int life) {
    // The hundreds digit limits when the flicker acts, leaving the three entry or exit frames
    // alone. With life 20, code 119 acts as 19 on frames 3 to 16, 219 from frame 3 on, and 319 up
    // to frame 16.
    if (code >= 101 && code <= 199) return f >= 3 && f <= life - 4 ? code - 100 : 0;
    if (code >= 201 && code <= 299) return f >= 3 ? code - 200 : 0;
    if (code >= 301 && code <= 399) return f <= life - 4 ? code - 300 : 0;
    if ((code >= 1 && code <= 99) || code >= 1000) return code;
    return 0;
}

void apply_flicker(BattleObjectRecord& o, int code, ParticleLook& look) {
    const bool on = o.phase_a == 1;
    auto scale = [&](int p, bool x, bool y) {
        if (x) look.width = look.width * p / 100;
        if (y) look.height = look.height * p / 100;
    };
    switch (code) {
        case 1:
            if (on) look.alpha = look.alpha * 125 / 100;
            break;
        case 2:
        case 3:
        case 4:
            if (on) scale(120, code != 4, code != 3);
            break;
        case 5:
        case 6:
        case 7:
            if (on) scale(110, code != 7, code != 6);
            break;
        case 8:
            if (on) {
                look.height = look.height * 120 / 100;
                look.width = look.width * 80 / 100;
            }
            break;
        case 11:
        case 12:
        case 13:
            if (on) scale(150, code != 13, code != 12);
            break;
        case 14: look.x += on ? 2 : -2; break;
        case 15: look.x += on ? -2 : 2; break;
        case 16:
        case 17:
        case 18:
            // Reverses the stored velocity once per seven-frame cycle, which makes the particle
            // swing. While frozen phase_b stands still, so without the frozen test the sign would
            // flip on every call.
            if (o.phase_b == 0 && o.frozen == 0) {
                if (code != 17) o.vx = -o.vx;
                if (code != 16) o.vy = -o.vy;
            }
            break;
        case 19:
            look.width = look.width * 110 / 100;
            look.y += on ? -10 : 10;
            break;
        case 20:
        case 21:
        case 22:
            if (!on) scale(105, code != 22, code != 21);
            break;
        case 23: look.y += on ? -4 : 4; break;
        default:
            // On alternate frames another picture replaces the current one: code 1012 shows
            // picture 12, and 2005 shows 1005, an item icon.
            if (code >= 1000 && !on) look.picture = code - 1000;
            break;
    }
}

void apply_motion(BattleObjectRecord& o, ParticleLook& look) {
    const int f = o.frame, life = o.lifetime;
    // A frozen row stays on the same frame, so an equality test on f would hold again on each call
    // and divide the velocity repeatedly.
    const bool once = o.frozen == 0 && f >= 0;  // one-time steps
    switch (o.motion) {
        case 0:
        case 8:
            // Size is computed from the frame and the record stays unchanged, unlike motion 6,
            // which accumulates in the record.
            look.width = o.scale_x + o.scale_x_step * f;
            look.height = o.scale_y + o.scale_y_step * f;
            break;
        case 1:
            if (once && f == life - 3) {
                o.vx /= 4;
                // GetRand(3) gives 0 to 3, so the new downward speed is 3 to 6 pixels a frame.
                o.vy = 3 + GetRand(3);
            }
            break;
        case 3:
            // Starts off size and closes in on 100 percent: with step 10 and life 10, frame 0
            // gives 200 percent and frame 9 gives 110.
            look.width = look.width * (o.scale_x_step * (life - f) + 100) / 100;
            look.height = look.height * (o.scale_y_step * (life - f) + 100) / 100;
            break;
        case 6:
            o.scale_x += o.scale_x_step;
            o.scale_y += o.scale_y_step;
            look.width = o.scale_x;
            look.height = o.scale_y;
            break;
        case 7:
            if (once && f == life / 2) {
                o.vx /= 4;
                o.vy = 3 + GetRand(3);
            }
            break;
        case 9:
            if (once && f == life - 6) {
                o.vx = o.vx * 50 / 100;
                o.vy = 3 + GetRand(3);
            }
            break;
        default: break;
    }
    if ((o.motion == 2 || o.motion == 5) && f >= 1) {
        // k is the shrink per frame in hundredths of a percent, which keeps precision for long
        // lives. Life 20 gives k 500, so frame 10 is drawn at 50 percent.
        const int k = life < 1 ? 1 : 10000 / life;
        const int percent = (10000 - k * f) / 100;
        look.width = look.width * percent / 100;
        look.height = look.height * percent / 100;
    }
    if ((o.motion == 4 || o.motion == 5 || o.motion == 8) && life > 0)
        look.alpha = look.alpha - (look.alpha / life) * f;
}

bool live_parent(const BattleObjectRecord& o, int row) {
    // Row 0 is never a parent, a row cannot follow itself, and a freed parent has type 0.
    return o.parent >= 1 && o.parent < BATTLE_OBJECT_ROWS && o.parent != row &&
           g_battle_objects[o.parent].type > 0;
}

}  // namespace

ParticleLook apply_particle_rules(int row) {
    ParticleLook look{};
    if (row < 1 || row >= BATTLE_OBJECT_ROWS) return look;
    BattleObjectRecord& o = g_battle_objects[row];
    const int f = o.frame, life = o.lifetime;

    // Follow.
    look.x = o.x;
    look.y = o.y;
    const bool following = live_parent(o, row);
    if (following) {
        const BattleObjectRecord& p = g_battle_objects[o.parent];
        if (o.link >= 1 && o.link <= 4) {
            o.x = p.x;
            o.y = p.y;
        }
        if (o.link == 2 || o.link == 4) {
            o.scale_x = p.scale_x;
            o.scale_y = p.scale_y;
        }
        if (o.link == 3 || o.link == 4) o.angle = p.angle;
        // With links 1 to 4 the position is reset to the parent's each frame, so the velocity acts
        // as a fixed offset from the parent instead of adding up.
        look.x = o.x + o.vx;
        look.y = o.y + o.vy;
    }

    // Pictures of the first and last frames (effect pictures only).
    look.picture = o.picture;
    if (o.picture < ITEM_ICON_BASE) {
        const int first = f == 0 ? particle_first_picture(o.picture_start) : 0;
        const int second = f == 1 ? particle_second_picture(o.picture_start) : 0;
        if (first > 0) look.picture = first;
        if (second > 0) look.picture = second;
        // The first end picture appears at life - 3; the second, if there is one, replaces it for
        // the last two frames. These tests come later, so they win over the start pictures in a
        // very short life.
        if (f >= life - 3 && particle_first_picture(o.picture_end) > 0)
            look.picture = particle_first_picture(o.picture_end);
        if (f >= life - 2 && particle_second_picture(o.picture_end) > 0)
            look.picture = particle_second_picture(o.picture_end);
    }

    look.width = o.scale_x;
    look.height = o.scale_y;
    look.alpha = o.alpha;
    apply_motion(o, look);
    if (o.motion == SHADOW_MOTION) {
        if (!following) return look;  // a shadow of nothing is not drawn
        const BattleObjectRecord& p = g_battle_objects[o.parent];
        look.x = p.x + 25;
        // The height comes from the parent's flicker field, not its y, so the shadow does not
        // follow the parent's vertical movement.
        look.y = p.flicker + 47;
        look.alpha = p.alpha / 3;
        // Holding the frame at 0 keeps the shadow from ageing or moving by itself while its parent
        // lives.
        o.frame = 0;
    }

    int rise_steps = 0;
    apply_transition(o.pose, f, look, rise_steps);
    // Maps frames life - 3 to life - 1 onto steps 0 to 2. With life 5, frame 2 is both the last
    // entry step and the first exit step, and both factors apply.
    apply_transition(o.pose_end, f - (life - 3), look, rise_steps);
    if (rise_steps > 0 && o.frozen == 0) {
        // One step lifts by a fifth of the scaled picture height: 100 pixels at scale 100 rise 20
        // a step, 60 over three.
        const int rise = picture_height(o.picture) * o.scale_y / 100 / 5;
        o.y -= rise * rise_steps;
        // look.y was taken from the row before the rise, so both must be changed for this frame to
        // show it.
        look.y -= rise * rise_steps;
    }
    if (f >= 0) apply_flicker(o, acting_flicker(o.flicker, f, life), look);

    if (look.width < 1) look.width = 1;
    if (look.height < 1) look.height = 1;
    if (look.alpha < 0) look.alpha = 0;
    if (look.alpha > 255) look.alpha = 255;
    look.shown = o.frame >= 0 && look.alpha > 0 && picture_handle(look.picture) >= 0;
    return look;
}

void run_particle(int row) {
    if (row < 1 || row >= BATTLE_OBJECT_ROWS) return;
    const ParticleLook look = apply_particle_rules(row);
    BattleObjectRecord& o = g_battle_objects[row];
    play_object_sound(o);

    if (look.shown) {
        const int handle = picture_handle(look.picture);
        set_object_brightness(o.colour);
        // Drawn first so that it lies beneath the picture; an alpha below 3 would give a pass of
        // strength 0 and is skipped.
        if (particle_darkening_pass(o.extra_draws) && look.alpha / 3 >= 1)
            draw_graph_rotated(o.angle, BLEND_KIND_SUB, look.alpha / 3, look.x, look.y, handle, o.mirror,
                               look.width, look.height, o.anchor);
        if (particle_double_pass(o.extra_draws))
            draw_graph_rotated(o.angle, o.blend, look.alpha, look.x, look.y, handle, o.mirror, look.width,
                               look.height, o.anchor);
        draw_graph_rotated(o.angle, o.blend, look.alpha, look.x, look.y, handle, o.mirror, look.width,
                           look.height, o.anchor);
    }

    if (o.frozen == 0) {
        if (o.lifetime != BATTLE_OBJECT_PERMANENT && o.motion != SHADOW_MOTION) ++o.frame;
        // A negative frame is a delay: the row counts up unseen and neither moves, spins nor
        // flickers until it has played frame 0.
        if (o.frame > 0) {
            o.phase_a ^= 1;
            o.phase_b = (o.phase_b + 1) % PHASE_B_CYCLE;
            o.x += o.vx;
            o.y += o.vy;
            o.angle += o.spin;
            // One correction is enough only while spin stays within 360 degrees either way.
            if (o.angle < 0) o.angle += 360;
            if (o.angle > 360) o.angle -= 360;
            if (o.trail > 0) {
                const int trail = o.trail;
                const int copy = clone_battle_object(row);
                if (copy > 0) {
                    BattleObjectRecord& c = g_battle_objects[copy];
                    c.pose_end = particle_trail_exit(trail);
                    c.frame = 0;
                    c.lifetime = particle_trail_lifetime(trail);
                    c.motion = particle_trail_motion(trail);
                    // The copy keeps the size just drawn, with motion and flicker applied, rather
                    // than the row's base scale.
                    c.scale_x = look.width;
                    c.scale_y = look.height;
                    if (particle_trail_divisor(trail) > 0) c.alpha = o.alpha / particle_trail_divisor(trail);
                    c.sound = 0;
                    c.vx = 0;
                    c.vy = 0;
                    // Without this the copy would leave copies of its own and fill the table.
                    c.trail = 0;
                    c.ran = 1;
                }
            }
        }
    }
    // Tested after the advance, so a lifetime of 10 plays frames 0 to 9.
    if (o.frame >= o.lifetime) o.type = 0;
}
