#include "campaigns/donations.h"

// PLACEHOLDER: donate_gold of the donations; moves no Gold yet.
void donate_gold(int mode, int character, int other) {
    (void)mode;
    (void)character;
    (void)other;
}
