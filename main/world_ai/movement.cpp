/*
 * Moves characters toward a target location across the world map, area maps and interiors.
 * move_toward_location is the entry: it first takes a link under the character, then follows roads
 * on the world map, plans local steps on a map in the player's view, and out of view counts calls
 * until the character may be placed. For a target on another map the character heads for an exit
 * cell of his own map, and a later call takes the link there. The route searches mark and restore
 * a shared grid; the linking index relies on note_map_links_changed being called after map
 * changes.
 */
#include "world_ai/movement.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "characters/map_actors.h"
#include "field/model/allocators.h"
#include "field/model/location.h"
#include "field/model/passability.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "field/scene/entering.h"
#include "field/scene/map_changes.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"
#include "state/world_ai.h"
#include "world_ai/npc_ai.h"
#include "world_ai/road_network.h"

namespace {

// With MOVE_MODE_NEAR a blocked target counts as reached from this distance, since the character
// could not step onto it anyway.
constexpr int NEAR_BLOCKED_TARGET_PIXELS = 64;
constexpr int GREEDY_ONLY_PIXELS = 32;
constexpr int GREEDY_OFF_ROUTE_PIXELS = 96;
constexpr int BLINK_MIN_PIXELS = 96;
// Out of view on the world map a step is made on each fifth call: the counter returns early at 1
// to 4, and at 5 it is reset and the character moves.
constexpr int OFF_SCREEN_WORLD_CALLS = 5;
constexpr int OFF_SCREEN_PIXELS_PER_COUNT = 8;
constexpr int AREA_SEARCH_DEPTH = 128;  // a call at depth + 1 of this or more fails
constexpr int INTERIOR_SEARCH_DEPTH = 64;
constexpr int STEP_REPEATS_PUT_ON_GOAL = 5;
// Rows below this are passed over when the maps that link into a given map are gathered, so they
// do not serve as in-between maps of find_exit_via_neighbours.
constexpr int FIRST_LINKING_MAP = 50;
constexpr int CHAIN_STEPS = 10;
constexpr int GHOST_EFFECT_KIND = 7;

// A missing cell and a link of 0 or less both come back as 0, so callers need a single test for
// "no link".
int cell_link(int map, int kind, int cell) {
    const MapCell* c = find_map_cell(map, kind, cell);
    return c != nullptr && c->link > 0 ? c->link : 0;
}
// The terrain code sits in the millions of the field: 12000345 gives 12. A missing cell gives -1,
// which walker_may_enter refuses.
int cell_terrain(int map, int kind, int cell) {
    const MapCell* c = find_map_cell(map, kind, cell);
    return c != nullptr ? c->terrain / 1000000 : -1;
}

// The route list of a map and its length in use (entries up to the first 0 or less, or an
// entry off the map); nullptr for a row outside the tables.
const int* route_list(int kind, int map, int& length) {
    const int* cells = nullptr;
    int entries = 0;
    if (kind == MAP_KIND_AREA && map >= 0 && map < AREA_ROUTE_ROWS) {
        cells = g_area_route_nodes[map].cells;
        entries = AREA_ROUTE_ENTRIES;
    } else if (kind == MAP_KIND_INTERIOR && map >= 0 && map < INTERIOR_ROUTE_ROWS) {
        cells = g_interior_route_nodes[map].cells;
        entries = INTERIOR_ROUTE_ENTRIES;
    }
    // Set before the null return, so a caller that only loops up to length needs no test for a
    // missing list.
    length = 0;
    if (cells == nullptr) return nullptr;
    const int count = map_cell_count(kind);
    while (length < entries && cells[length] > 0 && cells[length] < count) ++length;
    return cells;
}

// The marks are kept per map kind, not per map, so they must describe the map being searched. In
// the searches 1 is a cell open to the route and 2 a cell on the path being tried. The world map
// has no grid, which makes both searches return 0 there.
int* route_grid(int kind) {
    if (kind == MAP_KIND_AREA) return g_area_route_marks;
    if (kind == MAP_KIND_INTERIOR) return g_interior_route_marks;
    return nullptr;
}

// Index 0 is a valid node, so the test is for 0 or more; a miss is -1.
bool is_route_cell(int kind, int map, int cell) { return find_route_node(kind, map, cell) >= 0; }

// 1 for a class-1 fixture other than a door on the cell (the route search never takes its
// first step onto one).
bool holds_non_door_fixture(int map, int kind, int cell) {
    const int object = get_cell_object(map, kind, cell);
    if (object < 1 || object >= MAP_OBJECT_ROWS) return false;
    const MapObjectRecord& o = g_map_objects[object];
    if (map_object_class(o) != MAP_OBJECT_FIXTURE) return false;
    const int subtype = map_object_subtype(o);
    return subtype != 1 && subtype != 2 && subtype != 11 && subtype != 12;
}

// Whether a neighbour may be tried by the route search at this depth.
bool route_neighbour_allowed(int character, int map, int kind, const int* grid, int n, int depth) {
    // Cell 0 is refused because the searches return 0 for "no step". A cell marked 2 fails the
    // same test, which keeps a path from crossing itself.
    if (n <= 0 || grid[n] != 1) return false;
    // The cell the character came from is closed to him, so the route search does not send him
    // straight back and forth between two cells.
    if (is_character_id(character) && n == previous_cell(character)) return false;
    return !(depth == 0 && holds_non_door_fixture(map, kind, n));
}

int search_depth_limit(int kind) { return kind == MAP_KIND_AREA ? AREA_SEARCH_DEPTH : INTERIOR_SEARCH_DEPTH; }

// Only records the intention. While the activity is ACTIVITY_ROUTE, move_toward_location returns
// at once, so no second step is planned over an unfinished one.
void plan_step(int character, int cell) {
    CharacterRecord& ch = g_characters[character];
    set_character_activity(ch, ACTIVITY_ROUTE);
    ch.activity_target = cell;
}

// Characters on a march are held to a short list of terrain codes; others may enter whatever is
// not a wall. The test for 0 or more comes first because a missing cell has terrain -1.
bool walker_may_enter(int character, int terrain) {
    if (character_march_kind(g_characters[character]) > 0)
        return terrain == 10 || terrain == 12 || terrain == 17 || terrain == 18 || terrain == 28;
    return terrain >= 0 && is_wall_terrain(terrain) == 0;
}

// The exit of the own map toward the target map: the best scoring link, the way through
// neighbouring maps, or the fallback exit; 0 when none.
int exit_toward(int own_kind, int own_map, int target_map, int target_kind) {
    int f = find_exit_node(own_kind, own_map, target_map, target_kind);
    if (f <= 0) f = find_exit_via_neighbours(target_map, target_kind, own_kind, own_map);
    if (f <= 0) f = find_fallback_exit(own_kind, own_map);
    return f;
}

// A row inside the table can still be unused; a kind above 0 marks it as taken. The world map
// gives false.
bool place_exists(int kind, int row) {
    if (kind == MAP_KIND_AREA) return is_area_place_row(row) && g_area_places[row].kind > 0;
    if (kind == MAP_KIND_INTERIOR) return is_interior_row(row) && g_interiors[row].kind > 0;
    return false;
}

}  // namespace

// The outputs are filled even when the result is 0, so callers must look at the result before
// using them. The map number is checked for area maps and interiors only, the cell for every kind.
// A negative code fails.
int split_location_checked(int code, int& map, int& kind, int& cell) {
    decode_location(code, map, kind, cell);
    if (code < 0) return 0;
    if (kind == MAP_KIND_AREA && (map < 0 || map > AREA_PLACE_LAST)) return 0;
    if (kind == MAP_KIND_INTERIOR && (map < 0 || map > INTERIOR_LAST)) return 0;
    return cell >= 0 && cell < map_cell_count(kind) ? 1 : 0;
}

// Returns 0 for an index outside the list and for the world map, whose nodes are road codes and
// not list indexes.
int route_node_cell(int map_kind, int map, int index) {
    int length = 0;
    const int* cells = route_list(map_kind, map, length);
    return cells != nullptr && index >= 0 && index < length ? cells[index] : 0;
}

// On the world map the node packs road and position: position 12 of road 3 is 3012000. A cell
// shared by two roads gives the road with the lower number. On the other maps the node is the
// plain index in the route list. A miss is -1, because 0 is a valid node in both forms.
int find_route_node(int map_kind, int map, int cell) {
    if (map_kind == MAP_KIND_WORLD) {
        if (cell <= 0) return -1;
        // The road table ends at the first road without a first cell, so a gap in it would hide
        // the roads behind it.
        for (int road = 0; road <= ROAD_LAST && g_roads[road].cells[0] > 0; ++road)
            for (int pos = 0; pos < ROAD_CELLS; ++pos) {
                const int c = g_roads[road].cells[pos];
                if (c <= 0 || c >= WORLD_MAP_CELLS) break;
                if (c == cell) return road * 1000000 + pos * 1000;
            }
        return -1;
    }
    int length = 0;
    const int* cells = route_list(map_kind, map, length);
    for (int i = 0; i < length; ++i)
        if (cells[i] == cell) return i;
    return -1;
}

// Returns the same node forms as find_route_node, and -1 when the map has no nodes. On equal
// distances the earlier node stays, as only a smaller distance replaces it.
int find_nearest_route_node(int map, int map_kind, int cell) {
    int best = -1, best_distance = 0;
    if (map_kind == MAP_KIND_WORLD) {
        for (int road = 0; road <= ROAD_LAST && g_roads[road].cells[0] > 0; ++road)
            for (int pos = 0; pos < ROAD_CELLS; ++pos) {
                const int c = g_roads[road].cells[pos];
                if (c <= 0 || c >= WORLD_MAP_CELLS) break;
                const int d = cell_distance(c, MAP_KIND_WORLD, cell);
                if (best < 0 || d < best_distance) best = road * 1000000 + pos * 1000, best_distance = d;
            }
        return best;
    }
    int length = 0;
    const int* cells = route_list(map_kind, map, length);
    for (int i = 0; i < length; ++i) {
        const int d = cell_distance(cells[i], map_kind, cell);
        if (best < 0 || d < best_distance) best = i, best_distance = d;
    }
    return best;
}

// Looks one cell ahead only. The best open neighbour is returned even when it lies farther from
// the goal than the present cell, so the step can lead away from an obstacle or back again. 0
// means that no neighbour is open.
int greedy_step(int map_kind, int character, int map, int from, int to) {
    int best = 0, best_distance = 0;
    for (int d = 0; d < 4; ++d) {
        const int n = neighbour_cell(map_kind, from, d);
        // The blocked test stands before the goal test, so a blocked goal is not entered even from
        // the cell beside it.
        if (n < 0 || is_cell_blocked(n, PASS_MODE_DOOR, map, character, map_kind) == 1) continue;
        if (n == to) return n;
        const int distance = cell_distance(n, map_kind, to);
        if (best == 0 || distance < best_distance) best = n, best_distance = distance;
    }
    return best;
}

// Depth-first search over the marked route cells. At depth 0 it returns the neighbour to step
// onto, deeper down just 1 for "goal reached", and 0 on failure. The first direction that reaches
// the goal wins, so the step need not lie on the shortest path.
int search_route_cells_literal(int character, int map, int map_kind, int cell, int goal, int depth) {
    int* grid = route_grid(map_kind);
    if (grid == nullptr || cell < 0 || cell >= map_cell_count(map_kind)) return 0;
    if (depth + 1 >= search_depth_limit(map_kind)) return 0;
    const int kept = grid[cell];
    // Marks the cell as part of the current path so deeper calls do not enter it again. The old
    // mark is put back on the way out, so other branches can use the cell and the shared grid is
    // left as it was found.
    grid[cell] = 2;
    int result = 0;
    for (int d = 0; d < 4 && result == 0; ++d) {
        const int n = neighbour_cell(map_kind, cell, d);
        if (n < 0 || !route_neighbour_allowed(character, map, map_kind, grid, n, depth)) continue;
        if (n == goal || search_route_cells_literal(character, map, map_kind, n, goal, depth + 1) != 0)
            result = depth == 0 ? n : 1;
    }
    grid[cell] = kept;
    return result;
}

// The depth-first search above finds a neighbour exactly when a shortest path from it to
// the goal over the allowed route cells fits in the remaining depth, so one breadth-first
// pass from the goal gives the same answer with every cell visited once.
int search_route_cells(int character, int map, int map_kind, int cell, int goal, int depth) {
    int* grid = route_grid(map_kind);
    const int count = map_cell_count(map_kind);
    if (grid == nullptr || cell < 0 || cell >= count) return 0;
    const int limit = search_depth_limit(map_kind);
    if (depth + 1 >= limit) return 0;
    // On an area map at depth 0 this is 128 - 2 - 0 = 126. The neighbour is searched at depth 1,
    // and a goal 126 steps from it is met by the call at depth 126, the last one allowed because
    // 126 + 1 is still below 128. On interiors the value is 62.
    const int reach = limit - 2 - depth;  // largest distance from a neighbour to the goal
    const int kept = grid[cell];
    // Closes the start cell, so no distance is measured through it; the depth-first search could
    // not return through its own start either.
    grid[cell] = 2;

    short distance[AREA_MAP_CELLS];
    short queue[AREA_MAP_CELLS];
    int result = 0;
    const int prev = is_character_id(character) ? previous_cell(character) : -1;
    // The goal itself must be an open route cell and not the cell just left; otherwise no path can
    // end on it and the pass is skipped.
    const bool goal_open = goal > 0 && goal < count && grid[goal] == 1 && goal != prev;
    if (goal_open) {
        // Filling the bytes with -1 makes each short -1, the value for "not reached yet". A cell
        // is queued only while it holds that value, so it enters the queue once and the queue
        // cannot outgrow the number of cells.
        std::memset(distance, -1, sizeof(short) * count);
        int head = 0, tail = 0;
        distance[goal] = 0;
        queue[tail++] = static_cast<short>(goal);
        while (head < tail) {
            const int u = queue[head++];
            if (distance[u] >= reach) continue;
            for (int d = 0; d < 4; ++d) {
                const int v = neighbour_cell(map_kind, u, d);
                if (v <= 0 || grid[v] != 1 || v == prev || distance[v] >= 0) continue;
                distance[v] = static_cast<short>(distance[u] + 1);
                queue[tail++] = static_cast<short>(v);
            }
        }
        // Directions are tried in the same order as in the depth-first search and the first one
        // within reach is taken, not the one with the smallest distance. Choosing the nearest
        // would give other steps than search_route_cells_literal. The fixture rule for the first
        // step is applied here, through route_neighbour_allowed.
        for (int d = 0; d < 4 && result == 0; ++d) {
            const int n = neighbour_cell(map_kind, cell, d);
            if (n < 0 || !route_neighbour_allowed(character, map, map_kind, grid, n, depth)) continue;
            if (n == goal || (distance[n] >= 0 && distance[n] <= reach)) result = depth == 0 ? n : 1;
        }
    }
    grid[cell] = kept;
    return result;
}

// Chooses between a direct placement, a ghost's blink, a greedy step and the route search, in that
// order, and plans at most one step. The result is 0 in every case, so arrival has to be noticed
// by the caller.
int plan_local_step(int map, int character, int map_kind, int from, int to, int jump) {
    if (!is_character_id(character)) return 0;
    // Someone other than the player who has repeated his step often enough is put on the goal, so
    // he cannot stay stuck behind an obstacle for good.
    if (step_repeats(character) >= STEP_REPEATS_PUT_ON_GOAL && character != g_player) {
        place_character_at(character, map, from, to, map_kind, 1);
        return 0;
    }
    const int distance = cell_distance(from, map_kind, to);
    // When the blink fails or the goal is nearer than 96 pixels, a jumping character goes on with
    // the greedy step below.
    if (jump == 1 && distance >= BLINK_MIN_PIXELS && ghost_blink(character, to) == 1) return 0;
    if (distance <= GREEDY_ONLY_PIXELS || jump == 1) {
        const int g = greedy_step(map_kind, character, map, from, to);
        if (g > 0) return plan_step(character, g), 0;
    }
    // A goal beside the route, up to 96 pixels away, is approached directly: the route search can
    // only lead to a route cell, not to the goal itself.
    if (distance <= GREEDY_OFF_ROUTE_PIXELS && !is_route_cell(map_kind, map, to)) {
        const int g = greedy_step(map_kind, character, map, from, to);
        if (g > 0) return plan_step(character, g), 0;
    }
    // Off the route the character first heads for the nearest route cell, because the search has
    // to start on one. That cell is planned as the target even if it is not next to him.
    const int s = find_route_node(map_kind, map, from);
    if (s < 0) {
        const int nearest = find_nearest_route_node(map, map_kind, from);
        if (nearest >= 0) plan_step(character, route_node_cell(map_kind, map, nearest));
        return 0;
    }
    int t = find_route_node(map_kind, map, to);
    // A goal off the route is replaced by the route cell nearest to it; the last stretch is then
    // left to the greedy steps above.
    if (t < 0) t = find_nearest_route_node(map, map_kind, to);
    if (t < 0) return 0;
    int g = search_route_cells(character, map, map_kind, route_node_cell(map_kind, map, s),
                               route_node_cell(map_kind, map, t), 0);
    // Reached when no marked path fits the depth limit, or when start and goal are the same route
    // cell; a greedy step keeps the character moving.
    if (g == 0) g = greedy_step(map_kind, character, map, from, to);
    if (g > 0) plan_step(character, g);
    return 0;
}

// Returns 1 when the ghost was moved, 0 when the caller must find another way. The target is a
// cell of the ghost's present map, not a location code.
int ghost_blink(int character, int target) {
    if (!is_character_id(character)) return 0;
    CharacterRecord& ch = g_characters[character];
    if (millions_part(ch.race) != RACE_GHOST) return 0;
    int map = 0, kind = 0, cell = 0;
    if (split_location_checked(ch.location, map, kind, cell) == 0) return 0;
    const int count = map_cell_count(kind), width = map_width(kind);
    if (target < 0 || target >= count) return 0;
    const int tx = target % width, ty = target / width;
    // The ring of cells exactly three steps from the target, counted along rows and columns, such
    // as 3 + 0 or 1 + 2. At least one of them must be open or the blink is refused.
    static constexpr int OFFSETS[12][2] = {{0, -3}, {0, 3}, {-3, 0},  {3, 0},  {-1, -2}, {1, -2},
                                           {-1, 2}, {1, 2}, {-2, -1}, {2, -1}, {-2, 1},  {2, 1}};
    int open = 0;
    for (const auto& o : OFFSETS) {
        const int x = tx + o[0], y = ty + o[1];
        // x is tested on its own because a cell number would wrap: x = -1 in row 5 gives the last
        // cell of row 4.
        if (x < 0 || x >= width || y < 0 || (x + y * width) >= count) continue;
        if (is_cell_blocked(x + y * width, PASS_MODE_DOOR, map, character, kind) == 0) ++open;
    }
    if (open == 0) return 0;
    // The effect is set up before the move, while the location still names the cell being left.
    // Without a free effect slot the blink goes ahead unseen.
    if (is_on_player_map(ch.location) == 1) {
        const int slot = alloc_map_effect();
        if (slot > 0) {
            MapEffectRecord& e = g_map_effects[slot];
            int x = 0, y = 0;
            location_to_pixel(ch.location, x, y, kind == MAP_KIND_WORLD ? 1 : 0);
            e.kind = GHOST_EFFECT_KIND;
            e.x = x;
            e.y = y;
            e.frame = 0;
            e.angle = 0;
            e.width_percent = 40;
            e.height_percent = 40;
            e.picture = 10;
            e.layer = kind == MAP_KIND_WORLD ? 2 : 4;
            e.alpha = 120;
            e.blend = 5;
            e.lifetime = 10;
            e.width_growth = 4;
            e.height_growth = 4;
            e.colour = 255255255;
            e.anchor = 1;
            e.param_b = 0;
            e.fade_out = 1;
            e.sound = 84;
            e.sound_location = ch.location;
        }
    }
    place_character_at(character, map, cell, target, kind, 1);
    set_character_facing(1, character);
    set_ai_pacing_phase(g_character_stats[character], 0);
    ai_wait(character) = AI_WAIT_AFTER_TRAVEL;
    return 1;
}

// Returns 1 when the character was moved through the link he stands on. On area maps and interiors
// any valid link to elsewhere is followed as soon as the target lies on another map, whether or
// not it leads straight there.
int take_map_link(int character, int target) {
    if (!is_character_id(character)) return 0;
    const CharacterRecord& ch = g_characters[character];
    int map = 0, kind = 0, cell = 0, tmap = 0, tkind = 0, tcell = 0;
    if (split_location_checked(ch.location, map, kind, cell) == 0) return 0;
    decode_location(target, tmap, tkind, tcell);
    if (map == tmap && kind == tkind) return 0;
    const int link = cell_link(map, kind, cell);
    int lmap = 0, lkind = 0, lcell = 0;
    if (link <= 0 || split_location_checked(link, lmap, lkind, lcell) == 0) return 0;
    // On the world map a traveller may cross the entrances of places he is not bound for, so a
    // link is taken only if it leads into the target or into the top place above it. For a target
    // in an interior, climb_to_top_place finds the area map whose entrance counts.
    if (kind == MAP_KIND_WORLD) {
        bool into_target = lmap == tmap && lkind == tkind;
        if (!into_target && lkind == MAP_KIND_AREA) {
            int top = tmap, top_kind = tkind;
            climb_to_top_place(top, top_kind);
            into_target = top_kind == MAP_KIND_AREA && top == lmap;
        }
        if (!into_target) return 0;
    }
    move_character_to(character, link);
    return 1;
}

// Returns 1 when the target counts as reached and 0 otherwise, be it on the way, waiting or unable
// to move. Callers repeat the call until it gives 1. Only a character whose party field holds his
// own id is moved.
int move_toward_location(int character, int target, int mode) {
    if (!is_character_id(character)) return 0;
    CharacterRecord& ch = g_characters[character];
    if (ch.party != character || target <= 0) return 0;
    const int activity = character_activity(ch);
    if (activity == ACTIVITY_ROUTE || activity == ACTIVITY_WAITING) return 0;
    int map = 0, kind = 0, cell = 0, tmap = 0, tkind = 0, tcell = 0;
    if (split_location_checked(ch.location, map, kind, cell) == 0) return 0;
    if (split_location_checked(target, tmap, tkind, tcell) == 0) return 0;
    // Comes before any planning: a character who reached an exit on an earlier call stands on its
    // link now and changes maps here. That uses up the call.
    if (take_map_link(character, target) == 1) return 0;

    const bool in_view = is_on_player_map(ch.location) == 1;
    if (kind == MAP_KIND_WORLD) {
        if (!in_view) {
            if (++move_counter(character) < OFF_SCREEN_WORLD_CALLS) return 0;
            move_counter(character) = 0;
        }
        // A target inside a place has no cell on the world map, so the road travel aims at the
        // site cell of the place instead.
        if (tkind != MAP_KIND_WORLD) {
            const int site = area_place_row(get_location_place(target)).site;
            if (site <= 0 || site >= WORLD_MAP_CELLS) return 0;
            tcell = site;
        }
        int next = step_on_roads(character, cell, tcell);
        if (next == 0) {
            // On a march the character keeps to the roads and waits when they offer no step;
            // others go on across country.
            if (character_march_kind(ch) > 0) return 0;
            next = greedy_step(MAP_KIND_WORLD, character, 0, cell, tcell);
        }
        if (next <= 0) return 0;
        // In view the step is planned so that it can be walked; out of view the character is put
        // on the next cell at once.
        if (in_view)
            plan_step(character, next);
        else
            place_character_at(character, 0, cell, next, MAP_KIND_WORLD, 1);
        return 0;
    }

    CharacterStatsRecord& st = g_character_stats[character];
    st.route_values[0] = 0;
    st.route_values[1] = 0;
    if (!in_view) return move_off_screen_local(character, target);
    if (kind == tkind && map == tmap) {
        if (cell == tcell) return 1;
        // A blocked target in MOVE_MODE_NEAR ends the walk at 64 pixels or less. In the other
        // modes the walk goes on toward the blocked cell, and only MOVE_MODE_GHOST asks for the
        // jump.
        if (is_cell_blocked(tcell, PASS_MODE_WALK, map, character, kind) == 1 && mode == MOVE_MODE_NEAR) {
            if (cell_distance(cell, kind, tcell) <= NEAR_BLOCKED_TARGET_PIXELS) return 1;
            plan_local_step(map, character, kind, cell, tcell, 0);
        } else {
            plan_local_step(map, character, kind, cell, tcell, mode == MOVE_MODE_GHOST ? 1 : 0);
        }
        return 0;
    }
    // Another map, also an interior with the number of the own area map (or the reverse):
    // the two are different maps, so the character heads for the exit like anywhere else.
    head_for_other_map(character, tmap, tkind);
    return 0;
}

// 2 for a link straight into the target map, 1 for a link into its parent map of the same kind, 0
// for the rest. With target area 80 whose parent is 60, a link into 80 scores 2 and one into 60
// scores 1.
int score_link(int link, int target_map, int target_kind) {
    int map = 0, kind = 0, cell = 0;
    if (link <= 0 || split_location_checked(link, map, kind, cell) == 0) return 0;
    if (map == target_map && kind == target_kind) return 2;
    if (kind != target_kind) return 0;
    if (target_kind == MAP_KIND_AREA && is_area_place_row(target_map) &&
        g_area_places[target_map].parent > 0 && map == g_area_places[target_map].parent)
        return 1;
    if (target_kind == MAP_KIND_INTERIOR && is_interior_row(target_map) &&
        g_interiors[target_map].parent_interior > 0 && map == g_interiors[target_map].parent_interior)
        return 1;
    return 0;
}

int find_exit_node(int own_kind, int own_map, int target_map, int target_kind) {
    int length = 0;
    const int* cells = route_list(own_kind, own_map, length);
    int best = 0, best_score = 0;
    for (int i = 0; i < length; ++i) {
        const int link = cell_link(own_map, own_kind, cells[i]);
        if (link <= 0) continue;
        const int score = score_link(link, target_map, target_kind);
        // Only a higher score replaces the choice, so among equal links the first in the route
        // list wins, and a link scoring 0 is not taken.
        if (score > best_score) best = cells[i], best_score = score;
    }
    return best;
}

namespace {

// The linking index: for each map a link can lead into (the world, then area maps, then
// interiors), the maps whose route cells link into it, each once, in the order the scan
// meets them.
struct LinkingMap {
    int map, kind;
    bool operator==(const LinkingMap& o) const { return map == o.map && kind == o.kind; }
};
using LinkingIndex = std::vector<std::vector<LinkingMap>>;
// One key for the world map, then one for each area row and each interior row, in the layout of
// link_target_key.
constexpr int LINK_TARGET_KEYS = 1 + (AREA_PLACE_LAST + 1) + (INTERIOR_LAST + 1);
int g_linking_scopes = 0;
// Starts one ahead of the built generation, so the first use gathers the index.
unsigned g_linking_generation = 1;        // moves on at every note_map_links_changed
unsigned g_linking_built_generation = 0;  // the generation the index was gathered in
unsigned g_linking_serial = 0;            // counts the outermost scopes
unsigned g_linking_checked_serial = 0;    // the scope the index was last verified in
LinkingIndex g_linking_index;

// The key of a map a link can lead into, -1 for a map no link leads into.
int link_target_key(int map, int kind) {
    // Area row 0 follows the world's key 0 as key 1; interior row 0 comes right after the last
    // area row, at AREA_PLACE_LAST + 2.
    if (kind == MAP_KIND_WORLD) return map == 0 ? 0 : -1;
    if (kind == MAP_KIND_AREA && map >= 0 && map <= AREA_PLACE_LAST) return 1 + map;
    if (kind == MAP_KIND_INTERIOR && map >= 0 && map <= INTERIOR_LAST) return 1 + AREA_PLACE_LAST + 1 + map;
    return -1;
}

// Hands the route list of every linking map (area maps, then interiors, in row order) to
// visit(map, kind, cells, length); visit returns false to end the walk.
template <typename Visit>
void for_each_route_list(Visit&& visit) {
    for (int kind : {MAP_KIND_AREA, MAP_KIND_INTERIOR}) {
        const int last = kind == MAP_KIND_AREA ? AREA_PLACE_LAST : INTERIOR_LAST;
        for (int m = FIRST_LINKING_MAP; m <= last; ++m) {
            if (!place_exists(kind, m)) continue;
            int length = 0;
            const int* cells = route_list(kind, m, length);
            if (!visit(m, kind, cells, length)) return;
        }
    }
}

// Walks the route cells of every linking map in the order of for_each_route_list and hands
// each cell's link to visit(map, kind, linked map, linked kind). visit returns LINK_WALK_ON for
// the next cell, LINK_WALK_NEXT_MAP to leave this map's cells or LINK_WALK_STOP to end the walk.
enum LinkWalk { LINK_WALK_ON, LINK_WALK_NEXT_MAP, LINK_WALK_STOP };
template <typename Visit>
void walk_route_links(Visit&& visit) {
    for_each_route_list([&](int m, int kind, const int* cells, int length) {
        for (int i = 0; i < length; ++i) {
            int lmap = 0, lkind = 0, lcell = 0;
            const int link = cell_link(m, kind, cells[i]);
            if (link <= 0 || split_location_checked(link, lmap, lkind, lcell) == 0) continue;
            const LinkWalk next = visit(m, kind, lmap, lkind);
            if (next == LINK_WALK_STOP) return false;
            // Leaves only the loop over this map's cells; the true returned below lets the walk go
            // on with the next map.
            if (next == LINK_WALK_NEXT_MAP) break;
        }
        return true;
    });
}

// A route cell the index build reads, with the map it lies on.
struct RouteCell {
    const MapCell* cell;
    int map, kind;
};
// How many route cells ahead the index build asks for: the cells lie scattered over all the
// maps and each read would otherwise wait for main memory on its own.
constexpr int ROUTE_CELL_PREFETCH_AHEAD = 16;

// The same walk as walk_route_links (every cell visited, none skipped), in two passes: the
// route cells of all the linking maps are listed first, then read with hints some cells ahead,
// so that the reads of the scattered cells overlap.
void build_linking_index(LinkingIndex& index) {
    index.assign(LINK_TARGET_KEYS, {});
    // Kept between builds to reuse its memory. The cell pointers in it are gathered anew each
    // time.
    static std::vector<RouteCell> route_cells;
    route_cells.clear();
    for_each_route_list([](int m, int kind, const int* cells, int length) {
        for (int i = 0; i < length; ++i) route_cells.push_back({find_map_cell(m, kind, cells[i]), m, kind});
        return true;
    });
    const std::size_t count = route_cells.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + ROUTE_CELL_PREFETCH_AHEAD < count) {
            const MapCell* ahead = route_cells[i + ROUTE_CELL_PREFETCH_AHEAD].cell;
            if (ahead != nullptr) __builtin_prefetch(&ahead->link);
        }
        const RouteCell& r = route_cells[i];
        const int link = r.cell != nullptr && r.cell->link > 0 ? r.cell->link : 0;
        int lmap = 0, lkind = 0, lcell = 0;
        if (link <= 0 || split_location_checked(link, lmap, lkind, lcell) == 0) continue;
        std::vector<LinkingMap>& list = index[link_target_key(lmap, lkind)];
        // The cells of one map are read in a row, so its entries in a list would be neighbours and
        // a look at the last one is enough to keep each map once. A map with three links into area
        // 60 appears once under that key.
        if (list.empty() || list.back().map != r.map || list.back().kind != r.kind)
            list.push_back({r.map, r.kind});
    }
}

// Gathers the index when the maps changed since it was gathered; in the verifying mode, once a
// scope, compares the kept index with a fresh one.
void ensure_linking_index() {
    // Changes only raise the generation, so several of them in a row cost one rebuild, at the next
    // lookup inside a scope.
    if (g_linking_built_generation != g_linking_generation) {
        build_linking_index(g_linking_index);
        g_linking_built_generation = g_linking_generation;
        g_linking_checked_serial = g_linking_serial;
        return;
    }
    // The serial moves on with each outermost scope, which limits the costly comparison to one per
    // scope. A fresh build above counts as that scope's check.
    if (!g_linking_index_verify || g_linking_checked_serial == g_linking_serial) return;
    g_linking_checked_serial = g_linking_serial;
    LinkingIndex fresh;
    build_linking_index(fresh);
    for (int key = 0; key < LINK_TARGET_KEYS; ++key) {
        if (fresh[key] == g_linking_index[key]) continue;
        std::fprintf(stderr,
                     "linking index: map key %d has %zu linking maps, %zu kept (a link, route list or "
                     "place kind written without note_map_links_changed)\n",
                     key, fresh[key].size(), g_linking_index[key].size());
        std::abort();
    }
}

}  // namespace

bool g_linking_index_verify = false;

LinkingMapScope::LinkingMapScope() {
    // Scopes may be nested; only the outermost one raises the serial.
    if (g_linking_scopes++ == 0) ++g_linking_serial;
}

LinkingMapScope::~LinkingMapScope() { --g_linking_scopes; }

// Must follow every write to a link, a route list or the kind of a place, since the index is built
// from all three. Without it, lookups inside a scope keep answering from the old maps.
void note_map_links_changed() { ++g_linking_generation; }

// Looks for a map that links into map_x. The result is 2 when that map also has an exit toward the
// own map, 1 when linking maps exist but none has such an exit, and 0 when there are none. With 1,
// found_map holds the last linking map met, which the caller uses as its next goal.
int find_linking_map(int own_map, int own_kind, int map_x, int kind_x, int& found_map, int& found_kind) {
    bool found = false;
    // Inside a scope the index answers; outside it the route cells are walked afresh. Both meet
    // the maps in the same order, so they give the same result, including the last map left in
    // found_map.
    if (g_linking_scopes > 0) {
        ensure_linking_index();
        const int key = link_target_key(map_x, kind_x);
        if (key < 0) return 0;
        for (const LinkingMap& l : g_linking_index[key]) {
            found_map = l.map;
            found_kind = l.kind;
            found = true;
            if (find_exit_node(l.kind, l.map, own_map, own_kind) > 0) return 2;
        }
        return found ? 1 : 0;
    }
    int result = 0;
    walk_route_links([&](int m, int kind, int lmap, int lkind) {
        if (lmap != map_x || lkind != kind_x) return LINK_WALK_ON;
        found_map = m;
        found_kind = kind;
        found = true;
        if (find_exit_node(kind, m, own_map, own_kind) > 0) {
            result = 2;
            return LINK_WALK_STOP;
        }
        // One matching link is enough for this map; its further links could only repeat the same
        // exit test.
        return LINK_WALK_NEXT_MAP;
    });
    if (result == 2) return 2;
    return found ? 1 : 0;
}

// Works backward from the target, up to four maps deep. Say D is entered from C, C from B, and B
// has an exit toward the own map A: the first call gives 1 with C, the second gives 2 with B, and
// the result is A's exit toward B. Only one linking map is followed at each depth, so other
// branches are not tried.
int find_exit_via_neighbours(int target_map, int target_kind, int own_kind, int own_map) {
    int goal_map = target_map, goal_kind = target_kind;
    for (int round = 0; round < 2; ++round) {
        int found_map = 0, found_kind = 0;
        int r = find_linking_map(own_map, own_kind, goal_map, goal_kind, found_map, found_kind);
        if (r == 2) return find_exit_node(own_kind, own_map, found_map, found_kind);
        if (r != 1) return 0;
        goal_map = found_map, goal_kind = found_kind;
        r = find_linking_map(own_map, own_kind, goal_map, goal_kind, found_map, found_kind);
        if (r == 2) return find_exit_node(own_kind, own_map, found_map, found_kind);
        if (r != 1) return 0;
        goal_map = found_map, goal_kind = found_kind;
    }
    return 0;
}

int find_fallback_exit(int map_kind, int map) {
    if (map_kind != MAP_KIND_AREA && map_kind != MAP_KIND_INTERIOR) return 0;
    // place_exists already implies a row inside the table, so only a row outside it is turned away
    // here; an unused row goes on.
    if (!place_exists(map_kind, map) &&
        !(map_kind == MAP_KIND_AREA ? is_area_place_row(map) : is_interior_row(map)))
        return 0;
    const PlaceRecord& own = map_kind == MAP_KIND_AREA ? area_place_row(map) : interior_row(map);
    // A chain link names an area place, or 10000 + an interior row on interiors.
    auto chain_row = [map_kind](int link) {
        // Interior links carry an offset: 10012 names interior row 12. A link that names no valid
        // row becomes 0, which ends the chain.
        if (map_kind == MAP_KIND_AREA) return is_area_place_row(link) ? link : 0;
        return link > 10000 && is_interior_row(link - 10000) ? link - 10000 : 0;
    };
    auto record = [map_kind](int row) -> const PlaceRecord& {
        return map_kind == MAP_KIND_AREA ? area_place_row(row) : interior_row(row);
    };
    // Follows one of the two floor links to the end of its chain. The step limit also ends a chain
    // that runs in a circle.
    auto follow = [&](int start, int which) {
        int row = start;
        for (int k = 0; k < CHAIN_STEPS; ++k) {
            const int next = chain_row(record(row).floor_links[which]);
            if (next <= 0 || next == row) break;
            row = next;
        }
        return row;
    };
    // Take rows 70, 71 and 72, where floor_links[0] leads to the lower row and floor_links[1] to
    // the higher. From 71 the first chain ends at 70; if 70 has a site the mode is 1 and the link
    // into 70 is wanted. If the chain back from 70 ends at 72 and that has a site too, the mode is
    // 2 and the link into 72 is wanted.
    int mode = 0;
    const int a = follow(map, 0);
    if (a != map && record(a).site > 0) {
        mode = 1;
        const int b = follow(a, 1);
        if (b != a && record(b).site > 0) mode = 2;
    }
    const int chain_a = chain_row(own.floor_links[0]), chain_b = chain_row(own.floor_links[1]);
    int length = 0;
    const int* cells = route_list(map_kind, map, length);
    // The first route cell that passes any of the tests is returned, so the order of the route
    // list decides between several exits, not the order of the tests.
    for (int i = 0; i < length; ++i) {
        const int cell = cells[i];
        const int link = cell_link(map, map_kind, cell);
        int lmap = 0, lkind = 0, lcell = 0;
        if (link > 0 && split_location_checked(link, lmap, lkind, lcell) == 1) {
            if (map_kind == MAP_KIND_AREA) {
                if (lkind == MAP_KIND_WORLD) return cell;
                if (lkind == MAP_KIND_AREA && lmap != map && lmap == own.parent) return cell;
                if (lkind == MAP_KIND_AREA && mode == 1 && lmap == chain_a) return cell;
                if (lkind == MAP_KIND_AREA && mode == 2 && lmap == chain_b) return cell;
            } else {
                if (lkind == MAP_KIND_AREA) return cell;
                if (lkind == MAP_KIND_INTERIOR && mode == 1 && lmap == chain_a) return cell;
                if (lkind == MAP_KIND_INTERIOR && mode == 2 && lmap == chain_b) return cell;
            }
        } else if (map_kind == MAP_KIND_AREA) {
            // A route cell without a usable link still counts as an exit when it lies in the two
            // outermost columns or rows of the area map, such as column 1 or row 62.
            const int x = cell % AREA_MAP_WIDTH, y = cell / AREA_MAP_WIDTH;
            if (x <= 1 || x >= 62 || y <= 1 || y >= 62) return cell;
        }
    }
    return 0;
}

// Plans a step toward the exit without the jump. The result is always 0, as reaching an exit is
// not reaching the target; the link is followed by take_map_link on a later call.
int head_for_other_map(int character, int target_map, int target_kind) {
    if (!is_character_id(character)) return 0;
    int map = 0, kind = 0, cell = 0;
    if (split_location_checked(g_characters[character].location, map, kind, cell) == 0) return 0;
    const int f = exit_toward(kind, map, target_map, target_kind);
    if (f <= 0) return 0;
    plan_local_step(map, character, kind, cell, f, 0);
    return 0;
}

void step_walker_toward(int map_kind, int character, int map, int from, int to) {
    if (!is_character_id(character)) return;
    int best = -1, best_distance = 0;
    for (int d = 0; d < 4; ++d) {
        const int n = neighbour_cell(map_kind, from, d);
        if (n < 0 || !walker_may_enter(character, cell_terrain(map, map_kind, n))) continue;
        // Cells with a link are avoided unless they are the goal, so the walker does not stand on
        // the entrance of some other map.
        if (n != to && cell_link(map, map_kind, n) > 0) continue;
        const int distance = cell_distance(n, map_kind, to);
        if (best < 0 || distance < best_distance) best = n, best_distance = distance;
    }
    // A best distance below one cell means the best neighbour is the goal itself. The walker stops
    // short of it, and the arrival is left to the placement in move_off_screen_local.
    if (best < 0 || best_distance < CELL_PIXELS) return;
    // Off-screen only the walker moves; the character keeps its cell until it is placed.
    const int walker = g_characters[character].map_object;
    if (walker > 0 && walker < MAP_OBJECT_ROWS) {
        set_actor_location(walker, map_kind, best, map);
        const int delta = best - from;
        // Cell numbers grow by 1 to the right and by a whole row downward, so a difference of 1 is
        // a sideways step and a larger one a step up or down.
        set_character_facing(delta < -1  ? FACING_UP
                             : delta > 1 ? FACING_DOWN
                             : delta < 0 ? FACING_LEFT
                                         : FACING_RIGHT,
                             character);
    }
    // Lifts the ban on turning back for the next route search: 0 matches no cell that search would
    // accept.
    previous_cell(character) = 0;
}

// Stands in for walking while nobody watches: the calls are counted, and once enough have passed
// for the distance the character is placed at the end of the way. Returns 1 only when he was put
// on the target itself.
int move_off_screen_local(int character, int target) {
    if (!is_character_id(character)) return 0;
    int& counter = move_counter(character);
    // Counted before the clock test, so each call adds to the distance covered although the move
    // is checked only when the clock cycle is at 0.
    ++counter;
    if (g_clock_cycle31 != 0) return 0;
    int map = 0, kind = 0, cell = 0, tmap = 0, tkind = 0, tcell = 0;
    if (split_location_checked(g_characters[character].location, map, kind, cell) == 0) return 0;
    if (split_location_checked(target, tmap, tkind, tcell) == 0) return 0;
    if (map == tmap && kind == tkind) {
        // Each counted call is worth 8 pixels: a target 320 pixels away is reached once the
        // counter stands at 40. Until then only the walker is moved.
        if (cell_distance(cell, kind, tcell) / OFF_SCREEN_PIXELS_PER_COUNT <= counter) {
            place_character_at(character, map, cell, tcell, kind, 1);
            return 1;
        }
        step_walker_toward(kind, character, map, cell, tcell);
        return 0;
    }
    const int f = exit_toward(kind, map, tmap, tkind);
    if (f <= 0) return 0;
    // The same count applied to the way to the exit. After the placement the result is still 0,
    // and the next move_toward_location call can take the link on that cell.
    if (cell_distance(cell, kind, f) / OFF_SCREEN_PIXELS_PER_COUNT <= counter)
        place_character_at(character, map, cell, f, kind, 1);
    else
        step_walker_toward(kind, character, map, cell, f);
    return 0;
}
