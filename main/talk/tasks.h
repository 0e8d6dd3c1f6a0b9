// The task table's rules: deleting a row, the player's task list, the hourly pass over every
// running task and the ways a task ends (completed with its reward or aborted with its
// penalty), and the rebuild chain that follows any change of posts or ownership.
//
// Task rows, their kinds and fields are in state/talk.h. Every row number taken here is
// range-checked: a row outside 1 .. 9999 is left alone.
#pragma once

// Results of check_task_status.
constexpr int TASK_STATUS_RUNNING = 0;
constexpr int TASK_STATUS_REACHED = 1;
constexpr int TASK_STATUS_FAILED = 2;
constexpr int TASK_STATUS_CANCELLED = 3;
constexpr int TASK_STATUS_IMPOSSIBLE = 4;

// Reasons of abort_task.
constexpr int ABORT_IMPOSSIBLE = 0;
constexpr int ABORT_ABANDONED = 1;
constexpr int ABORT_FAILED = 2;
constexpr int ABORT_CANCELLED = 3;

// Speech situations of the thanks said when a task is handed in.
constexpr int SITUATION_MISSION_THANKS = 115;
constexpr int SITUATION_QUEST_THANKS = 24;

// Frees a task row: unlinks it from its taker, deletes a courier parcel that still carries
// the task flag, marks the spawned hunt target of a lair or robber hunt for removal while it
// is still this task's temporary character, copies row 0's text into the row (the title
// stays) and clears ints 0 .. 29. Returns 0.
int delete_task(int task);

// Rebuilds g_player_task_list from the first ten rows g_player has taken, in row order. A
// lair quest whose dungeon is still hidden reveals it (sound 95 and a log line).
void rebuild_player_task_list();

// The hourly pass: recounts the running tasks every character has given, counts the time
// limits down (only with no_clock_step 0 on the first tick of an hour) and ends the tasks
// whose status says so. no_clock_step 1 re-examines at once without counting time.
void update_tasks(int no_clock_step);

// The status (TASK_STATUS_*) of a running task for its taker.
int check_task_status(int task, int taker);

// The objective of a running task is reached: a board quest nobody took is deleted, a task
// without report duty is completed at once, else the taker is told where to report and the
// task waits in the report state without a time limit.
void mark_task_objective_reached(int task);

// Logs the reached objective and rewrites the task text to say where and to whom to report
// (a caravan: to go home).
void announce_task_objective(int task);

// Pays a completed task (an item to the taker's party bag, or Gold: town quests from the
// client's purse, shared out in a party), pays reputation to the party, tells the player,
// deletes the row and, for the player, lets the speaker (0 none) say his thanks.
void complete_task(int taker, int speaker, int task);

// Ends an unfinished task for a reason (ABORT_*): messages, the merit penalty of missions,
// the return of an envoy's gift, the division and transport clean-up; deletes the row.
void abort_task(int task, int reason);

// 1 when the character holds the Gold amount (below 100000), or holds item amount - 100000
// among his own items; else 0.
int has_gold_or_item(int amount, int character);

// The rebuild chain run after any change of posts, allegiance or the ownership of places:
// territory ownership and economy, the organisation, the task pass (without counting time)
// and the owner links of map objects. enlisting 1 runs the last three only.
void run_rebuild_chain(int enlisting);
