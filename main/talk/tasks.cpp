#include "talk/tasks.h"

#include "state/field.h"
#include "state/talk.h"

// PLACEHOLDER: the task update.
void update_tasks(int no_clock_step) {}

// PLACEHOLDER: rebuild_player_task_list of the task records; lists the player's tasks but
// does not yet reveal the dungeon of a lair quest.
void rebuild_player_task_list() {
    for (int& entry : g_player_task_list) entry = 0;
    int n = 0;
    for (int row = 1; row <= TASK_ROWS - 3 && n < PLAYER_TASK_LIST_SIZE; ++row) {
        if (g_tasks[row].code > 0 && g_tasks[row].taker == g_player) g_player_task_list[n++] = row;
    }
}

#include "state/characters.h"

// PLACEHOLDER: abort_task of the task records; clears the task's row and its taker's task
// until the task life cycle is built.
void abort_task(int task, int reason) {
    (void)reason;
    if (task < 1 || task >= TASK_ROWS) return;
    const int taker = g_tasks[task].taker;
    if (taker >= 1 && taker <= CHARACTER_LAST && g_characters[taker].task == task) g_characters[taker].task = 0;
    g_tasks[task] = TaskRecord{};
}
