#include "field/scene/view_marks.h"

// Weak bodies: the owning code's own definitions replace them at link time.

// PLACEHOLDER: the ruler flag of the map screens, tinted by the ruler's stance; draws nothing yet.
void draw_ruler_flag(int counter, int x, int ruler, int y, int size) {
    (void)counter;
    (void)x;
    (void)ruler;
    (void)y;
    (void)size;
}

// PLACEHOLDER: the bobbing 16 x 16 pointer arrow (etc01) above a point; draws nothing yet.
void draw_pointer_arrow(int y, int x, int flag) {
    (void)y;
    (void)x;
    (void)flag;
}
