// The Infl question: the yes/no box that shows the Infl at stake beside the player's own.
#pragma once

// Asks question with a second line giving the price and the player's current Infl, the
// cursor starting on "はい"; 1 for "はい", 0 for "いいえ" and when the game quits. Mode
// INFL_MODE_ORDER (0): "いいえ" refuses the order and costs the price; INFL_MODE_ADVICE (1):
// "はい" costs it. The costly answer takes the price from the player's Infl (not below 0)
// and logs it; nothing is paid on a quit. The box is at least 350 pixels wide, centred.
int ask_infl_confirm(const char* question, int price, int mode);
// The box's width for a question: its drawn width in the main font + 40, at least 350.
int infl_confirm_width(const char* question);
