/*
 * Turns location codes into maps, cells, pixels, distances and names, and reaches the map cells
 * behind them. A code packs kind, map and cell into one int: make_location builds it and
 * decode_location splits it again before the parts are used. Distances go through cell_to_pixel,
 * so they come out in pixels, and places on different maps are compared by their sites on the
 * world map. Object and digit queries meet in find_map_cell, which does their range tests. The
 * cameras, the player and the cell tables are shared globals; of these functions only
 * set_cell_object writes to them.
 */
#include "field/model/location.h"

#include <array>
#include <climits>
#include <cstring>

#include "field/model/place_hierarchy.h"
#include "shell/text_buffers.h"
#include "shell/numbers.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

// Perspective world view: 24 rows of 33 cells from the camera cell.
constexpr int TILTED_VIEW_ROWS = 24;
constexpr int TILTED_VIEW_COLUMNS = 33;

long long abs_wide(long long v) { return v < 0 ? -v : v; }

// Top-left y of each view row of the perspective view: 60, then a gap of
// 4 x ((1024 + 16 k - 624) / 100) below row k.
constexpr std::array<int, TILTED_VIEW_ROWS> make_tilted_row_y() {
    std::array<int, TILTED_VIEW_ROWS> y{};
    int at = 60;
    for (int r = 0; r < TILTED_VIEW_ROWS; ++r) {
        y[r] = at;
        // Integer division makes the gap grow in steps: 16 px below rows 0 to 6, 20 below rows 7
        // to 12, 24 below rows 13 to 18, then 28. Each row builds on the one above, so changing
        // one gap moves every later row.
        at += 4 * ((1024 + 16 * r - 624) / 100);
    }
    return y;
}
constexpr std::array<int, TILTED_VIEW_ROWS> TILTED_ROW_Y = make_tilted_row_y();
static_assert(TILTED_ROW_Y[12] == 272 && TILTED_ROW_Y[23] == 548);

// Copies a 32-byte name field that may lack its terminator.
void copy_name(char (&out)[PLACE_NAME_BYTES + 1], const char* name) {
    std::memcpy(out, name, PLACE_NAME_BYTES);
    out[PLACE_NAME_BYTES] = '\0';
}

}  // namespace

// Map 5, cell 70 gives 1050070 as an area and 10050070 as an interior. Area codes thus start at
// 1000000 and interior codes at 10000000, which area map 900 would already reach.
int make_location(int kind, int cell, int map) {
    // Computed wide so that no map number overflows; valid maps give exact codes.
    switch (kind) {
        case MAP_KIND_WORLD: return cell;
        case MAP_KIND_AREA: return static_cast<int>((map + 100LL) * 10000 + cell);
        case MAP_KIND_INTERIOR: return static_cast<int>((map + 1000LL) * 10000 + cell);
        default: return 0;
    }
}

int check_cell_index(int cell, int kind) {
    int count;
    switch (kind) {
        case MAP_KIND_WORLD: count = WORLD_MAP_CELLS; break;
        case MAP_KIND_AREA: count = AREA_MAP_CELLS; break;
        case MAP_KIND_INTERIOR: count = INTERIOR_MAP_CELLS; break;
        default: return cell;
    }
    // The count itself passes, as in find_map_cell, whereas neighbour_on refuses it.
    return (cell < 0 || cell > count) ? -1 : cell;
}

// Area cell 131 lies in row 2, column 3 (64 cells a row), so y = 64 and x = 96. An unknown kind
// leaves both outputs untouched, so callers set them beforehand.
void cell_to_pixel(int kind, int cell, int& y, int& x) {
    int width;
    switch (kind) {
        case MAP_KIND_WORLD: width = WORLD_MAP_WIDTH; break;
        case MAP_KIND_AREA: width = AREA_MAP_WIDTH; break;
        case MAP_KIND_INTERIOR:
        case 3: width = INTERIOR_MAP_WIDTH; break;
        default: return;
    }
    y = (cell / width) * CELL_PIXELS;
    x = (cell % width) * CELL_PIXELS;
}

void location_to_pixel(int code, int& x, int& y, int relative) {
    int map, kind, cell;
    decode_location(code, map, kind, cell);
    if (kind == MAP_KIND_WORLD) {
        x = (cell % WORLD_MAP_WIDTH) * CELL_PIXELS;
        y = (cell / WORLD_MAP_WIDTH) * CELL_PIXELS;
        if (relative == 1) {
            x -= g_world_camera_x;
            y -= g_world_camera_y;
        }
    } else if (kind == MAP_KIND_AREA) {
        x = (cell % AREA_MAP_WIDTH) * CELL_PIXELS;
        y = (cell / AREA_MAP_WIDTH) * CELL_PIXELS;
        if (relative == 1) {
            x -= g_local_camera_x;
            y -= g_local_camera_y;
        }
    } else {
        // Interiors fill the map view and have no camera.
        x = (cell % INTERIOR_MAP_WIDTH) * CELL_PIXELS;
        y = (cell / INTERIOR_MAP_WIDTH) * CELL_PIXELS;
    }
}

void world_cell_to_tilted_point(int cell, int& x, int& y) {
    // View cell (r, i) is camera cell + r x 1024 + i; with i below 1024 every
    // view cell is distinct, so the cell's offset names its view position.
    int camera = (g_world_camera_y / CELL_PIXELS) * WORLD_MAP_WIDTH + g_world_camera_x / CELL_PIXELS;
    long long offset = static_cast<long long>(cell) - camera;
    // Division truncates toward zero, so an offset of -1 would give row 0 and column -1 and slip
    // past the upper bounds below.
    if (offset < 0) return;
    long long r = offset / WORLD_MAP_WIDTH;
    int i = static_cast<int>(offset % WORLD_MAP_WIDTH);
    if (r >= TILTED_VIEW_ROWS || i >= TILTED_VIEW_COLUMNS) return;
    int row_width = 1024 + 16 * static_cast<int>(r);
    int w = row_width / TILTED_VIEW_COLUMNS;
    // Each row is 16 px wider than the one above, and its start moves left by half the extra
    // width. This keeps the middle in place: column 16 falls at x = 521 in row 0 and 519 in row
    // 23.
    int c0 = w / 2 - (row_width - 1024) / 2;
    // The right half of the view spreads wider: column 17 sits a quarter cell
    // to the left of the plain spacing, column 18 on it.
    if (i <= 16)
        x = c0 + i * w + 10;
    else
        x = c0 + i * w + (w / 4) * (i - 18) + 10;
    y = TILTED_ROW_Y[r];
}

// Sum of the horizontal and vertical pixel distances, not the straight line: two rows and two
// columns apart is 128. For an unknown kind the zeros set here remain and the distance is 0.
int cell_distance(int cell_a, int kind, int cell_b) {
    int xa = 0, ya = 0, xb = 0, yb = 0;
    cell_to_pixel(kind, cell_a, ya, xa);
    cell_to_pixel(kind, cell_b, yb, xb);
    // Wide arithmetic: cells far outside any map cannot overflow the sum.
    long long d = abs_wide(static_cast<long long>(xa) - xb) + abs_wide(static_cast<long long>(ya) - yb);
    return d > INT_MAX ? INT_MAX : static_cast<int>(d);
}

int location_distance(int code_a, int code_b) {
    if (code_a == 0 || code_b == 0) return LOCATION_FAR;
    int map_a, kind_a, cell_a, map_b, kind_b, cell_b;
    decode_location(code_a, map_a, kind_a, cell_a);
    decode_location(code_b, map_b, kind_b, cell_b);
    // Cell numbers count within one map, so cells of different maps have no distance to measure.
    if (kind_a != kind_b || map_a != map_b) return LOCATION_FAR;
    return cell_distance(cell_a, kind_a, cell_b);
}

namespace {

// The world cell standing for a location: a world cell itself, or the world
// site of the top place holding it.
int world_cell_of(int code) {
    // The lowest area code is 1000000, so anything below it already is a world cell.
    if (code <= 999999) return code;
    int map, kind, cell;
    decode_location(area_place_row(get_location_place(code)).site, map, kind, cell);
    return cell;
}

}  // namespace

// Unlike location_distance, this works across maps and has no special case for code 0, which
// counts as world cell 0.
int world_distance(int code_a, int code_b) {
    return cell_distance(world_cell_of(code_a), MAP_KIND_WORLD, world_cell_of(code_b));
}

int place_world_distance(int place_a, int place_b) {
    // The site is used as a cell without decoding, which relies on it being a world code, where
    // code and cell are the same number.
    int site_a = area_place_row(get_top_place(MAP_KIND_AREA, place_a)).site;
    int site_b = area_place_row(get_top_place(MAP_KIND_AREA, place_b)).site;
    return cell_distance(site_a, MAP_KIND_WORLD, site_b);
}

int is_same_map(int code_a, int code_b) {
    int map_a, kind_a, cell_a, map_b, kind_b, cell_b;
    decode_location(code_a, map_a, kind_a, cell_a);
    decode_location(code_b, map_b, kind_b, cell_b);
    return (kind_a == kind_b && map_a == map_b) ? 1 : 0;
}

int is_same_map_2(int code_a, int code_b) { return is_same_map(code_a, code_b); }

int player_location() { return is_character_id(g_player) ? g_characters[g_player].location : 0; }

int is_on_player_map(int code) { return is_same_map(player_location(), code); }

int is_same_top_place(int code_a, int code_b) {
    int place = get_location_place(code_a);
    // Without the test for place > 0, two locations that both belong to no place would count as
    // sharing one.
    return (place > 0 && place == get_location_place(code_b)) ? 1 : 0;
}

void format_location_name(int code, char* buffer, int mode, int size) {
    if (buffer == nullptr || size <= 0) return;
    // Emptied before the mode test, so a refused mode leaves an empty string; the pieces below are
    // then appended one by one.
    buffer[0] = '\0';
    if (mode != 0 && mode != 1) return;
    int map, kind, cell;
    decode_location(code, map, kind, cell);
    char name[PLACE_NAME_BYTES + 1];
    if (kind == MAP_KIND_WORLD) {
        concat_string("フィールド", buffer, buffer, size);
    } else if (kind == MAP_KIND_AREA) {
        if (is_area_place_row(map)) {
            copy_name(name, g_place_names[map]);
            concat_string(name, buffer, buffer, size);
        }
    } else if (is_interior_row(map)) {
        // An interior is shown as owner:interior; without a valid owner row its own name stands
        // alone.
        int owner = g_interiors[map].parent;
        if (owner >= 1 && is_area_place_row(owner)) {
            copy_name(name, g_place_names[owner]);
            concat_string(name, buffer, buffer, size);
            concat_string(":", buffer, buffer, size);
        }
        copy_name(name, g_interior_names[map]);
        concat_string(name, buffer, buffer, size);
    }
    // World cell 2053 is row 2, column 5 and ends in ":5/2". The position is written even when the
    // map had no valid row and so no name.
    if (mode == 0) {
        int x = 0, y = 0;
        cell_to_pixel(kind, cell, y, x);
        concat_string(":", buffer, buffer, size);
        append_number(x / CELL_PIXELS, buffer, buffer, size);
        concat_string("/", buffer, buffer, size);
        append_number(y / CELL_PIXELS, buffer, buffer, size);
    }
}

MapCell* find_map_cell(int map, int kind, int cell) {
    switch (kind) {
        // The inclusive bound relies on each table holding a spare cell after the map's last one.
        case MAP_KIND_WORLD: return (cell >= 0 && cell <= WORLD_MAP_CELLS) ? &g_world_cells[cell] : nullptr;
        case MAP_KIND_AREA:
            if (map < 0 || map >= AREA_PLACE_ROWS || cell < 0 || cell > AREA_MAP_CELLS) return nullptr;
            return &g_area_cells[map][cell];
        case MAP_KIND_INTERIOR:
            if (map < 0 || map >= INTERIOR_ROWS || cell < 0 || cell > INTERIOR_MAP_CELLS) return nullptr;
            return &g_interior_cells[map][cell];
        default: return nullptr;
    }
}

int get_cell_object(int map, int kind, int cell) {
    const MapCell* c = find_map_cell(map, kind, cell);
    // A cell outside its table reads as 0, just like a cell whose object is 0.
    return c ? c->object : 0;
}

// The argument order differs from get_cell_object: kind comes last here. All are ints, so the
// compiler won't notice a swap. A write outside the table is dropped silently.
void set_cell_object(int map, int cell, int value, int kind) {
    MapCell* c = find_map_cell(map, kind, cell);
    if (c) c->object = value;
}

int get_location_object(int code) {
    int map, kind, cell;
    decode_location(code, map, kind, cell);
    return get_cell_object(map, kind, cell);
}

void set_location_object(int code, int value) {
    int map, kind, cell;
    decode_location(code, map, kind, cell);
    set_cell_object(map, cell, value, kind);
}

int get_cell_digits(int map, int kind, int field, int part, int cell) {
    // Field 5 is refused like an index out of range, so a 0 result may also mean a refused field,
    // an unknown part or a missing cell.
    if (field < 0 || field > 6 || field == 5) return 0;
    const MapCell* c = find_map_cell(map, kind, cell);
    int value = c ? (*c)[field] : 0;
    switch (part) {
        case 0: return millions_part(value);
        // (value / 1000) % 1000, so 3012045 gives 12.
        case 1: return thousands_group(value);
        case 2: return units_group(value);
        default: return 0;
    }
}
