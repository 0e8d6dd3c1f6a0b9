// Meals and lunch boxes: one food item for every member of the customer's party, cooked by
// the cook's skill or the place's Food development, eaten at once or packed.
#pragma once

constexpr int MEAL_PRICE_EATERY = 30;  // Gold a member at an eatery (the player's order)
constexpr int MEAL_PRICE_AI = 50;      // Gold a member in price mode 1
constexpr int MEAL_PRICE_FREE = 0;     // price mode 0: nothing charged
constexpr int MEAL_PRICE_CHARGED = 1;  // price mode 1: 50 Gold a member
constexpr int MEAL_PRICE_QUIET = 2;    // price mode 2: free and without the eating exchange
constexpr int SHARED_BAG_LIMIT = 100;

// The food item type of a meal of quality q.
int meal_food_type(int quality);

// The quality of a meal cooked by cook (0 none) for a customer standing at location.
int meal_quality(int cook, int location);

// The player's order of a meal from the keeper he talks to: kitchens serve only their own
// force, eateries (building kinds 5, 6, 14) charge 30 Gold a member, kind 8 is free.
// 1 when served, 0 otherwise.
int order_meal(int customer, int keeper);

// Serves one food item for each member of the customer's party: take_away 0 eats it at once
// (and feeds the member's soldier units), 1 packs it into the shared bag while it has room.
// Price mode 1 takes 50 Gold a member, never below 0 Gold.
void serve_meal(int customer, int cook, int price_mode, int take_away);

// The daily free lunch box: one packed food item a member; refused when the shared bag is full.
void take_lunch_box(int customer, int keeper);
