// The menus the field opens: party commands, system menu and map screens.
#pragma once

// the party command menu; opens nothing yet.
void run_party_command_menu();
// the system menu; opens nothing yet.
void run_system_menu();
// the map screens; open nothing yet.
void run_map_screens();
// The remembered scroll position of the world map screen; -1, -1 opens it afresh.
extern int g_world_map_view[2];
