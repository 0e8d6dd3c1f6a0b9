// Window frames and bars drawn from the window-skin pictures (g_window_skins): the
// standard window, the speech-balloon frame with its opening and closing steps, the frame
// of 14-pixel pieces, the second window style, and two bars stretched from three pieces.
// Colours and opacities come from settings words 16, 17, 19, 20, 23, 25 and 26, each with
// a built-in value for -1. Every function leaves the draw brightness at white.
#pragma once

// Skin indices of g_window_skins used here.
constexpr int SKIN_BALLOON_PIECES = 2;  // fwind00: 19-pixel corners and edges
constexpr int SKIN_BALLOON_WHOLE = 3;   // fwind01: one picture over the whole balloon
constexpr int SKIN_BALLOON_FILL = 4;    // fwind02: balloon fill and the growing balloon
constexpr int SKIN_FRAME_14PX_0 = 5;    // wind02
constexpr int SKIN_FRAME_14PX_1 = 6;    // wind03
constexpr int SKIN_BAR = 7;             // wind04: left cap, middle, right cap
constexpr int SKIN_WINDOW_FILL = 8;     // wind05
constexpr int SKIN_WINDOW_BORDER = 9;   // wind06
constexpr int SKIN_PANEL = 10;          // wind07

// The standard window over (x, y)-(x + w, y + h). alpha -1 takes window_alpha.
void draw_window(int alpha, int x, int y, int w, int h);
// The speech-balloon frame: step 6 open, 0..5 growing, 10..15 shrinking; style 0, 10, 20,
// 30, 40 (pieces) or 1, 11, 21, 31, 41 (one picture); the tens digit says where it grows from.
void draw_balloon_frame(int step, int style, int x, int y, int w, int h);
// Frame 0 (skin 5) or 1 (skin 6) of 14-pixel pieces; blend is a picture blend kind.
void draw_frame_14px(int frame, int alpha, int blend, int x, int y, int w, int h);
// The second window style (buttons and tabs).
void draw_panel(int x, int y, int w, int h);
// A tinted bar: colour RRRGGGBBB or -1 (bar_tint), alpha or -1 (bar_alpha).
void draw_tinted_bar(int colour, int alpha, int blend, int x, int y, int w, int h);
// The selection highlight bar: blend -1 is kind 5 (add), alpha -1 highlight_alpha,
// colour -1 highlight_tint.
void draw_bar(int blend, int alpha, int colour, int x, int y, int w, int h);

// The balloon's size in per cent of its box at a step (0 when nothing is shown).
int balloon_step_percent(int step);
