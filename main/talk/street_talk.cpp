#include "talk/street_talk.h"

#include "state/talk.h"

// PLACEHOLDER: try_open_castle_command_menu of the street talk code; opens nothing yet.
void try_open_castle_command_menu(int object, int character) {
    (void)object;
    (void)character;
}

// PLACEHOLDER: defeat_hunt_target of the quests; marks the task's target beaten, without the
// quest's messages and follow-ups.
void defeat_hunt_target(int task) {
    if (task < 1 || task > TASK_LAST) return;
    g_tasks[task].target_beaten = 1;
}

// ---- robber confrontations
// PLACEHOLDER: pick_party_persuader of street talk; nobody persuades yet.
int pick_party_persuader(int hunter) {
    (void)hunter;
    return 0;
}

// PLACEHOLDER: settle_persuaded_robber of street talk; settles nothing yet.
void settle_persuaded_robber(int task, int robber, int hunter, int mode) {
    (void)task;
    (void)robber;
    (void)hunter;
    (void)mode;
}

// PLACEHOLDER: robber_fights_back of street talk; starts no battle yet.
void robber_fights_back(int mode, int hunter, int robber) {
    (void)mode;
    (void)hunter;
    (void)robber;
}
