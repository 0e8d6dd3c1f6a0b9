// The player's promotion screen (昇格) and order-cancelling screen (中止) of the domain
// command menu.
#pragma once

// Lists the player's vassals (those due for a promotion selectable) and promotes the chosen
// one after a question, again and again until cancelled.
void show_promotion_screen();

// Lists the player's vassals on a task and cancels the chosen one's task after a question;
// with none, says so.
void show_cancel_order_screen();
