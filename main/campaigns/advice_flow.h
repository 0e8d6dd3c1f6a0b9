// The steps every advice of the player shares: the refusal with its warning, the Infl check
// and question, and the superior's agreement spoken to the adviser.
#pragma once

constexpr int SE_ADVICE_WARNING = 96;

// Sound 96 and the message in the failure colour.
void refuse_advice(const char* message);
// The Infl check and question of an advice: too little Infl refuses with "必要なInflが足りません。";
// otherwise the question with the price, "はい" paying it. 1 when paid.
int pay_for_advice(int adviser, int price, const char* question);
// The speaker says line to the listener; when the listener is the player the scene waits for
// his confirmation while the bubble lasts.
void say_and_wait(int speaker, int listener, int line);
