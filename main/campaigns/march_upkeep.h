// March provisions: the Medical stock applied to a march party and its units, and the Food
// and Medical a march leader buys from his home place.
#pragma once

constexpr int PROVISIONS_FOOD_DAY_PRICE = 300;  // Gold a Food day on the provisions screen
constexpr int PROVISIONS_DOSE_PRICE = 500;      // Gold a Medical dose
constexpr int PROVISIONS_LIMIT = 30;            // Food days or doses a march may hold

// Applies one dose of the leader's Medical stock to every member of his party and to his
// first 16 units; nothing without stock.
void use_march_medicine(int leader);
// The player's provisions screen while he leads a march: buys Food days and Medical doses
// for his march, paid by his home place.
void show_provisions_screen(int leader);
// Pays food_days x 300 + medical x 500 Gold of the leader's home place and adds the stock
// (new items when he has none). The caller checks the Gold.
void buy_march_provisions(int food_days, int leader, int medical);

// The stock held now: rations of the Food item, doses of the Medical item (0 without one).
int march_food_rations(int leader);
int march_medical_doses(int leader);
