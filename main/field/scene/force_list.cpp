#include "field/scene/force_list.h"

#include "shell/boxes.h"

// PLACEHOLDER: open_force_list, the force list screen; shows a notice until built.
void open_force_list() { show_notice("勢力一覧", 0); }
