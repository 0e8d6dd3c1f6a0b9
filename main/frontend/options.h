// The options screen: ten settings of g_settings, each stepped through its values by
// choosing its row. Changes take effect in memory at once (music is switched on or off
// immediately) and reach favorite\prefs.dat with the next save.
#pragma once

constexpr int OPTION_ROW_COUNT = 10;

// The g_settings word of each row, in screen order.
constexpr int OPTION_ROW_WORDS[OPTION_ROW_COUNT] = {2, 3, 13, 22, 8, 4, 12, 27, 18, 14};

// The value a row's word takes when the row is chosen: the next one, 0 after the row's
// largest, the largest for a negative word.
int next_option_value(int row, int value);
// The text shown for a row's value; "" for a value outside the row's list.
const char* option_value_text(int row, int value);

// The modal screen over a snapshot of the screen as it was. No result; leaves
// g_close_menus as it found it.
void show_options();
