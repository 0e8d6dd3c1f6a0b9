// Small drawing and input pieces shared by the screens: the panel button, the gauge,
// the caption box, the hover text, the modal quantity entry and the date and play-time
// texts. The drawing pieces keep no state: hover is reported through an int (the hover
// cell) that the calling screen owns.
#pragma once

// Returns 1 when the button is highlighted (kinds 0, 11, 12), else 0. colour RRRGGGBBB;
// kind 0 / 11 / 12 / 1 / 2 / -1; style 0 (main font, 42 high) or 1 (small font, 30 high);
// value > 0 draws a red fill of value / max.
int draw_menu_button(int colour, int y, const char* text, int x, int width, int kind, int* hover, int index,
                     int style, int value, int max);
// A horizontal gauge of value / max; type 0 framed, 1 gege02 without frame, 2 without
// frame, 3 and 4 the left and right halves of a split gauge; state 0 no background, 1 grey,
// 2 red, 99 in r, g, b. picture_kind is accepted for the callers' sake and not used.
void draw_gauge(int picture_kind, int x, int y, int blend, int width, int height, int alpha, int r, int g,
                int b, int type, int state, int value, int max);
// A one-line caption box; align 1 centres it within width, align 2 right-aligns it.
void draw_caption_box(int y, int x, const char* text, int width, int align);
// A hover-sensitive text; font 0 main, 2 title. Writes index + 1 into *chosen while
// highlighted.
void draw_hover_text(int font, int x, const char* text, int y, int* hover, int* chosen, int style, int index);
// The modal quantity entry: the entered number, value when cancelled, 0 when quitting.
int input_number(int value, int min, int max);
// "2026/ 3/ 5 14:07:09"; minute or second -1 leaves that part out. buf holds 256 bytes.
void format_date_time(int year, int month, int day, int hour, int minute, int second, char* buf);
// "007:05:09". buf holds 256 bytes.
void format_play_time(int hours, int minutes, int seconds, char* buf);

// The six-digit spinner of input_number, exposed for its tests.
struct NumberSpinner {
    int digits[6];     // position 0 the hundred-thousands, 5 the units
    int max_digit[6];  // 0 for positions that are not shown
    int highest;       // the highest shown position
};
void spinner_init(NumberSpinner* s, int number, int max);
int spinner_value(const NumberSpinner* s);
void spinner_set(NumberSpinner* s, int number);
void spinner_raise(NumberSpinner* s, int position);                 // with carry
void spinner_lower(NumberSpinner* s, int position);                 // with borrow
void spinner_step_wrap(NumberSpinner* s, int position, int delta);  // arrows: no carry
