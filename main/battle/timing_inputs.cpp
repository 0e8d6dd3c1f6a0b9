/*
 * Judges timed button presses in battle and cleans up the objects that actions leave behind. A
 * chain window is opened on a unit, judged against the frame of its action object and then closed;
 * unit and object share its state through packed numbers and chain_state. A counter prompt is used
 * up by the first accepted key press, and the right key leads to perform_counter, which resets
 * both fighters before giving the new order. Objects live in the table g_battle_objects, whose
 * searches skip row 0 and where type 0 marks a free row. Before a row's type is overwritten,
 * clean_up_object_row has to undo what it changed elsewhere, since it chooses by type.
 */
#include "battle/timing_inputs.h"

#include <cstdio>

#include "battle/art_commands.h"
#include "battle/art_costs.h"
#include "battle_objects/caption_banner.h"
#include "battle/battle_setup.h"
#include "battle_objects/effect_common.h"
#include "battle_objects/grand_art.h"
#include "battle_objects/art_timelines.h"  // clean-up of the art timelines 73 and 86
#include "battle_objects/object_types_100_109.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_table.h"
#include "battle_objects/result_visuals.h"
#include "kit/kit.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "speech/battle_quips.h"
// clean-up of the full timelines 116, 122, 129, 136
#include "battle_objects/melee_timelines.h"
#include "battle_objects/object_types_221_237.h"

namespace {

// Added to a cell's grid position to get the screen position of the rings.
constexpr int CELL_SCREEN_X = 337;
constexpr int CELL_SCREEN_Y = 314;

bool timing_on() { return g_settings[SETTING_TIMING_INPUTS] != 0; }

// Rings are recognised by the tag in their parent field, so the rings of every open window change
// colour together.
void recolour_rings(int colour) {
    for (BattleObjectRecord& o : g_battle_objects)
        if (o.type == OBJECT_TYPE_PARTICLE && o.parent == CHAIN_RING_TAG) o.colour = colour;
}

// The key record and the pad code of the button a prompt's pose_end asks for.
constexpr int COUNTER_KEYS[6][2] = {{33, 1029}, {32, 1028}, {9, 1015}, {7, 1014}, {8, 1013}, {10, 1012}};

// Frees the rows at once without clean_up_object_row, so it suits types whose effects the caller
// lifts or replaces itself.
void free_rows_of_type(int type) {
    for (int row = 1; row < BATTLE_OBJECT_ROWS; ++row)
        if (g_battle_objects[row].type == type) g_battle_objects[row].type = 0;
}

// The row being cleaned still carries its type at that moment, which is why it has to be left out
// of the search.
bool other_row_of_type_alive(int type, int row) {
    for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
        if (r != row && g_battle_objects[r].type == type) return true;
    return false;
}

}  // namespace

void open_chain_window(int unit_code, int action_row, int start, int end) {
    if (!timing_on()) return;
    BattleUnitRecord* u = find_battle_unit(unit_code);
    if (u == nullptr || !is_battle_cell(u->cell)) return;
    int last = 0;
    if (u->player_controlled == 1) {
        // Sizes 48, 53, 58, 63 and 68 give five rings, one inside the other; units the player does
        // not control get a window without rings.
        for (int size = 48; size <= 68; size += 5) {
            last = alloc_battle_object();
            BattleObjectRecord& r = g_battle_objects[last];
            r.type = OBJECT_TYPE_PARTICLE;
            // The negative start frame delays the ring until the window opens, and the lifetime
            // ends it when the window closes: a window of 12 to 20 gives frame -12 and lifetime 8.
            r.frame = -start;
            r.lifetime = end - start;
            r.layer = EFFECT_LAYER_UNDER;
            r.anchor = 1;
            r.picture = 50;
            r.blend = 5;
            r.alpha = 100;
            r.colour = CHAIN_RING_WHITE;
            r.motion = 4;
            r.parent = CHAIN_RING_TAG;
            r.scale_x = r.scale_y = size;
            r.x = g_battle_grid[u->cell].x + CELL_SCREEN_X;
            r.y = g_battle_grid[u->cell].y + CELL_SCREEN_Y;
        }
    }
    // A window of 12 to 20 is stored as 12020, so the end must stay below 1000. The value 0 means
    // that no window is open.
    u->chain_window = start * 1000 + end;
    // Row 37 with last ring 112 becomes 370112; judge_chain_input takes the action row back by
    // dividing by 10000. Without rings the lower part is 0.
    u->chain_ring = action_row * 10000 + last;
}

int is_chain_key(int key_group, int art_slot) {
    switch (key_group) {
        case 1:
        case 2:
        case 3:
        // Groups 1 to 4 each accept seven neighbouring slots: group 1 takes 0 to 6, group 4 takes
        // 3 to 9.
        case 4: return art_slot >= key_group - 1 && art_slot <= key_group + 5 ? 1 : 0;
        case 5: return art_slot == 25 ? 1 : 0;
        case 6: return art_slot == 26 ? 1 : 0;
        default: return 0;
    }
}

// Sets the action object's chain_state: 0 is not judged yet, 1 a hit and 2 a failure. The ring
// colour follows the result.
void judge_chain_input(int unit_code, int pressed_slot) {
    if (!timing_on()) return;
    BattleUnitRecord* u = find_battle_unit(unit_code);
    if (u == nullptr || u->chain_window == 0) return;
    const int action = u->chain_ring / 10000;
    if (!is_object_row(action)) return;
    BattleObjectRecord& a = g_battle_objects[action];
    // A failure is final; later presses in the same window cannot mend it.
    if (a.chain_state == 2) return;
    // For a player's unit whose own chain_state is 0, a key outside its chain class fails at once,
    // whatever the timing.
    if (u->player_controlled == 1 && u->chain_state == 0) {
        if (is_chain_key(u->chain_class, pressed_slot) == 0) {
            a.chain_state = 2;
            recolour_rings(CHAIN_RING_RED);
            return;
        }
    } else if (a.unfreezable == 1) {
        // Reached by units the player does not control and by those already in a chain: an
        // unfreezable action takes no input from them.
        return;
    }
    // A second press after a hit turns it into a failure, so hammering the key does not pay.
    if (a.chain_state == 1) {
        a.chain_state = 2;
        recolour_rings(CHAIN_RING_RED);
        return;
    }
    // Unpacks the window: 12020 gives 12 and 20, and both of these frames still count as hits.
    const int start = u->chain_window / 1000, end = u->chain_window % 1000;
    if (a.frame >= start && a.frame <= end) {
        a.chain_state = 1;
        recolour_rings(CHAIN_RING_BLUE);
    } else {
        a.chain_state = 2;
        recolour_rings(CHAIN_RING_RED);
    }
}

void close_chain_window(int cell, int side, int slot) {
    // The burst depends on the cell alone and appears even when no unit is found.
    spawn_cell_burst(cell, -1, 10, 0);
    BattleUnitRecord* u = find_battle_unit(make_unit_code(side, slot));
    if (u == nullptr) return;
    u->chain_window = 0;
    u->chain_ring = 0;
    u->chain_timer = CHAIN_TIMER_AFTER_CHAIN;
}

int check_counter_input(int input_code, int unit_code) {
    if (!timing_on()) return 0;
    BattleUnitRecord* u = find_battle_unit(unit_code);
    if (u == nullptr || !is_object_row(u->counter_prompt)) return 0;
    // A copy, not a reference: the prompt's row is freed below, while its link, target and value
    // are still needed afterwards.
    const BattleObjectRecord prompt = g_battle_objects[u->counter_prompt];
    // Nothing is used up while the prompt has yet to start, with a negative frame, or while the
    // unit is held; the key is simply ignored.
    if (prompt.type != OBJECT_TYPE_COUNTER_PROMPT || prompt.frame < 0 || u->hold_timer >= 1) return 0;
    bool right = false;
    // pose_end selects the row of the key table, so it is checked first; any other value leaves
    // the press wrong.
    if (prompt.pose_end >= 0 && prompt.pose_end <= 5)
        right =
            input_code == COUNTER_KEYS[prompt.pose_end][0] || input_code == COUNTER_KEYS[prompt.pose_end][1];
    // A press in frames 0 and 1 counts as wrong even with the right key, so a key hit before the
    // prompt could be seen does not counter.
    if (prompt.frame < 2) right = false;
    // Right or wrong, the press ends the prompt. The hit stops go with it and the frozen flags are
    // lifted, so the objects can move again.
    free_rows_of_type(OBJECT_TYPE_COUNTER_PROMPT);
    free_rows_of_type(OBJECT_TYPE_HIT_STOP);
    for (BattleObjectRecord& o : g_battle_objects) o.frozen = 0;
    u->counter_prompt = 0;
    if (is_object_row(prompt.link) && g_battle_objects[prompt.link].type == OBJECT_TYPE_BUTTON) {
        BattleObjectRecord& b = g_battle_objects[prompt.link];
        b.colour = right ? COUNTER_BUTTON_BLUE : COUNTER_BUTTON_RED;
        // Jumping to five frames before the end leaves the button just long enough to show its new
        // colour.
        b.frame = b.lifetime - 5;
    }
    if (!right) return 0;
    // The prompt's value is the art slot of the counter and its target the unit to strike.
    perform_counter(unit_code, prompt.target, prompt.value);
    return 1;
}

void perform_counter(int unit_code, int target_code, int art_slot) {
    BattleUnitRecord* u = find_battle_unit(unit_code);
    BattleUnitRecord* t = find_battle_unit(target_code);
    if (u == nullptr || t == nullptr) return;
    // Both resets must come before the values below: they zero wait_counter and chain_timer and
    // remove the objects of either unit, so a later reset would wipe the target's wait of 20 and
    // the new action.
    reset_unit_timing(unit_code);
    reset_unit_timing(target_code);
    u->wait_counter = 0;
    u->counter_timer = 15;
    u->counter_mode = 1;
    t->wait_counter = 20;
    t->chain_timer = 0;

    char text[BANNER_TEXT_BYTES];
    std::snprintf(text, sizeof text, "%s%s", g_character_names[u->character], "：Counter");
    const int banner = show_battle_banner(unit_code_side(unit_code), text, 4);
    if (is_object_row(banner)) {
        // The banner, like the balloon further down, begins at frame -8, and it is marked so that
        // a freeze does not stop it.
        g_battle_objects[banner].frame = -8;
        g_battle_objects[banner].unfreezable = 1;
    }
    const int cost =
        get_art_ap_cost(unit_code_side(unit_code), unit_code_slot(unit_code), art_slot, AP_COST_FOLLOW);
    // The cost is taken here, at the follow-up rate, before the art is ordered.
    g_character_stats[u->character].current_ap -= cost;
    issue_art_command(unit_code, t->cell, art_slot);
    const int balloon = trigger_battle_quip(unit_code, QUIP_COUNTER, target_code, art_slot);
    if (is_object_row(balloon)) g_battle_objects[balloon].frame = -8;

    const int anim = g_settings[SETTING_BATTLE_ANIM];
    const int kind = g_characters[u->character].kind;
    // With animations hidden, or shown for named characters only and this one a template or
    // garrison unit, a sound replaces the hold, the burst and the camera move. The counter itself
    // has already been ordered.
    if (anim == SETTING_BATTLE_ANIM_HIDDEN ||
        (anim == SETTING_BATTLE_ANIM_NAMED_ONLY &&
         (kind == CHARACTER_KIND_TEMPLATE || kind == CHARACTER_KIND_GARRISON))) {
        play_se(8, SE_MODE_NORMAL);
        return;
    }
    const int hold = alloc_battle_object();
    BattleObjectRecord& h = g_battle_objects[hold];
    h.type = OBJECT_TYPE_HOLD;
    h.frame = -5;
    h.lifetime = 8;
    h.layer = EFFECT_LAYER_LOGIC;
    spawn_cell_burst(u->cell, -8, 16, 1);
    if (BattleRecord* b = find_current_battle()) {
        b->camera_zoom = 30;
        b->camera_focus = u->actor;
    }
}

void cancel_unit_reactions(int reaction_row) {
    if (!is_object_row(reaction_row)) return;
    const int unit_code = g_battle_objects[reaction_row].owner;
    BattleUnitRecord* u = find_battle_unit(unit_code);
    if (u == nullptr) return;
    place_unit_sprite(unit_code);
    u->hold_timer = 0;
    u->recoil_timer = 0;
    for (int row = 1; row < BATTLE_OBJECT_ROWS; ++row) {
        BattleObjectRecord& o = g_battle_objects[row];
        // The reaction passed in survives; only the other reactions of the same unit are ended.
        if (row == reaction_row || o.owner != unit_code) continue;
        // These rows vanish without clean_up_object_row: for 5, 7, 9 and 10 it would just place
        // the sprite again, which was done above.
        if (o.type == 5 || o.type == 7 || o.type == 9 || o.type == 10 || o.type == 33) {
            o.type = OBJECT_TYPE_VANISH;
            o.frame = 0;
        }
    }
}

void reset_unit_timing(int unit_code) {
    BattleUnitRecord* u = find_battle_unit(unit_code);
    if (u == nullptr) return;
    u->wait_counter = 0;
    u->hold_timer = 0;
    u->recoil_timer = 0;
    u->chain_window = 0;
    u->chain_ring = 0;
    u->action_object = 0;
    u->chain_timer = 0;
    u->stagger_timer = 0;
    u->knockback_chance = 0;
    for (int row = 1; row < BATTLE_OBJECT_ROWS; ++row) {
        BattleObjectRecord& o = g_battle_objects[row];
        // Free rows, the unit's actor, miss signs, type 156 and rows already vanishing are left
        // alone.
        if (o.type <= 0 || o.type == OBJECT_TYPE_ACTOR || o.type == OBJECT_TYPE_MISS_SIGN || o.type == 156 ||
            o.type == OBJECT_TYPE_VANISH)
            continue;
        // Rows aimed at the unit go too, so an attack in progress against it ends along with its
        // own actions.
        if (o.owner != unit_code && o.target != unit_code) continue;
        // Must run before the type changes, or the clean-up would see a vanishing row and undo
        // nothing.
        clean_up_object_row(row);
        o.type = OBJECT_TYPE_VANISH;
        o.frame = 0;
    }
}

// Each case undoes what its type changes outside its own row; the types of the later
// art timelines add their own cases here.
void clean_up_object_row(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    switch (o.type) {
        case 3:   // weapon strike: the attacker stepped down a pixel
        case 5:   // recoil: nudged, shaken or spun
        case 7:   // dodge
        case 9:   // block: pushed back
        case 10:  // parry: turned and pushed
        case 13:  // unit step: halfway to the next cell
        case 15:  // swing: stepped forward
            place_unit_sprite(o.owner);
            break;
        case 57:  // grand art: the user's power adjustment of its bolts
            clean_up_grand_art(row);
            break;
        case 73:  // storm: its units sunk and hidden
        case 86:  // blade rain: the user's power adjustment and the art's area
            clean_up_art_timeline(row);
            break;
        // The power burst (58, 103) and the big timelines 102 and 109 hide the units or
        // draw them as silhouettes: every unit shown on its cell again.
        case 58:
        case 102:
        case 103:
        case 109:
            clean_up_power_timeline(row);
            break;
        // The full timelines 116, 122, 129 and 136: the storm's saved area, the units sunk
        // and held, the user lifted, turned and without weapon.
        case 116:
        case 122:
        case 129:
        case 136:
            clean_up_melee_timeline(row);
            break;
        // The leap (224, 225), the combination 232 and the self-sacrifice 235: the user
        // back on its cell, its damage bonus, size, colour and alpha put back.
        case 224:
        case 225:
        case 232:
        case 235:
            clean_up_object_types_221_237(row);
            break;
        case OBJECT_TYPE_HOLD:
            // Several holds can overlap, so the freeze on the objects and the battle is lifted
            // only with the last of them.
            if (!other_row_of_type_alive(OBJECT_TYPE_HOLD, row)) {
                for (BattleObjectRecord& other : g_battle_objects) other.frozen = 0;
                if (BattleRecord* b = find_current_battle()) b->frozen = 0;
            }
            break;
        case OBJECT_TYPE_SCREEN_TINT:
            // As with holds, the backdrop returns to its untinted values only when no other tint
            // is left.
            if (!other_row_of_type_alive(OBJECT_TYPE_SCREEN_TINT, row)) {
                if (BattleRecord* b = find_current_battle()) {
                    b->backdrop_blend = 0;
                    b->tint_colour = 0;
                    b->backdrop_alpha = 255;
                    b->tint_layer = 0;
                    b->tint_alpha = 255;
                }
            }
            break;
        default: break;
    }
}

// Undoes the outside effects of each row in use; this loop itself does not free the rows.
void clean_up_battle_objects() {
    for (int row = 1; row < BATTLE_OBJECT_ROWS; ++row)
        if (g_battle_objects[row].type > 0) clean_up_object_row(row);
}

int spawn_screen_tint(int blend, int colour, int alpha, int frames, int pose, int pose_end, int flicker,
                      int link) {
    // At most one tint exists at a time. The old row is dropped without clean-up, so the backdrop
    // is not reset in between and the new tint takes over from its current state.
    free_rows_of_type(OBJECT_TYPE_SCREEN_TINT);
    const int row = alloc_battle_object();
    BattleObjectRecord& t = g_battle_objects[row];
    t.type = OBJECT_TYPE_SCREEN_TINT;
    t.lifetime = frames;
    t.layer = EFFECT_LAYER_LOGIC;
    t.frame = 0;
    t.blend = blend;
    t.colour = colour;
    t.alpha = alpha;
    t.pose = pose;
    t.pose_end = pose_end;
    t.flicker = flicker;
    t.link = link;
    return row;
}

int spawn_hit_stop(int creator_row, int frames) {
    // A new hit stop replaces a running one, so their durations do not add up.
    free_rows_of_type(OBJECT_TYPE_HIT_STOP);
    const int row = alloc_battle_object();
    BattleObjectRecord& h = g_battle_objects[row];
    h.type = OBJECT_TYPE_HIT_STOP;
    h.lifetime = frames;
    h.layer = EFFECT_LAYER_LOGIC;
    h.frame = 0;
    h.parent = creator_row;
    return row;
}

void show_charge_pose(int side, int slot) {
    if (!is_battle_side_row(side) || !is_battle_slot(slot)) return;
    const int unit_code = make_unit_code(side, slot);
    const BattleUnitRecord& u = g_battle_sides[side].slots[slot];
    const int actor = unit_actor_row(unit_code);
    // The art slot sits above the lowest six digits of charge_command: 4001203 means slot 4.
    const ArtRecord* art = unit_art_record(unit_code, u.charge_command / 1000000);
    if (actor == 0 || art == nullptr) return;
    if (art_power_style(*art) == 0) {
        g_battle_objects[actor].pose = 17;
        // The pose is set at every call, the puff only when cycle_6 is 0, which spaces the puffs
        // out.
        if (u.cycle_6 != 0) return;
        const int row = alloc_battle_object();
        BattleObjectRecord& p = g_battle_objects[row];
        p.type = OBJECT_TYPE_PARTICLE;
        p.frame = 0;
        // GetRand includes its limit, so the lifetime is 10 to 13 frames.
        p.lifetime = 10 + GetRand(3);
        p.layer = EFFECT_LAYER_UNDER;
        p.anchor = 1;
        p.picture = 78;
        p.blend = 5;
        p.alpha = 200;
        p.colour = art_effect_colour(art, 180105105);
        p.scale_x = 20 + GetRand(5);
        p.scale_y = 8 + GetRand(3);
        p.scale_x_step = 4;
        p.scale_y_step = 2;
        p.pose_end = 2;
        place_object_at_sprite(actor, g_effect_pictures[78], row, 0, 15);
        return;
    }
    g_battle_objects[actor].pose = 6;
    const int row = alloc_battle_object();
    BattleObjectRecord& p = g_battle_objects[row];
    p.type = OBJECT_TYPE_PARTICLE;
    // The glow lasts a single frame and is made anew by each call; width and height are drawn
    // separately from 50 to 60, which makes it flicker.
    p.lifetime = 1;
    p.layer = EFFECT_LAYER_OVER;
    p.anchor = 1;
    p.picture = 79;
    p.blend = 4;
    p.alpha = 240;
    p.colour = COLOUR_WHITE;
    p.scale_x = 50 + GetRand(10);
    p.scale_y = 50 + GetRand(10);
    place_object_at_sprite(actor, g_effect_pictures[79], row, 5, -15);
}
