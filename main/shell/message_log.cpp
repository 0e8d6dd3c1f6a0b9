/*
 * Keeps messages as fixed-width text rows with a parallel row of stamp ints, and draws them as a
 * short panel or in a modal window. add_log_message fills the lowest free row; once the 70 usable
 * rows are taken it moves them up by one and writes at the end, so row order is age order. Whether
 * a row is in use is held in its text, which the appending and drawing code test through
 * line_is_free. Text and stamp share a row index and have to move together.
 */
#include "shell/message_log.h"

#include <cstdio>
#include <cstring>

#include "kit.h"
#include "shell/boxes.h"
#include "shell/text_buffers.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/sound_effects.h"
#include "shell/run_state.h"
#include "shell/window_frames.h"
#include "state/field.h"

// Static storage begins as zero bytes, which line_is_free would count as used rows, so the
// initialiser at the end of the file runs clear_message_log during static initialisation.
char g_message_log[MESSAGE_LOG_ROWS][MESSAGE_LOG_BYTES];
int g_message_log_stamps[MESSAGE_LOG_ROWS][MESSAGE_LOG_STAMP_INTS];

namespace {

// The comparison covers the terminator of "0", so an empty text or "05" counts as a used row.
bool line_is_free(int row) { return std::strncmp(g_message_log[row], "0", MESSAGE_LOG_BYTES) == 0; }

void write_line(int row, const char* text, int colour) {
    copy_text_bounded(g_message_log[row], MESSAGE_LOG_BYTES, text, MESSAGE_LOG_BYTES);
    int* stamp = g_message_log_stamps[row];
    stamp[LOG_STAMP_MONTH] = g_clock_month;
    stamp[LOG_STAMP_DAY] = g_clock_day;
    stamp[LOG_STAMP_HOUR] = g_clock_hour;
    stamp[LOG_STAMP_MINUTE] = g_clock_minute;
    stamp[LOG_STAMP_COLOUR] = colour;
}

unsigned int colour_of(int row) {
    // Splits the packed decimal colour: 255155100 gives red 255, green 155 and blue 100.
    int c = g_message_log_stamps[row][LOG_STAMP_COLOUR];
    return GetColor(c / 1000000, c % 1000000 / 1000, c % 1000);
}

// A line as a terminated string (a loaded line may fill its whole width).
void line_text(int row, char* out) {
    copy_text_bounded(out, MESSAGE_LOG_BYTES, g_message_log[row], MESSAGE_LOG_BYTES);
}

}  // namespace

void clear_message_log() {
    for (int i = 0; i < MESSAGE_LOG_ROWS; ++i) {
        std::memset(g_message_log[i], 0, MESSAGE_LOG_BYTES);
        g_message_log[i][0] = '0';
        std::memset(g_message_log_stamps[i], 0, sizeof g_message_log_stamps[i]);
    }
}

void add_log_message(int kind, const char* text) {
    int colour = 0;
    switch (kind) {
        case LOG_KIND_EVENT: colour = 255255255; break;
        case LOG_KIND_FAILURE: colour = 255155155; break;
        case LOG_KIND_GAIN: colour = 155155255; break;
        case LOG_KIND_DUTY: colour = 155255155; break;
        default: colour = 0; break;
    }
    // A null text still takes a row, as a blank stamped line.
    if (text == nullptr) text = "";
    for (int row = 0; row < MESSAGE_LOG_LINES; ++row) {
        if (line_is_free(row)) {
            write_line(row, text, colour);
            return;
        }
    }
    // Copying from the low end moves each row before it is overwritten; row 0 is lost. Stamp ints
    // after the colour do not travel with the text.
    for (int i = 1; i < MESSAGE_LOG_LINES; ++i) {
        std::memcpy(g_message_log[i - 1], g_message_log[i], MESSAGE_LOG_BYTES);
        for (int k = 0; k <= LOG_STAMP_COLOUR; ++k)
            g_message_log_stamps[i - 1][k] = g_message_log_stamps[i][k];
    }
    write_line(MESSAGE_LOG_LINES - 1, text, colour);
}

void format_log_stamp(int row, char* buf) {
    const int* s = g_message_log_stamps[row];
    // Each % 100 leaves at most two digits and a minus sign, so the longest result is 15
    // characters plus the terminator, exactly the 16 bytes allowed.
    std::snprintf(buf, 16, "%2d/%2d %02d:%02d", s[LOG_STAMP_MONTH] % 100, s[LOG_STAMP_DAY] % 100,
                  s[LOG_STAMP_HOUR] % 100, s[LOG_STAMP_MINUTE] % 100);
}

void draw_log_panel() {
    int count = 0;
    for (int row = 0; row < MESSAGE_LOG_LINES; ++row)
        if (!line_is_free(row)) ++count;
    if (count > MESSAGE_LOG_PANEL_LINES) count = MESSAGE_LOG_PANEL_LINES;
    // y is the baseline row of the newest line, and the loop climbs 10 pixels per older one. Three
    // lines start at 675 and end at 655; ten run from 745 to 655, so the top line stays at 655.
    int y = count < MESSAGE_LOG_PANEL_LINES ? 645 + 10 * count : 745;
    int drawn = 0;
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    for (int row = MESSAGE_LOG_LINES - 1; row >= 0 && drawn < count; --row) {
        if (line_is_free(row)) continue;
        char stamp[16], text[MESSAGE_LOG_BYTES];
        format_log_stamp(row, stamp);
        line_text(row, text);
        DrawStringToHandle(180, y, stamp, GetColor(255, 255, 255), g_font_small, 0, FALSE);
        DrawStringToHandle(245, y, text, colour_of(row), g_font_small, 0, FALSE);
        y -= 10;
        ++drawn;
    }
}

void show_message_log() {
    int frozen = capture_back_screen();
    FrameLoop frame;
    while (begin_frame(frame)) {
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
        if (!g_quit_requested) DrawGraph(0, 0, frozen, FALSE);
        draw_tinted_bar(-1, 150, 6, 0, 0, 1024, 768);
        for (int row = 0; row < MESSAGE_LOG_LINES; ++row) {
            if (line_is_free(row)) continue;
            int y = 30 + 10 * row;
            char stamp[16], text[MESSAGE_LOG_BYTES];
            format_log_stamp(row, stamp);
            line_text(row, text);
            DrawStringToHandle(15, y, stamp, GetColor(255, 255, 255), g_font_small, 0, FALSE);
            // The dark copy, one pixel right and down, has to be drawn first to lie under the
            // coloured text as its shadow.
            DrawStringToHandle(81, y + 1, text, GetColor(35, 35, 35), g_font_small, 0, FALSE);
            DrawStringToHandle(80, y, text, colour_of(row), g_font_small, 0, FALSE);
        }
        end_frame();
        // Confirm and cancel inputs both close the window and differ only in the sound played.
        if (mouse_clicked(MOUSE_LEFT) || key_pressed(KEYREC_RETURN, PRESS_ONCE) ||
            pad_pressed(PRESS_ONCE, PAD_B)) {
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            break;
        }
        if (mouse_clicked(MOUSE_RIGHT) || key_pressed(KEYREC_ESCAPE, PRESS_ONCE) ||
            key_pressed(KEYREC_E, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_A)) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            break;
        }
    }
    // The screen that opened the log goes on in this frame: the press that closed the log
    // is not its own confirm or close.
    hold_back_inputs_fired_this_frame();
    DeleteGraph(frozen);
}

namespace {
// The log starts empty (every line free) before any world is built.
const bool g_message_log_starts_empty = (clear_message_log(), true);
}  // namespace
