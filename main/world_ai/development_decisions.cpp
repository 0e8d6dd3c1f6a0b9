/*
 * Makes a lord's decisions for his home place: development work, store purchases, garrison
 * upgrades and recruits, and orders to subordinates. The decisions share one LordDecisionContext,
 * whose res_budget is drawn down by development and unit work, while home gold is read afresh
 * through home_gold. The decide functions and give_daily_orders are gated by the hour, the lord's
 * hourly latch and a valid home, and then pass the work to narrower helpers. Unit raising needs a
 * UnitRaisePlan filled first by choose_unit_lines and the class counts, since raise_unit_of_class
 * picks from the one and adds to the other. Errands go through choose_agent, create_mission_task
 * and hand_over_order in that order, and a 0 from either of the first two drops the errand.
 */
#include "world_ai/development_decisions.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "characters/home_index.h"
#include "field/model/forces.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "government/development_order_rules.h"
#include "government/soldier_units.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/shop_stock.h"
#include "kit.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "state/field.h"
#include "state/items.h"
#include "state/talk.h"
#include "talk/mission_tasks.h"
#include "talk/tasks.h"
#include "world_ai/cell_picks.h"

namespace {

constexpr int DEVELOPMENT_BUDGET = 50;
constexpr int UPGRADE_BUDGET = 5;
constexpr int RAISE_BUDGET = 10;
constexpr int SECURITY_LIMIT = 3000;
constexpr int PATROL_DANGER_FLOOR = 10;
constexpr int GUARD_UNIT_TYPE = 84;
constexpr int FUGITIVE_TYPE_A = 92;
constexpr int FUGITIVE_TYPE_B = 93;
constexpr int STORE_BUYER = 16;
constexpr int ORDER_LOG_COLOUR = 3;
constexpr int PLACE_INT_RARITY_LEVEL = 8;  // the word compared whole with an item's rarity

// Tried in this order by decide_store_purchases, so when gold runs short the types at the front
// are stocked first.
constexpr int STORE_ITEM_TYPES[] = {16, 17, 19, 28, 20, 21, 34, 35, 127, 94, 18, 24, 122, 26, 159};

// The unit lines: class and unit types in order (0 ends a line), and the line whose type an
// empty line takes (-1: it stays empty).
struct UnitLine {
    int unit_class;
    int types[4];
    int fallback;
};
constexpr int LINE_A = 0;
constexpr int LINE_B = 1;
constexpr int LINE_C = 2;
constexpr int LINE_H = 7;
constexpr int LINE_I = 8;
// Within a line a later type is preferred, because choose_unit_lines keeps the last one the place
// can raise. Lines A and B have no fallback themselves, so a fallback is never more than one step
// long.
constexpr UnitLine UNIT_LINES[UNIT_LINE_COUNT] = {
    {0, {8, 10, 40, 41}, -1},     {1, {9, 11, 42, 43}, -1},     {0, {17, 44, 45, 0}, LINE_A},
    {1, {12, 48, 49, 0}, LINE_B}, {1, {13, 50, 51, 0}, LINE_B}, {1, {14, 52, 53, 0}, LINE_B},
    {1, {15, 54, 55, 0}, LINE_B}, {2, {16, 46, 47, 0}, LINE_A}, {3, {56, 57, 58, 0}, LINE_B},
};

// The id is tested first because it indexes g_characters; an actor that is no character counts as
// not clear, and the decision is skipped.
bool latch_clear(const LordDecisionContext& context) {
    return is_character_id(context.actor) && hourly_latch(g_characters[context.actor]) == 0;
}

// Guards the indexing of the place tables; callers test it before they use economy() or
// g_area_places.
bool valid_home(const LordDecisionContext& context) {
    return context.home_place >= 1 && context.home_place <= AREA_PLACE_LAST;
}

const PlaceEconomyRecord& economy(const LordDecisionContext& context) {
    return g_place_economy[context.home_place];
}

// The value and the limit of development kind 0 .. 7.
int development_value(const LordDecisionContext& context, int kind) {
    switch (kind) {
        case 5: return context.development[DEV_SECURITY];
        case 6: return context.development[DEV_SLV];
        case 7: return context.development[DEV_THP];
        default: return kind >= 0 && kind <= 4 ? context.development[kind] : 0;
    }
}

// Reads the place's economy row, so the home must be valid. An unknown kind has value 0 and limit
// 0, which below_limit reports as not below.
int development_limit(const LordDecisionContext& context, int kind) {
    const PlaceEconomyRecord& e = economy(context);
    switch (kind) {
        case 0: return e.commerce_cap;
        case 1: return e.food_cap;
        case 2: return e.industry_cap;
        case 3: return e.magic_cap;
        case 4: return e.medicine_cap;
        case 5: return SECURITY_LIMIT;
        case 6: return e.soldier_level_cap;
        case 7: return e.territory_hp_cap;
        default: return 0;
    }
}

bool below_limit(const LordDecisionContext& context, int kind) {
    return development_value(context, kind) < development_limit(context, kind);
}

// Spends the budget without testing it or the agent; the checks on gold, limits and budget belong
// to the callers.
void give_development_work(LordDecisionContext& context, int kind) {
    const int agent = choose_agent(context, kind, 0);
    issue_development_order(context.actor, kind, context.home_place, agent);
    context.res_budget -= DEVELOPMENT_BUDGET;
}

// Buys items of the type for the store; 0 when an item could not be made, which ends the
// purchases of the frame.
int buy_items_of_type(int item_type, LordDecisionContext& context) {
    if (!is_item_type_row(item_type) || item_type >= RECIPE_ROWS || !valid_home(context)) return 1;
    const RecipeRecord& recipe = g_recipes[item_type];
    const ItemTypeRecord& type = g_item_types[item_type];
    // Types whose facility is below 10000 are passed over, as are those of rarity 7 and up. The
    // result is 1, so the caller goes on to the next type.
    if (recipe.facility / 10000 == 0 || type.rarity >= 7) return 1;
    const int home = context.home_place;
    // Rarity 1 and 2 need no level; from 3 to 6 the place's level must be at least the rarity, so
    // a rarity 5 type is refused at level 4.
    if (type.rarity >= 3 && g_area_places[home][PLACE_INT_RARITY_LEVEL] < type.rarity) return 1;
    const int limit = recipe.material_class == 6 ? 3 : (recipe.material_class == 5 ? 10 : 30);
    int held = 0;
    // The count stops at the first empty slot, so it relies on the store being filled from the
    // front without gaps.
    for (int i = 0; i < PLACE_STORE_SLOTS && g_place_stores[home][i] != 0; ++i) {
        const int item = g_place_stores[home][i];
        if (!is_item_row(item)) continue;
        const ItemRecord& it = g_items[item];
        if (it.type == item_type && get_container_kind(it) == CONTAINER_PLACE_STORE && !is_item_locked(it))
            ++held;
    }
    // Gold is read again on every pass because each purchase lowers it. With a limit of 10 and 8
    // held, at most 2 are bought; with 20500 gold and a price of 800, one purchase leaves 19700
    // and the loop ends.
    for (int bought = 0; held + bought < limit && home_gold(context) >= 20000; ++bought) {
        const int price = compute_trade_price(TRADE_PLACE_PRICE, home, type, STORE_BUYER);
        if (home_gold(context) < price) return 1;
        // The place pays only for an item that was made.
        if (create_item(item_type, home, CREATE_ITEM_PLACE_STORE) == 0) return 0;
        add_home_gold(context, -price);
    }
    return 1;
}

// The first line listing each unit type (-1: none), looked up per unit row by the raising count.
constexpr int LINE_TYPE_LIMIT = 64;
// Built at compile time, where a type of 64 or more in UNIT_LINES would be an out-of-range index
// and stop the build. Raise LINE_TYPE_LIMIT when adding such a type.
constexpr std::array<signed char, LINE_TYPE_LIMIT> LINE_OF_TYPE = [] {
    std::array<signed char, LINE_TYPE_LIMIT> lines{};
    lines.fill(-1);
    // Runs from the last line to the first so that, if two lines listed the same type, the earlier
    // line would overwrite the later.
    for (int l = UNIT_LINE_COUNT - 1; l >= 0; --l)
        for (int t : UNIT_LINES[l].types)
            if (t > 0) lines[t] = static_cast<signed char>(l);
    return lines;
}();
static_assert(LINE_OF_TYPE[8] == LINE_A && LINE_OF_TYPE[56] == LINE_I && LINE_OF_TYPE[0] == -1);

// The range test keeps types such as the guard unit's 84 from reading past the table; they belong
// to no line and are left out of the class counts.
int line_of_type(int unit_type) {
    if (unit_type <= 0 || unit_type >= LINE_TYPE_LIMIT) return -1;
    return LINE_OF_TYPE[unit_type];
}

// The steps every daily order shares once its task row exists.
void hand_over_order(const LordDecisionContext& context, int agent, int task, const char* words) {
    // The task and the under-orders state are set for any agent; the sound, the log line and the
    // rebuilt task list follow only when the agent is the player.
    CharacterRecord& ch = g_characters[agent];
    ch.task = task;
    set_character_under_orders(ch);
    if (agent != g_player) return;
    play_se(SE_GOVERNMENT, SE_MODE_NORMAL);
    char text[MESSAGE_LOG_BYTES];
    // The format opens the quotation bracket and leaves it open, so the words passed in must hold
    // the closing one.
    std::snprintf(text, sizeof text, "%.32s様から命令です。「%s", g_character_names[context.actor], words);
    add_log_message(ORDER_LOG_COLOUR, text);
    rebuild_player_task_list();
}

// Two guard units of type 84 for an agent who carries no soldiers.
void send_guards(int agent) {
    // An agent who already has any unit gets none, so repeated orders don't pile up guards.
    if (g_followers[agent].count != 0) return;
    create_soldier_unit(agent, GUARD_UNIT_TYPE, UNIT_MODE_MERCENARY);
    create_soldier_unit(agent, GUARD_UNIT_TYPE, UNIT_MODE_MERCENARY);
    if (agent == g_player) add_log_message(ORDER_LOG_COLOUR, "上司より衛兵が派遣されました");
}

// The kind is the part of the code above the millions: a code of 31000005 gives 31. A task id
// outside the table gives 0.
int task_kind_of(int task) { return task >= 1 && task <= TASK_LAST ? g_tasks[task].code / 1000000 : 0; }

int danger_level_at(int world_cell) {
    const int region = get_danger_region(world_cell);
    if (region < 0 || region >= DANGER_GRID_INTS) return 0;
    // The level is the three digits above the lowest three: 4012345 gives 4012, and then 12.
    return g_danger_grid[region] / 1000 % 1000;
}

}  // namespace

int order_development_kind(LordDecisionContext& context, int kind) {
    if (kind < 0 || kind > 7 || !valid_home(context)) return 0;
    const int gold = home_gold(context);
    if (kind == 7) {
        const int thp = development_value(context, 7);
        // Kind 7 has a lower gold floor than the others: up to 1499 it is ordered from 10000 gold,
        // above that only from 20000. At 1500 with 15000 gold it is refused, at 1499 with the same
        // gold it goes ahead if the limit is higher.
        if ((thp > 1499 && gold < 20000) || gold < 10000 || thp >= development_limit(context, 7)) return 0;
    } else if (gold < 20000 || !below_limit(context, kind)) {
        return 0;
    }
    give_development_work(context, kind);
    return 1;
}

// Gives at most one order per call. Mode 1 considers only kinds 7 and 6; any other mode runs
// through the whole list.
void decide_development(int mode, LordDecisionContext& context) {
    if (!latch_clear(context) || !valid_home(context)) return;
    if (g_clock_hour < 9 || g_clock_hour > 16) return;
    const int gold = home_gold(context);
    // The 10000 floor lets kind 7 through; the other kinds test for 20000 themselves further down.
    // An order costs 50, so the budget floor of 100 leaves at least 50 after it.
    if (gold < 10000 || context.res_budget < 100 || is_place_besieged(context.home_place)) return;
    if (mode == 1) {
        if (order_development_kind(context, 7) == 1) return;
        if (gold >= 20000 && below_limit(context, 6)) give_development_work(context, 6);
        return;
    }
    if (below_limit(context, 7) && order_development_kind(context, 7) == 1) return;
    const int security = context.development[DEV_SECURITY];
    // Security below 2000 comes before the priority list; between 2000 and the limit it waits
    // until everything in the list is full.
    if (security < 2000 && gold >= 20000) {
        give_development_work(context, 5);
        return;
    }
    // The first kind below its limit takes the order, so a later one gets nothing until those
    // before it are full or the earlier ones' limits are reached.
    static constexpr int kPriority[] = {6, 1, 4, 0, 2, 3};
    for (int kind : kPriority) {
        if (below_limit(context, kind) && gold >= 20000) {
            give_development_work(context, kind);
            return;
        }
    }
    if (security < SECURITY_LIMIT && gold >= 20000) give_development_work(context, 5);
}

void decide_store_purchases(LordDecisionContext& context) {
    if (!latch_clear(context) || !valid_home(context) || g_clock_hour != 9) return;
    // An occupied last slot means the store is full, which again relies on slots being filled from
    // the front.
    if (home_gold(context) < 20000 || g_place_stores[context.home_place][PLACE_STORE_SLOTS - 1] != 0) return;
    for (int t : STORE_ITEM_TYPES)
        if (buy_items_of_type(t, context) == 0) return;
}

void buy_store_item_type(int item_type, LordDecisionContext& context) {
    buy_items_of_type(item_type, context);
}

void decide_unit_upgrades(LordDecisionContext& context) {
    if (!latch_clear(context) || !valid_home(context) || g_clock_hour != 9) return;
    if (context.res_budget < 100 || home_gold(context) < 25000) return;
    const int home = context.home_place;
    const int owner = GARRISON_OWNER_BASE + home;
    const int slv = get_place_soldier_level(home);
    // Tested after each promotion or training, since both can lower the gold and always take 5
    // from the budget; one unit may get both and cost 10.
    auto spent_out = [&] { return context.res_budget < 100 || home_gold(context) < 25000; };
    // The garrison's units in row order, taken before any changes: promoting or training a
    // unit keeps its owner and raises or frees no unit.
    std::vector<int> rows;
    for (int u = first_unit_of_owner(owner); u != 0; u = next_unit_of_owner(u)) rows.push_back(u);
    std::sort(rows.begin(), rows.end());
    for (int u : rows) {
        const SoldierUnitRecord& unit = g_soldier_units[u];
        if (can_raise_unit_type(soldier_unit_type(unit), home, RAISE_CHECK_PROMOTE) == 1) {
            promote_soldier_unit(u, home);
            context.res_budget -= UPGRADE_BUDGET;
            if (spent_out()) return;
        }
        // Read again after the promotion, because unit refers to the live row and its type may
        // have changed; the training cost must be that of the present type.
        const int type = soldier_unit_type(unit);
        if (type <= 0 || type >= UNIT_TYPE_ROWS) continue;
        if (soldier_unit_level(unit) < slv && home_gold(context) >= g_unit_types[type].cost / 5) {
            train_soldier_unit(u, home);
            context.res_budget -= UPGRADE_BUDGET;
            if (spent_out()) return;
        }
    }
}

// Fills the type each line would raise at this place. The last listed type that passes wins, so a
// place able to raise 8 and 40 but not 41 gets 40 for the first line.
void choose_unit_lines(UnitRaisePlan& plan, int place) {
    for (int l = 0; l < UNIT_LINE_COUNT; ++l) {
        plan.line_types[l] = 0;
        for (int t : UNIT_LINES[l].types)
            if (t > 0 && can_raise_unit_type(t, place, RAISE_CHECK_LISTED) == 1) plan.line_types[l] = t;
    }
    // Needs the first loop to be finished for lines A and B. If the fallback line is itself empty,
    // the line stays at 0 and raise_unit_of_class raises nothing from it.
    for (int l = 0; l < UNIT_LINE_COUNT; ++l)
        if (plan.line_types[l] == 0 && UNIT_LINES[l].fallback >= 0)
            plan.line_types[l] = plan.line_types[UNIT_LINES[l].fallback];
}

void decide_unit_raising(LordDecisionContext& context) {
    if (!valid_home(context)) return;
    const int home = context.home_place;
    const PlaceEconomyRecord& e = economy(context);
    const int garrison = e.garrison_units;
    const int with_away = garrison + e.officer_units;
    if (garrison >= 100 || get_place_call_up_capacity(home) < 1 || !latch_clear(context)) return;
    // At 9 a garrison of any size below 100 may go on; at the other hours from 7 to 22 only one
    // below 20. At 15 o'clock 19 units pass and 20 do not.
    if (g_clock_hour < 7 || g_clock_hour > 22 || (g_clock_hour != 9 && garrison >= 20)) return;
    const int gold = home_gold(context);
    if (garrison >= 25 && gold <= 30000) return;
    if (context.res_budget < 50 || e.income < 30000 || gold < 10000 || is_place_besieged(home)) return;
    if (context.policy == POLICY_DOMESTIC && with_away >= 25) return;
    // Units away with officers count too, so the place stops at 30 in all, or 50 when
    // border_threat is 1. This is tested once before the raising; raise_unit_of_class has its own
    // ceiling of 60.
    if (with_away >= (e.border_threat == 1 ? 50 : 30)) return;

    UnitRaisePlan plan{};
    choose_unit_lines(plan, home);
    // The place's garrison units count, and the units of every character whose home lies in
    // the place.
    auto count_units_of = [&](int owner) {
        for (int u = first_unit_of_owner(owner); u != 0; u = next_unit_of_owner(u)) {
            const int line = line_of_type(soldier_unit_type(g_soldier_units[u]));
            if (line >= 0) ++plan.class_counts[UNIT_LINES[line].unit_class];
        }
    };
    count_units_of(GARRISON_OWNER_BASE + home);
    for (int c = next_homed_in_place(home, 0); c != 0; c = next_homed_in_place(home, c)) count_units_of(c);
    // Points into the plan, so wants sees every count that raise_unit_of_class adds and the
    // balance shifts within the loop.
    const int* c = plan.class_counts;
    // Keeps classes 0 and 1 level and classes 2 and 3 near a fifth of them, in whole-number
    // division. With counts 10, 10, 1, 2 only class 2 is wanted, as 1 is below 10 / 5; once it is
    // 2, class 0 is wanted again, then class 1.
    auto wants = [&](int k) {
        switch (k) {
            case 0: return c[0] <= c[1] && c[0] / 5 <= c[2] && c[0] / 5 <= c[3];
            case 1: return c[1] < c[0] && c[1] / 5 <= c[2] && c[1] / 5 <= c[3];
            case 2: return c[2] < c[0] / 5 && c[2] < c[1] / 5 && c[2] <= c[3];
            default: return c[3] < c[0] / 5 && c[3] < c[1] / 5 && c[3] < c[2];
        }
    };
    for (int pass = 0; pass < 5; ++pass) {
        for (int k = 0; k < UNIT_CLASS_COUNT; ++k) {
            // The limit of five calls matters because a result of 0 leaves the counts unchanged
            // and the class still wanted; a retry may draw another line. A 2 means the place can
            // raise no more and ends all passes.
            for (int call = 0; call < 5 && wants(k); ++call)
                if (raise_unit_of_class(plan, context, k) == 2) return;
        }
    }
}

// Returns 2 when the place may raise nothing further, 0 when the drawn line has no type to raise,
// and 1 when a unit was raised. Only 1 costs budget and adds to the class count.
int raise_unit_of_class(UnitRaisePlan& plan, LordDecisionContext& context, int unit_class) {
    if (!valid_home(context) || unit_class < 0 || unit_class >= UNIT_CLASS_COUNT) return 2;
    const int home = context.home_place;
    const PlaceEconomyRecord& e = economy(context);
    if (e.garrison_units + e.officer_units >= 60 || get_place_call_up_capacity(home) < 1 ||
        context.res_budget < 50 || e.income < 30000 || home_gold(context) < 10000)
        return 2;
    // The default serves class 2, which has a single line; class 3 also has one, and classes 0 and
    // 1 draw among theirs.
    int line = LINE_H;
    if (unit_class == 0) {
        // GetRand includes its upper bound, so 0 to 199 divided by 100 gives 0 or 1 with even
        // chance.
        line = GetRand(199) / 100 == 0 ? LINE_A : LINE_C;
    } else if (unit_class == 1) {
        static constexpr int kLines[] = {LINE_B, 3, 4, 5, 6};
        const int pick = GetRand(499) / 100;
        line = kLines[pick >= 0 && pick <= 4 ? pick : 0];
    } else if (unit_class == 3) {
        line = LINE_I;
    }
    const int type = plan.line_types[line];
    if (type <= 0 || can_raise_unit_type(type, home, RAISE_CHECK_NEW) != 1) return 0;
    raise_garrison_unit(type, home);
    context.res_budget -= RAISE_BUDGET;
    ++plan.class_counts[unit_class];
    return 1;
}

// The hour and latch are tested here and not in the three orders, which would act at any hour if
// called directly.
void give_daily_orders(LordDecisionContext& context) {
    if (g_clock_hour != 9 || !latch_clear(context) || !valid_home(context)) return;
    order_patrol(context);
    order_summons(context);
    order_fugitive_arrest(context);
}

void order_patrol(LordDecisionContext& context) {
    if (!valid_home(context)) return;
    const int home = context.home_place;
    int danger = danger_level_at(g_area_places[home].site);
    for (int i = 0; i < SUBORDINATE_LIST_SIZE && context.members[i].id != 0; ++i) {
        const int task = g_characters[context.members[i].id].task;
        // Patrols already under way by the lord's subordinates are taken off the danger. With a
        // level of 25 and one patrol worth 18, 7 is left, below the floor of 10, and no further
        // patrol is sent.
        if (task_kind_of(task) == TASK_KIND_ERRAND_PATROL) danger -= g_tasks[task].objective / 1000 % 1000;
    }
    if (danger < PATROL_DANGER_FLOOR) return;
    const int agent = choose_agent(context, AGENT_PATROL, 0);
    if (agent == 0) return;
    const int task = create_mission_task(agent, context.actor, home, 30, 0);
    if (task == 0) return;
    char words[MESSAGE_LOG_BYTES];
    std::snprintf(words, sizeof words, "%.32s付近を哨戒せよ。」…との事です", g_place_names[home]);
    hand_over_order(context, agent, task, words);
    send_guards(agent);
}

void order_summons(LordDecisionContext& context) {
    // Draws from 0 to 1000 and goes on at 500 or less, so about half the calls end here before the
    // character table is searched.
    if (GetRand(1000) > 500) return;
    const int recipient = pick_summons_target(context);
    if (recipient == 0) return;
    const int agent = choose_agent(context, AGENT_ERRAND, 0);
    if (agent == 0 || g_characters[agent].task != 0) return;
    const int task = create_mission_task(agent, context.actor, context.home_place, 31, 0);
    if (task == 0) return;
    TaskRecord& t = g_tasks[task];
    t.aux_id = recipient;
    t.aux2 = recipient;
    t.aux3 = TASK_KIND_ERRAND_LETTER;
    t.aux_code = 0;
    hand_over_order(context, agent, task, "伝えたい事があるので至急来るように。」…との事です");
}

void order_fugitive_arrest(LordDecisionContext& context) {
    if (GetRand(1000) > 500) return;
    const int place = pick_nearby_place(context);
    if (place == 0) return;
    const int agent = choose_agent(context, AGENT_ERRAND, 0);
    if (agent == 0 || g_characters[agent].task != 0) return;
    const int fugitive = GetRand(199) / 100 == 0 ? FUGITIVE_TYPE_A : FUGITIVE_TYPE_B;
    // Without a free public cell the pick falls back to nobody's home (0): no hunt then, as
    // the hunter would have nowhere to go.
    const int cell = pick_public_area_cell(0, place, 1);
    // Tested before create_mission_task so that no task row is taken for a hunt that is dropped.
    if (cell == 0) return;
    const int task = create_mission_task(agent, context.actor, place, 33, 0);
    if (task == 0) return;
    TaskRecord& t = g_tasks[task];
    t.value = cell;
    t.aux_id = fugitive;
    t.aux_code = 4000000;
    hand_over_order(context, agent, task, "逃亡犯を逮捕または討て。」…との事です");
    send_guards(agent);
}

int pick_summons_target(const LordDecisionContext& context) {
    if (!valid_home(context)) return 0;
    const int site = g_area_places[context.home_place].site;
    // Static, so its contents are shared between calls; n starts at 0 each time and only entries
    // below it are read.
    static int candidates[CHARACTER_ROWS];
    int n = 0;
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        const CharacterRecord& ch = g_characters[c];
        // The job first: few characters are lords, and the others' rows are read no further.
        const int job = character_job(ch);
        if (job < JOB_LORD || job > JOB_MONARCH) continue;
        if (ch.state <= 0 || ch.kind != CHARACTER_KIND_PERSON || c == context.actor) continue;
        const int stance = get_character_stance(c, context.actor);
        if (stance != STANCE_FRIENDLY && stance != STANCE_ALLIED) continue;
        const int their_home = get_location_place(ch.home);
        // Distances are divided by 32 before the comparison: 6399 is still in reach, 6400 is not.
        if (location_distance(area_place_row(their_home).site, site) / 32 >= 200) continue;
        candidates[n++] = c;
    }
    if (n == 0) return 0;
    return n == 1 ? candidates[0] : candidates[GetRand(n - 1)];
}

int pick_nearby_place(const LordDecisionContext& context) {
    if (!valid_home(context)) return 0;
    const int site = g_area_places[context.home_place].site;
    int candidates[LAST_TERRITORY_PLACE + 1];
    int n = 0;
    for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p) {
        const int kind = g_area_places[p].kind;
        if ((kind != PLACE_KIND_CASTLE && kind != PLACE_KIND_TOWN) || p == context.home_place) continue;
        if (location_distance(g_area_places[p].site, site) / 32 < 128) candidates[n++] = p;
    }
    // Needs at least two castles or towns in range; with fewer the result is 0, which
    // order_fugitive_arrest takes as no hunt.
    return n < 2 ? 0 : candidates[GetRand(n - 1)];
}
