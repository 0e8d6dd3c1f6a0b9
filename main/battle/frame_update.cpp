/*
 * Advances the current battle by one frame. The frame update walks the slots of both sides, runs
 * down each unit's timers, then calls the unit update for sprite, cooldowns, charge and statuses,
 * and the regeneration for units that are not waiting. Only when no unit is acting does it go on
 * to resolve knockouts, move the battle clocks and recount the fighters. These clocks pace the
 * rest: work tied to sub_tick 0 or cycle 0 happens once per turn of that clock, and both stand
 * still during an action or a pause. Outside a valid battle row nothing happens.
 */
#include "battle/frame_update.h"

#include <initializer_list>

#include <algorithm>

#include "battle/art_costs.h"
#include "battle/battle_grid.h"
#include "battle/battle_setup.h"
#include "battle/guard_points.h"
#include "battle/hit_chains.h"
#include "battle/knockouts.h"
#include "battle/statuses.h"
#include "battle/timing_inputs.h"
#include "characters/sprites.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "shell/sound_effects.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"

namespace {

constexpr int SE_ART_READY = 1;

// Row 0 counts as no battle, so callers must be ready for a null pointer.
BattleRecord* current_battle() {
    if (g_current_battle < 1 || g_current_battle >= BATTLE_ROWS) return nullptr;
    return &g_battles[g_current_battle];
}

bool valid_side(int side) { return side >= 1 && side < BATTLE_SIDE_ROWS; }

BattleObjectRecord* sprite_of(const BattleUnitRecord& u) {
    return u.actor > 0 && u.actor < BATTLE_OBJECT_ROWS ? &g_battle_objects[u.actor] : nullptr;
}

bool is_held(const CharacterRecord& c) {
    return character_status(c, STATUS_PARALYSIS) > 0 || character_status(c, STATUS_STUN) > 0 ||
           character_status(c, STATUS_STONE) > 0 || character_status(c, STATUS_SLEEP) > 0;
}

// Counters advance by one and return to 0 at their period; a speed outside the table has
// none, so they never wrap.
void advance_clock(int& counter, int period) {
    ++counter;
    if (period > 0 && counter >= period) counter = 0;
}

}  // namespace

// Counts from zero on each call; the index is the position in the battle (side0 or side1), not the
// row of the side table.
void count_fighting_units() {
    BattleRecord* b = current_battle();
    if (b == nullptr) return;
    b->fighting_count[0] = b->fighting_count[1] = 0;
    const int sides[2] = {b->side0, b->side1};
    for (int k = 0; k < 2; ++k) {
        if (!valid_side(sides[k])) continue;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
            const BattleUnitRecord& u = g_battle_sides[sides[k]].slots[slot];
            if (u.character != 0 && u.down_state == UNIT_FIGHTING) ++b->fighting_count[k];
        }
    }
}

// Returns at the first art of positive grade whose MP, ST and AP costs are all covered at once. If
// there is none, the unit's wait and chain timers are cleared, since it could not pay for anything
// it is waiting to do.
void clear_wait_if_no_art_affordable(int side, int slot) {
    if (!valid_side(side) || slot < 0 || slot >= BATTLE_SIDE_USED_SLOTS) return;
    BattleUnitRecord& u = g_battle_sides[side].slots[slot];
    const int c = u.character;
    if (!is_character_id(c)) return;
    const CharacterStatsRecord& s = g_character_stats[c];
    for (int a = 0; a < 30; ++a) {
        if (g_arts[c][a].grade <= 0) continue;
        if (s.current_mp >= get_art_cost(ART_COST_MP, c, a) &&
            s.current_st >= get_art_cost(ART_COST_ST, c, a) &&
            s.current_ap >= get_art_cost(ART_COST_AP, c, a))
            return;
    }
    u.wait_counter = u.chain_ring = u.chain_timer = 0;
}

void regenerate_unit(int unit_code) {
    BattleRecord* b = current_battle();
    const int side = unit_code_side(unit_code), slot = unit_code_slot(unit_code);
    if (b == nullptr || !valid_side(side) || slot < 0 || slot >= BATTLE_SIDE_USED_SLOTS) return;
    // Cycle 0 comes round once per long cycle, which sets the pace of the recovery.
    if (b->cycle != 0 || b->paused != 0) return;
    BattleUnitRecord& u = g_battle_sides[side].slots[slot];
    const int c = u.character;
    if (!is_character_id(c)) return;
    u.chain_timer = 0;
    CharacterStatsRecord& s = g_character_stats[c];
    if (u.down_state == UNIT_FIGHTING && !is_held(g_characters[c])) {
        // A fifteenth of max AP, halved at speed 1..49, raised by a quarter from 51, and at least
        // 5. With 150 max AP that is 10, or 5 at speed 30, or 12 at speed 70.
        int g = s.max_ap / 15;
        const int speed = character_status(g_characters[c], STATUS_SPEED);
        if (speed >= 1 && speed <= 49) g /= 2;
        if (speed >= 51) g = g * 125 / 100;
        s.current_ap += std::max(g, 5);
    }
    s.current_ap = std::min(s.current_ap, s.max_ap);
    // ST recovers for held and fallen units too, but only from below 10, so 9 becomes 12 and stays
    // there.
    if (s.current_st < 10) s.current_st += 3;
}

// The steps are ordered: the sprite gets its resting look first and status looks override it, then
// come cooldowns, charge, guard points and finally the status timers. Paused battles and fallen
// units are left alone.
void update_battle_unit(int side, int slot) {
    BattleRecord* b = current_battle();
    if (b == nullptr || !valid_side(side) || slot < 0 || slot >= BATTLE_SIDE_USED_SLOTS) return;
    BattleUnitRecord& u = g_battle_sides[side].slots[slot];
    const int c = u.character;
    if (!is_character_id(c)) return;
    if (b->paused != 0 || u.down_state > 0) return;
    const int busy =
        u.hold_timer > 0 || u.wait_counter > 0 || u.recoil_timer > 0 || u.stagger_timer > 0 ? 1 : 0;
    const int acting = find_acting_unit();
    CharacterRecord& ch = g_characters[c];
    const CharacterStatsRecord& s = g_character_stats[c];
    if (u.wait_counter == 0 && acting == 0) roll_falling_asleep(side, slot);

    const bool shown = b->mode != BATTLE_MODE_UNSEEN;
    BattleObjectRecord* sprite = sprite_of(u);
    if (shown && sprite != nullptr) {
        // Reset each time so that the poison tint disappears once the status has ended.
        sprite->colour = 255255255;
        // A unit that is holding, staggered or waiting keeps the pose and scale it was given
        // elsewhere.
        if (u.hold_timer == 0 && u.stagger_timer == 0 && u.wait_counter == 0) {
            // Multiplying instead of dividing keeps the 20 percent limit exact: with 500 max HP,
            // 100 HP takes pose 5 and 101 takes pose 0.
            sprite->pose = s.current_hp * 100 <= s.max_hp * 20 ? 5 : 0;
            sprite->picture_end = 0;
            sprite->scale_x = millions_part(ch.portrait_scale);
            sprite->scale_y = thousands_group(ch.portrait_scale);
            switch (units_group(ch.portrait_scale)) {
                case 1:
                    sprite->blend = 5;
                    sprite->alpha = 100;
                    break;
                case 2:
                    sprite->blend = 6;
                    sprite->alpha = 100;
                    break;
                default:
                    sprite->blend = 4;
                    sprite->alpha = 255;
                    break;
            }
            sprite->mirror = u.side_flag != 0 ? 1 : 0;
            place_unit_sprite(make_unit_code(side, slot));
        }
        if (character_status(ch, STATUS_POISON) > 0) sprite->colour = 255100240;
        if (character_status(ch, STATUS_PARALYSIS) > 0 || character_status(ch, STATUS_STUN) > 0 ||
            character_status(ch, STATUS_SLEEP) > 0)
            sprite->pose = 5;
        // Tested after the other statuses so that stone wins over their pose; zero HP, tested
        // last, sets the same pose.
        if (character_status(ch, STATUS_STONE) > 0) {
            sprite->pose = 4;
            // The flag limits the sprite rebuild to the moment stone sets in instead of repeating
            // it every frame.
            if (ch.grey_sprite != 1) {
                ch.grey_sprite = 1;
                build_character_sprites(c);
            }
        }
        if (s.current_hp < 1) sprite->pose = 4;
    }

    if (acting == 0 && b->sub_tick == 0) {
        bool became_ready = false;
        for (int a = 0; a < 30; ++a) {
            int& word = g_arts[c][a].cool_time;
            if (word <= 0) continue;
            // The word holds the remaining cooldown above 10000 and a second value below it, which
            // is kept: 30045 becomes 20045.
            int cooldown = std::min(word / 10000, 10000);
            if (cooldown > 0) --cooldown;
            if (cooldown >= 10000) cooldown = 9999;
            word = cooldown * 10000 + word % 10000;
            // Only a word that is zero as a whole counts as ready: 10000 drops to 0 and does,
            // 10045 drops to 45 and does not.
            if (word == 0) became_ready = true;
        }
        if (became_ready) {
            // The battle pauses only for the player's own unit, when it is visible, able to act
            // and not under orders control 1.
            if (g_settings[SETTING_AUTO_PAUSE_OFF] == 0 && c == g_player && shown && !is_held(ch) &&
                unit_orders_control(u) != 1) {
                play_se(SE_ART_READY, 1);
                b->paused = 1;
            }
            reset_art_cooldowns(c, 0);
        }
        // The delay status lasts as long as art 24 or art 25 is still cooling down.
        if (g_arts[c][24].cool_time < 1 && g_arts[c][25].cool_time < 1)
            set_character_status(ch, STATUS_DELAY, 0);
        if (battle_tempo_cooldown_reset(*b) > 0) reset_art_cooldowns(c, 1);
        if (battle_tempo_ap_gain(*b) == 1) {
            CharacterStatsRecord& st = g_character_stats[c];
            // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
            st.current_ap = std::clamp(st.current_ap + 1, 0, std::max(st.max_ap, 0));
        }
    }

    if (millions_part(u.charge) >= 2) {
        if (shown) show_charge_pose(side, slot);
        if (acting == 0 && b->sub_tick == 0) {
            // Counts the millions part down to 1 and keeps the six digits below it: 3000045
            // becomes 2000045. At 1 the outer test no longer holds, so a charge never runs out
            // here.
            const int charge = std::clamp(millions_part(u.charge) - 1, 1, 999);
            u.charge = charge * 1000000 + u.charge % 1000000;
        }
    }
    if (acting == 0 && b->cycle == 0) update_unit_guard_points(side, slot, 1);
    tick_unit_statuses(side, slot, acting, busy);
}

void update_battle_frame() {
    BattleRecord* b = current_battle();
    if (b == nullptr) return;
    // Read once for the timer loop; the unit update and the steps after the loop ask again,
    // because the calls in between may change who is acting.
    const int acting = find_acting_unit();
    bool phase_busy = false;
    for (int side : {b->side0, b->side1}) {
        if (!valid_side(side)) continue;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
            BattleUnitRecord& u = g_battle_sides[side].slots[slot];
            if (u.character == 0) continue;
            // A frozen battle runs no timers, and marking the phase busy keeps the not_acting
            // flags as they are.
            if (b->frozen == 1) {
                phase_busy = true;
            } else {
                if (u.knockback_chance > 0 && u.wait_counter < 20 && acting == 0) roll_knockback(side, slot);
                if (u.wait_counter > 0 && u.wait_counter < 20) clear_wait_if_no_art_affordable(side, slot);
                // Taken before the countdown at the end of the slot, so a wait of 20 still makes
                // this whole frame busy.
                const int wait = u.wait_counter;
                if (u.counter_timer > 0) --u.counter_timer;
                if (u.hold_timer > 0 && --u.hold_timer == 0) u.hold_flag = 0;
                if (u.recoil_timer > 0) --u.recoil_timer;
                if (u.chain_timer > 0) --u.chain_timer;
                if (u.chain_reset_timer > 0 && --u.chain_reset_timer == 0) clear_chain_record(side, slot);
                // Stagger starts to run down only after recoil has ended; as recoil is counted
                // first, both can change in the frame where it reaches 0.
                if (u.stagger_timer > 0 && u.recoil_timer == 0) --u.stagger_timer;
                if (u.action_object > 0) {
                    // The range is tested before the row is read. A row that is empty or belongs
                    // to another unit means the action's object is gone, so the link is dropped.
                    const bool out = u.action_object >= BATTLE_OBJECT_ROWS;
                    if (out || g_battle_objects[u.action_object].type < 1 ||
                        g_battle_objects[u.action_object].owner != make_unit_code(side, slot))
                        u.action_object = 0;
                }
                // Below 20 and without a live action object the unit's action is over, so its
                // chain and counter fields are cleared. The chain state survives while a charge is
                // stored.
                if (u.wait_counter < 20 && u.action_object == 0) {
                    if (BattleObjectRecord* sprite = sprite_of(u)) sprite->picture_end = 0;
                    if (u.charge == 0) u.chain_state = 0;
                    u.action_slot = u.chain_window = u.chain_ring = u.action_object = u.chain_timer = 0;
                    u.counter_mode = 0;
                    // Clears the digits between the millions and the last four: 2345678 becomes
                    // 2005678.
                    u.guard_state = u.guard_state / 1000000 * 1000000 + u.guard_state % 10000;
                }
                if (u.down_state > 0) u.queued_command = -1;
                u.not_acting = make_unit_code(side, slot) == acting ? 0 : 1;
                update_battle_unit(side, slot);
                if (u.wait_counter == 0 && acting == 0) regenerate_unit(make_unit_code(side, slot));
                phase_busy = phase_busy || wait > 19;
                // Done last, so every step above sees the old value; a unit at 1 therefore
                // regenerates from the next frame on.
                if (u.wait_counter > 0) --u.wait_counter;
            }
            u.cycle_6 = u.cycle_6 >= 5 ? 0 : u.cycle_6 + 1;
            u.cycle_61 = u.cycle_61 >= 60 ? 0 : u.cycle_61 + 1;
        }
    }
    if (!phase_busy) {
        for (int side : {b->side0, b->side1}) {
            if (!valid_side(side)) continue;
            for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot)
                if (g_battle_sides[side].slots[slot].character != 0)
                    g_battle_sides[side].slots[slot].not_acting = 1;
        }
    }
    // Knockouts wait until no unit is acting, and the question is asked again afterwards because
    // resolving them may change the answer.
    if (find_acting_unit() == 0) resolve_knockouts();
    if (find_acting_unit() != 0) return;
    // A pause stops only the clocks; the camera reset and the recount below still run.
    if (b->paused == 0) {
        const BattleSpeedCycle* speed = battle_speed_cycle(g_settings[SETTING_BATTLE_SPEED]);
        advance_clock(b->sub_tick, speed != nullptr ? speed->short_cycle : 0);
        advance_clock(b->cycle, speed != nullptr ? speed->long_cycle : 0);
        if (b->action_hold > 0) --b->action_hold;
        // Stops at 999999 instead of wrapping round.
        if (b->frame_count < 999999) ++b->frame_count;
        if (b->mode != BATTLE_MODE_UNSEEN) b->cycle_61 = b->cycle_61 >= 60 ? 0 : b->cycle_61 + 1;
    }
    b->camera_zoom = 100;
    b->camera_focus = 0;
    count_fighting_units();
}
