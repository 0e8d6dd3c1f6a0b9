/*
 * Runs a modal frame loop in which one unit type is picked from a paged table and raised in a
 * place's garrison. The place is first tested for refusal, then its stores are rebuilt and the
 * list is filled from them. In a frame the drawing pass also does the pointer hit test, writing
 * hover and cursor, and the input pass after end_frame acts on those values. A chosen row leads to
 * a direct raise after a yes/no question, or to a proposal paid in Infl. List, pager and cursor
 * are shared by drawing, choosing and paging, so the list must be rebuilt after a raise that
 * leaves the screen open.
 */
#include "government/call_up_screen.h"

#include <cstdio>

#include "field/model/places.h"
#include "field/scene/list_common.h"
#include "government/infl_confirm.h"
#include "government/infl_price.h"
#include "government/soldier_units.h"
#include "government/store_lists.h"
#include "government/territory_panel.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/sound_effects.h"
#include "shell/window_frames.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"

namespace {

constexpr int SE_SHORTFALL = 96;
constexpr int ADVICE_BASE_PRICE = 50;
constexpr int PROMOTE_RESOURCE = 5;
constexpr int RAISE_RESOURCE = 10;

bool free_unit_row_exists() {
    // Row 0 is not counted as a unit row, and a type_owner of 0 marks a row as free.
    for (int u = 1; u <= SOLDIER_UNIT_LAST; ++u)
        if (g_soldier_units[u].type_owner == 0) return true;
    return false;
}

// The screen closes after a frame once the garrison or the call-up capacity is spent.
bool limits_reached(int place) {
    // A garrison of 99 keeps the screen open and 100 closes it. The place indexes the economy
    // table unchecked, so call_up_refusal must have ruled out a bad place first.
    return g_place_economy[place].garrison_units > GARRISON_UNIT_LIMIT - 1 ||
           get_place_call_up_capacity(place) < 1;
}

// The entry of the cursor's row, or nullptr beyond the list.
const CallUpEntry* entry_at(const CallUpEntry* list, const CallUpPager& pager, int row) {
    // Page 2, row 5 is entry 2 * 32 + 5 = 69. Page 10 has rows 0 to 29 only: its rows 30 and 31
    // would be entries 350 and 351, which lie past the list and give nullptr.
    const int index = pager.page * CALL_UP_PAGE_ROWS + row;
    if (index < 0 || index >= CALL_UP_LIST_ENTRIES) return nullptr;
    return &list[index];
}

// Raises the type on the player's advice: asks his lord's price in Infl (only while a unit
// row is free) and gives the Infl back when the raise fails all the same. 1 when raised.
int propose_unit_type(int type, int place) {
    // Tested before the price is asked, so the player is not charged for a raise that has no row
    // to go into.
    if (!free_unit_row_exists()) {
        play_se(SE_SHORTFALL, SE_MODE_NORMAL);
        add_log_message(LOG_KIND_FAILURE, "これ以上兵を増やせません。");
        return 0;
    }
    const int price = compute_infl_price(g_player, g_area_places[place].lord, ADVICE_BASE_PRICE);
    // Read before the question, because the refund below writes this total back instead of adding
    // the price to whatever is left.
    const int infl_before = is_character_id(g_player) ? character_infl(g_characters[g_player]) : 0;
    if (ask_infl_confirm("この兵科を編成するよう進言を行いますか？", price, INFL_MODE_ADVICE) != 1) return 0;
    // Success is judged by comparing this capacity with the one after the raise, so it must be
    // read just before the call.
    const int capacity_before = get_place_call_up_capacity(place);
    raise_garrison_unit(type, place);
    // A raise uses one call-up capacity; when it did not, nothing was raised.
    if (get_place_call_up_capacity(place) == capacity_before) {
        if (is_character_id(g_player)) set_character_infl(g_characters[g_player], infl_before);
        return 0;
    }
    // One byte more than the name field, so a name that fills the whole field still has room for
    // its terminator.
    char name[UNIT_TYPE_NAME_BYTES + 1];
    copy_text_bounded(name, sizeof name, g_unit_type_names[type], UNIT_TYPE_NAME_BYTES);
    char line[128];
    concat_string("新たに編成されました。", line, name, sizeof line);
    add_log_message(LOG_KIND_EVENT, line);
    return 1;
}

}  // namespace

// Drawing and hit testing happen in one pass, so this must run before the frame's input is read.
// hover keeps the caller's value unless a row or page link is pointed at, and cursor stays where
// it was when no row is.
void draw_unit_type_table(int& hover, int& cursor, const CallUpEntry* list, const CallUpPager& pager) {
    draw_window(-1, 5, 101, 640, 540);
    draw_bar(-1, -1, -1, 10, 109, 630, 18);
    static const char* const HEADERS[13] = {"Common", "LV",  "HP",  "MP",  "ST",  "Str", "Vit",
                                            "Dex",    "Agi", "Mag", "Cha", "Int", "Com"};
    static const int HEADER_X[13] = {20, 150, 190, 235, 280, 320, 360, 400, 440, 480, 520, 560, 600};
    for (int i = 0; i < 13; ++i) draw_text(HEADER_X[i], 111, HEADERS[i], 255, 255, 255, g_font_main);

    for (int j = 0; j < CALL_UP_PAGE_ROWS; ++j) {
        const int index = pager.page * CALL_UP_PAGE_ROWS + j;
        // On page 6 the first index is 192, so rows 0 to 7 are drawn and row 8, entry 200, ends
        // the loop. The page links below are still drawn.
        if (index < 0 || index >= CALL_UP_SHOWN_ENTRIES) break;
        const CallUpEntry& e = list[index];
        // A type outside 1..UNIT_TYPE_LAST is treated as an empty row, which keeps it from
        // indexing the name and record tables.
        const int type = e.unit_type >= 1 && e.unit_type <= UNIT_TYPE_LAST ? e.unit_type : 0;
        const int y = 131 + 15 * j;
        bool pointed = false;
        // Rows are 15 pixels apart and both ends of the test count: row 0 covers y 131 to 145 and
        // row 1 starts at 146, with no gap or overlap. While g_mouse_idle is 1 the resting pointer
        // is ignored, so it cannot pull the cursor away from a row reached by key or pad.
        if (g_mouse_idle == 0 && type != 0 && g_mouse_x >= 25 && g_mouse_x <= 294 && g_mouse_y >= y &&
            g_mouse_y <= y + 14) {
            cursor = j;
            hover = j + 1;
            pointed = true;
        }
        if (type == 0) continue;
        const bool disabled = e.disabled != 0;
        int t = disabled ? 155 : 255;
        // With the mouse in use, the bar appears only under the pointer; with keys or pad it marks
        // the cursor's row. The cursor therefore keeps its row, and the cost window its type, even
        // when no bar is drawn. Text turns dark (55) to stay readable on the bright bar.
        if (cursor == j && (pointed || g_mouse_idle == 1)) {
            const unsigned colour = disabled ? GetColor(205, 105, 105) : GetColor(255, 255, 255);
            draw_filled_box(255, 0, 25, y, 610, 14, colour);
            t = 55;
        }
        const list_common::Name name = list_common::bounded_name(g_unit_type_names[type]);
        draw_text(25, y, name.text, t, t, t, g_font_main);
        const UnitTypeRecord& b = g_unit_types[type];
        const int values[13] = {b.level,    b.base_hp,  b.base_mp,  b.base_st,  b.base_str,
                                b.base_vit, b.base_dex, b.base_agi, b.base_mag, b.base_cha,
                                b.base_int, b.base_com, 0};
        static const int VALUE_X[12] = {150, 190, 235, 280, 325, 365, 405, 445, 485, 525, 565, 605};
        for (int i = 0; i < 12; ++i) draw_number_at(values[i], VALUE_X[i], y, t, t, t, g_font_main);
    }
    // Tested after the rows, so a link under the pointer replaces any row's hover value. The last
    // argument is true when the list has just one page.
    if (const int link = list_common::draw_page_links(25, 95, 616, pager.last_page < 1); link != 0)
        hover = link;
    list_common::draw_page_text(pager.page, pager.last_page, 265, 616);
}

void draw_unit_cost_panel(int promotion, int x, int place, int unit_type) {
    // One static record is refilled on each call, so its contents belong to the latest type drawn.
    static MaterialListRecord materials;
    collect_unit_type_materials(unit_type, materials);
    const UnitTypeRecord& t = unit_type_row(unit_type);
    // A place out of range shows 0 Gold and 0 Resource here instead of reading outside the place
    // table.
    const bool valid_place = place >= 1 && place <= AREA_PLACE_LAST;
    const int gold = valid_place ? g_area_places[place].gold : 0;
    const int resource = valid_place ? get_place_resource(place) : 0;
    draw_window(-1, x, 401, 340, 235);
    draw_bar(-1, -1, -1, x + 5, 409, 330, 18);
    draw_bar(-1, -1, -1, x + 5, 444, 330, 18);
    char text[64];
    draw_text(x + 10, 411, "Gold", 255, 255, 255, g_font_main);
    // The product is made in 64 bits because three times a large cost can pass the int limit:
    // 1,000,000,000 becomes 3,000,000,000. Both branches must stay long long to match %lld.
    std::snprintf(text, sizeof text, "%lld(%d)", promotion == 1 ? t.cost * 1LL : t.cost * 3LL, gold);
    draw_text(x + 15, 426, text, 255, 255, 255, g_font_main);
    draw_text(x + 160, 411, "Res", 255, 255, 255, g_font_main);
    std::snprintf(text, sizeof text, "%d(%d)", promotion == 1 ? PROMOTE_RESOURCE : RAISE_RESOURCE, resource);
    draw_text(x + 165, 426, text, 255, 255, 255, g_font_main);
    draw_text(x + 10, 446, "Material", 255, 255, 255, g_font_main);
    for (int k = 0; k < 32; ++k) {
        const auto& e = materials.entries[k];
        if (e.item_type == 0) break;
        // Materials fill two columns of 16. Entry 17 goes to the right column at x + 175, second
        // line, y = 466 + 10 = 476.
        const int mx = k < 16 ? x + 15 : x + 175;
        const int my = 466 + 10 * (k % 16);
        const int stock = count_store_material(place, e.item_type);
        const int g = stock < e.count ? 105 : 255;
        const int r = stock < e.count ? 205 : 255;
        // A type number past the name table is drawn without a name, but its amounts still appear.
        const list_common::Name name =
            list_common::bounded_name(e.item_type < ITEM_TYPE_ROWS ? g_item_type_names[e.item_type] : "");
        draw_text(mx, my, name.text, r, g, g, g_font_small);
        draw_text(mx + 105, my, "x", r, g, g, g_font_small);
        draw_number_at(e.count, mx + 110, my, r, g, g, g_font_small);
        draw_text(mx + 125, my, "(", r, g, g, g_font_small);
        draw_number_at(stock, mx + 130, my, r, g, g, g_font_small);
        draw_text(mx + 145, my, ")", r, g, g, g_font_small);
    }
}

int show_call_up_screen(int place, int mode) {
    // This comes first because the code below uses the place as a table index. Code 3, a place out
    // of range, leaves without sound or log line.
    switch (call_up_refusal(place)) {
        case 1:
            play_se(SE_SHORTFALL, SE_MODE_NORMAL);
            add_log_message(LOG_KIND_FAILURE, "これ以上兵を増やせません。");
            return 0;
        case 2:
            play_se(SE_SHORTFALL, SE_MODE_NORMAL);
            add_log_message(LOG_KIND_FAILURE, "召集可能人数が０です。");
            return 0;
        case 3: return 0;
        default: break;
    }
    // Must precede build_call_up_list, which checks materials against the store, and the cost
    // window, which counts them there.
    rebuild_place_stores();
    // Static storage keeps the 350 entries of 48 bytes, 16,800 bytes in all, off the stack. The
    // contents survive between openings, so the list is filled again before its first use.
    static CallUpEntry list[CALL_UP_LIST_ENTRIES];
    CallUpPager pager{0, 0};
    int cursor = 0;
    build_call_up_list(place, list, pager);
    auto filled = [&](int row) {
        const CallUpEntry* e = entry_at(list, pager, row);
        return e != nullptr && e->unit_type != 0;
    };
    // Choosing the cursor's row; 1 when the screen ends with a proposal raised.
    auto choose = [&]() {
        const CallUpEntry* e = entry_at(list, pager, cursor);
        // A disabled entry can be highlighted and its cost read, but choosing it only plays the
        // refusal sound.
        if (e == nullptr || e->unit_type == 0 || e->disabled != 0) {
            play_se(SE_REFUSED, SE_MODE_NORMAL);
            return 0;
        }
        play_se(SE_CONFIRM, SE_MODE_NORMAL);
        const int type = e->unit_type;
        // A successful proposal returns 1 and ends the screen, so the list is not rebuilt on this
        // path. The lord's path below returns 0 and lets him raise more.
        if (mode == CALL_UP_MODE_ADVICE) return propose_unit_type(type, place);
        if (ask_yes_no("この兵科を新たに編成しますか？", BOX_BACKGROUND_SCENE) == 1) {
            raise_garrison_unit(type, place);
            // The order matters: count_store_material stops at the first empty slot, so a gap left
            // by used materials would hide the stock behind it. Compacting closes such gaps before
            // the list is rebuilt, and the rebuild then disables types that can no longer be
            // afforded.
            compact_place_store(place);
            build_call_up_list(place, list, pager);
        }
        return 0;
    };

    FrameLoop frame{FRAME_SLEEP_SHORT};
    while (begin_frame(frame)) {
        // hover starts with what the background reports, and the table overrides it when a row or
        // page link is pointed at.
        int hover = draw_modal_scene_background();
        draw_unit_type_table(hover, cursor, list, pager);
        const bool pad = list_common::pad_help();
        draw_window(-1, 645, 331, 135, 35);
        draw_text(655, 341, pad ? "(LB RB)Page" : "(Z C)Page", 255, 255, 255, g_font_main);
        draw_window(-1, 645, 366, 135, 35);
        draw_text(655, 376, pad ? "(X)KeyQuick" : "(Shift)KeyQuick", 255, 255, 255, g_font_main);
        draw_territory_panel(place, 645, 101);
        if (const CallUpEntry* e = entry_at(list, pager, cursor); e != nullptr && e->unit_type != 0)
            draw_unit_cost_panel(0, 645, place, e->unit_type);
        end_frame();

        if (mouse_clicked(MOUSE_RIGHT) == 1 || key_pressed(KEYREC_E, PRESS_ONCE) == 1 ||
            pad_pressed(PRESS_ONCE, PAD_START) == 1 || pad_pressed(PRESS_ONCE, PAD_A) == 1) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            return 0;
        }
        if (key_pressed(KEYREC_ESCAPE, PRESS_ONCE) == 1) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            // Escape also sets the shared flag that closes the menus, while the cancel inputs
            // above leave only this screen.
            g_close_menus = 1;
            return 0;
        }
        if (mouse_clicked(MOUSE_LEFT) == 1 && hover != 0) {
            // Saved before any question or log window opens, so the pointer can be returned to the
            // clicked spot afterwards if the mouse is still in use.
            const int click_x = g_mouse_x, click_y = g_mouse_y;
            if (hover >= 1 && hover <= CALL_UP_PAGE_ROWS) {
                cursor = hover - 1;
                if (choose() == 1) return 1;
            } else if (hover == 300 || hover == 301) {
                pager.page = list_common::step_page(pager.page, pager.last_page, hover == 300 ? -1 : 1);
            } else if (hover == 99999) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                show_message_log();
            }
            if (g_mouse_idle == 0) list_common::put_pointer_back(click_x, click_y);
        } else if (key_pressed(KEYREC_RETURN, PRESS_ONCE) == 1 || key_pressed(KEYREC_F, PRESS_ONCE) == 1 ||
                   pad_pressed(PRESS_ONCE, PAD_B) == 1) {
            // Switches to key and pad control, so the pointer stops selecting rows until the mouse
            // is used again.
            g_mouse_idle = 1;
            if (choose() == 1) return 1;
        }
        const bool back = key_pressed(KEYREC_Z, PRESS_ONCE) == 1 || pad_pressed(PRESS_ONCE, PAD_LB) == 1;
        const bool next = key_pressed(KEYREC_C, PRESS_ONCE) == 1 || pad_pressed(PRESS_ONCE, PAD_RB) == 1;
        if (back || next) {
            // Back wins when both directions are pressed in the same frame.
            pager.page = list_common::step_page(pager.page, pager.last_page, back ? -1 : 1);
            g_mouse_idle = 1;
            play_se(SE_CURSOR, SE_MODE_NORMAL);
        }
        if (const int step = read_updown_step(&cursor); step != 0) {
            // Adding 32 before the remainder wraps -1 to row 31. The loop then moves on in the
            // same direction past empty rows: with 5 filled rows, going up from row 0 wraps to 31
            // and walks up to row 4. The limit of 32 tries ends the search on a page with no
            // entries.
            cursor = (cursor + CALL_UP_PAGE_ROWS) % CALL_UP_PAGE_ROWS;
            for (int n = 0; n < CALL_UP_PAGE_ROWS && !filled(cursor); ++n)
                cursor = (cursor + step + CALL_UP_PAGE_ROWS) % CALL_UP_PAGE_ROWS;
        }
        // Tested after the input, so a raise that uses up a limit closes the screen in the same
        // frame.
        if (limits_reached(place) || g_scene != SCENE_FIELD || g_quit_requested == 1 || g_close_menus == 1)
            return 0;
    }
    return 0;
}
