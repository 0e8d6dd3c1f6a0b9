#include "battle_objects/shooting_arts_146_154.h"

// PLACEHOLDER: spawn_impact_effect_8 of the shooting arts; creates no particles.
void spawn_impact_effect_8(int size, int x, int y, int colour) { (void)size, (void)x, (void)y, (void)colour; }

// PLACEHOLDER: spawn_impact_effect_9 of the shooting arts; creates no particles.
void spawn_impact_effect_9(int row, int size, int x, int y, int colour) {
    (void)row, (void)size, (void)x, (void)y, (void)colour;
}

// PLACEHOLDER: spawn_impact_effect_10 of the shooting arts; creates no particles.
void spawn_impact_effect_10(int size, int x, int y, int colour) {
    (void)size, (void)x, (void)y, (void)colour;
}

// PLACEHOLDER: spawn_impact_effect_11 of the shooting arts; creates no particles.
void spawn_impact_effect_11(int row, int size, int x, int y, int colour) {
    (void)row, (void)size, (void)x, (void)y, (void)colour;
}

// PLACEHOLDER: spawn_impact_effect_12 of the shooting arts; creates no particles.
void spawn_impact_effect_12(int x, int y, int size) { (void)x, (void)y, (void)size; }
