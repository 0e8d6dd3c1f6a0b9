// Status particles: the small effects over a unit's sprite that show its statuses and
// stat changes. Each spawner takes the row of the unit's actor (object type 1), places
// its particles (object type 2 unless said otherwise) at it and returns the last row it
// made; an invisible sprite (alpha below 1) or a row that is not live gets nothing and 0.
#pragma once

// Two orange glints beside the sprite (paralysis).
int spawn_status_glints(int sprite);
// An orbiting ring (object type 30) around the sprite (stun).
int spawn_status_ring(int sprite);
// count grey subtractive sparks around the sprite (blindness).
int spawn_status_sparks(int count, int sprite);
// A rising (codes 0 .. 5) or sinking (codes 10 .. 15) arrow coloured by stat, with a
// glow copy; other codes give a white arrow that does not move.
int spawn_stat_change_arrow(int code, int sprite, int start_frame);
// An element glyph coloured by code (0 .. 5 raised, 10 .. 15 lowered) with a glow copy.
int spawn_stat_change_glyph(int code, int sprite);
// A light column and three streaks (weapon and protection; 0, 1 raised, 10, 11 lowered).
int spawn_status_pillar(int sprite, int code);
// A flash with a copy (kind 0 silence, 1 seal).
int spawn_status_flash(int sprite, int kind);
// One spark of a random colour (panic).
int spawn_random_colour_sparks(int sprite, int start_frame);
// One sleep drop drifting away from the sprite's facing.
int spawn_status_drops(int sprite, int start_frame);
// Eight rising poison motes.
int spawn_status_motes(int sprite);
// Three growing copies of the sprite (mode 0 and 10 green, 10 subtractive).
int spawn_actor_afterimages(int sprite, int mode);
// Ten burst particles (colour kind 0 green, 1 violet) and the number held in the pose_end
// of the calling row `object`.
int spawn_status_burst(int object, int sprite, int colour_kind);
