/*
 * Turns sprite arguments into screen points, and places, moves, aims, turns and tests the rows of
 * g_battle_objects. Results go into rows and units or back to the caller; nothing here draws or
 * resolves a hit. Aimed flight takes two calls in order: aim_object_at_point fills fx, fy and the
 * velocities in hundredths of a pixel, and step_object_to_point then works from fx and fy. The
 * contact test and the bracing both start from performed_art, so they follow the rules of the art
 * the row names.
 */
#include "battle_objects/object_motion.h"

#include <cstdlib>

#include "battle_objects/unit_actor.h"
#include "kit/kit.h"
#include "shell/numbers.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/items.h"

namespace {

constexpr int CELL_SCREEN_X = 337;
constexpr int CELL_SCREEN_Y = 314;
constexpr int CELL_PIXELS = 40;
constexpr int TOUCH_DISTANCE = 25;
constexpr int TURN_STEP = 36;
constexpr int HALF = ACTOR_FRAME_SIZE / 2;

bool valid_row(int row) { return row >= 1 && row < BATTLE_OBJECT_ROWS; }
bool valid_cell(int cell) { return cell >= 0 && cell < BATTLE_GRID_CELLS; }

// The grid cell of a sprite argument, or -1 when it names an actor or nothing.
int sprite_cell(int sprite) {
    // The two codes differ for callers: -1 lets them go on and try the number as an actor row,
    // while -2 is a cell number past the grid, for which nothing is placed.
    if (sprite < SPRITE_CELL_BASE) return -1;
    return valid_cell(sprite - SPRITE_CELL_BASE) ? sprite - SPRITE_CELL_BASE : -2;
}

// An actor's x and y are the top-left corner of its frame, while other types count as already
// centred, so comparing the two needs this shift. Scale is not considered.
void centre_of(const BattleObjectRecord& o, int* x, int* y) {
    const int shift = o.type == OBJECT_TYPE_ACTOR ? HALF : 0;
    *x = o.x + shift;
    *y = o.y + shift;
}

// The art a row performs: its owner's art in art_slot, or nullptr.
const ArtRecord* performed_art(const BattleObjectRecord& o, const BattleUnitRecord** owner) {
    const BattleUnitRecord* unit = find_battle_unit(o.owner);
    if (unit == nullptr || o.art_slot < 0 || o.art_slot >= ART_SLOTS) return nullptr;
    if (unit->character < 0 || unit->character >= ART_CHARACTER_ROWS) return nullptr;
    *owner = unit;
    return &g_arts[unit->character][o.art_slot];
}

int column_of(int cell) { return g_battle_grid[cell].x / CELL_PIXELS; }
int row_of(int cell) { return g_battle_grid[cell].y / CELL_PIXELS; }

}  // namespace

int place_object_at_sprite(int sprite, int picture, int row, int dx, int dy) {
    if (!valid_row(row)) return 0;
    BattleObjectRecord& o = g_battle_objects[row];
    const int cell = sprite_cell(sprite);
    if (cell >= 0) {
        o.x = g_battle_grid[cell].x + CELL_SCREEN_X + dx;
        o.y = g_battle_grid[cell].y + CELL_SCREEN_Y + dy;
        return o.y;
    }
    if (cell == -2 || !valid_row(sprite)) return o.y;
    const BattleObjectRecord& s = g_battle_objects[sprite];
    const int sx = s.scale_x, sy = s.scale_y;
    const int w = sx * ACTOR_FRAME_SIZE / 100;
    const int h = sy * ACTOR_FRAME_SIZE / 100;
    // The width cancels out apart from rounding: with a frame of 100 and scale 150, 75 - 25 gives
    // 50, the same as at scale 100.
    int x = s.x + w / 2 - (w - ACTOR_FRAME_SIZE) / 2;
    int y = s.y + h / 2;
    if (o.anchor == 0) {
        int pw = 0, ph = 0;
        if (GetGraphSize(picture, &pw, &ph) != 0) pw = ph = 0;
        x -= (o.scale_x * pw / 100) / 2;
        y -= (o.scale_y * ph / 100) / 2;
    }
    x += s.mirror == 1 ? -(sx * dx / 100) : sx * dx / 100;
    y += sy * dy / 100;
    // At scale 50, h / 2 is a quarter of the frame and this adds 50/180 of it, about 0.28, so the
    // point stays near the middle of a full-size frame. At scale 100 it adds nothing.
    y += (100 - sy) * ACTOR_FRAME_SIZE / 180;
    o.x = x;
    o.y = y;
    return o.y;
}

void get_sprite_point(int sprite, int* x, int* y, int dy) {
    *x = 0;
    *y = 0;
    const int cell = sprite_cell(sprite);
    if (cell >= 0) {
        *x = g_battle_grid[cell].x + CELL_SCREEN_X;
        *y = g_battle_grid[cell].y + CELL_SCREEN_Y + dy;
        return;
    }
    if (cell == -2 || !valid_row(sprite)) return;
    const BattleObjectRecord& s = g_battle_objects[sprite];
    *x = s.x + s.scale_x * ACTOR_FRAME_SIZE / 200 -
         (s.scale_x * ACTOR_FRAME_SIZE / 100 - ACTOR_FRAME_SIZE) / 2;
    *y = s.y + s.scale_y * ACTOR_FRAME_SIZE / 200 + dy * s.scale_y / 100;
}

void approach_object_point(int row, int x, int step, int y) {
    if (!valid_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    auto approach = [step](int from, int to) {
        if (std::abs(to - from) < step) return to;
        if (to > from) return from + step;
        if (to < from) return from - step;
        return from;
    };
    o.x = approach(o.x, x);
    o.y = approach(o.y, y);
}

int move_object_by_angle(int angle, int row, int mode, int speed) {
    if (!valid_row(row)) return 0;
    BattleObjectRecord& o = g_battle_objects[row];
    // -1 must be replaced before the wrap, which would turn it into 359. 360 passes the wrap
    // unchanged, matches no quarter below and so gives zero velocity.
    if (angle == -1) angle = GetRand(359);
    if (angle < 0) angle += 360;
    if (angle > 360) angle -= 360;
    int gx = 0, gy = 0;
    // Straight ramps replace sine and cosine, and the sizes of the two parts add up to 90: 0 gives
    // (0, -90), 45 gives (45, -45), 90 gives (90, 0). Speed 10 at 90 degrees is thus 9 pixels, and
    // speed 1 truncates to no movement.
    if (angle >= 0 && angle <= 89) {
        gx = angle, gy = angle - 90;
    } else if (angle >= 90 && angle <= 179) {
        gx = 180 - angle, gy = angle - 90;
    } else if (angle >= 180 && angle <= 269) {
        gx = 180 - angle, gy = 270 - angle;
    } else if (angle >= 270 && angle <= 359) {
        gx = angle - 360, gy = 270 - angle;
    }
    o.vx = speed * gx / 100;
    o.vy = speed * gy / 100;
    o.angle = angle;
    int steps = 0;
    switch (mode) {
        case 1: steps = o.lifetime; break;
        case 2: steps = 3; break;
        case 3: steps = 1 + GetRand(9); break;
        default: break;
    }
    if (steps > 0) {
        o.x += o.vx * steps;
        o.y += o.vy * steps;
    }
    // The row now stands lifetime steps out, so the reversed velocity brings it back to its first
    // position in that many steps. The stored angle still points outwards.
    if (mode == 1) {
        o.vx = -o.vx;
        o.vy = -o.vy;
    }
    return o.x;
}

void aim_object_at_point(int row, int is_signed, int speed) {
    if (!valid_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    o.fx = o.x * 100;
    o.fy = o.y * 100;
    const int shift = o.type == OBJECT_TYPE_ACTOR ? HALF * 100 : 0;
    const int px = o.fx + shift, py = o.fy + shift;
    const int gx = object_goal_x(o.goal) * 100, gy = object_goal_y(o.goal) * 100;
    const int dxa = std::abs(px - gx), dya = std::abs(py - gy);
    const int v = speed * 100;
    // The longer axis flies at full speed and the shorter is spread over the same steps, so both
    // arrive together. For 300 by 100 pixels at speed 10 in 30 steps, vx is 1000 and vy is 10000 /
    // 30 = 333. The tests on n keep the division away from zero.
    if (dya < dxa) {
        o.vx = v;
        const int n = count_steps_between(px, v, gx);
        if (n > 0) o.vy = dya / n;
    } else if (dxa < dya) {
        o.vy = v;
        const int n = count_steps_between(py, v, gy);
        if (n > 0) o.vx = dxa / n;
    } else {
        o.vx = v;
        o.vy = v;
    }
    // Unsigned velocities suit mode 0 of step_object_to_point, which finds the direction itself
    // and needs steps that are not negative; signed ones suit mode 2, which simply adds them.
    if (is_signed == 1) {
        if (gx < px) o.vx = -o.vx;
        if (gy < py) o.vy = -o.vy;
    }
}

void step_object_to_point(int row, int dx, int dy, int mode) {
    if (!valid_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    const int shift = o.type == OBJECT_TYPE_ACTOR ? HALF * 100 : 0;
    int px = o.fx + shift, py = o.fy + shift;
    const int gx = object_goal_x(o.goal) * 100, gy = object_goal_y(o.goal) * 100;
    auto step = [](int from, int by, int to) {
        if (std::abs(to - from) >= by) return from + (to > from ? by : -by);
        return to;
    };
    if (mode == 0) {
        px = step(px, dx, gx);
        py = step(py, dy, gy);
    } else if (mode == 2) {
        px += dx;
        py += dy;
    }
    // The fraction survives in fx and fy: ten steps of 333 make 33 pixels, not 30. x and y are
    // rewritten in every mode, so a change made to them alone is lost here.
    o.fx = px - shift;
    o.fy = py - shift;
    o.x = o.fx / 100;
    o.y = o.fy / 100;
}

int test_object_contact(int row, int other, int dx, int dy) {
    if (!valid_row(row) || !valid_row(other)) return 0;
    const BattleObjectRecord& a = g_battle_objects[row];
    const BattleObjectRecord& b = g_battle_objects[other];
    const BattleUnitRecord* owner = nullptr;
    const ArtRecord* art = performed_art(a, &owner);
    if (art == nullptr) return 0;
    // Rule 0 accepts only the other side and rule 1 only the performer's own. For other values the
    // side is not looked at, and the other row needs no owning unit.
    if (art->side_rule == 0 || art->side_rule == 1) {
        const BattleUnitRecord* hit = find_battle_unit(b.owner);
        if (hit == nullptr) return 0;
        const bool same = hit->side_flag == owner->side_flag;
        if (art->side_rule == 0 && same) return 0;
        if (art->side_rule == 1 && !same) return 0;
    }
    int ax, ay, bx, by;
    centre_of(a, &ax, &ay);
    centre_of(b, &bx, &by);
    return std::abs(ax - bx) <= dx && std::abs(ay - by) <= dy ? 1 : 0;
}

int test_objects_touch(int a, int b) {
    if (!valid_row(a) || !valid_row(b)) return 0;
    int ax, ay, bx, by;
    centre_of(g_battle_objects[a], &ax, &ay);
    centre_of(g_battle_objects[b], &bx, &by);
    return std::abs(ax - bx) < TOUCH_DISTANCE && std::abs(ay - by) < TOUCH_DISTANCE ? 1 : 0;
}

void brace_unit(int cell, int owner) {
    if (!valid_cell(cell)) return;
    BattleUnitRecord* unit = find_battle_unit(g_battle_grid[cell].occupant);
    const BattleUnitRecord* by = find_battle_unit(owner);
    if (unit == nullptr || by == nullptr || unit->side_flag == by->side_flag) return;
    if (valid_row(unit->actor) && g_battle_objects[unit->actor].type == OBJECT_TYPE_ACTOR)
        g_battle_objects[unit->actor].pose = ACTOR_POSE_GUARD;
    unit->hold_timer = 5;
    unit->not_acting = 10;
    if (unit->chain_reset_timer > 0) unit->chain_reset_timer = 100;
}

void brace_art_targets(int row) {
    if (!valid_row(row)) return;
    const BattleObjectRecord& o = g_battle_objects[row];
    const BattleUnitRecord* user = nullptr;
    const ArtRecord* art = performed_art(o, &user);
    const int c = o.target;
    if (art == nullptr || !valid_cell(c) || !valid_cell(user->cell)) return;
    const int kind = millions_part(art->area);
    const int size = thousands_group(art->area);
    const int min_range = millions_part(art->range);
    const int max_range = thousands_group(art->range);
    const int own = user->cell;
    // The target cell is braced whatever the kind, so a kind without a case below reaches this
    // cell alone. The loop then passes over it.
    if (g_battle_grid[c].occupant > 0) brace_unit(c, o.owner);
    for (int cell = 0; cell < BATTLE_GRID_CELLS; ++cell) {
        if (cell == c || g_battle_grid[cell].occupant <= 0) continue;
        bool reached = false;
        switch (kind) {
            case 2:
                // (size * 5 + 5) * 8 equals 40 * (size + 1) pixels: size 2 gives 120, three
                // columns to either side of the user. Rows are not compared.
                reached = millions_part(art->battle_flags) != 1 &&
                          std::abs(g_battle_grid[cell].x - g_battle_grid[own].x) <= (size * 5 + 5) * 8;
                break;
            case 3: reached = true; break;
            case 4: {
                if (cell == own) break;
                const int dcol = column_of(cell) - column_of(own);
                const int aim = column_of(c) - column_of(own);
                // A target in the user's own column opens both sides. With the user in column 2,
                // the target in column 5, range 1 to 4 and size 1, columns 3 to 6 are reached,
                // within one row of the user.
                const bool same_side = aim == 0 || (aim > 0 && dcol > 0) || (aim < 0 && dcol < 0);
                const int distance = std::abs(dcol);
                reached = same_side && distance >= min_range && distance <= max_range &&
                          std::abs(row_of(cell) - row_of(own)) <= size;
                break;
            }
            case 5:
                // A diamond around the target: size 1 takes the direct neighbours but no
                // diagonals.
                reached =
                    std::abs(column_of(cell) - column_of(c)) + std::abs(row_of(cell) - row_of(c)) <= size;
                break;
            default: break;
        }
        if (reached) brace_unit(cell, o.owner);
    }
}

void turn_object_toward(int row, int angle) {
    if (!valid_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    const int before = o.angle;
    if (before == angle) return;
    const bool back_half = before > 90 && before < 270;
    int step;
    if (angle >= 180 && angle <= 360) {
        step = back_half ? TURN_STEP : -TURN_STEP;
    } else {
        step = back_half ? -TURN_STEP : TURN_STEP;
    }
    int after = before + step;
    // A step that would cross the goal lands on it: from 80 towards 100, 116 becomes 100.
    if ((before < angle && after > angle) || (before > angle && after < angle)) after = angle;
    o.angle = after;
}

int pick_random_enemy_half_cell(int unit_code) {
    const BattleUnitRecord* unit = find_battle_unit(unit_code);
    const int r = GetRand(24);
    // Cells are numbered along rows of ten. A draw of 13 gives row 2, column 3, cell 23, or 28 for
    // side flag 1. An unknown unit counts as side flag 0, and occupancy is not checked.
    const int cell = (r / 5) * 10 + r % 5;
    return unit != nullptr && unit->side_flag == 1 ? cell + 5 : cell;
}
