// Labels of the cells around the player.
#pragma once

// draws the names of the cells around the player; draws nothing yet.
void draw_cell_labels();
