#include "world_ai/npc_ai.h"

#include "characters/home_index.h"
#include "battle/party_services.h"
#include "campaigns/divisions.h"
#include "characters/map_actors.h"
#include "characters/organisation.h"
#include "characters/superiors_index.h"
#include "characters/trait_queries.h"
#include "field/model/location.h"
#include "field/model/march_index.h"
#include "field/model/passability.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "field/scene/contact.h"
#include "field/scene/map_changes.h"
#include "field/scene/movement.h"
#include "items/item_tables.h"
#include "shell/message_log.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "state/talk.h"
#include "talk/inns.h"
#include "talk/tasks.h"
#include "world_ai/characters_by_map.h"
#include "world_ai/daily_routine.h"
#include "world_ai/division_ai.h"
#include "world_ai/errands.h"
#include "world_ai/lord_decisions.h"
#include "world_ai/movement.h"
#include "world_ai/persuasion_errands.h"
#include "world_ai/repair_trips.h"
#include "world_ai/road_network.h"
#include "world_ai/self_equipping.h"
#include "world_ai/shopping_trips.h"
#include "world_ai/town_errands.h"

namespace {

constexpr int STAY_RESTING = 999;
constexpr int ORDER_COST = 5000;
constexpr int ORDER_COST_LOW = 2500;  // orders 106, 107 and 108
constexpr int ORDER_DISCOUNT_TRAIT = 41;
constexpr int ORDER_MIN_RESOURCE = 50;
constexpr int DIVISION_WORK_BASE = 100;  // work group = task kind - 100 (80, 81 for divisions)
constexpr int SE_DIVISION_READY = 102;
constexpr int ENTRANCE_SUBTYPE = 7;
constexpr int MEAL_TICK = 1;

bool is_walking_kind(int k) {
    return k == ACTIVITY_ROUTE || k == ACTIVITY_WAITING || k == ACTIVITY_AUTO_TRAVEL;
}

int task_kind_of(int task) {
    if (task < 1 || task >= TASK_ROWS) return 0;
    return g_tasks[task].code / 1000000;
}

int wrap_counter(int value, int last) {
    ++value;
    if (value > last) value = 0;
    if (value < -1) value = last;
    return value;
}

// Advances the phase; true when it wraps to 0 (the character's turn).
bool advance_phase(CharacterStatsRecord& st) {
    const int phase = wrap_counter(ai_pacing_phase(st), AI_TURN_PHASES - 1);
    set_ai_pacing_phase(st, phase);
    return phase == 0;
}

void advance_routine_counters(CharacterStatsRecord& st) {
    const int routine = wrap_counter(ai_pacing_routine(st), AI_ROUTINE_WRAP);
    set_ai_pacing_routine(st, routine);
    if (routine == 0) set_ai_pacing_hour(st, wrap_counter(ai_pacing_hour(st), AI_HOUR_WRAP));
}

// The end of a stretch of work: the walker comes back and the character is free again.
void finish_work(int i) {
    CharacterRecord& ch = g_characters[i];
    set_character_ordered_work(ch, 0);
    ch.state = CHARACTER_STATE_NORMAL;
    show_map_actor(i);
}

void watch_work(int i, int task_kind) {
    CharacterRecord& ch = g_characters[i];
    if (ch.task == 0) {
        finish_work(i);
        return;
    }
    if (task_kind == TASK_KIND_DIVISION_LEADER && are_division_members_ready(i, 1) == 1)
        depart_division(i, -1);
}

// The routines of a turn in their fixed order; true when one of them took the turn.
bool run_turn_routines(int i, int k) {
    CharacterRecord& ch = g_characters[i];
    run_self_management(i, 0);
    if (character_march_kind(ch) > 0) {
        if (eat_own_food(i) == 1 || go_to_sleep(i) == 1) return true;
        run_division_field_ai(i);
        if (is_walking_kind(k)) step_along_route(i);
        return true;
    }
    if (run_role_ai(i) == 1 || run_encounter_check(i) == 1) return true;
    if (ch.activity != 0) return consider_meal(i) == 1 || go_to_sleep(i) == 1;
    if (ch.kind == CHARACTER_KIND_PERSON &&
        (consider_meal(i) == 1 || go_to_sleep(i) == 1 || run_shopping_needs(i) == 1))
        return true;
    return start_assigned_task(i) == 1 || run_repair_needs(i) == 1 || run_town_errands(i) == 1 ||
           run_idle_routine(i) == 1;
}

void dispatch_activity(int i, int k) {
    if (is_walking_kind(k))
        step_along_route(i);
    else if (k == ACTIVITY_ASLEEP || k == ACTIVITY_RESTING || k == ACTIVITY_EATING)
        set_party_activity(k, i);
}

void take_turn(int i) {
    CharacterRecord& ch = g_characters[i];
    CharacterStatsRecord& st = g_character_stats[i];
    const int k = character_activity(ch);
    const int event_row = character_event_row(ch);
    const int task_kind = task_kind_of(ch.task);

    if (i == g_player && !is_walking_kind(k)) return;
    if (ch.removal_timer > 0) return;
    if (g_lord_menu_open == 1 || event_row > 0) {
        if (is_walking_kind(k)) step_along_route(i);
        return;
    }
    if (ch.march_state == 0 && g_followers[i].count > 0 && i != g_player) send_escorts_home(i);
    if (ch.state == CHARACTER_STATE_AT_WORK) {
        watch_work(i, task_kind);
        return;
    }
    if (character_ordered_work(ch) > 0) return;
    advance_routine_counters(st);
    if (ch.stay != STAY_RESTING && run_turn_routines(i, k)) return;
    dispatch_activity(i, k);
}

int own_cell(const CharacterRecord& ch, int& map, int& kind) {
    int cell = 0;
    if (split_location_checked(ch.location, map, kind, cell) == 0) return -1;
    return cell;
}

// Hints the map cell of a location and, with `rows` set, its four neighbours. The hint
// helpers here are inlined by force: GCC sees that a call to them changes no memory and drops it
// otherwise.
[[gnu::always_inline]] inline void prefetch_cell(int code, bool rows) {
    int map = 0, kind = 0, cell = 0;
    decode_location(code, map, kind, cell);
    const MapCell* cells = nullptr;
    int width = 0, count = 0;
    if (kind == MAP_KIND_WORLD) {
        cells = g_world_cells, width = WORLD_MAP_WIDTH, count = WORLD_MAP_CELLS;
    } else if (kind == MAP_KIND_AREA && map >= 0 && map < AREA_PLACE_ROWS) {
        cells = g_area_cells[map], width = AREA_MAP_WIDTH, count = AREA_MAP_CELLS;
    } else if (kind == MAP_KIND_INTERIOR && map >= 0 && map < INTERIOR_ROWS) {
        cells = g_interior_cells[map], width = INTERIOR_MAP_WIDTH, count = INTERIOR_MAP_CELLS;
    }
    if (cells == nullptr || cell < 0 || cell >= count) return;
    __builtin_prefetch(&cells[cell]);
    if (!rows) return;
    if (cell >= width) __builtin_prefetch(&cells[cell - width]);
    if (cell + width < count) __builtin_prefetch(&cells[cell + width]);
    // Two cells share a cache line: one of the cells left and right lies on another line.
    if (cell > 0) __builtin_prefetch(&cells[cell - 1]);
    if (cell + 1 < count) __builtin_prefetch(&cells[cell + 1]);
}

// The tick reads each row's pacing fields in turn, and a turn then reads the map cells where
// the character stands and where it heads (idle walks, the facing, meal seats) and its own
// items: scattered over the maps and the item table, they come from main memory. These hints
// ask for them some rows early, in stages (each stage reads what the one before asked for),
// so that the waits overlap. They only warm the cache: nothing is written and no decision
// reads them. About one row in five takes a turn, so twelve rows are two or three turns.
constexpr int PACING_ROWS_AHEAD = 36;
constexpr int ITEM_LIST_ROWS_AHEAD = 24;
constexpr int TURN_ROWS_AHEAD = 12;
constexpr int TURN_HINT_RING = 32;  // a power of two above ITEM_LIST_ROWS_AHEAD
static_assert(TURN_HINT_RING > ITEM_LIST_ROWS_AHEAD && (TURN_HINT_RING & (TURN_HINT_RING - 1)) == 0);

void prefetch_pacing(int j) {
    __builtin_prefetch(&g_characters[j].state);
    __builtin_prefetch(&g_characters[j].march_state);
    __builtin_prefetch(&g_character_stats[j].countdown);
    __builtin_prefetch(&g_character_stats[j].countdowns);
}

// Only a row whose phase wraps this tick takes a turn.
bool may_take_turn(int j) {
    const CharacterStatsRecord& st = g_character_stats[j];
    return g_characters[j].state > 0 && st.countdown <= 0 && ai_pacing_phase(st) >= AI_TURN_PHASES - 1;
}

[[gnu::always_inline]] inline void prefetch_item_list(int j) {
    const CharacterRecord& ch = g_characters[j];
    const int* own = g_character_items[j].own;
    __builtin_prefetch(own);
    __builtin_prefetch(own + 16);
    __builtin_prefetch(&ch.location);
    __builtin_prefetch(&ch.link);
    // What take_turn reads before any routine: the removal timer, the activity, the task and
    // the event row near the end of the row, and the follower count (the escorts sent home).
    __builtin_prefetch(&ch.removal_timer);
    __builtin_prefetch(&ch.activity);
    __builtin_prefetch(&ch.event_link);
    __builtin_prefetch(&g_followers[j].count);
    // The item numbers of the hands, the body and the accessories, whose rows the turn stage
    // hints.
    __builtin_prefetch(&ch[SLOT_RIGHT_HAND]);
    __builtin_prefetch(&ch[SLOT_ACCESSORY_3]);
}

[[gnu::always_inline]] inline void prefetch_turn(int j) {
    const CharacterRecord& ch = g_characters[j];
    // Where it stands, with its four neighbours (the facing, the next step), and where it
    // heads.
    prefetch_cell(ch.location, true);
    if (ch.link > 0) prefetch_cell(ch.link, false);
    // The task row, whose kind the turn reads first.
    if (ch.task >= 1 && ch.task < TASK_ROWS) __builtin_prefetch(&g_tasks[ch.task].code);
    const int* own = g_character_items[j].own;
    for (int k = 0; k < OWN_ITEM_SLOTS && own[k] != 0; ++k)
        if (own[k] > 0 && own[k] < ITEM_ROWS) __builtin_prefetch(&g_items[own[k]]);
    // The rows of what it wears in those slots, which the repair check reads: the row's
    // first int and its durability.
    for (int slot = SLOT_RIGHT_HAND; slot <= SLOT_ACCESSORY_3; ++slot)
        if (const int item = ch[slot]; item > 0 && item < ITEM_ROWS) {
            __builtin_prefetch(&g_items[item]);
            __builtin_prefetch(&g_items[item].durability);
        }
}

}  // namespace

void hold_battle_pose(int character) {
    if (!is_character_id(character)) return;
    CharacterRecord& ch = g_characters[character];
    if (ch.step_phase > 0) return;
    if (ch.map_object > 0 && ch.map_object < MAP_OBJECT_ROWS) {
        const int direction = map_object_facing(g_map_objects[ch.map_object]);
        if (direction >= 0 && direction <= 3) ch.step_phase = (direction + 1) * STEP_SCALE_RUN;
    }
    int map = 0, kind = 0;
    const int cell = own_cell(ch, map, kind);
    if (cell >= 0) ch.step_cell = cell;
}

void tick_npc_ai() {
    const GuestBedScope guest_beds;
    const CharactersByMapScope characters_by_map;
    const SuperiorsIndexScope superiors_index;
    const HomeIndexScope home_index;
    const MarchIndexScope marchers;
    const MealSeatScope meal_seats;
    const ShopStockScope shop_stocks;
    const LinkingMapScope linking_maps;
    const LodgingIndexScope lodgings;
    // Whether a row may take its turn is found once, at the item-list stage, and read again at
    // the turn stage: the hints decide nothing, so a row changed in between costs one wasted
    // or one missing hint at most.
    bool may_turn[TURN_HINT_RING] = {};
    for (int j = 1; j <= CHARACTER_LAST && j < 1 + ITEM_LIST_ROWS_AHEAD; ++j)
        may_turn[j % TURN_HINT_RING] = may_take_turn(j);
    for (int i = 1; i <= CHARACTER_LAST; ++i) {
        if (i + PACING_ROWS_AHEAD <= CHARACTER_LAST) prefetch_pacing(i + PACING_ROWS_AHEAD);
        if (const int j = i + ITEM_LIST_ROWS_AHEAD; j <= CHARACTER_LAST) {
            may_turn[j % TURN_HINT_RING] = may_take_turn(j);
            if (may_turn[j % TURN_HINT_RING]) prefetch_item_list(j);
        }
        if (const int j = i + TURN_ROWS_AHEAD; j <= CHARACTER_LAST && may_turn[j % TURN_HINT_RING])
            prefetch_turn(j);
        const CharacterRecord& ch = g_characters[i];
        if (ch.state <= 0 || i == NEVER_ACTING_CHARACTER) continue;
        CharacterStatsRecord& st = g_character_stats[i];
        if (st.countdown > 0) continue;
        if (character_battle_hold(ch) > 0) {
            hold_battle_pose(i);
            continue;
        }
        if (!advance_phase(st)) continue;
        take_turn(i);
    }
    if (g_clock_cycle121 == MEAL_TICK && g_settings[SETTING_AUTO_MEAL] > 0 && is_character_id(g_player) &&
        character_battle_hold(g_characters[g_player]) == 0)
        eat_own_food(g_player);
}

void step_along_route(int character) {
    if (!is_character_id(character)) return;
    CharacterRecord& ch = g_characters[character];
    if (ch.step_cell > 0 || ch.party != character) return;
    if (is_on_player_map(ch.location) == 0) {
        ch.step_cell = 0;
        ch.step_phase = 0;
        ch.activity_target = 0;
        set_character_activity(ch, ACTIVITY_IDLE);
        return;
    }
    int map = 0, kind = 0;
    const int cell = own_cell(ch, map, kind);
    if (cell < 0) return;
    const int k = character_activity(ch);
    int goal = ch.activity_target;
    if (k == ACTIVITY_AUTO_TRAVEL) {
        if (kind == MAP_KIND_WORLD) {
            goal = step_on_roads(character, cell, goal);
            if (goal <= 0) return;
        } else {
            const int final_target = ch.activity_target;
            plan_local_step(map, character, kind, cell, final_target, 0);
            if (character_activity(ch) == ACTIVITY_ROUTE) {
                goal = ch.activity_target;
                ch.activity_target = final_target;
                set_character_activity(ch, ACTIVITY_AUTO_TRAVEL);
            }
            if (ch.location != make_location(kind, cell, map)) return;  // put on the goal at once
        }
    }
    const bool run = character == g_player && k == ACTIVITY_AUTO_TRAVEL && character_march_kind(ch) == 0;

    if ((ch.step_phase == 0 && cell == goal) || goal <= 0) {
        set_character_activity(ch, ACTIVITY_IDLE);
        ch.activity_target = 0;
        return;
    }
    if (kind != MAP_KIND_WORLD && check_cell_index(goal, kind) != -1) {
        const MapCell* target = find_map_cell(map, kind, goal);
        const int object = get_cell_object(map, kind, goal);
        if (target != nullptr && target->link > 0 && object >= 1 && object < MAP_OBJECT_ROWS &&
            map_object_subtype(g_map_objects[object]) == ENTRANCE_SUBTYPE) {
            use_map_object(character, object, 0);
            return;
        }
    }
    int& blocked = move_counter(character);
    if (blocked >= GIVE_UP_BLOCKED_STEPS && character != g_player) {
        set_character_activity(ch, ACTIVITY_IDLE);
        ch.activity_target = 0;
        blocked = 0;
    }

    int y0 = 0, x0 = 0, y1 = 0, x1 = 0;
    cell_to_pixel(kind, cell, y0, x0);
    cell_to_pixel(kind, goal, y1, x1);
    const int width = map_width(kind);
    const bool below = y0 > y1, above = y0<y1, right_of = x0> x1, left_of = x0 < x1;
    const bool applies[4] = {below, above, right_of, left_of};  // up, down, left, right
    const int offsets[4] = {-width, width, -1, 1};
    int direction = -1, next = 0;
    for (int d = 0; d < 4; ++d) {
        if (!applies[d]) continue;
        ch.step_phase = (d + 1) * (run ? STEP_SCALE_RUN : STEP_SCALE_WALK);
        const int n = cell + offsets[d];
        if (n >= 1 && n < map_cell_count(kind) && find_map_cell(map, kind, n) != nullptr) {
            direction = d;
            next = n;
            break;
        }
    }
    if (direction >= 0 && blocked >= JUMP_BLOCKED_STEPS) {
        // A jump that placed the character ends the step too: the planned cell was next to
        // the old one.
        if (jump_past_obstacle(direction, kind, character, map, cell) != 0) return;
    }
    if (character != g_player && k == ACTIVITY_AUTO_TRAVEL) ai_wait(character) = AI_WAIT_AFTER_TRAVEL;
    if (direction < 0) {
        ch.step_cell = 0;
        ch.step_phase = 0;
        return;
    }
    ch.step_cell = next;
}

int jump_past_obstacle(int direction, int map_kind, int character, int map, int cell) {
    if (!is_character_id(character)) return 0;
    const int width = map_width(map_kind);
    if (width == 0 || direction < 0 || direction > 3) return 0;
    const int offsets[4] = {-width, width, -1, 1};
    CharacterRecord& ch = g_characters[character];
    for (int k = 1; k <= 3; ++k) {
        const int c = cell + k * offsets[direction];
        const MapCell* target = c > 0 ? find_map_cell(map, map_kind, c) : nullptr;
        if (target == nullptr || check_cell_index(c, map_kind) == -1) continue;
        const int terrain = target->terrain / 1000000;
        if (terrain == 15 || terrain == 20 || terrain == 27) {
            set_character_activity(ch, ACTIVITY_IDLE);
            ch.activity_target = 0;
            move_counter(character) = 0;
            return 2;
        }
        if (is_cell_blocked(c, PASS_MODE_WALK, map, character, map_kind) == 1) continue;
        place_character_at(character, map, cell, c, map_kind, 1);
        return 1;
    }
    return 0;
}

int order_work_cost(int character, int task_kind) {
    int cost = task_kind >= TASK_KIND_ORDER_SECURITY && task_kind <= TASK_KIND_ORDER_REPAIR ? ORDER_COST_LOW
                                                                                            : ORDER_COST;
    if (find_trait(character, ORDER_DISCOUNT_TRAIT) != -1) cost = cost * 70 / 100;
    return cost;
}

int start_assigned_task(int character) {
    if (!is_character_id(character) || g_lord_menu_open == 1) return 0;
    CharacterRecord& ch = g_characters[character];
    if (ch.party != character) return 0;
    const int task = ch.task;
    const int kind = task_kind_of(task);
    if (kind == 0) return 0;
    const int location = g_tasks[task].report_location;

    if (kind >= TASK_KIND_ORDER_COMMERCE && kind <= TASK_KIND_ORDER_REPAIR) {
        if (move_toward_location(character, location, MOVE_MODE_NEAR) == 0) return 1;
        if (is_same_map(ch.location, location) == 0) return 0;
        const int place = get_location_place(ch.location);
        if (!is_area_place_row(place) || place == 0) return 0;
        const PlaceRecord& p = g_area_places[place];
        if (p.gold < order_work_cost(character, kind) || get_place_resource(place) < ORDER_MIN_RESOURCE) {
            abort_task(task, 0);
            return 1;
        }
        set_character_ordered_work(ch, kind - DIVISION_WORK_BASE);
        ch.state = CHARACTER_STATE_AT_WORK;
        rebuild_party(character);
        hide_map_actor_keeping_cell(character);
        return 1;
    }
    if (kind == TASK_KIND_PERSUADE) return run_persuasion_task(character);
    if (kind >= 120 && kind <= 129) return run_envoy_task(character);
    if (kind >= 130 && kind <= 139) return run_errand_task(character);
    if (kind == TASK_KIND_DIVISION_LEADER || kind == TASK_KIND_DIVISION_MEMBER) {
        if (move_toward_location(character, location, MOVE_MODE_NEAR) == 0) return 1;
        if (is_same_map(ch.location, location) == 0) return 1;
        set_character_ordered_work(ch, kind - DIVISION_WORK_BASE);
        ch.state = CHARACTER_STATE_AT_WORK;
        rebuild_party(character);
        hide_map_actor_keeping_cell(character);
        if (kind == TASK_KIND_DIVISION_MEMBER && ch.party == character) disband_party(character);
        if (is_player_division_ready(task) == 1) {
            play_se(SE_DIVISION_READY, SE_MODE_NORMAL);
            add_log_message(LOG_KIND_DUTY, "他の師団員の出陣準備が完了しました。");
        }
        return 1;
    }
    return 0;
}
