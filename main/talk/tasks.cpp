/*
 * Tracks accepted and open tasks from their hourly check to their end: town quests have kinds
 * below 100, missions kinds 100 to 199. update_tasks walks the rows of g_tasks, asks
 * check_task_status for a verdict and passes it to mark_task_objective_reached or abort_task. A
 * reached task either waits in the report state with a new description or goes straight to
 * complete_task, which pays Gold or an item and changes reputation. Completion and abortion both
 * end in delete_task, which frees the row, after which the player's list is rebuilt if he was the
 * taker. The status checks change nothing, so the effects lie in the ending functions, which must
 * read what they need from the row before it is cleared.
 */
#include "talk/tasks.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "campaigns/marches.h"
#include "characters/map_actors.h"
#include "characters/organisation.h"
#include "characters/relations.h"
#include "field/model/forces.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "field/scene/rest.h"
#include "government/territory_economy.h"
#include "items/gold_transfer.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "shell/text_buffers.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/talk.h"
#include "talk/character_events.h"
#include "talk/speech_bubbles.h"
#include "talk/task_texts.h"

namespace {

constexpr int SE_QUEST_CLEARED = 101;
constexpr int REMOVE_TEMPORARY = 9999;  // CharacterRecord.removal_timer: remove this character
constexpr int QUANTITY_ANY = 9999;      // a delivery of any number of at least one
constexpr int SECURITY_FULL = 3000;     // Secur has a fixed cap, in hundredths
// Bounds the walk in lair_has_monsters, so floor links that form a circle cannot keep it running
// for ever.
constexpr int FLOOR_WALK_STEPS = 10;

// Row 0 is no task: delete_task uses its text as the blank that is copied over a freed row.
bool is_task_row(int task) { return task >= 1 && task <= TASK_LAST; }

bool is_mission_kind(int kind) { return kind >= 100 && kind <= 199; }

// A kind outside these ranges gets TASK_STATUS_FAILED from check_task_status, so update_tasks
// aborts its open row. A new kind has to be added here as well as in the tests.
bool is_known_kind(int kind) {
    return (kind >= TASK_KIND_DELIVERY && kind <= TASK_KIND_CLEAR_LAIR) ||
           (kind >= TASK_KIND_ORDER_COMMERCE && kind <= TASK_KIND_ORDER_REPAIR) ||
           kind == TASK_KIND_PERSUADE || (kind >= TASK_KIND_ENVOY_GIFT && kind <= 129) ||
           (kind >= TASK_KIND_ERRAND_PATROL && kind <= TASK_KIND_ERRAND_ROBBER_HUNT) ||
           (kind >= TASK_KIND_DIVISION_LEADER && kind <= TASK_KIND_CARAVAN);
}

int job_group(int c) { return character_job(character_row(c)); }

// Both the empty and the gone state count as absent; a taker in either state fails his task, and a
// persuasion target in either state makes the mission impossible.
bool is_present(int c) {
    const int state = character_row(c).state;
    return state != CHARACTER_STATE_EMPTY && state != CHARACTER_STATE_GONE;
}

// The faction state between two rulers (thousands group of their relation).
int force_state(int a, int b) {
    // Guards the index into g_relations: a place without a valid ruler is treated as neutral
    // towards everybody.
    if (!is_character_row(a) || !is_character_row(b)) return FORCE_STATE_NEUTRAL;
    return relation_state(g_relations[a][b]);
}

int place_ruler(int place) { return area_place_row(place).ruler; }

// The leader of the character's party: the character himself when his link names nobody.
int party_leader(int c) {
    const int leader = character_row(c).party;
    return is_character_id(leader) ? leader : c;
}

// Adds in 64 bits and clamps before storing, so a large sum cannot overflow and a negative amount
// takes the store down to 0 at most. A place outside the table is ignored.
void add_place_gold(int place, int amount) {
    if (place < 1 || place >= AREA_PLACE_ROWS) return;
    int& gold = g_area_places[place].gold;
    gold = static_cast<int>(std::clamp<long long>(static_cast<long long>(gold) + amount, 0, PLACE_GOLD_MAX));
}

// A log line made of parts, cut to the log's width.
void log_parts(int colour, const char* a, const char* b = "", const char* c = "", const char* d = "",
               const char* e = "") {
    char line[TASK_COMPOSE_BYTES] = "";
    for (const char* part : {a, b, c, d, e}) append_task_text(line, part);
    add_log_message(colour, line);
}

const char* title_of(int task) { return g_task_titles[task]; }

// An empty string stands in for a row outside the table, so the log lines can be composed without
// a check at the call.
const char* name_of(int c) { return is_character_row(c) ? g_character_names[c] : ""; }

// Deletes a task's document (parcel or letter) while it still carries the task flag; an item
// that was sold, given away or reused lost the flag and stays.
void delete_task_item(int item) {
    if (!is_item_row(item) || g_items[item].type == 0 || !is_task_item(g_items[item])) return;
    delete_item(item);
}

bool is_equipped(const CharacterRecord& c, int item) {
    for (int slot : c.equipment)
        if (slot == item) return true;
    return false;
}

// Kind 1: whether the taker holds the wanted quantity of usable items of the wanted type.
bool holds_delivery(const TaskRecord& t, int taker) {
    if (!is_character_id(taker)) return false;
    // The quantity sits in the thousands group of the objective; the item type is in target.
    const int wanted = thousands_group(t.objective);
    int found = 0;
    // One more usable item: true once the count is enough.
    auto counts = [&found, wanted]() {
        // With 3 wanted, the third usable item ends the search; with 0 or 1 wanted, the first
        // does. QUANTITY_ANY never ends it early, and the last line of the function decides
        // instead.
        ++found;
        return wanted < 2 || (wanted != QUANTITY_ANY && found >= wanted);
    };
    const CharacterRecord& ch = g_characters[taker];
    const CharacterItemsRecord& own = g_character_items[taker];
    for (int item : own.own) {
        // The list ends at its first 0, so anything stored behind a gap is not counted.
        if (item == 0) break;
        if (!is_item_row(item)) continue;
        const ItemRecord& it = g_items[item];
        // Worn and locked items do not count as deliverable. The test for type 0 keeps an empty
        // item row from matching a task whose target is 0.
        if (it.type != t.target || it.type == 0 || is_equipped(ch, item) || is_item_locked(it)) continue;
        if (counts()) return true;
    }
    // The search goes on in the bag kept under the party leader, with the same running count, so
    // one item carried and two in the bag satisfy a quantity of 3. Bag items must also be settled.
    const int leader = party_leader(taker);
    for (int item : g_character_items[leader].shared_bag) {
        if (item == 0) break;
        if (!is_item_row(item)) continue;
        const ItemRecord& it = g_items[item];
        if (it.type != t.target || it.type == 0 || !is_item_settled(it) || is_item_locked(it)) continue;
        if (counts()) return true;
    }
    return wanted == QUANTITY_ANY && found > 0;
}

// Kind 5: whether the dungeon, or any floor down either of its two chains of floor links,
// still has monsters.
bool lair_has_monsters(int dungeon) {
    for (int chain = 0; chain < 2; ++chain) {
        int place = dungeon;
        // Step 0 is the dungeon itself, so up to eleven places are looked at per chain. A link
        // outside the place table ends the chain.
        for (int step = 0; step <= FLOOR_WALK_STEPS; ++step) {
            if (place < 1 || place >= AREA_PLACE_ROWS) break;
            if (get_place_monster_count(place) > 0) return true;
            place = g_area_places[place].floor_links[chain];
        }
    }
    return false;
}

// Kinds 101 .. 108: the place's value for the order has reached its cap.
bool development_done(int kind, int place) {
    // A place without an economy row is never done, so such an order is left to its time limit.
    if (place < 0 || place >= PLACE_ECONOMY_ROWS) return false;
    const PlaceEconomyRecord& e = g_place_economy[place];
    switch (kind) {
        case TASK_KIND_ORDER_COMMERCE: return get_place_value(place, PLACE_VALUE_COMMERCE) >= e.commerce_cap;
        case TASK_KIND_ORDER_FOOD: return get_place_value(place, PLACE_VALUE_FOOD) >= e.food_cap;
        case TASK_KIND_ORDER_SMITHING: return get_place_value(place, PLACE_VALUE_INDUSTRY) >= e.industry_cap;
        case TASK_KIND_ORDER_MAGIC: return get_place_value(place, PLACE_VALUE_MAGIC) >= e.magic_cap;
        case TASK_KIND_ORDER_MEDICAL: return get_place_value(place, PLACE_VALUE_MEDICINE) >= e.medicine_cap;
        // Security is measured against the constant because its cap does not come from the economy
        // row as the others do.
        case TASK_KIND_ORDER_SECURITY: return get_place_value(place, PLACE_VALUE_SECURITY) >= SECURITY_FULL;
        case TASK_KIND_ORDER_TRAINING:
            return get_place_value(place, PLACE_VALUE_SOLDIER_LEVEL) >= e.soldier_level_cap;
        case TASK_KIND_ORDER_REPAIR: return get_place_value(place, PLACE_VALUE_THP) >= e.territory_hp_cap;
        default: return false;
    }
}

// Zero hours means the time is up. A negative value such as -1 counts as running without a limit,
// since update_tasks only lowers values above 0. A defence march is the exception: running out of
// time is its success, provided no enemy is near the place; otherwise it goes on until the enemy
// has gone.
int time_test(const TaskRecord& t) {
    if (t.hours_left != 0) return TASK_STATUS_RUNNING;
    if (task_kind(t) == TASK_KIND_DEFENCE_MARCH) {
        const int leader = character_row(t.client).party;
        return is_hostile_near(leader, area_place_row(t.target).site) ? TASK_STATUS_RUNNING
                                                                      : TASK_STATUS_REACHED;
    }
    return TASK_STATUS_FAILED;
}

// The tests of the mission kinds 130 and 180 .. 185 after the giver test.
int check_march_and_patrol(const TaskRecord& t, int taker, int kind) {
    // For these kinds target is a place, and most tests compare its present ruler with the
    // taker's, so a change of owner is noticed at the next check.
    const int place = t.target;
    const int ruler = get_force_ruler(taker);
    const int owner = place_ruler(place);
    switch (kind) {
        case TASK_KIND_ERRAND_PATROL:
            if (owner != ruler) return TASK_STATUS_IMPOSSIBLE;
            break;
        case TASK_KIND_DIVISION_LEADER:
        case TASK_KIND_DIVISION_MEMBER: {
            if (owner != ruler) return TASK_STATUS_IMPOSSIBLE;
            // The leader's mission holds only while its giver is still lord of the place; the
            // member's mission lacks this test.
            if (kind == TASK_KIND_DIVISION_LEADER && area_place_row(place).lord != t.client)
                return TASK_STATUS_IMPOSSIBLE;
            // With value 1 the mission is called off once no enemy is near the client. It is not
            // called off this way when the client is the player.
            if (t.value == 1 && t.client != g_player &&
                !is_hostile_near(t.client, area_place_row(place).site))
                return TASK_STATUS_CANCELLED;
            if (kind == TASK_KIND_DIVISION_MEMBER) {
                // A member's aux_code names the division leader. His mission is cancelled as soon
                // as that character's current task is no longer a leader's task.
                const int leader_task = character_row(t.aux_code).task;
                if (!is_task_row(leader_task) || task_kind(g_tasks[leader_task]) != TASK_KIND_DIVISION_LEADER)
                    return TASK_STATUS_CANCELLED;
            }
            break;
        }
        case TASK_KIND_ATTACK_MARCH: {
            // Ownership is tested before the relation, because a place already taken has the
            // taker's own ruler as owner and no enemy left to compare with.
            if (owner == ruler) return TASK_STATUS_REACHED;
            const int state = force_state(ruler, owner);
            // War always lets the march continue and an alliance always stops it. Any other state
            // must still equal the one stored in value, so a march ordered under neutrality is
            // cancelled when the relation changes to something other than war.
            if (state == FORCE_STATE_ALLIED || (state != FORCE_STATE_WAR && state != t.value))
                return TASK_STATUS_CANCELLED;
            break;
        }
        case TASK_KIND_TRANSPORT:
            if (owner != ruler) return TASK_STATUS_CANCELLED;
            if (character_march_kind(character_row(taker)) == 0) return TASK_STATUS_FAILED;
            break;
        case TASK_KIND_CARAVAN:
            // The march is tested before the relation, so a caravan that is no longer marching
            // fails even when war has broken out too. Transport tests the owner first and is then
            // cancelled instead.
            if (character_march_kind(character_row(taker)) == 0) return TASK_STATUS_FAILED;
            if (force_state(ruler, owner) == FORCE_STATE_WAR) return TASK_STATUS_CANCELLED;
            break;
        default: break;
    }
    return time_test(t);
}

int check_mission(const TaskRecord& t, int taker, int kind) {
    const CharacterRecord& ch = character_row(taker);
    // The giver must still be the taker's master, unless the taker gave himself the mission. Both
    // must also stand under the same ruler, so a change of allegiance on either side ends it as
    // impossible.
    if (character_master(ch) != t.client && t.client != taker) return TASK_STATUS_IMPOSSIBLE;
    if (get_force_ruler(t.client) != get_force_ruler(taker)) return TASK_STATUS_IMPOSSIBLE;
    if (kind >= TASK_KIND_ORDER_COMMERCE && kind <= TASK_KIND_ORDER_REPAIR) {
        const int place = t.target;
        // A development order binds the taker to the place he reports to: moving his home
        // elsewhere makes it impossible.
        if (get_location_place(ch.home) != get_location_place(t.report_location))
            return TASK_STATUS_IMPOSSIBLE;
        if (place_ruler(place) != get_force_ruler(taker)) return TASK_STATUS_IMPOSSIBLE;
        if (area_place_row(place).lord != t.client) return TASK_STATUS_IMPOSSIBLE;
        // A value at its cap cancels the order rather than fulfilling it. The taker gets no
        // reward, but abort_task takes no merit from him for a cancelled mission either.
        if (development_done(kind, place)) return TASK_STATUS_CANCELLED;
        return time_test(t);
    }
    if (kind == TASK_KIND_PERSUADE) {
        const int c = t.target;
        if (!is_present(c)) return TASK_STATUS_IMPOSSIBLE;
        const int job = job_group(c);
        if ((job >= JOB_ARMS_SMITH && job <= JOB_RECEPTIONIST) || job == JOB_TRAINER || job == JOB_MONARCH)
            return TASK_STATUS_IMPOSSIBLE;
        // Success is tested before the ruler test below, because a character who has joined the
        // client may well have him as ruler too. Only one who is under the client's rule but
        // serves another master makes the mission impossible.
        if (character_master(character_row(c)) == t.client) return TASK_STATUS_REACHED;
        if (get_force_ruler(c) == t.client) return TASK_STATUS_IMPOSSIBLE;
        return time_test(t);
    }
    if (kind >= TASK_KIND_ENVOY_GIFT && kind <= 129) {
        const int target = t.target;
        if (job_group(target) != JOB_MONARCH) return TASK_STATUS_IMPOSSIBLE;
        // The envoy's errand must still make sense: an alliance needs a state that is neither
        // alliance nor war, aid needs an alliance, a declaration needs peace and a truce needs
        // war.
        const int state = force_state(get_force_ruler(taker), target);
        if (kind == TASK_KIND_ENVOY_ALLIANCE && (state == FORCE_STATE_ALLIED || state == FORCE_STATE_WAR))
            return TASK_STATUS_IMPOSSIBLE;
        if (kind == TASK_KIND_ENVOY_AID && state != FORCE_STATE_ALLIED) return TASK_STATUS_IMPOSSIBLE;
        if (kind == TASK_KIND_ENVOY_WAR && state == FORCE_STATE_WAR) return TASK_STATUS_IMPOSSIBLE;
        if (kind == TASK_KIND_ENVOY_TRUCE && state != FORCE_STATE_WAR) return TASK_STATUS_IMPOSSIBLE;
        const bool carries_gift =
            kind == TASK_KIND_ENVOY_GIFT || kind == TASK_KIND_ENVOY_ALLIANCE || kind == TASK_KIND_ENVOY_TRUCE;
        // The envoy must still hold the gift himself. An item put in the party's bag does not pass
        // has_gold_or_item, and the mission becomes impossible.
        if (carries_gift && t.value > 0 && has_gold_or_item(t.value, taker) == 0)
            return TASK_STATUS_IMPOSSIBLE;
        return time_test(t);
    }
    return check_march_and_patrol(t, taker, kind);
}

// The Gold reward of a completed task: paid from the client's purse for a town quest (only
// what reaches the takers is taken from him), from nowhere for a mission.
struct GoldPayer {
    int client;  // 0: a mission, nobody pays

    // Returns what was really moved, which can be less than amount, so the caller can add up the
    // true payment. An invalid receiver or an amount of 0 or less moves nothing.
    int pay(int to, int amount) {
        if (!is_character_id(to) || amount <= 0) return 0;
        int& gold = g_characters[to].gold;
        if (client == 0) {
            const int moved = payable_gold(amount, INT_MAX, gold, CHARACTER_GOLD_MAX);
            // A negative balance counts as 0 before the payment is added, so the receiver gets the
            // full sum moved.
            gold = std::max(0, gold) + moved;
            return moved;
        }
        int& purse = g_characters[client].gold;
        const int moved = payable_gold(amount, purse, gold, CHARACTER_GOLD_MAX);
        // When the client is himself a receiver, purse and gold are the same number: the sum is
        // taken and then added back, and his balance ends where it began. Taking first and adding
        // second keeps this true.
        purse -= moved;
        gold = std::max(0, gold) + moved;
        return moved;
    }
};

}  // namespace

// Frees the row without messages, payment or reputation; the callers do those first. The return
// value is 0 in every case.
int delete_task(int task) {
    if (!is_task_row(task)) return 0;
    TaskRecord& t = g_tasks[task];
    const int kind = task_kind(t);
    // The taker is released only while his link still names this row, so a task he has taken up
    // since is not lost.
    if (is_character_id(t.taker) && g_characters[t.taker].task == task) g_characters[t.taker].task = 0;
    if (kind == TASK_KIND_COURIER && millions_part(t.aux_code) == 5) delete_task_item(t.aux_id);
    // A spawned hunt target goes with its task while it is still the temporary character made
    // for this row.
    if ((kind == TASK_KIND_CLEAR_LAIR || kind == TASK_KIND_ERRAND_ROBBER_HUNT) &&
        is_character_id(t.hunt_target)) {
        CharacterRecord& target = g_characters[t.hunt_target];
        // The timer of a temporary target holds the row number of its task. The match keeps a
        // character made for another task from being removed with this one.
        if (target.kind == CHARACTER_KIND_TEMPORARY && target.removal_timer == task)
            target.removal_timer = REMOVE_TEMPORARY;
    }
    // The boss's treasure of a lair quest lies nowhere until the boss is spawned with it (and
    // again once a boss that fled is released): a quest that ends before its boss is beaten
    // takes the treasure with it, or its row would stay taken for ever. A beaten boss dropped
    // it on his map, and from there it is anybody's.
    if (kind == TASK_KIND_CLEAR_LAIR && t.target_beaten == 0 && is_item_row(t.carried_item)) {
        const ItemRecord& treasure = g_items[t.carried_item];
        if (treasure.type != 0 && get_container_kind(treasure) == CONTAINER_UNPLACED && treasure.owner == 0 &&
            !is_task_item(treasure))
            delete_item(t.carried_item);
    }
    std::memcpy(g_task_texts[task], g_task_texts[0], TASK_TEXT_BYTES);
    // Clearing sets code to 0, which is how the loops in this module recognise a free row. Only
    // the first TASK_CLEARED_INTS ints are wiped, so the order of fields in TaskRecord matters
    // here.
    std::memset(&t, 0, TASK_CLEARED_INTS * sizeof(int));
    return 0;
}

// Rebuilds the list from nothing in row order. Rows beyond PLAYER_TASK_LIST_SIZE are left out, and
// without a player the list stays empty.
void rebuild_player_task_list() {
    for (int& entry : g_player_task_list) entry = 0;
    if (g_player <= 0) return;
    int count = 0;
    for (int row = 1; row <= TASK_LAST && count < PLAYER_TASK_LIST_SIZE; ++row) {
        const TaskRecord& t = g_tasks[row];
        if (t.code <= 0 || t.taker != g_player) continue;
        const int dungeon = t.target;
        // Listing a lair quest also reveals its dungeon on the map. The discovered flag set below
        // keeps the sound and the message from repeating at later rebuilds.
        if (task_kind(t) == TASK_KIND_CLEAR_LAIR && dungeon >= 1 && dungeon < AREA_PLACE_ROWS &&
            is_place_discovered(dungeon) == 0) {
            play_se(SE_DISCOVERY, SE_MODE_NORMAL);
            char name[TASK_COMPOSE_BYTES] = "";
            append_table_name(name, g_place_names, AREA_PLACE_ROWS, dungeon);
            log_parts(LOG_KIND_EVENT, name, "の位置が判明しました。");
            set_place_discovered(dungeon, 1);
        }
        g_player_task_list[count++] = row;
    }
}

void update_tasks(int no_clock_step) {
    // The count of running tasks per client is built afresh on each pass, so it must be zeroed for
    // everybody before the loop adds to it.
    for (CharacterStatsRecord& s : g_character_stats) set_running_tasks_given(s, 0);
    // Hours pass only on a new hour and only if the caller allows it; run_rebuild_chain passes 1,
    // so checks made between hours cost no time.
    const bool count_time = no_clock_step == 0 && g_new_hour == 1;
    for (int row = 1; row <= TASK_LAST; ++row) {
        TaskRecord& t = g_tasks[row];
        // Tasks waiting for their report are skipped: once the objective is reached they can
        // neither time out nor fail through this loop.
        if (t.code <= 0 || task_state(t) != TASK_STATE_OPEN) continue;
        // Counted down before the check, so a task with 1 hour left reaches 0 and is judged on its
        // time limit in this same pass.
        if (count_time && t.hours_left > 0) --t.hours_left;
        // An untaken task is checked with taker 0. The result may clear the row, so nothing below
        // the switch relies on it.
        switch (check_task_status(row, t.taker)) {
            case TASK_STATUS_RUNNING:
                if (is_character_id(t.client)) {
                    CharacterStatsRecord& s = g_character_stats[t.client];
                    set_running_tasks_given(s, running_tasks_given(s) + 1);
                }
                break;
            case TASK_STATUS_REACHED: mark_task_objective_reached(row); break;
            case TASK_STATUS_FAILED: abort_task(row, ABORT_FAILED); break;
            case TASK_STATUS_CANCELLED: abort_task(row, ABORT_CANCELLED); break;
            case TASK_STATUS_IMPOSSIBLE: abort_task(row, ABORT_IMPOSSIBLE); break;
            default: break;
        }
    }
}

// Judges the row for the taker passed in, who need not be the one stored in it, and changes
// nothing. Success is tested before the time limit for the town quests that have an objective to
// count, so reaching it in the last hour still counts.
int check_task_status(int task, int taker) {
    if (!is_task_row(task)) return TASK_STATUS_FAILED;
    const TaskRecord& t = g_tasks[task];
    // A taker held by a battle postpones every verdict, including an expired time limit, until the
    // hold is over.
    if (character_battle_hold(character_row(taker)) > 0) return TASK_STATUS_RUNNING;
    const int kind = task_kind(t);
    if (kind < 1) return TASK_STATUS_FAILED;
    if (taker != 0 && (!is_character_id(taker) || !is_present(taker))) return TASK_STATUS_FAILED;
    if (!is_known_kind(kind)) return TASK_STATUS_FAILED;
    switch (kind) {
        case TASK_KIND_DELIVERY:
            // A delivery nobody has taken stays open whatever its hours say, because the time test
            // is not reached.
            if (taker == 0) return TASK_STATUS_RUNNING;
            if (holds_delivery(t, taker)) return TASK_STATUS_REACHED;
            return time_test(t);
        case TASK_KIND_COURIER: {
            const int parcel = t.aux_id;
            // The parcel must still exist and carry the task flag; once it is sold, given away or
            // deleted, the quest fails at the next check.
            if (!is_item_row(parcel) || g_items[parcel].type == 0 || !is_task_item(g_items[parcel]))
                return TASK_STATUS_FAILED;
            return time_test(t);
        }
        case TASK_KIND_EXTERMINATION:
        case TASK_KIND_PATROL:
            // The thousands group of the objective is what is left to do, so 0 means done.
            if (thousands_group(t.objective) <= 0) return TASK_STATUS_REACHED;
            return time_test(t);
        case TASK_KIND_CLEAR_LAIR:
            // Both conditions are needed: an empty lair whose boss has not been beaten is not
            // cleared, nor is a beaten boss enough while monsters remain on a floor.
            if (!lair_has_monsters(t.target) && t.target_beaten == 1) return TASK_STATUS_REACHED;
            return time_test(t);
        case TASK_KIND_ERRAND_PATROL:
            // Tested before the mission tests, so a finished patrol counts even if the place or
            // the giver has changed since.
            if (thousands_group(t.objective) <= 0) return TASK_STATUS_REACHED;
            return check_mission(t, taker, kind);
        default: return check_mission(t, taker, kind);
    }
}

void mark_task_objective_reached(int task) {
    if (!is_task_row(task)) return;
    TaskRecord& t = g_tasks[task];
    if (t.code <= 0 || task_state(t) == TASK_STATE_REPORT) return;
    // With nobody to reward, the task simply disappears.
    if (t.taker == 0) {
        delete_task(task);
        return;
    }
    // Only a report duty of 1 in the millions makes the taker return. Otherwise the task is
    // completed on the spot, with speaker 0 and therefore without a thanks bubble.
    if (millions_part(t.report_duty) != 1) {
        complete_task(t.taker, 0, task);
        return;
    }
    announce_task_objective(task);
    t.code = set_units_group(t.code, TASK_STATE_REPORT);
    // Takes the waiting task off the clock: -1 is neither counted down nor taken for expired.
    t.hours_left = -1;
}

// Replaces the row's description with where and to whom to report. delete_task later overwrites
// this text with the blank of row 0.
void announce_task_objective(int task) {
    if (!is_task_row(task)) return;
    const TaskRecord& t = g_tasks[task];
    play_se(SE_TASK_DONE, SE_MODE_NORMAL);
    log_parts(LOG_KIND_GAIN, "クエスト「", title_of(task), "」の目標を達成した。");

    char text[TASK_COMPOSE_BYTES] = "";
    if (task_kind(t) == TASK_KIND_CARAVAN) {
        const int home_place = get_location_place(character_row(t.taker).home);
        append_table_name(text, g_place_names, AREA_PLACE_ROWS, home_place);
        append_task_text(text, "に帰還しよう。");
    } else {
        int location = t.report_location;
        // Without a stored location the player is sent to the home of the character he reports to.
        if (location <= 0 && is_character_id(t.report_to)) location = g_characters[t.report_to].home;
        int map = 0;
        int map_kind = 0;
        int cell = 0;
        decode_location(location, map, map_kind, cell);
        // The outermost place is named first, then the map inside it where that adds something.
        const int top = get_top_place(map_kind, map);
        append_table_name(text, g_place_names, AREA_PLACE_ROWS, top);
        append_task_text(text, "の");
        // An interior is named always; an area map when it is not the top place itself.
        if (map_kind == MAP_KIND_AREA && map != top) {
            append_table_name(text, g_place_names, AREA_PLACE_ROWS, map);
            append_task_text(text, "にいる");
        } else if (map_kind == MAP_KIND_INTERIOR) {
            append_table_name(text, g_interior_names, INTERIOR_ROWS, map);
            append_task_text(text, "にいる");
        }
        append_task_text(text, "@n");
        // Values from 10000 up mean a unit type instead of a character: 10007 names row 7 of the
        // unit types.
        if (t.report_to < 10000)
            append_table_name(text, g_character_names, CHARACTER_ROWS, t.report_to);
        else
            append_table_name(text, g_unit_type_names, UNIT_TYPE_ROWS, t.report_to - 10000);
        append_task_text(text, "に報告しよう。");
    }
    copy_text_bounded(g_task_texts[task], TASK_TEXT_BYTES, text);
}

// Pays, changes reputation, writes the messages and then frees the row. The thanks bubble comes
// last because it waits for the player, when the task is already gone.
void complete_task(int taker, int speaker, int task) {
    if (!is_task_row(task) || g_tasks[task].code <= 0) return;
    if (!is_character_id(taker)) {
        delete_task(task);
        return;
    }
    const TaskRecord t = g_tasks[task];
    const int kind = task_kind(t);
    const bool town_quest = kind < 100;
    const int reward = t.reward;
    const int leader = party_leader(taker);

    // The party: the filled slots of the leader's list; a leader listed nowhere is its slot 0.
    int slots[PARTY_SLOTS] = {};
    int filled = 0;
    // Slots keep their positions and gaps stay 0, because slot 0 is later the one that gets full
    // reputation.
    for (int k = 0; k < PARTY_SLOTS; ++k) {
        slots[k] = g_parties[leader].members[k];
        if (!is_character_id(slots[k])) slots[k] = 0;
        if (slots[k] != 0) ++filled;
    }
    if (filled == 0) {
        slots[0] = leader;
        filled = 1;
    }

    // Payment.
    int reward_item = 0;
    char reward_item_name[TASK_COMPOSE_BYTES] = "";
    int leader_share = 0;
    int member_share = 0;
    int paid = 0;
    bool split = false;
    // Rewards from 100000 up are items: 100012 is item 12. The item goes to the taker alone, and
    // an item row that is empty by now gives nothing.
    if (reward >= 100000) {
        const int item = reward - 100000;
        if (item >= 1 && item <= ITEM_LAST_ROW && g_items[item].type != 0) {
            reward_item = item;
            append_table_name(reward_item_name, g_item_names, ITEM_ROWS, item);
            give_item_to_character(item, taker, GIVE_BAG_UNSETTLED);
        }
    } else if (reward > 0) {
        // A town quest whose client names nobody has nobody to pay it.
        GoldPayer payer{town_quest ? t.client : 0};
        if (!town_quest || is_character_id(t.client)) {
            // A delivery pays the taker himself the whole sum, even when he belongs to a party.
            if (kind == TASK_KIND_DELIVERY) {
                paid = payer.pay(taker, reward);
            } else if (filled >= 2) {
                split = true;
                // The leader gets 20 percent first and the rest is split among all filled slots,
                // his own included. For 1000 Gold and three members that is 200, then 800 / 3 =
                // 266 apiece: 466 for the leader and 266 for the others. The 2 Gold lost in
                // rounding are not paid out.
                leader_share = reward * 20 / 100;
                member_share = (reward - leader_share) / filled;
                paid = payer.pay(leader, leader_share);
                for (int m : slots)
                    if (m != 0) paid += payer.pay(m, member_share);
            } else {
                paid = payer.pay(leader, reward);
            }
        }
    }

    // Reputation for every member of the party.
    const int fame = t.repute / 1000000;
    const int evil = t.repute % 1000000 / 10000;
    const int merit = t.repute % 10000 / 100;
    const int client_home_ruler = place_ruler(get_location_place(character_row(t.client).home));
    for (int k = 0; k < PARTY_SLOTS; ++k) {
        const int m = slots[k];
        if (m == 0) continue;
        int grade = merit;
        const int job = job_group(m);
        // Serving members who help a client living under their own ruler gain at least 12 - 10 = 2
        // merit: a stored 10 becomes 12, while a stored 15 becomes 16.
        if (job >= JOB_LORD && job <= JOB_SOLDIER && town_quest && client_home_ruler > 0 &&
            get_force_ruler(m) == client_home_ruler)
            grade = std::max(grade + 1, 12);
        // A player who is only a member of the party is told here, since the messages below are
        // for a player who is the taker.
        if (k != 0 && m == g_player) {
            play_se(SE_TASK_DONE, SE_MODE_NORMAL);
            add_log_message(LOG_KIND_GAIN, "PTリーダーがクエストを達成しました。");
        }
        change_reputation(m, fame, evil, grade - 10, k == 0 ? REPUTATION_OWN : REPUTATION_HALF);
    }

    if (taker == g_player) {
        play_se(SE_QUEST_CLEARED, SE_MODE_NORMAL);
        log_parts(LOG_KIND_GAIN, "クエスト「", title_of(task), "」をクリア！");
        if (reward >= 100000) {
            if (reward_item != 0) log_parts(LOG_KIND_GAIN, reward_item_name, "を共有品にストックしました。");
        } else if (split) {
            char leader_text[32];
            char member_text[32];
            // The leader's figure joins both shares because he is paid once as leader and once as
            // a slot of the party.
            std::snprintf(leader_text, sizeof leader_text, "%d", leader_share + member_share);
            std::snprintf(member_text, sizeof member_text, "%d", member_share);
            log_parts(LOG_KIND_GAIN, "GoldをＰＴメンバーで分配しリーダーは", leader_text, "、他のメンバーは",
                      member_text, "入手しました");
        } else {
            char amount[32];
            // Shows the sum really moved, which is lower than the reward when the client's purse
            // or the receiver's limit cut it.
            std::snprintf(amount, sizeof amount, "%d", paid);
            log_parts(LOG_KIND_GAIN, amount, "Gold入手しました。");
        }
    } else if (is_mission_kind(kind) && g_player > 0 && character_master(g_characters[taker]) == g_player) {
        play_se(SE_TASK_DONE, SE_MODE_NORMAL);
        log_parts(LOG_KIND_DUTY, name_of(taker), "は命じられた任務を終えました。");
    }

    delete_task(task);

    if (taker == g_player) {
        // Has to follow delete_task, as the list takes in rows that still have a code and the
        // player as taker.
        rebuild_player_task_list();
        if (kind != TASK_KIND_DELIVERY && is_character_id(speaker)) {
            const int situation = is_mission_kind(kind) ? SITUATION_MISSION_THANKS : SITUATION_QUEST_THANKS;
            const int bubble = add_speech_bubble(speaker, g_player, "0", 0, situation, 0);
            // add_speech_bubble may give no usable row, so the index is checked before its
            // lifetime is waited for.
            if (bubble >= 1 && bubble < SPEECH_BUBBLE_ROWS)
                wait_for_confirm(g_speech_bubbles[bubble].lifetime, bubble);
        }
    }
}

// Ends a task without its reward; reason decides the message and the loss of merit. The document,
// the gift, the division's member list and the transported Gold are all settled while the row
// still holds its fields.
void abort_task(int task, int reason) {
    if (!is_task_row(task) || g_tasks[task].code <= 0) return;
    TaskRecord& t = g_tasks[task];
    // Copied out because the steps after delete_task still need the taker, and the row is cleared
    // by then.
    const int taker = t.taker;
    const int kind = task_kind(t);
    const bool player_is_taker = taker != 0 && taker == g_player;

    if (kind == TASK_KIND_COURIER || kind == TASK_KIND_ERRAND_LETTER) delete_task_item(t.aux_id);

    if (is_mission_kind(kind)) {
        const CharacterRecord& ch = character_row(taker);
        if (g_player > 0 && !player_is_taker && character_master(ch) == g_player) {
            if (reason == ABORT_IMPOSSIBLE || reason == ABORT_ABANDONED) {
                play_se(SE_DEAL_DONE, SE_MODE_NORMAL);
                log_parts(LOG_KIND_DUTY, name_of(taker), "は任務の達成が不可能になったため中止しました。");
            } else if (reason == ABORT_FAILED) {
                play_se(SE_DEAL_DONE, SE_MODE_NORMAL);
                log_parts(LOG_KIND_FAILURE, name_of(taker), "は任務に失敗しました。");
            } else if (reason == ABORT_CANCELLED) {
                log_parts(LOG_KIND_EVENT, name_of(taker), "は任務を中止しました。");
            }
        } else if (reason == ABORT_CANCELLED && player_is_taker) {
            play_se(SE_GOVERNMENT, SE_MODE_NORMAL);
            add_log_message(LOG_KIND_DUTY, "現在の任務を中止をするようにとの命令です。");
        }
        // Only giving up or failing costs merit, and not for a mission the taker gave himself. A
        // failed development order costs 1 and a failed march 2; abandoning adds 1, so an
        // abandoned march costs 3.
        if ((reason == ABORT_ABANDONED || reason == ABORT_FAILED) && t.client != taker) {
            int grade = 0;
            if ((kind >= TASK_KIND_ORDER_COMMERCE && kind <= TASK_KIND_ORDER_REPAIR) ||
                kind == TASK_KIND_PERSUADE || (kind >= TASK_KIND_ENVOY_GIFT && kind <= 129))
                grade = 1;
            else if (kind >= TASK_KIND_DIVISION_LEADER && kind <= TASK_KIND_CARAVAN)
                grade = 2;
            if (reason == ABORT_ABANDONED) ++grade;
            change_reputation(taker, 0, 0, -grade, REPUTATION_OWN);
        }

        // An envoy's gift goes back to the home place of his master.
        const bool carries_gift =
            kind == TASK_KIND_ENVOY_GIFT || kind == TASK_KIND_ENVOY_ALLIANCE || kind == TASK_KIND_ENVOY_TRUCE;
        // The gift is returned only while the mission is open, not once it has reached the report
        // state.
        if (carries_gift && t.value > 0 && task_state(t) == TASK_STATE_OPEN && is_character_id(taker)) {
            const int gift = t.value;
            const int place = get_location_place(character_row(character_master(ch)).home);
            const bool has_place = place >= 1 && place < AREA_PLACE_ROWS;
            bool returned = has_gold_or_item(gift, taker) != 0;
            CharacterRecord& envoy = g_characters[taker];
            if (gift < 100000) {
                if (has_place) {
                    // An envoy short of the sum hands over what he has: with a gift of 500 and 300
                    // in his purse, 300 is offered to the place, his purse is emptied, and he
                    // still takes the penalty below.
                    const int amount = returned ? gift : envoy.gold;
                    const int moved =
                        payable_gold(amount, envoy.gold, g_area_places[place].gold, PLACE_GOLD_MAX);
                    envoy.gold -= moved;
                    g_area_places[place].gold += moved;
                    if (!returned) envoy.gold = 0;
                }
            } else {
                const int item = gift - 100000;
                if (is_item_row(item) && g_items[item].type != 0) {
                    const int leader = party_leader(taker);
                    if (returned) {
                        if (has_place) move_item(place, taker, item, MOVE_OWN_TO_PLACE_STORE);
                        // Without the task flag it is an ordinary item again, which
                        // delete_task_item leaves alone.
                        set_task_item(g_items[item], 0);
                    } else if (get_container_kind(g_items[item]) == CONTAINER_SHARED_BAG &&
                               g_items[item].owner == leader) {
                        // Carried in his party's bag rather than by him: it goes back all the same.
                        returned = true;
                        if (has_place) move_item(place, leader, item, MOVE_BAG_TO_PLACE_STORE);
                        set_task_item(g_items[item], 0);
                    }
                }
            }
            if (!returned) {
                if (player_is_taker) {
                    play_se(SE_DEAL_DONE, SE_MODE_NORMAL);
                    add_log_message(LOG_KIND_FAILURE, "預かり品が足りないため返却できませんでした。");
                }
                // For a gift that cannot be returned: 8 evil and 4 merit lost, on top of the loss
                // taken above for failing or giving up.
                change_reputation(taker, 0, 8, -4, REPUTATION_OWN);
            }
        }

        if (kind == TASK_KIND_DIVISION_MEMBER && taker != 0) {
            // Strikes the member from the leader's list, so the division does not go on counting a
            // character who has left it.
            const int leader_task = character_row(t.aux_code).task;
            if (is_task_row(leader_task))
                for (int& member : g_tasks[leader_task].members)
                    if (member == taker) member = 0;
        }

        if (kind == TASK_KIND_TRANSPORT && is_character_id(taker)) {
            // The home place is read before the march is dissolved. The cargo in aux_code is then
            // credited to it, up to the limit of its store.
            const int place = get_location_place(g_characters[taker].home);
            if (character_march_kind(g_characters[taker]) == 1) {
                dissolve_march_party(taker, 0);
                show_map_actor(taker);
            }
            add_place_gold(place, t.aux_code);
        }
    }

    if (!player_is_taker) {
        delete_task(task);
    } else {
        static const char* const ENDINGS[4] = {"」の目標が達成不能になりました。", "」を破棄しました。",
                                               "」失敗。", "」中止。"};
        // The endings follow the numbers of the ABORT reasons from 0 to 3, so the two orders must
        // stay the same. An unknown reason reads as a failure.
        const char* ending = reason >= 0 && reason <= 3 ? ENDINGS[reason] : ENDINGS[ABORT_FAILED];
        log_parts(LOG_KIND_EVENT, "クエスト「", title_of(task), ending);
        if (reason >= ABORT_IMPOSSIBLE && reason <= ABORT_FAILED) play_se(SE_DEAL_DONE, SE_MODE_NORMAL);
        delete_task(task);
        rebuild_player_task_list();
    }

    if (is_character_id(taker)) {
        CharacterRecord& ch = g_characters[taker];
        if (ch.task == task) ch.task = 0;
        // Done for any taker, player or not: the thousands group of his activity is reset so that
        // he does not go on working at an ended task.
        ch.activity = set_thousands_group(ch.activity, 0);
    }
}

// Amounts below 100000 are Gold, higher ones item row plus 100000: 100012 asks for item 12. An
// item counts only among the character's own, not in the shared bag, which is why abort_task looks
// there separately.
int has_gold_or_item(int amount, int character) {
    if (!is_character_id(character)) return 0;
    if (amount < 100000) return g_characters[character].gold >= amount ? 1 : 0;
    const int item = amount - 100000;
    if (!is_item_row(item) || g_items[item].type == 0) return 0;
    const ItemRecord& it = g_items[item];
    return get_container_kind(it) == CONTAINER_OWN && it.owner == character ? 1 : 0;
}

// The order matters: the task checks compare masters, rulers and place values, so territory and
// organisation are refreshed before them. A call with enlisting set skips the two territory steps.
void run_rebuild_chain(int enlisting) {
    if (enlisting == 0) {
        refresh_territory_ownership();
        recompute_territory_economy();
    }
    refresh_organisation();
    update_tasks(1);
    refresh_object_links();
}
