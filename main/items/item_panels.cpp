/*
 * Draws one row of g_items as an icon, a compact summary or a full data page, and runs the modal
 * loop that keeps the data page on screen. The panel functions first check the row, then split its
 * packed integers into groups and pass numbers and table names to small drawing helpers. Windows
 * stack downwards from a height that depends on the item kind, so a taller upper block moves the
 * trait and art windows below it. Item rows are only read here. The shared draw brightness is
 * changed for the icon frame and set back before the icon itself is drawn.
 */
#include "items/item_panels.h"

#include <cstdio>

#include "battle/field_hud.h"
#include "field/scene/minimaps.h"
#include "items/art_improvement.h"
#include "items/item_tables.h"
#include "kit.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/sound_effects.h"
#include "shell/vocabulary.h"
#include "shell/window_frames.h"
#include "state/digits.h"
#include "state/items.h"
#include "state/master.h"

namespace {

constexpr int ICON_FRAME = 0;
constexpr int ICON_TASK_SIGN = 249;
constexpr int ICON_LOCK_SIGN = 331;

bool in_item_table(int item) { return item >= 0 && item < ITEM_ROWS; }
// A row inside the table counts as empty while its type is 0 or below; the panels draw nothing for
// it.
bool holds_item(int item) { return in_item_table(item) && g_items[item].type > 0; }

// A name or text of a fixed-size table, cut at its size when it lacks a terminator.
struct Text {
    char text[129];
};
// Returns the copy by value, so a caller may use .text directly in a draw call: the temporary
// lives until that full expression ends. Keep no pointer to it beyond that. A null source gives an
// empty string.
Text bounded(const char* src, int max_bytes) {
    Text t{};
    if (src != nullptr) copy_text_bounded(t.text, sizeof t.text, src, max_bytes);
    return t;
}

void label(int x, int y, const char* text) { draw_text(x, y, text, 255, 255, 255, g_font_main); }
void number(int x, int y, int n) { draw_number(n, g_font_main, x, y, 255, 255, 255); }
void small(int x, int y, const char* text) { draw_text(x, y, text, 255, 255, 255, g_font_small); }

// Name tables indexed by stored numbers: out-of-table codes draw nothing.
const char* item_kind_name(int kind) {
    return kind >= 0 && kind < ITEM_KIND_NAME_ROWS ? g_item_kind_names[kind] : "";
}
const char* extra_effect_name(int code) {
    return code >= 0 && code < EXTRA_EFFECT_NAME_ROWS ? g_extra_effect_names[code] : "";
}
Text trait_name(int trait) {
    return trait >= 0 && trait < TRAIT_TYPE_ROWS ? bounded(g_trait_names[trait], MASTER_NAME_BYTES) : Text{};
}
Text trait_description(int trait) {
    return trait >= 0 && trait < TRAIT_TYPE_ROWS
               ? bounded(g_trait_descriptions[trait], MASTER_DESCRIPTION_BYTES)
               : Text{};
}
Text art_name(int art) {
    return art >= 0 && art < ART_TYPE_ROWS ? bounded(g_art_type_names[art], ART_NAME_BYTES) : Text{};
}

// Sets the library's global brightness, which tints whatever is drawn next until it is set again;
// the caller has to restore 255, 255, 255. Rarities up to 4 share one tint, 5 to 7 the next, 8 and
// 9 have their own, and 10 upwards share the last.
void rarity_brightness(int rarity) {
    if (rarity <= 4)
        SetDrawBright(155, 155, 155);
    else if (rarity <= 7)
        SetDrawBright(159, 170, 202);
    else if (rarity == 8)
        SetDrawBright(205, 100, 100);
    else if (rarity == 9)
        SetDrawBright(126, 57, 158);
    else
        SetDrawBright(120, 100, 255);
}

// A picture scaled about its own centre so that its scaled top left lies at (x, y);
// skipped when it lies wholly off the drawable area.
void draw_icon_picture(int handle, int x, int y, int percent) {
    int w = 0, h = 0;
    // A handle of -1 from icon_handle fails here, so an icon index outside the table draws
    // nothing. Zero sizes are dropped too.
    if (GetGraphSize(handle, &w, &h) != 0 || w <= 0 || h <= 0) return;
    // Integer scaling rounds down: a 45 pixel width at 50 percent gives 22.
    const int sw = w * percent / 100, sh = h * percent / 100;
    const int cx = x + sw / 2, cy = y + sh / 2;
    // The test uses the centre with a whole scaled size as margin on the left and top, so a
    // picture still partly visible at those edges is not dropped.
    if (cx > DRAW_LIMIT_ROTATED_X || cy > DRAW_LIMIT_ROTATED_Y || cx < -sw || cy < -sh) return;
    draw_graph_rotated(0, BLEND_KIND_TRANS, 255, x, y, handle, 0, percent, percent, 0);
}

int icon_handle(int index) { return index >= 0 && index < ITEM_ICON_COUNT ? g_item_icons[index] : -1; }

// Durability "EN" in its colour: white at or above max, red below 10, yellow otherwise.
void durability(int x, int y, const ItemRecord& item) {
    const int current = get_durability_current(item), max = get_durability_max(item);
    int r = 205, g = 205, b = 5;
    // The comparison with max comes before the low limit, so an item with 5 of 5 is white, while 5
    // of 40 is red and 10 of 40 is yellow.
    if (current >= max)
        r = g = b = 255;
    else if (current < 10)
        r = 255, g = 105, b = 105;
    draw_number(current, g_font_main, x, y, r, g, b);
}

// Bluish for a raised stat, reddish for a lowered one, white for zero.
void bonus(int x, int y, int value) {
    int r = 255, g = 255, b = 255;
    if (value > 0)
        r = 155, g = 155, b = 255;
    else if (value < 0)
        r = 255, g = 155, b = 155;
    draw_number(value, g_font_main, x, y, r, g, b);
}

const char* hands_text(const ItemRecord& item) {
    // The same test as is_two_handed: only a group value of exactly 1 reads as two hands, and
    // other values fall back to one hand.
    return thousands_group(item.weight_hands) == 1 ? "両手" : "片手";
}

// "Str+1" .. "ALL+5": the stat a food's buff kind raises and its step; "-----" for none.
void food_buff_text(int kind, char* out, int size) {
    if (kind == 0) {
        std::snprintf(out, size, "-----");
        return;
    }
    static const char* const STATS[10] = {"ALL", "Str", "Vit", "Dex", "Agi",
                                          "Mag", "Cha", "Int", "Com", "ALL"};
    // The last digit picks the stat, and both 0 and 9 mean ALL. The second modulo keeps the index
    // within 0..9 for a negative kind, where the plain remainder would be negative: -3 gives 7.
    const int digit = (kind % 10 + 10) % 10;
    // Each step ends on a multiple of ten, not before it, so 10 is ALL+1 and 11 is Str+2. Kind 23
    // gives digit 3 and step 3, hence Dex+3. Kinds above 40 stay at step 5.
    const int step = kind <= 10 ? 1 : kind <= 20 ? 2 : kind <= 30 ? 3 : kind <= 40 ? 4 : 5;
    std::snprintf(out, size, "%s+%d", STATS[digit], step);
}

// The food rows: hunger relief, ST and MP restored, then the buff; x is the panel's left.
void food_rows(int x, int y1, int y2, const ItemRecord& item) {
    label(x + 15, y1, "Hunger");
    // Food stores hunger relief as a negative bonus_hp, so the sign is turned for display: -20
    // shows as 20.
    number(x + 65, y1, -item.bonus_hp);
    label(x + 115, y1, "ST+");
    number(x + 145, y1, item.bonus_st);
    label(x + 175, y1, "MP+");
    number(x + 205, y1, item.bonus_mp);
    label(x + 15, y2, "Buff");
    char text[32];
    // For food, bonus_str holds the buff's duration in seconds and bonus_vit its kind, not stat
    // bonuses. The buffer is reused for the buff text once the duration has been drawn.
    std::snprintf(text, sizeof text, "%ds", item.bonus_str);
    label(x + 65, y2, text);
    food_buff_text(item.bonus_vit, text, sizeof text);
    label(x + 115, y2, text);
}

const char* resistance_sign(int code) {
    static const char* const SIGNS[17] = {"",   "全", "毒", "痺", "ス", "石", "暗", "ダ", "黙",
                                          "封", "乱", "眠", "鈍", "El", "It", "病", "詠"};
    // Code 0 means no resistance and gives an empty sign, unlike magic_block_sign, where 0 has a
    // sign of its own.
    return code >= 1 && code <= 16 ? SIGNS[code] : "";
}

const char* magic_block_sign(int code) {
    static const char* const SIGNS[8] = {"魔×", "全○", "炎○", "水○", "風○", "地○", "光○", "闇○"};
    return code >= 0 && code <= 7 ? SIGNS[code] : "";
}

}  // namespace

void draw_item_icon(int item, int x, int y, int percent) {
    if (!in_item_table(item)) return;
    const ItemRecord& it = g_items[item];
    if (it.rarity <= 0) return;
    rarity_brightness(it.rarity);
    draw_icon_picture(icon_handle(ICON_FRAME), x - 1, y, percent);
    // The rarity tint is meant for the frame alone; without this reset the item picture, the signs
    // and later drawing would be tinted as well.
    SetDrawBright(255, 255, 255);
    draw_icon_picture(icon_handle(it.icon), x, y, percent);
    if (is_task_item(it)) draw_icon_picture(icon_handle(ICON_TASK_SIGN), x - 1, y, 100);
    if (is_item_locked(it)) draw_icon_picture(icon_handle(ICON_LOCK_SIGN), x - 1, y, 100);
}

namespace {

// The icon, name and description at the top of the item's summary and data page.
void draw_item_heading(int item, const char* name, const char* description, int x, int y) {
    // The name and description come from the caller and are not looked up from the item, so they
    // have to belong to the same row as the icon.
    draw_item_icon(item, x + 13, y + 13, 100);
    draw_text(x + 50, y + 15, bounded(name, ITEM_NAME_BYTES).text, 255, 255, 255, g_font_main);
    draw_text(x + 50, y + 35, bounded(description, ITEM_DESCRIPTION_BYTES).text, 255, 255, 255, g_font_small);
}

}  // namespace

void draw_item_summary(const char* name, const char* description, int item, int x, int y) {
    if (!holds_item(item)) return;
    const ItemRecord& it = g_items[item];
    draw_window(-1, x, y, 360, 80);
    draw_item_heading(item, name, description, x, y);
    label(x + 15, y + 55, "Typ");
    label(x + 50, y + 55, bounded(item_kind_name(it.kind), 32).text);
    label(x + 90, y + 55, "Elm");
    draw_element_name(millions_part(it.attack_types), x + 125, y + 55);
    label(x + 165, y + 55, "Wght");
    number(x + 200, y + 55, millions_part(it.weight_hands));
    label(x + 240, y + 55, "EN");
    durability(x + 275, y + 55, it);

    // Offset from y to the next free window. Equipment and food each bring it to 135, and as no
    // kind is both, only one of their windows appears. Other kinds leave it at 80, which puts the
    // traits at y + 80 and the arts at y + 115.
    int block = 80;
    if (is_equipment_kind(it.kind)) {
        draw_window(-1, x, y + 80, 320, 55);
        label(x + 15, y + 95, "WAt");
        // The attack field packs three groups of three digits: 12005030 is weapon attack 12,
        // critical 5 and magic attack 30. The critical value is left to the data page.
        number(x + 50, y + 95, millions_part(it.attack));
        label(x + 90, y + 95, "MAt");
        number(x + 125, y + 95, units_group(it.attack));
        if (is_weapon_kind(it.kind)) {
            label(x + 165, y + 95, "Ex");
            small(x + 190, y + 97, bounded(extra_effect_name(millions_part(it.extra_effect)), 32).text);
        }
        if (is_hand_item_kind(it.kind)) {
            label(x + 240, y + 95, "Hnd");
            label(x + 275, y + 95, hands_text(it));
        }
        label(x + 15, y + 110, "PDf");
        number(x + 50, y + 110, millions_part(it.defence));
        label(x + 90, y + 110, "MDf");
        number(x + 125, y + 110, thousands_group(it.defence));
        // The guard pair is drawn only for a block value above 0; the data page draws it for all
        // equipment.
        if (thousands_group(it.guard) > 0) {
            label(x + 165, y + 110, "Gard");
            number(x + 200, y + 110, thousands_group(it.guard));
            label(x + 240, y + 110, "GP");
            // The guard value is shown doubled, here and on the data page: a stored 15 reads 30.
            number(x + 275, y + 110, units_group(it.guard) * 2);
        }
        block = 135;
    }
    if (it.kind == ITEM_KIND_FOOD) {
        draw_window(-1, x, y + block, 320, 55);
        food_rows(x, y + block + 15, y + block + 30, it);
        block += 55;
    }
    // One integer holds both trait codes and the art code: 12034005 is traits 12 and 34 and art 5.
    // Codes outside their tables leave the text blank, but the windows are still drawn.
    const int t1 = millions_part(it.traits_art), t2 = thousands_group(it.traits_art),
              art = units_group(it.traits_art);
    draw_window(-1, x, y + block, 310, 35);
    label(x + 10, y + block + 10, "Skil");
    label(x + 50, y + block + 10, "1.");
    small(x + 65, y + block + 12, trait_name(t1).text);
    label(x + 180, y + block + 10, "2.");
    small(x + 195, y + block + 12, trait_name(t2).text);
    draw_window(-1, x, y + block + 35, 160, 35);
    label(x + 10, y + block + 45, "Arts");
    small(x + 50, y + block + 47, art_name(art).text);
}

// The argument order differs from draw_item_summary: the description comes first and the name
// after the item. Both are plain strings, so swapping them compiles without complaint.
void draw_item_data_page(const char* description, int item, const char* name, int x, int y) {
    if (!holds_item(item)) return;
    const ItemRecord& it = g_items[item];
    const bool equipment = is_equipment_kind(it.kind);
    const bool food = it.kind == ITEM_KIND_FOOD;
    // Height of the main window, and also the offset at which the trait and art windows start.
    // Rows added to a branch below have to fit in it, or they run into the first trait window.
    const int h = equipment ? 250 : food ? 115 : 80;

    draw_window(-1, x, y, 360, h);
    draw_item_heading(item, name, description, x, y);
    label(x + 290, y + 15, "Rare");
    number(x + 330, y + 15, it.rarity);
    label(x + 15, y + 55, "Typ");
    label(x + 55, y + 55, bounded(item_kind_name(it.kind), 32).text);
    label(x + 95, y + 55, "Elm");
    draw_element_name(millions_part(it.attack_types), x + 135, y + 55);
    label(x + 175, y + 55, "Wght");
    number(x + 215, y + 55, millions_part(it.weight_hands));
    label(x + 255, y + 55, "EN");
    durability(x + 295, y + 55, it);

    if (equipment) {
        label(x + 15, y + 75, "WAt");
        number(x + 55, y + 75, millions_part(it.attack));
        label(x + 95, y + 75, "MAt");
        number(x + 135, y + 75, units_group(it.attack));
        label(x + 175, y + 75, "Crt");
        number(x + 215, y + 75, thousands_group(it.attack));
        // Inside the equipment branch this means kinds 1 to 15, the same set as is_hand_item_kind.
        if (it.kind < ITEM_KIND_ARMOUR) {
            label(x + 255, y + 75, "Hand");
            label(x + 295, y + 75, hands_text(it));
        }
        label(x + 15, y + 95, "Ex");
        label(x + 45, y + 95, bounded(extra_effect_name(millions_part(it.extra_effect)), 32).text);
        label(x + 95, y + 95, "ExHt");
        number(x + 135, y + 95, thousands_group(it.extra_effect));
        label(x + 175, y + 95, "ExAt");
        number(x + 215, y + 95, units_group(it.extra_effect));

        label(x + 15, y + 115, "PDf");
        number(x + 55, y + 115, millions_part(it.defence));
        label(x + 95, y + 115, "MDf");
        number(x + 135, y + 115, thousands_group(it.defence));
        label(x + 175, y + 115, "SDf");
        // Kinds and values are paired by position: the first group of resist_kinds belongs to the
        // first group of resist_values, and so on.
        const int kinds[3] = {millions_part(it.resist_kinds), thousands_group(it.resist_kinds),
                              units_group(it.resist_kinds)};
        const int values[3] = {millions_part(it.resist_values), thousands_group(it.resist_values),
                               units_group(it.resist_values)};
        for (int i = 0; i < 3; ++i) {
            // An empty entry is skipped but keeps its column, so the third resistance is drawn at
            // x + 295 even when the second is missing.
            if (kinds[i] <= 0) continue;
            small(x + 205 + 45 * i, y + 117, resistance_sign(kinds[i]));
            draw_number(values[i], g_font_small, x + 225 + 45 * i, y + 117, 255, 255, 255);
        }

        label(x + 15, y + 135, "Gard");
        number(x + 55, y + 135, thousands_group(it.guard));
        label(x + 95, y + 135, "GP");
        number(x + 135, y + 135, units_group(it.guard) * 2);
        label(x + 175, y + 135, "Blck");
        number(x + 215, y + 135, millions_part(it.guard));
        const int physical = millions_part(it.block_kinds);
        // 0 is a real code here and draws the cross sign, as it does for magic below; physical
        // codes other than 0 and 1 draw nothing.
        if (physical == 0 || physical == 1) small(x + 255, y + 137, physical == 1 ? "物○" : "物×");
        small(x + 280, y + 137, magic_block_sign(thousands_group(it.block_kinds)));

        label(x + 15, y + 160, is_weapon_kind(it.kind) ? "TypA" : "TypD");
        // Below the element, attack_types is split into pairs of two digits. 3051020 is element 3
        // with 5, 10 and 20, which are shown doubled as 10, 20 and 40.
        const int attack_kinds[3] = {ten_thousands_pair(it.attack_types), hundreds_pair(it.attack_types),
                                     units_pair(it.attack_types)};
        static const char* const ATTACK_SIGNS[3] = {"打", "斬", "突"};
        for (int i = 0; i < 3; ++i) {
            label(x + 65 + 60 * i, y + 160, ATTACK_SIGNS[i]);
            number(x + 85 + 60 * i, y + 160, attack_kinds[i] * 2);
        }

        static const char* const STAT_LABELS[12] = {"Hp",  "Mp",  "St",  "Ap",  "Str", "Vit",
                                                    "Dex", "Agi", "Mag", "Cha", "Int", "Com"};
        // Has to stay in the order of STAT_LABELS, since both are read with the same index.
        const int stat_values[12] = {it.bonus_hp,  it.bonus_mp,  it.bonus_st,  it.bonus_ap,
                                     it.bonus_str, it.bonus_vit, it.bonus_dex, it.bonus_agi,
                                     it.bonus_mag, it.bonus_cha, it.bonus_int, it.bonus_com};
        for (int i = 0; i < 12; ++i) {
            // Four columns of 80 pixels and three rows of 20: index 6, Dex, falls in column 2 of
            // row 1, at x + 175, y + 200.
            const int lx = x + 15 + 80 * (i % 4), ly = y + 180 + 20 * (i / 4);
            label(lx, ly, STAT_LABELS[i]);
            bonus(lx + 40, ly, stat_values[i]);
        }
    } else if (food) {
        food_rows(x, y + 75, y + 90, it);
    }

    const int t1 = millions_part(it.traits_art), t2 = thousands_group(it.traits_art),
              art = units_group(it.traits_art);
    const int traits[2] = {t1, t2};
    for (int i = 0; i < 2; ++i) {
        // The two trait windows follow the main one at h and h + 50, and the arts window at h +
        // 100. For equipment drawn at y 259 the stack ends at 259 + 250 + 100 + 35 = 644.
        const int by = y + h + 50 * i;
        draw_window(-1, x, by, 320, 50);
        label(x + 10, by + 10, i == 0 ? "Skil 1" : "Skil 2");
        label(x + 60, by + 10, trait_name(traits[i]).text);
        small(x + 10, by + 27, trait_description(traits[i]).text);
    }
    draw_window(-1, x, y + h + 100, 200, 35);
    label(x + 10, y + h + 110, "Arts");
    label(x + 50, y + h + 110, art_name(art).text);
}

void show_item_data_screen(int item, const char* name, const char* description) {
    // Checked before the loop, because the page draws nothing for an empty row and the player
    // would be left in a modal screen with no page.
    if (!holds_item(item)) return;
    // Blocks the caller until the page is dismissed or begin_frame returns false. The scene is
    // redrawn under the page in each pass, with the party and player panels and the matching
    // minimap added only on the two map screens.
    FrameLoop frame;
    while (begin_frame(frame)) {
        draw_scene_background();
        if (g_screen_mode == SCREEN_AREA_MAP || g_screen_mode == SCREEN_WORLD_MAP) {
            // Needed as an argument of the status panel; its value is not used on this screen.
            int hover = 0;
            draw_party_status_boxes(1, 0);
            draw_player_status_panel(&hover);
            if (g_screen_mode == SCREEN_WORLD_MAP) draw_world_minimap();
            if (g_screen_mode == SCREEN_AREA_MAP) draw_local_minimap();
        }
        draw_item_data_page(description, item, name, 332, 259);
        end_frame();

        // Read after end_frame, so the page has been through at least one full frame before it can
        // close.
        if (read_page_dismissal()) return;
    }
}
