// Meals at eateries and inns, and the daily lunch box.
#pragma once

// The customer orders a meal from the keeper: 1 when served.
int order_meal(int customer, int keeper);

// The customer takes today's lunch box from the keeper.
void take_lunch_box(int customer, int keeper);
