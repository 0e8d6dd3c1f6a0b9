#include "state/field.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

MapCell g_world_cells[WORLD_CELL_ROWS];
MapCell g_area_cells[AREA_PLACE_ROWS][AREA_MAP_CELL_ROWS];
MapCell g_interior_cells[INTERIOR_ROWS][INTERIOR_CELL_ROWS];
char g_place_names[AREA_PLACE_ROWS][PLACE_NAME_BYTES];
char g_interior_names[INTERIOR_ROWS][PLACE_NAME_BYTES];
PlaceRecord g_area_places[AREA_PLACE_ROWS];
InteriorRecord g_interiors[INTERIOR_ROWS];
int g_danger_grid[DANGER_GRID_INTS];
int g_area_explored[AREA_PLACE_ROWS][AREA_MAP_CELL_ROWS];
int g_area_route_marks[AREA_MAP_CELLS];
int g_interior_route_marks[INTERIOR_MAP_CELLS];
int g_visible_map_objects[VISIBLE_MAP_OBJECT_INTS];

GameStateRecord g_game_state;

int g_current_area_map;
int g_current_interior;
int g_world_camera_x;
int g_world_camera_y;
int g_local_camera_x;
int g_local_camera_y;
int g_arrival_scroll;
int g_entering_location;
int g_world_number = 1;

// ---------------------------------------------------------------- memory of the tables
// The world's tables (some 400 MB of zero-initialised storage) are cleared and then filled
// from the world files at every new game and load. Backing them with 2 MB pages instead of
// 4 KB ones makes the first touch of each page about half as dear, which is most of the cost
// of starting a world. A hint only: where the system does not give such pages, nothing
// changes.
#if defined(__linux__)
extern "C" char __bss_start;
extern "C" char _end;

namespace {

bool ask_for_large_table_pages() {
    const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(&__bss_start) + page - 1) & ~(page - 1);
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(&_end) & ~(page - 1);
    if (last <= first) return false;
    return madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE) == 0;
}

const bool g_large_table_pages = ask_for_large_table_pages();

}  // namespace
#endif
