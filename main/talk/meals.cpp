#include "talk/meals.h"

// PLACEHOLDER: order_meal of the meals; nothing is served yet.
int order_meal(int customer, int keeper) {
    (void)customer;
    (void)keeper;
    return 0;
}

// PLACEHOLDER: take_lunch_box of the meals; hands out nothing yet.
void take_lunch_box(int customer, int keeper) {
    (void)customer;
    (void)keeper;
}
