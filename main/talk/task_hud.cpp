#include "talk/task_hud.h"

// Weak bodies: the owning code's own definitions replace them at link time.

// PLACEHOLDER: draws the titles of the player's active tasks and sets *hover to 99900 + line; draws nothing yet.
void draw_task_hud(int* hover) { (void)hover; }

// PLACEHOLDER: the detail panel of a task; draws nothing yet.
void draw_task_details(int task, int x, int y) {
    (void)task;
    (void)x;
    (void)y;
}

// PLACEHOLDER: the player's task list screen; opens nothing yet.
void show_player_task_list() {}
