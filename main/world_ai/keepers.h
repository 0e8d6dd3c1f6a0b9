// Shop and guild keepers tending their shops.
#pragma once

// The keeper's hourly turn at his shop (jobs 2 .. 6, 9 and 15).
void run_keeper_ai(int keeper);
