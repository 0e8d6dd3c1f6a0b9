// The system menu over the field: information lists, saving, loading, options, the
// return to the title and quitting, with the play time and the player's place panel.
#include <cstring>

#include "battle/field_hud.h"
#include "field/model/forces.h"
#include "field/scene/city_list.h"
#include "field/scene/character_list.h"
#include "field/scene/field_loop.h"
#include "field/scene/field_menus.h"
#include "field/scene/force_list.h"
#include "field/scene/minimaps.h"
#include "frontend/options.h"
#include "frontend/save_screen.h"
#include "government/territory_economy.h"
#include "government/territory_panel.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "shell/sound_effects.h"
#include "shell/widgets.h"
#include "shell/window_frames.h"
#include "state/field.h"

namespace {

constexpr int DEBUG_KEYS_SWITCH = 1;
constexpr int BUTTON_W = 100;
constexpr int BUTTON_H = 42;

// index encodes the place in the grid as column * 10 + row, so 12 is the third button of the right
// column. The cursor arithmetic relies on this, and run_button uses the same number to select the
// action. Drawing and pointing use only x and y, so these must agree with index or the arrow keys
// would move differently from what is seen.
struct SystemButton {
    int index;
    const char* label;
    int x, y;
    const char* description;
};

constexpr SystemButton BUTTONS[] = {
    {0, "人物情報", 407, 260, "知っている人物の情報を確認します"},
    {1, "同勢力人", 407, 305, "同じ勢力に所属する人物を確認します"},
    {2, "配下情報", 407, 350, "配下の人物の情報を確認します"},
    {3, "都市村情報", 407, 395, "都市や領地の情報を確認します"},
    {4, "勢力情報", 407, 440, "勢力の情報や関係を確認します"},
    {10, "セーブ", 512, 260, "現在の状況を保存します"},
    {11, "ロード", 512, 305, "セーブした箇所から再開します"},
    {12, "設定", 512, 350, "ゲーム環境の設定を変更します"},
    {13, "タイトルへ", 512, 395, "タイトル画面へ戻ります"},
    {14, "ゲーム終了", 512, 440, "ゲームを終了します"},
};

// Gives nullptr for an index without a button, so callers have to test the result.
const SystemButton* button_of(int index) {
    for (const SystemButton& b : BUTTONS)
        if (b.index == index) return &b;
    return nullptr;
}

bool is_pointed(const SystemButton& b) {
    // The sensitive area is smaller than the drawn panel: x + 5 to x + 94 and y + 5 to y + 32.
    // Buttons stand 45 pixels apart vertically, so at most one is pointed at a time. With the
    // pointer idle none is, which leaves the choice to the cursor.
    return g_mouse_idle == 0 && g_mouse_x > b.x + 4 && g_mouse_x < b.x + 95 && g_mouse_y > b.y + 4 &&
           g_mouse_y < b.y + 33;
}

void draw_button(const SystemButton& b, bool under_cursor, bool blank) {
    draw_panel(b.x, b.y, BUTTON_W, BUTTON_H);
    if (blank) {
        // A player without a force sees these two as empty panels that still work.
        if (under_cursor) draw_filled_box(255, 0, b.x + 14, b.y + 14, 72, 17, GetColor(205, 105, 105));
        return;
    }
    if (under_cursor) {
        draw_filled_box(255, 0, b.x + 14, b.y + 14, 72, 17, GetColor(255, 255, 255));
        draw_text(b.x + 14, b.y + 14, b.label, 55, 55, 55, g_font_main);
    } else {
        draw_text(b.x + 14, b.y + 14, b.label, 255, 255, 255, g_font_main);
    }
}

// A profile stamp (date word, time word) as a date text.
void format_profile_stamp(int date, int time, char* buf) {
    // Both words pack two-digit groups. Date 5010203 gives year 2005, month 1, day 2 and hour 3;
    // time 4050000 gives minute 4 and second 5. The lowest four digits of the time word are not
    // shown.
    format_date_time(2000 + date / 1000000, date / 10000 % 100, date / 100 % 100, date % 100, time / 1000000,
                     time / 10000 % 100, buf);
}

void draw_debug_header() {
    char buf[256];
    draw_window(-1, 349, 140, 325, 75);
    draw_text(359, 148, "ID", 255, 255, 255, g_font_main);
    draw_number_at(g_profile[PROFILE_ID], 409, 148, 255, 255, 255, g_font_main);
    draw_text(359, 165, "初回", 255, 255, 255, g_font_main);
    format_profile_stamp(g_profile[PROFILE_FIRST_DATE], g_profile[PROFILE_FIRST_TIME], buf);
    draw_text(409, 165, buf, 255, 255, 255, g_font_main);
    draw_text(359, 182, "前回", 255, 255, 255, g_font_main);
    format_profile_stamp(g_profile[PROFILE_LAST_DATE], g_profile[PROFILE_LAST_TIME], buf);
    draw_text(409, 182, buf, 255, 255, 255, g_font_main);
    // The play time has a column of its own, right of the stamps ("2026/12/19 23:59:01").
    const int play = g_profile[PROFILE_PLAY_TIME];
    // Hours, minutes and seconds are packed in groups of three digits: 12034056 is 12 hours, 34
    // minutes and 56 seconds.
    format_play_time(play / 1000000, play / 1000 % 1000, play % 1000, buf);
    draw_text(559, 148, "PlayTime", 255, 255, 255, g_font_main);
    draw_text(559, 165, buf, 255, 255, 255, g_font_main);
}

// Draws one frame of the menu; returns the index of the pointed button or -1 and sets
// *log_hover while the HUD's message log link is under the pointer.
int draw_system_menu(int cursor, int ruler, int* log_hover) {
    draw_scene_background();
    draw_party_status_boxes(1, 0);
    int hover = 0;
    draw_player_status_panel(&hover);
    *log_hover = hover == HOVER_LOG_PANEL ? 1 : 0;
    if (g_screen_mode == SCREEN_WORLD_MAP) draw_world_minimap();
    if (g_screen_mode == SCREEN_AREA_MAP) draw_local_minimap();
    if (g_developer_switches[DEBUG_KEYS_SWITCH] != 0) draw_debug_header();

    char buf[256];
    draw_window(-1, 437, 220, 150, 35);
    draw_text(447, 230, "PlayTime", 255, 255, 255, g_font_main);
    format_play_time(g_play_time[PLAY_HOURS], g_play_time[PLAY_MINUTES], g_play_time[PLAY_SECONDS], buf);
    draw_text(512, 230, buf, 255, 255, 255, g_font_main);

    int pointed = -1;
    for (const SystemButton& b : BUTTONS)
        if (is_pointed(b)) pointed = b.index;
    // A pointed button takes precedence over the cursor for both the highlight and the
    // description, so the two always refer to the same button.
    const int shown = pointed >= 0 ? pointed : cursor;
    for (const SystemButton& b : BUTTONS) {
        // Only the look changes. Pointing and choosing do not consult ruler, so both buttons still
        // open their lists.
        const bool blank = ruler == 0 && (b.index == 1 || b.index == 2);
        draw_button(b, b.index == shown, blank);
    }
    const SystemButton* current = button_of(shown);
    if (current != nullptr) draw_caption_box(490, 407, current->description, 210, 1);
    draw_place_panel_at(g_player_location);
    end_frame();
    return pointed;
}

// Runs the action of a button; true when the menu closes after it.
bool run_button(int index) {
    play_se(SE_CONFIRM, SE_MODE_NORMAL);
    switch (index) {
        case 0:
        case 1:
        // The button index is passed on as the kind of list, so renumbering these three buttons
        // would also change which list opens.
        case 2: open_character_list(index); return false;
        case 3: open_city_list(); return false;
        case 4: open_force_list(); return false;
        // One screen serves both buttons: 0 is passed for saving and 1 for loading.
        case 10: show_save_load_screen(0); return false;
        case 11: show_save_load_screen(1); return false;
        case 12: show_options(); return false;
        case 13:
            // An answer other than 1 keeps the menu open and leaves the scene unchanged.
            if (ask_yes_no("タイトル画面へ戻りますか？", 0) != 1) return false;
            g_scene = SCENE_GAME_OVER;
            return true;
        case 14:
            if (ask_yes_no("ゲームを終了しますか？", 0) != 1) return false;
            // Only raises the request. The caller returns because of the true result, and the
            // loops that test the flag then end in turn.
            g_quit_requested = 1;
            return true;
        default: return false;
    }
}

}  // namespace

int move_system_menu_cursor(int cursor, int column_step, int row_step) {
    int column = cursor >= 10 ? 1 : 0;
    int row = cursor % 10;
    // With two columns, a step to either side is the same switch, so the sign of column_step does
    // not matter.
    if (column_step != 0) column = 1 - column;
    // The added 5 is needed because -1 % 5 is -1 in C++. Going up from cursor 10 gives row -1,
    // which becomes 4, so the cursor lands on 14.
    row = ((row + row_step) % 5 + 5) % 5;
    return column * 10 + row;
}

void run_system_menu() {
    // Read once when the menu opens, so the two blank buttons keep their look until it is closed.
    const int ruler = get_force_ruler(g_player);
    recompute_territory_economy();
    int cursor = 0;
    FrameLoop frame{FRAME_SLEEP_MENU};
    while (begin_frame(frame)) {
        // Tested at the top of each pass, so when a screen opened from here changes the scene or
        // asks for all menus to close, this menu returns without drawing another frame.
        if (g_scene != SCENE_FIELD || g_close_menus != 0) return;
        int log_hover = 0;
        const int pointed = draw_system_menu(cursor, ruler, &log_hover);
        // The cursor follows the pointer, so the confirm key picks the pointed button and the
        // arrow keys continue from there.
        if (pointed >= 0) cursor = pointed;

        if (mouse_clicked(MOUSE_RIGHT) || key_pressed(KEYREC_ESCAPE, PRESS_ONCE) ||
            pad_pressed(PRESS_ONCE, PAD_START) || pad_pressed(PRESS_ONCE, PAD_A)) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            return;
        }
        if (key_pressed(KEYREC_E, PRESS_ONCE)) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            return;
        }
        int chosen = -1;
        if (mouse_clicked(MOUSE_LEFT)) {
            const int mx = g_mouse_x, my = g_mouse_y;
            if (pointed >= 0) {
                chosen = pointed;
            } else if (log_hover != 0) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                show_message_log();
            }
            // Covers clicks that chose no button, including one that opened the message log. For a
            // chosen button the pointer is put back further down, after its action has run.
            if (chosen < 0 && g_settings[SETTING_NO_POINTER_MOVE] != 1 && g_mouse_idle == 0)
                SetMousePoint(mx, my);
        }
        if (key_pressed(KEYREC_RETURN, PRESS_ONCE) || key_pressed(KEYREC_F, PRESS_ONCE) ||
            pad_pressed(PRESS_ONCE, PAD_B))
            chosen = cursor;
        if (chosen >= 0) {
            // Taken before the action, since the screen it opens runs its own loop, during which
            // the pointer can move.
            const int mx = g_mouse_x, my = g_mouse_y;
            if (run_button(chosen)) return;
            // Most actions return false even if the player asked to quit inside their screen, so
            // the flag is tested separately here.
            if (g_quit_requested != 0) return;
            if (g_settings[SETTING_NO_POINTER_MOVE] != 1 && g_mouse_idle == 0) SetMousePoint(mx, my);
            // Skips the direction keys for this pass, so the menu is redrawn before the cursor can
            // move.
            continue;
        }
        int row_step = 0, column_step = 0;
        // One chain, so a pass moves the cursor in one direction only: up wins over down, and both
        // win over left and right. Left and right share a branch because either one just switches
        // the column.
        if (key_pressed(KEYREC_UP, PRESS_REPEAT) || key_pressed(KEYREC_W, PRESS_REPEAT) ||
            pad_pressed(PRESS_REPEAT, PAD_UP) || pad_pressed(PRESS_REPEAT, PAD_LSTICK_UP))
            row_step = -1;
        else if (key_pressed(KEYREC_DOWN, PRESS_REPEAT) || key_pressed(KEYREC_S, PRESS_REPEAT) ||
                 pad_pressed(PRESS_REPEAT, PAD_DOWN) || pad_pressed(PRESS_REPEAT, PAD_LSTICK_DOWN))
            row_step = 1;
        else if (key_pressed(KEYREC_LEFT, PRESS_REPEAT) || key_pressed(KEYREC_A, PRESS_REPEAT) ||
                 pad_pressed(PRESS_REPEAT, PAD_LEFT) || pad_pressed(PRESS_REPEAT, PAD_LSTICK_LEFT) ||
                 key_pressed(KEYREC_RIGHT, PRESS_REPEAT) || key_pressed(KEYREC_D, PRESS_REPEAT) ||
                 pad_pressed(PRESS_REPEAT, PAD_RIGHT) || pad_pressed(PRESS_REPEAT, PAD_LSTICK_RIGHT))
            column_step = 1;
        if (row_step != 0 || column_step != 0) {
            cursor = move_system_menu_cursor(cursor, column_step, row_step);
            // Marks the pointer idle so that is_pointed fails. Otherwise a pointer resting on a
            // button would pull the cursor back in the next frame.
            g_mouse_idle = 1;
            play_se(SE_CURSOR, SE_MODE_NORMAL);
        }
    }
}
