// The weapon strike and its impact effects.
#pragma once

// The ring impact of hit row on the sprite (start frame, size, colour, popup mirror,
// sound, placement).
void spawn_ring_impact(int row, int hit_row, int sprite, int start_frame, int size_x, int size_y, int colour,
                       int mirror, int sound, int placement);
