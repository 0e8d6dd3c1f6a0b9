/*
 * Runs the workshop menu, splits the price of a workshop service between craftsman and nobody, and
 * stages the visit of a travelling merchant. The menu keeps smithing and magic entries in one
 * numbered table and starts the chosen service, then shows itself again until it is left. The
 * merchant exists only for one visit: he is created, placed, given Gold and stock, traded with and
 * erased, in that order.
 */
#include "items/workshop.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "characters/character_tables.h"
#include "characters/creatures.h"
#include "characters/map_actors.h"
#include "characters/sprites.h"
#include "field/scene/field_menus.h"
#include "government/stations.h"
#include "government/store_lists.h"
#include "items/ability_transfer.h"
#include "items/enhancement.h"
#include "items/gold_transfer.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/production.h"
#include "items/recipes.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/menus.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "state/location_code.h"
#include "talk/shop_screen.h"

// The share is moved first, then the rest is taken from the payer and goes to no one. For price
// 1000 and divisor 3 the share is 333 and the rest 667; if the payee can hold only 100 more, the
// payer loses 767.
int charge_workshop_price(int payer, int payee, int price, int share_divisor) {
    if (!is_character_id(payer) || price <= 0) return 0;
    CharacterRecord& p = g_characters[payer];
    // Without a valid payee, or when the payer is his own craftsman, the share is 0 and the full
    // price is taken as the rest.
    const int share =
        share_divisor > 0 && is_character_id(payee) && payee != payer ? price / share_divisor : 0;
    const int moved = share > 0 ? pay_gold(payer, payee, share) : 0;
    // p is a reference, so this sees the Gold left after the share was paid. The inner max keeps
    // the upper bound from falling below 0, which std::clamp doesn't allow.
    const int rest = std::clamp(price - share, 0, std::max(0, p.gold));
    p.gold = std::clamp(p.gold - rest, 0, CHARACTER_GOLD_MAX);
    return moved + rest;
}

int draw_workshop_background() { return draw_modal_scene_background() == 99999 ? 99999 : 0; }

// ---------------------------------------------------------------- the workshop menu

namespace {

constexpr int WORKSHOP_ENTRIES = 4;
struct WorkshopEntry {
    int kind;
    const char* name;
    const char* description;
};
// The position matters: entry k + 1 is the number run_workshop_entry switches on, so both must
// change together.
constexpr WorkshopEntry ENTRIES[WORKSHOP_ENTRIES] = {
    {WORKSHOP_SMITHING, "製作", "鍛冶関係の道具を製作します。"},
    {WORKSHOP_SMITHING, "強化", "武器の強化を行います。"},
    {WORKSHOP_MAGIC, "製作", "魔法関係の道具を製作します。"},
    {WORKSHOP_MAGIC, "付与", "装備に他の装備の特殊能力を移植します。"},
};

void run_workshop_entry(int entry) {
    switch (entry) {
        case 1: open_production_for_character(PRODUCTION_CATEGORY_SMITHING); break;
        case 2: choose_enhancement_maker(); break;
        case 3: open_production_for_character(PRODUCTION_CATEGORY_MAGIC); break;
        case 4: choose_transfer_maker(); break;
        default: break;
    }
}

}  // namespace

// Entries keep their table positions, so magic uses slots 3 and 4 while the slots of the other
// kind keep the filler "0".
int show_workshop_menu(int kind) {
    static char names[MENU_COLUMN_ENTRIES][MENU_NAME_BYTES];
    static char descriptions[MENU_COLUMN_ENTRIES][MENU_DESCRIPTION_BYTES];
    for (int k = 0; k < MENU_COLUMN_ENTRIES; ++k) {
        std::snprintf(names[k], MENU_NAME_BYTES, "0");
        std::snprintf(descriptions[k], MENU_DESCRIPTION_BYTES, "0");
    }
    for (int k = 0; k < WORKSHOP_ENTRIES; ++k) {
        if (ENTRIES[k].kind != kind) continue;
        std::snprintf(names[k], MENU_NAME_BYTES, "%s", ENTRIES[k].name);
        std::snprintf(descriptions[k], MENU_DESCRIPTION_BYTES, "%s", ENTRIES[k].description);
    }
    int x = 0, y = 0;
    get_popup_position(&x, &y);
    int cursor = 0;
    while (true) {
        const int chosen = choose_from_menu("選択", names, descriptions, MENU_COLUMN_ENTRIES, x, y, &cursor);
        if (g_quit_requested == 1) return -1;
        // A cancel or a slot of the other kind ends the menu without starting a service. For
        // magic, slot 1 returns 0 and a cancel value of 0 returns -1.
        if (chosen < 1 || chosen > WORKSHOP_ENTRIES || ENTRIES[chosen - 1].kind != kind) return chosen - 1;
        run_workshop_entry(chosen);
        if (g_quit_requested == 1) return -1;
        if (g_close_menus == 1) return chosen - 1;
        wrapper_pause();
    }
}

// ---------------------------------------------------------------- the visiting merchant

namespace {

// Whether the merchant brings a type to a territory of the rank.
bool merchant_brings(int type, int rank) {
    static constexpr int EXTRA_TYPES[7] = {32, 56, 57, 102, 103, 105, 231};
    const ItemTypeRecord& t = g_item_types[type];
    if (t.type == 0) return false;
    const bool listed =
        t.kind == ITEM_KIND_MATERIAL || std::find(EXTRA_TYPES, EXTRA_TYPES + 7, type) != EXTRA_TYPES + 7;
    if (!listed || get_recipe_facility_kind(g_recipes[type]) < 1) return false;
    // Rarity up to 3 comes at any rank, 4 to 6 needs a rank at least as high, and 7 or more never
    // comes. Rarity 5 is missing at rank 4 and present at rank 5.
    return t.rarity < 7 && (t.rarity <= 3 || t.rarity <= rank);
}

}  // namespace

void open_visiting_merchant(int place) {
    if (place < 1 || place >= AREA_PLACE_ROWS || !is_character_id(g_player)) return;
    int map = 0, kind = 0, cell = 0;
    decode_location(g_characters[g_player].location, map, kind, cell);
    // On other kinds of map the cell stays the player's own, as decoded above.
    if (kind == MAP_KIND_AREA)
        cell = VISITING_MERCHANT_AREA_CELL;
    else if (kind == MAP_KIND_INTERIOR)
        cell = VISITING_MERCHANT_INTERIOR_CELL;

    const int merchant = create_character_from_unit_type(VISITING_MERCHANT_UNIT_TYPE, 0);
    if (merchant == 0) return;
    station_character(kind, cell, merchant, map);
    // His purse is separate from the cash box filled below. Both are set on each visit, so the box
    // doesn't carry over what an earlier trade left.
    g_characters[merchant].gold = VISITING_MERCHANT_GOLD;
    set_character_facing(0, merchant);
    build_character_sprites(merchant);

    const int rank = g_area_places[place].rank;
    // One item is created for each type that passes, directly in his shop stock, so this must come
    // before the shop screen opens.
    for (int type = 1; type <= 499; ++type)
        if (merchant_brings(type, rank)) create_item(type, merchant, CREATE_ITEM_SHOP_STOCK);

    compact_place_store(place);
    // Interior row 1 is the visiting merchant's cash box: it never names a real building.
    g_interiors[VISITING_MERCHANT_CASH_BOX].gold = VISITING_MERCHANT_GOLD;
    show_shop_screen(place, merchant, VISITING_MERCHANT_CASH_BOX, 1);
    // Must follow the shop screen, which still uses his id.
    erase_character(merchant);
}
