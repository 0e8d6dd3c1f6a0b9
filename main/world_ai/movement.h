// Movement toward a location: the one way the world AI moves characters, on the player's
// map (planned steps over greedy steps and the route cells), off-screen (counted jumps),
// between maps (toward the exit leading to the target map) and on the world map (roads).
#pragma once

// Mode of move_toward_location: 0 and 1 ordinary walking (0 counts a blocked target as
// reached from 64 px), 2 also allows a ghost's jump.
constexpr int MOVE_MODE_NEAR = 0;
constexpr int MOVE_MODE_EXACT = 1;
constexpr int MOVE_MODE_GHOST = 2;

// Advances the character (and its party) by at most one step toward the location code.
// 1 when it stands on the target cell of an area map or interior (or, with mode 0, within
// 64 px of such a target that it cannot enter); 0 while on the way or when nothing could be
// done, and always 0 on the world map (callers test arrival there themselves).
int move_toward_location(int character, int target, int mode);

// Follows the link of the character's cell when it is not on the target's map (any link on
// an area map or interior; on the world map only a link into the target's map or its top
// place). 1 when the character was moved.
int take_map_link(int character, int target);

// Plans the next step of a character on the player's map from `from` toward `to` on map
// `map` of kind `map_kind` (activity kind 1 with the cell in activity_target). jump 1 allows
// a ghost's blink. Always 0.
int plan_local_step(int map, int character, int map_kind, int from, int to, int jump);

// The neighbour of `from` (up, down, left, right; door mode passable) nearest to `to`, the
// goal itself at once; 0 when none.
int greedy_step(int map_kind, int character, int map, int from, int to);

// The first neighbour of `cell` (up, down, left, right; route cells of the current map's
// route grid, not the character's previous_cell, at depth 0 no fixture other than a door)
// from which `goal` is reachable over route cells within the depth bound (127 area, 63
// interior). Depth 0 returns that neighbour cell (0 when none); a deeper call returns 1 or
// 0. The work is bounded: one breadth-first pass from the goal.
int search_route_cells(int character, int map, int map_kind, int cell, int goal, int depth);

// The search as a plain depth-first walk over the route grid without memory of tried
// cells: the reference the bounded search must agree with (tests only; exponential).
int search_route_cells_literal(int character, int map, int map_kind, int cell, int goal, int depth);

// The index of the cell in the map's route list (area entries 0..597, interior 0..157,
// up to the first 0), or -1. On the world map (kind 0) the roads are searched instead and
// the result is road x 1000000 + position x 1000. Note the argument order: kind first here.
int find_route_node(int map_kind, int map, int cell);
// The route list entry nearest to the cell by pixel distance (first on ties), or -1; on the
// world map the nearest road cell as road x 1000000 + position x 1000. Map first here.
int find_nearest_route_node(int map, int map_kind, int cell);
// The cell of route list entry `index` of a map (0 for an index off the list).
int route_node_cell(int map_kind, int map, int index);

// A ghost (race 3) jumps onto the target when one of the twelve cells at distance 3 from it
// is open, with a flash on the player's map. 1 when it jumped.
int ghost_blink(int character, int target);

// Plans a step toward the exit of the character's map that leads toward the target map.
// Always 0.
int head_for_other_map(int character, int target_map, int target_kind);
// 2 when the link leads into the target map, 1 into the target's parent of the same kind,
// else 0.
int score_link(int link, int target_map, int target_kind);
// The route cell of the map whose link scores highest toward the target; 0 when none.
int find_exit_node(int own_kind, int own_map, int target_map, int target_kind);
// Scans the places and interiors 50 onward for a map whose route cells link into map X:
// 2 when such a map has an exit toward the own map (found map/kind set, scan stops), 1 when
// a linking map was found but none with that exit (the last one found), else 0.
int find_linking_map(int own_map, int own_kind, int map_x, int kind_x, int& found_map, int& found_kind);

// While one of these lives (the world AI's tick holds one), find_linking_map reads the maps
// linking into each map from an index instead of reading every map's route cells on every
// search. The index follows the places' kinds, the route lists and the cells' links, which
// change only when a world is loaded, made or given a new dungeon; code that rewrites them
// calls note_map_links_changed(). The index is kept from scope to scope and gathered again
// at the first search after such a note.
struct LinkingMapScope {
    LinkingMapScope();
    ~LinkingMapScope();
    LinkingMapScope(const LinkingMapScope&) = delete;
    LinkingMapScope& operator=(const LinkingMapScope&) = delete;
};

// Map cells, route lists or place rows were written: the linking index is gathered again.
void note_map_links_changed();

// When set, the kept linking index is compared once a scope with one gathered afresh, and a
// difference stops the program with a message naming the first map key that differs: the
// replay check runs with it, so a link, route list or place kind written without a report
// shows at once.
extern bool g_linking_index_verify;

// The exit found across up to four intermediate maps; 0 when none.
int find_exit_via_neighbours(int target_map, int target_kind, int own_kind, int own_map);
// The first route cell that leads off the map by its link or lies on the map's two outer
// rings (area maps); 0 when none.
int find_fallback_exit(int map_kind, int map);

// Off the player's map on an area map or interior: once a game minute, places the character
// on the target (or on the exit toward it) when the distance / 8 px is at most move_counter,
// else steps its walker. 1 on arrival at the target.
int move_off_screen_local(int character, int target);
// Moves the walker (not the character's location) one cell toward `to` over terrain the
// character may walk, turned that way.
void step_walker_toward(int map_kind, int character, int map, int from, int to);

// Splits a location code after checking it: 1 with map, kind and cell of an existing map
// cell, else 0.
int split_location_checked(int code, int& map, int& kind, int& cell);
