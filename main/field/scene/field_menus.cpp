/*
 * Decides which commands the player's party may use right now, runs the chosen one, and sets the
 * target of auto travel. The slot number joins the two halves: build_party_command_menu shows a
 * slot when the situation allows it, and run_party_command carries out the slot of the same
 * number. The modal loop builds the menu again before each showing, since a command can change the
 * stocks, the march or the place that the entries depend on. Auto travel is only recorded on the
 * player's character record; no code here moves the party.
 */
#include "field/scene/field_menus.h"

#include <cstring>

#include "battle/party_menu.h"
#include "campaigns/march_upkeep.h"
#include "campaigns/marches.h"
#include "campaigns/trade.h"
#include "field/model/forces.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/entering.h"
#include "field/scene/nearby_info.h"
#include "items/arts.h"
#include "items/chests.h"
#include "items/own_items.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/text_buffers.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/menus.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/sound_effects.h"
#include "shell/widgets.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/government.h"
#include "state/talk.h"
#include "talk/task_hud.h"

namespace {

// Index into g_developer_switches. When that switch is on, slot 11 appears and auto travel also
// works inside an area map.
constexpr int DEBUG_KEYS_SWITCH = 1;
// Compared, like TASK_CARAVAN, with the millions part of a task code. The caravan task also needs
// a units group of 0 before trade is offered.
constexpr int TASK_TRANSPORT = 184;
constexpr int TASK_CARAVAN = 185;
constexpr int ACTIVITY_AUTO_TRAVEL = 6;

void set_entry(PartyCommandMenu& menu, int slot, const char* name, const char* description) {
    copy_text_bounded(menu.names[slot], MENU_NAME_BYTES, name);
    copy_text_bounded(menu.descriptions[slot], MENU_DESCRIPTION_BYTES, description);
}

// The area place a world cell links to, when it is a castle or a town; else 0.
int linked_castle_or_town(int cell) {
    if (cell < 0 || cell >= WORLD_MAP_CELLS) return 0;
    const int link = g_world_cells[cell].link;
    // Smaller links count as no area place; build_auto_travel_pins draws the line at the same
    // value.
    if (link < 1000000) return 0;
    const int place = get_location_place(link);
    if (place < 1 || place > AREA_PLACE_LAST) return 0;
    const int kind = g_area_places[place].kind;
    return kind == PLACE_KIND_CASTLE || kind == PLACE_KIND_TOWN ? place : 0;
}

// One valid unit with a positive pair in its status is enough. Empty or out-of-range slots are
// skipped rather than ending the scan, so gaps between followers do no harm.
bool carries_escorts(int character) {
    for (int k = 0; k < FOLLOWER_SLOTS; ++k) {
        const int unit = g_followers[character].units[k];
        if (unit < 1 || unit > SOLDIER_UNIT_LAST) continue;
        if (ten_thousands_pair(g_soldier_units[unit].status) > 0) return true;
    }
    return false;
}

// Row 0 and rows outside the table mean "no task" and give a null pointer, which callers must test
// before reading the record.
const TaskRecord* task_of(const CharacterRecord& ch) {
    return ch.task >= 1 && ch.task < TASK_ROWS ? &g_tasks[ch.task] : nullptr;
}

// Sets the player's auto travel toward a destination (cell or location code).
void start_auto_travel_to(int destination) {
    CharacterRecord& ch = g_characters[g_player];
    // The value is stored as given, so callers check its range first.
    ch.activity_target = destination;
    set_character_activity(ch, ACTIVITY_AUTO_TRAVEL);
}

// Runs the command of a slot; true when the menu closes after it.
bool run_party_command(int slot) {
    const int p = g_player;
    CharacterRecord& ch = g_characters[p];
    // The conditions under which a slot was shown are mostly not tested again here, so a changed
    // rule in build_party_command_menu also changes when these commands can run.
    switch (slot) {
        case 0: {
            int cursor = 0;
            run_own_items_screen(p, 0, 0, 0, &cursor);
            return false;
        }
        case 1: run_shared_bag_screen(); return false;
        case 2: run_arts_screen(p); return false;
        case 6: {
            if (ask_yes_no("兵糧を使用しますか？", 0) != 1) return false;
            const int leader = is_character_id(ch.party) ? ch.party : p;
            // The stock is the leader's even when the player is a plain member, matching the test
            // that showed the slot. It is read after the question, and an empty stock just leads
            // back to the menu.
            const int food = g_character_items[leader].food_stock;
            if (food > 0) eat_item(p, food, 0);
            return false;
        }
        case 7:
            if (ask_yes_no("医療品を使用しますか？", 0) == 1) use_march_medicine(p);
            return false;
        case 8: show_provisions_screen(p); return false;
        case 9:
            if (ask_yes_no("師団を解散し帰還しますか？", 0) != 1) return false;
            // The location doubles as the world cell index here. The range test keeps other
            // location codes out of g_world_cells, and the move happens before the march is ended.
            if (ch.location >= 0 && ch.location < WORLD_MAP_CELLS)
                move_character_to(p, g_world_cells[ch.location].link);
            end_march(p, 2);
            return true;
        case 10:
            if (ask_yes_no("兵や傭兵を帰還させますか？", 0) == 1) send_followers_home(p);
            return false;
        case 11:
            if (ask_yes_no("師団を解散しますか？", 0) != 1) return false;
            end_march(p, 0);
            return true;
        case 12: {
            const TaskRecord* task = task_of(ch);
            // Slot 12 serves two tasks. A transport is delivered without a question; otherwise the
            // player is asked about trading, and declining keeps the menu open.
            if (task != nullptr && millions_part(task->code) == TASK_TRANSPORT) {
                arrive_transport(p);
                return true;
            }
            if (ask_yes_no("交易を行いますか？　", 0) != 1) return false;
            collect_trade_profit(p);
            return true;
        }
        case 19: run_party_menu(); return false;
        case 20: show_player_task_list(); return false;
        case 26: run_nearby_info(); return false;
        // A chosen destination closes the menu so the field can go on with the new activity; a
        // cancelled pick brings the menu back.
        case 27: return pick_auto_travel_destination() == 1;
        default: return false;
    }
}

}  // namespace

void get_popup_position(int* x, int* y) {
    int px = 0, py = 0;
    if (is_character_id(g_player)) location_to_pixel(g_characters[g_player].location, px, py, 1);
    // Normally 96 right of the walker, 160 right near the left edge, and 160 left near the right
    // edge: 50 gives 210, 500 gives 596, and 800 gives 896 - 256 = 640.
    px = px + 96 < 192 ? px + 160 : px + 96;
    if (px > 832) px -= 256;
    // Vertically the same idea: 400 gives 368, 300 would give 268 and so becomes 364, and 500
    // gives 468 - 96 = 372.
    py = py - 32 < 288 ? py + 64 : py - 32;
    if (py > 448) py -= 96;
    if (x != nullptr) *x = px;
    if (y != nullptr) *y = py;
    g_list_cancel_key = KEYREC_SPACE;
    g_list_cancel_button = PAD_Y;
}

void build_party_command_menu(PartyCommandMenu& menu) {
    // Hiding all slots first is what removes entries of the previous showing, as the caller reuses
    // one menu.
    for (int k = 0; k < PARTY_COMMAND_SLOTS; ++k) {
        std::strcpy(menu.names[k], "0");
        std::strcpy(menu.descriptions[k], "0");
    }
    set_entry(menu, 0, "所持品", "所持品の確認をします");
    set_entry(menu, 1, "共有品", "共有品の確認をします");
    set_entry(menu, 2, "アーツ", "アーツの確認をします");
    set_entry(menu, 19, "パーティ", "パーティメンバーの確認をします");
    set_entry(menu, 20, "クエスト", "受けているクエストの確認をします");
    // Without a valid player the five entries above remain; everything below reads his record.
    if (!is_character_id(g_player)) return;
    const int p = g_player;
    const CharacterRecord& ch = g_characters[p];
    const bool debug = g_developer_switches[DEBUG_KEYS_SWITCH] != 0;
    const bool leads = ch.party == p;
    int map = 0, kind = 0, cell = 0;
    decode_location(ch.location, map, kind, cell);
    const bool on_world = kind == MAP_KIND_WORLD && cell >= 0 && cell < WORLD_MAP_CELLS;
    // Above 0 only on a world cell linked to a castle or town. Supply, return, task delivery and
    // part of the travel rule hang on it.
    const int place = on_world ? linked_castle_or_town(cell) : 0;

    if (character_march_kind(ch) == 1) {
        // The food eaten is the party leader's stock, so the entry needs that stock.
        const int leader = is_character_id(ch.party) ? ch.party : p;
        if (g_character_items[leader].food_stock > 0) set_entry(menu, 6, "兵糧", "兵糧を使用します");
        if (leads) {
            if (g_character_items[p].medical_stock > 0) set_entry(menu, 7, "治療", "医療品を使用します");
            if (place > 0) {
                const int ruler = get_force_ruler(p);
                const int owner = g_area_places[place].ruler;
                // The test for an owner above 0 matters: if owner and ruler were both 0, equality
                // alone would make an unowned place the player's own.
                const bool own = owner > 0 && owner == ruler;
                // Both ids are checked before they index g_relations. An alliance opens supply but
                // not the return home, which needs an own place.
                const bool allied = is_character_id(ruler) && is_character_id(owner) &&
                                    thousands_group(g_relations[ruler][owner]) == 1;
                if (own || allied) set_entry(menu, 8, "補給", "兵糧や医薬品の補給を行います");
                if (own) set_entry(menu, 9, "帰還", "師団を解散し領地に帰還します");
                const TaskRecord* task = task_of(ch);
                if (task != nullptr && task->target == place) {
                    const int task_kind = millions_part(task->code);
                    if (task_kind == TASK_TRANSPORT)
                        set_entry(menu, 12, "物資輸送", "領地に物資を搬入し任務を完了します。");
                    else if (task_kind == TASK_CARAVAN && units_group(task->code) == 0)
                        set_entry(menu, 12, "交易", "現地で交易を行います。（１時間かかります）");
                }
            }
        }
    }
    // Outside the march block on purpose of the rule: escorts can be dismissed without being on a
    // march.
    if (carries_escorts(p)) set_entry(menu, 10, "解散", "連れている兵や傭兵を帰還させます");
    if (debug) set_entry(menu, 11, "解散", "師団を解散します");
    if (on_world) set_entry(menu, 26, "付近情報", "付近のキャラや師団等の情報を確認します");
    // Both limits are exclusive: hunger 399 with sleepiness 299 still passes, while hunger 400 or
    // sleepiness 300 hides auto travel.
    const bool rested = character_hunger(ch) < 400 && character_sleepiness(ch) < 300;
    bool travel = false;
    if (leads && rested && on_world) {
        // On the world, a rested leader may start from these two terrain kinds or from a linked
        // castle or town.
        const int terrain = millions_part(g_world_cells[cell].terrain);
        travel = terrain == 17 || terrain == 28 || place > 0;
    }
    if (leads && rested && debug && kind == MAP_KIND_AREA) travel = true;
    if (travel) set_entry(menu, 27, "自動移動", "選択した目的地へ自動操作で移動します");
}

void run_party_command_menu() {
    static PartyCommandMenu menu;
    // Lives outside the loop so that the position carries over from one showing to the next.
    int cursor = 0;
    while (g_quit_requested == 0 && g_close_menus == 0 && is_character_id(g_player)) {
        build_party_command_menu(menu);
        int x = 0, y = 0;
        get_popup_position(&x, &y);
        const int chosen =
            choose_from_menu("コマンド", menu.names, menu.descriptions, PARTY_COMMAND_SLOTS, x, y, &cursor);
        // The answer is the slot number plus 1, so 7 runs slot 6 and 0 or less is a cancel.
        if (chosen <= 0) return;
        if (run_party_command(chosen - 1)) return;
        wrapper_pause();
    }
}

int build_auto_travel_pins(int (*pins)[MAP_PIN_INTS], int on_march) {
    int count = 0;
    for (int cell = 0; cell < WORLD_MAP_CELLS && count < MAP_PIN_LIMIT; ++cell) {
        const int link = g_world_cells[cell].link;
        if (link <= 0) continue;
        const int place = link >= 1000000 ? get_location_place(link) : 0;
        // Links that are no area place get kind 0. They still receive a pin off the march but are
        // dropped by the next test on one.
        const int kind = place >= 1 && place <= AREA_PLACE_LAST ? g_area_places[place].kind : 0;
        if (on_march != 0 && kind != PLACE_KIND_CASTLE && kind != PLACE_KIND_TOWN) continue;
        // The caller's array is static and reused, so the ints not set below would otherwise keep
        // old values.
        std::memset(pins[count], 0, sizeof(int) * MAP_PIN_INTS);
        pins[count][0] = cell;
        pins[count][1] = kind == PLACE_KIND_DUNGEON ? 1 : 0;
        ++count;
    }
    if (count < MAP_PIN_LIMIT + 1) std::memset(pins[count], 0, sizeof(int) * MAP_PIN_INTS);
    return count;
}

int pick_auto_travel_destination() {
    if (!is_character_id(g_player)) return 0;
    const CharacterRecord& ch = g_characters[g_player];
    int map = 0, kind = 0, cell = 0;
    decode_location(ch.location, map, kind, cell);
    if (kind == MAP_KIND_AREA && g_developer_switches[DEBUG_KEYS_SWITCH] != 0) {
        const int picked = show_local_map_screen(map, cell, 1, 0);
        // A cancel answers 0 and ends here. The map number is checked before it indexes
        // g_area_cells, and the picked cell must then hold a link.
        if (picked <= 0 || picked >= AREA_MAP_CELLS || map < 1 || map > AREA_PLACE_LAST) return 0;
        if (g_area_cells[map][picked].link <= 0) return 0;
        start_auto_travel_to(make_location(MAP_KIND_AREA, picked, map));
        return 1;
    }
    static int pins[MAP_PIN_LIMIT + 1][MAP_PIN_INTS];
    // A marching player is offered castles and towns alone.
    build_auto_travel_pins(pins, character_march_kind(ch) == 1 ? 1 : 0);
    const int picked = show_world_map_screen(pins, ch.location, 0);
    if (picked < 1 || picked >= WORLD_MAP_CELLS) return 0;
    start_auto_travel_to(picked);
    return 1;
}
