#include "battle_objects/projectile_arts.h"

// PLACEHOLDER: spawn_shard_impact of the projectile arts (impact effect 3); creates no particles.
void spawn_shard_impact(int x, int y, int colour, int size) { (void)x, (void)y, (void)colour, (void)size; }

// PLACEHOLDER: spawn_burst_impact of the projectile arts (impact effect 4); creates no particles.
void spawn_burst_impact(int size, int x, int y, int colour) { (void)size, (void)x, (void)y, (void)colour; }

// PLACEHOLDER: spawn_red_burst_impact of the projectile arts (impact effect 5); creates no particles.
void spawn_red_burst_impact(int size, int x, int y, int colour) {
    (void)size, (void)x, (void)y, (void)colour;
}
