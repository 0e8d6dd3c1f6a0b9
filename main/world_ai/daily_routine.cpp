#include "world_ai/daily_routine.h"

// PLACEHOLDER: face_idle_direction of the daily routine; leaves the facing as it is.
void face_idle_direction(int character) { (void)character; }

// ---- needed by the AI tick; the daily routine's real bodies replace these.
// PLACEHOLDER: go_to_sleep of the daily routine; never sleeps yet.
int go_to_sleep(int character) {
    (void)character;
    return 0;
}
// PLACEHOLDER: consider_meal of the daily routine; never eats yet.
int consider_meal(int character) {
    (void)character;
    return 0;
}
// PLACEHOLDER: eat_own_food of the daily routine; never eats yet.
int eat_own_food(int character) {
    (void)character;
    return 0;
}
// PLACEHOLDER: set_party_activity of the daily routine; leaves the party as it is.
int set_party_activity(int activity_kind, int character) {
    (void)activity_kind;
    (void)character;
    return 0;
}
// PLACEHOLDER: run_idle_routine of the daily routine; does nothing yet.
int run_idle_routine(int character) {
    (void)character;
    return 0;
}
