/*
 * Reads raw table dumps from a world folder straight over the global tables. The two loaders pair
 * each file with its table, load_world_file takes the byte count from the table's type, and
 * load_world_table builds the path, reads, and terminates text rows. Files are handled one by one:
 * when a read fails the loader still goes on to the next, and no result reaches the caller.
 */
#include "shell/world_data.h"

#include <cstddef>
#include <cstdio>
#include <iterator>

#include "kit.h"
#include "shell/data_files.h"
#include "shell/message_log.h"
#include "shell/numbers.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "state/master.h"
#include "state/talk.h"
#include "state/world_ai.h"

namespace {

// ---------------------------------------------------------------- file sizes
// The world files are raw dumps of these tables; a table of another size would misread them.
static_assert(sizeof(g_world_cells) == 23855168);
// sizeof measures the whole array, so changing either a record's layout or the number of rows
// stops the build here. The checks also cover tables that the loaders below do not fill.
static_assert(sizeof(g_roads) == 324816);
static_assert(sizeof(g_area_cells) == 78943872);
static_assert(sizeof(g_place_names) == 19264);
static_assert(sizeof(g_area_route_nodes) == 1449616);
static_assert(sizeof(g_interior_cells) == 21001344);
static_assert(sizeof(g_interior_names) == 38464);
static_assert(sizeof(g_interior_route_nodes) == 778896);
static_assert(sizeof(g_map_objects) == 3840096);
static_assert(sizeof(g_area_places) == 101136);
static_assert(sizeof(g_interiors) == 201936);
static_assert(sizeof(g_soldier_units) == 1120056);
static_assert(sizeof(g_danger_grid) == 2952);
static_assert(sizeof(g_items) == 16800336);
static_assert(sizeof(g_item_names) == 3200064);
static_assert(sizeof(g_item_descriptions) == 6400128);
static_assert(sizeof(g_characters) == 1224816);
static_assert(sizeof(g_character_names) == 96064);
static_assert(sizeof(g_sprite_colours) == 192128);
static_assert(sizeof(g_arts) == 16138752);
static_assert(sizeof(g_art_names) == 3074048);
static_assert(sizeof(g_art_descriptions) == 6148096);
static_assert(sizeof(g_traits) == 264176);
static_assert(sizeof(g_character_growth) == 1224816);
static_assert(sizeof(g_line_faces) == 1104736);
static_assert(sizeof(g_character_lines) == 17675776);
static_assert(sizeof(g_art_chains) == 1200800);
static_assert(sizeof(g_relations) == 36048016);
static_assert(sizeof(g_force_names) == 96064);

}  // namespace

// ---------------------------------------------------------------- reading
void load_world_table(int world, const char* name, void* table, std::size_t size, const char* notice,
                      std::size_t text_width) {
    // A path such as mdata\world1\zdata00.dat takes 24 characters; snprintf would cut a longer one
    // at 63.
    char path[64];
    std::snprintf(path, sizeof path, "mdata\\world%d\\%s", world, name);
    if (!load_data_file(path, table, size, notice)) return;
    // The row count is derived from the size, so text_width must equal the table's real row width
    // or the terminators land inside other rows. Width 0 marks a binary table and also keeps the
    // division from running.
    if (text_width > 0) terminate_text_rows(static_cast<char*>(table), size / text_width, text_width);
}

namespace {}  // namespace

// ---------------------------------------------------------------- loaders
void load_map_files(int world) {
    // Tables must be passed as arrays, not pointers: the template's reference parameter keeps the
    // array type, and a pointer would load only as many bytes as the pointer itself has.
    load_world_file(world, "wmap.dat", g_world_cells, "map.datがありません");
    load_world_file(world, "mrt.dat", g_roads, "mrt.datがありません");
    load_world_file(world, "idmap.dat", g_area_cells, "map.datがありません");
    load_world_file(world, "idnem.dat", g_place_names, "idmapnem.datがありません", PLACE_NAME_BYTES);
    load_world_file(world, "idrt.dat", g_area_route_nodes, "idrt.datがありません");
    load_world_file(world, "hdmap.dat", g_interior_cells, "hmap.datがありません");
    load_world_file(world, "hdnem.dat", g_interior_names, "hdnem.datがありません", PLACE_NAME_BYTES);
    load_world_file(world, "hdrt.dat", g_interior_route_nodes, "hdrt.datがありません");
}

// Reads from the new-game folder whatever world is being played, unlike load_map_files, which
// takes the world as an argument.
void load_item_files() {
    load_world_file(NEW_WORLD_NUMBER, "zdata00.dat", g_items, "zdata00.datがありません");
    // The rows of g_items have just been replaced, so a row remembered from the previous contents
    // may no longer hold the same item.
    forget_item_row_hint();
    load_world_file(NEW_WORLD_NUMBER, "zdata01.dat", g_item_names, "zdata01.datがありません",
                    ITEM_NAME_BYTES);
    load_world_file(NEW_WORLD_NUMBER, "zdata02.dat", g_item_descriptions, "zdata02.datがありません",
                    ITEM_DESCRIPTION_BYTES);
}
