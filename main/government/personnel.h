// Promotions and ordered development work.
#pragma once

#include "government/development_work.h"  // apply_development_work

// 1 promotion due, 2 demotion due, 0 none.
int check_promotion_due(int promoter, int character);
// Carries out a promotion or demotion with its messages.
void apply_promotion(int mode, int promoter, int character);

// The promotion screen of the domain command menu.
void show_promotion_screen();
// The screen that cancels orders given to vassals.
void show_cancel_order_screen();
