/*
 * Runs a shopkeeper's business for one turn: tidying goods and money, selling surplus, buying
 * materials, making goods and refilling the shelves. Goods flow from the keeper's own list and bag
 * into his chest, and from there to his stock or to another shop. Most steps share the global
 * chest list, which is filled at the start together with the list of the other shops in town, so
 * that listing must run first. Nearly every step checks the keeper, the stock and the purse again,
 * because the steps before it change them.
 */
#include "world_ai/keepers.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "characters/derived_stats.h"
#include "field/model/allocators.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/production.h"
#include "items/recipes.h"
#include "items/shop_stock.h"
#include "kit/kit.h"
#include "shell/numbers.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "state/talk.h"
#include "talk/shop_trade.h"
#include "talk/task_texts.h"
#include "world_ai/shopping_trips.h"

namespace {

constexpr int GOLD_LIMIT = 999999;
constexpr int SHOP_HOUR_FIRST = 9;
constexpr int SHOP_HOUR_LAST = 18;
constexpr int EVENING_HOUR = 20;
constexpr int TYPE_LAST = 499;
constexpr int LIGHT_TYPE = 32;
constexpr int REPAIR_KIT_TYPE = 231;
constexpr int KEEP_FOOD = 6;
constexpr int KEEP_CONSUMABLES = 6;
constexpr int CLEAR_SALES = 30;
constexpr int DUPLICATE_SALES = 9;
constexpr int DISTINCT_TYPES = 100;
constexpr int MATERIAL_GOLD = 3000;
constexpr int PURCHASE_RESERVE = 1000;
constexpr int GENERAL_TRIES = 10;
constexpr int PRODUCTION_TRIES = 50;
constexpr int PRODUCTION_PER_TURN = 3;
constexpr int COPIES_PER_PURCHASE = 12;
constexpr int BUILDING_INN = 5;
constexpr int BUILDING_TAVERN = 6;
constexpr int BUILDING_INN_TAVERN = 14;

bool valid_item(int item) { return is_item_row(item) && g_items[item].type != 0; }

// Callers add in 64 bits, so a sum beyond the limit is cut to 999999 instead of overflowing, and a
// debt becomes 0.
int gold_clamp(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, 0, GOLD_LIMIT)); }

// The thousands digit of the policy state: 21034 gives 21 % 10 = 1. This code only reads it; a
// digit other than 0 holds back the keeper's work.
int hourly_latch(const CharacterRecord& ch) { return ch.policy_state / 1000 % 10; }

int job_of(int c) { return is_character_id(c) ? character_job(g_characters[c]) : 0; }

int stock_size(int keeper) {
    int n = 0;
    for (int item : g_character_items[keeper].shop_stock) n += item != 0 ? 1 : 0;
    return n;
}

int own_size(int keeper) {
    int n = 0;
    for (int item : g_character_items[keeper].own) n += item != 0 ? 1 : 0;
    return n;
}

// The object must also link back to the keeper, so a stale number that now belongs to another
// object does not pass as his chest.
bool has_own_chest(int keeper) {
    const int object = g_character_items[keeper].chest_object;
    return object >= 1 && object <= MAP_OBJECT_LAST_ALLOCATED && g_map_objects[object].code != 0 &&
           g_map_objects[object].link == keeper;
}

// One global list serves whichever character was listed last. Its capacity also limits the
// stowing, since moves into the chest add entries.
bool chest_list_full() { return g_chest_list_count >= CHEST_LIST_ENTRIES; }

bool chest_list_ours(int keeper) { return g_chest_list_character == keeper && has_own_chest(keeper); }

int home_building(int keeper) {
    int map = 0, kind = 0, cell = 0;
    decode_location(g_characters[keeper].home, map, kind, cell);
    return kind == MAP_KIND_INTERIOR && map > 0 && is_interior_row(map) ? map : 0;
}

int home_place(int keeper) { return get_location_place(g_characters[keeper].home); }

// Types beyond the recipe table count as facility 0. The tens digit marks a dish and the units
// digit is the shop class, so 14 is a dish of class 4.
int recipe_facility(int type) {
    return is_item_type_row(type) && type < RECIPE_ROWS ? g_recipes[type].facility : 0;
}
bool is_dish_type(int type) { return recipe_facility(type) / 10 % 10 > 0; }

int negotiation(int keeper) { return g_character_growth[keeper][SKILL_NEGOTIATION]; }

// The item kinds a shop makes and buys materials for.
bool kind_fits_shop(int job, int kind) {
    switch (job) {
        case JOB_ARMS_SMITH: return kind >= 1 && kind <= ITEM_KIND_ACCESSORY;
        case JOB_APOTHECARY: return kind == ITEM_KIND_CONSUMABLE;
        case JOB_MAGIC_SHOP:
            return kind != ITEM_KIND_OTHER && kind != ITEM_KIND_FOOD && kind != ITEM_KIND_MATERIAL;
        case JOB_INN:
        case JOB_TAVERN: return kind == ITEM_KIND_FOOD;
        default: return false;
    }
}

bool makes_goods(int job) {
    return job == JOB_ARMS_SMITH || job == JOB_APOTHECARY || job == JOB_MAGIC_SHOP || job == JOB_INN ||
           job == JOB_TAVERN;
}

bool in_shop_hours() { return g_clock_hour >= SHOP_HOUR_FIRST && g_clock_hour <= SHOP_HOUR_LAST; }

// The first building of the place of either type (0 for none).
int first_of_types(int place, int type_a, int type_b) {
    // The building list of a place ends at its first 0; entries that are no interior rows are
    // passed over.
    if (place <= 0 || place >= PLACE_INTERIOR_ROWS) return 0;
    for (int k = 0; k < PLACE_INTERIOR_LIMIT; ++k) {
        const int b = g_place_interiors[place][k];
        if (b == 0) break;
        if (!is_interior_row(b)) continue;
        const int t = g_interiors[b].building_kind;
        if (t == type_a || t == type_b) return b;
    }
    return 0;
}

// The move appends the item to the chest list while the list is the keeper's.
void stow_in_chest(int keeper, int item, MoveMode mode) {
    move_item(g_character_items[keeper].chest_object, keeper, item, mode);
}

void sell_off(int keeper, int item) {
    CharacterRecord& ch = g_characters[keeper];
    // The value has to be read before the item row is deleted. No other shop takes part: the item
    // vanishes and the purse grows.
    ch.gold = gold_clamp(int64_t{ch.gold} + sell_off_value(item));
    delete_item(item);
}

// Unlocked copies of the type among the shop stock.
int stock_copies(int keeper, int type) {
    int n = 0;
    for (int item : g_character_items[keeper].shop_stock)
        if (valid_item(item) && g_items[item].type == type && !is_item_locked(g_items[item])) ++n;
    return n;
}

// The granted art of a stocked item, or 0.
int granted_art(const ItemRecord& it) {
    // The art number sits in the lowest three digits: 12045 gives 45. Numbers outside the art
    // table count as no art.
    const int art = it.traits_art % 1000;
    return art > 0 && art < ART_TYPE_ROWS ? art : 0;
}

// Stocked items of the kind whose granted art's first effect is 1 and whose power exceeds
// min_power.
int stock_with_art_effect(int keeper, int kind, int min_power) {
    int n = 0;
    for (int item : g_character_items[keeper].shop_stock) {
        if (!valid_item(item) || g_items[item].kind != kind) continue;
        const int art = granted_art(g_items[item]);
        if (art == 0) continue;
        const ArtTypeRecord& a = g_art_types[art];
        // The first effect is the millions part of the support codes. The power limit is
        // exclusive: with 199, an art of power 200 is the weakest that counts.
        if (a.support_codes / 1000000 == 1 && a.power > min_power) ++n;
    }
    return n;
}

}  // namespace

// A quarter of the item's value, scaled by its condition. The factor is half the durability
// percentage plus 50, so wear costs at most half: at 60 percent it is 60 / 2 + 50 = 80, and a
// value of 1000 brings 1000 / 4 x 80 / 100 = 200. Consumables raise the factor by two points for
// each point of HP bonus. An invalid item is worth 0.
int sell_off_value(int item) {
    if (!valid_item(item)) return 0;
    const ItemRecord& it = g_items[item];
    int64_t c = ceil_percent(get_durability_current(it), get_durability_max(it)) / 2 + 50;
    if (it.kind == ITEM_KIND_CONSUMABLE) c += int64_t{2} * it.bonus_hp;
    const int64_t v = int64_t{it.value} / 4 * c / 100;
    return static_cast<int>(std::clamp<int64_t>(v, 0, GOLD_LIMIT));
}

int is_speciality_type(int place, int item_type) {
    if (item_type <= 0 || !is_area_place_row(place)) return 0;
    // Three item types are packed into one number, three digits each: 12034056 names the types 12,
    // 34 and 56. An empty group reads as 0 and cannot match, since types of 0 and below are turned
    // away above.
    const int v = g_area_places[place].trade_prices;
    return v / 1000000 == item_type || v / 1000 % 1000 == item_type || v % 1000 == item_type ? 1 : 0;
}

void run_keeper_ai(int keeper) {
    if (!is_character_id(keeper)) return;
    const CharacterRecord& ch = g_characters[keeper];
    // A keeper works only while idle, with the latch digit at 0 and on the same map as his home;
    // otherwise the whole turn is skipped.
    if (character_activity(ch) != 0 || hourly_latch(ch) != 0) return;
    if (is_same_map(ch.location, ch.home) != 1) return;
    const ItemCountScope item_counts;
    int list[OTHER_SHOP_LIST_INTS];
    // This call also lists the keeper's chest, which stowing, sorting and restocking depend on.
    // Restocking comes before production, so materials bought this turn can be used at once.
    list_other_shops(keeper, list);
    stow_keeper_items(keeper);
    sort_chest_items(keeper, list);
    if (stock_size(keeper) > KEEPER_STOCK_CLEAR) clear_cheap_stock(keeper);
    if (stock_size(keeper) > KEEPER_STOCK_DUPLICATES) sell_off_duplicates(keeper);
    restock_materials(keeper, list);
    buy_general_goods(keeper);
    produce_shop_goods(keeper);
    buy_staple_goods(keeper);
}

// Fills the list with one building for each foreign shop kind, 0 where the town has none, and puts
// the number of lookups, zeros included, behind the slots. Without a chest the list stays all
// zero, so the later steps find no shop to trade with. A combined inn and tavern can turn up under
// more than one lookup.
void list_other_shops(int keeper, int* list) {
    if (list == nullptr) return;
    std::fill(list, list + OTHER_SHOP_LIST_INTS, 0);
    if (!is_character_id(keeper) || !has_own_chest(keeper)) return;
    list_chest_items(keeper);
    const int job = job_of(keeper);
    const int place = home_place(keeper);
    int n = 0;
    const auto add = [&](int type_a, int type_b) {
        if (n < OTHER_SHOP_SLOTS) list[n++] = first_of_types(place, type_a, type_b);
    };
    if (job != JOB_ARMS_SMITH) add(1, 1);
    if (job != JOB_APOTHECARY) add(2, 2);
    if (job != JOB_MAGIC_SHOP) add(3, 3);
    if (job != JOB_GENERAL_STORE) add(4, 4);
    if (job != JOB_INN) add(BUILDING_INN, BUILDING_INN_TAVERN);
    if (job != JOB_TAVERN) add(BUILDING_TAVERN, BUILDING_INN_TAVERN);
    if (job != JOB_INN && job != JOB_TAVERN) add(BUILDING_INN_TAVERN, BUILDING_INN_TAVERN);
    list[OTHER_SHOP_SLOTS] = n;
}

// Moves the keeper's surplus into his chest and balances his purse with the till. The first pass
// leaves a small personal supply, the second clears the other goods, then the shared bag follows.
void stow_keeper_items(int keeper) {
    if (!is_character_id(keeper) || !has_own_chest(keeper)) return;
    // The own list closes up as items leave, so the passes walk a copy.
    int own[OWN_ITEM_SLOTS];
    std::copy(std::begin(g_character_items[keeper].own), std::end(g_character_items[keeper].own), own);
    int food = 0, consumables = 0, lights = 0, kits = 0;
    for (int item : own) {
        // Each move takes an entry of the chest list, so a full list ends the pass.
        if (chest_list_full()) break;
        if (!valid_item(item)) continue;
        const ItemRecord& it = g_items[item];
        int* count = nullptr;
        int keep = 0;
        // Lights and repair kits are tested before the kinds, so they do not use up the allowance
        // for consumables or food.
        if (it.type == LIGHT_TYPE) {
            count = &lights, keep = 1;
        } else if (it.type == REPAIR_KIT_TYPE) {
            count = &kits, keep = 1;
        } else if (it.kind == ITEM_KIND_CONSUMABLE) {
            count = &consumables, keep = KEEP_CONSUMABLES;
        } else if (it.kind == ITEM_KIND_FOOD && (is_dish_type(it.type) || it.rarity >= 9)) {
            count = &food, keep = KEEP_FOOD;
        }
        if (count == nullptr) continue;
        // Items that cannot be traded stay but still use up the allowance. With six consumables
        // kept, the seventh is the first that can go.
        if (++*count > keep && is_item_tradeable(item, keeper, 0) == 1)
            stow_in_chest(keeper, item, MOVE_OWN_TO_STORAGE);
    }
    // The first pass has changed the list, so a fresh copy is needed.
    std::copy(std::begin(g_character_items[keeper].own), std::end(g_character_items[keeper].own), own);
    for (int item : own) {
        if (chest_list_full()) break;
        if (!valid_item(item)) continue;
        const ItemRecord& it = g_items[item];
        // Dishes, consumables, lights and kits were already cut down by the first pass and must
        // not be emptied here.
        if ((it.kind == ITEM_KIND_FOOD && is_dish_type(it.type)) || it.kind == ITEM_KIND_CONSUMABLE ||
            it.type == LIGHT_TYPE || it.type == REPAIR_KIT_TYPE)
            continue;
        if (is_item_tradeable(item, keeper, 0) == 1) stow_in_chest(keeper, item, MOVE_OWN_TO_STORAGE);
    }
    int bag[SHARED_BAG_SLOTS];
    std::copy(std::begin(g_character_items[keeper].shared_bag),
              std::end(g_character_items[keeper].shared_bag), bag);
    for (int item : bag) {
        if (chest_list_full()) break;
        if (valid_item(item) && is_item_tradeable(item, keeper, 0) == 1)
            stow_in_chest(keeper, item, MOVE_BAG_TO_STORAGE);
    }
    const int building = home_building(keeper);
    // Without a home building there is no till to share money with, and the purse stays as it is.
    if (building == 0) return;
    int& gold = g_characters[keeper].gold;
    int& treasury = g_interiors[building].gold;
    // Gold above the maximum goes to the treasury in one sum; the loops below then even out the
    // rest in fixed steps.
    if (gold > KEEPER_PURSE_MAX) {
        treasury = gold_clamp(int64_t{treasury} + gold - KEEPER_PURSE_MAX);
        gold = KEEPER_PURSE_MAX;
    }
    // The first move needs more than 1500 Gold, the later ones at least 1500.
    for (int k = 0; k < KEEPER_PURSE_MOVES && gold > treasury &&
                    (k == 0 ? gold > KEEPER_PURSE_FLOOR : gold >= KEEPER_PURSE_FLOOR);
         ++k) {
        gold -= KEEPER_PURSE_STEP;
        treasury = gold_clamp(int64_t{treasury} + KEEPER_PURSE_STEP);
    }
    // The reverse direction: a thin purse is refilled while the treasury itself still holds more
    // than the refill mark.
    for (int k = 0; k < KEEPER_PURSE_MOVES && gold < KEEPER_PURSE_REFILL && treasury > KEEPER_PURSE_REFILL;
         ++k) {
        treasury = gold_clamp(int64_t{treasury} - KEEPER_PURSE_STEP);
        gold = gold_clamp(int64_t{gold} + KEEPER_PURSE_STEP);
    }
}

// Goes through the chest and sends goods the keeper's own shop does not take to another shop, and
// the others to his shelves while there is room. It refuses to run when the global chest list
// belongs to someone else.
void sort_chest_items(int keeper, const int* list) {
    if (!is_character_id(keeper) || list == nullptr || !chest_list_ours(keeper)) return;
    const int job = job_of(keeper);
    for (int entry = 0; entry < CHEST_LIST_ENTRIES; ++entry) {
        const int item = g_chest_list[entry];
        // A 0 ends the list, while a taken mark is just a hole and the search goes on behind it.
        if (item == 0) break;
        if (item == CHEST_LIST_TAKEN || !valid_item(item)) continue;
        // An entry can outlive its item's stay in the chest, so the item's present container is
        // checked.
        if (get_container_kind(g_items[item]) != CONTAINER_STORAGE_OBJECT) continue;
        if (is_item_traded_by_shop(item, job) == 1) continue;
        const int type = g_items[item].type;
        const int shop_class = recipe_facility(type) % 10;
        // A general store keeps goods of shop class 0 or 4; one whose facility number ends in
        // another digit is offered to other shops.
        if (is_excluded_from_shop(SHOP_DEAL_ACCEPTS, type, job) == 1 ||
            (job == JOB_GENERAL_STORE && shop_class != 0 && shop_class != 4)) {
            sell_chest_item_to_shop(keeper, entry, list);
        } else if (stock_size(keeper) < SHOP_STOCK_SLOTS) {
            move_item(keeper, keeper, item, MOVE_STORAGE_TO_STOCK);
        }
    }
}

void sell_chest_item_to_shop(int keeper, int entry, const int* list) {
    if (!is_character_id(keeper) || list == nullptr || entry < 0 || entry >= CHEST_LIST_ENTRIES) return;
    const int item = g_chest_list[entry];
    if (!valid_item(item) || get_container_kind(g_items[item]) != CONTAINER_STORAGE_OBJECT) return;
    int building = 0;
    // The first listed shop that accepts the type is the only one tried. When its owner has no
    // free slot or its till is short, the item stays in the chest for now.
    for (int k = 0; k < OTHER_SHOP_SLOTS; ++k) {
        const int b = list[k];
        if (b <= 0 || !is_interior_row(b)) continue;
        if (is_excluded_from_shop(SHOP_DEAL_ACCEPTS, g_items[item].type, job_of(g_interiors[b].lord)) == 0) {
            building = b;
            break;
        }
    }
    if (building == 0) return;
    const int buyer = g_interiors[building].lord;
    if (!is_character_id(buyer) || buyer == keeper || stock_size(buyer) > SHOP_STOCK_SLOTS - 1) return;
    const int price = compute_trade_price(TRADE_SELL_TO_SHOP, keeper, g_items[item], buyer);
    // The price is compared with the gold of the buyer's building, not with the owner's purse.
    if (g_interiors[building].gold < price) return;
    // The entry is marked only after a successful trade, so later walks over the list pass it
    // over.
    if (shop_trade(STORE_MODE_CHARACTER, building, keeper, buyer, item, TRADE_SELL) == 1)
        g_chest_list[entry] = CHEST_LIST_TAKEN;
}

void clear_cheap_stock(int keeper) {
    if (!is_character_id(keeper)) return;
    for (int sale = 0; sale < CLEAR_SALES && stock_size(keeper) > KEEPER_STOCK_CLEAR; ++sale) {
        int chosen = 0;
        // The lowest rarity goes first, and on a tie the earlier slot. When nothing in stock may
        // be traded, the clearing ends although the stock is still too large.
        for (int item : g_character_items[keeper].shop_stock) {
            if (!valid_item(item) || is_item_tradeable(item, keeper, 1) != 1) continue;
            if (chosen == 0 || g_items[item].rarity < g_items[chosen].rarity) chosen = item;
        }
        if (chosen == 0) return;
        sell_off(keeper, chosen);
    }
}

void sell_off_duplicates(int keeper) {
    // Selling duplicates is bound to the shop hours, 9 to 18, unlike the clearing of cheap stock.
    if (!is_character_id(keeper) || !in_shop_hours() || hourly_latch(g_characters[keeper]) != 0) return;
    int types[DISTINCT_TYPES];
    int counts[DISTINCT_TYPES];
    int n = 0;
    for (int item : g_character_items[keeper].shop_stock) {
        if (!valid_item(item)) continue;
        const int type = g_items[item].type;
        int k = 0;
        while (k < n && types[k] != type) ++k;
        if (k == n) {
            // Once 100 types are on record, copies of further types are ignored this turn.
            if (n == DISTINCT_TYPES) continue;
            types[n] = type, counts[n] = 0, ++n;
        }
        ++counts[k];
    }
    for (int k = 0; k < n; ++k) {
        const int kind = is_item_type_row(types[k]) ? g_item_types[types[k]].kind : 0;
        // The number kept depends on the kind. Of 14 copies of a food, five are sold to reach 9;
        // of 20, the limit of nine sales leaves 11.
        const int keep = kind == ITEM_KIND_OTHER                                ? 6
                         : kind >= ITEM_KIND_FOOD && kind <= ITEM_KIND_MATERIAL ? 9
                                                                                : 3;
        for (int sale = 0; sale < DUPLICATE_SALES && counts[k] > keep; ++sale) {
            // Locked, quest and unsettled copies are never sold.
            int dearest = 0;
            for (int item : g_character_items[keeper].shop_stock) {
                if (!valid_item(item) || g_items[item].type != types[k] ||
                    is_item_tradeable(item, keeper, 1) != 1)
                    continue;
                // The dearest copy is sold first, so the cheaper ones remain on the shelf.
                if (dearest == 0 || g_items[item].value > g_items[dearest].value) dearest = item;
            }
            if (dearest == 0) break;
            sell_off(keeper, dearest);
            --counts[k];
        }
    }
}

// Looks for goods the shop could offer but cannot make now, and fills up the materials of their
// recipes. Held pieces are counted anew for each recipe, so materials bought for one are taken
// into account for the next that needs them.
void restock_materials(int keeper, const int* list) {
    if (!is_character_id(keeper) || list == nullptr) return;
    const CharacterRecord& ch = g_characters[keeper];
    const int job = job_of(keeper);
    if (hourly_latch(ch) != 0 || !in_shop_hours() || !makes_goods(job)) return;
    for (int type = 1; type <= TYPE_LAST; ++type) {
        // Tested before each type because the purchases below drain the purse and fill the chest
        // list.
        if (ch.gold < MATERIAL_GOLD || chest_list_full()) return;
        if (g_item_types[type].type == 0 || !kind_fits_shop(job, g_item_types[type].kind)) continue;
        if (is_excluded_from_shop(SHOP_DEAL_ACCEPTS, type, job) != 0) continue;
        // Types that can already be made need no shopping.
        if (can_make_item(type, keeper, keeper, MAKE_CHECK_CHEST_MATERIALS) != 0) continue;
        for (int material : g_recipes[type].materials) {
            // The material's item type is the millions part of the recipe entry: 101003000 names
            // type 101.
            const int m = material / 1000000;
            if (!is_item_type_row(m) || g_item_types[m].type == 0) continue;
            const ItemTypeRecord& mt = g_item_types[m];
            // The target depends on kind and rarity: common food and raw materials go up to 15,
            // those of rarity 5 or 6 to 6, anything else to 3. With 4 held and 15 wanted, 11 are
            // bought.
            int wanted = 3;
            if (mt.kind == ITEM_KIND_FOOD || mt.kind == ITEM_KIND_MATERIAL)
                wanted = mt.rarity <= 4 ? 15 : mt.rarity <= 6 ? 6 : 3;
            int held = 0;
            for (int item : g_character_items[keeper].own) {
                if (item == 0) break;
                if (valid_item(item) && g_items[item].type == m && !is_item_locked(g_items[item])) ++held;
            }
            // The list is counted only while it describes this keeper's chest; otherwise another
            // character's goods would pass as his.
            if (chest_list_ours(keeper)) {
                for (int k = 0; k < CHEST_LIST_ENTRIES; ++k) {
                    const int item = g_chest_list[k];
                    if (item == 0) break;
                    if (item == CHEST_LIST_TAKEN || !valid_item(item)) continue;
                    if (g_items[item].type == m && !is_item_locked(g_items[item])) ++held;
                }
            }
            if (held < wanted) buy_material_from_shops(keeper, list, m, wanted - held);
        }
    }
}

// Buys up to the wanted number from the listed shops in order and stows each piece in the chest.
// Whatever is still missing when gold, list space or shops run out is asked for by a quest.
void buy_material_from_shops(int keeper, const int* list, int item_type, int count) {
    if (!is_character_id(keeper) || list == nullptr || count <= 0 || !is_item_type_row(item_type)) return;
    int missing = count;
    for (int k = 0; k < OTHER_SHOP_SLOTS; ++k) {
        const int building = list[k];
        if (building <= 0 || !is_interior_row(building)) continue;
        const int seller = g_interiors[building].lord;
        if (!is_character_id(seller) || seller == keeper) continue;
        int entry = 0;
        while (entry < SHOP_STOCK_SLOTS) {
            const int item = g_character_items[seller].shop_stock[entry];
            if (!valid_item(item) || g_items[item].type != item_type) {
                ++entry;
                continue;
            }
            // A price beyond the purse ends the whole search, not just the visit to this shop; the
            // rest becomes a quest.
            if (g_characters[keeper].gold <
                compute_trade_price(TRADE_BUY_FROM_SHOP, keeper, g_items[item], seller)) {
                post_material_quest(missing, keeper, item_type);
                return;
            }
            if (shop_trade(STORE_MODE_CHARACTER, building, keeper, seller, item, TRADE_BUY) != 1) {
                // A refused trade leaves the item in its slot, so the walk has to step on or it
                // would try the same item forever.
                ++entry;
                continue;
            }
            // The stock closed up: the same entry now holds the next item.
            stow_in_chest(keeper, item, MOVE_OWN_TO_STORAGE);
            if (--missing == 0) return;
            if (chest_list_full()) {
                post_material_quest(missing, keeper, item_type);
                return;
            }
        }
    }
    if (missing > 0) post_material_quest(missing, keeper, item_type);
}

void post_material_quest(int count, int keeper, int item_type) {
    if (!is_character_id(keeper) || count <= 0 || !is_item_type_row(item_type)) return;
    CharacterStatsRecord& stats = g_character_stats[keeper];
    const CharacterRecord& ch = g_characters[keeper];
    // A keeper with a quest still running posts no other, so calls for several materials in one
    // turn lead to at most one quest.
    if (running_tasks_given(stats) != 0 || ch.gold < MATERIAL_QUEST_GOLD) return;
    const int n = std::min(count, MATERIAL_QUEST_MAX_PIECES);
    const ItemTypeRecord& type = g_item_types[item_type];
    // A higher personality value narrows the bonus: 10 gives a bound of 40 - 30 = 10, and from 14
    // on the bound is negative and the bonus is 0.
    const int bound = 40 - 3 * ten_thousands_pair(ch.personality);
    const int r = bound >= 0 ? GetRand(bound) : 0;
    // Each piece pays 110 percent of its value plus the bonus. Three pieces of value 200 with a
    // bonus of 10 give 3 x (200 x 120 / 100) = 720.
    const int64_t reward = int64_t{n} * (int64_t{type.value} * (110 + r) / 100);
    // The reward must leave the reserve in the purse. No gold is taken here.
    if (ch.gold - MATERIAL_QUEST_RESERVE < reward) return;
    const int row = alloc_task();
    if (row == 0) return;
    TaskRecord& t = g_tasks[row];
    t = TaskRecord{};
    // Kind in the millions, half the rarity but at least 1 in the thousands, state in the last
    // digits: rarity 7 puts 3 in the thousands.
    t.code = TASK_KIND_DELIVERY * 1000000 + std::max(type.rarity / 2, 1) * 1000 + TASK_STATE_OPEN;
    t.client = keeper;
    t.taker = 0;
    // The number of pieces sits in the thousands: four pieces give 5004000.
    t.objective = 5000000 + n * 1000;
    t.target = item_type;
    t.reward = static_cast<int>(std::max<int64_t>(reward, 100));
    const int place = home_place(keeper);
    t.report_location = place >= 0 && place < PLACE_ECONOMY_ROWS ? g_place_economy[place].hall_location : 0;
    t.report_to = IDENTITY_BOARD_KEEPER;
    t.repute = 1000;
    t.report_duty = 0;
    t.hours_left = -1;
    build_task_texts(row);
    // Raising the count is what makes the check at the top hold back the next quest.
    set_running_tasks_given(stats, running_tasks_given(stats) + 1);
}

// Evening purchases of a general store: ten random draws among the types it may stock, each turned
// into a purchase by chance. The goods are created on the shelf, so no other shop loses stock.
void buy_general_goods(int keeper) {
    if (!is_character_id(keeper) || job_of(keeper) != JOB_GENERAL_STORE) return;
    CharacterRecord& ch = g_characters[keeper];
    if (stock_size(keeper) > KEEPER_STOCK_BUY_LIMIT || ch.gold <= PURCHASE_RESERVE || hourly_latch(ch) != 0 ||
        g_clock_hour < EVENING_HOUR)
        return;
    int candidates[TYPE_LAST];
    int n = 0;
    for (int type = 1; type <= TYPE_LAST; ++type)
        if (g_item_types[type].kind > 0 &&
            is_excluded_from_shop(SHOP_DEAL_STOCKS, type, JOB_GENERAL_STORE) != 1)
            candidates[n++] = type;
    if (n < 2) return;
    const int place = home_place(keeper);
    const int place_rank = is_area_place_row(place) ? g_area_places[place].rank : 0;
    const int skill = negotiation(keeper);
    for (int attempt = 0; attempt < GENERAL_TRIES; ++attempt) {
        const int type = candidates[GetRand(n - 1)];
        const ItemTypeRecord& t = g_item_types[type];
        const int factor = is_speciality_type(place, type) == 1 ? 50 : 75;
        // Skill 2000 covers rarity 4, since 2000 / 500 = 4, and gives 110; a place of rank 4 adds
        // 100. The draw has 801 outcomes, so 210 means a bit over one in four. Above rarity 6 the
        // chance is cut to a third.
        int chance = skill / 500 >= t.rarity ? 110 : 10;
        if (place_rank >= t.rarity) chance += 100;
        if (t.rarity > 6) chance /= 3;
        if (GetRand(800) < chance) {
            // The percentage falls by one for every 200 points of skill: at 2000 a normal type
            // costs 75 - 10 = 65 percent, so 260 for a value of 400.
            const int64_t cost = int64_t{factor - skill / 200} * t.value / 100;
            // Paid only for an item made: the stock or the item table may be full.
            if (ch.gold - PURCHASE_RESERVE >= cost && create_item(type, keeper, CREATE_ITEM_SHOP_STOCK) != 0)
                ch.gold = gold_clamp(int64_t{ch.gold} - cost);
        }
        if (stock_size(keeper) > KEEPER_STOCK_BUY_LIMIT || ch.gold <= PURCHASE_RESERVE) return;
    }
}

// Makes up to three goods from the keeper's own and chest materials at five fixed hours of the
// day. Each finished piece lands in his own list before it goes to the shelf, which is why a full
// own list stops production at the start.
void produce_shop_goods(int keeper) {
    if (!is_character_id(keeper)) return;
    const CharacterRecord& ch = g_characters[keeper];
    const int job = job_of(keeper);
    if (!makes_goods(job) || own_size(keeper) >= OWN_ITEM_SLOTS ||
        stock_size(keeper) > KEEPER_STOCK_BUY_LIMIT || hourly_latch(ch) != 0)
        return;
    const int h = g_clock_hour;
    if (h != 9 && h != 11 && h != 13 && h != 15 && h != 17) return;
    compact_character_items(keeper);
    int candidates[TYPE_LAST];
    int n = 0;
    for (int type = 1; type <= TYPE_LAST; ++type)
        if (g_item_types[type].type != 0 && kind_fits_shop(job, g_item_types[type].kind) &&
            can_make_item(type, keeper, keeper, MAKE_CHECK_CHEST_MATERIALS) == 1)
            candidates[n++] = type;
    // With fewer than two makeable types nothing is produced.
    if (n < 2) return;
    const int growth = character_growth_type(ch);
    int made = 0;
    for (int attempt = 0; attempt < PRODUCTION_TRIES && stock_size(keeper) < KEEPER_STOCK_CLEAR; ++attempt) {
        const int type = candidates[GetRand(n - 1)];
        const int kind = g_item_types[type].kind;
        int chance = 850;
        if (is_weapon_kind(kind)) {
            // Weapons depend on the maker. A normal or craftsman growth starts at 350, and a skill
            // of 800 adds 800 / 8 + 250 = 350, which makes 700 in 1000. Other goods keep the flat
            // 850.
            chance = growth == GROWTH_NORMAL || growth == GROWTH_CRAFTSMAN ? 350
                     : growth == GROWTH_ALL_ROUND                          ? 500
                                                                           : 250;
            // Weapon kinds up to the gun double as columns of the growth table; kinds beyond it
            // get no skill bonus.
            const int skill = kind <= ITEM_KIND_GUN ? g_character_growth[keeper][kind] : 0;
            if (skill > 0) chance += skill / 8 + 250;
        }
        // The check is repeated because an item made a moment ago may have used up the materials.
        if (GetRand(1000) >= chance || can_make_item(type, keeper, keeper, MAKE_CHECK_CHEST_MATERIALS) != 1)
            continue;
        const int item = produce_item(keeper, keeper, type, PRODUCE_OWN_AND_CHEST);
        if (item == 0) continue;
        move_item(keeper, keeper, item, MOVE_OWN_TO_STOCK);
        if (++made >= PRODUCTION_PER_TURN) return;
    }
}

// Tops up basic wares at 13 and 17 o'clock, by job. Like the evening purchases, it creates the
// goods and pays from the purse.
void buy_staple_goods(int keeper) {
    if (!is_character_id(keeper)) return;
    const CharacterRecord& ch = g_characters[keeper];
    if (stock_size(keeper) > KEEPER_STOCK_BUY_LIMIT || ch.gold <= PURCHASE_RESERVE || hourly_latch(ch) != 0)
        return;
    if (g_clock_hour != 13 && g_clock_hour != 17) return;
    const int place = home_place(keeper);
    switch (job_of(keeper)) {
        case JOB_APOTHECARY:
            // The count covers every consumable with a strong enough art of that effect, not just
            // type 4, so equivalent goods reduce the purchase.
            buy_goods_of_type(place, keeper, 4, stock_with_art_effect(keeper, ITEM_KIND_CONSUMABLE, 199), 9);
            break;
        case JOB_MAGIC_SHOP:
            // The second type gets its turn only when the first call did not stop short of its
            // target for lack of gold or room.
            if (buy_goods_of_type(place, keeper, 248, stock_copies(keeper, 248), 3) == 0)
                buy_goods_of_type(place, keeper, 245, stock_copies(keeper, 245), 3);
            break;
        case JOB_GENERAL_STORE: {
            static constexpr int STAPLES[] = {16, 17, 28, 19, 30, 101, 57};
            // The order is the priority: a result of 1 means gold or room has run out, so the
            // staples behind it are left for another time.
            for (int type : STAPLES)
                if (buy_goods_of_type(place, keeper, type, stock_copies(keeper, type), 4) == 1) return;
            buy_goods_of_type(place, keeper, REPAIR_KIT_TYPE, stock_copies(keeper, REPAIR_KIT_TYPE), 3);
            break;
        }
        case JOB_INN:
        case JOB_TAVERN:
            // The lowest possible limit lets food of practically any power count toward the nine.
            buy_goods_of_type(place, keeper, 29, stock_with_art_effect(keeper, ITEM_KIND_FOOD, INT32_MIN), 9);
            break;
        default: break;
    }
}

// Buys copies until the target is met, at most 12 a call. Returns 1 when gold, item creation or
// the stock limit cut it short, and 0 when the target is met, the 12 copies are used up or there
// is nothing to buy.
int buy_goods_of_type(int place, int keeper, int item_type, int have, int want) {
    // A blank master row keeps its row number in the type int but has no kind: nothing to buy.
    if (!is_character_id(keeper) || !is_item_type_row(item_type) || g_item_types[item_type].type == 0 ||
        g_item_types[item_type].kind <= 0)
        return 0;
    if (have >= want) return 0;
    CharacterRecord& ch = g_characters[keeper];
    const int factor = is_speciality_type(place, item_type) == 1 ? 50 : 75;
    const int64_t cost = int64_t{factor - negotiation(keeper) / 200} * g_item_types[item_type].value / 100;
    for (int bought = 0; bought < COPIES_PER_PURCHASE;) {
        // Each copy must leave the reserve of 1000 untouched: at a cost of 300, a purse of 1299
        // buys nothing.
        if (ch.gold - PURCHASE_RESERVE < cost) return 1;
        // Paid only for an item made: the stock or the item table may be full.
        if (create_item(item_type, keeper, CREATE_ITEM_SHOP_STOCK) == 0) return 1;
        ch.gold = gold_clamp(int64_t{ch.gold} - cost);
        ++bought;
        if (have + bought >= want) return 0;
        if (stock_size(keeper) > KEEPER_STOCK_BUY_LIMIT) return 1;
    }
    return 0;
}
