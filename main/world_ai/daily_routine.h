// The daily routine of the world's characters: sleep, meals and facing.
#pragma once

// Turns an idle character whose facing is not held.
void face_idle_direction(int character);

// ---- needed by the AI tick (the daily routine's own functions)
// Each returns 1 when it took the character's turn.
int go_to_sleep(int character);
int consider_meal(int character);
int eat_own_food(int character);
// Keeps the party of a sleeping character (activity kind 3, 4 or 5) asleep or wakes it.
int set_party_activity(int activity_kind, int character);
int run_idle_routine(int character);
