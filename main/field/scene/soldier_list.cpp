/*
 * Shows a modal, paged table of soldier units and returns the unit the player picks.
 * show_soldier_list runs the loop: it clamps the page and row, draws through
 * draw_soldier_list_panel and then acts on the hover code that the drawing left behind, so drawing
 * must come before click handling. ListState carries the page between input, drawing and the
 * caller, while the row lives in a local copy of the cursor. Both the table and sort_soldier_list
 * find a unit's type through the same checked lookup, in which 0 means no usable type.
 */
#include "field/scene/soldier_list.h"

#include <algorithm>

#include "battle/field_hud.h"
#include "field/scene/list_common.h"
#include "field/scene/minimaps.h"
#include "government/territory_panel.h"
#include "kit.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/sound_effects.h"
#include "shell/window_frames.h"
#include "state/field.h"
#include "state/government.h"

namespace {

bool is_unit_row(int id) { return id >= 1 && id <= SOLDIER_UNIT_LAST; }

// The unit type of a unit row, or 0 when it names no row of the type table.
int unit_type_of(int unit) {
    if (!is_unit_row(unit)) return 0;
    // The type sits above the lowest four digits of type_owner: 30125 gives type 3. The range
    // check keeps a bad value from indexing outside g_unit_types.
    const int type = g_soldier_units[unit].type_owner / 10000;
    return type >= 1 && type < UNIT_TYPE_ROWS ? type : 0;
}

}  // namespace

SoldierValues soldier_unit_values(int unit) {
    SoldierValues v{0, 0, 0, 0};
    const int type = unit_type_of(unit);
    if (type == 0) return v;
    const UnitTypeRecord& b = g_unit_types[type];
    const int condition = g_soldier_units[unit].condition;
    // condition packs HP, MP, ST and level in two-digit groups from the top: 50402510 means HP 50,
    // MP 40, ST 25, level 10. The HP group is not reduced modulo 100, so it alone may exceed 99.
    const int hp_condition = condition / 1000000, mp_condition = condition / 10000 % 100;
    const int st_condition = condition / 100 % 100;
    const int lv = condition % 100;
    // Each value is the base plus a growth per level above 1, scaled by its condition. With base
    // HP 100, strength and vitality adding up to 20 and level 11, growth is 1000 * 10 / 100 = 100,
    // giving 200; condition 25 halves that to 100. The minimums of 500 and 200 grant at least 5 HP
    // and 2 MP or ST a level. Multiplying before dividing matters, as 25 * 2 / 100 alone would
    // truncate to 0.
    v.level = lv;
    v.hp =
        (b.base_hp + std::max((b.base_str + b.base_vit) * 50, 500) * (lv - 1) / 100) * hp_condition * 2 / 100;
    v.mp = (b.base_mp + std::max(b.base_mag * 30, 200) * (lv - 1) / 100) * mp_condition * 2 / 100;
    v.st = (b.base_st + std::max(b.base_vit * 25, 200) * (lv - 1) / 100) * st_condition * 2 / 100;
    return v;
}

void sort_soldier_list(ListEntry* entries) {
    const int count = list_common::count_entries(entries, SOLDIER_LIST_CAPACITY);
    // Units of equal type keep their earlier order. Entries without a usable type compare as type
    // 0 and so move to the front.
    std::stable_sort(entries, entries + count, [](const ListEntry& a, const ListEntry& b) {
        return unit_type_of(a.id) < unit_type_of(b.id);
    });
}

void draw_soldier_list_panel(int& cursor, const ListState& state, const ListEntry* entries, int& hover) {
    draw_window(-1, 5, 95, 640, 540);
    draw_bar(-1, -1, -1, 10, 103, 630, 18);
    static const char* const HEADERS[13] = {"Common", "LV",  "HP",  "MP",  "ST",  "Str", "Vit",
                                            "Dex",    "Agi", "Mag", "Cha", "Int", "Com"};
    static const int HEADER_X[13] = {20, 150, 190, 235, 280, 320, 360, 400, 440, 480, 520, 560, 600};
    for (int i = 0; i < 13; ++i) draw_text(HEADER_X[i], 105, HEADERS[i], 255, 255, 255, g_font_main);

    for (int j = 0; j < SOLDIER_LIST_ROWS; ++j) {
        const int index = state.page * SOLDIER_LIST_ROWS + j;
        if (index < 0 || index >= SOLDIER_LIST_SHOWN) break;
        const ListEntry& e = entries[index];
        const int y = 125 + 15 * j;
        bool pointed = false;
        // Only x 25 to 294 of a row reacts to the pointer, although the highlight bar spans the
        // whole row. Hover is the row plus 1 because 0 stands for nothing pointed.
        if (g_mouse_idle == 0 && e.id >= 1 && g_mouse_x >= 25 && g_mouse_x <= 294 && g_mouse_y >= y &&
            g_mouse_y <= y + 14) {
            cursor = j;
            hover = j + 1;
            pointed = true;
        }
        // While the pointer is active, the cursor alone does not highlight a row. If the pointer
        // goes from row 2 to row 5, row 2 is drawn while cursor is still 2, and without this test
        // both rows would light up in that frame.
        const bool highlighted = cursor == j && (pointed || g_mouse_idle == 1);
        int t = e.disabled == 1 ? 125 : 255;
        if (highlighted) {
            // Also set when the pointer is idle, so a left click then chooses the row under the
            // keyboard cursor.
            hover = j + 1;
            const int g = e.disabled != 0 ? 105 : 255;
            draw_filled_box(220, 1, 25, y, 610, 14, GetColor(e.disabled != 0 ? 205 : 255, g, g));
            if (e.disabled != 1) t = 55;
        }
        const int type = unit_type_of(e.id);
        // Comes after the highlight, so a cursor resting on an empty row still shows its bar.
        if (e.id <= 0 || type == 0) continue;
        list_common::Name name = list_common::bounded_name(g_unit_type_names[type]);
        draw_text(25, y, name.text, t, t, t, g_font_main);
        const UnitTypeRecord& b = g_unit_types[type];
        const SoldierValues v = soldier_unit_values(e.id);
        const int values[11] = {v.level,    v.hp,       v.mp,       v.st,       b.base_str, b.base_vit,
                                b.base_dex, b.base_agi, b.base_mag, b.base_cha, b.base_int};
        static const int VALUE_X[11] = {150, 190, 235, 280, 325, 365, 405, 445, 485, 525, 565};
        for (int i = 0; i < 11; ++i) draw_number_at(values[i], VALUE_X[i], y, t, t, t, g_font_main);
        draw_number_at(b.base_com, 605, y, t, t, t, g_font_main);
    }

    // Drawn last, so a pointed page link overrides the hover code of a row.
    if (const int link = list_common::draw_page_links(25, 95, 610, state.last_page < 1); link != 0)
        hover = link;
    list_common::draw_page_text(state.page, state.last_page, 565, 610);
}

int show_soldier_list(ListEntry* entries, ListState& state, int& cursor) {
    const int count = list_common::count_entries(entries, SOLDIER_LIST_CAPACITY);
    // Rounds up to whole pages, counted from 0: 32 entries give last page 0, 33 give 1. An empty
    // list also gives 0, and the clamps below then bring a page remembered from a longer list back
    // into range.
    state.last_page = std::max(0, (count - 1) / SOLDIER_LIST_ROWS);
    if (state.page > state.last_page) state.page = state.last_page;
    if (state.page < 0) state.page = 0;
    int row = cursor;
    if (row < 0 || row >= SOLDIER_LIST_ROWS) row = 0;

    // Disabled entries count as filled, so the cursor can rest on them even though choosing them
    // is refused.
    auto filled = [&](int j) {
        const int index = state.page * SOLDIER_LIST_ROWS + j;
        return index < SOLDIER_LIST_SHOWN && entries[index].id > 0;
    };
    // A choice of the row at the cursor: the unit, or -1 when refused.
    auto choose = [&]() {
        const int index = state.page * SOLDIER_LIST_ROWS + row;
        // Uses the same limit as the drawing, so a row that is never shown is treated as an empty
        // entry and refused.
        const ListEntry e = index < SOLDIER_LIST_SHOWN ? entries[index] : ListEntry{0, 0};
        if (e.id > 0 && e.disabled == 0 && is_unit_row(e.id)) {
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            cursor = row;
            return e.id;
        }
        play_se(SE_REFUSED, SE_MODE_NORMAL);
        return -1;
    };

    FrameLoop frame{FRAME_SLEEP_SHORT};
    while (begin_frame(frame)) {
        draw_scene_background();
        int hover = 0;
        draw_player_status_panel(&hover);
        if (g_player_map_kind == 0) draw_world_minimap();
        if (g_player_map_kind == 1) draw_local_minimap();
        draw_soldier_list_panel(row, state, entries, hover);
        const bool pad = list_common::pad_help();
        draw_window(-1, 645, 331, 135, 35);
        draw_text(655, 341, pad ? "(LB RB)Page" : "(Z C)Page", 255, 255, 255, g_font_main);
        draw_window(-1, 645, 366, 135, 35);
        draw_text(655, 376, pad ? "(X)KeyQuick" : "(Shift)KeyQuick", 255, 255, 255, g_font_main);
        if (state.subject > 0) draw_territory_panel(state.subject, 645, -1);
        end_frame();

        if (mouse_clicked(MOUSE_RIGHT) == 1 || key_pressed(KEYREC_E, PRESS_ONCE) == 1 ||
            pad_pressed(PRESS_ONCE, PAD_START) == 1 || pad_pressed(PRESS_ONCE, PAD_A) == 1) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            cursor = row;
            return 0;
        }
        // Unlike the cancel keys above, Escape also raises g_close_menus, on which the system
        // menu's loop returns too.
        if (key_pressed(KEYREC_ESCAPE, PRESS_ONCE) == 1) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            cursor = row;
            g_close_menus = 1;
            return 0;
        }
        if (mouse_clicked(MOUSE_LEFT) == 1 && hover != 0) {
            // The position is saved before the click is handled, because the message log runs its
            // own screen before the pointer is put back.
            const int click_x = g_mouse_x, click_y = g_mouse_y;
            if (hover >= 1 && hover <= 99) {
                row = hover - 1;
                // A refused choice yields -1, so the list stays open.
                if (const int unit = choose(); unit > 0) return unit;
            } else if (hover == 300 || hover == 301) {
                state.page = list_common::step_page(state.page, state.last_page, hover == 300 ? -1 : 1);
            } else if (hover == 99999) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                show_message_log();
            }
            if (g_mouse_idle == 0) list_common::put_pointer_back(click_x, click_y);
        }
        if (key_pressed(KEYREC_RETURN, PRESS_ONCE) == 1 || key_pressed(KEYREC_F, PRESS_ONCE) == 1 ||
            pad_pressed(PRESS_ONCE, PAD_B) == 1) {
            // Switches to keyboard mode, so the highlight follows the row cursor and not the
            // pointer.
            g_mouse_idle = 1;
            if (const int unit = choose(); unit > 0) return unit;
        }
        const bool back = key_pressed(KEYREC_Z, PRESS_ONCE) == 1 || pad_pressed(PRESS_ONCE, PAD_LB) == 1;
        const bool next = key_pressed(KEYREC_C, PRESS_ONCE) == 1 || pad_pressed(PRESS_ONCE, PAD_RB) == 1;
        // The row is kept when the page changes, so on a short last page it may stand on an empty
        // line until the next up or down step.
        if (back || next) {
            state.page = list_common::step_page(state.page, state.last_page, back ? -1 : 1);
            g_mouse_idle = 1;
            play_se(SE_CURSOR, SE_MODE_NORMAL);
        }
        if (const int step = read_updown_step(&row); step != 0) {
            if (row < 0) row = SOLDIER_LIST_ROWS - 1;
            if (row >= SOLDIER_LIST_ROWS) row = 0;
            if (count > 0) {
                // Skips empty rows in the direction of travel. With three entries on the page,
                // going down from row 2 runs through the empty rows and wraps to 0, and going up
                // from 0 wraps to 31 and ends on 2. The bound of 32 tries ends the search on a
                // page without entries.
                for (int n = 0; n < SOLDIER_LIST_ROWS && !filled(row); ++n) {
                    row += step;
                    if (row < 0) row = SOLDIER_LIST_ROWS - 1;
                    if (row >= SOLDIER_LIST_ROWS) row = 0;
                }
            }
        }

        if (g_scene != SCENE_FIELD || g_quit_requested == 1) return 0;
        if (g_close_menus == 1) {
            cursor = row;
            return 0;
        }
    }
    return 0;
}
