// The sortie set-up screen, its officer, unit and target choosers, and the "Division" panel
// of the field menus (declared in campaigns/sortie_setup.h).
#include <cstdio>
#include <cstring>

#include "battle/field_hud.h"
#include "campaigns/sortie_setup.h"
#include "characters/sheet_panels.h"
#include "field/model/location.h"
#include "field/model/places.h"
#include "field/scene/field_menus.h"
#include "field/scene/list_common.h"
#include "field/scene/minimaps.h"
#include "field/scene/soldier_list.h"
#include "government/infl_confirm.h"
#include "government/infl_price.h"
#include "government/territory_panel.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/menus.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/sound_effects.h"
#include "shell/widgets.h"
#include "shell/window_frames.h"
#include "speech/talk_windows.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/location_code.h"

namespace {

constexpr int SE_WARNING = 96;
constexpr int HOVER_MESSAGE_LOG = 99999;
constexpr int SORT_BY_RANK = 21;
// Ceiling of the step counter given to show_talk_window: it restarts at 0 when the help situation
// changes, gains 1 a frame and stays at 6.
constexpr int TALK_STEP_OPEN = 6;
constexpr int ROW_X = 75;
constexpr int FIELD_VALUE_X = 85;
// The limits handed to input_number; a transport gets the smaller pair, 10 for food and 3 for
// medical, the other modes 30 for both.
constexpr int FOOD_MAX_DAYS = 30;
constexpr int FOOD_MAX_TRANSPORT = 10;
constexpr int MEDICAL_MAX_DAYS = 30;
constexpr int MEDICAL_MAX_TRANSPORT = 3;
constexpr int CARGO_GOLD_MAX = 100000;
constexpr int WORLD_CELL_LAST = WORLD_CELL_ROWS - 1;

// One row more than the target limit, because choose_sortie_target writes a row of zeros after the
// last pin.
int g_target_pins[SORTIE_TARGET_LIMIT + 1][MAP_PIN_INTS];
ListEntry g_officer_list[SORTIE_CANDIDATE_CAPACITY + 1];
ListEntry g_unit_list[SORTIE_UNIT_LIST_CAPACITY + 1];

// The text line of a row of the list panel: 15 px a row from 131, 10 px more after the
// leader and after the members.
int row_y(int row) {
    int y = 131 + 15 * row;
    // The two gaps add up: a unit row passes both tests and moves 20 px. The headings in
    // draw_list_panel stand at fixed heights, so a change of spacing here has to be repeated
    // there. Row 1, as a member, lies at 131 + 15 + 10 = 156, level with "Unique".
    if (row >= SETUP_FIRST_MEMBER) y += 10;
    if (row >= SETUP_FIRST_UNIT) y += 10;
    return y;
}

// The text line of a field (Food, Medical, Gold, Target) and of the button.
int field_y(int item) {
    switch (item) {
        case SORTIE_ITEM_FOOD: return 481;
        case SORTIE_ITEM_MEDICAL: return 521;
        case SORTIE_ITEM_GOLD: return 556;
        case SORTIE_ITEM_TARGET: return 591;
        default: return 626;
    }
}

// The item under the pointer, -1 when none. Rows: x 75 .. 189 and the row's 15 px; fields:
// x 15 .. 169 (Target 15 .. 219) and the text line with the 14 px below it; the button its
// window.
int item_at(int x, int y, int mode) {
    // The row numbers double as indexes into setup.value and setup.locked, so the result can be
    // used directly to reach the record.
    for (int r = SETUP_LEADER; r <= SETUP_LAST_UNIT; ++r)
        if (x >= ROW_X && x <= 189 && y >= row_y(r) && y < row_y(r) + 15) return r;
    for (int item = SORTIE_ITEM_FOOD; item <= SORTIE_ITEM_TARGET; ++item) {
        // Outside a transport the Gold field is not drawn, so its area must not react to the
        // pointer either.
        if (item == SORTIE_ITEM_GOLD && mode != MARCH_MODE_TRANSPORT) continue;
        const int right = item == SORTIE_ITEM_TARGET ? 219 : 169;
        if (x >= 15 && x <= right && y >= field_y(item) && y <= field_y(item) + 14) return item;
    }
    // Right and lower edges are excluded here, x 5 .. 64 and y 616 .. 650, which matches the 60 x
    // 35 window drawn at 5, 616.
    if (x >= 5 && x < 65 && y >= 616 && y < 651) return SORTIE_ITEM_BUTTON;
    return -1;
}

// The precision in "%.*s" stops reading after the given number of bytes, so a name that fills its
// whole field without a closing zero is still copied properly. The output is cut to size - 1 bytes
// and ends with a zero.
void bounded_name(char* out, int size, const char* text, int bytes) {
    std::snprintf(out, size, "%.*s", bytes, text);
}

// Returns the caller's buffer, so the call can stand directly as an argument of draw_text. An
// empty row, or a number outside the tables, leaves the text empty, since each index is checked
// before its table is read.
const char* row_text(const SortieSetupRecord& setup, int row, char* out, int size) {
    out[0] = '\0';
    const int v = setup.value[row];
    if (row <= SETUP_LAST_MEMBER) {
        if (is_character_id(v)) bounded_name(out, size, g_character_names[v], NAME_BYTES);
    } else if (v >= 1 && v <= SOLDIER_UNIT_LAST && g_soldier_units[v].type_owner > 0) {
        const int type = soldier_unit_type(g_soldier_units[v]);
        if (type >= 1 && type <= UNIT_TYPE_LAST)
            bounded_name(out, size, g_unit_type_names[type], UNIT_TYPE_NAME_BYTES);
    }
    return out;
}

void draw_list_panel(const SortieSetupRecord& setup, int selected, bool lit) {
    draw_window(-1, 5, 101, 200, 370);
    draw_bar(-1, -1, -1, 10, 109, 190, 18);
    draw_text(15, 111, "Division", 255, 255, 255, g_font_main);
    draw_text(20, 131, "Leader", 255, 255, 255, g_font_main);
    draw_text(20, 156, "Unique", 255, 255, 255, g_font_main);
    draw_text(20, 226, "Common", 255, 255, 255, g_font_main);
    draw_text(20, 246, "Max", 255, 255, 255, g_font_main);
    draw_number_at(setup.value[SETUP_UNIT_COUNT], 25, 261, 255, 255, 255, g_font_main);
    draw_text(45, 261, "/", 255, 255, 255, g_font_main);
    draw_number_at(max_division_units(setup.value[SETUP_LEADER]), 55, 261, 255, 255, 255, g_font_main);
    for (int r = SETUP_LEADER; r <= SETUP_LAST_UNIT; ++r) {
        const int y = row_y(r);
        const bool locked = setup.locked[r] != 0;
        // A locked row is grey at 155 and gets a reddish bar when selected; a free row is white
        // with a white bar. On either bar the text drops to 55 to stay readable.
        int t = locked ? 155 : 255;
        if (lit && selected == r) {
            draw_filled_box(255, 0, ROW_X - 2, y, 117, 15,
                            locked ? GetColor(205, 105, 105) : GetColor(255, 255, 255));
            t = 55;
        }
        char text[64];
        draw_text(ROW_X, y, row_text(setup, r, text, sizeof text), t, t, t, g_font_main);
    }
}

// The window and the text are placed separately: window_y comes from the caller, the text line
// from field_y. The callers keep the window 10 px above the text, as with Food at 471 and 481, so
// both must move together.
void draw_field(int item, const char* label, const char* value, int window_y, int window_w, bool lit) {
    draw_window(-1, 5, window_y, window_w, 35);
    const int y = field_y(item);
    int t = 255;
    if (lit) {
        draw_filled_box(255, 0, 13, y - 1, item == SORTIE_ITEM_TARGET ? 209 : 159, 16,
                        GetColor(255, 255, 255));
        t = 55;
    }
    draw_text(15, y, label, t, t, t, g_font_main);
    draw_text(FIELD_VALUE_X, y, value, t, t, t, g_font_main);
}

// Acts on the selected item; true when the screen is to close, with its result in *result.
bool act_on_item(SortieSetupRecord& setup, int item, int home, int mode, int advice, bool enabled,
                 int& result) {
    // Locks apply to the leader, member and unit rows. The test comes first so that no chooser
    // opens for a locked row.
    if (item >= SETUP_LEADER && item <= SETUP_LAST_UNIT && setup.locked[item] != 0) {
        play_se(SE_REFUSED, SE_MODE_NORMAL);
        return false;
    }
    if (item == SORTIE_ITEM_BUTTON) {
        // The flag was worked out by show_sortie_setup for this frame, so the answer agrees with
        // the button colour the player has just seen.
        if (!enabled) {
            play_se(SE_REFUSED, SE_MODE_NORMAL);
            return false;
        }
        play_se(SE_CONFIRM, SE_MODE_NORMAL);
        // A direct order closes the screen with 0, the same value as a cancel, because 1 is kept
        // for a proposal made to the lord. Answering no leaves the screen open with the set-up as
        // it was.
        if (advice == 0) {
            const char* question =
                setup.value[SETUP_LEADER] == g_player ? "出陣しますか？" : "出陣命令を出しますか？";
            if (ask_yes_no(question, BOX_BACKGROUND_SCENE) != 1) return false;
            issue_sortie_order(setup, home, mode);
            result = 0;
            return true;
        }
        // The price is computed between the player and the lord of the home place. Unless the
        // confirmation returns 1, nothing is issued and the screen goes on.
        const int price = compute_infl_price(g_player, g_area_places[home].lord, SORTIE_ADVICE_PRICE);
        if (ask_infl_confirm("この内容で出陣するよう進言しますか？", price, INFL_MODE_ADVICE) != 1)
            return false;
        issue_sortie_order(setup, home, mode);
        result = 1;
        return true;
    }
    play_se(SE_CONFIRM, SE_MODE_NORMAL);
    const bool transport = mode == MARCH_MODE_TRANSPORT;
    if (item == SETUP_LEADER) {
        // The members and their locks go with the former leader, so both are zeroed before the
        // record is refreshed with the new one. The unit rows are not cleared here.
        setup.value[SETUP_LEADER] = choose_sortie_officer(setup, home, 0);
        for (int r = SETUP_FIRST_MEMBER; r <= SETUP_LAST_MEMBER; ++r) setup.value[r] = setup.locked[r] = 0;
        refresh_sortie_setup(setup, mode);
    } else if (item <= SETUP_LAST_MEMBER) {
        const int chosen = choose_sortie_officer(setup, home, 1);
        // An officer may stand in one row at a time. If officer 12 is in one member row and is
        // picked for another, the old row becomes 0 before the new one is written. The search
        // includes the leader's row. A result of 0 skips the search and empties the selected row.
        for (int r = SETUP_LEADER; r <= SETUP_LAST_MEMBER; ++r)
            if (chosen != 0 && setup.value[r] == chosen) setup.value[r] = 0;
        setup.value[item] = chosen;
    } else if (item <= SETUP_LAST_UNIT) {
        const int chosen = choose_sortie_unit(home, setup, g_unit_list);
        // The same rule for units: a unit already placed moves to the selected row.
        // choose_sortie_unit also returns 0 when there are no units to list, and that empties the
        // row.
        for (int r = SETUP_FIRST_UNIT; r <= SETUP_LAST_UNIT; ++r)
            if (chosen != 0 && setup.value[r] == chosen) setup.value[r] = 0;
        setup.value[item] = chosen;
    } else if (item == SORTIE_ITEM_FOOD) {
        setup.value[SETUP_FOOD_DAYS] =
            input_number(setup.value[SETUP_FOOD_DAYS], 0, transport ? FOOD_MAX_TRANSPORT : FOOD_MAX_DAYS);
    } else if (item == SORTIE_ITEM_MEDICAL) {
        setup.value[SETUP_MEDICAL_DAYS] = input_number(setup.value[SETUP_MEDICAL_DAYS], 0,
                                                       transport ? MEDICAL_MAX_TRANSPORT : MEDICAL_MAX_DAYS);
    } else if (item == SORTIE_ITEM_GOLD) {
        // The cargo cannot exceed what the home place owns: with 2500 gold there the limit is
        // 2500, with 300000 it is 100000.
        const int gold = g_area_places[home].gold;
        setup.value[SETUP_CARGO_GOLD] =
            input_number(setup.value[SETUP_CARGO_GOLD], 0, gold < CARGO_GOLD_MAX ? gold : CARGO_GOLD_MAX);
    } else if (item == SORTIE_ITEM_TARGET) {
        // A return of 0, such as leaving the map without a pick, clears the target set before.
        setup.value[SETUP_TARGET_PLACE] = choose_sortie_target(home, mode);
    }
    // Changes to the record keep the screen open; the next frame refreshes it and shows the new
    // costs.
    return false;
}

void run_auto_setup(SortieSetupRecord& setup, int home, int mode) {
    // A writable array rather than a constant one, because the third name is overwritten below
    // while no leader is set.
    char names[3][MENU_NAME_BYTES] = {"士官・兵自動設定", "士官のみ自動設定", "兵のみ自動設定"};
    static const char HELP[3][MENU_DESCRIPTION_BYTES] = {"全ての師団員を自動で設定します",
                                                         "士官のみ自動設定します", "兵のみ自動設定します"};
    if (setup.value[SETUP_LEADER] == 0) std::strcpy(names[2], "0");
    int cursor = 0;
    const int chosen = choose_from_menu("自動設定", names, HELP, 3, MENU_CENTRED, MENU_CENTRED, &cursor);
    // The menu counts its entries from 1 and auto_compose_division from 0, so the second entry,
    // officers alone, is passed as 1. Other results change nothing.
    if (chosen >= 1 && chosen <= 3) auto_compose_division(chosen - 1, home, setup, mode);
}

}  // namespace

void draw_division_member_status(int x, int leader, int y) {
    if (x == -1) x = 5;
    if (x == -2) x = 699;
    if (y == -1) y = 96;
    if (y == -2) y = 530;
    draw_window(-1, x, y, 320, 115);
    draw_bar(-1, -1, -1, x + 5, y + 8, 310, 18);
    draw_text(x + 10, y + 10, "Division", 255, 255, 255, g_font_main);
    static const char* const HEADS[4] = {"Lv", "HP", "MP", "ST"};
    static const int HEAD_X[4] = {145, 185, 230, 275};
    for (int k = 0; k < 4; ++k) draw_text(x + HEAD_X[k], y + 10, HEADS[k], 255, 255, 255, g_font_main);
    // Without a valid leader the panel keeps its frame and headings, and the followers panel below
    // is left out too.
    if (!is_character_id(leader)) return;
    for (int slot = 0; slot < 5; ++slot) {
        const int m = g_parties[leader].members[slot];
        if (!is_character_id(m)) continue;
        // The line depends on the slot, not on the number of members drawn, so an empty slot
        // leaves a gap. Slot 2 is at y + 55.
        const int line = y + 25 + 15 * slot;
        char name[NAME_BYTES + 1];
        bounded_name(name, sizeof name, g_character_names[m], NAME_BYTES);
        draw_text(x + 10, line, name, 255, 255, 255, g_font_main);
        const CharacterStatsRecord& s = g_character_stats[m];
        const int values[4] = {g_characters[m].level, s.current_hp, s.current_mp, s.current_st};
        for (int k = 0; k < 4; ++k)
            draw_number_at(values[k], x + HEAD_X[k], line, 255, 255, 255, g_font_main);
    }
    // Placed directly under this 115 px window, so a different panel height has to be changed here
    // as well.
    draw_followers_panel(leader, x, y + 115);
}

// Role is 0 for the leader and 1 for a member, and goes on to the candidate search. The list is
// built anew from the current setup at each call, then sorted by rank and shown.
int choose_sortie_officer(SortieSetupRecord& setup, int home_place, int role) {
    list_sortie_candidates(g_officer_list, home_place, setup, role);
    // The last entry is forced to zero so that the list has an end even when the candidates fill
    // the array.
    g_officer_list[SORTIE_CANDIDATE_CAPACITY] = ListEntry{0, 0};
    // Static, so whatever the list functions keep in it lasts until the officer list is next
    // opened. The cursor, in contrast, starts at 0 each time.
    static ListState state{};
    state.keep_direction = 1;
    sort_character_list(g_officer_list, state, SORT_BY_RANK);
    int cursor = 0;
    return show_character_list(state, cursor, g_officer_list);
}

int choose_sortie_unit(int home_place, const SortieSetupRecord& setup, ListEntry* list) {
    // With nothing to show, the player gets a sound and a log line instead of an empty list.
    if (list_sortie_units(list, home_place, setup) == 0) {
        play_se(SE_WARNING, SE_MODE_NORMAL);
        add_log_message(LOG_KIND_FAILURE, "兵がいません");
        return 0;
    }
    sort_soldier_list(list);
    // Fresh at every call, unlike the state of the officer list; its subject tells the list which
    // place the units belong to.
    ListState state{};
    state.subject = home_place;
    int cursor = 0;
    return show_soldier_list(list, state, cursor);
}

// Works in world cells between two conversions: the sites of the possible targets become pins, the
// player picks a cell on the world map, and the link of that cell leads back to a place.
int choose_sortie_target(int home_place, int mode) {
    static int places[SORTIE_TARGET_LIMIT + 1];
    const int count = list_sortie_targets(places, home_place, mode);
    int n = 0;
    for (int i = 0; i < count; ++i) {
        int map = 0, kind = 0, cell = 0;
        decode_location(g_area_places[places[i]].site, map, kind, cell);
        // A place whose site is not on the world map has no cell to pin and is passed over, so n
        // can end up lower than count.
        if (kind != MAP_KIND_WORLD || cell <= 0) continue;
        std::memset(g_target_pins[n], 0, sizeof g_target_pins[n]);
        g_target_pins[n][0] = cell;
        ++n;
    }
    // Marks the end of the pins. The array outlives the call, so without this row, pins of an
    // earlier and longer list would follow.
    std::memset(g_target_pins[n], 0, sizeof g_target_pins[n]);
    // Stays 0 when the home place is out of range or its site is not on the world map.
    int start = 0;
    if (home_place >= 1 && home_place <= AREA_PLACE_LAST) {
        int map = 0, kind = 0, cell = 0;
        decode_location(g_area_places[home_place].site, map, kind, cell);
        if (kind == MAP_KIND_WORLD) start = cell;
    }
    const int picked = show_world_map_screen(g_target_pins, start, 0);
    // The range test covers a map left without a choice and protects the index into g_world_cells.
    if (picked < 1 || picked > WORLD_CELL_LAST) return 0;
    // The pick is a cell number, not a place; the place is the map part of the location stored in
    // the cell's link. A cell without a link, or with one to another kind of map, counts as no
    // target.
    const int link = g_world_cells[picked].link;
    if (link <= 0) return 0;
    int map = 0, kind = 0, cell = 0;
    decode_location(link, map, kind, cell);
    return kind == MAP_KIND_AREA || kind == MAP_KIND_INTERIOR ? map : 0;
}

// Each pass refreshes the record, works out costs and the button state, draws, and reads input
// after end_frame. The input therefore acts on exactly the item and state on display. Every way
// out except a confirmed proposal returns 0.
int show_sortie_setup(int home_place, int speaker, int mode, int advice) {
    if (home_place < 1 || home_place > AREA_PLACE_LAST) return 0;
    // Static storage, but zeroed at each opening, so no choice survives from the previous visit.
    static SortieSetupRecord setup;
    std::memset(&setup, 0, sizeof setup);
    // In this mode the home place itself is the preset target.
    if (mode == MARCH_MODE_DIVISION) setup.value[SETUP_TARGET_PLACE] = home_place;
    const PlaceRecord& home = g_area_places[home_place];
    int selected = 0, situation = -1, step = 0;
    hold_back_held_cursor_inputs();
    FrameLoop frame{FRAME_SLEEP_SHORT};
    while (begin_frame(frame)) {
        // Must come before the cost and the button state, which are both worked out from the
        // refreshed record.
        refresh_sortie_setup(setup, mode);
        const int cost = calc_sortie_cost(setup, home.lord, mode);
        const int res_cost = get_sortie_order_cost(mode);
        const bool enabled = is_sortie_order_enabled(setup, home_place, mode) == 1;

        // The pointer counts while the mouse is in use. When it leaves all items, selected keeps
        // the last one, so the keys continue from there.
        const int pointed = g_mouse_idle == 0 ? item_at(g_mouse_x, g_mouse_y, mode) : -1;
        if (pointed >= 0) selected = pointed;
        // With the mouse in use the highlight shows while an item is under the pointer; with keys
        // or pad it stays on the selected item.
        const bool lit = pointed >= 0 || g_mouse_idle == 1;
        const int next = sortie_help_situation(selected, mode);
        // Moving to an item with the same help situation does not restart the speaker's text. The
        // initial -1 differs from any real situation, so the talk starts from step 0.
        if (next != situation) {
            situation = next;
            step = 0;
        } else if (step < TALK_STEP_OPEN) {
            ++step;
        }

        draw_scene_background();
        int map = 0, kind = 0, cell = 0;
        if (is_character_id(g_player)) decode_location(g_characters[g_player].location, map, kind, cell);
        if (kind == MAP_KIND_WORLD)
            draw_world_minimap();
        else
            draw_local_minimap();
        int hover = 0;
        draw_player_status_panel(&hover);
        draw_list_panel(setup, selected, lit);

        char text[96];
        draw_window(-1, 210, 101, 95, 35);
        // Greying the cost is a display matter; whether the order can be given is decided by
        // is_sortie_order_enabled.
        const int cost_t = home.gold < cost ? 128 : 255;
        draw_text(218, 111, "Cost", cost_t, cost_t, cost_t, g_font_main);
        draw_number_at(cost, 255, 111, cost_t, cost_t, cost_t, g_font_main);
        draw_window(-1, 210, 141, 95, 35);
        const int res_t = get_place_resource(home_place) <= 9 ? 128 : 255;
        draw_text(218, 151, "Res", res_t, res_t, res_t, g_font_main);
        draw_number_at(res_cost, 255, 151, res_t, res_t, res_t, g_font_main);
        const bool pad = list_common::pad_help();
        draw_window(-1, 210, 181, 135, 35);
        draw_text(220, 191, pad ? "(X)KeyQuick" : "(Shift)KeyQuick", 255, 255, 255, g_font_main);
        draw_window(-1, 210, 221, 135, 35);
        draw_text(220, 231, pad ? "(Back)Auto" : "(V)Auto", 255, 255, 255, g_font_main);

        std::snprintf(text, sizeof text, "%dx30(%d日分)", setup.value[SETUP_FOOD_DAYS],
                      sortie_food_days_covered(setup));
        draw_field(SORTIE_ITEM_FOOD, "Food", text, 471, 175, lit && selected == SORTIE_ITEM_FOOD);
        std::snprintf(text, sizeof text, "%d", setup.value[SETUP_MEDICAL_DAYS]);
        draw_field(SORTIE_ITEM_MEDICAL, "Medical", text, 511, 175, lit && selected == SORTIE_ITEM_MEDICAL);
        if (mode == MARCH_MODE_TRANSPORT) {
            std::snprintf(text, sizeof text, "%d", setup.value[SETUP_CARGO_GOLD]);
            draw_field(SORTIE_ITEM_GOLD, "Gold", text, 546, 175, lit && selected == SORTIE_ITEM_GOLD);
        }
        const int target = setup.value[SETUP_TARGET_PLACE];
        if (target >= 1 && target <= AREA_PLACE_LAST)
            bounded_name(text, sizeof text, g_place_names[target], PLACE_NAME_BYTES);
        else
            text[0] = '\0';
        draw_field(SORTIE_ITEM_TARGET, "Target", text, 581, 225, lit && selected == SORTIE_ITEM_TARGET);

        draw_window(-1, 5, 616, 60, 35);
        int button_t = enabled ? 255 : 128;
        if (lit && selected == SORTIE_ITEM_BUTTON) {
            // A disabled button turns reddish under the pointer but gets no bar when selected by
            // keys. An enabled one is highlighted in both cases.
            if (!enabled && pointed == SORTIE_ITEM_BUTTON) {
                draw_filled_box(255, 0, 17, 625, 36, 16, GetColor(205, 155, 155));
            } else if (enabled) {
                draw_filled_box(255, 0, 17, 625, 36, 16, GetColor(255, 255, 255));
                button_t = 55;
            }
        }
        draw_text(21, 626, "出陣", button_t, button_t, button_t, g_font_main);

        draw_territory_panel(home_place, -2, -1);
        show_talk_window(speaker, home.lord, situation, step);
        end_frame();

        // The ways out are tested before the actions, so a cancel wins over a confirm in the same
        // frame.
        if (mouse_clicked(MOUSE_RIGHT) == 1) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            return 0;
        }
        if (key_pressed(KEYREC_ESCAPE, PRESS_ONCE) == 1) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            // Escape also raises g_close_menus, the flag this loop obeys after its actions; a
            // right click or the cancel keys leave it alone.
            g_close_menus = 1;
            return 0;
        }
        if (key_pressed(KEYREC_E, PRESS_ONCE) == 1 || pad_pressed(PRESS_ONCE, PAD_START) == 1 ||
            pad_pressed(PRESS_ONCE, PAD_A) == 1) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            return 0;
        }
        int result = 0;
        if (mouse_clicked(MOUSE_LEFT) == 1) {
            // The message log has priority over an item under the pointer. A click acts on the
            // pointed item, never on one that merely remains selected.
            if (hover == HOVER_MESSAGE_LOG) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                show_message_log();
            } else if (pointed >= 0 &&
                       act_on_item(setup, pointed, home_place, mode, advice, enabled, result)) {
                return result;
            }
        } else if (key_pressed(KEYREC_RETURN, PRESS_ONCE) == 1 || key_pressed(KEYREC_F, PRESS_ONCE) == 1 ||
                   pad_pressed(PRESS_ONCE, PAD_B) == 1) {
            // Switches to key control, which keeps the selected item highlighted even if the
            // pointer rests elsewhere.
            g_mouse_idle = 1;
            if (act_on_item(setup, selected, home_place, mode, advice, enabled, result)) return result;
        } else if (key_pressed(KEYREC_V, PRESS_ONCE) == 1 || pad_pressed(PRESS_ONCE, PAD_BACK) == 1) {
            run_auto_setup(setup, home_place, mode);
        }
        if (const int dy = read_vertical_step(cursor_move_pace()); dy != 0)
            selected = step_sortie_item(selected, dy, mode);
        // Checked after the actions because a chooser or dialog opened from here may have ended
        // the scene or asked for all menus to close. The unfinished set-up is then dropped.
        if (g_scene != SCENE_FIELD || g_quit_requested == 1 || g_close_menus == 1) return 0;
    }
    return 0;
}
