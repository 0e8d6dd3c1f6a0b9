/*
 * Takes units at 0 HP out of the battle and pushes units back across the grid. resolve_knockouts
 * scans both sides, gives try_guts the chance to save a unit, and otherwise either calls
 * knock_out_unit at once in an unseen battle or creates a fall object in a shown one. Knock-back
 * follows the same split: the grid changes immediately when unseen, while a shown battle gets a
 * slide object that carries both cells. Both kinds of loss shift the side's momentum, and the
 * grid's occupant and the unit's cell have to stay in step.
 */
#include "battle/knockouts.h"

#include <cstdio>
#include <initializer_list>

#include "battle/aftermath.h"
#include "battle/battle_setup.h"
#include "battle/momentum.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_table.h"
#include "characters/character_tables.h"
#include "characters/trait_queries.h"
#include "kit/kit.h"
#include "shell/message_log.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/digits.h"

namespace {

constexpr int TRAIT_GUTS = 111;
constexpr int TRAIT_LONG_FALL = 105;
constexpr int FALL_SHORT_FRAMES = 16;
constexpr int FALL_LONG_FRAMES = 150;
constexpr int KNOCK_BACK_FRAMES = 4;
constexpr int HOLD_WAIT = 30;  // a wait above 24 holds the action lock
constexpr int KNOCK_BACK_DEPTH_LIMIT = 10;
constexpr int LAST_COLUMN_X = 360;

bool shown_battle() {
    const BattleRecord* b = find_current_battle();
    return b != nullptr && b->mode != BATTLE_MODE_UNSEEN;
}

int current_hp(const BattleUnitRecord& u) { return g_character_stats[u.character].current_hp; }

// The point a unit's effects start from: its actor, else its cell.
int unit_sprite(const BattleUnitRecord& u) {
    // The type is checked as well as the range, so that a row holding some other kind of object is
    // not used as the unit's sprite.
    if (u.actor > 0 && u.actor < BATTLE_OBJECT_ROWS && g_battle_objects[u.actor].type == OBJECT_TYPE_ACTOR)
        return u.actor;
    return SPRITE_CELL_BASE + (is_battle_cell(u.cell) ? u.cell : 0);
}

void spawn_guts_flash(const BattleUnitRecord& u) {
    int x = 0, y = 0;
    get_sprite_point(unit_sprite(u), &x, &y, 5);
    const int row = alloc_battle_object();
    BattleObjectRecord& o = g_battle_objects[row];
    o.type = OBJECT_TYPE_PARTICLE;
    o.x = x;
    o.y = y;
    o.frame = 0;
    o.lifetime = 20;
    o.layer = EFFECT_LAYER_OVER;
    o.picture = 10;
    o.scale_x = o.scale_y = 60;
    o.scale_x_step = o.scale_y_step = 20;
    o.angle = GetRand(360);
    o.anchor = 1;
    o.colour = 255255255;
    o.blend = 5;
    o.alpha = 240;
    o.pose_end = 2;
    o.sound = 19;
}

}  // namespace

void resolve_knockouts() {
    const BattleRecord* b = find_current_battle();
    if (b == nullptr) return;
    const bool shown = b->mode != BATTLE_MODE_UNSEEN;
    bool any = false;
    for (int side : {b->side0, b->side1}) {
        if (!is_battle_side_row(side)) continue;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
            BattleUnitRecord& u = g_battle_sides[side].slots[slot];
            if (!is_character_id(u.character) || u.down_state != UNIT_FIGHTING || current_hp(u) > 0) continue;
            // The charge is dropped before the guts roll, so a unit that survives by guts still
            // loses it.
            u.charge = 0;
            u.charge_command = 0;
            const int code = make_unit_code(side, slot);
            if (try_guts(code) == 1) continue;
            any = true;
            // An unseen battle has nothing to show, so the unit goes down in this call; a shown
            // one gets a fall object of 16 or 150 frames and a held wait.
            if (!shown) {
                knock_out_unit(code);
                continue;
            }
            const int row = alloc_battle_object();
            BattleObjectRecord& fall = g_battle_objects[row];
            fall.type = OBJECT_TYPE_FALL;
            fall.layer = EFFECT_LAYER_LOGIC;
            fall.owner = code;
            fall.target = u.last_hit_source;
            fall.value = find_trait(u.character, TRAIT_LONG_FALL) >= 0 ? 1 : 0;
            fall.lifetime = fall.value == 1 ? FALL_LONG_FRAMES : FALL_SHORT_FRAMES;
            u.wait_counter = HOLD_WAIT;
        }
    }
    if (!any) return;
    for (int side : {b->side0, b->side1}) {
        if (!is_battle_side_row(side)) continue;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
            BattleUnitRecord& u = g_battle_sides[side].slots[slot];
            // This second pass runs after all falls are settled, so it covers targets on both
            // sides. It tests HP and not down_state, because a unit with a fall object created
            // above is still marked as fighting.
            const BattleUnitRecord* aimed = find_battle_unit(u.target);
            if (aimed != nullptr && current_hp(*aimed) <= 0) u.target = 0;
        }
    }
}

void knock_out_unit(int unit_code) {
    BattleUnitRecord* u = find_battle_unit(unit_code);
    if (u == nullptr || !is_character_id(u->character)) return;
    g_character_stats[u->character].current_hp = 0;
    u->charge = 0;
    u->wait_counter = 0;
    u->stance_flag = 0;
    // The cell is released only if it still names this unit; otherwise another unit standing there
    // would vanish from the grid. It must happen before u->cell is zeroed.
    if (is_battle_cell(u->cell) && g_battle_grid[u->cell].occupant == unit_code)
        g_battle_grid[u->cell].occupant = 0;
    u->cell = 0;
    u->down_state = roll_knockout_injury(u->character) == 1 ? UNIT_FALLEN : UNIT_OUT_OF_FIELD;
    const int slot = unit_code_slot(unit_code);
    // Losing the unit in slot 0 costs three times the momentum of any other.
    shift_momentum(unit_code_side(unit_code), slot, slot == 0 ? -300 : -100);
}

int try_guts(int unit_code) {
    BattleUnitRecord* u = find_battle_unit(unit_code);
    if (u == nullptr || !is_character_id(u->character)) return 0;
    if (unit_guts_used(*u) == 1) return 0;
    const int c = u->character;
    if (find_trait(c, TRAIT_GUTS) < 0) return 0;
    if (shown_battle()) {
        spawn_guts_flash(*u);
        char line[128];
        std::snprintf(line, sizeof line, "%sは根性で踏みとどまった！", g_character_names[c]);
        add_log_message(LOG_KIND_EVENT, line);
    }
    // Restoring HP is what keeps resolve_knockouts from picking the unit again: a maximum of 250
    // brings it back with 25. This happens in unseen battles too; only the flash and the log line
    // depend on a shown one.
    g_character_stats[c].current_hp = g_character_stats[c].max_hp / 10;
    u->guts = set_packed_digit(u->guts, 10, 2, 1, 5);
    return 1;
}

void roll_knockback(int side, int slot) {
    if (!is_battle_side_row(side) || !is_battle_slot(slot)) return;
    BattleUnitRecord& u = g_battle_sides[side].slots[slot];
    if (!is_character_id(u.character) || current_hp(u) < 1) return;
    if (GetRand(100) < u.knockback_chance) {
        knock_back_unit(u.cell, 0);
        recount_momentum(1);
    }
    // The chance is used up by one roll, whether or not the unit moved; a unit without HP returns
    // earlier and keeps it.
    u.knockback_chance = 0;
}

int knock_back_unit(int cell, int depth) {
    if (!is_battle_cell(cell)) return -1;
    const int code = g_battle_grid[cell].occupant;
    BattleUnitRecord* u = find_battle_unit(code);
    if (u == nullptr || !is_character_id(u->character)) return -1;
    if (millions_part(g_characters[u->character].race) == RACE_TRAINING_DUMMY) return -1;
    // Two units of opposite sides on neighbouring cells would push each other back and forth
    // without end; this limit stops the recursion and the whole push fails.
    if (depth >= KNOCK_BACK_DEPTH_LIMIT) return -1;
    const int x = g_battle_grid[cell].x;
    if (x == 0 || x >= LAST_COLUMN_X) return -1;
    const int dest = u->side_flag == 0 ? cell + 1 : cell - 1;
    if (!is_battle_cell(dest)) return -1;
    // The unit behind is moved first, and one blocked unit cancels the push for everyone in front.
    // All checks come before the first change, so a failed push leaves the row as it was.
    if (g_battle_grid[dest].occupant != 0 && knock_back_unit(dest, depth + 1) != 1) return -1;
    u->charge = 0;
    u->charge_command = 0;
    if (!shown_battle()) {
        // The recursive call has already emptied dest by this point; writing the occupant earlier
        // would let that call's own clearing erase it.
        u->cell = dest;
        g_battle_grid[dest].occupant = code;
        g_battle_grid[cell].occupant = 0;
        place_unit_sprite(code);
    } else {
        const int row = alloc_battle_object();
        BattleObjectRecord& slide = g_battle_objects[row];
        slide.type = OBJECT_TYPE_KNOCK_BACK;
        slide.layer = EFFECT_LAYER_LOGIC;
        slide.owner = code;
        slide.target = u->last_hit_source;
        // A unit pushed by others starts below zero, at -2 for depth 2, while the unit hit
        // directly starts at 0.
        slide.frame = -depth;
        slide.lifetime = KNOCK_BACK_FRAMES;
        // value holds the cell being left and pose the cell being entered; the grid itself is not
        // changed in this branch.
        slide.value = cell;
        slide.pose = dest;
        slide.pose_end = depth == 0 && current_hp(*u) > 0 ? 1 : 0;
        u->wait_counter = HOLD_WAIT;
    }
    // Charged for each unit moved, so a push that shifts three units calls this three times with
    // -30.
    shift_momentum(unit_code_side(code), unit_code_slot(code), -30);
    return 1;
}
