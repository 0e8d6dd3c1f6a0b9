// Gold given to territories: a donation to one's superior (mode 0) and a payment of one's own
// Gold into a territory (mode 1).
#pragma once

constexpr int DONATION_TO_SUPERIOR = 0;
constexpr int DONATION_INTO_TERRITORY = 1;
constexpr int DONATION_MIN = 1000;
constexpr int DONATION_MAX = 10000;
constexpr int DONATION_FAVOUR_MIN = 2000;  // smaller donations win no affinity or reputation
constexpr int LINE_DONATION_THANKS = 186;

// The player's donation: the amount (1000..10000, at most his Gold), the question and, on
// "はい", the Gold moved to the recipient's home place; in mode 0 the recipient thanks him
// (line 186) and the favour of the amount follows.
void donate_gold(int mode, int giver, int recipient);

// The place the recipient's Gold goes to: the castle or town of his home, 0 none.
int donation_place(int recipient);
// Moves n Gold from the giver (kept within 0..999999) to the recipient's home place (kept
// within 0..9999999), with sound 94 and "<n>を寄付しました。" (mode 0) or "<n>入金しました。"
// (mode 1) in the log. 0 (nothing moved) for n below 1000, n above the giver's Gold, or a
// recipient without a home place.
int move_donated_gold(int mode, int giver, int recipient, int n);
// The affinity the recipient gains toward the giver for n Gold: ((n - 2000) / 400) x h / 100, at
// least 1, with h = Cha + 50 (+ 60 with trait 44) and 15 more with trait 78; 0 below 2000.
int donation_affinity_gain(int giver, int n);
// The reputation grade (fame = the grade, merit 3, 5, 7, 8) of n Gold: 1 below 3000, 2 below
// 5000, 3 below 8000, else 4; 0 below 2000.
int donation_reputation_grade(int n);
// The favour of a donation of n to the superior: affinity and reputation from 2000 Gold on.
void apply_donation_favour(int giver, int recipient, int n);
