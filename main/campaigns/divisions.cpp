#include "campaigns/divisions.h"

// PLACEHOLDER: are_division_members_ready of the divisions; no division is ready yet.
int are_division_members_ready(int character, int include_self) {
    (void)character;
    (void)include_self;
    return 0;
}

// PLACEHOLDER: depart_division of the divisions; nothing departs yet.
void depart_division(int leader, int mode) {
    (void)leader;
    (void)mode;
}
