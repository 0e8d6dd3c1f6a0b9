#include "talk/spot_events.h"

// PLACEHOLDER: run_spot_event of the spot events code; nothing happens yet.
void run_spot_event() {}
