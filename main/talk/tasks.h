// The task life cycle.
#pragma once

// Checks every running task; 1 after loading a world (no time limit counted down).
void update_tasks(int no_clock_step);

// Rebuilds g_player_task_list: the first ten task rows that g_player has taken.
void rebuild_player_task_list();

// Ends the task unfinished; reason 2: failed.
void abort_task(int task, int reason);
