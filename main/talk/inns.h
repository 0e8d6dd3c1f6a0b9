// Inns, beds and sleep.
#pragma once

// Sleeps in a bed object; 1 when slept, 0 when cancelled.
int sleep_in_bed(int sleeper, int bed);

// The player's party stays the night at the innkeeper's: 1 when it slept.
int stay_at_inn(int innkeeper);
