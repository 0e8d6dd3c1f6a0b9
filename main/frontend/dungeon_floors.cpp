/*
 * Builds a 64 x 64 dungeon floor by carving cells out of solid rock and then choosing tiles from
 * what was carved. A local grid of states runs beside the stored map cells: carving updates both,
 * while the dressing passes leave the grid alone and write only tiles. The order in
 * generate_dungeon_floor matters, since wall faces need the thin gaps closed and corners are found
 * from edge tiles already laid. Cells are numbered row * 64 + column. decorate_entrance needs no
 * grid, only the tiles already in the map.
 */
#include "frontend/dungeon_floors.h"

#include "kit.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/map_objects.h"
#include "world_ai/daily_routine.h"

namespace {

constexpr int W = AREA_MAP_WIDTH;

// The carving box.
constexpr int BOX_FIRST_COLUMN = 2;
constexpr int BOX_LAST_COLUMN = 61;
constexpr int BOX_FIRST_ROW = 4;
constexpr int BOX_LAST_ROW = 61;

// Cell ranges of the passes: far enough from the map's edges that every neighbour
// looked at (one row or column away, two rows below for the gap tests) is a real cell.
constexpr int PASS_FIRST = 65;
// This is row 62, column 63. At column 0 the left neighbour c - 1 is really the end of the row
// above; both are rock, because carving keeps to columns 2..61.
constexpr int PASS_LAST = 4031;
constexpr int HOLES_FIRST = 193;
constexpr int GAP_LAST = 3903;  // c + 128 stays on the map
constexpr int ROOM_FIRST = 130;

constexpr int ROOM_SIZE = 5;
constexpr int ROOM_CENTRE_OFFSET = 2 * W + 2;  // from the block's top-left cell to its middle
constexpr int ROOM_TRIES = 100;
constexpr int TUNNEL_LENGTH = 20;
constexpr int CELLS_PER_TUNNEL = 20;
constexpr int CELLS_PER_ROOM = 100;

// Directions in the order of a GetRand(399) / 100 draw: up, down, left, right.
constexpr int DIRECTIONS[4] = {-W, W, -1, 1};

// Carve-grid values that exist only inside carve_rooms: floor cells holding a room
// candidate slot, unused or used. Every other pass sees plain floor.
constexpr int CARVE_ROOM_SLOT = 3;
// Used slots stay marked so that the number of marks, and with it the range of the draw, does not
// change between rooms.
constexpr int CARVE_ROOM_SLOT_USED = 4;

bool is_floor_state(int v) { return v == CARVE_FLOOR || v == CARVE_ROOM_SLOT || v == CARVE_ROOM_SLOT_USED; }

// GetRand includes its upper bound, so 0..399 splits into four equal hundreds; a draw of 250 gives
// index 2, one cell left.
int random_direction() { return DIRECTIONS[GetRand(399) / 100]; }

bool valid_place(int place) { return place >= 1 && place <= AREA_PLACE_LAST; }

MapCell* map_cells(int place) { return g_area_cells[place]; }

// Makes a cell floor (or a face) in both the map and the grid.
void carve(int place, CarveGrid& grid, int cell, int code, int state) {
    set_cell_base_tile(map_cells(place)[cell], code);
    grid[cell] = state;
}

int l7(const MapCell* cells, int cell) { return cell_tile_layer(cells[cell], 7); }

bool in(int v, int a, int b, int c, int d) { return v == a || v == b || v == c || v == d; }

// Writes a dressing code into L7 when the cell has none there yet, else into L6.
void put_dressing(MapCell& c, int code) {
    if (cell_tile_layer(c, 7) == 0)
        set_cell_tile_layer(c, 7, code);
    else
        set_cell_tile_layer(c, 6, code);
}

// Edge tile of a rock cell by which of its neighbours (up, down, left, right) are
// carved; index U x 8 + D x 4 + L x 2 + R; 0 keeps L7.
constexpr int ROCK_EDGE_TILES[16] = {0,   631, 630, 639, 628, 629, 627, 638,
                                     625, 626, 624, 637, 642, 641, 640, 643};

}  // namespace

// Three ints hold nine three-digit codes. Layer 6 gives index 5 / 3 = 1 and remainder 5 % 3 = 2,
// the lowest group of the second int.
int cell_tile_layer(const MapCell& cell, int layer) {
    if (layer < 1 || layer > 9) return 0;
    const int v = cell.tiles[(layer - 1) / 3];
    switch ((layer - 1) % 3) {
        case 0: return millions_part(v);
        case 1: return thousands_group(v);
        default: return units_group(v);
    }
}

void set_cell_tile_layer(MapCell& cell, int layer, int code) {
    if (layer < 1 || layer > 9) return;
    int& v = cell.tiles[(layer - 1) / 3];
    switch ((layer - 1) % 3) {
        case 0: v = set_millions_part(v, code); break;
        case 1: v = set_thousands_group(v, code); break;
        default: v = set_units_group(v, code); break;
    }
}

// A result of 0 makes both carvers do nothing. Method 1 with size class 2 gives 800, which
// carve_corridors turns into 40 tunnels and 8 rooms.
int floor_budget(int method, int size_class) {
    static constexpr int BUDGETS[2][3] = {{500, 1000, 1500}, {300, 500, 800}};
    if (method < 0 || method > 1 || size_class < 0 || size_class > 2) return 0;
    return BUDGETS[method][size_class];
}

// The map range is tested first because callers may pass a cell that a step has taken off the map.
// The column limits also stop a sideways step from running over into the next row.
int is_in_carving_box(int cell) {
    if (cell < 0 || cell >= AREA_MAP_CELLS) return 0;
    const int column = cell % W;
    const int row = cell / W;
    return column >= BOX_FIRST_COLUMN && column <= BOX_LAST_COLUMN && row >= BOX_FIRST_ROW &&
                   row <= BOX_LAST_ROW
               ? 1
               : 0;
}

// An unknown code leaves tile at -1, so L1 stays but the terrain still becomes 0. The whole
// terrain int is replaced, whereas decorate_entrance changes only its millions part.
void set_cell_base_tile(MapCell& cell, int code) {
    int tile = -1;
    int kind = 0;
    switch (code) {
        case BASE_FLOOR: tile = CAVE_TILE_FLOOR, kind = 14; break;
        case BASE_FLOOR_RIGHT_EDGE: tile = CAVE_TILE_FLOOR_RIGHT_EDGE, kind = 14; break;
        case BASE_UPPER_FACE: tile = CAVE_TILE_UPPER_FACE, kind = 15; break;
        case BASE_LOWER_FACE: tile = CAVE_TILE_LOWER_FACE, kind = 15; break;
        default: break;
    }
    if (tile >= 0) set_cell_tile_layer(cell, 1, tile);
    cell.terrain = kind * 1000000;
}

// With an unknown method or size class the budget is 0 and the only floor is the start cell. That
// cell is not charged to the budget: a completed walk of 500 leaves 501 floor cells before gaps
// are filled.
void generate_dungeon_floor(int place, int method, int size_class) {
    if (!valid_place(place)) return;
    note_map_tiles_changed();
    const int budget = floor_budget(method, size_class);
    // Zero is CARVE_ROCK, so the fresh grid already matches the rock tiles laid below.
    CarveGrid grid = {};
    MapCell* cells = map_cells(place);
    for (int c = 0; c < AREA_MAP_CELLS; ++c)
        for (int i = 0; i <= 6; ++i) cells[c][i] = 0;
    // Every object standing on this map goes with the old floor.
    const int first_code = 1000000 + place * 10000;
    for (int row = 0; row < MAP_OBJECT_EMPTY_ROW + 1; ++row) {
        MapObjectRecord& o = g_map_objects[row];
        if (o.code <= 0 || o.location < first_code || o.location >= first_code + 10000) continue;
        // Clears ten consecutive ints from code onwards, so it depends on the field layout of the
        // record.
        int* ints = &o.code;
        for (int i = 0; i < 10; ++i) ints[i] = 0;
    }
    for (int c = 0; c < AREA_MAP_CELLS; ++c) cells[c].tiles[0] = CAVE_TILE_ROCK * 1000000;

    // The row is drawn before the column, one statement each: the order of two draws in one
    // expression is left to the compiler.
    const int start_row = BOX_FIRST_ROW + GetRand(56);
    const int start_column = BOX_FIRST_COLUMN + GetRand(58);
    // The draws give rows 4..60 and columns 2..60, so the start lies in the carving box, which
    // both carvers need.
    const int start = start_row * W + start_column;
    carve(place, grid, start, BASE_FLOOR, CARVE_FLOOR);
    if (method == CARVE_RANDOM_WALK)
        carve_random_walk(place, grid, start, budget);
    else if (method == CARVE_CORRIDORS)
        carve_corridors(place, grid, start, budget);

    fill_floor_holes(place, grid);
    fill_thin_walls(place, grid);
    raise_wall_faces(place, grid);
    tile_rock_edges(place, grid);
    tile_inner_corners(place, grid);
    tile_inner_corners(place, grid);
    tile_wall_face_edges(place, grid);
    tile_wall_face_edges(place, grid);
    for (int c = HOLES_FIRST; c <= PASS_LAST; ++c) {
        if (grid[c] == CARVE_FLOOR && grid[c + 1] != CARVE_FLOOR)
            set_cell_base_tile(cells[c], BASE_FLOOR_RIGHT_EDGE);
    }
}

// Diagonal neighbours do not count, and two rock cells side by side keep each other from being
// filled.
void fill_floor_holes(int place, CarveGrid& grid) {
    if (!valid_place(place)) return;
    for (int c = HOLES_FIRST; c <= PASS_LAST; ++c) {
        if (grid[c] != CARVE_ROCK || !is_in_carving_box(c)) continue;
        if (grid[c - W] != CARVE_ROCK && grid[c + W] != CARVE_ROCK && grid[c - 1] != CARVE_ROCK &&
            grid[c + 1] != CARVE_ROCK)
            carve(place, grid, c, BASE_FLOOR, CARVE_FLOOR);
    }
}

// Afterwards, rock between two floor cells of a column is at least three cells high: two for the
// wall face and one that stays rock above it.
void fill_thin_walls(int place, CarveGrid& grid) {
    if (!valid_place(place)) return;
    for (int c = PASS_FIRST; c <= GAP_LAST; ++c) {
        if (grid[c + 2 * W] != CARVE_FLOOR) continue;
        if (grid[c] == CARVE_FLOOR) {  // one rock cell between two floor cells
            carve(place, grid, c + W, BASE_FLOOR, CARVE_FLOOR);
            carve(place, grid, c, BASE_FLOOR, CARVE_FLOOR);
        }
        // Floor at 300 and 492 has rock at 364 and 428 between; c = 364 carves both.
        if (grid[c - W] == CARVE_FLOOR) {  // two rock cells between them
            carve(place, grid, c + W, BASE_FLOOR, CARVE_FLOOR);
            carve(place, grid, c, BASE_FLOOR, CARVE_FLOOR);
            carve(place, grid, c - W, BASE_FLOOR, CARVE_FLOOR);
        }
    }
}

// c + W is the rock directly above floor, and c becomes the upper face. Only because
// fill_thin_walls ran before is c sure not to be floor, which would be overwritten. Floor in row 4
// puts faces in rows 3 and 2.
void raise_wall_faces(int place, CarveGrid& grid) {
    if (!valid_place(place)) return;
    for (int c = PASS_FIRST; c <= GAP_LAST; ++c) {
        if (grid[c + 2 * W] != CARVE_FLOOR || grid[c + W] != CARVE_ROCK) continue;
        carve(place, grid, c + W, BASE_LOWER_FACE, CARVE_FACE);
        carve(place, grid, c, BASE_UPPER_FACE, CARVE_FACE);
    }
}

// Crossing floor costs a step but no budget. A target outside the box is dropped and the next draw
// starts from the same cell; the step limit ends a walk that keeps circling on carved ground.
void carve_random_walk(int place, CarveGrid& grid, int start, int budget) {
    if (!valid_place(place) || !is_in_carving_box(start)) return;
    int at = start;
    for (int step = 0; step < MAX_CARVE_STEPS && budget > 0; ++step) {
        const int target = at + random_direction();
        if (!is_in_carving_box(target)) continue;
        if (grid[target] == CARVE_ROCK) {
            set_cell_base_tile(map_cells(place)[target], BASE_FLOOR);
            --budget;
        }
        grid[target] = CARVE_FLOOR;
        at = target;
    }
}

// Later tunnels start at buds, rock cells in the box with exactly one floor neighbour, so a new
// branch does not join two corridors with its first cell. A budget of 300 gives 15 tunnels and 3
// rooms, and the room cells come on top of it.
void carve_corridors(int place, CarveGrid& grid, int start, int budget) {
    if (!valid_place(place)) return;
    const int tunnels = budget / CELLS_PER_TUNNEL;
    auto is_bud = [&grid](int c) {
        if (grid[c] != CARVE_ROCK || !is_in_carving_box(c)) return false;
        const int carved = (grid[c - W] == CARVE_FLOOR) + (grid[c + W] == CARVE_FLOOR) +
                           (grid[c - 1] == CARVE_FLOOR) + (grid[c + 1] == CARVE_FLOOR);
        return carved == 1;
    };
    for (int t = 0; t < tunnels; ++t) {
        int from = start;
        if (t > 0) {
            // The buds change with every tunnel: count them, draw one, walk to it.
            int count = 0;
            for (int c = PASS_FIRST; c <= PASS_LAST; ++c) count += is_bud(c) ? 1 : 0;
            if (count < 2) break;
            // pick counts down only on buds, as is_bud is tested first; a draw of 2 takes the
            // third. The grid has not changed since the count, so one is found.
            int pick = GetRand(count - 1);
            from = -1;
            for (int c = PASS_FIRST; c <= PASS_LAST && from < 0; ++c)
                if (is_bud(c) && pick-- == 0) from = c;
        }
        dig_tunnel(place, grid, from);
    }
    carve_rooms(place, grid, budget / CELLS_PER_ROOM);
}

// Only newly carved rock counts towards the 20 cells. A bud uses up one of them, while the first
// tunnel starts on carved floor and still digs all 20.
void dig_tunnel(int place, CarveGrid& grid, int start) {
    if (!valid_place(place) || !is_in_carving_box(start)) return;
    int to_dig = TUNNEL_LENGTH;
    if (grid[start] == CARVE_ROCK) {
        carve(place, grid, start, BASE_FLOOR, CARVE_FLOOR);
        --to_dig;
    }
    int at = start;
    int run = 0;
    int direction = DIRECTIONS[0];
    for (int step = 0; step < MAX_CARVE_STEPS && to_dig > 0; ++step) {
        // The pass that draws a run also takes a step, so values of 12..16 mean 13..17 steps.
        // Hitting the box edge sets run to 0, which makes the next pass choose again.
        if (run == 0) {
            direction = choose_tunnel_direction(grid, at);
            run = 12 + GetRand(499) / 100;
        } else {
            --run;
        }
        const int target = at + direction;
        if (!is_in_carving_box(target)) {
            run = 0;
            continue;
        }
        if (grid[target] == CARVE_ROCK) {
            set_cell_base_tile(map_cells(place)[target], BASE_FLOOR);
            --to_dig;
        }
        grid[target] = CARVE_FLOOR;
        at = target;
    }
}

// Prefers a random direction into rock, then the first such direction in the order up, down, left,
// right. With none left, the random result may lead over floor, which costs nothing to dig, or out
// of the box, where dig_tunnel asks again.
int choose_tunnel_direction(const CarveGrid& grid, int cell) {
    auto open = [&grid, cell](int d) { return is_in_carving_box(cell + d) && grid[cell + d] == CARVE_ROCK; };
    const int first = random_direction();
    if (open(first)) return first;
    for (int d : DIRECTIONS)
        if (open(d)) return d;
    return random_direction();
}

// Column 57 is the last that fits, since 57 + 4 = 61; the same holds for row 57.
int is_room_outside_box(int corner) {
    if (corner < 0 || corner >= AREA_MAP_CELLS) return 1;
    const int column = corner % W;
    const int row = corner / W;
    const bool inside = column >= BOX_FIRST_COLUMN && column + ROOM_SIZE - 1 <= BOX_LAST_COLUMN &&
                        row >= BOX_FIRST_ROW && row + ROOM_SIZE - 1 <= BOX_LAST_ROW;
    return inside ? 0 : 1;
}

void carve_room(int place, CarveGrid& grid, int corner) {
    if (!valid_place(place) || is_room_outside_box(corner)) return;
    for (int y = 0; y < ROOM_SIZE; ++y) {
        for (int x = 0; x < ROOM_SIZE; ++x) {
            const int c = corner + y * W + x;
            set_cell_base_tile(map_cells(place)[c], BASE_FLOOR);
            // A floor cell holding a room slot keeps it while the rooms are being made.
            if (!is_floor_state(grid[c])) grid[c] = CARVE_FLOOR;
        }
    }
}

// Marks all candidates before carving, because a room changes the surroundings that straight
// tests. A draw that hits a used slot is lost, so 100 tries can end with fewer than count rooms.
void carve_rooms(int place, CarveGrid& grid, int count) {
    if (!valid_place(place)) return;
    // The candidates are marked in the grid itself (slot k = the k-th marked cell in
    // cell order), so the rooms need no list of their own.
    auto straight = [&grid](int r) {
        const bool up = is_floor_state(grid[r - W]), down = is_floor_state(grid[r + W]);
        const bool left = is_floor_state(grid[r - 1]), right = is_floor_state(grid[r + 1]);
        const bool up_rock = grid[r - W] == CARVE_ROCK, down_rock = grid[r + W] == CARVE_ROCK;
        const bool left_rock = grid[r - 1] == CARVE_ROCK, right_rock = grid[r + 1] == CARVE_ROCK;
        // One floor neighbour along the axis is enough, so the end of a corridor qualifies too.
        return ((left || right) && up_rock && down_rock) || (left_rock && right_rock && (up || down));
    };
    int slots = 0;
    for (int r = ROOM_FIRST; r <= PASS_LAST; ++r) {
        if (grid[r] != CARVE_FLOOR || !straight(r) || is_room_outside_box(r - ROOM_CENTRE_OFFSET)) continue;
        grid[r] = CARVE_ROOM_SLOT;
        ++slots;
    }
    if (slots > 2) {
        int made = 0;
        for (int t = 0; t < ROOM_TRIES && made < count; ++t) {
            int pick = GetRand(slots - 1);
            int r = -1;
            for (int c = ROOM_FIRST; c <= PASS_LAST && r < 0; ++c)
                if ((grid[c] == CARVE_ROOM_SLOT || grid[c] == CARVE_ROOM_SLOT_USED) && pick-- == 0) r = c;
            if (r < 0 || grid[r] != CARVE_ROOM_SLOT) continue;
            carve_room(place, grid, r - ROOM_CENTRE_OFFSET);
            grid[r] = CARVE_ROOM_SLOT_USED;
            ++made;
        }
    }
    for (int& v : grid)
        if (v == CARVE_ROOM_SLOT || v == CARVE_ROOM_SLOT_USED) v = CARVE_FLOOR;
}

// Faces count as carved, so they must be raised first. Carved cells above and to the left give 8 +
// 2 = 10, which is tile 624.
void tile_rock_edges(int place, const CarveGrid& grid) {
    if (!valid_place(place)) return;
    MapCell* cells = map_cells(place);
    for (int c = PASS_FIRST; c <= PASS_LAST; ++c) {
        if (grid[c] != CARVE_ROCK) continue;
        const int pattern = (grid[c - W] != CARVE_ROCK) * 8 + (grid[c + W] != CARVE_ROCK) * 4 +
                            (grid[c - 1] != CARVE_ROCK) * 2 + (grid[c + 1] != CARVE_ROCK);
        if (ROCK_EDGE_TILES[pattern] != 0) set_cell_tile_layer(cells[c], 7, ROCK_EDGE_TILES[pattern]);
    }
}

// Finds carved cells that touch this rock only diagonally, by reading the edge tiles of two
// neighbours. Code 645 needs the right neighbour open below and the lower one open to its right,
// so the carved cell is down-right; 644, 646 and 647 do the same for down-left, up-right and
// up-left.
void tile_inner_corners(int place, const CarveGrid& grid) {
    if (!valid_place(place)) return;
    MapCell* cells = map_cells(place);
    for (int c = PASS_FIRST; c <= PASS_LAST; ++c) {
        if (grid[c] != CARVE_ROCK) continue;
        const int own = l7(cells, c), left = l7(cells, c - 1), right = l7(cells, c + 1);
        const int up = l7(cells, c - W), down = l7(cells, c + W);
        // The last match wins, hence the two runs: if 645 and 644 both apply and L7 is empty, the
        // first run stores 644 there, and the second skips it and puts 645 in L6.
        int code = 0;
        if (own != 645 && in(right, 628, 629, 641, 642) && in(down, 629, 631, 638, 639)) code = 645;
        if (own != 644 && in(left, 627, 628, 640, 642) && in(down, 627, 630, 638, 639)) code = 644;
        if (own != 646 && in(right, 625, 626, 641, 642) && in(up, 626, 631, 637, 639)) code = 646;
        if (own != 647 && in(left, 624, 625, 640, 642) && in(up, 624, 630, 637, 639)) code = 647;
        if (code != 0) put_dressing(cells[c], code);
    }
}

// Neighbours are judged by their L1 tile, because the grid does not tell upper from lower faces.
void tile_wall_face_edges(int place, const CarveGrid& grid) {
    if (!valid_place(place)) return;
    MapCell* cells = map_cells(place);
    auto l1 = [cells](int c) { return cell_tile_layer(cells[c], 1); };
    auto floor_tile = [](int t) { return t == CAVE_TILE_FLOOR || t == CAVE_TILE_FLOOR_RIGHT_EDGE; };
    for (int c = PASS_FIRST; c <= PASS_LAST; ++c) {
        if (grid[c] != CARVE_FACE) continue;
        const int own = l1(c), left = l1(c - 1), right = l1(c + 1);
        const int own7 = l7(cells, c);
        int code = 0;
        if (own == CAVE_TILE_UPPER_FACE) {
            if (own7 != 635 && (floor_tile(left) || left == CAVE_TILE_LOWER_FACE)) code = 635;
            if (own7 != 636 && (floor_tile(right) || right == CAVE_TILE_LOWER_FACE)) code = 636;
        } else if (own == CAVE_TILE_LOWER_FACE) {
            // With floor only on the left, the first run puts 632 in L7 and the second 633 in L6;
            // with floor on both sides they are 634 and 632.
            if (own7 != 633) code = 633;
            if (own7 != 632 && floor_tile(left)) code = 632;
            if (own7 != 634 && floor_tile(right)) code = 634;
        }
        if (code != 0) put_dressing(cells[c], code);
    }
}

// The base is the L1 tile minus 3, and each family keeps the same offsets: a door on 623 gives
// 651, with 650 and lintel 652 in the cell above. All checks come before the first write, so a
// refused call changes nothing.
void decorate_entrance(int place, int cell, int style) {
    if (!valid_place(place) || cell < W || cell >= AREA_MAP_CELLS) return;
    if (style != ENTRANCE_DOOR && style != ENTRANCE_STAIR) return;
    MapCell* cells = map_cells(place);
    int base = 0;
    switch (cell_tile_layer(cells[cell], 1)) {
        case 744: base = 741; break;
        case 623: base = 620; break;
        case 583: base = 580; break;
        case 543: base = 540; break;
        case 143: base = 140; break;
        default: return;  // not a lower wall face of a dungeon family
    }
    MapCell& entrance = cells[cell];
    MapCell& above = cells[cell - W];
    set_cell_tile_layer(entrance, 1, base + (style == ENTRANCE_DOOR ? 31 : 29));
    set_cell_tile_layer(above, 1, base + (style == ENTRANCE_DOOR ? 30 : 28));
    entrance.terrain = set_millions_part(entrance.terrain, 21);
    set_cell_tile_layer(entrance, 7, 0);
    above.terrain = set_millions_part(above.terrain, 15);
    set_cell_tile_layer(above, 9, base + 32);
}
