#include "talk/tasks.h"

// PLACEHOLDER: the task update.
void update_tasks(int no_clock_step) {}
