#include "campaigns/escorts.h"

// PLACEHOLDER: show_escort_menu of the escorts; shows nothing yet.
void show_escort_menu(int character, int partner) {
    (void)character;
    (void)partner;
}
