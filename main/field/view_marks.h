// Marks drawn over the map views: the force flag of a marching column and the pointer arrow.
#pragma once

// the waving force flag tinted by the ruler's stance; draws nothing yet.
void draw_force_flag(int counter, int x, int ruler, int y, int size);
// the bobbing 16 x 16 pointer arrow (etc01) above a point; draws nothing yet.
void draw_pointer_arrow(int y, int x, int flag);
