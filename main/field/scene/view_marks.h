// Marks drawn over the map views: the force flag of a marching column and the pointer arrow.
#pragma once

// The waving flag of a ruler's force (castles and towns on the maps, marching columns),
// tinted by the ruler's stance toward the player's force; draws nothing yet.
void draw_ruler_flag(int counter, int x, int ruler, int y, int size);
// the bobbing 16 x 16 pointer arrow (etc01) above a point; draws nothing yet.
void draw_pointer_arrow(int y, int x, int flag);
