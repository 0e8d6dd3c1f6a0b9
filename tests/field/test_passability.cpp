// Passability by terrain, object and mode, and the free-cell searches.
#include <gtest/gtest.h>

#include <cstring>

#include "field/model/location.h"
#include "field/model/passability.h"
#include "kit_headless.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"

namespace {

// Builds small maps out of zeroed tables and checks which cells a mover may enter and which free
// cell a search returns. The rules come in layers: terrain and object checks are tested alone
// first, then combined per cell, then through the random and nearest searches that depend on them.
// Everything goes through the global cell, object and character tables, so the fixture resets them
// before each test. Map kinds are 0 for the world, 1 for an area and 2 for an interior; other
// kinds have no cells.
constexpr int AREA = 7;
constexpr int INTERIOR = 9;

class Passability : public ::testing::Test {
  protected:
    // Zeroed cells have terrain 0, which blocks walking, so a map starts with no free cell and a
    // test opens just the cells it names. Of the areas and interiors only AREA and INTERIOR are
    // cleared; a test that uses another map must clear it itself.
    void SetUp() override {
        headless::reset();
        std::memset(g_world_cells, 0, sizeof g_world_cells);
        std::memset(g_area_cells[AREA], 0, sizeof g_area_cells[AREA]);
        std::memset(g_interior_cells[INTERIOR], 0, sizeof g_interior_cells[INTERIOR]);
        std::memset(g_map_objects, 0, sizeof g_map_objects);
        std::memset(g_characters, 0, sizeof g_characters);
    }
    // Ground, open terrain, no link, no object.
    static void make_free(MapCell& c, int terrain = 1) {
        // The whole cell is reset first, so calling this again on a used cell also drops its
        // object and link. The ground tile is needed because the searches refuse a cell whose
        // first tile is 0, even on open terrain.
        c = MapCell{};
        c.tiles[0] = 1001001;
        c.terrain = terrain * 1000000;
    }
    static void make_all_free(MapCell* cells, int count) {
        for (int i = 0; i < count; ++i) make_free(cells[i]);
    }
    // Writes the class in the millions and the subtype in the thousands of the object's code, then
    // returns the row so that the call can be assigned straight to a cell's object field. Reusing
    // a row changes each cell that points to it.
    static int object(int row, int object_class, int subtype) {
        g_map_objects[row].code = object_class * 1000000 + subtype * 1000;
        return row;
    }
};

TEST_F(Passability, TerrainByMover) {
    const int marcher = 50;
    // The march digits are the ten-thousands part: 1010000 holds 1 there and 1000000 holds 0. Only
    // the former switches to the march rules, which is why mover 51 is expected to match mover 0
    // below.
    g_characters[marcher].march_state = 1010000;  // march digits 1
    g_characters[51].march_state = 1000000;       // held in battle, not marching
    for (int t = 0; t < 32; ++t) {
        bool closed = t == 0 || t == 5 || t == 6 || t == 9 || t == 11 || t == 13 || t == 15 || t == 16 ||
                      t == 20 || t == 24 || t == 25 || t == 27 || t == 29;
        bool march_open = t == 10 || t == 12 || t == 17 || t == 18 || t == 28;
        // Terrain 23 is the one terrain whose answer depends on the door flag: it stops an
        // ordinary walker but opens with the flag set. A marcher has his own short list of open
        // terrains, and the flag changes nothing for him.
        int ordinary = (closed || t == 23) ? 1 : 0;
        EXPECT_EQ(terrain_blocks_mover(0, t, 0), ordinary) << t;
        EXPECT_EQ(terrain_blocks_mover(51, t, 0), ordinary) << t;
        EXPECT_EQ(terrain_blocks_mover(0, t, 1), closed ? 1 : 0) << t;
        EXPECT_EQ(terrain_blocks_mover(marcher, t, 0), march_open ? 0 : 1) << t;
        EXPECT_EQ(terrain_blocks_mover(marcher, t, 1), march_open ? 0 : 1) << t;
    }
    EXPECT_EQ(terrain_blocks_mover(99999, 1, 0), 0);  // a mover beyond the table is ordinary
}

TEST_F(Passability, ObjectsByClassAndDoorMode) {
    struct Case {
        int object_class, subtype, walking, door;
    };
    // Each row gives the expected answer without and with the door flag. 1, 1 blocks both ways, 1,
    // 0 is something a door-opening mover passes, and 0, 0 never blocks. For class 1 the
    // neighbouring subtypes 21 and 22, 49 and 50, 69 and 70 pin the edges where the answer flips.
    const Case cases[] = {
        {998, 0, 1, 1}, {998, 7, 1, 1}, {4, 0, 1, 1},  {4, 7, 1, 0},   {4, 50, 1, 1},
        {1, 0, 1, 1},   {1, 1, 1, 0},   {1, 2, 1, 0},  {1, 7, 1, 0},   {1, 11, 1, 0},
        {1, 12, 1, 0},  {1, 3, 1, 1},   {1, 21, 1, 1}, {1, 50, 1, 1},  {1, 69, 1, 1},
        {1, 4, 0, 0},   {1, 18, 0, 0},  {1, 22, 0, 0}, {1, 49, 0, 0},  {1, 70, 0, 0},
        {2, 0, 0, 0},   {3, 1, 0, 0},   {5, 0, 0, 0},  {999, 0, 0, 0}, {51, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int row = object(100, c.object_class, c.subtype);
        EXPECT_EQ(object_blocks_movement(row, 0), c.walking) << c.object_class << "/" << c.subtype;
        EXPECT_EQ(object_blocks_movement(row, 1), c.door) << c.object_class << "/" << c.subtype;
    }
    EXPECT_EQ(object_blocks_movement(0, 0), 0);
    EXPECT_EQ(object_blocks_movement(WALL_OBJECT, 0), 0);  // not a row; walls are tested by the cell
    EXPECT_EQ(object_blocks_movement(-4, 0), 0);
}

// The modes here are not the 0/1 door flag of the terrain and object checks: mode 1 skips terrain
// altogether, as cell 103 shows. The argument order is cell, mode, map, mover, kind, unlike the
// searches.
TEST_F(Passability, CellsByMode) {
    MapCell* cells = g_area_cells[AREA];
    make_free(cells[100]);
    cells[100].object = object(5, 1, 1);  // a door
    EXPECT_EQ(is_cell_blocked(100, PASS_MODE_WALK, AREA, 0, 1), 1);
    EXPECT_EQ(is_cell_blocked(100, PASS_MODE_DOOR, AREA, 0, 1), 0);
    cells[100].object = object(6, 4, 7);
    EXPECT_EQ(is_cell_blocked(100, PASS_MODE_WALK, AREA, 0, 1), 1);
    EXPECT_EQ(is_cell_blocked(100, PASS_MODE_DOOR, AREA, 0, 1), 0);
    make_free(cells[101], TERRAIN_DOOR);
    EXPECT_EQ(is_cell_blocked(101, PASS_MODE_WALK, AREA, 0, 1), 1);
    EXPECT_EQ(is_cell_blocked(101, PASS_MODE_DOOR, AREA, 0, 1), 0);
    const int marcher = 50;
    g_characters[marcher].march_state = 10000;
    // Door mode does not help a marcher, since 23 is not among his open terrains.
    EXPECT_EQ(is_cell_blocked(101, PASS_MODE_DOOR, AREA, marcher, 1), 1);
    make_free(cells[102], 17);
    EXPECT_EQ(is_cell_blocked(102, PASS_MODE_WALK, AREA, marcher, 1), 0);

    // Mode 1 tests range and walls only.
    make_free(cells[103], 0);
    EXPECT_EQ(is_cell_blocked(103, PASS_MODE_WALK, AREA, 0, 1), 1);
    EXPECT_EQ(is_cell_blocked(103, 1, AREA, 0, 1), 0);
    cells[103].object = WALL_OBJECT;
    EXPECT_EQ(is_cell_blocked(103, 1, AREA, 0, 1), 1);

    // The first spare cell is in range and decided by its own fields.
    EXPECT_EQ(is_cell_blocked(4096, PASS_MODE_WALK, AREA, 0, 1), 1);  // terrain 0
    make_free(cells[4096]);
    EXPECT_EQ(is_cell_blocked(4096, PASS_MODE_WALK, AREA, 0, 1), 0);
    // Each map accepts one index past its last real cell and refuses the next. An area has 64 x 64
    // = 4096 cells, so 4096 is accepted and 4097 refused; 745473 and 545 are the same first
    // refused index for the world (1024 x 728) and an interior (32 x 17).
    EXPECT_EQ(is_cell_blocked(4097, 1, AREA, 0, 1), 1);
    EXPECT_EQ(is_cell_blocked(-1, 1, AREA, 0, 1), 1);
    EXPECT_EQ(is_cell_blocked(745473, 1, 0, 0, 0), 1);
    EXPECT_EQ(is_cell_blocked(545, 1, INTERIOR, 0, 2), 1);
    // A map beyond its table is blocked, never read.
    EXPECT_EQ(is_cell_blocked(100, 1, 602, 0, 1), 1);
    EXPECT_EQ(is_cell_blocked(100, 1, -1, 0, 2), 1);
    // Another kind reads as terrain 0 with no object.
    EXPECT_EQ(is_cell_blocked(5, PASS_MODE_WALK, 0, 0, 3), 1);
    // Terrain 0 is closed with or without the door flag, so both modes refuse the cell, while mode
    // 1 never looks at terrain and lets it through.
    EXPECT_EQ(is_cell_blocked(5, PASS_MODE_DOOR, 0, 0, 3), 1);
    EXPECT_EQ(is_cell_blocked(5, 1, 0, 0, 3), 0);
}

TEST_F(Passability, RandomFreeCellsKeepOffTheEdgeRows) {
    MapCell* area = g_area_cells[AREA];
    make_all_free(area, AREA_MAP_CELL_ROWS);
    // The queued number picks the candidate by its position in scan order, so 0 gives the first
    // free cell. This search takes the kind before the map, while nearest_free_cell takes the map
    // first.
    headless::queue_rand(0);
    EXPECT_EQ(pick_random_free_cell(1, AREA), 64);
    headless::queue_rand(1 << 30);  // clamped to the last candidate
    EXPECT_EQ(pick_random_free_area_cell(AREA), 4030);
    // Cells 64 to 69 are each spoiled for a different reason, so the first remaining candidate is
    // 70. Cell 64 itself stays open: it is refused because of cell 128, one row of 64 further
    // down.
    area[64 + 64].terrain = TERRAIN_BELOW_UNUSABLE * 1000000;  // the cell above it is refused
    area[65].tiles[0] = 0;                                     // no ground
    area[66].link = 1000001;
    area[67].object = WALL_OBJECT;
    area[68].object = object(3, 998, 0);
    area[69].terrain = 23 * 1000000;
    headless::queue_rand(0);
    EXPECT_EQ(pick_random_free_area_cell(AREA), 70);
    // Nothing is queued here, so the bounds must hold for whatever number is drawn.
    for (int i = 0; i < 200; ++i) {
        int c = pick_random_free_area_cell(AREA);
        EXPECT_TRUE(c >= 64 && c <= 4030) << c;
    }

    MapCell* interior = g_interior_cells[INTERIOR];
    make_all_free(interior, INTERIOR_CELL_ROWS);
    headless::queue_rand(0);
    EXPECT_EQ(pick_random_free_cell(2, INTERIOR), 30);
    headless::queue_rand(1 << 30);
    EXPECT_EQ(pick_random_free_interior_cell(INTERIOR), 510);

    // World: only 1025 .. 744446 are scanned.
    const int world_free[] = {1024, 1025, 500000, 744446, 744447};
    // The two outer cells are free but lie just outside the scanned range, which leaves three
    // candidates: 1025, 500000 and 744446. A queued 2 therefore picks 744446.
    for (int c : world_free) make_free(g_world_cells[c]);
    headless::queue_rand(0);
    EXPECT_EQ(pick_random_free_cell(0, 0), 1025);
    headless::queue_rand(2);
    EXPECT_EQ(pick_random_free_world_cell(), 744446);
    g_world_cells[1025] = MapCell{};
    g_world_cells[500000] = MapCell{};
    EXPECT_EQ(pick_random_free_world_cell(), 744446);  // one candidate: no draw
    g_world_cells[744446] = MapCell{};
    EXPECT_EQ(pick_random_free_world_cell(), 0);

    // An unknown kind or a map beyond its table answers 0, the same value as a map with no free
    // cell, so a caller cannot tell these apart.
    EXPECT_EQ(pick_random_free_cell(3, 0), 0);
    EXPECT_EQ(pick_random_free_area_cell(602), 0);
    EXPECT_EQ(pick_random_free_interior_cell(-1), 0);
}

TEST_F(Passability, NearestFreeCells) {
    // World: the cell itself when free; else the nearest, the first in scan order on a tie.
    make_free(g_world_cells[5000]);
    EXPECT_EQ(nearest_free_cell(0, 0, 5000), 5000);
    g_world_cells[5000] = MapCell{};
    g_world_cells[5000].object = WALL_OBJECT;
    make_free(g_world_cells[5000 + 2]);
    make_free(g_world_cells[5000 - 2 * 1024]);  // same distance, earlier in the scan
    // The far corner, 15 rows down and 15 columns right, is free too but must lose to the two
    // cells at distance 2.
    make_free(g_world_cells[5000 + 1024 * 15 + 15]);
    EXPECT_EQ(nearest_free_world_cell(5000), 5000 - 2 * 1024);
    // A link makes a cell unfit as an answer, so the tie falls to the other cell at distance 2.
    g_world_cells[5000 - 2 * 1024].link = 5;
    EXPECT_EQ(nearest_free_world_cell(5000), 5002);
    EXPECT_EQ(nearest_free_world_cell(200000), 0);
    // Blocks crossing the map's edges stay inside the table.
    make_free(g_world_cells[0]);
    make_free(g_world_cells[745471]);
    EXPECT_EQ(nearest_free_world_cell(1), 0);
    EXPECT_EQ(nearest_free_world_cell(745470), 745471);
    EXPECT_EQ(nearest_free_world_cell(-100000), 0);
    EXPECT_EQ(nearest_free_world_cell(2000000000), 0);

    MapCell* area = g_area_cells[AREA];
    make_free(area[64 * 10 + 10]);
    make_free(area[64 * 10 + 14]);
    make_free(area[64 * 12 + 12]);
    // All three open cells are two cells from row 10, column 12. The scan goes row by row from the
    // left, so column 10 of row 10 comes first.
    EXPECT_EQ(nearest_free_cell(AREA, 1, 64 * 10 + 12), 64 * 10 + 10);
    EXPECT_EQ(nearest_free_area_cell(AREA, 64 * 12 + 13), 64 * 12 + 12);
    make_free(area[5]);  // row 0 is never chosen
    // Measured from row 0, column 5, the squared distances are 100 + 25 = 125 for row 10, column
    // 10, 181 for column 14 of that row and 193 for row 12, column 12.
    EXPECT_EQ(nearest_free_area_cell(AREA, 5), 64 * 10 + 10);

    MapCell* interior = g_interior_cells[INTERIOR];
    EXPECT_EQ(nearest_free_interior_cell(INTERIOR, 100), 0);
    make_free(interior[3]);
    make_free(interior[32 * 16 + 3]);  // bottom row: its lower neighbour lies off the map
    EXPECT_EQ(nearest_free_cell(INTERIOR, 2, 32 * 15 + 3), 32 * 16 + 3);
    EXPECT_EQ(nearest_free_interior_cell(INTERIOR, 32 + 3), 3);
    // Cell 35 lies directly below cell 3, so its terrain disqualifies cell 3 and the search goes
    // on to the bottom row, fifteen rows away.
    interior[32 + 3].terrain = TERRAIN_BELOW_UNUSABLE * 1000000;
    EXPECT_EQ(nearest_free_interior_cell(INTERIOR, 32 + 3), 32 * 16 + 3);
    EXPECT_EQ(nearest_free_cell(0, 4, 5), 0);
}

TEST_F(Passability, NearestInteriorCellZeroKeepsItsPlace) {
    // Cell 0 of an interior is scanned like any other cell: it wins a tie as the
    // first in scan order and is replaced only by a strictly nearer cell (the
    // answer 0 then doubles as nothing found).
    MapCell* interior = g_interior_cells[INTERIOR];
    make_free(interior[0]);
    make_free(interior[2]);
    // Cells 0 and 2 are both one cell away. If a stored 0 were taken to mean that nothing had been
    // found yet, cell 2 would replace it and the answer would be 2.
    EXPECT_EQ(nearest_free_interior_cell(INTERIOR, 1), 0);
    EXPECT_EQ(nearest_free_interior_cell(INTERIOR, 0), 0);
    EXPECT_EQ(nearest_free_interior_cell(INTERIOR, 3), 2);
}

TEST_F(Passability, Terrain17CellsNearAWorldCell) {
    const int centre = 300 * 1024 + 300;
    // With no candidate the search hands back the centre it was given, although that cell has
    // terrain 0 here; the result alone does not promise terrain 17.
    EXPECT_EQ(pick_random_terrain17_cell(centre), centre);
    make_free(g_world_cells[centre + 3], 1);           // open but not terrain 17
    make_free(g_world_cells[centre + 1024 * 16], 17);  // just outside the block
    EXPECT_EQ(pick_random_terrain17_cell(centre), centre);
    make_free(g_world_cells[centre - 5], 17);
    EXPECT_EQ(pick_random_terrain17_cell(centre), centre - 5);
    make_free(g_world_cells[centre + 1024 * 15 + 15], 17);
    // Two candidates remain inside the block, and the one five columns left comes first in scan
    // order, so a queued 1 picks the corner 15 rows down and 15 columns right.
    headless::queue_rand(1);
    EXPECT_EQ(pick_random_terrain17_cell(centre), centre + 1024 * 15 + 15);
    g_world_cells[centre - 5].link = 1000000;
    EXPECT_EQ(pick_random_terrain17_cell(centre), centre + 1024 * 15 + 15);
    EXPECT_EQ(pick_random_terrain17_cell(3), 3);  // the block crosses the top edge
}

TEST_F(Passability, MealTiles) {
    const int tables[] = {198, 199, 221, 303};
    for (int t : tables) {
        // Only the thousands group of the first tile counts: 5198007 reads as 198. The later value
        // 198200198 has 198 on both sides but 200 in the middle, so it is no meal tile.
        g_area_cells[AREA][40].tiles[0] = 5000000 + t * 1000 + 7;
        EXPECT_EQ(is_meal_tile_cell(AREA, 1, 40), 1) << t;
    }
    g_area_cells[AREA][40].tiles[0] = 198 * 1000000 + 200 * 1000 + 198;
    EXPECT_EQ(is_meal_tile_cell(AREA, 1, 40), 0);
    g_world_cells[77].tiles[0] = 221000;
    EXPECT_EQ(is_meal_tile_cell(0, 0, 77), 1);
    g_interior_cells[INTERIOR][77].tiles[0] = 303000;
    EXPECT_EQ(is_meal_tile_cell(INTERIOR, 2, 77), 1);
    // An unknown kind and a cell beyond the interior both answer 0.
    EXPECT_EQ(is_meal_tile_cell(INTERIOR, 3, 77), 0);
    EXPECT_EQ(is_meal_tile_cell(INTERIOR, 2, 9999), 0);
}

}  // namespace
