#include "field/field_menus.h"

// Weak bodies: the owning code's own definitions replace them at link time.

// PLACEHOLDER: the party command menu; opens nothing yet.
__attribute__((weak)) void run_party_command_menu() {}

// PLACEHOLDER: the system menu; opens nothing yet.
__attribute__((weak)) void run_system_menu() {}

// PLACEHOLDER: the map screens; open nothing yet.
__attribute__((weak)) void run_map_screens() {}

// PLACEHOLDER: the remembered view of the world map screen.
__attribute__((weak)) int g_world_map_view[2] = {-1, -1};
