/*
 * Draws speech windows for a character: a frame, a scaled portrait with a shadow, and a line of
 * text in a balloon. The two talk window functions draw one frame per call: they prepare the line
 * in a local buffer, gather positions in a layout and pass it to shared portrait and text helpers,
 * while the caller advances the balloon step. The modal function is such a caller, looping over
 * one of them until a press or the end of the frame loop. The battle balloon uses no layout and
 * draws only text.
 */
#include "speech/talk_windows.h"

#include <cstring>

#include "kit.h"
#include "shell/boxes.h"
#include "shell/text_buffers.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/window_frames.h"
#include "speech/line_composer.h"
#include "state/characters.h"
#include "state/digits.h"

namespace {

constexpr int LINE_COLOUR = 30;  // dark grey text in the balloons
constexpr int TALK_STYLE_BASE = 11;
constexpr int BATTLE_STYLE_BASE = 1;
constexpr int SHADOW_BLEND = 105;
// A picture whose centre lies beyond these is off the screen of a framed window.
constexpr int OFF_SCREEN_X = 1344;
constexpr int OFF_SCREEN_Y = 1088;

struct TalkWindowLayout {
    int portrait_x, portrait_y;
    int text_x, text_y;
    int chars_per_line;
    bool test_far_edges;  // also skip pictures whose centre lies beyond 1344, 1088
};

// One scale of a portrait, in percent, kept within 0 .. 100.
int talk_scale(int percent) { return percent < 0 ? 0 : (percent > 100 ? 100 : percent); }

void draw_portrait_picture(int graph, int cx, int cy, double sx, double sy, int trans,
                           const TalkWindowLayout& at) {
    int w = 0, h = 0;
    if (GetGraphSize(graph, &w, &h) == -1) return;
    // The picture reaches half its scaled size from the centre, but the whole size is tested: 100
    // pixels wide at 50 percent, it is skipped only when cx is below -50.
    if (cx + w * sx < 0 || cy + h * sy < 0) return;
    if (at.test_far_edges && (cx > OFF_SCREEN_X || cy > OFF_SCREEN_Y)) return;
    DrawRotaGraph3(cx, cy, w / 2, h / 2, sx, sy, 0.0, graph, trans, 0);
}

// The portrait's shadow (subtracted, one pixel down and right) and the portrait itself.
void draw_talk_portrait(int speaker, const TalkWindowLayout& at) {
    if (!is_character_id(speaker)) return;
    const int graph = g_character_sprites[speaker][PORTRAIT_SPRITE_FRAME];
    const int scale = g_characters[speaker].portrait_scale;
    // The scale word holds the width percent in its millions and the height percent in its
    // thousands: 80120000 gives 80 and 120, capped to 0.8 and 1.0.
    const double sx = talk_scale(millions_part(scale)) / 100.0;
    const double sy = talk_scale(thousands_group(scale)) / 100.0;
    // The shadow goes first, since drawn later it would darken the portrait. DxLib keeps a blend
    // mode until it is changed, hence the reset between the two.
    SetDrawBlendMode(DX_BLENDMODE_SUB, SHADOW_BLEND);
    draw_portrait_picture(graph, at.portrait_x + 1, at.portrait_y + 1, sx, sy, FALSE, at);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    draw_portrait_picture(graph, at.portrait_x, at.portrait_y, sx, sy, TRUE, at);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}

void draw_talk_text(const char* line, int face, int step, const TalkWindowLayout& at) {
    draw_text_box(at.chars_per_line, at.text_y, at.text_x, line, LINE_COLOUR, LINE_COLOUR, LINE_COLOUR,
                  g_font_main, face + TALK_STYLE_BASE, step);
}

bool is_compose_request(const char* text) { return text != nullptr && std::strcmp(text, "0") == 0; }

// A press that closes the single talk line, tested in this order.
bool talk_line_dismissed() {
    return mouse_clicked(MOUSE_RIGHT) || mouse_clicked(MOUSE_LEFT) ||
           key_pressed(KEYREC_RETURN, PRESS_ONCE) || key_pressed(KEYREC_F, PRESS_ONCE) ||
           pad_pressed(PRESS_ONCE, PAD_B) || key_pressed(KEYREC_SPACE, PRESS_ONCE) ||
           key_pressed(KEYREC_ESCAPE, PRESS_ONCE) || key_pressed(KEYREC_E, PRESS_ONCE) ||
           pad_pressed(PRESS_ONCE, PAD_A);
}

}  // namespace

void show_talk_window_at(int speaker, int listener, const char* text, int face, int situation, int x, int y,
                         int step) {
    refresh_line_placeholders(speaker, listener);
    char line[LINE_BUFFER_BYTES];
    if (is_compose_request(text)) {
        face = compose_line(line, speaker, listener, situation);
    } else {
        // A null text becomes an empty line, so the window is still drawn.
        copy_text_bounded(line, LINE_BUFFER_BYTES, text != nullptr ? text : "");
    }
    const TalkWindowLayout at{x + 25, y + 45, x + 40, y + 90, 20, true};
    draw_window(-1, x, y, TALK_WINDOW_AT_W, TALK_WINDOW_AT_H);
    draw_talk_portrait(speaker, at);
    draw_talk_text(line, face, step, at);
}

void show_talk_window(int speaker, int listener, int situation, int step) {
    refresh_line_placeholders(speaker, listener);
    char line[LINE_BUFFER_BYTES];
    const int face = compose_line(line, speaker, listener, situation);
    const TalkWindowLayout at{30, 40, 45, 80, 30, false};
    draw_window(-1, TALK_WINDOW_X, TALK_WINDOW_Y, TALK_WINDOW_W, TALK_WINDOW_H);
    draw_talk_portrait(speaker, at);
    if (situation > 0) draw_talk_text(line, face, step, at);
}

void show_talk_line(int speaker, const char* text, int face) {
    int step = 0;
    FrameLoop frame;
    while (begin_frame(frame)) {
        draw_modal_scene_background();
        // The line is prepared anew on each pass, so "0" is composed again every frame, with
        // listener 0 and situation 0.
        show_talk_window_at(speaker, 0, text, face, 0, TALK_LINE_X, TALK_LINE_Y, step);
        end_frame();
        // Tested after drawing, so a press can close the line before the balloon is fully open.
        if (talk_line_dismissed()) {
            // Input is polled once more so that the caller does not start from the state that held
            // the closing press.
            update_input();
            return;
        }
        if (step < BALLOON_OPEN_STEP) ++step;
    }
}

void draw_speech_bubble_text(int y, const char* text, int x, int font, int face, int step) {
    if (text == nullptr) text = "";
    // Integer division puts the limit between 29 and 30 bytes: 29 / 2 is 14 and moves up, 30 / 2
    // is 15 and stays.
    if (static_cast<int>(std::strlen(text)) / 2 <= 14) y -= 7;
    draw_text_box(15, y, x, text, LINE_COLOUR, LINE_COLOUR, LINE_COLOUR, font, face + BATTLE_STYLE_BASE,
                  step);
}
