/*
 * Decides which item types a shop deals in, refills the stock of merchants and computes trade
 * prices. restock_shop first gathers the types that pass the facility filter and can be supplied
 * by the merchant or his home place, then draws from them at random, favouring low rarity and
 * types that both can supply. New stock is made through create_item, and the filled slots are
 * recounted before each draw. Prices are computed on demand from the item's value and, depending
 * on the mode, its condition, negotiation, affinity or the specialities of a place.
 */
#include "items/shop_stock.h"

#include <algorithm>
#include <cstdint>

#include "characters/relations.h"
#include "battle/party_services.h"
#include "state/location_code.h"
#include "field/model/place_hierarchy.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/item_value.h"
#include "items/recipes.h"
#include "kit/kit.h"
#include "shell/numbers.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

constexpr int SKILL_NEGOTIATION_INDEX = 34;
// Also the size of the candidate array: types 1..499 add at most one entry each, so the array
// cannot overflow.
constexpr int LAST_STOCKED_TYPE = 499;
constexpr int RESTOCK_DRAWS = 300;
constexpr int HOME_SHOP_GOLD = 10000;

constexpr RecipeRecord EMPTY_RECIPE{};
const RecipeRecord& recipe_of(int type) { return is_item_type_row(type) ? g_recipes[type] : EMPTY_RECIPE; }

// Raw growth in hundredths of a level, unlike get_party_best_skill34, which is why the prices
// divide this by 300 and the party's level by 3.
int negotiation_of(int character) {
    return is_character_id(character) ? g_character_growth[character][SKILL_NEGOTIATION_INDEX] : 0;
}

int count_shop_stock(int merchant) {
    int n = 0;
    for (int id : g_character_items[merchant].shop_stock) n += id != 0 ? 1 : 0;
    return n;
}

void create_stock(int merchant, int type, int count) {
    for (int k = 0; k < count; ++k) create_item(type, merchant, CREATE_ITEM_SHOP_STOCK);
}

// The condition percent of an item: 100 full, 50 used up; a consumable adds
// twice its power.
int64_t condition_percent(const ItemRecord& item) {
    // Half of the durability left gives 50 / 2 + 50 = 75; a consumable with bonus_hp 10 then gets
    // 20 more.
    int64_t c = ceil_percent(millions_part(item.durability), thousands_group(item.durability)) / 2 + 50;
    if (item.kind == ITEM_KIND_CONSUMABLE) c += int64_t{2} * item.bonus_hp;
    return c;
}

}  // namespace

bool is_shop_job(int job_code) {
    switch (job_code) {
        case JOB_ARMS_SMITH:
        case JOB_APOTHECARY:
        case JOB_MAGIC_SHOP:
        case JOB_GENERAL_STORE:
        case JOB_INN:
        case JOB_TAVERN: return true;
        default: return false;
    }
}

// ---------------------------------------------------------------- what a shop deals in

int is_excluded_from_shop(ShopDealMode mode, int item_type, int shop_kind) {
    // 1 means excluded, the opposite sense of is_item_traded_by_shop. Stocking goes by the
    // recipe's facility, accepting by its buying shop, and any other mode excludes nothing.
    const RecipeRecord& r = recipe_of(item_type);
    if (mode == SHOP_DEAL_STOCKS) {
        const int facility = get_recipe_facility_kind(r);
        if (facility == FACILITY_NONE) return 1;
        switch (shop_kind) {
            case JOB_ARMS_SMITH: return facility != FACILITY_SMITHY;
            case JOB_APOTHECARY: return facility != FACILITY_APOTHECARY;
            case JOB_MAGIC_SHOP: return facility != FACILITY_MAGIC_WORKSHOP;
            case JOB_GENERAL_STORE: {
                // These types pass whatever their facility is, but FACILITY_NONE has already been
                // refused above.
                switch (item_type) {
                    case 4:
                    case 29:
                    case 32:
                    case 107:
                    case 231: return 0;
                    default: break;
                }
                if (facility == FACILITY_GENERAL_WORKSHOP) return 0;
                const ItemTypeRecord& t = item_type_or_empty(item_type);
                return t.kind == ITEM_KIND_FOOD && t.rarity < 4 && !is_recipe_craftable(r) ? 0 : 1;
            }
            case JOB_INN:
            case JOB_TAVERN: return facility != FACILITY_KITCHEN;
            default: return 0;
        }
    }
    if (mode == SHOP_DEAL_ACCEPTS) {
        const int shop = get_recipe_buying_shop(r);
        // Buying shop 0 is taken by every shop; the general store has no case below and so takes
        // everything.
        if (shop == 0) return 0;
        switch (shop_kind) {
            case JOB_ARMS_SMITH: return shop != 1;
            case JOB_APOTHECARY: return shop != 2;
            case JOB_MAGIC_SHOP: return shop != 3;
            case JOB_INN:
            case JOB_TAVERN: return shop != 5;
            default: return 0;
        }
    }
    return 0;
}

// The general store matches none of the rules here and gets 0 for every item.
int is_item_traded_by_shop(int item, int shop_kind) {
    if (!is_item_row(item)) return 0;
    const ItemRecord& it = g_items[item];
    const int type = it.type;
    const bool smith_goods = type == 122 || (type >= 232 && type <= 235);
    if (shop_kind == JOB_ARMS_SMITH && smith_goods) return 1;
    if (shop_kind == JOB_MAGIC_SHOP && (smith_goods || type == 15 || type == 18)) return 1;
    const bool inn = shop_kind == JOB_INN || shop_kind == JOB_TAVERN;
    if (it.kind == ITEM_KIND_MATERIAL) {
        const int material_class = recipe_of(type).material_class;
        if (material_class >= 0 && material_class <= 4)
            return shop_kind == JOB_ARMS_SMITH || shop_kind == JOB_MAGIC_SHOP ? 1 : 0;
        if (material_class == 5) return shop_kind == JOB_APOTHECARY ? 1 : 0;
        if (material_class == 6) return inn ? 1 : 0;
        return 0;
    }
    if (inn && it.kind == ITEM_KIND_FOOD && it.rarity <= 8 && !is_recipe_craftable(recipe_of(type))) return 1;
    return 0;
}

// ---------------------------------------------------------------- restocking

void restock_shop(int merchant) {
    if (!is_character_id(merchant)) return;
    // A full shop stops here, before the Gold of the home is reset.
    if (count_shop_stock(merchant) >= SHOP_STOCK_SLOTS) return;
    const CharacterRecord& m = g_characters[merchant];
    const int shop_kind = millions_part(m.job);

    // The place of his home; an interior home gets its shop Gold.
    int map = 0, map_kind = 0, cell = 0;
    decode_location(m.home, map, map_kind, cell);
    if (map_kind == MAP_KIND_INTERIOR && map >= 1 && map < INTERIOR_ROWS)
        g_interiors[map].gold = HOME_SHOP_GOLD;
    const int place = get_location_place(m.home);
    const bool has_place = place >= 1 && place < AREA_PLACE_ROWS;
    const int negotiation = negotiation_of(merchant);

    struct Candidate {
        int type;
        bool merchant_makes;
        bool place_makes;
    };
    Candidate candidates[LAST_STOCKED_TYPE];
    int count = 0;
    for (int type = 1; type <= LAST_STOCKED_TYPE; ++type) {
        const ItemTypeRecord& t = g_item_types[type];
        if (t.kind <= 0 || t.rarity >= 5) continue;
        if (is_excluded_from_shop(SHOP_DEAL_STOCKS, type, shop_kind)) continue;
        bool by_merchant = false, by_place = false;
        if (t.kind == ITEM_KIND_MATERIAL) {
            by_merchant = negotiation / 500 >= t.rarity;
            by_place = has_place && g_area_places[place].rank >= t.rarity;
        } else {
            // The skill modes look for no materials, so the holder argument has no effect in
            // either call.
            by_merchant = can_make_item(type, merchant, merchant, MAKE_CHECK_MERCHANT_SKILLS) == 1;
            by_place = has_place &&
                       can_make_item(type, g_area_places[place].lord, place, MAKE_CHECK_PLACE_SKILLS) == 1;
        }
        if (by_merchant || by_place) candidates[count++] = {type, by_merchant, by_place};
    }
    // With fewer than two candidates nothing is stocked, not even the fixed goods below.
    if (count < 2) return;

    int target = 0;
    switch (shop_kind) {
        case JOB_ARMS_SMITH:
            create_stock(merchant, ITEM_TYPE_TORCH, 5);
            target = 10;
            break;
        case JOB_APOTHECARY:
        case JOB_MAGIC_SHOP: target = 15; break;
        case JOB_GENERAL_STORE:
            create_stock(merchant, ITEM_TYPE_RATION, 4);
            create_stock(merchant, ITEM_TYPE_TORCH, 2);
            create_stock(merchant, ITEM_TYPE_HERB, 3);
            target = negotiation / 400 + 11;
            break;
        case JOB_INN:
        case JOB_TAVERN: target = 20; break;
        default: break;
    }

    // GetRand includes its bound, so a target of 15 becomes 10..20; an unlisted shop kind keeps
    // target 0 and gets at most 5.
    int wanted = target - 5 + GetRand(10);
    for (int draw = 0; draw < RESTOCK_DRAWS && wanted > 0 && count_shop_stock(merchant) < SHOP_STOCK_SLOTS;
         ++draw) {
        const Candidate& c = candidates[GetRand(count - 1)];
        const ItemTypeRecord& t = g_item_types[c.type];
        // Example: a rarity 2 weapon that both can make has 200 - 2 x 19 = 162, so about 162 in
        // 1025 draws of it succeed; a rarity 4 material from one source has 100 - 36 = 64. A type
        // can be drawn again after a success.
        int weight = (c.merchant_makes ? 100 : 0) + (c.place_makes ? 100 : 0);
        // Candidates have a rarity below 5; one below 0 from the item file counts as 0.
        weight -= std::max(t.rarity, 0) * (t.kind == ITEM_KIND_MATERIAL ? 9 : 19);
        if (GetRand(1024) < weight) {
            create_item(c.type, merchant, CREATE_ITEM_SHOP_STOCK);
            --wanted;
        }
    }
}

namespace {
void restock_shops_in(int first, int last) {
    for (int c = first; c <= last; ++c) {
        const CharacterRecord& ch = g_characters[c];
        if (ch.state < 1 || ch.state > 98 || ch.kind != CHARACTER_KIND_PERSON) continue;
        if (is_shop_job(millions_part(ch.job))) restock_shop(c);
    }
}
}  // namespace

// Together with restock_other_shops this covers rows 2 to CHARACTER_LAST without overlap; row 1 is
// left out.
void restock_named_shops() { restock_shops_in(2, FIRST_GENERATED_CHARACTER - 1); }

void restock_other_shops() { restock_shops_in(FIRST_GENERATED_CHARACTER, CHARACTER_LAST); }

// ---------------------------------------------------------------- prices

int compute_trade_price(TradePriceMode mode, int party, const ItemRecord& item, int other) {
    // 64 bits because value times a percentage can pass the int range; clamp_to_int brings the
    // result back.
    const int64_t value = item.value;
    switch (mode) {
        case TRADE_BUY_FROM_CHARACTER: {
            const int64_t affinity = get_affinity(party, other);
            // Affinity 500 is neutral. At 900 a full item worth 1000 costs 1000 x (100 - 50) / 100
            // = 500, at 100 it costs 1500.
            return clamp_to_int(
                std::max<int64_t>(value * (condition_percent(item) - (affinity - 500) / 8) / 100, 0));
        }
        case TRADE_BUY_FROM_SHOP: {
            const int64_t shop = negotiation_of(other);
            const int64_t best =
                is_character_id(party) ? get_party_best_skill34(g_characters[party].party) : 0;
            // Example: shop negotiation 3000 and party level 60 give 10 + 100 - 20 = 90 percent
            // for a full item.
            return clamp_to_int(
                std::max<int64_t>(value * (shop / 300 + condition_percent(item) - best / 3) / 100, 0));
        }
        case TRADE_SELL_TO_SHOP: {
            const int64_t shop = negotiation_of(other);
            const int64_t best =
                is_character_id(party) ? get_party_best_skill34(g_characters[party].party) : 0;
            // The signs are swapped and the divisor is 400: the same figures at value 1000 give
            // 1000 x (20 + 100 - 10) / 400 = 275. The lower bound of 1 keeps a sale from paying
            // nothing.
            return clamp_to_int(
                std::max<int64_t>(value * (best / 3 + condition_percent(item) - shop / 300) / 400, 1));
        }
        case TRADE_PLACE_PRICE: {
            const int specialities =
                party >= 0 && party < AREA_PLACE_ROWS ? g_area_places[party].trade_prices : 0;
            // Here party is a place row whose trade_prices packs three item types. The test for a
            // type above 0 keeps an item without a type from matching an empty group.
            const bool speciality = item.type > 0 && (millions_part(specialities) == item.type ||
                                                      thousands_group(specialities) == item.type ||
                                                      units_group(specialities) == item.type);
            return clamp_to_int(value * (speciality ? 75 : 150) / 100);
        }
        default: return 0;
    }
}
