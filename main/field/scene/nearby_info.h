// The nearby information screen.
#pragma once

// The modal list of characters and divisions near the player.
void run_nearby_info();
