// The player's tasks on screen: the task list window and its detail panel (shared with the
// quest board), the title lines on the right edge of the field (the HUD) and the player's
// modal task list.
#pragma once

constexpr int TASK_LIST_CAPACITY = 10000;
constexpr int TASK_LIST_PAGE_ROWS = 25;
constexpr int TASK_ROW_HOVER = 15300;     // + row index 0 .. 24
constexpr int TASK_PREV_HOVER = 16000;    // previous-page button
constexpr int TASK_NEXT_HOVER = 16001;    // next-page button
constexpr int TASK_HUD_HOVER = 99900;     // + HUD entry
constexpr int TASK_FLAG_NORMAL = 0;       // white, selectable
constexpr int TASK_FLAG_GREY = 1;         // grey
constexpr int TASK_FLAG_UNFULFILLED = 2;  // pink: a delivery the taker cannot make yet

struct TaskListEntry {
    int task;
    int flag;
};
// A task list with its paging state.
struct TaskList {
    TaskListEntry entries[TASK_LIST_CAPACITY];
    int count;
    int page;
    int last_page;  // (count - 1) / 25, at least 0
};

// Empties the list (the page stays).
void clear_task_list(TaskList& list);
// Appends an entry; false when the list is full.
bool append_task_entry(TaskList& list, int task, int flag);
// Sets the last page index from the count and keeps the page within it.
void set_task_list_pages(TaskList& list);

// Draws the list window of the current page and its paging buttons. A row under the pointer
// (input lock off) sets *cursor and *hover (15300 + row); the buttons set 16000 / 16001.
void draw_task_list(const TaskList& list, int* cursor, int* hover);
// The detail panel of a task at (x, y), 300 x 165.
void draw_task_details(int task, int x, int y);
// "目標位置" and where the person sought is (a staff post: where the task is reported).
void draw_task_contact(int person, int task, int x, int y);
// The title lines of the player's tasks on the right edge; writes 99900 + i into *hover
// while the pointer is over entry i. The width of an entry is 7 x title bytes + 32.
void draw_task_hud(int* hover);
// The width of the HUD bar of a title.
int task_hud_width(const char* title);
// Re-examines the tasks at once and fills the list with every task the player has taken.
void list_player_tasks(TaskList& list);
// The modal list of the player's tasks, from which he can abandon one.
void show_player_task_list();
