#include "campaigns/advice.h"

// PLACEHOLDER: is_master_or_ruler of the advice; answers no yet.
int is_master_or_ruler(int character, int other) {
    (void)character;
    (void)other;
    return 0;
}

// PLACEHOLDER: show_advice_menu of the advice; shows nothing yet.
void show_advice_menu(int adviser, int superior) {
    (void)adviser;
    (void)superior;
}
