/*
 * Carries an order for an art to a running action. player_art_input vets a command and issues it,
 * or queues it while another unit acts; step_art_chain issues the next art of a chain once the
 * last one is over. issue_art_command settles cancels and charges and hands over to
 * start_unit_action, which puts the action object in the table, pays the costs and starts the
 * cool-down. Charged arts come through release_charged_arts and try_start_art instead. A started
 * action sets action_done to 0, by which step_art_chain tells that it really began.
 */
#include "battle/art_commands.h"

#include <cstdio>
#include <cstring>

#include "battle/aftermath.h"
#include "battle/ai_chains.h"
#include "battle/art_costs.h"
#include "battle/battle_ai.h"
#include "battle/battle_grid.h"
#include "battle/battle_setup.h"
#include "battle/hit_tests.h"
#include "battle/party_services.h"
#include "battle/timing_inputs.h"
#include "battle_objects/caption_banner.h"
#include "battle_objects/object_table.h"
#include "characters/character_tables.h"
#include "items/arts.h"
#include "items/item_tables.h"
#include "shell/menus.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "shell/sound_effects.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"

namespace {

constexpr int SE_UNQUEUED = 2;
constexpr int SE_QUEUED = 3;
constexpr int PLAYER_WAIT_LIMIT = 25;
constexpr int COMMAND_WAIT_LIMIT = 20;
constexpr int COUNTER_DELAY = -8;
constexpr int ART_ID_ESCAPE = 92;
constexpr int EFFECT_TYPE_KEPT = 231;
constexpr int TRAIT_FULL_ANIMATION = 21;
constexpr int TRAIT_QUICK_RELOAD = 80;

constexpr int GUN_RELOAD_DELAY = 49;
constexpr int SUPPORT_REVIVE = 14;
constexpr int CHAIN_STEPS = 8;

BattleUnitRecord* unit_of(int code) {
    BattleUnitRecord* u = find_battle_unit(code);
    return u != nullptr && is_character_id(u->character) ? u : nullptr;
}

bool is_shown_battle() {
    const BattleRecord* b = find_current_battle();
    return b != nullptr && b->mode != BATTLE_MODE_UNSEEN;
}

const ArtRecord* art_of(int c, int slot) {
    return is_character_id(c) && slot >= 0 && slot < ART_SLOTS ? &g_arts[c][slot] : nullptr;
}

// The character's name directly followed by the text, as a side banner of heading kind 5.
int show_action_banner(int unit_code, int c, const char* text) {
    char line[128];
    std::snprintf(line, sizeof line, "%s:%s", g_character_names[c], text);
    return show_battle_banner(unit_code_side(unit_code), line, BANNER_HEADING_ACTION);
}

// Slots 0 to 5 share class 1. A slot without a class of its own keeps the previous one, so other
// arts in between do not reset it.
int chain_class_of(int slot, int previous) {
    if (slot >= 0 && slot <= 5) return 1;
    switch (slot) {
        case 6: return 2;
        case 7: return 3;
        case 8: return 4;
        case 25: return 5;
        case 26: return 6;
        default: return previous;
    }
}

// Sets only the fields listed; the rest stay as alloc_battle_object left them. The target field
// receives the grid cell, not a unit code.
int new_object(int type, int owner, int cell, int slot, int frame, int lifetime) {
    const int row = alloc_battle_object();
    BattleObjectRecord& o = g_battle_objects[row];
    o.type = type;
    o.layer = EFFECT_LAYER_LOGIC;
    o.frame = frame;
    o.lifetime = lifetime;
    o.owner = owner;
    o.target = cell;
    o.art_slot = slot;
    return row;
}

}  // namespace

void player_art_input(int unit, int cell, const ArtCommandEntry& entry, int key) {
    if (unit < 1 || entry.slot < 0) return;
    BattleUnitRecord* u = unit_of(unit);
    if (u == nullptr) return;
    const int slot = entry.slot;
    if (u->down_state != UNIT_FIGHTING) {
        play_se(SE_REFUSED, 0);
        return;
    }
    // Chain timing is judged before the refusals below, so a press counts for it even if its art
    // is then refused. A press taken as a counter ends here.
    judge_chain_input(unit, slot);
    if (check_counter_input(key, unit) == 1) return;
    const bool same_art_chain = u->chain_timer > 0 && is_live_battle_object(u->action_object) &&
                                g_battle_objects[u->action_object].art_slot == slot;
    // An open chain lifts the wait limit, but the art still running cannot follow itself. Any
    // nonzero test result refuses, ART_TEST_CHARGE_AP included.
    if (entry.not_selectable == 1 || (u->wait_counter > PLAYER_WAIT_LIMIT && u->chain_timer == 0) ||
        same_art_chain || lacks_mp_for_art(unit, slot) == 1 ||
        test_art_unusable(unit, cell, slot, ART_TEST_FULL) != 0) {
        play_se(SE_REFUSED, 0);
        return;
    }
    if (find_acting_unit() == 0) {
        issue_art_command(unit, cell, slot);
        return;
    }
    // Slot 7 on cell 23 is stored as 7023000. The same order again clears the queue, a different
    // one replaces it. Empty is -1, because slot 0 on cell 0 encodes as 0.
    const int code = slot * 1000000 + cell * 1000;
    if (u->queued_command == code) {
        u->queued_command = -1;
        play_se(SE_UNQUEUED, 0);
    } else {
        u->queued_command = code;
        play_se(SE_QUEUED, 0);
    }
}

void issue_art_command(int unit_code, int cell, int slot) {
    BattleUnitRecord* u = unit_of(unit_code);
    const ArtRecord* art = u != nullptr ? art_of(u->character, slot) : nullptr;
    if (art == nullptr) return;
    const int c = u->character;
    // Must come before the cell check: an art of area kind 1 works on the user's own cell,
    // whatever cell was passed in.
    if (art_area_kind(*art) == 1) cell = u->cell;
    if (!is_battle_cell(cell)) return;
    if ((u->wait_counter > COMMAND_WAIT_LIMIT && u->chain_timer == 0) || u->down_state != UNIT_FIGHTING)
        return;
    if (BattleRecord* b = find_current_battle()) b->paused = 0;
    if (is_live_battle_object(u->action_object)) g_battle_objects[u->action_object].type = 0;
    place_unit_sprite(unit_code);
    if (is_live_battle_object(u->actor) && is_battle_cell(u->cell)) {
        const int ux = g_battle_grid[u->cell].x, tx = g_battle_grid[cell].x;
        if (ux > tx)
            g_battle_objects[u->actor].mirror = 0;
        else if (ux < tx)
            g_battle_objects[u->actor].mirror = 1;
    }
    int cancel = 0;
    // Has to be read before start_unit_action sets a fresh cool-down. A counter never counts as a
    // cancel, and the pair in guard_state is written either way, so an old cancel does not linger.
    if (art_cooldown(*art) > 0 && u->counter_mode != 1) {
        new_object(ACTION_OBJECT_DARK_FLASH, unit_code, cell, slot, 0, 1);
        show_action_banner(unit_code, c, "Cancel");
        cancel = 1;
    }
    u->guard_state = set_ten_thousands_pair(u->guard_state, cancel);
    if (u->charge == 0) {
        start_unit_action(cell, unit_code, slot);
    } else if (slot == millions_part(u->charge_command)) {
        // Ordering the charged art again pays off the rest of the charge. The price must be taken
        // first, since get_art_ap_cost reads it from the millions part of charge; the 1 put there
        // afterwards lets release_charged_arts fire the art. Any other art is ignored while a
        // charge runs.
        const int side = unit_code_side(unit_code), s = unit_code_slot(unit_code);
        CharacterStatsRecord& st = g_character_stats[c];
        st.current_ap -= get_art_ap_cost(side, s, slot, AP_COST_CHARGE);
        if (st.current_ap < 0) st.current_ap = 0;
        u->charge = set_millions_part(u->charge, 1);
    }
}

void start_unit_action(int cell, int unit_code, int slot) {
    BattleUnitRecord* u = unit_of(unit_code);
    const ArtRecord* art = u != nullptr ? art_of(u->character, slot) : nullptr;
    if (art == nullptr || !is_battle_cell(cell)) return;
    const int c = u->character;
    const int side = unit_code_side(unit_code), own_slot = unit_code_slot(unit_code);
    BattleRecord* b = find_current_battle();
    u->stance_flag = 0;
    // An empty target cell ends the chain and starts the cool-down, but no costs are paid and
    // action_done stays as it was, so a caller watching it sees that nothing started.
    if (art_area_kind(*art) != 1 && g_battle_grid[cell].occupant == 0) {
        u->chain_window = u->chain_ring = u->chain_timer = 0;
        start_art_cooldown(slot, c, COOLDOWN_AFTER_USE);
        return;
    }
    u->action_target = g_battle_grid[cell].occupant;
    u->action_slot = slot;
    u->action_cell = cell;
    u->chain_window = u->chain_ring = u->chain_timer = 0;
    u->wait_counter = ACTION_START_WAIT;
    if (b != nullptr && b->mode != BATTLE_MODE_UNSEEN) b->action_hold = 4;

    int type = art->effect_object_type;
    // The escape art keeps its own object. For others, setting 1 shortens the animation and 2 does
    // so only for templates and garrison units without the trait. The kept type is tested last so
    // that it overrides both.
    if (art->art_type != ART_ID_ESCAPE) {
        const int anim = g_settings[SETTING_BATTLE_ANIM];
        const int kind = g_characters[c].kind;
        const bool common = (kind == CHARACTER_KIND_TEMPLATE || kind == CHARACTER_KIND_GARRISON) &&
                            has_trait(c, TRAIT_FULL_ANIMATION) == 0;
        if (anim == 1 || (anim == 2 && common)) type = ACTION_OBJECT_SHORT;
        if (art->effect_object_type == EFFECT_TYPE_KEPT) type = EFFECT_TYPE_KEPT;
    }
    // A counter begins at frame -8 instead of -1, and its banner gets the same frame below so that
    // the two stay in step.
    const int frame = u->counter_mode == 1 ? COUNTER_DELAY : -1;
    const int row = new_object(type, unit_code, cell, slot, frame, BATTLE_OBJECT_PERMANENT);
    if (is_live_battle_object(u->actor)) {
        g_battle_objects[u->actor].pose = 0;
        g_battle_objects[u->actor].picture_end = 0;
    }
    if (g_settings[SETTING_TIMING_INPUTS] == 0) u->hold_timer = u->recoil_timer = 0;
    u->action_object = row;
    u->action_done = 0;
    if (type != ACTION_OBJECT_SHORT) new_object(ACTION_OBJECT_RING_BURST, unit_code, cell, slot, 0, 2);

    int item = 0;
    if (is_weapon_art_kind(art->weapon_kind)) {
        item = get_art_item(slot, c);
    } else {
        const int right = g_characters[c].equipment[0], left = g_characters[c].equipment[1];
        if (is_item_row(right) && g_items[right].kind >= 1 && g_items[right].kind <= 14)
            item = right;
        else if (is_item_row(left) && g_items[left].type != 0)
            item = left;  // a negative left hand is no item
    }
    u->action_item = item;
    const int k = art->weapon_kind;
    // Set before the cool-down starts, because set_art_cooldown adds 15 points to a quick art
    // while this status is on.
    if (is_item_row(item) && g_items[item].kind == ITEM_KIND_GUN && (k == 8 || k == 27 || k == 29) &&
        has_trait(c, TRAIT_QUICK_RELOAD) == 0)
        set_character_status(c, STATUS_DELAY, GUN_RELOAD_DELAY);

    // Costs come before the cool-down: the AP price includes a surcharge for the cool-down still
    // running, and starting a new one first would charge for that instead.
    pay_art_costs(side, own_slot, slot);
    // A counter with a quick art starts no cool-down, as that would put the character's other
    // quick arts on cool-down too.
    if (!(u->counter_mode == 1 && art_cool_time(*art) == 0)) start_art_cooldown(slot, c, COOLDOWN_AFTER_USE);
    u->chain_class = chain_class_of(slot, u->chain_class);

    const int banner = show_action_banner(unit_code, c, g_art_names[c][slot]);
    if (u->counter_mode == 1 && is_live_battle_object(banner)) g_battle_objects[banner].frame = COUNTER_DELAY;
    if (art_support_code(*art, 0) == SUPPORT_REVIVE || art_support_code(*art, 1) == SUPPORT_REVIVE ||
        art_support_code(*art, 2) == SUPPORT_REVIVE)
        choose_revive_target(own_slot, side);
    ArtRecord& used = g_arts[c][slot];
    int uses = art_uses(used) + 1;
    if (uses > 999) uses = 999;
    used.level_uses = set_thousands_group(used.level_uses, uses);
    try_art_improvement_idea(g_battle_grid[cell].occupant, unit_code, slot);
    if (art_support_family(*art) == 0 && b != nullptr) b->last_actor = unit_code;
}

// Walks both sides, side0 first, and fires at most one charged art per call. A charge is ready
// once its millions part is 1 or less. A unit under one of the disabling states loses its charge,
// while one that finds another unit acting keeps it for a later call.
void release_charged_arts() {
    BattleRecord* b = find_current_battle();
    if (b == nullptr) return;
    for (int side : {b->side0, b->side1}) {
        if (!is_battle_side_row(side)) continue;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
            BattleUnitRecord& u = g_battle_sides[side].slots[slot];
            if (!is_character_id(u.character) || u.down_state != UNIT_FIGHTING || u.charge <= 0) continue;
            const int c = u.character;
            if (get_character_status(c, STATUS_PARALYSIS) != 0 || get_character_status(c, STATUS_STUN) != 0 ||
                get_character_status(c, STATUS_STONE) != 0 || get_character_status(c, STATUS_SILENCE) != 0 ||
                get_character_status(c, STATUS_SLEEP) != 0) {
                u.charge = 0;
                continue;
            }
            const int code = make_unit_code(side, slot);
            if (millions_part(u.charge) > 1) continue;
            const int acting = find_acting_unit();
            if (acting != 0 && acting != code) continue;
            // Slot and cell must be read before the tag overwrites the command, and charge must be
            // 0, or test_art_unusable would treat the unit as still charging. The tag lets a quick
            // art pass although it is on cool-down. A refused start loses the charge.
            const int art = millions_part(u.charge_command);
            const int cell = thousands_group(u.charge_command);
            u.charge = 0;
            u.charge_command = CHARGE_RELEASE_TAG;
            const int started = try_start_art(side, slot, cell, art);
            u.charge_command = 0;
            if (started == 1) return;
        }
    }
}

// Goes straight to start_unit_action, without the cancel, pause and facing steps of
// issue_art_command.
int try_start_art(int side, int slot, int cell, int art) {
    const int code = make_unit_code(side, slot);
    if (unit_of(code) == nullptr || art < 0 || art >= ART_SLOTS || !is_battle_cell(cell)) return 0;
    if (lacks_mp_for_art(code, art) == 1 || test_art_unusable(code, cell, art, ART_TEST_FULL) != 0) return 0;
    start_unit_action(cell, code, art);
    return 1;
}

int is_unit_action_over(int unit_code) {
    const BattleUnitRecord* u = unit_of(unit_code);
    if (u == nullptr) return 0;
    if (u->action_done == 1) return 1;
    const int row = u->action_object;
    // The row may belong to another unit's object by now, so being live is not enough and the
    // owner is compared as well.
    return !is_live_battle_object(row) || g_battle_objects[row].owner != unit_code ? 1 : 0;
}

int step_art_chain(int side, int slot) {
    const int code = make_unit_code(side, slot);
    BattleUnitRecord* u = unit_of(code);
    if (u == nullptr || u->chain_state == CHAIN_ENDED) return 0;
    // 2031500 reads as chain 2, step 3, cell 15; the lowest pair is carried along unchanged.
    const int chain = millions_part(u->chain_state);
    const int step = ten_thousands_pair(u->chain_state);
    const int cell = hundreds_pair(u->chain_state);
    const int low = units_pair(u->chain_state);
    int failed = 0;
    const BattleUnitRecord* t =
        is_battle_cell(cell) ? find_battle_unit(g_battle_grid[cell].occupant) : nullptr;
    // From step 2 on the target's hold_timer must still be running, or the step fails.
    if (t == nullptr || !is_character_id(t->character) || t->down_state != UNIT_FIGHTING ||
        g_character_stats[t->character].current_hp <= 0 || (step >= 2 && t->hold_timer == 0))
        failed = 1;
    const int art = art_chain_slot(u->character, chain, step);
    if (art < 0) {
        u->chain_active = 0;
        u->chain_state = CHAIN_ENDED;
        return 0;
    }
    if (lacks_mp_for_art(code, art) == 1) failed = 1;
    const int unusable = test_art_unusable(code, cell, art, ART_TEST_FULL);
    if (unusable == ART_TEST_REFUSED)
        failed = 1;
    else if (unusable == ART_TEST_CHARGE_AP)
        failed = 2;
    const bool over = is_unit_action_over(code) == 1;
    // While chain_timer is 0 nothing can follow, so the step stays pending. A failed step drops
    // the chain only once the running action is over, which leaves that action undisturbed.
    if (u->chain_timer == 0) {
        try_ai_chain_input(side, slot);
        if (failed == 1 && over) u->chain_active = u->chain_state = 0;
        return 0;
    }
    if (!over) return 0;
    if (failed == 1) {
        u->chain_active = u->chain_state = 0;
        return 0;
    }
    // Too little AP only postpones the step: the chain is kept and tried again on the next call.
    if (failed == 2) return 0;
    // The action start resets action_done to 0; the marker shows whether it ran.
    const int done = u->action_done;
    u->action_done = -1;
    issue_art_command(code, cell, art);
    const int started = u->action_done == 0 ? 1 : 0;
    if (u->action_done == -1) u->action_done = done;
    // Moves on to the next step whether or not the art started. After step 7 the chain is cleared
    // to 0 instead.
    if (step + 1 < CHAIN_STEPS)
        u->chain_state = (chain * 100 + step + 1) * 10000 + cell * 100 + low;
    else
        u->chain_active = u->chain_state = 0;
    return started;
}

// Leaves revive_target untouched when nobody has fallen or no cell is free. Units out of the field
// do not qualify. A single candidate is taken without asking, and an answer outside the list picks
// the first name.
void choose_revive_target(int slot, int side) {
    if (!is_battle_side_row(side) || !is_battle_slot(slot)) return;
    BattleUnitRecord& u = g_battle_sides[side].slots[slot];
    if (u.player_controlled != 1 || !is_shown_battle()) {
        pick_ai_revive_target(side, slot);
        return;
    }
    // No cell for the revived unit: count_free_own_cells below finds none.
    static char names[LONG_LIST_ENTRIES][LONG_LIST_BYTES];
    int codes[LONG_LIST_ENTRIES];
    int n = 0;
    for (int s = 0; s < BATTLE_SIDE_USED_SLOTS && n < LONG_LIST_ENTRIES; ++s) {
        const BattleUnitRecord& o = g_battle_sides[side].slots[s];
        if (!is_character_id(o.character) || o.down_state != UNIT_FALLEN) continue;
        std::snprintf(names[n], LONG_LIST_BYTES, "%s", g_character_names[o.character]);
        codes[n++] = make_unit_code(side, s);
    }
    if (n == 0 || count_free_own_cells(side) == 0) return;
    int chosen = 0;
    if (n > 1) {
        // The names are static and would still hold those of an earlier call, so the unused rows
        // are overwritten.
        for (int k = n; k < LONG_LIST_ENTRIES; ++k) std::snprintf(names[k], LONG_LIST_BYTES, "0");
        int cursor = 0;
        const int answer = choose_from_long_list("対象", names, &cursor);
        chosen = answer >= 1 && answer <= n ? answer - 1 : 0;
    }
    u.revive_target = codes[chosen];
}

// Side flag 1 counts empty cells at lower x than the enemy, flag 0 those at higher x. The enemy's
// own column never counts, and without an enemy cell the result is 0.
int count_free_own_cells(int side) {
    if (!is_battle_side_row(side)) return 0;
    const BattleUnitRecord& leader = g_battle_sides[side].slots[0];
    const int enemy = find_nearest_enemy_cell(make_unit_code(side, 0));
    if (!is_battle_cell(enemy)) return 0;
    const int x = g_battle_grid[enemy].x;
    int n = 0;
    for (int c = 0; c < BATTLE_GRID_CELLS; ++c) {
        if (g_battle_grid[c].occupant != 0) continue;
        const int cx = g_battle_grid[c].x;
        if ((leader.side_flag == 1 && cx < x) || (leader.side_flag == 0 && cx > x)) ++n;
    }
    return n;
}
