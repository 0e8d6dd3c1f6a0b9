// The call-up screen: the unit types a castle or town can field, with the price of the
// highlighted one, from which the lord raises new garrison units or the player proposes one.
#pragma once

#include "government/call_up_list.h"

constexpr int CALL_UP_MODE_LORD = 0;    // the lord raises the unit
constexpr int CALL_UP_MODE_ADVICE = 1;  // the player proposes a type to his lord for Infl

// Runs the screen for the place; returns 1 when a proposed type was raised (mode 1), else 0.
// A garrison of 100 units or a call-up capacity of 0 refuses the screen with a log line; it
// closes as soon as a raise reaches either limit, the scene leaves the field, on a quit or
// when every menu closes. In mode 1 the Infl is asked only while a unit row is free, and
// given back when the raise fails all the same.
int show_call_up_screen(int place, int mode);
// Draws the table of the list's page at (5, 101) with its page buttons; the row under the
// pointer becomes the cursor and reports hover = row + 1, the page buttons hover 300 and 301.
void draw_unit_type_table(int& hover, int& cursor, const CallUpEntry* list, const CallUpPager& pager);
// The cost window at (x, 401) of raising the type (promotion 0: 3 x cost Gold, 10 Resource)
// or promoting into it (promotion 1: cost Gold, 5 Resource), with the place's Gold, Resource
// and the store's stock of every material; a short material is drawn red.
void draw_unit_cost_panel(int promotion, int x, int place, int unit_type);
