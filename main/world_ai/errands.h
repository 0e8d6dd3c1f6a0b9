// The errand tasks of the world AI (task kinds 130 to 133): patrols, summons, letters and
// robber hunts. Each returns 1 when it took the character's turn; all return 0 outside the
// hours 9 to 22.
#pragma once

int run_errand_task(int character);
int run_patrol_errand(int character);
int run_summons_errand(int character);
int run_letter_errand(int character);
int run_robber_hunt(int character);
