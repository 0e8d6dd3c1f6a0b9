#include "field/field_loop.h"

// PLACEHOLDER: the field loop (walking the maps, the world clock, the field HUD and its
// menus); returns at once until the field subsystem replaces it.
void run_field_scene() {}
