// Spot events: one-time appearances of fixed characters at certain places.
#pragma once

// Runs after a map is entered.
void run_spot_event();
