#include "battle_objects/object_types_215_237.h"

// PLACEHOLDER: spawn_impact_effect_16 of object types 215 to 237; creates no particles.
void spawn_impact_effect_16(int x, int y, int colour, int size) {
    (void)x, (void)y, (void)colour, (void)size;
}
