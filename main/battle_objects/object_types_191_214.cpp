#include "battle_objects/object_types_191_214.h"

// PLACEHOLDER: spawn_impact_effect_14 of object types 191 to 214; creates no particles.
void spawn_impact_effect_14(int size, int x, int y, int colour) {
    (void)size, (void)x, (void)y, (void)colour;
}

// PLACEHOLDER: spawn_impact_effect_15 of object types 191 to 214; creates no particles.
void spawn_impact_effect_15(int x, int y, int colour, int size) {
    (void)x, (void)y, (void)colour, (void)size;
}
