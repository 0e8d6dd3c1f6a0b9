/*
 * Restores the durability of items in two ways: a full repair that may move Gold, and a kit repair
 * that adds a limited amount, spends one use of the kit and trains the repairer. The screen loops
 * over a list of own items or of the shared bag and hands the choice to repair_chosen_item, which
 * settles price, funds and consent before a paid repair is made. The repair functions themselves
 * neither ask nor refuse for lack of Gold, so a caller that bypasses the screen has to do that
 * itself.
 */
#include "items/repair.h"

#include <algorithm>

#include "battle/party_services.h"
#include "characters/growth.h"
#include "characters/organisation.h"
#include "characters/trait_queries.h"
#include "field/model/location.h"
#include "field/scene/item_list.h"
#include "items/gold_transfer.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/own_items.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/text_buffers.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

constexpr int REPAIR_SOUND_CELLS = 10;
constexpr int SMITHING_GROWTH_CAP = 50000;

bool is_live_item(int item) { return is_item_row(item) && g_items[item].type > 0; }

// The party field holds the leader's character number; a character without a valid one counts as
// his own leader.
int leader_of(int character) {
    const int leader = g_characters[character].party;
    return is_character_id(leader) ? leader : character;
}

// The first usable kit of the repairer: own items first, then the settled items of his
// party's shared bag; 0 when none.
int find_repair_kit(int repairer) {
    const int own = find_items_of_type(repairer, ITEM_TYPE_REPAIR_KIT, FIND_IN_OWN, FIND_FIRST);
    if (own > 0) return own;
    return find_items_of_type(repairer, ITEM_TYPE_REPAIR_KIT, FIND_IN_SHARED_BAG, FIND_FIRST);
}

bool is_damaged_equipment(int item) {
    if (!is_live_item(item)) return false;
    const ItemRecord& it = g_items[item];
    return is_equipment_kind(it.kind) && get_durability_current(it) < get_durability_max(it);
}

void repair_chosen_item(int customer, int repairer, int mode, int item) {
    if (mode == REPAIR_FREE) {
        repair_item(REPAIR_FREE, item, customer, repairer);
        return;
    }
    if (mode == REPAIR_WITH_KIT) {
        repair_with_kit(customer, repairer, item);
        return;
    }
    const int cost = get_repair_cost(customer, item, REPAIR_PAID);
    // A price that rounds down to 0 needs no question: 1 missing point at 50 percent is 50 / 100 =
    // 0.
    if (cost < 1) {
        repair_item(REPAIR_PAID, item, customer, repairer);
        return;
    }
    // Funds are checked here because repair_item restores the durability whatever the payer can
    // afford.
    if (g_characters[customer].gold < cost) {
        play_se(SE_REFUSED, SE_MODE_NORMAL);
        char line[128];
        append_number(cost, line, "修理費用が足りません。(", 128);
        concat_string("Gold必要)", line, line, 128);
        add_log_message(LOG_KIND_FAILURE, line);
        return;
    }
    char question[128];
    append_number(cost, question, "修理費用は", 128);
    concat_string("Goldです、修理しますか？", question, question, 128);
    if (ask_yes_no(question, BOX_BACKGROUND_SCENE) == 1) repair_item(REPAIR_PAID, item, customer, repairer);
}

}  // namespace

int get_repair_cost(int customer, int item, int mode) {
    if (mode == REPAIR_WITH_KIT || !is_live_item(item)) return 0;
    const ItemRecord& it = g_items[item];
    const int missing = std::max(0, get_durability_max(it) - get_durability_current(it));
    const int negotiation = is_character_id(customer) ? get_party_best_skill34(leader_of(customer)) : 0;
    // Example: 20 points missing, rarity 3 and negotiation 60 give 20 x (60 - 20 + 50) / 100 = 18.
    // A high negotiation level can push the bracket below 0, which the outer max turns into a free
    // repair.
    return std::max(0, missing * (it.rarity * 20 - negotiation / 3 + 50) / 100);
}

int repair_item(int mode, int item, int payer, int payee) {
    if (!is_live_item(item)) return 0;
    // The cost has to be taken before the durability is restored; afterwards no points are missing
    // and it would be 0.
    const int cost = mode == REPAIR_FREE ? 0 : get_repair_cost(payer, item, mode);
    ItemRecord& it = g_items[item];
    set_durability_current(it, get_durability_max(it));
    int paid = 0;
    if (is_character_id(payer)) {
        if (is_character_id(payee) && payee != payer) {
            paid = pay_gold(payer, payee, cost);
        } else {
            // Nobody receives the Gold: the payer simply spends it.
            CharacterRecord& p = g_characters[payer];
            paid = payable_gold(cost, p.gold, 0, CHARACTER_GOLD_MAX);
            p.gold -= paid;
        }
        const int from = is_character_id(g_player) ? g_characters[g_player].location : 0;
        const int d = location_distance(from, g_characters[payer].location) / CELL_PIXELS;
        // Volume falls with the distance: 3 cells give (10 + 1 - 3) x 10 = 80, 10 cells give 10;
        // further away or at a negative distance it stays silent.
        if (d >= 0 && d <= REPAIR_SOUND_CELLS && g_settings[SETTING_SE_OFF] != 1 && g_quit_requested != 1)
            play_se_at_volume(SE_MODE_NORMAL, SE_REPAIR, (REPAIR_SOUND_CELLS + 1 - d) * 10);
    }
    return paid;
}

int get_kit_repair_amount(int repairer, int item) {
    if (!is_character_id(repairer) || !is_live_item(item)) return 0;
    const int rarity = g_items[item].rarity;
    const CharacterStatsRecord& st = g_character_stats[repairer];
    const int smithing = g_character_growth[repairer][SKILL_SMITHING] / 100;
    // Example: smithing 40, dex 50, intelligence 31 and rarity 8 give 120 + 40 - 80 = 80, then 60
    // after the extra 20 for that rarity, and 72 with the trait.
    int n = smithing * 3 + (st.dex + st.intelligence) / 2 - rarity * 10;
    if (rarity == 7) n -= 10;
    if (rarity == 8) n -= 20;
    if (rarity == 9) n -= 30;
    if (rarity >= 10) n -= 40;
    // The floor comes before the trait bonus, so a repairer with the trait adds at least 12.
    n = std::max(n, 10);
    if (find_trait(repairer, TRAIT_REPAIRER) != -1) n = n * 120 / 100;
    return n;
}

int repair_with_kit(int customer, int repairer, int item) {
    if (!is_character_id(repairer) || !is_live_item(item)) return 0;
    const int kit = find_repair_kit(repairer);
    if (kit <= 0) {
        if (customer == g_player) {
            play_se(SE_DEAL_DONE, SE_MODE_NORMAL);
            add_log_message(LOG_KIND_FAILURE, "修理用キットがありません");
        }
        return 0;
    }
    ItemRecord& it = g_items[item];
    const int rarity = it.rarity;
    const int amount = get_kit_repair_amount(repairer, item);
    set_durability_current(it, std::min(get_durability_current(it) + amount, get_durability_max(it)));

    ItemRecord& k = g_items[kit];
    set_durability_current(k, std::clamp(get_durability_current(k) - 1, 0, get_durability_max(k)));
    if (get_durability_current(k) < 1) delete_item(kit);

    const CharacterRecord& r = g_characters[repairer];
    const int skill = g_character_growth[repairer][SKILL_SMITHING];
    // Template and garrison characters gain no smithing here, nor does anyone at the cap of 50000,
    // which is level 500.
    if (r.kind != CHARACTER_KIND_TEMPLATE && r.kind != CHARACTER_KIND_GARRISON &&
        skill < SMITHING_GROWTH_CAP) {
        // Rare items teach more and a skilled repairer learns less: rarity 4 at level 12 gives (20
        // + 10 - 12) x 10 = 180, and 180..190 x 5 / 100 = 9. At the lower bound of 10 the base
        // growth is 0 unless GetRand gives 10, since 20 x 5 / 100 = 1.
        const int r10 = std::max(10, (rarity * 5 + 10 - skill / 100) * 10);
        int growth = (r10 + GetRand(10)) * 5 / 100;
        if (g_double_gains == 1) growth *= 2;
        const int type = character_growth_type(r);
        const int weight = type == GROWTH_NORMAL                                    ? 110
                           : (type == GROWTH_ALL_ROUND || type == GROWTH_CRAFTSMAN) ? 120
                                                                                    : 100;
        growth = growth * weight / 100;
        if (growth > 0) grow_skill(repairer, SKILL_SMITHING, growth);
    }
    add_trait_progress(repairer, TRAIT_REPAIRER, 1);
    grow_attribute(repairer, STAT_DEX, 90);
    if (is_in_player_party(customer) == 1 || is_in_player_party(repairer) == 1)
        play_se(SE_REPAIR, SE_MODE_NORMAL);
    return 1;
}

void show_repair_screen(int customer, int repairer, int mode) {
    if (!is_character_id(customer)) return;
    static ListEntry entries[ITEM_LIST_CAPACITY];
    // Static, so the list state outlasts a call, whereas the cursors and the view start afresh at
    // each opening.
    static ItemListState state{};
    int own_cursor = 0;
    int bag_cursor = 0;
    int view = 0;
    while (g_quit_requested != 1 && g_close_menus != 1) {
        const int mouse_x = g_mouse_x, mouse_y = g_mouse_y;
        int chosen = 0;
        if (view == 0) {
            chosen = run_own_items_screen(customer, OWN_ITEMS_DAMAGED, 0, 0, &own_cursor);
        } else {
            state.storage_tab = 0;
            state.no_switch = 0;
            collect_container_items(entries, CONTAINER_SHARED_BAG, state, leader_of(customer));
            // Bag rows that need no repair stay in the list but are disabled; the first id of 0 or
            // less ends it.
            for (int i = 0; i < ITEM_LIST_CAPACITY && entries[i].id > 0; ++i)
                entries[i].disabled = is_damaged_equipment(entries[i].id) ? 0 : 1;
            chosen = show_item_list(state, entries, bag_cursor);
        }
        if (chosen == ITEM_LIST_SWITCH) {
            view = 1 - view;
            continue;
        }
        if (chosen == 0) break;
        if (chosen >= 1 && chosen <= ITEM_LAST_ROW && is_live_item(chosen))
            repair_chosen_item(customer, repairer, mode, chosen);
        if (g_settings[SETTING_NO_POINTER_MOVE] != 1 && g_mouse_idle == 0) SetMousePoint(mouse_x, mouse_y);
        wrapper_pause();
    }
}
