#include "world_ai/persuasion_errands.h"

// PLACEHOLDER: run_encounter_check of the encounters; no encounter yet.
int run_encounter_check(int character) {
    (void)character;
    return 0;
}
// PLACEHOLDER: send_escorts_home of the escorts; keeps the followers yet.
int send_escorts_home(int character) {
    (void)character;
    return 0;
}
// PLACEHOLDER: run_persuasion_task of the persuasion errands; nothing yet.
int run_persuasion_task(int character) {
    (void)character;
    return 0;
}
// PLACEHOLDER: run_envoy_task of the envoy errands; nothing yet.
int run_envoy_task(int character) {
    (void)character;
    return 0;
}
// PLACEHOLDER: try_raise_escort_on_the_way of the escorts; raises none yet.
int try_raise_escort_on_the_way(int character, int destination) {
    (void)character;
    (void)destination;
    return 0;
}
// PLACEHOLDER: raise_escort_at_place of the escorts; raises none yet.
int raise_escort_at_place(int character) {
    (void)character;
    return 0;
}
