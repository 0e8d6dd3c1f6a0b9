// What the corps leader, territory management and aide screens share: a row of buttons
// under a small title window, the official's talk window, their keys, and the character
// list chooser over a packed candidate list.
#pragma once

#include "field/scene/character_list.h"

struct OrderButton {
    int x;
    const char* label;
    int greyed;
    int situation;  // talk situation while the cursor is on it
};

// Draws one frame of an order screen: background, status panel, minimap, the buttons at
// y 368 and the official's talk window. Returns the button under the pointer + 1, 0 none,
// or ORDER_SCREEN_LOG_HOVER for "ALL" of the status panel.
constexpr int ORDER_SCREEN_LOG_HOVER = 99999;
int draw_order_buttons(const OrderButton* buttons, int count, int cursor);
// Reads one frame's input. Returns the pressed button index, -1 none, -2 leave.
int read_order_input(int hover, int count, int& cursor);
// Advances the talk step as the cursor's situation stays, resets it when it changes.
void step_talk(int situation, int& shown, int& step);
// The list of candidates ListEntry[] of fixed capacity (filled by the caller) and its chooser.
extern ListEntry g_order_candidates[CHARACTER_LIST_CAPACITY + 1];
int show_order_candidates(ListState& state, int column);
// The 32-byte name of a character drawn at x, y.
void draw_order_name(int x, int y, int c);
