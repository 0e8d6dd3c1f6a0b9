// Marks drawn over the map views: the force flag of a marching column and the pointer arrow.
#pragma once

// The waving flag of a ruler's force (castles and towns on the maps, marching columns),
// drawn size x size centred on its 32-pixel frame and tinted by the ruler's relation to the
// player's force ruler: white for no ruler, blue the player's own, yellow none, green
// allied, red at war. counter is the animation counter 0..40.
void draw_ruler_flag(int counter, int x, int ruler, int y, int size);
// The source row (0, 32 or 64) of the flag picture for an animation counter.
int ruler_flag_frame_row(int counter);
// The tint of a ruler's flag as seen by the player's force.
void ruler_flag_tint(int ruler, int& r, int& g, int& b);
// The 16 x 16 pointer arrow (etc01) above the point, over x + 8 .. x + 24 and y - 16 .. y,
// bobbing with the animation counter, in the drawing brightness the caller set (restored to
// white afterwards). Nothing when x < -31, x > 1023, y < -31 or, with flag 0, y > 639.
void draw_pointer_arrow(int y, int x, int flag);
