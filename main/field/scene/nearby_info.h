// The nearby information screen of the world map: a pointer over the world view that shows
// the territory panel of a castle or town and the party leaders standing near it, and the
// list of the parties at a cell with their division panel and character sheets.
#pragma once

constexpr int NEARBY_LIST_LIMIT = 30;    // leaders listed by show_parties_at
constexpr int NEARBY_LEADER_RANGE = 32;  // pixels (one cell) between pointer cell and leader

// The modal pointer screen; returns when closed, on a scene change, a quit or a close-all.
void run_nearby_info();

// The modal list of the party leaders standing within one cell of the world cell, with the
// division panel of the leader under the cursor; confirming opens his character sheet.
// Opens at the mouse pointer; does nothing when nobody stands there.
void show_parties_at(int cell);

// The world cell under a screen point of the world view, 1 .. 745472, or 0 when none.
// In the tilted view the point is looked up in the view's 96 strips (the last strip cell
// holding it, else the cell whose top-left corner lies nearest); in the narrow view
// (settings word 21 = 1) on its flat grid below the 96-pixel band, a point off the band
// taking the nearest cell of the band.
int screen_point_to_world_cell(int x, int y);

// The party leader (not the player) present on the world map within one cell of the
// world cell, the highest id when several stand there; 0 when none.
int find_leader_near(int cell);

// The living people a party leader brings: members of his party with HP above 0 and the
// living soldier units he carries.
int count_party_people(int leader);

// Fills list (at most NEARBY_LIST_LIMIT ids, ascending) with the leaders other than the
// player present on the world map within one cell of the world cell; returns the count.
int list_parties_at(int cell, int* list);
