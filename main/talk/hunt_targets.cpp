#include "talk/hunt_targets.h"

// PLACEHOLDER: update_hunt_targets of the hunt targets code; nothing yet.
void update_hunt_targets() {}

// PLACEHOLDER: collect_battle_kills of the quests; no kill is credited to a running task yet.
void collect_battle_kills(int beaten_side, int other_side) {
    (void)beaten_side;
    (void)other_side;
}
