#include "talk/hunt_targets.h"

// PLACEHOLDER: update_hunt_targets of the hunt targets code; nothing yet.
void update_hunt_targets() {}
