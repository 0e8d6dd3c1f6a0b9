// Inns, beds and sleep.
#pragma once

// Sleeps in a bed object; 1 when slept, 0 when cancelled.
int sleep_in_bed(int sleeper, int bed);
