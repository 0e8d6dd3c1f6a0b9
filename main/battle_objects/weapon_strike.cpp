#include "battle_objects/weapon_strike.h"

// PLACEHOLDER: spawn_ring_impact of the weapon strike; no impact yet.
void spawn_ring_impact(int row, int hit_row, int sprite, int start_frame, int size_x, int size_y, int colour,
                       int mirror, int sound, int placement) {
    (void)row, (void)hit_row, (void)sprite, (void)start_frame, (void)size_x, (void)size_y, (void)colour;
    (void)mirror, (void)sound, (void)placement;
}
