#include "government/development_orders.h"

// PLACEHOLDER: choose_development_work of the development orders; orders nothing yet.
void choose_development_work(int player, int partner, int mode) {
    (void)player;
    (void)partner;
    (void)mode;
}
