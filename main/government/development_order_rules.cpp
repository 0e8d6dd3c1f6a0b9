/*
 * Holds the rules behind development orders, apart from any drawing. A kind 0..7 selects the
 * texts, price and minimum rank, and is passed on as work code kind + 1 where values are read or
 * jobs are made. A screen would call check_development_order to learn whether an order may go
 * ahead and collect_order_executors for the people to offer, then issue_development_order for a
 * subordinate or perform_development_work for the worker's own hour. The last two change shared
 * character records, and neither repeats the full check, so it has to be made first.
 */
#include "government/development_order_rules.h"

#include <cstdio>

#include "characters/character_tables.h"
#include "characters/organisation.h"
#include "field/model/forces.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "field/scene/character_list.h"
#include "field/scene/passing_time.h"
#include "government/development_work.h"
#include "government/officer_jobs.h"
#include "government/territory_economy.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/talk.h"
#include "talk/mission_tasks.h"
#include "talk/speech_bubbles.h"
#include "talk/tasks.h"

namespace {

struct Work {
    const char* menu_name;
    const char* menu_description;
    const char* panel_title;
    const char* panel_label;
    const char* order_ending;  // what the giver's message tells the player to do
};

// Indexed by kind, so the order of rows must match the kind numbers used for price, rank and work
// code. Each order_ending carries the closing quote of the message that issue_development_order
// opens.
const Work kWorks[DEVELOPMENT_KINDS] = {
    {"商業発展", "領地の商業発展を行います", "商業発展", "Commerce", "商業発展を行え」…との事です。"},
    {"農業発展", "領地の農業発展を行います", "食料発展", "Food", "農業発展を行え」…との事です。"},
    {"鍛冶技術発展", "領地の鍛冶技術発展を行います", "工業発展", "Industry",
     "鍛冶技術発展を行え」…との事です。"},
    {"魔法技術発展", "領地の魔法技術発展を行います", "魔法技術発展", "Magic",
     "魔法技術発展を行え」…との事です。"},
    {"医療発展", "領地の医療発展を行います", "医療発展", "Medical", "医療発展を行え」…との事です。"},
    {"治安回復", "領地の治安改善を行います", "治安改善", "Security", "治安回復を行え」…との事です。"},
    {"訓練", "領地の兵士の訓練を行います", "訓練", "SLv", "兵の訓練を行え」…との事です。"},
    {"補修", "領地の防御力の改善を行います", "補修", "THp", "補修を行え」…との事です。"},
};

// Guards the table index. The executor kinds 20 and 21 fail it, so they get empty texts and a
// price of 0.
bool is_kind(int kind) { return kind >= 0 && kind < DEVELOPMENT_KINDS; }
bool is_place(int place) { return place >= 1 && place <= AREA_PLACE_LAST; }

// Candidates of every executor list: real, standing characters not busy with a task.
bool may_execute(int c) {
    if (c == OFFICER_STAND_IN_ID || !is_character_organised(c)) return false;
    const CharacterRecord& ch = g_characters[c];
    if (ch.kind == CHARACTER_KIND_TEMPLATE || ch.kind == CHARACTER_KIND_TEMPORARY) return false;
    if (g_character_stats[c].current_hp < 1) return false;
    // This flag removes a character from the list in both modes, whereas holding a task merely
    // greys him in order mode.
    return hundreds_pair(ch.talk_flags) != 1;
}

// Counts filled slots, those with an item id above 0; an envoy whose count reaches OWN_ITEM_SLOTS
// is greyed.
int own_item_count(int c) {
    int n = 0;
    for (int item : g_character_items[c].own)
        if (item > 0) ++n;
    return n;
}

}  // namespace

const char* development_menu_name(int kind) { return is_kind(kind) ? kWorks[kind].menu_name : ""; }
const char* development_menu_description(int kind) {
    return is_kind(kind) ? kWorks[kind].menu_description : "";
}
const char* development_panel_title(int kind) { return is_kind(kind) ? kWorks[kind].panel_title : ""; }
const char* development_panel_label(int kind) { return is_kind(kind) ? kWorks[kind].panel_label : ""; }

// The price the order screen shows and tests. perform_development_work tests development_gold_cost
// instead, which also depends on the worker.
int development_order_gold(int kind) {
    if (!is_kind(kind)) return 0;
    return kind <= 4 ? DEVELOPMENT_GOLD_COST : DEVELOPMENT_GOLD_COST_LOW;
}

// Kinds 5 and 7 fall through to 0, so they set no minimum.
int order_executor_min_rank(int kind) {
    if ((kind >= 0 && kind <= 4) || kind == ORDER_EXECUTOR_RECRUIT || kind == ORDER_EXECUTOR_ENVOY)
        return RANK_KNIGHT;
    if (kind == 6) return RANK_SERGEANT;
    return 0;
}

int order_executor_sort_column(int kind) { return kind == 5 || kind == 6 ? 50 : 51; }

// Later tests overwrite earlier ones, so the last failure decides what the official says: a place
// with 40 Resource whose value is also at its cap gives situation 93, not 91. The place and kind
// are checked first because the tests below index tables with them.
DevelopmentOrderCheck check_development_order(int place, int kind, int mode, int executor) {
    DevelopmentOrderCheck check{
        0, mode == DEVELOPMENT_MODE_ORDER ? DEVELOPMENT_SITUATION_ORDER : DEVELOPMENT_SITUATION_OWN_WORK};
    if (!is_place(place) || !is_kind(kind)) return DevelopmentOrderCheck{1, check.situation};
    // Only the unnamed officer uses up one of the place's orders; a named executor is not held to
    // that count.
    if (mode == DEVELOPMENT_MODE_ORDER && executor == 0 && get_place_order_count(place) == 0)
        check = {1, DEVELOPMENT_SITUATION_NO_OFFICER};
    if (get_place_resource(place) < DEVELOPMENT_RESOURCE_COST) check = {1, DEVELOPMENT_SITUATION_NO_RESOURCE};
    if (g_area_places[place].gold < development_order_gold(kind)) check = {1, DEVELOPMENT_SITUATION_NO_GOLD};
    if (development_value(place, kind + 1) >= development_value_cap(place, kind + 1))
        check = {1, DEVELOPMENT_SITUATION_AT_CAP};
    return check;
}

int collect_order_executors(const DomainMenuContext& context, int kind, int mode, ListEntry* entries) {
    int n = 0;
    const int place = context.place;
    const int ruler = is_place(place) ? g_area_places[place].ruler : 0;
    const int min_rank = order_executor_min_rank(kind);
    // Stops one row short of the capacity to leave room for the closing row with id 0.
    for (int c = 1; c <= CHARACTER_LAST && n < CHARACTER_LIST_CAPACITY - 1; ++c) {
        if (!may_execute(c)) continue;
        const CharacterRecord& ch = g_characters[c];
        // Own work asks for party membership alone; place, rank, injury and tasks are not looked
        // at.
        if (mode == DEVELOPMENT_MODE_OWN_WORK) {
            if (is_in_player_party(c) == 1) entries[n++] = ListEntry{c, 0};
            continue;
        }
        if (!is_place(place) || get_location_place(ch.home) != place || get_force_ruler(c) != ruler) continue;
        if (c == context.commander || character_master(ch) != context.commander) continue;
        if (character_status(ch, STATUS_INJURY) != 0) continue;
        // Leading his own party (party equal to his id) or having none is fine; membership in
        // someone else's greys him.
        const bool greyed = ch.task > 0 || (ch.party != c && ch.party != 0) ||
                            character_rank(ch) < min_rank ||
                            (kind == ORDER_EXECUTOR_ENVOY && own_item_count(c) >= OWN_ITEM_SLOTS);
        entries[n++] = ListEntry{c, greyed ? 1 : 0};
    }
    entries[n] = ListEntry{0, 0};
    return n;
}

// Bad ids return 0 silently, before any table is indexed. Price, Resource and cap are not tested
// here; the caller does that with check_development_order.
int issue_development_order(int giver, int kind, int place, int executor) {
    if (!is_character_id(giver) || !is_kind(kind) || !is_place(place) || executor < 0 ||
        executor > CHARACTER_LAST)
        return 0;
    const bool by_player = giver == g_player;
    char line[160];
    if (executor == 0) {
        if (create_officer_job(giver, place, place, kind + 1, 0) == 0) {
            play_se(SE_REFUSED, SE_MODE_NORMAL);
            return 0;
        }
        if (by_player) add_log_message(0, "士官某に命令を出しました。");
        return 1;
    }
    // The task row is made before the character is touched, so a failure leaves him without task
    // or flag.
    const int task = create_mission_task(executor, giver, place, kind + 1, 0);
    if (task == 0) {
        play_se(SE_REFUSED, SE_MODE_NORMAL);
        return 0;
    }
    if (executor == g_player) {
        play_se(SE_GOVERNMENT, SE_MODE_NORMAL);
        std::snprintf(line, sizeof line, "%.32s様から命令です。「%.32sにて%s", g_character_names[giver],
                      g_place_names[place], kWorks[kind].order_ending);
        add_log_message(3, line);
    } else if (by_player) {
        std::snprintf(line, sizeof line, "%.32sに命令を出しました。", g_character_names[executor]);
        add_log_message(0, line);
    }
    CharacterRecord& ch = g_characters[executor];
    ch.task = task;
    set_character_under_orders(ch);
    // Rebuilt after the new task is on the player's record.
    if (executor == g_player) rebuild_player_task_list();
    return 1;
}

void perform_development_work(int place, int worker, int official, int work) {
    if (!is_place(place) || !is_character_id(worker) || work < 1 || work > 8) return;
    CharacterRecord& ch = g_characters[worker];
    // Set before time passes, because the hourly step finds the work to apply through this code.
    set_character_ordered_work(ch, work);
    if (g_area_places[place].gold < development_gold_cost(worker, work)) {
        play_se(SE_DEAL_DONE, SE_MODE_NORMAL);
        add_log_message(1, "Ｇｏｌｄが足りないため実行できません");
    } else if (pass_time(1) == 0 && character_ordered_work(ch) == 0 && is_character_id(official)) {
        add_speech_bubble(official, worker, "0", 0, DEVELOPMENT_LINE_WORK_DONE, 0);
    }
    recompute_territory_economy();
    // Reached with too little Gold as well, so no work code is left behind for a later hour.
    set_character_ordered_work(ch, 0);
    g_close_menus = 1;
}

int ordered_development_kind(int character) {
    if (!is_character_id(character)) return -1;
    const int task = g_characters[character].task;
    if (task < 1 || task >= TASK_ROWS) return -1;
    // A mission of kind 106 gives 106 - 101 = 5; missions outside the eight development kinds end
    // as -1.
    const int kind = millions_part(g_tasks[task].code) - TASK_KIND_ORDER_COMMERCE;
    return is_kind(kind) ? kind : -1;
}
