/*
 * Makes items from recipes, for a character's own items or for a place's store, and runs the
 * screens that choose what to make. open_production_for_character settles the maker and the mode,
 * show_production_screen loops over its buttons, and each tab fills and runs a list whose answer
 * becomes the selected type. produce_item then checks for room, takes the Gold, deletes the
 * materials and creates the item, in that order. One ProductionListState carries mode, page and
 * sort order from list to list. The price rule is worked out in the list, the cost panel and
 * produce_item alike, so a change to one must reach the others.
 */
#include "items/production.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "battle/party_services.h"
#include "characters/derived_stats.h"
#include "characters/growth.h"
#include "characters/trait_queries.h"
#include "field/model/allocators.h"
#include "field/scene/list_common.h"
#include "government/store_lists.h"
#include "government/territory_panel.h"
#include "items/books.h"
#include "items/item_ops.h"
#include "items/item_panels.h"
#include "items/item_tables.h"
#include "items/item_value.h"
#include "items/recipes.h"
#include "items/workshop.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/sound_effects.h"
#include "shell/vocabulary.h"
#include "shell/window_frames.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/location_code.h"

// ---------------------------------------------------------------- costs and making

namespace {

// Rejects row 0 and tests against both tables, because callers use the same number to index
// g_area_places and g_place_stores.
bool is_place_row(int place) { return place >= 1 && place < AREA_PLACE_ROWS && place < PLACE_STORE_ROWS; }
// An invalid character gives 0, so two invalid ids compare as the same party.
int leader_of(int c) { return is_character_id(c) ? g_characters[c].party : 0; }
int type_value(int type) { return item_type_or_empty(type).value; }
// The answer of is_recipe_craftable doubles as the recipe class, and callers compare it with
// RECIPE_CLASS_*. A type outside the recipe table gives 0, which belongs to no class.
int recipe_class(int type) {
    return type >= 1 && type < RECIPE_ROWS ? is_recipe_craftable(g_recipes[type]) : 0;
}

// The Gold the customer pays a maker of another party, x 100 (divided by 100 when paid).
int party_payment_x100(int customer, int maker, int type) {
    // Members of one party pay nothing. Otherwise half the value is reduced by a third of the
    // customer party's best skill, in percent: value 1000 and best skill 30 give 500 * (100 - 10)
    // = 45000, which is 450 Gold. Keeping the factor 100 here leaves the last rounding to the
    // caller.
    const int e = leader_of(customer) != leader_of(maker) ? type_value(type) / 2 : 0;
    return e * (100 - get_party_best_skill34(leader_of(customer)) / 3);
}

// Looks at the last slot alone, so it is right only while the store is filled from the front
// without gaps. An invalid place counts as full, which lets callers use this as their validity
// check too.
bool store_full(int place) {
    return !is_place_row(place) || g_place_stores[place][PLACE_STORE_SLOTS - 1] != 0;
}
// An invalid character counts as full, so produce_item needs no separate check of its customer
// when the product goes to a character.
bool own_items_full(int c) { return !is_character_id(c) || g_character_items[c].own_count >= OWN_ITEM_SLOTS; }

// The sound of a product by its recipe class.
int production_sound(int cls) {
    // Any class not named here, 0 included, gets the default sound.
    switch (cls) {
        case RECIPE_CLASS_MAGIC: return 124;
        case RECIPE_CLASS_MEDICINE: return 123;
        case RECIPE_CLASS_COOKING: return 121;
        default: return 120;
    }
}

// What one recipe class uses of its maker: the skill that is read and trained, the trait that
// raises quality and gains progress, and the lowest quality a product can get.
struct ClassRule {
    int skill;
    int trait;
    int min_quality;
};
// Smithing is the default, so a caller that must not treat an unknown class as smithing has to
// check the range first, as finish_product does.
ClassRule class_rule(int cls) {
    switch (cls) {
        case RECIPE_CLASS_MAGIC: return {SKILL_MAGIC, 86, 1};
        case RECIPE_CLASS_MEDICINE: return {SKILL_MEDICINE, 74, 0};
        case RECIPE_CLASS_COOKING: return {SKILL_COOKING, 87, 1};
        default: return {SKILL_SMITHING, 85, 1};
    }
}

// The growth-type weight of the practice a product gives.
int class_weight(int cls, int growth_type) {
    // The order of the tests matters: the first match wins, so GROWTH_NORMAL is 110 for every
    // class, and only types not caught earlier reach the 120 and 100 cases. The result is a
    // percentage applied to the skill gain.
    if (growth_type == GROWTH_NORMAL) return 110;
    if (cls == RECIPE_CLASS_MAGIC && (growth_type == GROWTH_SORCERER || growth_type == GROWTH_MAGIC_WARRIOR))
        return 110;
    if (growth_type == GROWTH_ALL_ROUND || growth_type == GROWTH_CRAFTSMAN) return 120;
    if (cls == RECIPE_CLASS_MEDICINE && growth_type == GROWTH_PRIEST) return 120;
    return 100;
}

// The quality roll and the maker's practice for a fresh product.
void finish_product(int maker, int item) {
    if (!is_character_id(maker) || !is_item_row(item)) return;
    set_crafter_bonuses(maker);
    const int cls = recipe_class(g_items[item].type);
    // Keeps unclassed types out of class_rule, whose default would train smithing for them.
    if (cls < RECIPE_CLASS_SMITHING || cls > RECIPE_CLASS_COOKING) return;
    const ClassRule rule = class_rule(cls);
    const int skill_value = g_character_growth[maker][rule.skill];
    const int level = skill_value / 100;
    // The growth value is in hundredths of a level, and GetRand(30) includes both ends, so the
    // roll moves the level by -15 to +15. A value of 4000 is level 40 and gives 25 to 55, or 35 to
    // 65 with the trait; the clamp then holds it between the class minimum and 99.
    int quality = level + GetRand(30) - 15;
    if (find_trait(maker, rule.trait) != -1) quality += 10;
    quality = std::clamp(quality, rule.min_quality, 99);
    roll_item_properties(item, quality, 1);
    const int rarity = g_items[item].rarity;
    // Given before the exits below, so makers whose skill no longer grows still gain trait
    // progress.
    add_trait_progress(maker, rule.trait, rarity + 3);
    const CharacterRecord& m = g_characters[maker];
    // Template and garrison characters do not train, and training stops for anyone at 50000, which
    // is level 500.
    if (m.kind == CHARACTER_KIND_TEMPLATE || m.kind == CHARACTER_KIND_GARRISON || skill_value >= 50000)
        return;
    const int t = rarity * 5 + 10;
    // Practice shrinks as the level nears twice t, with a floor of 10 so that easy products still
    // teach a little. Rarity 2 gives t = 20: at level 20, r is 200 and the amount is 40 to 42,
    // while from level 39 on r is 10 and the amount is 2 to 4.
    const int r = std::max(10, (t * 2 - level) * 10);
    int amount = t * (r + GetRand(10)) / 100;
    if (g_double_gains == 1) amount *= 2;
    // The growth-type weight comes after the doubling and rounds down, so 40 at a weight of 120
    // becomes 48, and an amount of 1 stays 1.
    amount = amount * class_weight(cls, character_growth_type(m)) / 100;
    if (amount > 0) grow_skill(maker, rule.skill, amount);
}

// The materials' search of a produce_item mode: equipped and locked instances are never
// taken.
FindWhere material_search(int mode) {
    // Every mode other than the place and chest ones falls to the own items and the shared bag, so
    // a new mode needs its own branch here.
    return mode == PRODUCE_PLACE           ? FIND_IN_PLACE_STORE
           : mode == PRODUCE_OWN_AND_CHEST ? FIND_IN_UNEQUIPPED_OWN_AND_CHEST
                                           : FIND_IN_UNEQUIPPED_OWN_AND_BAG;
}

}  // namespace

int get_production_cost(int holder, int maker_or_place, int state_mode, int item_type) {
    // The amount shown to the player, which has to match what produce_item charges. A territory
    // pays half the value without the skill discount, and the chest mode shows no cost.
    switch (state_mode) {
        case PRODUCTION_LIST_OWN:
        case PRODUCTION_LIST_ORDER: return party_payment_x100(holder, maker_or_place, item_type) / 100;
        case PRODUCTION_LIST_TERRITORY: return type_value(item_type) / 2;
        default: return 0;
    }
}

int produce_item(int customer, int maker_or_place, int item_type, int mode) {
    if (!is_item_type_row(item_type) || g_item_types[item_type].type == 0) return 0;
    if (mode != PRODUCE_PLACE && mode != PRODUCE_OWN_AND_BAG && mode != PRODUCE_NOTHING &&
        mode != PRODUCE_OWN_AND_CHEST)
        return 0;
    // A known mode that makes nothing. It ends here, before the code below could take it for a
    // character mode.
    if (mode == PRODUCE_NOTHING) return 0;
    const bool to_place = mode == PRODUCE_PLACE;
    // The same argument is a place row or a character id depending on the mode, so only the name
    // that fits to_place may be used below.
    const int place = maker_or_place, maker = maker_or_place;

    // Nothing is paid or taken unless the product can be made and placed.
    if (find_free_item_row() == 0) return 0;
    // For a place the customer is not checked, while for a character both the customer and the
    // maker must be valid. The later code indexes the tables without testing them again.
    if (to_place ? store_full(place) : own_items_full(customer) || !is_character_id(maker)) return 0;

    // Payment: the payer is checked before anything changes.
    if (to_place) {
        // Half the value comes from the place's own Gold, and the customer's Gold is untouched.
        const int price = type_value(item_type) / 2;
        if (g_area_places[place].gold < price) return 0;
        g_area_places[place].gold = std::clamp(g_area_places[place].gold - price, 0, 9999999);
    } else {
        // Still multiplied by 100, so each use below divides it. A maker of the customer's own
        // party gives 0, which passes the Gold check and skips the charge.
        const int e = party_payment_x100(customer, maker, item_type);
        if (g_characters[customer].gold < e / 100) return 0;
        const bool outside = leader_of(customer) != leader_of(maker);
        // The maker of another party receives a quarter of the payment.
        if (e / 100 > 0) charge_workshop_price(customer, outside ? maker : 0, e / 100, 4);
    }

    // Materials: up to ten instances of each, as far as they are at hand.
    const RecipeRecord& recipe = g_recipes[item_type];
    const FindWhere where = material_search(mode);
    // The materials come from the side that receives the product: the place's store or the
    // customer, not the maker.
    const int holder = to_place ? place : customer;
    for (int material : recipe.materials) {
        const int type = get_material_type(material);
        const int count = std::max(0, get_material_count(material));
        if (!is_item_type_row(type) || count < 1) continue;
        // Each instance is deleted before the next search, so that FIND_FIRST moves on to another
        // one. A shortage ends the loop without stopping the production: with 3 needed and 2 at
        // hand, both are used and the item is still made. Callers must therefore ask can_make_item
        // first, as show_production_screen does through can_press_make.
        for (int k = 0, taken = 0; k < 10 && taken < count; ++k) {
            const int found = find_items_of_type(holder, type, where, FIND_FIRST);
            if (found == 0) break;
            delete_item(found);
            ++taken;
        }
    }

    const int item = to_place ? create_item(item_type, place, CREATE_ITEM_PLACE_STORE)
                              : create_item(item_type, customer, CREATE_ITEM_OWN);
    if (item == 0) return 0;

    const int cls = recipe_class(item_type);
    // The player hears and reads about his own order, and also about one for a place's store. When
    // he only makes the item for someone else, he gets the sound without the message.
    if (customer == g_player) {
        char line[128];
        std::snprintf(line, sizeof line, "%s%s", g_item_names[item],
                      to_place ? "が倉庫に入りました。" : "が所持品に入りました。");
        play_se(production_sound(cls), SE_MODE_NORMAL);
        add_log_message(LOG_KIND_EVENT, line);
    } else if (!to_place && maker == g_player) {
        play_se(production_sound(cls), SE_MODE_NORMAL);
    }

    // Products for a place's store have no maker, so they get no quality roll and nobody gains
    // practice.
    if (!to_place) {
        finish_product(maker, item);
        grow_attribute(maker, STAT_DEX, 450);
    }
    // Deleting materials and adding the product changed these lists. A place's store is not
    // compacted here; show_production_screen does that after the call.
    if (is_character_id(customer)) compact_character_items(customer);
    if (!to_place) compact_character_items(maker);
    return item;
}

// ---------------------------------------------------------------- the list

namespace {

// Whether a type passes a filter code by its kind and recipe class.
bool passes_filter(int kind, int cls, int filter) {
    const bool hand = is_hand_item_kind(kind);
    switch (filter) {
        case 0: return hand;
        case 1: return kind == ITEM_KIND_ARMOUR;
        case 2: return kind == ITEM_KIND_ACCESSORY;
        case 3: return kind == ITEM_KIND_CONSUMABLE;
        case 4: return hand && cls == RECIPE_CLASS_SMITHING;
        case 5: return kind == ITEM_KIND_ARMOUR && cls == RECIPE_CLASS_SMITHING;
        case 6: return kind == ITEM_KIND_ACCESSORY && cls == RECIPE_CLASS_SMITHING;
        case 7: return kind == ITEM_KIND_CONSUMABLE && cls == RECIPE_CLASS_SMITHING;
        case 8: return hand && cls == RECIPE_CLASS_MAGIC;
        case 9: return kind == ITEM_KIND_ARMOUR && cls == RECIPE_CLASS_MAGIC;
        case 10: return kind == ITEM_KIND_ACCESSORY && cls == RECIPE_CLASS_MAGIC;
        case 11:
            return (kind == ITEM_KIND_CONSUMABLE || kind == ITEM_KIND_OTHER) && cls == RECIPE_CLASS_MAGIC;
        case 12: return kind == ITEM_KIND_CONSUMABLE && cls == RECIPE_CLASS_MEDICINE;
        case 13: return kind == ITEM_KIND_FOOD && cls == RECIPE_CLASS_COOKING;
        default: return false;
    }
}

// The looser of the two checks, made on the main skill: a type that fails it is left out of the
// list altogether.
MakeCheckMode level_check_mode(int state_mode) {
    return state_mode == PRODUCTION_LIST_TERRITORY ? MAKE_CHECK_PLACE_MAIN_SKILL
           : state_mode == PRODUCTION_LIST_CHEST   ? MAKE_CHECK_CHEST_MAIN_SKILL
                                                   : MAKE_CHECK_MAKER_MAIN_SKILL;
}
// The check that includes materials: a type that passes the skill check but fails this one stays
// in the list, greyed.
MakeCheckMode full_check_mode(int state_mode) {
    return state_mode == PRODUCTION_LIST_TERRITORY ? MAKE_CHECK_PLACE_MATERIALS
           : state_mode == PRODUCTION_LIST_CHEST   ? MAKE_CHECK_CHEST_MATERIALS
                                                   : MAKE_CHECK_OWN_MATERIALS;
}

// The figure in the list's last column, not the number usable as material. Outside a territory it
// counts the player's own items and shared bag, whoever the maker is, and does not leave out
// equipped instances as the material search does.
int count_held(int state_mode, int place, int type) {
    int n = 0;
    if (state_mode == PRODUCTION_LIST_TERRITORY) {
        if (!is_place_row(place)) return 0;
        // Stops at the first empty slot, relying like store_full on a store without gaps.
        for (int k = 0; k < PLACE_STORE_SLOTS && g_place_stores[place][k] != 0; ++k) {
            const int item = g_place_stores[place][k];
            if (is_item_row(item) && g_items[item].type == type) ++n;
        }
        return n;
    }
    if (!is_character_id(g_player)) return 0;
    const CharacterItemsRecord& lists = g_character_items[g_player];
    for (int item : lists.own)
        if (is_item_row(item) && g_items[item].type == type) ++n;
    for (int item : lists.shared_bag)
        if (is_item_row(item) && g_items[item].type == type) ++n;
    return n;
}

const char* type_name(int type) { return is_item_type_row(type) ? g_item_type_names[type] : ""; }

// Compares a and b by the key: < 0 when a is better (comes first in the plain direction).
int compare_entries(const ProductionListEntry& a, const ProductionListEntry& b, int key) {
    switch (key) {
        case 1: return list_common::compare_names(type_name(a.item_type), type_name(b.item_type));
        // Kinds run upwards, while rarity and held count below swap a and b so that the larger
        // number comes first.
        case 2: return item_type_or_empty(a.item_type).kind - item_type_or_empty(b.item_type).kind;
        case 3: return item_type_or_empty(b.item_type).rarity - item_type_or_empty(a.item_type).rarity;
        case 4: return b.held - a.held;
        default: return 0;
    }
}

}  // namespace

void sort_production_list(ProductionListEntry* entries, ProductionListState& state, int key) {
    if (key < 1) return;
    // Sorting again by the same key turns the direction round, unless keep_order is set, which
    // holds for one call. A different key keeps the direction in force: after a descending sort by
    // name, a first sort by rank is descending too, which puts the lowest rank first.
    if (key == state.sort_key && state.keep_order == 0) state.descending = state.descending == 0 ? 1 : 0;
    state.sort_key = key;
    state.keep_order = 0;
    ProductionListEntry sorted[PRODUCTION_LIST_CAPACITY] = {};
    int n = 0;
    // Empty entries are dropped and the zeroed rest of the array follows the used ones, which
    // run_production_list needs because it counts up to the first entry with type 0.
    for (int k = 0; k < PRODUCTION_LIST_CAPACITY; ++k)
        if (entries[k].item_type != 0) sorted[n++] = entries[k];
    const int sign = state.descending != 0 ? -1 : 1;
    // Equal entries keep their previous order, so sorting by rank and then by type leaves each
    // type ordered by rank. The sign is applied to the comparison instead of reversing the result,
    // so this holds in both directions.
    std::stable_sort(sorted, sorted + n,
                     [key, sign](const ProductionListEntry& a, const ProductionListEntry& b) {
                         return sign * compare_entries(a, b, key) < 0;
                     });
    // Copies the full capacity, so the caller's array must be that long.
    std::memcpy(entries, sorted, sizeof sorted);
}

int fill_production_list(int maker_or_place, ProductionListState& state, int filter,
                         ProductionListEntry* entries) {
    // Stale entries from the previous list would otherwise follow a shorter one and be counted as
    // part of it.
    std::memset(entries, 0, sizeof(ProductionListEntry) * PRODUCTION_LIST_CAPACITY);
    const int player = g_player;
    const bool territory = state.mode == PRODUCTION_LIST_TERRITORY;
    const int best = get_party_best_skill34(leader_of(player));
    int n = 0;
    // Types are visited in number order, which is the order the stable sort leaves for equal
    // entries. When the array is full, the remaining types are left out.
    for (int type = 1; type <= 499 && n < PRODUCTION_LIST_CAPACITY; ++type) {
        const ItemTypeRecord& t = g_item_types[type];
        const int cls = recipe_class(type);
        // Rarity 0 or a missing recipe class keeps a type out of the list, whatever the filter.
        if (t.rarity == 0 || cls < RECIPE_CLASS_SMITHING || cls > RECIPE_CLASS_COOKING) continue;
        if (!passes_filter(t.kind, cls, filter)) continue;
        if (can_make_item(type, player, maker_or_place, level_check_mode(state.mode)) == 0) continue;
        ProductionListEntry& e = entries[n++];
        e.item_type = type;
        e.greyed = can_make_item(type, player, maker_or_place, full_check_mode(state.mode)) == 0 ? 1 : 0;
        if (territory) {
            if (is_place_row(maker_or_place) && g_area_places[maker_or_place].gold < t.value / 2)
                e.greyed = 1;
        } else {
            // The same figure as party_payment_x100 divided by 100, with the player as customer:
            // value 1000 and best skill 30 grey the entry below 450 Gold.
            const int half = leader_of(player) != leader_of(maker_or_place) ? t.value / 2 : 0;
            if (is_character_id(player) && g_characters[player].gold < half * (100 - best / 3) / 100)
                e.greyed = 1;
        }
        e.held = count_held(state.mode, maker_or_place, type);
    }
    // A new list must not flip the order merely because it uses the same key as the last one; the
    // direction chosen earlier stays. Filter 0 mixes several kinds and starts sorted by kind, the
    // others by rarity.
    state.keep_order = 1;
    sort_production_list(entries, state, filter == 0 ? 2 : 3);
    return n;
}

int build_production_list(int maker_or_place, ProductionListState& state, int filter) {
    // One buffer serves every call and is refilled each time, so its entries must not be kept
    // after the list closes. The cursor starts at the top, while the page in state carries over
    // and is clamped by run_production_list.
    static ProductionListEntry entries[PRODUCTION_LIST_CAPACITY];
    fill_production_list(maker_or_place, state, filter, entries);
    int cursor = 0;
    return run_production_list(state, cursor, entries);
}

// ---------------------------------------------------------------- the requirement panel

namespace {

constexpr const char* SKILL_LABELS[4] = {"鍛冶", "魔法", "医術", "調理"};
constexpr const char* FACILITY_LABELS[4] = {"Ind", "Magic", "Medic", "Food"};

// Counts in the stock that matches the mode. For an order the player's items are counted whoever
// the holder is, and a territory looks only at the place's store.
int materials_at_hand(int holder, int maker_or_place, int state_mode, int type) {
    switch (state_mode) {
        case PRODUCTION_LIST_TERRITORY:
            return find_items_of_type(maker_or_place, type, FIND_IN_PLACE_STORE_4, FIND_COUNT_ALL);
        case PRODUCTION_LIST_CHEST:
            return find_items_of_type(holder, type, FIND_IN_UNEQUIPPED_OWN_AND_CHEST, FIND_COUNT_ALL);
        case PRODUCTION_LIST_ORDER:
            return find_items_of_type(g_player, type, FIND_IN_UNEQUIPPED_OWN_AND_BAG, FIND_COUNT_ALL);
        default: return find_items_of_type(holder, type, FIND_IN_UNEQUIPPED_OWN_AND_BAG, FIND_COUNT_ALL);
    }
}

}  // namespace

void draw_production_requirements(int x, int holder, int maker_or_place, int state_mode, int item_type,
                                  int y) {
    const bool territory = state_mode == PRODUCTION_LIST_TERRITORY;
    draw_window(-1, x, y, 250, 210);
    // The cost and the Gold beside it are the player's even when holder is someone else; holder
    // matters only for the material counts below.
    const int cost = get_production_cost(g_player, maker_or_place, state_mode, item_type);
    const int available = territory ? (is_place_row(maker_or_place) ? g_area_places[maker_or_place].gold : 0)
                                    : (is_character_id(g_player) ? g_characters[g_player].gold : 0);
    draw_text(x + 10, y + 10, "Gold", 255, 255, 255, g_font_main);
    draw_number_at(cost, x + 60, y + 10, 255, 255, 255, g_font_main);
    char text[64];
    std::snprintf(text, sizeof text, "(%d)", available);
    const bool short_gold = available < cost;
    draw_text(x + 130, y + 10, text, 255, short_gold ? 105 : 255, short_gold ? 105 : 255, g_font_main);

    draw_text(x + 10, y + 32, territory ? "Tec" : "Ability", 255, 255, 255, g_font_main);
    int levels[MAKING_SKILL_COUNT];
    if (territory)
        get_place_making_levels(maker_or_place, levels);
    else
        get_character_making_levels(maker_or_place, levels);
    // Without a recipe the panel still draws its frame, cost and levels, with every needed level
    // 0, and ends before the material rows.
    const RecipeRecord* recipe =
        is_item_type_row(item_type) && item_type < RECIPE_ROWS ? &g_recipes[item_type] : nullptr;
    for (int k = 0; k < MAKING_SKILL_COUNT; ++k) {
        const int row_y = y + 50 + k * 18;
        const int needed = recipe != nullptr ? get_recipe_skill_level(*recipe, k) : 0;
        draw_text(x + 20, row_y, territory ? FACILITY_LABELS[k] : SKILL_LABELS[k], 255, 255, 255,
                  g_font_main);
        draw_number_at(needed, x + 90, row_y, 255, 255, 255, g_font_main);
        std::snprintf(text, sizeof text, "(%d)", levels[k]);
        const bool low = levels[k] < needed;
        draw_text(x + 130, row_y, text, 255, low ? 105 : 255, low ? 105 : 255, g_font_main);
    }

    draw_text(x + 10, y + 126, "Material", 255, 255, 255, g_font_main);
    if (recipe == nullptr) return;
    // Counts only the rows drawn, so an empty material slot leaves no blank line in the panel.
    int line = 0;
    for (int material : recipe->materials) {
        const int type = get_material_type(material);
        const int count = std::max(0, get_material_count(material));
        if (!is_item_type_row(type) || count < 1) continue;
        const int row_y = y + 144 + line * 16;
        ++line;
        const int have = materials_at_hand(holder, maker_or_place, state_mode, type);
        draw_text(x + 20, row_y, type_name(type), 255, 255, 255, g_font_main);
        std::snprintf(text, sizeof text, "x%d", count);
        draw_text(x + 150, row_y, text, 255, 255, 255, g_font_main);
        std::snprintf(text, sizeof text, "(%d)", have);
        const bool low = have < count;
        draw_text(x + 195, row_y, text, low ? 205 : 255, low ? 105 : 255, low ? 105 : 255, g_font_main);
    }
}

// ---------------------------------------------------------------- the summary of a type

namespace {

// The summary panel reads an item row: the type is copied into the spare last row of the
// item table for the drawing and the row is cleared again.
constexpr int PREVIEW_ITEM_ROW = ITEM_ROWS - 1;

void draw_type_summary(int type, int x, int y) {
    if (!is_item_type_row(type) || g_item_types[type].type == 0) return;
    g_items[PREVIEW_ITEM_ROW] = g_item_types[type];
    draw_item_summary(g_item_type_names[type], g_item_type_descriptions[type], PREVIEW_ITEM_ROW, x, y);
    g_items[PREVIEW_ITEM_ROW] = ItemRecord{};
}

// The spare row stays filled for as long as the modal screen is open, so nothing running inside it
// may use that row for another preview.
void show_type_data_screen(int type) {
    if (!is_item_type_row(type) || g_item_types[type].type == 0) return;
    g_items[PREVIEW_ITEM_ROW] = g_item_types[type];
    show_item_data_screen(PREVIEW_ITEM_ROW, g_item_type_names[type], g_item_type_descriptions[type]);
    g_items[PREVIEW_ITEM_ROW] = ItemRecord{};
}

// The right and bottom edges are outside, so neighbouring boxes never both match. While
// g_mouse_idle is set nothing matches, which lets keyboard movement win over a resting pointer.
bool pointer_in(int x, int y, int w, int h) {
    return g_mouse_idle == 0 && g_mouse_x >= x && g_mouse_x < x + w && g_mouse_y >= y && g_mouse_y < y + h;
}

}  // namespace

// ---------------------------------------------------------------- the list screen

int run_production_list(ProductionListState& state, int& cursor, ProductionListEntry* entries) {
    int count = 0;
    while (count < PRODUCTION_LIST_CAPACITY && entries[count].item_type != 0) ++count;
    // Subtracting 1 keeps an exactly full page from opening an empty one after it: one page of
    // entries gives last page 0, one entry more gives 1. An empty list gives 0 as well.
    state.last_page = std::max(0, (count - 1) / PRODUCTION_LIST_ROWS);
    state.page = std::clamp(state.page, 0, state.last_page);
    // The highlighted header is a separate choice from the key in force: moving it does not sort
    // until V or a click. Columns count from 0 and keys from 1.
    int sort_column = std::clamp(state.sort_key - 1, 0, 3);
    const bool pad = list_common::pad_help();
    static constexpr const char* HEADERS[4] = {"Name", "Type", "Rank", "所持"};
    static constexpr int HEADER_X[4] = {25, 175, 225, 275};

    FrameLoop frame;
    while (begin_frame(frame)) {
        const int first = state.page * PRODUCTION_LIST_ROWS;
        const int on_page = std::clamp(count - first, 0, PRODUCTION_LIST_ROWS);
        // The cursor counts within the page, so it has to be pulled back when a page has fewer
        // rows, and rests on 0 when there are none.
        if (cursor >= on_page) cursor = std::max(0, on_page - 1);

        draw_workshop_background();
        draw_window(-1, 5, 5, 320, 758);
        int hover = 0;  // 1..34 row, 100 + k header, 300 / 301 page links
        for (int k = 0; k < 4; ++k) {
            const int style = k == sort_column ? 0 : 2;
            if (draw_text_link(HEADER_X[k], 20, HEADERS[k], 255, 255, 255, g_font_main, style) == 1)
                hover = 100 + k;
        }
        for (int r = 0; r < on_page; ++r) {
            const ProductionListEntry& e = entries[first + r];
            const int y = 45 + r * 20;
            // Hovering moves the cursor itself, so a click on a row chooses the entry under the
            // cursor without looking the row up again.
            if (pointer_in(25, y - 2, 290, 18)) {
                cursor = r;
                hover = r + 1;
            }
            const bool greyed = e.greyed != 0;
            if (r == cursor)
                draw_filled_box(255, 0, 25, y - 2, 290, 18,
                                greyed ? GetColor(205, 105, 105) : GetColor(255, 255, 255));
            const int c = r == cursor ? 55 : greyed ? 125 : 255;
            draw_text_link(30, y, type_name(e.item_type), c, c, c, g_font_main,
                           greyed || r == cursor ? 3 : 2);
            const int kind = item_type_or_empty(e.item_type).kind;
            if (kind >= 0 && kind < ITEM_KIND_NAME_ROWS)
                draw_text(180, y, g_item_kind_names[kind], c, c, c, g_font_main);
            draw_number_at(item_type_or_empty(e.item_type).rarity, 230, y, c, c, c, g_font_main);
            draw_number_at(e.held, 280, y, c, c, c, g_font_main);
        }
        const int link = list_common::draw_page_links(30, 250, 730, state.last_page == 0);
        if (link != 0) hover = link;
        list_common::draw_page_text(state.page, state.last_page, 140, 730);

        static constexpr const char* HELP_KEYS[6] = {"(Z C)Page", "(Shift)KeyQuick", "(Tab)Type",
                                                     "(V)Sort",   "(A D)SortMove",   "(Q)Data"};
        static constexpr const char* HELP_PAD[6] = {"(LB RB)Page", "(X)KeyQuick",   "(LT RT)Type",
                                                    "(Back)Sort",  "(← →)SortMove", "(Y)Data"};
        for (int k = 0; k < 6; ++k) {
            const int hx = k < 5 ? 330 : 470, hy = k < 5 ? 5 + k * 40 : 5;
            draw_window(-1, hx, hy, 135, 35);
            draw_text(hx + 10, hy + 10, pad ? HELP_PAD[k] : HELP_KEYS[k], 255, 255, 255, g_font_main);
        }
        // Stays 0 on an empty page, which skips both panels and disables the data key.
        const int under = on_page > 0 ? entries[first + cursor].item_type : 0;
        if (under != 0) {
            draw_production_requirements(330, state.holder, state.maker_or_place, state.mode, under, 205);
            draw_type_summary(under, 330, 420);
        }
        end_frame();

        int tabs[4] = {state.page, state.last_page, state.tab, state.last_tab};
        // At least one row is passed so that the range stays valid for an empty list. Of the tabs
        // array only the page is read back, so this list never changes state.tab.
        const int result = menu_cursor_input(&cursor, 1, std::max(on_page, 1), nullptr, tabs);
        if (tabs[TAB_INDEX] != state.page) {
            state.page = tabs[TAB_INDEX];
            cursor = 0;
        }
        if (key_pressed(KEYREC_V, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_BACK)) {
            // Pressing this again on the same column reverses the order, since the first sort has
            // cleared keep_order.
            sort_production_list(entries, state, sort_column + 1);
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
        }
        if ((key_pressed(KEYREC_Q, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_Y)) && under != 0) {
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            show_type_data_screen(under);
        }
        bool choose = result == MENU_INPUT_CONFIRM;
        // These two results move the sort column instead of the page. Adding 3 modulo 4 is a step
        // back without a negative number: column 0 goes to 3.
        if (result == MENU_INPUT_PREV_PAGE) sort_column = (sort_column + 3) % 4;
        if (result == MENU_INPUT_NEXT_PAGE) sort_column = (sort_column + 1) % 4;
        if (result == MENU_INPUT_CLICK) {
            if (hover >= 100 && hover < 104) {
                sort_column = hover - 100;
                sort_production_list(entries, state, sort_column + 1);
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
            } else if (hover == 300 || hover == 301) {
                state.page = list_common::step_page(state.page, state.last_page, hover == 300 ? -1 : 1);
                cursor = 0;
            } else if (hover >= 1 && hover <= on_page) {
                choose = true;
            }
        }
        if (choose && on_page > 0) {
            const ProductionListEntry& e = entries[first + cursor];
            // A greyed entry can be looked at but not chosen; the refusal leaves the list open.
            if (e.greyed != 0) {
                play_se(SE_REFUSED, SE_MODE_NORMAL);
            } else {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                return e.item_type;
            }
        }
        // Also taken when g_close_menus was set while another screen was open above this one. The
        // answer 0 clears the caller's selected type.
        if (result == MENU_INPUT_CANCEL || g_close_menus == 1) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            return 0;
        }
    }
    return 0;
}

// ---------------------------------------------------------------- the production screen

namespace {

constexpr int TAB_BUTTON_MAKE = 6;
constexpr int TAB_BUTTON_STOP = 7;
constexpr const char* TAB_TEXTS[8] = {"武器", "防具", "他装備", "道具", "薬品", "食料", "作成", "中止"};

// The tab row of a category. first_x centres the row for its number of 75-wide buttons, 作成 and 中止
// included: four tabs make six buttons, 450 wide from 293, and one tab makes three, 225 wide from
// 404. Adding a tab therefore means moving first_x.
struct CategoryLook {
    const char* title;
    int tabs[6];  // tab indices shown, -1 ends
    int first_x;
};
CategoryLook category_look(int category) {
    switch (category) {
        case PRODUCTION_CATEGORY_SMITHING: return {"武具製作", {0, 1, 2, 3, -1, -1}, 293};
        case PRODUCTION_CATEGORY_MEDICINE: return {"薬作成", {4, -1, -1, -1, -1, -1}, 404};
        case PRODUCTION_CATEGORY_COOKING: return {"料理作成", {5, -1, -1, -1, -1, -1}, 404};
        case PRODUCTION_CATEGORY_MAGIC: return {"魔道具作成", {0, 1, 2, 3, -1, -1}, 293};
        default: return {"生産物", {0, 1, 2, 3, 4, 5}, 217};
    }
}

// The filter code a tab of a category opens.
int tab_filter(int category, int tab) {
    // The general category offers codes 0 to 3, which accept any recipe class, and then medicine
    // and cooking.
    static constexpr int ALL[6] = {0, 1, 2, 3, 12, 13};
    switch (category) {
        // Tab 2 gives code 6 here and code 10 for magic. An unknown tab gives -1, which the screen
        // ignores.
        case PRODUCTION_CATEGORY_SMITHING: return tab >= 0 && tab <= 3 ? 4 + tab : -1;
        case PRODUCTION_CATEGORY_MAGIC: return tab >= 0 && tab <= 3 ? 8 + tab : -1;
        case PRODUCTION_CATEGORY_MEDICINE: return 12;
        case PRODUCTION_CATEGORY_COOKING: return 13;
        default: return tab >= 0 && tab <= 5 ? ALL[tab] : -1;
    }
}

int list_state_mode(int mode) {
    switch (mode) {
        case PRODUCTION_TERRITORY: return PRODUCTION_LIST_TERRITORY;
        case PRODUCTION_ORDER: return PRODUCTION_LIST_ORDER;
        case PRODUCTION_HOME: return PRODUCTION_LIST_CHEST;
        default: return PRODUCTION_LIST_OWN;
    }
}

// Whether "作成" is open for the selected type.
bool can_press_make(int customer, int maker_or_place, int mode, int type) {
    if (type == 0) return false;
    const int state_mode = list_state_mode(mode);
    MakeCheckMode check = MAKE_CHECK_OWN_MATERIALS;
    if (mode == PRODUCTION_TERRITORY) check = MAKE_CHECK_PLACE_MATERIALS;
    if (mode == PRODUCTION_HOME) check = MAKE_CHECK_CHEST_MATERIALS;
    if (can_make_item(type, customer, maker_or_place, check) == 0) return false;
    // Only these two modes check the customer's Gold here. A territory's Gold is left to
    // make_refusal, so its button stays open and the press explains the refusal in the log.
    if (mode == PRODUCTION_PARTY || mode == PRODUCTION_ORDER)
        return g_characters[customer].gold >= get_production_cost(customer, maker_or_place, state_mode, type);
    return true;
}

// Why a production that "作成" may start could not be made now, or nullptr: no free row in
// the item table, or a territory whose Gold is short of half the type's value.
const char* make_refusal(int maker_or_place, int mode, int type) {
    if (find_free_item_row() == 0) return "アイテムが一杯で作成できません。";
    if (mode == PRODUCTION_TERRITORY && g_area_places[maker_or_place].gold < type_value(type) / 2)
        return "資金が足りません。";
    return nullptr;
}

}  // namespace

void show_production_screen(int customer, int maker_or_place, int mode, int category) {
    const bool territory = mode == PRODUCTION_TERRITORY;
    if (!is_character_id(customer)) return;
    if (territory) {
        // Must run before the fullness test, which reads the stores it rebuilds.
        rebuild_place_stores();
        if (!is_place_row(maker_or_place)) return;
        if (store_full(maker_or_place)) {
            play_se(SE_REFUSED, SE_MODE_NORMAL);
            add_log_message(LOG_KIND_FAILURE, "倉庫に空きがありません。");
            return;
        }
    } else {
        if (!is_character_id(maker_or_place)) return;
        // Without room nothing could be produced, so the screen does not open at all. The same
        // test closes it again after a production that fills the last slot.
        if (own_items_full(customer)) {
            play_se(SE_REFUSED, SE_MODE_NORMAL);
            add_log_message(LOG_KIND_FAILURE, "所持品に空きがありません。");
            return;
        }
        compact_character_items(customer);
        compact_character_items(maker_or_place);
        if (mode == PRODUCTION_HOME) list_chest_items(customer);
    }

    const CategoryLook look = category_look(category);
    // Six tabs at most and the two buttons fit exactly. The values are indices into TAB_TEXTS, so
    // 0 to 5 are tabs, and 6 and 7 are the buttons.
    int controls[8];
    int shown = 0;
    for (int t : look.tabs)
        if (t >= 0) controls[shown++] = t;
    controls[shown++] = TAB_BUTTON_MAKE;
    controls[shown++] = TAB_BUTTON_STOP;
    int cursor = 0;  // index into controls
    int selected = 0;
    // Created once per visit, so the page and the sort direction survive from one tab's list to
    // the next.
    ProductionListState state{};
    state.mode = list_state_mode(mode);
    state.holder = customer;
    state.maker_or_place = maker_or_place;

    FrameLoop frame;
    while (begin_frame(frame)) {
        // Worked out anew each frame, because a production changes the Gold and materials while
        // the selected type stays for another round.
        const bool make_open = can_press_make(customer, maker_or_place, mode, selected);
        const int field_hover = draw_workshop_background();
        draw_window(-1, 404, 303, 225, 55);
        draw_text(414, 313, look.title, 255, 255, 255, g_font_main);
        draw_text(419, 333, "対象", 255, 255, 255, g_font_main);
        draw_text(474, 333, type_name(selected), 255, 255, 255, g_font_main);
        draw_type_summary(selected, 404, 403);
        draw_production_requirements(149, customer, maker_or_place, state.mode, selected, 403);
        int hover = -1;
        for (int k = 0; k < shown; ++k) {
            const int x = look.first_x + k * 75;
            draw_panel(x, 363, 75, 42);
            if (pointer_in(x, 363, 75, 42)) {
                cursor = k;
                hover = k;
            }
            if (k == cursor) draw_bar(-1, -1, -1, x + 4, 367, 67, 34);
            const bool grey = controls[k] == TAB_BUTTON_MAKE && !make_open;
            const int c = grey ? 125 : 255;
            // Each byte counts as half a full-width character. Four bytes at a width of 16 make
            // 32, so the text starts (75 - 32) / 2 = 21 pixels into the button.
            const int w = static_cast<int>(std::strlen(TAB_TEXTS[controls[k]])) *
                          full_width_char_width(g_font_main) / 2;
            draw_text(x + (75 - w) / 2, 377, TAB_TEXTS[controls[k]], c, c, c, g_font_main);
        }
        if (territory) draw_territory_panel(maker_or_place, -2, -1);
        end_frame();

        int action = -1;
        if (mouse_clicked(MOUSE_LEFT)) {
            if (hover >= 0) {
                // A button under the pointer takes the click first; the background's answer 99999
                // opens the message log only when no button was hit.
                action = controls[hover];
            } else if (field_hover == 99999) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                show_message_log();
                continue;
            }
        }
        if (key_pressed(KEYREC_RETURN, PRESS_ONCE) || key_pressed(KEYREC_F, PRESS_ONCE) ||
            pad_pressed(PRESS_ONCE, PAD_B))
            action = controls[cursor];
        // Tested after the confirm keys, so leaving wins when both are pressed in the same frame.
        if (mouse_clicked(MOUSE_RIGHT) || key_pressed(KEYREC_E, PRESS_ONCE) ||
            pad_pressed(PRESS_ONCE, PAD_START) || pad_pressed(PRESS_ONCE, PAD_A))
            action = TAB_BUTTON_STOP;
        if (key_pressed(KEYREC_ESCAPE, PRESS_ONCE)) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            // Unlike 中止, which leaves just this screen, Escape also raises the flag that closes
            // menus, which run_production_list obeys as well.
            g_close_menus = 1;
            return;
        }
        if (action < 0) {
            const int step = read_horizontal_step(PRESS_REPEAT);
            if (step != 0) {
                // Adding shown before the remainder wraps a step left from button 0 to the last
                // one: (0 - 1 + 6) % 6 = 5.
                cursor = (cursor + step + shown) % shown;
                // Otherwise the pointer resting on a button would pull the cursor back in the next
                // frame.
                g_mouse_idle = 1;
            }
            continue;
        }
        if (action == TAB_BUTTON_STOP) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            return;
        }
        if (action == TAB_BUTTON_MAKE) {
            if (!make_open) {
                play_se(SE_REFUSED, SE_MODE_NORMAL);
                continue;
            }
            // produce_item makes nothing without a free item row or, for a territory, without
            // the price in the place's Gold: say so before asking rather than after a "はい"
            // that does nothing.
            const char* refusal = make_refusal(maker_or_place, mode, selected);
            if (refusal != nullptr) {
                play_se(SE_REFUSED, SE_MODE_NORMAL);
                add_log_message(LOG_KIND_FAILURE, refusal);
                continue;
            }
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            if (ask_yes_no("作成しますか？", BOX_BACKGROUND_SCENE) != 1) continue;
            if (territory) {
                produce_item(customer, maker_or_place, selected, PRODUCE_PLACE);
                // Taking materials may leave gaps in the store, and store_full reads only the last
                // slot, so the store is compacted before that test.
                compact_place_store(maker_or_place);
                if (store_full(maker_or_place)) return;
            } else {
                produce_item(customer, maker_or_place, selected,
                             mode == PRODUCTION_HOME ? PRODUCE_OWN_AND_CHEST : PRODUCE_OWN_AND_BAG);
                if (own_items_full(customer)) return;
            }
            continue;
        }
        const int filter = tab_filter(category, action);
        if (filter < 0) continue;
        play_se(SE_CONFIRM, SE_MODE_NORMAL);
        // Cancelling the list returns 0, which drops the earlier selection and greys 作成 until
        // another type is chosen.
        selected = build_production_list(maker_or_place, state, filter);
        if (g_close_menus == 1 || g_quit_requested == 1) return;
    }
}

int open_production_for_character(int category) {
    const int player = g_player;
    if (!is_character_id(player)) return 0;
    int map = 0, kind = 0, cell = 0;
    decode_location(g_characters[player].location, map, kind, cell);
    // Home is an interior whose lord is the player; only there do materials come from the chest
    // instead of the shared bag.
    const bool home =
        kind == MAP_KIND_INTERIOR && map >= 1 && map < INTERIOR_ROWS && g_interiors[map].lord == player;
    const int mode = home ? PRODUCTION_HOME : PRODUCTION_PARTY;
    const int leader = leader_of(player);
    // With no valid second member there is nobody to choose from, so the player is his own maker
    // and the member choice is skipped.
    if (!is_character_id(leader) || !is_character_id(g_parties[leader].members[1])) {
        show_production_screen(player, player, mode, category);
        return 1;
    }
    // After each visit the member choice opens again, so several makers can be used in turn;
    // choosing nobody ends the loop. The player is the customer throughout and receives every
    // product.
    while (g_quit_requested == 0) {
        const int member = choose_party_member();
        if (!is_character_id(member)) break;
        show_production_screen(player, member, mode, category);
        if (g_quit_requested == 1) break;
        wrapper_pause();
    }
    return 1;
}
