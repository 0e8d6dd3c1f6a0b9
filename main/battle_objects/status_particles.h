// The status particle spawners: the particles over a unit's actor (sprite) that show
// its statuses. Each returns the last row it made, 0 when none.
#pragma once

int spawn_status_glints(int sprite);
int spawn_status_ring(int sprite);
int spawn_status_sparks(int count, int sprite);
int spawn_stat_change_arrow(int code, int sprite, int start_frame);
int spawn_stat_change_glyph(int code, int sprite);
int spawn_status_pillar(int sprite, int code);
int spawn_status_flash(int sprite, int kind);
int spawn_random_colour_sparks(int sprite, int start_frame);
int spawn_status_drops(int sprite, int start_frame);
int spawn_status_motes(int sprite);
int spawn_actor_afterimages(int sprite, int mode);
// object is the calling row, whose pose_end holds the number shown.
int spawn_status_burst(int object, int sprite, int colour_kind);
