#include "campaigns/advice.h"

// PLACEHOLDER: show_advice_menu of the advice; shows nothing yet.
void show_advice_menu(int adviser, int superior) {
    (void)adviser;
    (void)superior;
}
