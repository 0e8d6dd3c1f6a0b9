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
