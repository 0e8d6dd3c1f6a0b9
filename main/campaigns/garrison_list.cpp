// The garrison of a place as a modal soldier list (the developer harness's view).
#include "campaigns/garrison_list.h"

#include "field/scene/soldier_list.h"
#include "government/troop_management.h"
#include "shell/run_state.h"

void show_territory_soldiers(int place) {
    static ListEntry entries[SOLDIER_LIST_CAPACITY + 1];
    ListState state{};
    state.subject = place;
    int cursor = 0;
    // Reopened after each choice until the list is closed.
    for (;;) {
        list_garrison_units(place, entries, state);
        sort_soldier_list(entries);
        if (show_soldier_list(entries, state, cursor) == 0) return;
        if (g_quit_requested == 1) return;
    }
}
