/*
 * Sends envoys out with a proposal, turns their arrival into an event and settles the answer.
 * issue_envoy_order makes a mission task and hands over the gift; handle_envoy_arrival reads the
 * proposal back from the task kind, or asks the player when he comes without a mission, and stores
 * it in an event row. When the player is the target, ask_player_envoy_proposal gets his answer and
 * passes it to answer_diplomacy_proposal. One int carries the gift throughout: Gold up to
 * GIFT_GOLD_MAX, or GIFT_ITEM_BASE plus an item row.
 */
#include "campaigns/envoys.h"

#include <algorithm>
#include <cstdio>

#include "campaigns/diplomacy.h"
#include "characters/relations.h"
#include "field/model/forces.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "government/officer_jobs.h"
#include "items/gold_transfer.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "state/talk.h"
#include "talk/mission_tasks.h"
#include "talk/npc_events.h"
#include "talk/tasks.h"

namespace {

constexpr int MESSAGE_BYTES = 256;
constexpr int LOG_BYTES = 128;
constexpr int ENVOY_TASK_LAST = 129;
constexpr int MENU_NAME_SIZE = 32;
constexpr int MENU_DESCRIPTION_SIZE = 128;
// The envoy's own standing from a deal without a mission: the whole grade, no master's share.
constexpr int REPUTATION_DEAL = 3;

// Guards the tables indexed by proposal, so the proposal numbers must stay contiguous from
// PROPOSAL_GIFT to PROPOSAL_TRUCE.
bool valid_proposal(int p) { return p >= PROPOSAL_GIFT && p <= PROPOSAL_TRUCE; }
// Aid is left out on purpose: its amount is what the envoy asks for, so nothing leaves the
// sender's place.
bool carries_gift(int p) { return p == PROPOSAL_GIFT || p == PROPOSAL_ALLIANCE || p == PROPOSAL_TRUCE; }
bool is_territory(int place) { return place >= FIRST_TERRITORY_PLACE && place <= LAST_TERRITORY_PLACE; }

const char* force_name(int c) { return is_character_id(c) ? g_force_names[c] : ""; }
const char* character_name(int c) { return is_character_id(c) ? g_character_names[c] : ""; }

// A negative sound writes the log line silently.
void announce(int colour, int sound, const char* text) {
    if (sound >= 0) play_se(sound, SE_MODE_NORMAL);
    add_log_message(colour, text);
}

// The envoy's task row when it is an envoy mission (kind 120 .. 129), else 0.
int envoy_mission_of(int envoy) {
    if (!is_character_id(envoy)) return 0;
    const int task = g_characters[envoy].task;
    if (task < 1 || task >= TASK_ROWS) return 0;
    const int kind = task_kind(g_tasks[task]);
    // The proposal is the kind's offset from TASK_KIND_ENVOY_GIFT. The range is wider than the
    // proposals, so callers test the offset with valid_proposal before using it.
    return kind >= TASK_KIND_ENVOY_GIFT && kind <= ENVOY_TASK_LAST ? task : 0;
}

// The item row a gift names when it lies in the place's store, else 0.
int store_gift_item(int place, int gift) {
    if (gift <= GIFT_ITEM_BASE) return 0;
    const int item = gift - GIFT_ITEM_BASE;
    if (!is_item_row(item) || g_items[item].type == 0) return 0;
    const ItemRecord& it = g_items[item];
    // Being in a store is not enough: the owner must be this very place, or an order could give
    // away another place's item.
    return get_container_kind(it) == CONTAINER_PLACE_STORE && it.owner == place ? item : 0;
}

// An item's name or "金" and an amount: what describe_gift writes always fits.
constexpr int GIFT_TEXT_BYTES = ITEM_NAME_BYTES + 16;

// "金" + the amount, or the item's name, for the confirmation and the questions.
void describe_gift(char* out, int size, int gift) {
    const int item = gift > GIFT_ITEM_BASE ? gift - GIFT_ITEM_BASE : 0;
    if (item != 0 && is_item_row(item))
        std::snprintf(out, size, "%s", g_item_names[item]);
    else
        std::snprintf(out, size, "金%d", gift);
}

void lower_place_resource(int place, int amount) {
    // A shortage stops at 0 and does not refuse the order: 10 left and an amount of 15 writes 0.
    set_place_resource(place, std::clamp(get_place_resource(place) - amount, 0, 999));
}

// Indexed by proposal, so the order must follow the proposal numbers. Each tail closes the
// quotation that issue_envoy_order opens before the target's name.
constexpr const char* ORDER_TAILS[PROPOSAL_COUNT] = {
    "へ友好の使者として赴け。」…とのこと。",
    "へ同盟の使者として赴け。」…とのこと。",
    "を我が国へ従属させる使者として赴け。」…とのこと。",
    "へ援助を請う使者として赴け。」…とのこと。",
    "へ赴き宣戦布告せよ。」…とのこと。",
    "へと赴き休戦させよ。」…とのこと。",
};

// The unnamed officer's mission: an officer job of the giver's place, the gift held by row 16.
void order_unnamed_officer(int place, int giver, int target, int gift, int proposal) {
    PlaceRecord& p = g_area_places[place];
    int carried = 0;
    int item = 0;
    if (carries_gift(proposal) && gift > 0) {
        if (gift <= GIFT_GOLD_MAX) {
            // Gold is cut to what the place holds: 3000 ordered from a place with 1200 sends 1200,
            // and a negative balance sends 0.
            carried = std::min(gift, std::max(p.gold, 0));
        } else {
            item = store_gift_item(place, gift);
            // An item that cannot reach the officer would stay marked in the store.
            if (item == 0 || move_item(UNNAMED_OFFICER_CHARACTER, place, item, MOVE_PLACE_STORE_TO_OWN) == 0)
                return;
            carried = gift;
        }
    } else if (proposal == PROPOSAL_AID) {
        // For aid this is the sum to be demanded; it is recorded in the job but not taken from the
        // place.
        carried = std::clamp(gift, 0, GIFT_GOLD_MAX);
    }
    const int row = create_officer_job(giver, place, target, OFFICER_JOB_DIPLOMACY_FIRST + proposal, carried);
    // Without a job row the item goes back to the store. Gold needs no undoing, because it is
    // deducted further down, once the job exists.
    if (row == 0) {
        if (item != 0) move_item(place, UNNAMED_OFFICER_CHARACTER, item, MOVE_OWN_TO_PLACE_STORE);
        return;
    }
    if (item != 0)
        set_task_item(g_items[item], 1);
    else if (carries_gift(proposal))
        p.gold -= carried;
    if (giver == g_player) add_log_message(LOG_KIND_EVENT, "士官某に命令を出しました。");
}

}  // namespace

// Orders a named officer out, or passes the order on for the unnamed one. The steps that can fail
// (finding the item, making the task, moving the item) come before the envoy's record, the place's
// Gold and its Resource are touched, so a failed order costs nothing.
void issue_envoy_order(int place, int giver, int envoy, int target, int gift, int proposal) {
    if (!is_territory(place) || !is_character_id(giver) || !is_character_id(target) ||
        !valid_proposal(proposal))
        return;
    if (gift < 0) return;
    if (envoy == 0 || envoy == UNNAMED_OFFICER_CHARACTER) {
        order_unnamed_officer(place, giver, target, gift, proposal);
        return;
    }
    if (!is_character_id(envoy)) return;
    // The mission runs in the name of the force's ruler, even when another officer of the force
    // gives the order.
    const int r = get_force_ruler(giver);
    PlaceRecord& p = g_area_places[place];
    CharacterRecord& e = g_characters[envoy];
    const bool player = envoy == g_player;

    // What the envoy carries: only what can leave the place reaches him.
    int carried = 0;
    int item = 0;
    if (carries_gift(proposal) && gift > 0) {
        if (gift <= GIFT_GOLD_MAX) {
            // Settled before the task is made, because the task records this figure and the same
            // figure later leaves the place and reaches the envoy.
            carried = payable_gold(gift, p.gold, e.gold, CHARACTER_GOLD_MAX);
        } else {
            item = store_gift_item(place, gift);
            if (item == 0) return;
            carried = gift;
        }
    } else if (proposal == PROPOSAL_AID) {
        carried = std::clamp(gift, 0, GIFT_GOLD_MAX);
    }

    // The proposal is stored as an offset in the task kind; envoy_mission_of and its callers
    // recover it from there.
    const int task = create_mission_task(envoy, r, target, ENVOY_MISSION_BASE + proposal, carried);
    if (task == 0) return;
    // The item moves after the task exists, and a refused move deletes the task again; otherwise
    // the envoy would have a mission without its gift.
    if (item != 0 && move_item(envoy, place, item, MOVE_PLACE_STORE_TO_OWN) == 0) {
        delete_task(task);
        return;
    }

    char text[LOG_BYTES];
    if (player) {
        std::snprintf(text, sizeof text, "%s様から命令です。「%s%s", character_name(r), force_name(target),
                      ORDER_TAILS[proposal]);
        announce(LOG_KIND_DUTY, SE_GOVERNMENT, text);
    } else if (r == g_player) {
        std::snprintf(text, sizeof text, "%sに命令を出しました。", character_name(envoy));
        add_log_message(LOG_KIND_EVENT, text);
    }

    // This link is what envoy_mission_of follows when he arrives.
    e.task = task;
    set_character_under_orders(e);

    // The proposal is tested again because for aid carried is above 0 too, yet no Gold may change
    // hands.
    if (carries_gift(proposal) && carried > 0) {
        if (item == 0) {
            p.gold -= carried;
            e.gold += carried;
            if (player) {
                std::snprintf(text, sizeof text, "Gold%dを預かりました。", carried);
                announce(LOG_KIND_DUTY, SE_GOLD, text);
            }
        } else {
            set_task_item(g_items[item], 1);
            if (player) {
                std::snprintf(text, sizeof text, "%sを預かりました。", g_item_names[item]);
                announce(LOG_KIND_DUTY, SE_ITEMS, text);
            }
        }
    }
    // Charged with or without a gift.
    lower_place_resource(place, ENVOY_RESOURCE_COST);
    if (player) rebuild_player_task_list();
}

// Queues an event for the meeting; the proposal is not answered here. With a mission the proposal
// and gift come from the task, without one from the player's own choice.
void handle_envoy_arrival(int envoy, int target) {
    if (!is_character_id(envoy) || !is_character_id(target) || envoy == target) return;
    int proposal = -1;
    int gift = 0;
    const int task = envoy_mission_of(envoy);
    if (task == 0) {
        // Without a mission only the player comes as a ruler with a proposal of his own.
        if (envoy != g_player) return;
        choose_player_proposal(envoy, target, &gift, &proposal);
        if (!valid_proposal(proposal)) return;
    } else {
        const TaskRecord& t = g_tasks[task];
        proposal = task_kind(t) - TASK_KIND_ENVOY_GIFT;
        if (!valid_proposal(proposal)) return;
        // Submission and war have no gift, so whatever value the task holds is ignored.
        gift = proposal == PROPOSAL_SUBMISSION || proposal == PROPOSAL_WAR ? 0 : t.value;
        // The player may have spent or lost what he was entrusted with. He is turned away without
        // an event, but the task is not aborted here. A mission with a gift of 0 skips the test.
        if (envoy == g_player && carries_gift(proposal) && gift >= 1 && has_gold_or_item(gift, envoy) == 0) {
            announce(LOG_KIND_FAILURE, SE_DEAL_DONE, "交渉用に預かった品が足りません。");
            return;
        }
    }
    const int row = alloc_npc_event();
    // With no free event row the arrival has no effect, and a mission stays as it was.
    if (row == 0) return;
    NpcEventRecord& e = g_npc_events[row];
    // Event number and proposal share one int: proposal 3 adds 3000 to the event's millions, so
    // both can be read back by division.
    e.kind = NPC_EVENT_ENVOY * 1000000 + proposal * 1000;
    e.gift = gift;
    e.tick = 0;
    e.participants[0] = envoy;
    e.participants[1] = target;
    set_character_event_row(g_characters[envoy], row);
    // Open menus would otherwise stay in front of the meeting; the flag also ends the loop in
    // choose_player_proposal.
    if (envoy == g_player) g_close_menus = 1;
}

// Lets the player pick a proposal, its gift or amount, and confirm it. The results start as gift 0
// and proposal -1 and are written again after a yes, so leaving in any other way reads as no
// proposal. Either pointer may be null.
void choose_player_proposal(int envoy, int target, int* gift_out, int* proposal_out) {
    int dummy_gift = 0, dummy_proposal = 0;
    int& gift_result = gift_out ? *gift_out : dummy_gift;
    int& proposal_result = proposal_out ? *proposal_out : dummy_proposal;
    gift_result = 0;
    proposal_result = -1;
    if (!is_character_id(envoy) || !is_character_id(target) || !g_envoy_question_hooks.menu) return;

    const int s = relation_state(g_relations[envoy][target]);
    static const char WORDS[PROPOSAL_COUNT][MENU_NAME_SIZE] = {"進物", "同盟", "勧告",
                                                               "援助", "宣戦", "休戦"};
    static const char DESCRIPTIONS[PROPOSAL_COUNT][MENU_DESCRIPTION_SIZE] = {
        "Goldかアイテムを贈ります",         "相手と同盟を結びます",     "相手を支配下にします",
        "相手からGoldを援助してもらいます", "相手と交戦状態になります", "交戦状態の相手と休戦を結びます",
    };
    // Which proposals fit the present relation, in proposal order. Gifts and calls to submit are
    // open in every state; a truce needs a war, an alliance neutrality, and aid an existing
    // alliance.
    const bool offered[PROPOSAL_COUNT] = {
        true,
        s == FORCE_STATE_NEUTRAL,
        true,
        s == FORCE_STATE_ALLIED,
        s == FORCE_STATE_NEUTRAL || s == FORCE_STATE_ALLIED,
        s == FORCE_STATE_WAR,
    };
    char names[PROPOSAL_COUNT][MENU_NAME_SIZE];
    // A proposal not on offer keeps its slot, so that choice - 1 remains the proposal number.
    for (int p = 0; p < PROPOSAL_COUNT; ++p)
        std::snprintf(names[p], MENU_NAME_SIZE, "%s", offered[p] ? WORDS[p] : "0");

    // A cancelled amount or a no to the question comes round to the menu again; leaving the menu
    // itself, a quit or the closing of menus ends it.
    while (g_quit_requested == 0 && g_close_menus == 0) {
        const int choice = g_envoy_question_hooks.menu("外交", names, DESCRIPTIONS, PROPOSAL_COUNT);
        const int p = choice - 1;
        if (!valid_proposal(p) || !offered[p]) return;
        int gift = 0;
        char detail[MESSAGE_BYTES] = "";
        switch (p) {
            case PROPOSAL_GIFT:
                choose_envoy_gift(envoy, &gift, p);
                // A gift proposal with nothing to give makes no sense, so it returns to the menu;
                // alliance and truce below accept 0 and say so in the question.
                if (gift <= 0) continue;
                describe_gift(detail, sizeof detail, gift);
                break;
            case PROPOSAL_ALLIANCE:
            case PROPOSAL_TRUCE:
                choose_envoy_gift(envoy, &gift, p);
                if (gift > 0)
                    describe_gift(detail, sizeof detail, gift);
                else
                    std::snprintf(detail, sizeof detail, "贈物なし");
                break;
            case PROPOSAL_AID:
                // Cancelling and a missing hook both give -1 and lead back to the menu.
                gift = g_envoy_question_hooks.number ? g_envoy_question_hooks.number(-1, 1000, 30000) : -1;
                if (gift <= 0) continue;
                std::snprintf(detail, sizeof detail, "%d", gift);
                break;
            default: break;
        }
        char question[MESSAGE_BYTES];
        std::snprintf(question, sizeof question, "外交内容：%s　%s%s", WORDS[p], detail,
                      gift > 0 ? "　よろしいですか？" : "よろしいですか？");
        if (g_envoy_question_hooks.yes_no && g_envoy_question_hooks.yes_no(question, 0) == 1) {
            gift_result = gift;
            proposal_result = p;
            return;
        }
    }
}

// Asks for Gold or an item and returns it in the shared gift encoding; 0 means nothing was chosen,
// and the caller decides whether that is acceptable.
void choose_envoy_gift(int envoy, int* gift_out, int proposal) {
    int dummy = 0;
    int& gift = gift_out ? *gift_out : dummy;
    gift = 0;
    if (!is_character_id(envoy) || !g_envoy_question_hooks.menu) return;
    static const char NAMES[2][MENU_NAME_SIZE] = {"金", "アイテム"};
    const int choice = g_envoy_question_hooks.menu("0", NAMES, nullptr, 2);
    if (choice == 1) {
        if (!g_envoy_question_hooks.number) return;
        const bool plain_gift = proposal == PROPOSAL_GIFT;
        const int amount =
            g_envoy_question_hooks.number(0, plain_gift ? 1000 : 0, plain_gift ? 10000 : 80000);
        // The envoy's own purse is the limit, so the result can fall below the minimum of the
        // entry: 1000 entered with 600 in hand gives 600.
        gift = std::clamp(std::min(amount, g_characters[envoy].gold), 0, GIFT_GOLD_MAX);
    } else if (choice == 2) {
        if (!g_envoy_question_hooks.store_item) return;
        // Items are offered from the store of the place above the envoy's home, not from his own
        // belongings.
        const int place = get_location_place(g_characters[envoy].home);
        const int item = place >= 1 && place < AREA_PLACE_ROWS ? g_envoy_question_hooks.store_item(place) : 0;
        gift = is_item_row(item) && g_items[item].type != 0 ? GIFT_ITEM_BASE + item : 0;
    }
}

// Settles a proposal once the answer is known. A yes credits the envoy and applies the outcome; a
// no lowers the target's affinity toward the envoy's ruler, except for war and truce, and fails
// the mission.
void answer_diplomacy_proposal(int envoy, int envoy_ruler, int target, int proposal, int gift, int accepted) {
    if (!is_character_id(envoy) || !is_character_id(target) || !valid_proposal(proposal)) return;
    int mission = envoy_mission_of(envoy);
    // A mission to someone else is neither completed nor failed by this answer; the envoy is then
    // treated as having none.
    if (mission != 0 && g_tasks[mission].target != target) mission = 0;

    if (accepted == 1) {
        if (mission != 0) {
            // A mission records its success on the task; the reputation below is for an envoy
            // acting without one.
            mark_task_objective_reached(mission);
        } else {
            switch (proposal) {
                case PROPOSAL_ALLIANCE:
                case PROPOSAL_TRUCE: change_reputation(envoy, 1, 0, 5, REPUTATION_DEAL); break;
                case PROPOSAL_SUBMISSION: change_reputation(envoy, 2, 0, 7, REPUTATION_DEAL); break;
                default: change_reputation(envoy, 1, 0, 3, REPUTATION_DEAL); break;
            }
        }
        apply_diplomacy_outcome(envoy, target, proposal, gift);
        return;
    }

    const bool told = envoy == g_player || target == g_player;
    switch (proposal) {
        case PROPOSAL_GIFT:
        case PROPOSAL_ALLIANCE:
        case PROPOSAL_AID:
            if (told) announce(LOG_KIND_FAILURE, SE_DEAL_DONE, "両国の関係が悪化しました。");
            change_affinity(-25, target, envoy_ruler, 0, 750);
            break;
        case PROPOSAL_SUBMISSION:
            if (told) announce(LOG_KIND_FAILURE, SE_DEAL_DONE, "両国の関係が悪化しました。");
            // Refusing to submit costs twice as much affinity as refusing a gift, an alliance or
            // aid.
            change_affinity(-50, target, envoy_ruler, 0, 650);
            break;
        default: break;
    }
    // Runs for every refusal, including a truce, which has no affinity loss above.
    if (mission != 0) abort_task(mission, ABORT_FAILED);
}

// Puts an envoy's proposal to the player and settles it at once. It reads the task, so it does
// nothing for an envoy without a mission or with one aimed at another ruler.
void ask_player_envoy_proposal(int envoy) {
    const int task = envoy_mission_of(envoy);
    if (task == 0 || !is_character_id(g_player)) return;
    const TaskRecord& t = g_tasks[task];
    const int proposal = task_kind(t) - TASK_KIND_ENVOY_GIFT;
    if (!valid_proposal(proposal) || t.target != g_player) return;
    const int r = get_force_ruler(envoy);
    const int g = t.value;
    char text[MESSAGE_BYTES];
    int answer = 0;
    if (proposal == PROPOSAL_WAR) {
        std::snprintf(text, sizeof text, "%sは我が国に宣戦布告してきました！", force_name(r));
        announce(LOG_KIND_FAILURE, SE_DEAL_DONE, text);
        // A declaration of war needs no consent: the player is told, and it counts as accepted.
        answer = 1;
    } else {
        char gift_text[GIFT_TEXT_BYTES];
        describe_gift(gift_text, sizeof gift_text, g);
        switch (proposal) {
            case PROPOSAL_GIFT:
                std::snprintf(text, sizeof text,
                              "%sより我が国へ進物の使者がきました、受け取りますか？（贈物：%s）",
                              force_name(r), gift_text);
                break;
            case PROPOSAL_ALLIANCE:
                std::snprintf(text, sizeof text,
                              "%sより我が国へ同盟を促す使者がきました、同盟を結びますか？（贈物：%s）",
                              force_name(r), gift_text);
                break;
            case PROPOSAL_SUBMISSION:
                std::snprintf(text, sizeof text,
                              "%sより我が国へ降伏勧告の使者がやってきました、要求を受け入れますか？",
                              force_name(r));
                break;
            case PROPOSAL_AID:
                std::snprintf(text, sizeof text,
                              "%sより我が国へ援助を請う使者がきました、援助しますか？（要求：金%d）",
                              force_name(r), g);
                break;
            default:
                std::snprintf(text, sizeof text,
                              "%sより我が国へ休戦の使者がきました、休戦協定を結びますか？（贈物：%s）",
                              force_name(r), gift_text);
                break;
        }
        play_se(SE_GOVERNMENT, SE_MODE_NORMAL);
        // Without the hook the answer is 0, a refusal, and so is any reply other than 1.
        answer = g_envoy_question_hooks.yes_no ? g_envoy_question_hooks.yes_no(text, 1) : 0;
    }
    answer_diplomacy_proposal(envoy, r, g_player, proposal, g, answer == 1 ? 1 : 0);
}
