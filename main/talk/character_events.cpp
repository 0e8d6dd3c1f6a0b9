#include "talk/character_events.h"

// PLACEHOLDER: check_vassal_defies of the events code; no vassal defies yet.
int check_vassal_defies(int vassal, int mode) {
    (void)vassal;
    (void)mode;
    return 0;
}

// PLACEHOLDER: declare_independence of the events code.
void declare_independence(int character) { (void)character; }
