/*
 * Raises the stats of one equipment item step by step for gold and material, and draws the screens
 * where the player does it. get_enhancement_terms works out price, material and limit and says
 * whether the step is refused; enhance_item asks it again before changing anything, then updates
 * stat, counters, payment and value in that order. The counters packed into the item record are
 * the shared state, since reset_enhancements uses them to take the steps back. The mode decides
 * who pays, where the material lies and whether maker_or_place is a character or a place. The
 * chooser functions pick maker and item and pass both to show_enhancement_screen, which recomputes
 * the terms on each frame.
 */
#include "items/enhancement.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "battle/party_services.h"
#include "field/scene/item_list.h"
#include "field/scene/list_common.h"
#include "characters/growth.h"
#include "government/store_lists.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/item_value.h"
#include "items/own_items.h"
#include "items/recipes.h"
#include "items/workshop.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/menus.h"
#include "shell/run_state.h"
#include "shell/sound_effects.h"
#include "shell/widgets.h"
#include "shell/window_frames.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"

// ---------------------------------------------------------------- counters and rules

namespace {

// A valid row with type 0 or below counts as empty, so the range test has to come before the type
// is read.
bool holds_item(int item) { return is_item_row(item) && g_items[item].type > 0; }
// One place number indexes both g_area_places and g_place_stores, so it must fit the smaller
// table. Row 0 is refused.
bool is_place_row(int place) { return place >= 1 && place < AREA_PLACE_ROWS && place < PLACE_STORE_ROWS; }

// Applied on reading as well as on writing, so a stored count outside the range shows up as the
// nearest bound.
int clamp_counter(int v) { return std::clamp(v, 0, ENHANCE_COUNTER_MAX); }

// Where each row keeps its counter: field a or b, and the base-100 group (0 millions,
// 1 ten-thousands, 2 hundreds, 3 units).
struct CounterPlace {
    bool in_b;
    int group;
};
// Indexed by row - ENHANCE_ROW_WAT, so the order must follow the row constants from WAT to GP.
// Example: enhance_counts_a = 2010300 means WAT 2, Crt 1, MAT 3 and PDF 0.
constexpr CounterPlace COUNTER_PLACES[7] = {
    {false, 0}, {false, 1}, {false, 2}, {false, 3},  // WAT, Crt, MAT, PDF
    {true, 0},  {true, 1},  {true, 2},               // MDF, EN, GP
};

int read_pair(int value, int group) {
    switch (group) {
        case 0: return millions_part(value);
        case 1: return ten_thousands_pair(value);
        case 2: return hundreds_pair(value);
        default: return units_pair(value);
    }
}
int write_pair(int value, int group, int x) {
    switch (group) {
        case 0: return set_millions_part(value, x);
        case 1: return set_ten_thousands_pair(value, x);
        case 2: return set_hundreds_pair(value, x);
        default: return set_units_pair(value, x);
    }
}

// The step of a row for an item kind (0: the kind gets no change in that row).
int row_step(int row, int kind) {
    const bool weapon = is_weapon_kind(kind);
    const bool shield_or_armour = kind == ITEM_KIND_SHIELD || kind == ITEM_KIND_ARMOUR;
    // reset_enhancements carries its own copy of these step sizes. A step changed here must change
    // there too, or a reset takes back a different amount than was added.
    switch (row) {
        case ENHANCE_ROW_WAT: return is_hand_item_kind(kind) ? 3 : 0;
        case ENHANCE_ROW_CRT: return is_hand_item_kind(kind) ? 1 : 0;
        case ENHANCE_ROW_MAT: return weapon ? 3 : is_defensive_kind(kind) ? 2 : 0;
        case ENHANCE_ROW_PDF: return weapon ? 1 : shield_or_armour ? 3 : kind == ITEM_KIND_ACCESSORY ? 1 : 0;
        case ENHANCE_ROW_MDF: return weapon ? 1 : shield_or_armour ? 2 : kind == ITEM_KIND_ACCESSORY ? 1 : 0;
        case ENHANCE_ROW_EN: return is_equipment_kind(kind) ? 5 : 0;
        case ENHANCE_ROW_GP: return is_hand_item_kind(kind) ? 5 : 0;
        default: return 0;
    }
}

// The highest stored value a step may reach. The limits for Crt, EN and GP appear again in
// is_enhancement_row_disabled, which closes the row once they are reached. GP is stored at half of
// what the screen shows, so its 950 appears as 1900.
int row_cap(int row) {
    switch (row) {
        case ENHANCE_ROW_CRT: return 300;
        case ENHANCE_ROW_EN: return 900;
        case ENHANCE_ROW_GP: return 950;
        default: return 999;
    }
}

// The value a row raises (EN: the max).
int row_value(const ItemRecord& it, int row) {
    switch (row) {
        case ENHANCE_ROW_WAT: return millions_part(it.attack);
        case ENHANCE_ROW_CRT: return thousands_group(it.attack);
        case ENHANCE_ROW_MAT: return units_group(it.attack);
        case ENHANCE_ROW_PDF: return millions_part(it.defence);
        case ENHANCE_ROW_MDF: return thousands_group(it.defence);
        case ENHANCE_ROW_EN: return get_durability_max(it);
        case ENHANCE_ROW_GP: return units_group(it.guard);
        default: return 0;
    }
}

// For EN this writes just the maximum. The current durability sits in the millions of the same
// int, and the caller has to raise or trim it separately.
void set_row_value(ItemRecord& it, int row, int v) {
    switch (row) {
        case ENHANCE_ROW_WAT: it.attack = set_millions_part(it.attack, v); break;
        case ENHANCE_ROW_CRT: it.attack = set_thousands_group(it.attack, v); break;
        case ENHANCE_ROW_MAT: it.attack = set_units_group(it.attack, v); break;
        case ENHANCE_ROW_PDF: it.defence = set_millions_part(it.defence, v); break;
        case ENHANCE_ROW_MDF: it.defence = set_thousands_group(it.defence, v); break;
        case ENHANCE_ROW_EN: it.durability = set_thousands_group(it.durability, v); break;
        case ENHANCE_ROW_GP: it.guard = set_units_group(it.guard, v); break;
        default: break;
    }
}

// The row must lie in WAT..GP, because it indexes the table without a check. The count is clamped
// before packing because the other pairs of the same int belong to other rows.
void set_counter(ItemRecord& it, int row, int v) {
    const CounterPlace p = COUNTER_PLACES[row - ENHANCE_ROW_WAT];
    int& field = p.in_b ? it.enhance_counts_b : it.enhance_counts_a;
    field = write_pair(field, p.group, clamp_counter(v));
}

// The level of the item type's dominant making skill that bounds the count.
int enhancement_limit(int item_type, int maker_or_place, int mode) {
    // One level per making skill is loaded, from the place in territory mode and from the
    // character otherwise; the main skill of the type's recipe then picks one. The caller must
    // have checked the id for that mode.
    int levels[MAKING_SKILL_COUNT];
    if (mode == ENHANCE_TERRITORY)
        get_place_making_levels(maker_or_place, levels);
    else
        get_character_making_levels(maker_or_place, levels);
    return levels[get_recipe_main_skill(item_type)];
}

namespace {

// Counts the unlocked instances of a type in the place's store list (container kind 8), in
// list order, stopping once `limit` are found; `first` gets the first of them (0 when none).
int scan_store_material(int place, int type, int limit, int& first) {
    // Set before the place is checked, so a caller gets 0 for an invalid place as well.
    first = 0;
    int n = 0;
    if (!is_place_row(place)) return 0;
    for (int k = 0; k < PLACE_STORE_SLOTS && n < limit; ++k) {
        const int item = g_place_stores[place][k];
        // A 0 entry ends the list, so anything behind a gap would not be found. An entry with an
        // invalid row is merely skipped.
        if (item == 0) break;
        if (!is_item_row(item)) continue;
        const ItemRecord& it = g_items[item];
        // Being listed is not enough: the item's own record must still name the store as its
        // container, and a locked item is never offered as material.
        if (it.type != type || get_container_kind(it) != CONTAINER_PLACE_STORE || is_item_locked(it))
            continue;
        if (n++ == 0) first = item;
    }
    return n;
}

}  // namespace

// The first unlocked instance of a type in the place's store list (container kind 8).
int find_store_material(int place, int type) {
    int first = 0;
    scan_store_material(place, type, 1, first);
    return first;
}

// With the largest int as limit the scan is not cut short, so the result is the full number of
// usable pieces.
int count_store_material(int place, int type) {
    int first = 0;
    return scan_store_material(place, type, std::numeric_limits<int>::max(), first);
}

// A type without a recipe row gives -1, which get_enhancement_material turns into 0: no material
// is needed.
int material_class_of(const ItemRecord& it) {
    return it.type >= 1 && it.type < RECIPE_ROWS ? g_recipes[it.type].material_class : -1;
}

// The skill and trait that grow with the dominant making skill.
constexpr int GROWTH_SKILLS[MAKING_SKILL_COUNT] = {SKILL_SMITHING, SKILL_MAGIC, SKILL_MEDICINE,
                                                   SKILL_COOKING};
// Parallel to GROWTH_SKILLS; both are indexed by the result of get_recipe_main_skill, in the order
// smithing, magic, medicine, cooking.
constexpr int GROWTH_TRAITS[MAKING_SKILL_COUNT] = {85, 86, 74, 87};

}  // namespace

// The total over all rows, kept in the units group of the level int, whose millions hold the
// item's level. The per-row counters are separate and have to be raised along with it.
int get_enhancement_count(int item) {
    if (!is_item_row(item)) return 0;
    return clamp_counter(units_group(g_items[item].level));
}

// The name, description and reset rows have no counter and give 0.
int get_enhancement_counter(int item, int row) {
    if (!is_item_row(item) || row < ENHANCE_ROW_WAT || row > ENHANCE_ROW_GP) return 0;
    const CounterPlace p = COUNTER_PLACES[row - ENHANCE_ROW_WAT];
    const ItemRecord& it = g_items[item];
    return clamp_counter(read_pair(p.in_b ? it.enhance_counts_b : it.enhance_counts_a, p.group));
}

int get_enhancement_material(int material_class, int count) {
    static constexpr int MATERIALS[5][3] = {
        {28, 191, 192}, {19, 177, 178}, {16, 204, 126}, {17, 127, 179}, {20, 94, 230},
    };
    if (material_class < 0 || material_class > 4) return 0;
    // The column follows the steps already made: 0 to 9, 10 to 24, then 25 and up. For class 0,
    // count 9 gives 28, count 10 gives 191 and count 25 gives 192.
    return MATERIALS[material_class][count < 10 ? 0 : count < 25 ? 1 : 2];
}

// Looks at the item alone: its kind and, for Crt, EN and GP, the value already reached. Gold,
// material and skill are left to get_enhancement_terms, and both answers must be 0 for a step.
int is_enhancement_row_disabled(int item, int row) {
    if (!holds_item(item) || row < ENHANCE_ROW_WAT || row > ENHANCE_ROW_GP) return 1;
    const ItemRecord& it = g_items[item];
    if (!is_equipment_kind(it.kind)) return 1;
    switch (row) {
        case ENHANCE_ROW_WAT: return is_hand_item_kind(it.kind) ? 0 : 1;
        case ENHANCE_ROW_CRT: return is_hand_item_kind(it.kind) && row_value(it, row) < 300 ? 0 : 1;
        case ENHANCE_ROW_EN: return get_durability_max(it) < 900 ? 0 : 1;
        case ENHANCE_ROW_GP: return is_hand_item_kind(it.kind) && row_value(it, row) < 950 ? 0 : 1;
        default: return 0;
    }
}

int get_enhancement_terms(int item, int payer, int maker_or_place, int mode, int& cost, int& material,
                          int& limit) {
    // The outputs are cleared first and filled in even when the step is refused, so the screen can
    // still show the price, the material and the limit. With an empty item they stay 0.
    cost = 0, material = 0, limit = 0;
    if (!holds_item(item)) return 1;
    const ItemRecord& it = g_items[item];
    const int n = get_enhancement_count(item);
    // The rate in percent: 100 for the first step and 25 more for each step made, so 250 after
    // six. In smith mode a third of the party's best skill value comes off, so 30 lowers the rate
    // by 10.
    int p = (n + 4) * 25;
    if (mode == ENHANCE_SMITH && is_character_id(payer))
        p -= get_party_best_skill34(g_characters[payer].party) / 3;
    // The value is divided by 10 before the rate is applied, which drops its last digit. A value
    // of 1239 at rate 100 costs 123, or 30 in party mode after the division by 4; a value below 10
    // costs nothing.
    cost = it.value / 10 * p / 100;
    if (mode == ENHANCE_PARTY) cost /= 4;

    int refused = 0;
    // In territory mode the place's own gold pays and the payer is not looked at. An invalid place
    // or payer is refused before its gold is read.
    if (mode == ENHANCE_TERRITORY) {
        if (!is_place_row(maker_or_place) || g_area_places[maker_or_place].gold < cost) refused = 1;
    } else if (!is_character_id(payer) || g_characters[payer].gold < cost) {
        refused = 1;
    }

    material = get_enhancement_material(material_class_of(it), n);
    if (material > 0) {
        const bool at_hand =
            mode == ENHANCE_TERRITORY
                ? find_store_material(maker_or_place, material) != 0
                : is_character_id(payer) &&
                      find_items_of_type(payer, material, FIND_IN_OWN_AND_BAG, FIND_FIRST) != 0;
        if (!at_hand) refused = 1;
    }

    // Each step uses up one point and the item has as many points as levels. A level 5 item takes
    // its fifth step at count 4 and is refused at count 5.
    if (millions_part(it.level) - n < 1) refused = 1;
    // The id is checked before enhancement_limit reads its levels. With an invalid id the limit
    // stays 0, which refuses the step below too.
    if (mode == ENHANCE_TERRITORY ? !is_place_row(maker_or_place) : !is_character_id(maker_or_place)) {
        refused = 1;
    } else {
        limit = enhancement_limit(it.type, maker_or_place, mode);
    }
    if (n >= limit) refused = 1;
    return refused;
}

int enhance_item(int row, int item, int payer, int maker_or_place, int mode) {
    int cost = 0, material = 0, limit = 0;
    if (is_enhancement_row_disabled(item, row) != 0) return 0;
    // Cost and material are fixed here from the count before the step. The code below raises that
    // count, so asking again later could give the price and material of the next step.
    if (get_enhancement_terms(item, payer, maker_or_place, mode, cost, material, limit) != 0) return 0;
    ItemRecord& it = g_items[item];

    // The step, capped; the counter counts it even when the cap cut it short.
    const int step = row_step(row, it.kind);
    if (step > 0) {
        const int cap = row_cap(row);
        const int v = std::min(cap, row_value(it, row) + step);
        // The min stops the step at the cap: EN 898 + 5 becomes 900. The max keeps a value that is
        // already above the cap from being lowered by an enhancement.
        set_row_value(it, row, std::max(v, row_value(it, row)));
        // The current durability rises by the same step as the maximum, so 40 of 50 becomes 45 of
        // 55 and the wear stays the same.
        if (row == ENHANCE_ROW_EN)
            it.durability =
                set_millions_part(it.durability, std::min(cap, get_durability_current(it) + step));
    }
    set_counter(it, row, get_enhancement_counter(item, row) + 1);

    // Classes 5 and 6 need no material but have a sound of their own; other classes outside 0..4
    // stay silent.
    const int material_class = material_class_of(it);
    if (material_class >= 0 && material_class <= 4)
        play_se(SE_CRAFT_FIRST, SE_MODE_NORMAL);
    else if (material_class == 5)
        play_se(123, SE_MODE_NORMAL);
    else if (material_class == 6)
        play_se(121, SE_MODE_NORMAL);

    // The total count rises together with the row's counter; it sets the next price, the next
    // material and the points left.
    it.level = set_units_group(it.level, clamp_counter(get_enhancement_count(item) + 1));
    set_item_enhanced(it, 1);

    // The terms have already confirmed that the gold covers the cost, so the subtraction cannot
    // take the place below zero.
    if (mode == ENHANCE_TERRITORY) {
        g_area_places[maker_or_place].gold -= cost;
    } else {
        // The maker is passed on only in smith mode; in party mode a 0 stands in its place.
        charge_workshop_price(payer, mode == ENHANCE_SMITH ? maker_or_place : 0, cost, 5);
    }

    if (material > 0) {
        if (mode == ENHANCE_TERRITORY) {
            delete_item(find_store_material(maker_or_place, material));
            // The list is compacted right after the delete because its readers stop at the first 0
            // entry. The return skips nothing this mode needs, since the growth below is for
            // character makers.
            compact_place_store(maker_or_place);
            compute_item_value(item);
            return 1;
        }
        delete_item(find_items_of_type(payer, material, FIND_IN_OWN_AND_BAG, FIND_FIRST));
    }

    // The maker grows, not the payer. For rarity 3 the trait progress is 8 and the skill call gets
    // 30 and 25; the DEX amount is 300 whatever the rarity.
    if (mode != ENHANCE_TERRITORY) {
        const int skill = get_recipe_main_skill(it.type);
        add_trait_progress(maker_or_place, GROWTH_TRAITS[skill], it.rarity + 5);
        grow_skill_by_growth_type(it.rarity * 10, maker_or_place, GROWTH_SKILLS[skill], it.rarity * 5 + 10);
        grow_attribute(maker_or_place, STAT_DEX, 300);
    }
    // Recomputed last, when the stats have their new values, because the next price starts from
    // the item's value.
    compute_item_value(item);
    return 1;
}

// Subtracts counter times step from each row, so the counters may be cleared only after all seven
// rows are done. Gold and material are not given back.
void reset_enhancements(int item) {
    if (!holds_item(item)) return;
    ItemRecord& it = g_items[item];
    const int kind = it.kind;
    const bool weapon = is_weapon_kind(kind);
    const bool shield_or_armour = kind == ITEM_KIND_SHIELD || kind == ITEM_KIND_ARMOUR;
    // A WAT of 45 with counter 4 goes back to 33. The clamp keeps the result from going below 0,
    // which would not fit a packed group.
    auto take_back = [&](int row, int per_step) {
        const int v = row_value(it, row) - per_step * get_enhancement_counter(item, row);
        set_row_value(it, row, std::clamp(v, 0, row_cap(row)));
    };
    take_back(ENHANCE_ROW_WAT, 3);
    take_back(ENHANCE_ROW_CRT, 1);
    take_back(ENHANCE_ROW_MAT, weapon ? 3 : is_defensive_kind(kind) ? 2 : 0);
    take_back(ENHANCE_ROW_PDF, shield_or_armour ? 3 : (weapon || kind == ITEM_KIND_ACCESSORY) ? 1 : 0);
    take_back(ENHANCE_ROW_MDF, shield_or_armour ? 2 : (weapon || kind == ITEM_KIND_ACCESSORY) ? 1 : 0);
    take_back(ENHANCE_ROW_EN, 5);
    // Must follow the EN row: once the maximum has dropped, the current durability may lie above
    // it. With maximum 120 and counter 4 the new maximum is 100, and a current 110 is cut to 100.
    if (get_durability_current(it) > get_durability_max(it))
        it.durability = set_millions_part(it.durability, get_durability_max(it));
    take_back(ENHANCE_ROW_GP, 5);

    // Clears just the count in the units group. The level in the millions stays, so all the item's
    // points are free again.
    it.level = set_units_group(it.level, 0);
    it.enhance_counts_a = 0;
    it.enhance_counts_b = 0;
    set_item_enhanced(it, 0);
    compute_item_value(item);
}

// ---------------------------------------------------------------- the screen

namespace {

// Indexed by row number like ROW_LABELS and ROW_HELP, and used for drawing as well as for the
// mouse test, so moving a row here moves both.
constexpr int ROW_Y[10] = {160, 180, 210, 230, 250, 280, 300, 330, 360, 420};
constexpr const char* ROW_LABELS[10] = {"名前", "説明", "WAT", "Crt", "MAT",
                                        "PDF",  "MDF",  "EN",  "GP",  "初期化"};
constexpr const char* ROW_HELP[10] = {
    "装備の名前を入力します。（必ず全角で入力して下さい）",
    "装備の説明文を入力します。（必ず全角で入力して下さい）",
    "武器や盾の物理攻撃力を強化します。",
    "武器や盾のクリティカル率を強化します。",
    "装備の魔法攻撃力を強化します。",
    "装備の物理防御を強化します。",
    "装備の魔法防御を強化します。",
    "装備の耐久力を強化します。",
    "武器や盾のＧＰを強化します。",
    "装備の強化した分をリセットします。（使用した素材や金は戻ってきません）",
};
// Both label tables are indexed by the main making skill, in the order of GROWTH_SKILLS. Territory
// mode shows the facility names instead.
constexpr const char* SKILL_LABELS[4] = {"鍛冶", "魔法", "医術", "調理"};
constexpr const char* FACILITY_LABELS[4] = {"Ind", "Magic", "Medic", "Food"};

// The value a row shows (GP doubled).
int shown_value(const ItemRecord& it, int row) {
    return row == ENHANCE_ROW_GP ? row_value(it, row) * 2 : row_value(it, row);
}

// Only draws. The cost, material, limit and disabled flags are those the loop computed for this
// frame, so what is shown matches what a key press will do.
void draw_enhancement_screen(int item, int payer, int maker_or_place, int mode, int cursor,
                             const bool* disabled, int cost, int material, int limit) {
    const ItemRecord& it = g_items[item];
    const bool territory = mode == ENHANCE_TERRITORY;
    const int n = get_enhancement_count(item);
    draw_window(-1, 10, 100, 150, 35);
    draw_text(20, 110, "装備強化", 255, 255, 255, g_font_main);
    draw_text(100, 110, "LV", 255, 255, 255, g_font_main);
    draw_number_at(millions_part(it.level), 125, 110, 255, 255, 255, g_font_main);

    draw_window(-1, 10, 140, 380, 310);
    for (int row = 0; row < 10; ++row) {
        const int y = ROW_Y[row];
        const bool grey = row >= ENHANCE_ROW_WAT && row <= ENHANCE_ROW_GP && disabled[row];
        const int c = grey ? 125 : 255;
        if (row == cursor) {
            draw_filled_box(255, 0, 25, y - 1, 40, 16, GetColor(c, c, c));
            draw_text(30, y, ROW_LABELS[row], 55, 55, 55, g_font_main);
        } else {
            draw_text(30, y, ROW_LABELS[row], c, c, c, g_font_main);
        }
        if (row == ENHANCE_ROW_NAME) draw_text(70, y, g_item_names[item], 255, 255, 255, g_font_main);
        if (row == ENHANCE_ROW_DESCRIPTION)
            draw_text(70, 182, g_item_descriptions[item], 255, 255, 255, g_font_small);
        if (row >= ENHANCE_ROW_WAT && row <= ENHANCE_ROW_GP) {
            draw_number_at(shown_value(it, row), 70, y, c, c, c, g_font_main);
            const int counter = get_enhancement_counter(item, row);
            if (counter > 0) {
                char text[32];
                std::snprintf(text, sizeof text, "(+%d)", counter);
                draw_text(120, y, text, 155, 155, 255, g_font_main);
            }
        }
    }
    draw_caption_box(465, 20, ROW_HELP[cursor], 0, 0);
    draw_window(-1, 10, 495, 135, 35);
    draw_text(20, 505, list_common::pad_help() ? "(X)キー速度" : "(Shift)キー速度", 255, 255, 255,
              g_font_main);

    draw_window(-1, 395, 140, 190, 85);
    // The same difference that get_enhancement_terms tests. Here and below, the number turns red
    // when its own condition would refuse the step.
    const int points = millions_part(it.level) - n;
    draw_text(410, 150, "強化Ｐ", 255, 255, 255, g_font_main);
    draw_number_at(points, 410, 165, 255, points <= 0 ? 105 : 255, points <= 0 ? 105 : 255, g_font_main);
    const int gold = territory ? (is_place_row(maker_or_place) ? g_area_places[maker_or_place].gold : 0)
                               : (is_character_id(payer) ? g_characters[payer].gold : 0);
    char text[64];
    draw_text(475, 150, "Gold", 255, 255, 255, g_font_main);
    std::snprintf(text, sizeof text, "%d(%d)", cost, gold);
    draw_text(475, 165, text, 255, gold < cost ? 105 : 255, gold < cost ? 105 : 255, g_font_main);
    draw_text(405, 185, "Material", 255, 255, 255, g_font_main);
    if (material > 0) {
        // Counts in the same places where the terms look for the material, so a red 0 goes with a
        // refusal for lack of material.
        const int have = territory ? count_store_material(maker_or_place, material)
                                   : find_items_of_type(payer, material, FIND_IN_OWN_AND_BAG, FIND_COUNT_ALL);
        std::snprintf(text, sizeof text, "%s(%d)", g_item_type_names[material], have);
        draw_text(405, 200, text, 255, have == 0 ? 105 : 255, have == 0 ? 105 : 255, g_font_small);
    } else {
        draw_text(405, 200, "－", 255, 255, 255, g_font_small);
    }
    const int skill = get_recipe_main_skill(it.type);
    draw_text(525, 185, territory ? FACILITY_LABELS[skill] : SKILL_LABELS[skill], 255, 255, 255, g_font_main);
    draw_number_at(limit, 530, 200, 255, n < limit ? 255 : 105, n < limit ? 255 : 105, g_font_main);
}

int pointed_row() {
    // While the mouse is idle no row is pointed at, which leaves the cursor to the keyboard and
    // pad. Each row covers 18 pixels from 2 above its y, and rows stand at least 20 apart, so two
    // never overlap.
    if (g_mouse_idle != 0) return -1;
    for (int row = 0; row < 10; ++row)
        if (g_mouse_x >= 25 && g_mouse_x < 380 && g_mouse_y >= ROW_Y[row] - 2 && g_mouse_y < ROW_Y[row] + 16)
            return row;
    return -1;
}

void edit_item_text(char* text, int text_bytes, int max_bytes) {
    // Holds up to 64 bytes and the terminator, so max_bytes must not exceed 64; the callers pass
    // 20 and 60.
    char buffer[65] = {};
    copy_text_bounded(buffer, max_bytes + 1, text, text_bytes);
    input_text_at_pointer(buffer, max_bytes, 0);
    // The whole field is cleared first, so no bytes of a longer old text remain behind a shorter
    // new one.
    std::memset(text, 0, text_bytes);
    copy_text_bounded(text, max_bytes + 1, buffer, max_bytes);
}

// Activates a row: a text entry, a step, or the reset, each behind its question.
void activate_row(int row, int item, int payer, int maker_or_place, int mode, const bool* disabled) {
    switch (row) {
        case ENHANCE_ROW_NAME:
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            edit_item_text(g_item_names[item], ITEM_NAME_BYTES, 20);
            return;
        case ENHANCE_ROW_DESCRIPTION:
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            edit_item_text(g_item_descriptions[item], ITEM_DESCRIPTION_BYTES, 60);
            return;
        case ENHANCE_ROW_RESET:
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            if (ask_yes_no("強化分を初期化しますか？", BOX_BACKGROUND_SCENE) == 1) reset_enhancements(item);
            return;
        default: break;
    }
    // Reached by the WAT to GP rows; name, description and reset have returned above and so work
    // even when the terms refuse a step.
    if (disabled[row]) {
        play_se(SE_REFUSED, SE_MODE_NORMAL);
        return;
    }
    play_se(SE_CONFIRM, SE_MODE_NORMAL);
    if (ask_yes_no("この箇所を強化しますか？", BOX_BACKGROUND_SCENE) == 1)
        enhance_item(row, item, payer, maker_or_place, mode);
}

}  // namespace

void show_enhancement_screen(int payer, int maker_or_place, int item, int mode) {
    if (!holds_item(item)) return;
    int cursor = 0;
    FrameLoop frame;
    while (begin_frame(frame)) {
        int cost = 0, material = 0, limit = 0;
        // Asked again on each frame, because a step or a reset changes the price, the points and
        // perhaps the material.
        const int refused = get_enhancement_terms(item, payer, maker_or_place, mode, cost, material, limit);
        bool disabled[10] = {};
        for (int row = ENHANCE_ROW_WAT; row <= ENHANCE_ROW_GP; ++row)
            disabled[row] = refused != 0 || is_enhancement_row_disabled(item, row) != 0;
        const int pointed = pointed_row();
        if (pointed >= 0) cursor = pointed;
        draw_workshop_background();
        draw_enhancement_screen(item, payer, maker_or_place, mode, cursor, disabled, cost, material, limit);
        end_frame();

        const bool fast = key_pressed(KEYREC_LSHIFT, PRESS_EVERY_FRAME) ||
                          key_pressed(KEYREC_RSHIFT, PRESS_EVERY_FRAME) ||
                          pad_pressed(PRESS_EVERY_FRAME, PAD_X);
        // Holding Shift or the pad's X makes cursor steps and confirmations count on every frame
        // instead of at the normal rate.
        const int repeat = fast ? PRESS_EVERY_FRAME : PRESS_REPEAT;
        const int confirm = fast ? PRESS_EVERY_FRAME : PRESS_ONCE;
        if (mouse_clicked(MOUSE_LEFT) && pointed >= 0) {
            activate_row(pointed, item, payer, maker_or_place, mode, disabled);
        } else if (mouse_clicked(MOUSE_RIGHT)) {
            // The right button asks before leaving, while E and the pad's A leave at once. Escape
            // and Start also set g_close_menus, which ends the item lists behind this screen.
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            if (ask_yes_no("中止しますか？", BOX_BACKGROUND_SCENE) == 1) return;
        } else if (key_pressed(KEYREC_ESCAPE, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_START)) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            g_close_menus = 1;
            return;
        } else if (key_pressed(KEYREC_E, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_A)) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            return;
        } else if (key_pressed(KEYREC_RETURN, confirm) || key_pressed(KEYREC_F, confirm) ||
                   pad_pressed(confirm, PAD_B)) {
            activate_row(cursor, item, payer, maker_or_place, mode, disabled);
        } else if (const int step = read_vertical_step(repeat); step != 0) {
            // Adding 10 keeps the remainder from going negative: from row 0 a step of -1 gives 9,
            // and from row 9 a step of +1 gives 0.
            cursor = (cursor + step + 10) % 10;
        }
        // Checked after the input, since an activated row may have closed the menus, and the next
        // frame would read the item's record again.
        if (g_close_menus == 1 || !holds_item(item)) return;
    }
}

// Alternates between the payer's own items (view 0) and the shared bag (view 1) until a choice is
// neither an item nor the switch code. Both cursors live outside the loop, so each list reopens
// where it was left.
void choose_item_to_enhance(int payer, int maker, int mode) {
    static ListEntry entries[ITEM_LIST_CAPACITY];
    ItemListState state{};
    int own_cursor = 0, bag_cursor = 0;
    int view = 0;
    while (g_quit_requested == 0 && g_close_menus == 0) {
        int chosen = 0;
        if (view == 0) {
            chosen = run_own_items_screen(payer, 8, 0, 0, &own_cursor);
        } else {
            const int leader = is_character_id(payer) ? g_characters[payer].party : 0;
            collect_container_items(entries, CONTAINER_SHARED_BAG, state, leader);
            // The bag holds items of other kinds too; these stay visible in the list but are
            // disabled.
            for (ListEntry& e : entries)
                if (e.id > 0 && !is_equipment_kind(g_items[e.id].kind)) e.disabled = 1;
            chosen = show_item_list(state, entries, bag_cursor);
        }
        if (chosen == ITEM_LIST_SWITCH) {
            view = 1 - view;
        } else if (chosen >= 1 && chosen <= 99999) {
            // The pointer position is saved around the enhancement screen so that the list comes
            // back with the pointer where the item was chosen.
            const int x = g_mouse_x, y = g_mouse_y;
            show_enhancement_screen(payer, maker, chosen, mode);
            list_common::put_pointer_back(x, y);
        } else {
            return;
        }
        if (g_quit_requested == 1 || g_close_menus == 1) return;
        wrapper_pause();
    }
}

void choose_enhancement_maker() {
    const int player = g_player;
    if (!is_character_id(player)) return;
    const int leader = g_characters[player].party;
    // With no valid second member there is nobody to choose from, so the player is both payer and
    // maker. Otherwise the player pays and the chosen member supplies the skill and gets the
    // growth.
    if (!is_character_id(leader) || !is_character_id(g_parties[leader].members[1])) {
        choose_item_to_enhance(player, player, ENHANCE_PARTY);
        return;
    }
    while (g_quit_requested == 0) {
        const int member = choose_party_member();
        if (!is_character_id(member)) return;
        choose_item_to_enhance(player, member, ENHANCE_PARTY);
        if (g_quit_requested == 1) return;
        wrapper_pause();
    }
}

void show_modification_screen(int place) {
    // A place row outside the table closes the territory mode at once.
    if (!is_place_row(place)) return;
    // Done before the first read, since the loop below and the material search both work from the
    // place's store list.
    rebuild_place_stores();
    static ListEntry entries[ITEM_LIST_CAPACITY];
    ItemListState state{};
    state.storage_tab = 2;
    state.no_switch = 1;
    int cursor = 0;
    while (g_quit_requested == 0 && g_close_menus == 0) {
        // The list is built anew on each pass because a step may have used up a stored item;
        // clearing it first keeps old entries from showing behind a shorter list.
        std::memset(entries, 0, sizeof entries);
        int n = 0;
        for (int k = 0; k < PLACE_STORE_SLOTS; ++k) {
            const int item = g_place_stores[place][k];
            if (item == 0) break;
            if (holds_item(item) && is_equipment_kind(g_items[item].kind)) entries[n++].id = item;
        }
        const int chosen = show_item_list(state, entries, cursor);
        if (chosen < 1 || chosen > 99999) return;
        const int x = g_mouse_x, y = g_mouse_y;
        // The player is passed as payer, but in territory mode gold and material come from the
        // place.
        show_enhancement_screen(g_player, place, chosen, ENHANCE_TERRITORY);
        list_common::put_pointer_back(x, y);
        if (g_quit_requested == 1 || g_close_menus == 1) return;
        wrapper_pause();
    }
}
