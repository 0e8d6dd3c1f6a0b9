// The text toolkit: the modal one-line notice, the modal yes/no question, and the text box
// that draws a wrapped text with line breaks and text slots in a window, a speech
// balloon or no frame. Texts are Shift-JIS, walked in units of one full-width width each: a
// two-byte character, or two single-byte characters taken together (one alone before a
// two-byte character, a text code or the end).
//
// Text codes of draw_text_box (recognised where a unit starts):
//   "@n"  line break
//   "@m" "@k" "@e" "@w" "@p" "@a" "@i"  the text of the matching text slot
#pragma once

#include "shell/scene_background.h"
#include "shell/text_slots.h"

// Backgrounds of the modal boxes.
constexpr int BOX_BACKGROUND_SCENE = 0;   // the running scene redrawn each frame
constexpr int BOX_BACKGROUND_FROZEN = 1;  // the screen as it was, frozen and darkened

constexpr int NOTICE_FRAMES = 600;      // a notice closes by itself after these frames
constexpr int NOTICE_DEAF_FRAMES = 31;  // input is ignored during the first frames

constexpr int TEXT_BOX_MAX_BYTES = 2048;

// Text-box styles.
constexpr int TEXT_BOX_WINDOW = 0;
constexpr int TEXT_BOX_PLAIN = 99;
constexpr int BALLOON_OPEN_STEP = 6;

// A one-line modal notice; closes on confirm (from the 32nd frame on) or after 600 frames.
void show_notice(const char* text, int background);
// The modal "はい"/"いいえ" question: 1 for "はい", 0 for "いいえ" (and when quitting).
int ask_yes_no(const char* text, int background);

// Measured size of a text as draw_text_box lays it out: widest line w and height h.
struct TextBoxSize {
    int w;
    int h;
};
TextBoxSize measure_text_box(int chars_per_line, const char* text, int font);
// Draws text wrapped at chars_per_line characters in colour r, g, b and font, framed by
// style, at the balloon step (6 open; the text is drawn only then for balloon styles).
void draw_text_box(int chars_per_line, int y, int x, const char* text, int r, int g, int b, int font,
                   int style, int step);

// Frozen backgrounds: a copy of the current back screen (a 1024 x 768 picture), and its
// drawing darkened by a black box at alpha 105.
int capture_back_screen();
void draw_frozen_background(int picture);
