/*
 * Runs the screen on which a development work is ordered or done by the player, and the talk menu
 * that leads to it. choose_development_work settles the kind and opens
 * show_development_order_screen, whose loop tests the order, draws the panel, buttons and talk
 * window, and then reads the input. Selecting opens the executor list; deciding tests again, asks
 * for a yes and hands over to the order rules. Pointer and keys share one cursor, with
 * g_mouse_idle telling which of them has it, and g_close_menus carries a request to close up
 * through the callers.
 */
#include "government/development_orders.h"

#include <cstdio>
#include <cstdlib>

#include "battle/field_hud.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "field/scene/character_list.h"
#include "field/scene/map_views.h"
#include "field/scene/minimaps.h"
#include "government/development_order_rules.h"
#include "government/development_work.h"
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
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/widgets.h"
#include "shell/window_frames.h"
#include "speech/talk_windows.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"

namespace {

// The cursor holds these indices, left to right; hover values are the index + 1, so that 0 can
// mean none.
constexpr int BUTTON_SELECT = 0;
constexpr int BUTTON_DECIDE = 1;
constexpr int BUTTON_CANCEL = 2;
constexpr int BUTTON_Y = 403;
// Lies far outside the button hovers 1..3, so both kinds of hover can share one variable.
constexpr int HOVER_MESSAGE_LOG = 99999;
constexpr int TALK_STEP_OPEN = 6;
constexpr int LIST_COLUMN_SET_STATS = 2;  // "Lv" .. "Com"

bool is_place(int place) { return place >= 1 && place <= AREA_PLACE_LAST; }

// 選択 and 中止 are drawn by hand: a panel, and a white box behind the text while hovered.
// True while the pointer lies on it (input lock off) or the cursor is on it (lock on).
bool draw_hand_button(int x, const char* text, int cursor, int index) {
    draw_panel(x, BUTTON_Y, 60, 42);
    // The sensitive area is inset from the panel: a button at x 369 answers from 374 to 423 across
    // and from 408 to 435 down.
    const bool pointed = g_mouse_idle == 0 && g_mouse_x >= x + 5 && g_mouse_x <= x + 54 &&
                         g_mouse_y >= BUTTON_Y + 5 && g_mouse_y <= BUTTON_Y + 32;
    const bool lit = pointed || (g_mouse_idle == 1 && cursor == index);
    if (lit) draw_filled_box(255, 0, x + 14, BUTTON_Y + 14, 32, 17, GetColor(255, 255, 255));
    // Dark text on the white box, white text on the bare panel.
    const int t = lit ? 55 : 255;
    draw_text(x + 14, BUTTON_Y + 14, text, t, t, t, g_font_main);
    return lit;
}

// Draws the three buttons; returns the hovered button + 1, 0 for none.
int draw_order_buttons(int cursor, int disabled) {
    int hover = 0;
    if (draw_hand_button(369, "選択", cursor, BUTTON_SELECT)) hover = BUTTON_SELECT + 1;
    // With the keys in charge the cursor is handed in as the hover. Cursor 1 becomes 2, the number
    // of this button; cursor 0 or 2 gives 1 or 3, which the test after the call ignores.
    int decide_hover = g_mouse_idle == 1 ? cursor + 1 : 0;
    draw_menu_button(255255255, BUTTON_Y, "決定", 434, 60, disabled != 0 ? 1 : 0, &decide_hover,
                     BUTTON_DECIDE + 1, 0, 0, 0);
    if (decide_hover == BUTTON_DECIDE + 1) hover = BUTTON_DECIDE + 1;
    if (draw_hand_button(499, "中止", cursor, BUTTON_CANCEL)) hover = BUTTON_CANCEL + 1;
    return hover;
}

}  // namespace

// Draws from the current tables and keeps nothing, so it has to be called in each frame. A bad
// place or kind draws nothing.
void draw_development_order_panel(int place, int executor, int kind) {
    if (!is_place(place) || kind < 0 || kind >= DEVELOPMENT_KINDS) return;
    draw_window(-1, 369, 303, 285, 95);
    draw_bar(-1, -1, -1, 379, 311, 265, 18);
    draw_text(384, 313, development_panel_title(kind), 255, 255, 255, g_font_main);
    draw_text(384, 333, development_panel_label(kind), 255, 255, 255, g_font_main);
    const int value = development_value(place, kind + 1);
    // Kinds 0..6 are stored in hundredths: a value of 4567 shows as 45 with the gauge at 67 of
    // 100. Kind 7 is shown whole, measured against the place's own cap.
    if (kind < 7) {
        draw_number(value / 100, g_font_main, 464, 333, 255, 255, 255);
        draw_gauge(0, 524, 333, 4, 100, 14, 220, 155, 255, 55, 0, 2, value % 100, 100);
    } else {
        draw_number(value, g_font_main, 464, 333, 255, 255, 255);
        draw_gauge(0, 524, 333, 4, 100, 14, 220, 155, 255, 55, 0, 2, value,
                   g_place_economy[place].territory_hp_cap);
    }
    char text[64];
    draw_text(384, 353, "Res", 255, 255, 255, g_font_main);
    std::snprintf(text, sizeof text, "%d (-%d)", get_place_resource(place), DEVELOPMENT_RESOURCE_COST);
    draw_text(424, 353, text, 255, 255, 255, g_font_main);
    draw_text(504, 353, "Gold", 255, 255, 255, g_font_main);
    // The bracketed costs are the same figures check_development_order tests against, so the panel
    // explains a refusal.
    std::snprintf(text, sizeof text, "%d (-%d)", g_area_places[place].gold, development_order_gold(kind));
    draw_text(544, 353, text, 255, 255, 255, g_font_main);
    draw_text(384, 373, "実行者", 255, 255, 255, g_font_main);
    const char* name = is_character_id(executor) ? g_character_names[executor] : "士官某";
    char shown[NAME_BYTES + 1];
    // The name is cut at 32 bytes before drawing.
    std::snprintf(shown, sizeof shown, "%.32s", name);
    draw_text(444, 373, shown, 255, 255, 255, g_font_main);
}

int choose_order_executor(const DomainMenuContext& context, int kind, int mode, ListState& list) {
    // Static, so the rows are shared between calls; they are refilled at the start of each one,
    // and nobody may keep a pointer to them.
    static ListEntry entries[CHARACTER_LIST_CAPACITY];
    collect_order_executors(context, kind, mode, entries);
    list.subject = g_player;
    // An order already held in the list state wins; the default for the kind applies only while
    // none is set.
    const int column = list.sort_column > 0 ? list.sort_column : order_executor_sort_column(kind);
    list.keep_direction = 1;
    sort_character_list(entries, list, column);
    int cursor = 0;
    return show_character_list(list, cursor, entries);
}

int show_development_order_screen(const DomainMenuContext& given, int official, int kind, int mode) {
    if (kind < 0 || kind >= DEVELOPMENT_KINDS) return 0;
    // Worked on as a copy, because own work replaces the commander, place and map with the
    // player's, whatever the caller passed.
    DomainMenuContext context = given;
    // 0 stands for the unnamed officer, so in order mode an order can be given without opening the
    // list.
    int executor = 0;
    if (mode == DEVELOPMENT_MODE_OWN_WORK) {
        if (!is_character_id(g_player)) return 0;
        context.commander = g_player;
        context.place = get_location_place(g_characters[g_player].location);
        context.map_kind = MAP_KIND_AREA;
        context.official = official;
        executor = g_player;
    }
    const int place = context.place;
    if (!is_place(place) || !is_character_id(context.commander)) return 0;

    ListState list{};
    list.column_set = LIST_COLUMN_SET_STATS;
    int cursor = BUTTON_SELECT;
    int step = 0;
    // Every way out gives 0 except a finished hour of own work.
    const int result = 0;
    int keyboard_x = g_mouse_x, keyboard_y = g_mouse_y;
    hold_back_held_cursor_inputs();

    FrameLoop frame{FRAME_SLEEP_SHORT};
    while (begin_frame(frame)) {
        // Made anew in each frame, so the button and the official's line follow a change of
        // executor or of the place's stocks.
        const DevelopmentOrderCheck check = check_development_order(place, kind, mode, executor);
        draw_scene_background();
        int panel_hover = 0;
        draw_player_status_panel(&panel_hover);
        if (context.map_kind == MAP_KIND_WORLD) draw_world_minimap();
        if (context.map_kind == MAP_KIND_AREA) draw_local_minimap();
        draw_development_order_panel(place, executor, kind);
        int hover = draw_order_buttons(cursor, check.disabled);
        // The status panel's log area takes precedence over the buttons.
        if (panel_hover == HOVER_MESSAGE_LOG) hover = HOVER_MESSAGE_LOG;
        draw_territory_panel(place, -2, -1);
        show_talk_window(official, context.commander, check.situation, step);
        end_frame();

        // The pointer leaving the screen hands the cursor to the keys; moving it 20 pixels
        // from where that happened hands it back.
        if (g_mouse_idle == 0 && (g_mouse_x < 0 || g_mouse_x > 1024 || g_mouse_y < 0 || g_mouse_y > 768)) {
            g_mouse_idle = 1;
            // The distance back is the sum of both axes from this point, so 12 across and 8 down
            // are enough for 20.
            keyboard_x = g_mouse_x;
            keyboard_y = g_mouse_y;
        } else if (g_mouse_idle == 1 && std::abs(g_mouse_x - keyboard_x) + std::abs(g_mouse_y - keyboard_y) >=
                                            MOUSE_IDLE_DISTANCE) {
            g_mouse_idle = 0;
        }

        if (key_pressed(KEYREC_ESCAPE, PRESS_ONCE) == 1) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            // Escape closes the menus above as well, while the close input below leaves this
            // screen alone and lets choose_development_work show its menu again.
            g_close_menus = 1;
            return result;
        }
        if (read_close_input(true)) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            return result;
        }
        int confirmed = -1;
        if (mouse_clicked(MOUSE_LEFT) == 1) {
            // Kept from before the message log opens, since the pointer may move while it is
            // shown.
            const int click_x = g_mouse_x, click_y = g_mouse_y;
            if (hover >= 1 && hover <= 3) {
                cursor = hover - 1;
                confirmed = cursor;
            } else if (hover == HOVER_MESSAGE_LOG) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                show_message_log();
            }
            if (g_settings[SETTING_NO_POINTER_MOVE] == 0 && g_mouse_idle == 0)
                SetMousePoint(click_x, click_y);
        } else if (key_pressed(KEYREC_RETURN, PRESS_ONCE) == 1 || key_pressed(KEYREC_F, PRESS_ONCE) == 1 ||
                   pad_pressed(PRESS_ONCE, PAD_B) == 1) {
            confirmed = cursor;
            // Confirming by key or pad gives the cursor to the keys, and the pointer must travel
            // from here to win it back.
            g_mouse_idle = 1;
            keyboard_x = g_mouse_x;
            keyboard_y = g_mouse_y;
        }

        if (confirmed == BUTTON_SELECT) {
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            executor = choose_order_executor(context, kind, mode, list);
            // A cancelled list returns 0. In order mode that means the unnamed officer again; own
            // work needs a real worker, so it falls back to the player.
            if (mode == DEVELOPMENT_MODE_OWN_WORK && executor == 0) executor = g_player;
        } else if (confirmed == BUTTON_DECIDE) {
            // The test of this frame may be stale after the list; decide on the state now.
            if (check_development_order(place, kind, mode, executor).disabled != 0) {
                play_se(SE_REFUSED, SE_MODE_NORMAL);
            } else if (mode == DEVELOPMENT_MODE_OWN_WORK) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                // A no leaves the screen open with the executor unchanged.
                if (ask_yes_no("完了まで１時間かかります。実行しますか？", BOX_BACKGROUND_SCENE) == 1) {
                    perform_development_work(place, executor, official, kind + 1);
                    return 1;
                }
            } else {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                if (ask_yes_no("命令を出しますか？", BOX_BACKGROUND_SCENE) == 1) {
                    // The result is not needed, as a failure already sounds inside. Either way the
                    // screen returns to the unnamed officer, so the next order does not go to the
                    // same character unless he is chosen again.
                    issue_development_order(context.commander, kind, place, executor);
                    executor = 0;
                    cursor = BUTTON_SELECT;
                }
            }
        } else if (confirmed == BUTTON_CANCEL) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            return result;
        }

        const int dx = read_horizontal_step(PRESS_REPEAT);
        if (dx != 0) {
            // Adding 3 keeps the remainder from going negative: left from 0 gives (0 - 1 + 3) % 3
            // = 2, so the cursor wraps round.
            cursor = (cursor + dx + 3) % 3;
            keyboard_x = g_mouse_x;
            keyboard_y = g_mouse_y;
        }

        clamp_camera();
        // Counts the frames up to TALK_STEP_OPEN and then stays there; the talk window gets it as
        // its opening step.
        if (step < TALK_STEP_OPEN) step += 1;
        if (g_scene != SCENE_FIELD || g_quit_requested == 1) return 0;
        // Tested at the end of the frame, so a close requested during this frame's input ends the
        // screen without another drawing.
        if (g_close_menus == 1) return result;
    }
    return 0;
}

int choose_development_work(int character, int official, int mode) {
    static char names[MENU_COLUMN_ENTRIES][MENU_NAME_BYTES];
    static char descriptions[MENU_COLUMN_ENTRIES][MENU_DESCRIPTION_BYTES];
    // The menu takes a whole column, so the rows after the eight works are filled with "0".
    for (int i = 0; i < MENU_COLUMN_ENTRIES; ++i) {
        std::snprintf(names[i], MENU_NAME_BYTES, "%s",
                      i < DEVELOPMENT_KINDS ? development_menu_name(i) : "0");
        std::snprintf(descriptions[i], MENU_DESCRIPTION_BYTES, "%s",
                      i < DEVELOPMENT_KINDS ? development_menu_description(i) : "0");
    }
    // Kept outside the loop, so the menu gets the same cursor back when it is shown again.
    int cursor = 0;
    while (true) {
        // Menu choices count from 1; subtracting 1 gives the kind and turns a cancelled 0 into -1.
        // In the other mode -1 means the character holds no development mission.
        int kind = -1;
        if (mode == 0)
            kind = choose_from_menu("内政選択", names, descriptions, MENU_COLUMN_ENTRIES, MENU_CENTRED,
                                    MENU_CENTRED, &cursor) -
                   1;
        else
            kind = ordered_development_kind(character);
        if (kind < 0) return 0;
        // Left empty, because own work fills in the context itself.
        const DomainMenuContext fresh{};
        if (show_development_order_screen(fresh, official, kind, DEVELOPMENT_MODE_OWN_WORK) == 1) return 0;
        // A held mission opens the screen once; the free choice returns to the menu until
        // something closes it.
        if (mode != 0 || g_quit_requested == 1 || g_close_menus == 1) return 0;
    }
}
