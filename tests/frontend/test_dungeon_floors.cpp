// Dungeon floor layouts: the carving passes on small hand-made grids, and whole floors of
// each method and size class checked against their shape rules and recorded checksums.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "frontend/dungeon_floors.h"
#include "kit.h"
#include "state/field.h"
#include "state/map_objects.h"

namespace {

constexpr int PLACE = 590;
constexpr int W = AREA_MAP_WIDTH;

int cell_at(int column, int row) { return row * W + column; }
MapCell& map_cell(int cell) { return g_area_cells[PLACE][cell]; }
int l1(int cell) { return cell_tile_layer(map_cell(cell), 1); }
int l6(int cell) { return cell_tile_layer(map_cell(cell), 6); }
int l7(int cell) { return cell_tile_layer(map_cell(cell), 7); }
int kind(int cell) { return map_cell(cell).terrain / 1000000; }

class DungeonFloors : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(g_area_cells[PLACE], 0, sizeof g_area_cells[PLACE]);
        std::memset(grid_, 0, sizeof grid_);
    }
    // Floor in the grid and the map, as the carving leaves it.
    void floor(int cell) {
        grid_[cell] = CARVE_FLOOR;
        set_cell_base_tile(map_cell(cell), BASE_FLOOR);
    }
    CarveGrid grid_;
};

// The tile and terrain written for each base code; other layers are kept.
TEST_F(DungeonFloors, BaseTilesSetLayerOneAndTerrain) {
    struct Case {
        int code, tile, kind;
    };
    const Case cases[] = {{15, 620, 14}, {16, 621, 14}, {17, 622, 15}, {18, 623, 15}, {3, 777, 0}};
    for (const Case& c : cases) {
        MapCell cell{};
        cell.tiles[0] = 777012345;
        cell.tiles[2] = 624000000;
        cell.terrain = 20123456;
        set_cell_base_tile(cell, c.code);
        EXPECT_EQ(cell_tile_layer(cell, 1), c.tile) << c.code;
        EXPECT_EQ(cell.tiles[0] % 1000000, 12345) << c.code;
        EXPECT_EQ(cell.tiles[2], 624000000) << c.code;
        EXPECT_EQ(cell.terrain, c.kind * 1000000) << c.code;
    }
}

TEST_F(DungeonFloors, BudgetsAndBox) {
    EXPECT_EQ(floor_budget(0, 0), 500);
    EXPECT_EQ(floor_budget(0, 2), 1500);
    EXPECT_EQ(floor_budget(1, 1), 500);
    EXPECT_EQ(floor_budget(1, 2), 800);
    EXPECT_EQ(floor_budget(2, 0), 0);
    EXPECT_EQ(floor_budget(0, 3), 0);
    EXPECT_EQ(floor_budget(-1, 0), 0);

    EXPECT_EQ(is_in_carving_box(cell_at(2, 4)), 1);
    EXPECT_EQ(is_in_carving_box(cell_at(61, 61)), 1);
    EXPECT_EQ(is_in_carving_box(cell_at(1, 30)), 0);
    EXPECT_EQ(is_in_carving_box(cell_at(62, 30)), 0);
    EXPECT_EQ(is_in_carving_box(cell_at(30, 3)), 0);
    EXPECT_EQ(is_in_carving_box(cell_at(30, 62)), 0);
    EXPECT_EQ(is_in_carving_box(-1), 0);
    EXPECT_EQ(is_in_carving_box(AREA_MAP_CELLS), 0);

    EXPECT_EQ(is_room_outside_box(cell_at(2, 4)), 0);
    EXPECT_EQ(is_room_outside_box(cell_at(57, 57)), 0);
    EXPECT_EQ(is_room_outside_box(cell_at(58, 30)), 1);  // reaches column 62
    EXPECT_EQ(is_room_outside_box(cell_at(30, 58)), 1);  // reaches row 62
    EXPECT_EQ(is_room_outside_box(cell_at(1, 30)), 1);
    EXPECT_EQ(is_room_outside_box(-5), 1);
}

// One- and two-cell gaps in a column are filled; a three-cell gap becomes an upper and a
// lower wall face above the lower floor with one rock cell above them.
TEST_F(DungeonFloors, GapsBetweenFloorCellsInAColumn) {
    floor(cell_at(10, 10));
    floor(cell_at(10, 12));
    floor(cell_at(20, 10));
    floor(cell_at(20, 13));
    floor(cell_at(30, 10));
    floor(cell_at(30, 14));
    fill_thin_walls(PLACE, grid_);
    raise_wall_faces(PLACE, grid_);
    for (int row = 10; row <= 12; ++row) EXPECT_EQ(grid_[cell_at(10, row)], CARVE_FLOOR) << row;
    for (int row = 10; row <= 13; ++row) EXPECT_EQ(grid_[cell_at(20, row)], CARVE_FLOOR) << row;
    EXPECT_EQ(l1(cell_at(20, 11)), CAVE_TILE_FLOOR);
    EXPECT_EQ(kind(cell_at(20, 12)), 14);

    EXPECT_EQ(grid_[cell_at(30, 11)], CARVE_ROCK);
    EXPECT_EQ(grid_[cell_at(30, 12)], CARVE_FACE);
    EXPECT_EQ(l1(cell_at(30, 12)), CAVE_TILE_UPPER_FACE);
    EXPECT_EQ(grid_[cell_at(30, 13)], CARVE_FACE);
    EXPECT_EQ(l1(cell_at(30, 13)), CAVE_TILE_LOWER_FACE);
    EXPECT_EQ(kind(cell_at(30, 13)), 15);
    // The top floor cells have rock above them too.
    EXPECT_EQ(l1(cell_at(10, 9)), CAVE_TILE_LOWER_FACE);
    EXPECT_EQ(l1(cell_at(10, 8)), CAVE_TILE_UPPER_FACE);
}

TEST_F(DungeonFloors, HolesInsideTheBoxOnly) {
    for (int column : {3, 1}) {
        const int c = cell_at(column, 20);
        for (int n : {c - W, c + W, c - 1, c + 1}) grid_[n] = CARVE_FLOOR;
    }
    fill_floor_holes(PLACE, grid_);
    EXPECT_EQ(grid_[cell_at(3, 20)], CARVE_FLOOR);
    EXPECT_EQ(l1(cell_at(3, 20)), CAVE_TILE_FLOOR);
    EXPECT_EQ(grid_[cell_at(1, 20)], CARVE_ROCK);  // column 1 lies outside the box
}

// Edge codes around one floor cell, and the inner corner a diagonal rock cell gets.
TEST_F(DungeonFloors, RockEdgesAndInnerCorners) {
    const int c = cell_at(20, 20);
    floor(c);
    tile_rock_edges(PLACE, grid_);
    EXPECT_EQ(l7(c - W), 628);  // floor below it
    EXPECT_EQ(l7(c + W), 625);  // floor above it
    EXPECT_EQ(l7(c - 1), 631);  // floor to its right
    EXPECT_EQ(l7(c + 1), 630);  // floor to its left
    EXPECT_EQ(l7(c - W - 1), 0);
    tile_inner_corners(PLACE, grid_);
    EXPECT_EQ(l7(c - W - 1), 645);
    EXPECT_EQ(l7(c - W + 1), 644);
    EXPECT_EQ(l7(c + W - 1), 646);
    EXPECT_EQ(l7(c + W + 1), 647);
    EXPECT_EQ(l7(c - W), 628);  // edges stay
    tile_inner_corners(PLACE, grid_);
    EXPECT_EQ(l7(c - W - 1), 645);
    EXPECT_EQ(l6(c - W - 1), 0);  // the second pass adds nothing where nothing else fits

    // Every one of the 15 neighbour patterns has its own code.
    struct Case {
        bool up, down, left, right;
        int code;
    };
    const Case cases[] = {{1, 0, 0, 0, 625}, {0, 1, 0, 0, 628}, {0, 0, 1, 0, 630}, {0, 0, 0, 1, 631},
                          {1, 1, 0, 0, 642}, {0, 0, 1, 1, 639}, {1, 1, 1, 0, 640}, {1, 1, 0, 1, 641},
                          {1, 0, 1, 0, 624}, {1, 0, 0, 1, 626}, {0, 1, 1, 0, 627}, {0, 1, 0, 1, 629},
                          {1, 1, 1, 1, 643}, {1, 0, 1, 1, 637}, {0, 1, 1, 1, 638}};
    for (const Case& k : cases) {
        SetUp();
        const int r = cell_at(40, 40);
        if (k.up) grid_[r - W] = CARVE_FLOOR;
        if (k.down) grid_[r + W] = CARVE_FACE;
        if (k.left) grid_[r - 1] = CARVE_FLOOR;
        if (k.right) grid_[r + 1] = CARVE_FLOOR;
        tile_rock_edges(PLACE, grid_);
        EXPECT_EQ(l7(r), k.code) << k.up << k.down << k.left << k.right;
    }
}

// A lower face between floor on both sides: its own edge, then the floor-side edges, the
// second pass stacking into L6.
TEST_F(DungeonFloors, WallFaceEdges) {
    const int face = cell_at(20, 20);
    grid_[face] = CARVE_FACE;
    set_cell_base_tile(map_cell(face), BASE_LOWER_FACE);
    floor(face - 1);
    tile_wall_face_edges(PLACE, grid_);
    EXPECT_EQ(l7(face), 632);
    tile_wall_face_edges(PLACE, grid_);
    EXPECT_EQ(l7(face), 632);
    EXPECT_EQ(l6(face), 633);

    const int upper = cell_at(30, 20);
    grid_[upper] = CARVE_FACE;
    set_cell_base_tile(map_cell(upper), BASE_UPPER_FACE);
    floor(upper + 1);
    tile_wall_face_edges(PLACE, grid_);
    EXPECT_EQ(l7(upper), 636);
}

TEST_F(DungeonFloors, EntranceTilesByFamilyAndStyle) {
    struct Case {
        int face, style, entrance, above, lintel;
    };
    const Case cases[] = {{623, ENTRANCE_DOOR, 651, 650, 652},
                          {744, ENTRANCE_STAIR, 770, 769, 773},
                          {143, ENTRANCE_DOOR, 171, 170, 172},
                          {583, ENTRANCE_STAIR, 609, 608, 612},
                          {543, ENTRANCE_DOOR, 571, 570, 572}};
    const int e = cell_at(20, 20);
    for (const Case& c : cases) {
        SetUp();
        set_cell_tile_layer(map_cell(e), 1, c.face);
        set_cell_tile_layer(map_cell(e), 7, 633);
        map_cell(e).terrain = 15000007;
        decorate_entrance(PLACE, e, c.style);
        EXPECT_EQ(l1(e), c.entrance) << c.face;
        EXPECT_EQ(l1(e - W), c.above) << c.face;
        EXPECT_EQ(cell_tile_layer(map_cell(e - W), 9), c.lintel) << c.face;
        EXPECT_EQ(l7(e), 0);
        EXPECT_EQ(map_cell(e).terrain, 21000007);
        EXPECT_EQ(kind(e - W), 15);
    }
    // Another style or a cell that is no lower face of a family changes nothing.
    SetUp();
    set_cell_tile_layer(map_cell(e), 1, 623);
    decorate_entrance(PLACE, e, 3);
    EXPECT_EQ(l1(e), 623);
    set_cell_tile_layer(map_cell(e), 1, 620);
    decorate_entrance(PLACE, e, ENTRANCE_DOOR);
    EXPECT_EQ(l1(e), 620);
    EXPECT_EQ(l1(e - W), 0);
    decorate_entrance(PLACE, 10, ENTRANCE_DOOR);  // no cell above: nothing, no stray write
    EXPECT_EQ(l1(10), 0);
}

TEST_F(DungeonFloors, RandomWalkCarvesItsWholeBudgetInsideTheBox) {
    SeedRand(7);
    const int start = cell_at(30, 30);
    grid_[start] = CARVE_FLOOR;
    carve_random_walk(PLACE, grid_, start, 1500);
    int carved = 0;
    for (int c = 0; c < AREA_MAP_CELLS; ++c) {
        if (grid_[c] != CARVE_FLOOR) continue;
        ++carved;
        EXPECT_EQ(is_in_carving_box(c), 1) << c;
    }
    EXPECT_EQ(carved, 1501);
}

// A tunnel takes the only open way; shut in, it takes any.
TEST_F(DungeonFloors, TunnelDirection) {
    const int c = cell_at(20, 20);
    grid_[c - W] = grid_[c + W] = grid_[c - 1] = CARVE_FLOOR;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(choose_tunnel_direction(grid_, c), 1);
    grid_[c + 1] = CARVE_FLOOR;
    for (int i = 0; i < 20; ++i) {
        const int d = choose_tunnel_direction(grid_, c);
        EXPECT_TRUE(d == -W || d == W || d == -1 || d == 1) << d;
    }
    // At the box's left edge, left is never chosen while another way is open.
    SetUp();
    const int edge = cell_at(2, 20);
    grid_[edge - W] = grid_[edge + W] = CARVE_FLOOR;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(choose_tunnel_direction(grid_, edge), 1);
}

TEST_F(DungeonFloors, TunnelDigsTwentyCells) {
    SeedRand(3);
    dig_tunnel(PLACE, grid_, cell_at(30, 30));
    int carved = 0;
    for (int v : grid_) carved += v == CARVE_FLOOR;
    EXPECT_EQ(carved, 20);
}

// Rooms grow on straight corridor pieces; two candidates or fewer give none.
TEST_F(DungeonFloors, RoomsOnStraightCorridors) {
    for (int column = 10; column <= 11; ++column) floor(cell_at(column, 20));  // two pieces
    carve_rooms(PLACE, grid_, 5);
    int carved = 0;
    for (int v : grid_) carved += v == CARVE_FLOOR;
    EXPECT_EQ(carved, 2);

    for (int column = 10; column <= 40; ++column) floor(cell_at(column, 20));
    SeedRand(11);
    carve_rooms(PLACE, grid_, 3);
    carved = 0;
    for (int c = 0; c < AREA_MAP_CELLS; ++c) {
        EXPECT_TRUE(grid_[c] == CARVE_ROCK || grid_[c] == CARVE_FLOOR) << c;  // no slot marks left
        carved += grid_[c] == CARVE_FLOOR;
    }
    EXPECT_GE(carved, 31 + 20);      // at least one room beside the corridor
    EXPECT_LE(carved, 31 + 3 * 20);  // at most three
}

// ---------------------------------------------------------------- whole floors

uint32_t floor_checksum() {
    uint32_t h = 2166136261u;
    for (int c = 0; c < AREA_MAP_CELLS; ++c) {
        for (int i = 0; i <= 6; ++i) {
            uint32_t v = static_cast<uint32_t>(map_cell(c)[i]);
            for (int b = 0; b < 4; ++b) {
                h ^= (v >> (8 * b)) & 255u;
                h *= 16777619u;
            }
        }
    }
    return h;
}

// The shape rules every generated floor keeps.
void expect_floor_shape(int method, int size_class) {
    SCOPED_TRACE("method " + std::to_string(method) + " size " + std::to_string(size_class));
    int floors = 0;
    for (int c = 0; c < AREA_MAP_CELLS; ++c) {
        const int t = l1(c);
        const bool is_floor = t == CAVE_TILE_FLOOR || t == CAVE_TILE_FLOOR_RIGHT_EDGE;
        if (is_floor) {
            ++floors;
            ASSERT_EQ(is_in_carving_box(c), 1) << c;
            ASSERT_EQ(kind(c), 14) << c;
            // Above floor: floor or a lower face, never bare rock.
            const int above = l1(c - W);
            ASSERT_TRUE(above == CAVE_TILE_FLOOR || above == CAVE_TILE_FLOOR_RIGHT_EDGE ||
                        above == CAVE_TILE_LOWER_FACE)
                << c;
            // A floor cell ends at its right edge exactly when its right neighbour is no floor.
            const int right = l1(c + 1);
            const bool right_floor = right == CAVE_TILE_FLOOR || right == CAVE_TILE_FLOOR_RIGHT_EDGE;
            ASSERT_EQ(t == CAVE_TILE_FLOOR_RIGHT_EDGE, !right_floor) << c;
        } else if (t == CAVE_TILE_LOWER_FACE) {
            ASSERT_EQ(l1(c - W), CAVE_TILE_UPPER_FACE) << c;
            ASSERT_EQ(kind(c), 15) << c;
        } else if (t == CAVE_TILE_UPPER_FACE) {
            ASSERT_EQ(l1(c + W), CAVE_TILE_LOWER_FACE) << c;
            ASSERT_GE(c / W, 2) << c;
        } else {
            ASSERT_EQ(t, CAVE_TILE_ROCK) << c;
            ASSERT_EQ(kind(c), 0) << c;
        }
    }
    EXPECT_GT(floors, floor_budget(method, size_class));
}

TEST_F(DungeonFloors, GoldenFloorsPerMethodAndSize) {
    // Recorded from this generator with seed 2026 + method x 10 + size class.
    const uint32_t golden[2][3] = {{994400292u, 494792675u, 3836287662u},
                                   {3841251615u, 2459342822u, 1433404028u}};
    // A stray object on the map goes with the old floor; one elsewhere stays.
    g_map_objects[5].code = 1050000;
    g_map_objects[5].location = 1000000 + PLACE * 10000 + 100;
    g_map_objects[6].code = 1050000;
    g_map_objects[6].location = 1000000 + (PLACE + 1) * 10000 + 100;
    for (int method = 0; method <= 1; ++method) {
        for (int size_class = 0; size_class <= 2; ++size_class) {
            for (int c = 0; c < AREA_MAP_CELLS; ++c) map_cell(c).reserved = 42;
            SeedRand(2026 + method * 10 + size_class);
            generate_dungeon_floor(PLACE, method, size_class);
            expect_floor_shape(method, size_class);
            EXPECT_EQ(map_cell(77).reserved, 42);
            const uint32_t sum = floor_checksum();
            EXPECT_EQ(sum, golden[method][size_class]) << method << "/" << size_class;
        }
    }
    EXPECT_EQ(g_map_objects[5].code, 0);
    EXPECT_EQ(g_map_objects[5].location, 0);
    EXPECT_EQ(g_map_objects[6].code, 1050000);
    g_map_objects[6] = MapObjectRecord{};
}

// Rows outside the area places and unknown methods are safe.
TEST_F(DungeonFloors, BadInputStaysInside) {
    generate_dungeon_floor(0, 0, 0);
    generate_dungeon_floor(AREA_PLACE_ROWS, 1, 2);
    SeedRand(1);
    generate_dungeon_floor(PLACE, 7, 0);  // no budget: the start cell and its dressing only
    int floors = 0;
    for (int c = 0; c < AREA_MAP_CELLS; ++c) floors += kind(c) == 14;
    EXPECT_EQ(floors, 1);
}

}  // namespace
