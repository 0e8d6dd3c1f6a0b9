// The Infl price of refusing an order or giving advice to a superior, and what answering
// the Infl question costs.
#pragma once

constexpr int INFL_PRICE_MIN = 10;
constexpr int INFL_PRICE_MAX = 9999;

// Modes of the Infl question: which answer costs the price.
constexpr int INFL_MODE_ORDER = 0;   // an order from a superior: "いいえ" refuses and pays
constexpr int INFL_MODE_ADVICE = 1;  // advice or a request: "はい" pays

// The price, 10..9999, that payer pays toward other for an action of list price base:
// base x F / 100 with F = 100 - (affinity - 500) / 12 lowered by the kin cut of their
// relation (parent or child 15, sibling or other relative 5, the parent pair link 10).
// Ids outside 1..2999 read as strangers (affinity 500, no kin).
int compute_infl_price(int payer, int other, int base);
// The price factor F in percent for one relation cell.
int infl_price_factor(int relation_cell);

// The second line of the question: "拒否に必要なInfl：" (mode 0) or "必要なInfl：" (mode 1),
// the price, "　現在のInfl：" and the current Infl. out holds 128 bytes.
void format_infl_question_line(int mode, int price, int current_infl, char* out);
// Settles an answer (1 "はい", 0 "いいえ") of the question in mode: when it is the costly
// one, the player's Infl falls by the price (not below 0, Achiev unchanged) and the log
// says so in white. Returns 1 when Infl was paid.
int settle_infl_answer(int mode, int answer, int price);
