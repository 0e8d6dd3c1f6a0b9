/*
 * Shared building blocks for the order screens, plus the hooks that let rule code question the
 * player. In each frame the hover number from draw_order_buttons goes into read_order_input, which
 * updates the cursor and reports the choice. Hover numbers start at 1, with 0 for none, while the
 * cursor and the returned choice start at 0.
 */
#include "government/order_screens.h"

#include <cstdio>

#include "battle/field_hud.h"
#include "field/scene/field_menus.h"
#include "field/scene/minimaps.h"
#include "government/domain_menu.h"
#include "government/infl_confirm.h"
#include "government/player_questions.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/input.h"
#include "shell/menus.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/sound_effects.h"
#include "shell/widgets.h"
#include "speech/talk_windows.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/location_code.h"

// One shared list, to be filled before show_order_candidates sorts and shows it.
ListEntry g_order_candidates[CHARACTER_LIST_CAPACITY + 1];

namespace {
constexpr int BUTTON_Y = 368;
constexpr int BUTTON_W = 60;
constexpr int TALK_STEP_OPEN = 6;
}  // namespace

int draw_order_buttons(const OrderButton* buttons, int count, int cursor) {
    draw_scene_background();
    int panel_hover = 0;
    draw_player_status_panel(&panel_hover);
    if (g_player_map_kind == MAP_KIND_WORLD) draw_world_minimap();
    if (g_player_map_kind == MAP_KIND_AREA) draw_local_minimap();
    // While the mouse is idle, the cursor's button is passed as hovered so that keyboard and pad
    // users see their choice lit. The return value is then 0, so this is not mistaken for the
    // pointer.
    int hover = g_mouse_idle == 1 ? cursor + 1 : 0;
    for (int k = 0; k < count; ++k)
        draw_menu_button(255255255, BUTTON_Y, buttons[k].label, buttons[k].x, BUTTON_W,
                         buttons[k].greyed ? 1 : 0, &hover, k + 1, 0, 0, 0);
    if (panel_hover == ORDER_SCREEN_LOG_HOVER) return ORDER_SCREEN_LOG_HOVER;
    return g_mouse_idle == 0 ? hover : 0;
}

// Returns the chosen button, -1 for nothing yet or -2 to leave. Escape also sets g_close_menus,
// while the other cancel inputs only leave this screen.
int read_order_input(int hover, int count, int& cursor) {
    if (key_pressed(KEYREC_ESCAPE, PRESS_ONCE) == 1) {
        play_se(SE_CANCEL, SE_MODE_NORMAL);
        g_close_menus = 1;
        return -2;
    }
    if (mouse_clicked(MOUSE_RIGHT) == 1 || key_pressed(KEYREC_E, PRESS_ONCE) == 1 ||
        pad_pressed(PRESS_ONCE, PAD_START) == 1 || pad_pressed(PRESS_ONCE, PAD_A) == 1) {
        play_se(SE_CANCEL, SE_MODE_NORMAL);
        return -2;
    }
    int pressed = -1;
    if (mouse_clicked(MOUSE_LEFT) == 1) {
        if (hover == ORDER_SCREEN_LOG_HOVER) {
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            show_message_log();
        } else if (hover >= 1 && hover <= count) {
            cursor = hover - 1;
            pressed = cursor;
        }
    } else if (key_pressed(KEYREC_RETURN, PRESS_ONCE) == 1 || key_pressed(KEYREC_F, PRESS_ONCE) == 1 ||
               pad_pressed(PRESS_ONCE, PAD_B) == 1) {
        g_mouse_idle = 1;
        pressed = cursor;
    }
    if (pressed < 0) {
        if (const int dx = read_horizontal_step(PRESS_REPEAT); dx != 0)
            cursor = (cursor + dx + count) % count;
        if (g_mouse_idle == 0 && hover >= 1 && hover <= count) cursor = hover - 1;
    }
    return pressed;
}

// A new situation restarts the step at 0; it then rises by one per call and rests at 6.
void step_talk(int situation, int& shown, int& step) {
    if (situation != shown) {
        shown = situation;
        step = 0;
    } else if (step < TALK_STEP_OPEN) {
        step += 1;
    }
}

int show_order_candidates(ListState& state, int column) {
    state.keep_direction = 1;
    sort_character_list(g_order_candidates, state, column);
    int cursor = 0;
    return show_character_list(state, cursor, g_order_candidates);
}

// An invalid id draws an empty name.
void draw_order_name(int x, int y, int c) {
    char name[NAME_BYTES + 1];
    std::snprintf(name, sizeof name, "%.*s", NAME_BYTES, is_character_id(c) ? g_character_names[c] : "");
    draw_text(x, y, name, 255, 255, 255, g_font_main);
}

// ---------------------------------------------------------------- the rules' questions
// The boxes behind player_questions.h, installed before main runs: every program that can
// show the order screens (the game, through the domain command menu) shows the questions
// the orders, the succession and the talk rules put to the player.
namespace {

// The hook's name array is handed straight to choose_from_menu, so both row widths must agree.
static_assert(PLAYER_MENU_NAME_BYTES == MENU_NAME_BYTES);

int show_popup_menu(const char (*names)[PLAYER_MENU_NAME_BYTES], int count) {
    int x = 0, y = 0;
    get_popup_position(&x, &y);
    int cursor = 0;
    return choose_from_menu("0", names, nullptr, count, x, y, &cursor);
}

// The constant exists so that its initialiser makes the call. The hooks are given by position, so
// their order must follow the struct.
const PlayerQuestionHooks g_replaced_question_hooks = set_player_question_hooks(
    {&show_notice, &ask_yes_no, &ask_infl_confirm, &show_popup_menu, &open_castle_command_menu});

}  // namespace
