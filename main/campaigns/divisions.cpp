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

// ---- needed by the AI tick; the divisions' real body replaces this.
// PLACEHOLDER: is_player_division_ready of the divisions; never ready yet.
int is_player_division_ready(int task) {
    (void)task;
    return 0;
}
