// The territory panel of castles and towns.
#pragma once

// The panel of one castle or town (kind 1 or 5; nothing for other places). x -1, -2, -3 stand
// for 5, 759, 382 and y -1, -2, -3 for 101, 309, 258.
void draw_territory_panel(int place, int x, int y);
// A modal screen showing the panel of one place in the middle of the screen until it is
// dismissed.
void browse_territory_panel(int place);
// The panel of the place holding a location at (5, 101); inside an interior a name bar below.
void draw_place_panel_at(int location);
