#include "field/scene/field_menus.h"

// Weak bodies: the owning code's own definitions replace them at link time.

// PLACEHOLDER: the party command menu; opens nothing yet.
void run_party_command_menu() {}

// PLACEHOLDER: the system menu; opens nothing yet.
void run_system_menu() {}

// PLACEHOLDER: the map screens; open nothing yet.
void run_map_screens() {}

// PLACEHOLDER: the remembered view of the world map screen.
int g_world_map_view[2] = {-1, -1};
