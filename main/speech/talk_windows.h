// Talk windows: a window frame with the speaker's portrait on the left and his line in a
// speech balloon beside it; the modal single line; the text of a battle speech balloon.
//
// Text convention: a text equal to "0" means no text is given: the window composes the
// line of the situation (compose_line) and uses the face code it returns; any other text
// is shown as it stands (at most 255 bytes are kept) with the caller's face code. Every
// window fills the "@m" text with the speaker's name and the "@k" text with his form of
// address toward the listener before it draws.
#pragma once

// Window geometry (screen pixels).
constexpr int TALK_WINDOW_AT_W = 350;
constexpr int TALK_WINDOW_AT_H = 95;
constexpr int TALK_WINDOW_X = 5;
constexpr int TALK_WINDOW_Y = 5;
constexpr int TALK_WINDOW_W = 400;
constexpr int TALK_WINDOW_H = 75;
constexpr int TALK_LINE_X = 362;
constexpr int TALK_LINE_Y = 324;
// Sprite frame of a character used as his portrait.
constexpr int PORTRAIT_SPRITE_FRAME = 3;

// Draws one frame's worth of a talk window at (x, y), 350 x 95: the frame, the speaker's
// portrait and its shadow (scaled by his portrait scale, capped at 100 %; a picture wholly
// off the screen or a missing one is not drawn) and the line in balloon style face + 11
// at the balloon step (0 .. 6, open at 6). situation is used only with the text "0".
void show_talk_window_at(int speaker, int listener, const char* text, int face, int situation, int x, int y,
                         int step);

// The talk window at the top left (5, 5, 400 x 75), 30 characters a line. Always composes
// the situation's line; the text is drawn only for a situation above 0, otherwise only the
// frame and the portrait.
void show_talk_window(int speaker, int listener, int situation, int step);

// Modal: shows the speaker's text (or "0", see above) in a talk window at (362, 324) over
// the running scene, the balloon opening over the first six frames, until the player
// dismisses it (a right or left click, Enter, F, pad B, Space, Escape, E or pad A by their
// bindings, each once per press) or the program quits.
void show_talk_line(int speaker, const char* text, int face);

// Draws a battle line in a balloon anchored at (x, y): 15 characters a line, dark grey,
// balloon style face + 1, at the balloon step; a text of 29 bytes or fewer sits 7 pixels
// higher. Note the y, x order.
void draw_speech_bubble_text(int y, const char* text, int x, int font, int face, int step);
