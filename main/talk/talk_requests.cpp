/*
 * Settles what a visitor and a partner have open between them when they talk. run_talk_requests
 * walks the shared g_tasks table and passes matching rows to complete_task, deliver_courier_item
 * or start_document_delivery, then lets the partner's street role decide the result. The player
 * and other characters go through the same functions: the player waits for confirmations and gets
 * log messages, while the others show timed bubbles if they are on his map. The handlers change or
 * delete task rows, so what was read from a row before a call may no longer hold after it.
 */
#include "talk/talk_requests.h"

#include <cstdio>

#include "characters/map_actors.h"
#include "characters/relations.h"
#include "field/model/location.h"
#include "government/soldier_units.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/talk.h"
#include "talk/mission_tasks.h"
#include "talk/speech_bubbles.h"
#include "talk/street_talk.h"
#include "talk/tasks.h"

namespace {

constexpr int SITUATION_RECEIVER_THANKS = 27;
constexpr int SITUATION_SUMMONER_GIVES = 243;
constexpr int SITUATION_DELIVERER_HANDS = 244;
constexpr int SITUATION_TAKER_ANSWERS = 230;
constexpr int FOLLOW_UP_DELAY = -10;  // the answer follows 11 frames later
constexpr int EXCHANGE_PAUSE = 30;
constexpr int SE_NO_ROOM = 99;
constexpr int SE_ORDERED = 102;
constexpr int SE_RECEIVED = 97;
constexpr int ESCORT_UNIT_TYPE = 84;
// A report_to from 10000 up names a staff post instead of a character: 10084 is matched by a
// partner whose identity is 10084.
constexpr int STAFF_POST_BASE = 10000;


// The item is among the visitor's own items or in his party's shared bag.
bool carries(int visitor, int item) {
    // An aux_id that is no item row, or a row without a positive type, counts as not carried, so
    // no hand-over takes place.
    if (!is_item_row(item) || g_items[item].type <= 0) return false;
    const ItemRecord& it = g_items[item];
    const ContainerKind kind = get_container_kind(it);
    if (kind == CONTAINER_OWN) return it.owner == visitor;
    // The shared bag is recorded under the party leader, so the owner is compared with the
    // visitor's party, not with the visitor.
    if (kind == CONTAINER_SHARED_BAG) return it.owner == g_characters[visitor].party;
    return false;
}

// The partner takes the report of the finished task.
bool takes_report(const TaskRecord& t, int partner) {
    if (t.report_to == partner) return true;
    if (t.report_to < STAFF_POST_BASE) return false;
    // Many characters can share one staff identity, so the partner's home must also match the
    // place where the task is reported.
    return is_same_map_2(g_characters[partner].home, t.report_location) == 1 &&
           g_characters[partner].identity == t.report_to;
}

// Room for one more item with the taker: his own items or his party leader's shared bag.
bool has_room(int taker) {
    if (g_character_items[taker].own_count < OWN_ITEM_SLOTS) return true;
    // party holds the leader's character number; it is checked before it serves as an index.
    const int leader = g_characters[taker].party;
    return is_character_id(leader) && g_character_items[leader].bag_count < SHARED_BAG_SLOTS;
}

// Puts the task in state 1, report due. Taking off the present state before adding 1 keeps the
// rest of code: 2300 with state 0 becomes 2301, and with state 1 already set nothing changes.
void set_report_due(TaskRecord& t) {
    t.code = t.code - task_state(t) + 1;
    t.hours_left = -1;
}

}  // namespace

int run_talk_requests(int visitor, int partner) {
    if (!is_character_id(visitor) || !is_character_id(partner)) return 0;
    int result = 0;
    // Each row is read afresh, so a follow-up mission created in a higher row is still met in this
    // pass, while one in a lower row waits for another talk.
    for (int row = 1; row <= TASK_LAST; ++row) {
        const TaskRecord& t = g_tasks[row];
        if (t.code <= 0 || t.taker != visitor) continue;
        const int kind = task_kind(t);
        // A state above 0 leaves only the report to make, so such a task skips the delivery tests
        // even when the partner is also its target.
        if (task_state(t) > 0) {
            if (!takes_report(t, partner)) continue;
            complete_task(visitor, partner, row);
            result = 1;
        } else if ((kind == TASK_KIND_COURIER || kind == TASK_KIND_ERRAND_LETTER) && t.target == partner &&
                   carries(visitor, t.aux_id)) {
            deliver_courier_item(visitor, partner, row);
            result = 1;
        } else if (kind == TASK_KIND_ERRAND_SUMMONS && t.target == partner) {
            start_document_delivery(visitor, partner, row);
            result = 1;
        }
    }
    // The role outranks the settled tasks: the three roles below return their own answer, and any
    // other positive role returns 0 even if result is 1.
    const int role = g_characters[partner].stay;
    switch (role) {
        case STREET_ROLE_LAIR_BOSS: return confront_lair_boss(visitor, partner);
        case STREET_ROLE_CHALLENGER: return start_talk_battle(visitor, partner);
        case STREET_ROLE_ROBBER: return confront_robber(visitor, partner);
        default: return role <= 0 ? result : 0;
    }
}

void deliver_courier_item(int deliverer, int receiver, int task) {
    if (!is_character_id(deliverer) || !is_character_id(receiver)) return;
    if (task < 1 || task > TASK_LAST || g_tasks[task].code <= 0) return;
    TaskRecord& t = g_tasks[task];
    if (deliverer == g_player) {
        const int bubble = add_speech_bubble(receiver, deliverer, "0", 0, SITUATION_RECEIVER_THANKS, 0);
        wait_for_confirm(speech_bubble_lifetime(bubble), bubble);
        announce_task_objective(task);
    } else {
        set_character_facing(FACE_CHARACTER + receiver, deliverer);
        // Only the bubbles and the pause depend on the player's map; the affinity, the item and
        // the task are handled wherever the deliverer is.
        if (is_same_map(g_characters[deliverer].location, g_characters[g_player].location) == 1) {
            add_speech_bubble(deliverer, receiver, "0", 0, SITUATION_DELIVERER_HANDS, 0);
            const int answer = add_speech_bubble(receiver, deliverer, "0", 0, SITUATION_RECEIVER_THANKS, 0);
            set_speech_bubble_age(answer, FOLLOW_UP_DELAY);
            g_character_stats[deliverer].countdown = EXCHANGE_PAUSE;
        }
    }
    change_affinity(1, receiver, deliverer, 0, 999);
    // A parcel also credits its client, with 10 against the deliverer's 1; a letter credits the
    // deliverer alone.
    if (task_kind(t) == TASK_KIND_COURIER && is_character_id(t.client))
        change_affinity(10, receiver, t.client, 0, 999);
    // delete_item takes the item out of whichever list holds it.
    if (is_item_row(t.aux_id)) delete_item(t.aux_id);
    // The player still has to report, while for anyone else the task is completed at once. This
    // comes last because client and aux_id are read through t, which refers to the live row.
    if (deliverer == g_player)
        set_report_due(t);
    else
        complete_task(deliverer, 0, task);
}

void start_document_delivery(int taker, int summoner, int summons_task) {
    if (!is_character_id(taker) || !is_character_id(summoner)) return;
    if (summons_task < 1 || summons_task > TASK_LAST || g_tasks[summons_task].code <= 0) return;
    // aux3 of the summons holds the kind of the follow-up mission.
    const int k = g_tasks[summons_task].aux3;
    const bool letter = k == TASK_KIND_ERRAND_LETTER;
    const bool is_player = taker == g_player;
    // Refusing before anything is created keeps the summons open, so the taker can come back once
    // he has room.
    if (letter && !has_room(taker)) {
        if (is_player) {
            play_se(SE_NO_ROOM, SE_MODE_QUIET_REPEAT);
            add_log_message(1, "これ以上アイテムが持てないため配達アイテムが受け取れません。");
        }
        return;
    }
    // The summons still fills its row here, so the mission needs another free one; on failure the
    // summons stays. A k of 115 would be passed on as 15.
    const int created = create_mission_task(taker, summoner, summons_task, k - 100, 0);
    if (created < 1 || created > TASK_LAST) return;
    delete_task(summons_task);
    g_characters[taker].task = created;

    bool hand_over = false;
    if (is_same_map(g_characters[g_player].location, g_characters[taker].location) == 1) {
        const int bubble = add_speech_bubble(summoner, taker, "0", 0, SITUATION_SUMMONER_GIVES, 0);
        if (is_player) {
            wait_for_confirm(speech_bubble_lifetime(bubble), bubble);
            if (letter) {
                play_se(SE_ORDERED, SE_MODE_NORMAL);
                add_log_message(3, "機密文書の配達を命じられました。");
            }
        } else {
            set_character_facing(FACE_CHARACTER + summoner, taker);
            const int answer = add_speech_bubble(taker, summoner, "0", 0, SITUATION_TAKER_ANSWERS, 0);
            set_speech_bubble_age(answer, FOLLOW_UP_DELAY);
            g_character_stats[taker].countdown = EXCHANGE_PAUSE;
        }
        hand_over = letter;
    }
    const int item = g_tasks[created].aux_id;
    if (hand_over && is_item_row(item) && g_items[item].type > 0) {
        give_item_to_character(item, taker, GIVE_OWN_OR_BAG);
        if (is_player) {
            play_se(SE_RECEIVED, SE_MODE_QUIET_REPEAT);
            char line[128];
            // Read after the item was given, so the message tells where it really went, own items
            // or shared bag.
            const bool own = get_container_kind(g_items[item]) == CONTAINER_OWN;
            std::snprintf(line, sizeof line, "%s%s", g_item_names[item],
                          own ? "を入手した。" : "が共有品にストックされました。");
            add_log_message(0, line);
        }
    }
    // Escorts join only a taker who has no followers yet.
    if (letter && g_followers[taker].count == 0) {
        create_soldier_unit(taker, ESCORT_UNIT_TYPE, UNIT_MODE_MERCENARY);
        create_soldier_unit(taker, ESCORT_UNIT_TYPE, UNIT_MODE_MERCENARY);
        if (is_player) add_log_message(3, "護衛兵が付けられました。");
    }
    if (is_player) rebuild_player_task_list();
}
