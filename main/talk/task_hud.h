// The player's tasks on the field: the title lines, their details and the task list.
#pragma once

// draws the titles of the player's active tasks and sets *hover to 99900 + line; draws nothing yet.
void draw_task_hud(int* hover);
// the detail panel of a task; draws nothing yet.
void draw_task_details(int task, int x, int y);
// the player's task list screen; opens nothing yet.
void show_player_task_list();
