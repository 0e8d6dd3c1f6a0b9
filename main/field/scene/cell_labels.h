// Labels of the cells around the player: what the act key or a step reaches on the
// player's own cell and the four cells next to it.
#pragma once

constexpr int CELL_LABEL_BYTES = 64;
constexpr int CELL_LABEL_CELLS = 5;  // own cell, above, below, left, right

// Label kinds.
constexpr int CELL_LABEL_NONE = 0;
constexpr int CELL_LABEL_LINK = 1;   // the way a link leads
constexpr int CELL_LABEL_OTHER = 2;  // exits, fixtures and resource points

struct CellLabel {
    char text[CELL_LABEL_BYTES];  // Shift-JIS, terminated
    int kind;                     // CELL_LABEL_*
    int x, y;                     // top-left of the cell on the screen
};

// Works out the labels of the five cells in order (own cell, above, below, left, right)
// for the player's current map and position, stopping at the first link label while the
// player's step is under way. Returns the number of labels written into out (at most 5);
// cells without a label are left out.
int collect_cell_labels(CellLabel* out);

// Draws the labels of collect_cell_labels centred on their cells, a dark shadow one pixel up
// and left and the text in white over it (main UI font), on the current drawing screen.
void draw_cell_labels();
