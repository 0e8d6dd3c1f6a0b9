#include "talk/scripted_events.h"

// PLACEHOLDER: check_scripted_events of the scripted dungeon events; no scene yet.
void check_scripted_events() {}
