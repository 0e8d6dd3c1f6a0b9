/*
 * Carries out a lord's reward to a subordinate, or the end of their bond by dismissal or
 * departure, for the player and other characters alike. One entry point checks the ids, the gift
 * and the mode and hands over to a reward or a parting step, which changes the records and writes
 * log lines suited to the player's part in it. A gift is a single number: below REWARD_ITEM_BASE
 * it is gold, above it an item row. Two further checks tell the screen who can be listed and who
 * can be dismissed.
 */
#include "government/rewards.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "characters/relations.h"
#include "characters/superiors_index.h"
#include "field/model/forces.h"
#include "field/model/place_hierarchy.h"
#include "items/gold_transfer.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "talk/conversation.h"
#include "talk/tasks.h"

namespace {

const char* name_of(int c) { return is_character_id(c) ? g_character_names[c] : ""; }

bool is_live_item(int item) { return item >= 1 && item <= ITEM_LAST_ROW && g_items[item].type != 0; }

// Callers do the sum in long long first, so it cannot overflow before it is brought into 0 .. max.
int clamp_gold(long long v, int max) { return static_cast<int>(std::clamp<long long>(v, 0, max)); }

// The text of the gift: "<amount>Gold" or the item's name.
void gift_text(int gift, char* out, int size) {
    if (gift < REWARD_ITEM_BASE) {
        std::snprintf(out, size, "%dGold", gift);
    } else {
        const int item = gift - REWARD_ITEM_BASE;
        std::snprintf(out, size, "%.*s", ITEM_NAME_BYTES, g_item_names[item]);
    }
}

void reward(int lord, int subordinate, int gift, int territory) {
    // The worth is read from the item record, so it is taken before the item can be deleted below.
    const int worth = reward_worth(gift);
    const int gap = std::abs(millions_part(g_characters[lord].personality) -
                             millions_part(g_characters[subordinate].personality));
    // Each two points of personality gap cost one percent. A gift of 2000 gold is worth 10; with a
    // gap of 40 the gain is (100 - 20) * 10 / 100 = 8. Small gifts that round to 0 still gain 1.
    int gain = (100 - gap / 2) * worth / 100;
    if (gain < 1) gain = 1;
    if (lord == g_player) set_player_favour_done(g_player, 1);
    change_affinity(gain, subordinate, lord, 0, 999);
    char what[64];
    gift_text(gift, what, sizeof what);
    char line[256];
    if (lord == g_player) {
        std::snprintf(line, sizeof line, "%.32sに%sを与えました。", name_of(subordinate), what);
        add_log_message(LOG_KIND_EVENT, line);
    }
    if (subordinate == g_player) {
        play_se(SE_DISCOVERY, SE_MODE_NORMAL);
        std::snprintf(line, sizeof line, "%.32s様より日頃の働きを賞され%sが下賜されました。", name_of(lord),
                      what);
        add_log_message(LOG_KIND_GAIN, line);
    }
    CharacterRecord& sub = g_characters[subordinate];
    if (gift >= REWARD_ITEM_BASE) {
        const int item = gift - REWARD_ITEM_BASE;
        // Only an item still lying in the territory's store is handed over; when the
        // subordinate's own items are full it is sold for a quarter of its value.
        const bool in_store = get_container_kind(g_items[item]) == CONTAINER_PLACE_STORE &&
                              g_items[item].owner == territory && territory != 0;
        if (!in_store) return;
        if (move_item(subordinate, territory, item, MOVE_PLACE_STORE_TO_OWN) == 1) return;
        // The value has to be read before delete_item. An item worth 1000 brings 250 gold.
        sub.gold = clamp_gold(static_cast<long long>(sub.gold) + g_items[item].value / 4, CHARACTER_GOLD_MAX);
        delete_item(item);
        return;
    }
    if (territory >= 1 && territory <= AREA_PLACE_LAST) {
        PlaceRecord& place = g_area_places[territory];
        // The place's gold stops at 0 while the subordinate receives the full gift, so callers
        // should cap the amount beforehand, as the reward screen does.
        place.gold = clamp_gold(static_cast<long long>(place.gold) - gift, PLACE_GOLD_MAX);
    }
    sub.gold = clamp_gold(static_cast<long long>(sub.gold) + gift, CHARACTER_GOLD_MAX);
}

void say_parting(int lord, int subordinate, int mode) {
    const int player_force = get_force_ruler(g_player);
    // A player without a force has ruler 0, which must not match a lord who has none either.
    // Partings outside the player's force that do not involve the player are not logged.
    const bool same_force = player_force != 0 && get_force_ruler(lord) == player_force;
    char line[256];
    const char* l = name_of(lord);
    const char* s = name_of(subordinate);
    if (mode == REWARD_MODE_DISMISS) {
        if (lord == g_player) {
            std::snprintf(line, sizeof line, "%.32sを解雇しました。", s);
            add_log_message(LOG_KIND_EVENT, line);
        } else if (subordinate == g_player) {
            play_se(SE_DEAL_DONE, SE_MODE_NORMAL);
            std::snprintf(line, sizeof line, "%.32sから解雇通知が届きました！", l);
            add_log_message(LOG_KIND_FAILURE, line);
        } else if (same_force) {
            std::snprintf(line, sizeof line, "%.32sが%.32sから解雇されました。", s, l);
            add_log_message(LOG_KIND_EVENT, line);
        }
        return;
    }
    if (lord == g_player) {
        play_se(SE_DEAL_DONE, SE_MODE_NORMAL);
        std::snprintf(line, sizeof line, "%.32sが出奔しました！", s);
        add_log_message(LOG_KIND_EVENT, line);
    } else if (subordinate == g_player) {
        std::snprintf(line, sizeof line, "%.32sの元から去りました。", l);
        add_log_message(LOG_KIND_EVENT, line);
    } else if (same_force) {
        std::snprintf(line, sizeof line, "%.32sが%.32sの元から去りました。", s, l);
        add_log_message(LOG_KIND_EVENT, line);
    }
}

void part(int lord, int subordinate, int mode) {
    say_parting(lord, subordinate, mode);
    // The last argument is 400 for a dismissal and 999 for a departure.
    change_affinity(-100, subordinate, lord, 0, mode == REWARD_MODE_DISMISS ? 400 : 999);
    CharacterRecord& sub = g_characters[subordinate];
    // The job goes back to the one in the character's origin record, whatever was reached in
    // service.
    const int origin_job = hundreds_pair(g_character_origins[subordinate].level_job);
    sub.job = set_millions_part(sub.job, origin_job);
    // Clears master and lender together. Each write to superiors in this function is followed by
    // note_superiors_changed.
    sub.superiors = 0;
    note_superiors_changed();
    sub.merit_influence = 0;
    sub.rank = set_millions_part(sub.rank, 0);
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        CharacterRecord& r = g_characters[c];
        // Only persons with a state of 1 .. 98 are passed on to a new superior.
        if (c == subordinate || r.state < 1 || r.state > 98 || r.kind != CHARACTER_KIND_PERSON) continue;
        if (character_master(r) != subordinate) continue;
        const int lender = character_direct_superior(r);
        // The subordinate's own followers go to their direct superior if they have one, otherwise
        // to the lord. Multiplying by 10000 leaves the low four digits 0: id 123 becomes 1230000.
        r.superiors = (lender == 0 ? lord : lender) * 10000;
        note_superiors_changed();
    }
    // Run once, after all the links have changed.
    run_rebuild_chain(0);
}

}  // namespace

// Gold below 200 is worth 0 and 2000 is worth 10. An item worth 1000 with rarity 9 gives 5 + 70 =
// 75. An empty item row or a gift of 0 or less gives 0.
int reward_worth(int gift) {
    if (gift > 0 && gift < REWARD_ITEM_BASE) return gift / 200;
    const int item = gift - REWARD_ITEM_BASE;
    if (gift < REWARD_ITEM_BASE || !is_live_item(item)) return 0;
    const ItemRecord& it = g_items[item];
    int worth = it.value / 200;
    if (it.rarity >= 10)
        worth += 100;
    else if (it.rarity == 9)
        worth += 70;
    else if (it.rarity == 8)
        worth += 30;
    else if (it.rarity == 7)
        worth += 10;
    return worth;
}

void apply_reward_or_dismissal(int lord, int subordinate, int gift, int mode) {
    if (!is_character_id(lord) || !is_character_id(subordinate) || lord == subordinate) return;
    const int territory = get_location_place(g_characters[lord].home);
    if (mode == REWARD_MODE_REWARD) {
        const bool gold = gift > 0 && gift < REWARD_ITEM_BASE;
        // The comparison is strict because a gift of exactly REWARD_ITEM_BASE would mean item row
        // 0.
        const bool item = gift > REWARD_ITEM_BASE && is_live_item(gift - REWARD_ITEM_BASE);
        if (!gold && !item) return;
        reward(lord, subordinate, gift, territory);
    } else if (mode == REWARD_MODE_DISMISS || mode == REWARD_MODE_LEAVE) {
        part(lord, subordinate, mode);
    } else {
        return;
    }
    // Reached only after a reward or parting was handed on; refused gifts and unknown modes have
    // already returned.
    if (subordinate == g_player) g_proposal_cooldowns = set_packed_digit(g_proposal_cooldowns, 10, 4, 9, 5);
}

int is_reward_target(int c) {
    if (!is_character_id(c) || c == OFFICER_STAND_IN_ID || !is_character_id(g_player)) return 0;
    const CharacterRecord& ch = g_characters[c];
    if (ch.state <= 0 || g_character_stats[c].current_hp <= 0) return 0;
    if (ch.kind == CHARACTER_KIND_TEMPLATE || ch.kind == CHARACTER_KIND_TEMPORARY) return 0;
    // Either link is enough, so someone lent out can be rewarded by the master as well as by the
    // direct superior.
    return character_master(ch) == g_player || character_direct_superior(ch) == g_player ? 1 : 0;
}

// Requires an officer or soldier who is not marching, has no task and is not lent to anyone.
// Whether the character serves the player is not tested here; is_reward_target does that when the
// list is built.
int can_dismiss_from_screen(int c) {
    if (!is_character_id(c)) return 0;
    const CharacterRecord& ch = g_characters[c];
    const int job = character_job(ch);
    if (job != JOB_OFFICER && job != JOB_SOLDIER) return 0;
    return ch.march_state <= 0 && ch.task <= 0 && character_direct_superior(ch) == 0 ? 1 : 0;
}
