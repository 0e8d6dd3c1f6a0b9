#include "battle_objects/status_particles.h"

// PLACEHOLDER: spawn_status_glints of the status particles; makes no particles.
int spawn_status_glints(int sprite) {
    (void)sprite;
    return 0;
}

// PLACEHOLDER: spawn_status_ring of the status particles; makes no particles.
int spawn_status_ring(int sprite) {
    (void)sprite;
    return 0;
}

// PLACEHOLDER: spawn_status_sparks of the status particles; makes no particles.
int spawn_status_sparks(int count, int sprite) {
    (void)count;
    (void)sprite;
    return 0;
}

// PLACEHOLDER: spawn_stat_change_arrow of the status particles; makes no particles.
int spawn_stat_change_arrow(int code, int sprite, int start_frame) {
    (void)code;
    (void)sprite;
    (void)start_frame;
    return 0;
}

// PLACEHOLDER: spawn_stat_change_glyph of the status particles; makes no particles.
int spawn_stat_change_glyph(int code, int sprite) {
    (void)code;
    (void)sprite;
    return 0;
}

// PLACEHOLDER: spawn_status_pillar of the status particles; makes no particles.
int spawn_status_pillar(int sprite, int code) {
    (void)sprite;
    (void)code;
    return 0;
}

// PLACEHOLDER: spawn_status_flash of the status particles; makes no particles.
int spawn_status_flash(int sprite, int kind) {
    (void)sprite;
    (void)kind;
    return 0;
}

// PLACEHOLDER: spawn_random_colour_sparks of the status particles; makes no particles.
int spawn_random_colour_sparks(int sprite, int start_frame) {
    (void)sprite;
    (void)start_frame;
    return 0;
}

// PLACEHOLDER: spawn_status_drops of the status particles; makes no particles.
int spawn_status_drops(int sprite, int start_frame) {
    (void)sprite;
    (void)start_frame;
    return 0;
}

// PLACEHOLDER: spawn_status_motes of the status particles; makes no particles.
int spawn_status_motes(int sprite) {
    (void)sprite;
    return 0;
}

// PLACEHOLDER: spawn_actor_afterimages of the status particles; makes no particles.
int spawn_actor_afterimages(int sprite, int mode) {
    (void)sprite;
    (void)mode;
    return 0;
}

// PLACEHOLDER: spawn_status_burst of the status particles; makes no particles.
int spawn_status_burst(int object, int sprite, int colour_kind) {
    (void)object;
    (void)sprite;
    (void)colour_kind;
    return 0;
}
