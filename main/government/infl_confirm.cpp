/*
 * Asks a yes/no question about Infl in a modal box and settles the price of the answer.
 * ask_infl_confirm prepares both lines once, then loops drawing the box and reading input until an
 * answer is set or the frame loop ends. Mouse and keys move one cursor, and an answer, however
 * given, passes through settle_infl_answer before it is returned.
 */
#include "government/infl_confirm.h"

#include "government/infl_price.h"
#include "kit.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/window_frames.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

constexpr int BOX_Y = 329;
constexpr int BOX_H = 110;
constexpr int MIN_WIDTH = 350;
constexpr int CHOICE_Y = 399;

void draw_choice(int x, const char* text, bool highlighted) {
    if (highlighted) draw_filled_box(255, 0, x, CHOICE_Y, 40, 15, GetColor(255, 255, 255));
    const int grey = highlighted ? 55 : 255;
    draw_text(x, CHOICE_Y, text, grey, grey, grey, g_font_main);
}

}  // namespace

int infl_confirm_width(const char* question) {
    // The 40 is 20 pixels of margin on each side of the text: a 400 pixel question gives 440, a
    // 200 pixel one falls back to 350.
    const int w = GetDrawStringWidthToHandle(question == nullptr ? "" : question, -1, g_font_main) + 40;
    return w < MIN_WIDTH ? MIN_WIDTH : w;
}

int ask_infl_confirm(const char* question, int price, int mode) {
    if (question == nullptr) question = "";
    const int w = infl_confirm_width(question);
    const int x = (1024 - w) / 2;
    // Puts the pointer above the choice row (384 against 399), so it selects nothing until moved.
    if (g_settings[SETTING_NO_POINTER_MOVE] == 0 && g_mouse_idle == 0) SetMousePoint(x + 55, 384);
    hold_back_held_cursor_inputs();
    char second[128];
    const int infl = is_character_id(g_player) ? character_infl(g_characters[g_player]) : 0;
    format_infl_question_line(mode, price, infl, second);

    int cursor = 0;  // 0 "はい", 1 "いいえ"
    int answer = -1;
    FrameLoop frame;
    while (answer < 0 && begin_frame(frame)) {
        if (g_close_menus == 1) {  // closing every menu never agrees on the player's behalf
            answer = 0;
            break;
        }
        draw_modal_scene_background();
        draw_window(-1, x, BOX_Y, w, BOX_H);
        draw_text(x + 20, 349, question, 255, 255, 255, g_font_main);
        draw_text(x + 20, 369, second, 255, 255, 255, g_font_main);
        if (g_mouse_idle == 0 && g_mouse_y >= CHOICE_Y && g_mouse_y <= CHOICE_Y + 13) {
            // The ten pixels between the two areas leave the cursor where it was.
            if (g_mouse_x >= x + 20 && g_mouse_x <= x + 59) cursor = 0;
            if (g_mouse_x >= x + 70 && g_mouse_x <= x + 109) cursor = 1;
        }
        draw_choice(x + 20, "はい", cursor == 0);
        draw_choice(x + 70, "いいえ", cursor == 1);
        end_frame();

        const int current = cursor == 0 ? 1 : 0;
        if (mouse_clicked(MOUSE_LEFT)) {
            answer = current;
        } else if (mouse_clicked(MOUSE_RIGHT)) {
            answer = 0;
        } else if (key_pressed(KEYREC_RETURN, PRESS_ONCE) || key_pressed(KEYREC_F, PRESS_ONCE) ||
                   pad_pressed(PRESS_ONCE, PAD_B)) {
            answer = current;
        } else if (key_pressed(KEYREC_ESCAPE, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_START)) {
            // Escape also asks the menus behind this box to close, while E and the right button
            // only answer no.
            g_close_menus = 1;
            answer = 0;
        } else if (key_pressed(KEYREC_E, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_A)) {
            answer = 0;
        } else {
            // The single | calls all four tests even after one succeeds.
            const bool left = key_pressed(KEYREC_LEFT, PRESS_ONCE) | key_pressed(KEYREC_A, PRESS_ONCE) |
                              pad_pressed(PRESS_ONCE, PAD_LEFT) | pad_pressed(PRESS_ONCE, PAD_LSTICK_LEFT);
            const bool right = key_pressed(KEYREC_RIGHT, PRESS_ONCE) | key_pressed(KEYREC_D, PRESS_ONCE) |
                               pad_pressed(PRESS_ONCE, PAD_RIGHT) | pad_pressed(PRESS_ONCE, PAD_LSTICK_RIGHT);
            // Left and right together cancel out; with two choices either direction just flips the
            // cursor.
            if (left != right) {
                cursor = 1 - cursor;
                // Switches to key mode, otherwise a pointer resting on a choice would undo the
                // move in the next frame.
                g_mouse_idle = 1;
                play_se(SE_CURSOR, SE_MODE_NORMAL);
            }
        }
    }
    if (answer < 0) return 0;  // quitting: nothing is paid
    play_se(answer == 1 ? SE_CONFIRM : SE_CANCEL, SE_MODE_NORMAL);
    // Also reached with the 0 given by closing the menus, so in INFL_MODE_ORDER that exit counts
    // as a refusal.
    settle_infl_answer(mode, answer, price);
    update_input();  // the closing press is consumed before the caller's next test
    return answer;
}
