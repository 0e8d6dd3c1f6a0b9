// The sample world (the world folder mdata\world1): three forces with a castle each, the
// castles' settlements, towns and villages with their buildings, roads between them,
// three fixed dungeons and the monster regions of the world map.
//
// The world is authored straight into the game's own tables and written out as raw dumps
// of them, so the files always have the sizes and layouts the loaders read.
#pragma once

#include <array>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>
#include <utility>

#include "files.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "state/world_ai.h"
#include "speech/battle_lines.h"

namespace world_writer {

// ---------------------------------------------------------------- tiles and terrain
inline constexpr int TILE_GRASS = 1;
inline constexpr int TILE_WATER = 121;
inline constexpr int TILE_FLOOR = 180;
inline constexpr int TILE_WALL = 142;
inline constexpr int TILE_CAVE_FLOOR = 140;
inline constexpr int TILE_ROCK = 173;
inline constexpr int TILE_COUNTER = 209;
inline constexpr int TILE_FOREST = 61;
inline constexpr int TILE_ROAD = 281;
inline constexpr int TILE_CASTLE_ICON = 200;
inline constexpr int TILE_TOWN_ICON = 205;
inline constexpr int TILE_DUNGEON_ICON = 52;

inline constexpr int TERRAIN_GRASS = 1;
inline constexpr int TERRAIN_WATER = 5;
inline constexpr int TERRAIN_FOREST = 7;
inline constexpr int TERRAIN_CASTLE = 10;
inline constexpr int TERRAIN_TOWN = 12;
inline constexpr int TERRAIN_FLOOR = 14;
inline constexpr int TERRAIN_WALL = 15;
inline constexpr int TERRAIN_COUNTER = 16;
inline constexpr int TERRAIN_ROAD = 17;
inline constexpr int TERRAIN_ROCK = 20;

// Map pictures of the fixtures the sample places.
inline constexpr int PICTURE_BED = 300;
inline constexpr int PICTURE_DUMMY = 301;
inline constexpr int PICTURE_CHEST = 333;
inline constexpr int FIXTURE_OWN_BED = 1018000;      // a bed of a household
inline constexpr int FIXTURE_OWN_STORAGE = 1017000;  // a storage chest of a household
inline constexpr int FIXTURE_SHOP_STORE = 1021000;   // a shop's store behind its counter
inline constexpr int FIXTURE_CHEST = 1050000;        // a treasure chest of a dungeon

inline constexpr int FIXTURE_SMITHING_TABLE = 1009000;    // workshop fixtures: smithing
inline constexpr int FIXTURE_MAGIC_TABLE = 1010000;       // magic
inline constexpr int FIXTURE_COOKING_UTENSILS = 1019000;  // cooking
inline constexpr int FIXTURE_MIXING_POT = 1020000;        // medicine
inline constexpr int PICTURE_WORKSHOP = 302;

// The territory desks of castles (in the palace) and towns (in the hall).
inline constexpr int FIXTURE_CASTLE_DESK = 1015000;
inline constexpr int FIXTURE_TOWN_DESK = 1016000;
inline constexpr int CASTLE_DESK_CELL = 30 + 30 * 64;  // palace map cell (30, 30)
inline constexpr int TOWN_DESK_CELL = 23 + 5 * 32;     // hall cell (23, 5), left of the official

inline constexpr int WORLD_WIDTH = 1024;
inline constexpr int AREA_WIDTH = 64;
inline constexpr int INTERIOR_WIDTH = 32;

inline int world_code(int x, int y) { return x + y * WORLD_WIDTH; }
inline int area_cell(int x, int y) { return x + y * AREA_WIDTH; }
inline int area_code(int map, int cell) { return 1000000 + map * 10000 + cell; }
inline int interior_code(int map, int cell) { return 10000000 + map * 10000 + cell; }

inline void set_cell(MapCell& c, int l1, int terrain) {
    c.tiles[0] = l1 * 1000000;
    c.tiles[1] = 0;
    c.tiles[2] = 0;
    c.link = 0;
    c.terrain = terrain * 1000000;
    c.object = 0;
    c.resource_point = 0;
    c.reserved = 0;
}

// ---------------------------------------------------------------- the places
inline constexpr int KIND_BUILDING = 4;

enum BuildingType {
    BUILDING_HOUSE = 0,
    BUILDING_ARMS = 1,
    BUILDING_APOTHECARY = 2,
    BUILDING_MAGIC = 3,
    BUILDING_STORE = 4,
    BUILDING_TAVERN = 6,
    BUILDING_HALL = 8,
    BUILDING_TRAINING = 10,
    BUILDING_BARRACKS = 11,
    BUILDING_INN = 14,
};

struct PlaceDef {
    int row;
    int kind;   // PLACE_KIND_CASTLE, PLACE_KIND_TOWN or PLACE_KIND_DUNGEON
    int x, y;   // the world cell outside the place
    int ruler;  // character row of the force's monarch; 0 for dungeons
    int rank;
    int settlement;  // castles: the row of their settlement
    int music_kind;
    int spawn_row;  // dungeons: the monsters' spawn row
    int speciality;
    const char* name;
    const char* settlement_name;
};

inline constexpr int RULER_A = 30;
inline constexpr int RULER_B = 31;
inline constexpr int RULER_C = 32;
// The town with every kind of shop, and the named keeper of its general store.
inline constexpr int SHOP_TOWN = 52;
inline constexpr int STORE_KEEPER = 200;
// A free village on the eastern frontier: no ruler, inside a monster region, with a tavern
// and a shop of each kind, none of them kept yet.
inline constexpr int FRONTIER_VILLAGE = 61;

// clang-format off
inline constexpr PlaceDef PLACES[] = {
    {50,  PLACE_KIND_CASTLE, 440, 320, RULER_A, 2, 51, 2, 0, 1, "アルヴェン城", "アルヴェン城内"},
    {52,  PLACE_KIND_TOWN,   470, 360, RULER_A, 2, 0,  1, 0, 2, "リーベの町", nullptr},
    {53,  PLACE_KIND_TOWN,   440, 400, RULER_A, 1, 0,  3, 0, 3, "ミルナ村", nullptr},
    {54,  PLACE_KIND_CASTLE, 600, 320, RULER_B, 2, 55, 2, 0, 4, "ベルナ城", "ベルナ城内"},
    {56,  PLACE_KIND_TOWN,   570, 360, RULER_B, 2, 0,  1, 0, 5, "ソルトの町", nullptr},
    {57,  PLACE_KIND_CASTLE, 530, 440, RULER_C, 2, 58, 2, 0, 6, "カルド城", "カルド城内"},
    {59,  PLACE_KIND_TOWN,   560, 410, RULER_C, 2, 0,  1, 0, 7, "エルムの町", nullptr},
    {60,  PLACE_KIND_TOWN,   500, 410, RULER_C, 1, 0,  3, 0, 1, "トト村", nullptr},
    {300, PLACE_KIND_DUNGEON, 520, 300, 0, 1, 0, 4, 2, 0, "北の洞窟", nullptr},
    {301, PLACE_KIND_DUNGEON, 410, 450, 0, 2, 0, 4, 3, 0, "西の廃坑", nullptr},
    {302, PLACE_KIND_DUNGEON, 630, 450, 0, 3, 0, 4, 4, 0, "東の遺跡", nullptr},
    {61,  PLACE_KIND_TOWN,   620, 380, 0,       1, 0,  3, 0, 2, "ノルデ村", nullptr},
};
// clang-format on

struct ForceDef {
    int ruler;
    int capital;  // the castle row
    const char* ruler_name;
    const char* force_name;
    int appearance;
    // Diplomacy: each ruler's own Cha and Int and personality (karma x 1000000 + ego x 10000
    // + courage x 100), so that envoys' chances differ between the forces.
    int cha, intelligence, personality;
};

inline constexpr ForceDef FORCES[] = {
    {RULER_A, 50, "アルベルト", "アルヴェン王国", 5004003, 22, 16, 60407000},
    {RULER_B, 54, "ベアトリス", "ベルナ公国", 6005008, 20, 24, 70305000},
    {RULER_C, 57, "カシウス", "カルド連合", 7006010, 14, 20, 20806000},
};

// Roads as pairs of place rows; each runs along the row of the first, then the column of the second.
inline constexpr int ROADS[][2] = {
    {50, 52}, {52, 53}, {52, 56}, {54, 56}, {56, 59}, {57, 59}, {59, 60}, {52, 60}, {56, 61},
};

// The world the authoring loop builds: its places, roads and land. The sample world plans
// the tables above; the full-size world (full_world.h) appends its own places and roads and
// widens the land before the world is authored.
struct LandBounds {
    int x0, y0, x1, y1;
};
inline std::vector<PlaceDef> g_place_list;
inline std::vector<std::array<int, 2>> g_road_list;
inline LandBounds g_land{400, 290, 640, 460};
inline std::vector<std::array<int, 2>> g_extra_houses;  // further family houses: place, door column

inline void plan_sample_world() {
    g_place_list.assign(std::begin(PLACES), std::end(PLACES));
    g_road_list.clear();
    for (const auto& pair : ROADS) g_road_list.push_back({pair[0], pair[1]});
    g_land = LandBounds{400, 290, 640, 460};
    g_extra_houses.clear();
}

// The buildings of each kind of place, in door order along row 28 of the place's map.
inline constexpr int TOWN_BUILDINGS[] = {BUILDING_HALL, BUILDING_STORE,    BUILDING_INN,
                                         BUILDING_ARMS, BUILDING_TRAINING, BUILDING_HOUSE};
inline constexpr int VILLAGE_BUILDINGS[] = {BUILDING_HALL, BUILDING_STORE, BUILDING_INN, BUILDING_HOUSE};
// The frontier village's tavern comes before its inn, so a newcomer starts in the tavern.
inline constexpr int FRONTIER_BUILDINGS[] = {BUILDING_HALL, BUILDING_STORE, BUILDING_TAVERN, BUILDING_HOUSE};
inline constexpr int CASTLE_BUILDINGS[] = {BUILDING_BARRACKS, BUILDING_STORE, BUILDING_INN, BUILDING_ARMS};
inline constexpr int DOOR_COLUMNS[] = {8, 16, 24, 40, 48, 56};
inline constexpr int PLAIN_HOUSE_COLUMN = 28;  // towns and villages: the plain house left of the main street

// Cells of the place maps.
inline constexpr int DOOR_ROW = 28;
inline constexpr int STREET_COLUMN = 32;
inline constexpr int STREET_ROW = 30;
inline constexpr int ENTRY_CELL = 32 + 60 * 64;  // arrival from the world map
inline constexpr int GUARD_POSTS = (30 + 32 * 64) * 10000 + (34 + 32 * 64);
inline constexpr int SETTLEMENT_DOOR_CELL = 32 + 4 * 64;     // castle map: door to the settlement
inline constexpr int SETTLEMENT_OUTSIDE_CELL = 32 + 5 * 64;  // castle map: below that door
inline constexpr int SETTLEMENT_ARRIVAL_CELL = 32 + 59 * 64;
inline constexpr int SETTLEMENT_EXIT_CELL = 32 + 61 * 64;
inline constexpr int SETTLEMENT_SEAT = 32 + 10 * 64;
inline constexpr int DUNGEON_EXIT_CELL = 32 + 62 * 64;
inline constexpr int DUNGEON_CHEST_CELL = 10 + 10 * 64;
inline constexpr int DUNGEON_STORAGE_CELL = 12 + 10 * 64;  // the unowned storage of the first dungeon
inline constexpr int STORAGE_DUNGEON = 300;
inline constexpr int LAIR_QUEST_DUNGEON = 300;  // the dungeon リーベの町's board names in lair quests
struct DungeonPoint {
    int cell, item_type;
};
inline constexpr DungeonPoint DUNGEON_POINTS[] = {{31 + 20 * 64, 300}, {33 + 40 * 64, 98}};

// Cells of the 32 x 17 building floors.
inline constexpr int INTERIOR_DOOR_CELL = 15 + 15 * 32;     // leads out
inline constexpr int INTERIOR_ARRIVAL_CELL = 15 + 14 * 32;  // where one arrives from outside
inline constexpr int INTERIOR_SEAT = 15 + 11 * 32;          // keeper's seat (m1)
inline constexpr int INTERIOR_COUNTER_ROW = 12;
inline constexpr int INTERIOR_BED_CELL = 4 + 4 * 32;
inline constexpr int INTERIOR_DUMMY_CELL = 24 + 4 * 32;
inline constexpr int INTERIOR_SHOP_STORE_CELL = 19 + 10 * 32;  // behind the counter, beside the seat
inline constexpr int INTERIOR_WORKSHOP_CELL = 27 + 8 * 32;     // open floor right of the counter
inline constexpr int HALL_POSTS[4] = {8 + 5 * 32, 24 + 5 * 32, 8 + 9 * 32, 24 + 9 * 32};
// The lord's quarters in a hall: cells (10..12, 6..8), clear of the posts, beds, desk and
// route cells.
inline constexpr int HALL_QUARTERS_LEFT = 10;
inline constexpr int HALL_QUARTERS_RIGHT = 12;
inline constexpr int HALL_QUARTERS_TOP = 6;
inline constexpr int HALL_QUARTERS_BOTTOM = 8;

inline const char* building_name(int type) {
    switch (type) {
        case BUILDING_HALL: return "領主の館";
        case BUILDING_STORE: return "雑貨屋";
        case BUILDING_INN: return "宿屋";
        case BUILDING_ARMS: return "武具屋";
        case BUILDING_APOTHECARY: return "薬屋";
        case BUILDING_MAGIC: return "魔法屋";
        case BUILDING_TRAINING: return "修練場";
        case BUILDING_BARRACKS: return "兵舎";
        case BUILDING_TAVERN: return "酒場";
        default: return "民家";
    }
}

// ---------------------------------------------------------------- the writer's state
struct WorldBuild {
    int next_interior = 50;
    int next_object = 1;
};

// Fixture pictures are drawn half a cell up: a walker stands 32 pixels above its cell's
// corner with its feet in the middle of the cell, and a 32-pixel fixture on the same line
// shows level with a walker standing beside it, the cell the act key reaches.
inline constexpr int FIXTURE_PICTURE_OFFSET = 500 * 1000000 + 484 * 1000;

inline int add_fixture(WorldBuild& b, int code, int picture, int location) {
    int row = b.next_object++;
    MapObjectRecord& o = g_map_objects[row];
    o.code = code;
    o.draw_offset = FIXTURE_PICTURE_OFFSET;
    o.picture = picture * 1000000 + 1 * 1000;
    o.location = location;
    o.scale = MAP_OBJECT_NATURAL_SCALE;
    o.tint = MAP_OBJECT_OPAQUE_WHITE;
    return row;
}

// ---------------------------------------------------------------- building floors
inline void build_interior(WorldBuild& b, int place, int door_column, int type, bool family) {
    const int row = b.next_interior++;
    MapCell* cells = g_interior_cells[row];
    for (int y = 0; y < 17; ++y) {
        for (int x = 0; x < INTERIOR_WIDTH; ++x) {
            bool rim = x == 0 || y == 0 || x == INTERIOR_WIDTH - 1 || y == 16;
            set_cell(cells[x + y * INTERIOR_WIDTH], rim ? TILE_WALL : TILE_FLOOR,
                     rim ? TERRAIN_WALL : TERRAIN_FLOOR);
        }
    }
    const bool counter = type == BUILDING_STORE || type == BUILDING_INN || type == BUILDING_ARMS ||
                         type == BUILDING_APOTHECARY || type == BUILDING_MAGIC || type == BUILDING_TAVERN;
    if (counter) {
        for (int x = 13; x <= 17; ++x) {
            MapCell& c = cells[x + INTERIOR_COUNTER_ROW * INTERIOR_WIDTH];
            c.tiles[0] = TILE_FLOOR * 1000000 + TILE_COUNTER;  // counter on layer 3 over the floor
            c.terrain = TERRAIN_COUNTER * 1000000;
        }
    }
    // The door leads to the street cell below the building's front door.
    const int outside = area_code(place, door_column + (DOOR_ROW + 1) * AREA_WIDTH);
    cells[INTERIOR_DOOR_CELL].link = outside;

    InteriorRecord& r = g_interiors[row];
    r.kind = KIND_BUILDING;
    r.parent = place;
    r.site = outside;
    r.rank = 1;
    r.building_kind = type;
    r.household = family ? 15 : 0;  // 15 = a family house
    r.members[0] = INTERIOR_SEAT * 10000;
    if (type == BUILDING_HALL) {
        r.members[0] = INTERIOR_SEAT * 10000 + HALL_POSTS[0];
        r.members[1] = HALL_POSTS[1] * 10000 + HALL_POSTS[2];
        r.members[2] = HALL_POSTS[3] * 10000;
    } else if (type == BUILDING_BARRACKS) {
        r.members[0] = INTERIOR_SEAT * 10000 + HALL_POSTS[0];
    } else if (type == BUILDING_HOUSE) {
        r.members[0] = INTERIOR_SEAT * 10000 + (INTERIOR_SEAT + 4);
        r.members[1] = (INTERIOR_SEAT + 8) * 10000;
    }
    put_text(g_interior_names[row], building_name(type));

    // Route cells: the two rows in front of the counter and the middle column.
    int* route = g_interior_route_nodes[row].cells;
    int n = 0;
    for (int y = 13; y <= 14; ++y)
        for (int x = 1; x <= 30; ++x) route[n++] = x + y * INTERIOR_WIDTH;
    for (int y = 2; y <= 10; ++y) route[n++] = 15 + y * INTERIOR_WIDTH;

    // The front door in the place's map leads inside.
    MapCell& door = g_area_cells[place][door_column + DOOR_ROW * AREA_WIDTH];
    door.link = interior_code(row, INTERIOR_ARRIVAL_CELL);

    if (type == BUILDING_INN) {
        add_fixture(b, 1004000, PICTURE_BED, interior_code(row, INTERIOR_BED_CELL));
        add_fixture(b, 1004000, PICTURE_BED, interior_code(row, INTERIOR_BED_CELL + 4));
    }
    if (type == BUILDING_TRAINING)
        add_fixture(b, 1008000, PICTURE_DUMMY, interior_code(row, INTERIOR_DUMMY_CELL));
    // Every shop keeps its store behind the counter; its keeper moves goods and Gold there.
    if (counter)
        add_fixture(b, FIXTURE_SHOP_STORE, PICTURE_CHEST, interior_code(row, INTERIOR_SHOP_STORE_CELL));
    // Workshop fixtures: a smithing table in arms shops, a magic table in magic shops, a
    // mixing pot in apothecaries and cooking utensils in inns, in the open corner right of the
    // counter.
    const int workshop = type == BUILDING_ARMS         ? FIXTURE_SMITHING_TABLE
                         : type == BUILDING_MAGIC      ? FIXTURE_MAGIC_TABLE
                         : type == BUILDING_APOTHECARY ? FIXTURE_MIXING_POT
                         : type == BUILDING_INN        ? FIXTURE_COOKING_UTENSILS
                                                       : 0;
    if (workshop != 0) add_fixture(b, workshop, PICTURE_WORKSHOP, interior_code(row, INTERIOR_WORKSHOP_CELL));
    // The lord's desk of a town: the territory desk (fixture subtype 16) beside the hall
    // official's post, where the town's lord opens the domain command menu.
    if (type == BUILDING_HALL) add_fixture(b, FIXTURE_TOWN_DESK, PICTURE_WORKSHOP, interior_code(row, TOWN_DESK_CELL));
    // The lord's quarters: private cells of the hall (thousands group 1 of the terrain),
    // the only cells where the hall's owner, the town's lord, is given a home. Without them
    // a newly appointed lord or a rebel gets no home in his town and loses his post.
    if (type == BUILDING_HALL)
        for (int y = HALL_QUARTERS_TOP; y <= HALL_QUARTERS_BOTTOM; ++y)
            for (int x = HALL_QUARTERS_LEFT; x <= HALL_QUARTERS_RIGHT; ++x)
                cells[x + y * INTERIOR_WIDTH].terrain += 1 * 1000;
    // Own beds of the household: halls and barracks keep the officers' beds on the left and
    // the others' on the right; a storage chest stands beside the first bed of each band.
    if (type == BUILDING_HOUSE || type == BUILDING_HALL || type == BUILDING_BARRACKS) {
        const int beds[] = {3 + 3 * 32, 5 + 3 * 32, 7 + 3 * 32, 24 + 3 * 32, 26 + 3 * 32, 28 + 3 * 32};
        for (int cell : beds) add_fixture(b, FIXTURE_OWN_BED, PICTURE_BED, interior_code(row, cell));
        add_fixture(b, FIXTURE_OWN_STORAGE, PICTURE_CHEST, interior_code(row, 3 + 5 * 32));
        add_fixture(b, FIXTURE_OWN_STORAGE, PICTURE_CHEST, interior_code(row, 24 + 5 * 32));
    }
}

// ---------------------------------------------------------------- place maps
// Grass, a street down the middle column and along row 30, and the building fronts on row 28.
// A building front on row 28 of the place's map, its door at `column`, and its floor.
inline void build_building(WorldBuild& b, int place, int column, int type, bool family_house = true) {
    MapCell* cells = g_area_cells[place];
    for (int y = DOOR_ROW - 3; y <= DOOR_ROW; ++y)
        for (int x = column - 2; x <= column + 2; ++x)
            set_cell(cells[area_cell(x, y)], TILE_WALL, TERRAIN_WALL);
    set_cell(cells[area_cell(column, DOOR_ROW)], TILE_FLOOR, TERRAIN_FLOOR);
    set_cell(cells[area_cell(column, DOOR_ROW + 1)], TILE_FLOOR, TERRAIN_FLOOR);
    // Houses are family houses unless said otherwise: their keeper gets a spouse and a child.
    build_interior(b, place, column, type, type == BUILDING_HOUSE && family_house);
}

inline void build_place_map(WorldBuild& b, const PlaceDef& p, const int* buildings, int building_count) {
    MapCell* cells = g_area_cells[p.row];
    for (int cell = 0; cell < AREA_MAP_CELLS; ++cell) set_cell(cells[cell], TILE_GRASS, TERRAIN_GRASS);
    const int street_top = p.kind == PLACE_KIND_CASTLE ? 5 : 2;
    int* route = g_area_route_nodes[p.row].cells;
    int n = 0;
    for (int y = street_top; y <= 61; ++y) {
        set_cell(cells[area_cell(STREET_COLUMN, y)], TILE_FLOOR, TERRAIN_FLOOR);
        route[n++] = area_cell(STREET_COLUMN, y);
    }
    for (int x = 2; x <= 61; ++x) {
        if (x == STREET_COLUMN) continue;
        set_cell(cells[area_cell(x, STREET_ROW)], TILE_FLOOR, TERRAIN_FLOOR);
        route[n++] = area_cell(x, STREET_ROW);
    }
    for (int i = 0; i < building_count; ++i) build_building(b, p.row, DOOR_COLUMNS[i], buildings[i]);
}

// The castle gate at the foot of the main street: a gate tile on layer 6 leading out to the
// world, with floor one row below on both sides where the gate guards stand.
inline constexpr int CASTLE_GATE_CELL = STREET_COLUMN + 61 * 64;
inline constexpr int CASTLE_GATE_TILE = 525;
inline constexpr int OBJECT_CASTLE_GATE = 4007000;  // a gate (blocking fixture 7): used, not walked
inline void build_castle_gate(WorldBuild& b, const PlaceDef& castle) {
    MapCell* cells = g_area_cells[castle.row];
    set_cell(cells[CASTLE_GATE_CELL], TILE_FLOOR, TERRAIN_FLOOR);
    cells[CASTLE_GATE_CELL].tiles[2] = CASTLE_GATE_TILE * 1000000;
    cells[CASTLE_GATE_CELL].link = world_code(castle.x, castle.y);
    add_fixture(b, OBJECT_CASTLE_GATE, 0, area_code(castle.row, CASTLE_GATE_CELL));
    for (int side : {CASTLE_GATE_CELL + 62, CASTLE_GATE_CELL + 66})
        set_cell(cells[side], TILE_FLOOR, TERRAIN_FLOOR);
}

inline void build_settlement(WorldBuild& b, const PlaceDef& castle) {
    const int s = castle.settlement;
    MapCell* cells = g_area_cells[s];
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            bool rim = x == 0 || y == 0 || x == 63 || y == 63;
            set_cell(cells[area_cell(x, y)], rim ? TILE_WALL : TILE_FLOOR,
                     rim ? TERRAIN_WALL : TERRAIN_FLOOR);
        }
    }
    cells[SETTLEMENT_EXIT_CELL].link = area_code(castle.row, SETTLEMENT_OUTSIDE_CELL);
    int* route = g_area_route_nodes[s].cells;
    int n = 0;
    for (int y = 8; y <= 58; ++y) route[n++] = area_cell(32, y);

    // The palace front on the castle map: a wall with the door to the settlement.
    MapCell* castle_cells = g_area_cells[castle.row];
    for (int y = 2; y <= 4; ++y)
        for (int x = 28; x <= 36; ++x) set_cell(castle_cells[area_cell(x, y)], TILE_WALL, TERRAIN_WALL);
    set_cell(castle_cells[SETTLEMENT_DOOR_CELL], TILE_FLOOR, TERRAIN_FLOOR);
    castle_cells[SETTLEMENT_DOOR_CELL].link = area_code(s, SETTLEMENT_ARRIVAL_CELL);

    PlaceRecord& r = g_area_places[s];
    r.ruler = castle.ruler;
    r.kind = PLACE_KIND_SETTLEMENT;
    r.music_kind = castle.music_kind;
    r.parent = castle.row;
    r.site = area_code(castle.row, SETTLEMENT_OUTSIDE_CELL);
    r.rank = castle.rank;
    r.light = 0;
    r.members[0] = SETTLEMENT_SEAT * 10000 + area_cell(28, 12);
    r.members[1] = area_cell(36, 12) * 10000 + area_cell(28, 14);
    r.members[2] = area_cell(36, 14) * 10000 + area_cell(32, 14);
    put_text(g_place_names[s], castle.settlement_name);

    // The palace's own beds along its north wall, with a storage chest beside them.
    for (int x = 26; x <= 38; x += 2)
        add_fixture(b, FIXTURE_OWN_BED, PICTURE_BED, area_code(s, area_cell(x, 3)));
    add_fixture(b, FIXTURE_OWN_STORAGE, PICTURE_CHEST, area_code(s, area_cell(25, 4)));
    // The lord's desk of the castle: the territory desk (fixture subtype 15) in the middle
    // of the palace, between the cells the castle official walks to while the menu is open.
    add_fixture(b, FIXTURE_CASTLE_DESK, PICTURE_WORKSHOP, area_code(s, CASTLE_DESK_CELL));
}

inline void build_dungeon(WorldBuild& b, const PlaceDef& p) {
    MapCell* cells = g_area_cells[p.row];
    FixedRandom rnd(7919u * static_cast<uint32_t>(p.row));
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            bool rock = x == 0 || y == 0 || x == 63 || y == 63;
            // Scattered pillars, never on the central passage or near the way in.
            if (!rock && x != 32 && x != 31 && x != 33 && y < 58 && rnd.below(100) < 8) rock = true;
            set_cell(cells[area_cell(x, y)], rock ? TILE_ROCK : TILE_CAVE_FLOOR,
                     rock ? TERRAIN_ROCK : TERRAIN_FLOOR);
        }
    }
    set_cell(cells[DUNGEON_CHEST_CELL], TILE_CAVE_FLOOR, TERRAIN_FLOOR);
    set_cell(cells[DUNGEON_STORAGE_CELL], TILE_CAVE_FLOOR, TERRAIN_FLOOR);
    cells[DUNGEON_EXIT_CELL].link = world_code(p.x, p.y);
    int* route = g_area_route_nodes[p.row].cells;
    int n = 0;
    for (int y = 2; y <= 61; ++y) route[n++] = area_cell(32, y);
    // The chest's trap is chosen when it is filled (99); its item's level spreads over rank
    // x 2 steps, and each dungeon favours a category: any item, weapons, shields and armour.
    const int chest = add_fixture(b, FIXTURE_CHEST, PICTURE_CHEST, area_code(p.row, DUNGEON_CHEST_CELL));
    const int category = p.rank == 1 ? 0 : p.rank == 2 ? 31 : 32;
    g_map_objects[chest].extra = 99 * 1000000 + p.rank * 2 * 10000 + category * 100;
    // The first dungeon holds a storage chest that belongs to nobody: anyone may use it.
    if (p.row == STORAGE_DUNGEON)
        add_fixture(b, FIXTURE_OWN_STORAGE, PICTURE_CHEST, area_code(p.row, DUNGEON_STORAGE_CELL));
    // Gathering points beside the central passage (its side columns are never rock): iron
    // ore, and mithril ore deeper in. The world load makes them available.
    for (const DungeonPoint& pt : DUNGEON_POINTS) cells[pt.cell].resource_point = pt.item_type * 1000000;
}

// ---------------------------------------------------------------- daily life: halls and seats
// Where the world's people eat. A castle's settlement holds its hall: the lord's seat (30, 15)
// above a table (no meal tile: nobody else takes it for a seat of his home), and 22 hall seats around a long table (rows 27 to 35 of columns 55 to 60),
// entered from the entry cell (31, 60); the lord's post by day is (31, 27). Official halls of
// towns seat their diners in columns 2 to 11, rows 9 to 14, around a table on row 11. Inns
// seat their keeper beside his bed (cells 135, 137) and guests at a table by the kitchen;
// taverns seat their keeper at cells 143 and 145 and guests at the same kind of table; houses
// have a family table; a shopkeeper eats at his seat behind the counter.
// Seats are meal tiles (second layer 198); tables are counters (terrain 16).
inline constexpr int TILE_MEAL = 198;
inline constexpr int SETTLEMENT_LORD_SEAT = 30 + 15 * 64;
inline constexpr int SETTLEMENT_HALL_SEATS[22] = {1783, 1784, 1785, 1786, 1787, 1849, 1850, 1851,
                                                  1912, 1976, 2040, 2104, 2168, 2232, 2296, 1916,
                                                  1980, 2044, 2108, 2172, 2236, 2300};
inline constexpr int SETTLEMENT_HALL_ENTRY = 31 + 60 * 64;
inline constexpr int SETTLEMENT_LORD_POST = 31 + 27 * 64;

inline void put_table(MapCell& c) {
    set_cell(c, TILE_FLOOR, TERRAIN_COUNTER);
    c.tiles[0] = TILE_FLOOR * 1000000 + TILE_COUNTER;
}
inline void put_seat(MapCell& c) { c.tiles[0] = TILE_FLOOR * 1000000 + TILE_MEAL * 1000; }

inline void furnish_settlement_hall(int settlement) {
    MapCell* cells = g_area_cells[settlement];
    put_table(cells[SETTLEMENT_LORD_SEAT + 64]);
    for (int x = 55; x <= 59; ++x) put_table(cells[area_cell(x, 26)]);
    for (int y = 29; y <= 35; ++y)
        for (int x = 57; x <= 59; ++x) put_table(cells[area_cell(x, y)]);
    for (int cell : SETTLEMENT_HALL_SEATS) put_seat(cells[cell]);
}

// A table of four on row `table_row` (columns 20 to 23) with seats above and below it.
inline void furnish_guest_table(MapCell* cells, int table_row) {
    for (int x = 20; x <= 23; ++x) {
        put_table(cells[x + table_row * 32]);
        put_seat(cells[x + (table_row - 1) * 32]);
        put_seat(cells[x + (table_row + 1) * 32]);
    }
}

inline void furnish_daily_life() {
    for (const PlaceDef& p : g_place_list)
        if (p.kind == PLACE_KIND_CASTLE) furnish_settlement_hall(p.settlement);
    for (int row = 1; row <= INTERIOR_LAST; ++row) {
        MapCell* cells = g_interior_cells[row];
        switch (g_interiors[row].building_kind) {
            case BUILDING_HALL:
                if (g_interiors[row].kind != KIND_BUILDING) break;
                for (int x = 3; x <= 10; ++x) {
                    put_table(cells[x + 11 * 32]);
                    put_seat(cells[x + 10 * 32]);
                    put_seat(cells[x + 12 * 32]);
                }
                break;
            case BUILDING_INN:  // the inn-tavern: the keeper beside the bed at (8, 4)
                put_seat(cells[135]);
                put_seat(cells[137]);
                put_table(cells[135 - 32]);
                put_table(cells[137 - 32]);
                furnish_guest_table(cells, 7);
                break;
            case BUILDING_HOUSE: furnish_guest_table(cells, 7); break;
            case BUILDING_ARMS:
            case BUILDING_APOTHECARY:
            case BUILDING_MAGIC:
            case BUILDING_STORE:
                // A shopkeeper lives in his shop: his seat behind the counter is where he eats
                // at home, the counter his table.
                put_seat(cells[INTERIOR_SEAT]);
                break;
            case BUILDING_TAVERN:
                put_seat(cells[143]);
                put_seat(cells[145]);
                put_table(cells[144]);
                furnish_guest_table(cells, 7);
                break;
            default: break;
        }
    }
}

// ---------------------------------------------------------------- the world map

inline bool is_gate_cell(int x, int y) {
    for (const PlaceDef& p : g_place_list)
        if (p.x == x && p.y == y) return true;
    return false;
}

inline const PlaceDef* find_place(int row) {
    for (const PlaceDef& p : g_place_list)
        if (p.row == row) return &p;
    return nullptr;
}

inline void build_world_map() {
    const int LAND_X0 = g_land.x0, LAND_X1 = g_land.x1, LAND_Y0 = g_land.y0, LAND_Y1 = g_land.y1;
    for (int cell = 0; cell < WORLD_CELL_ROWS; ++cell)
        set_cell(g_world_cells[cell], TILE_WATER, TERRAIN_WATER);
    for (int y = LAND_Y0; y <= LAND_Y1; ++y)
        for (int x = LAND_X0; x <= LAND_X1; ++x)
            set_cell(g_world_cells[world_code(x, y)], TILE_GRASS, TERRAIN_GRASS);

    // Monster regions: every 32 x 32 region of the land without a castle or town gate, and
    // the frontier village's region.
    for (int ry = LAND_Y0 / 32; ry <= LAND_Y1 / 32; ++ry) {
        for (int rx = LAND_X0 / 32; rx <= LAND_X1 / 32; ++rx) {
            bool has_town = false;
            for (const PlaceDef& p : g_place_list)
                if (p.kind != PLACE_KIND_DUNGEON && p.row != FRONTIER_VILLAGE && p.x / 32 == rx &&
                    p.y / 32 == ry)
                    has_town = true;
            if (has_town) continue;
            const int spawn_row = ry * 32 >= 416 ? 2 : 1;
            g_danger_grid[rx + ry * 32] = spawn_row * 1000000;
            // A forest in the middle of the region.
            for (int y = ry * 32 + 10; y < ry * 32 + 22; ++y)
                for (int x = rx * 32 + 10; x < rx * 32 + 22; ++x) {
                    if (x < LAND_X0 || x > LAND_X1 || y < LAND_Y0 || y > LAND_Y1) continue;
                    MapCell& c = g_world_cells[world_code(x, y)];
                    c.tiles[1] = TILE_FOREST;
                    c.terrain = TERRAIN_FOREST * 1000000;
                }
        }
    }

    // Roads: cells in walking order, gate to gate.
    int road = 0;
    for (const auto& pair : g_road_list) {
        const PlaceDef* a = find_place(pair[0]);
        const PlaceDef* z = find_place(pair[1]);
        RoadRecord& r = g_roads[road++];
        int n = 0;
        int x = a->x, y = a->y;
        r.cells[n++] = world_code(x, y);
        while (x != z->x) {
            x += z->x > x ? 1 : -1;
            r.cells[n++] = world_code(x, y);
        }
        while (y != z->y) {
            y += z->y > y ? 1 : -1;
            r.cells[n++] = world_code(x, y);
        }
        r.last_cell = r.cells[n - 1];
        r.last_position = n - 1;
        for (int i = 1; i < n - 1; ++i) {
            MapCell& c = g_world_cells[r.cells[i]];
            if (is_gate_cell(r.cells[i] % WORLD_WIDTH, r.cells[i] / WORLD_WIDTH)) continue;
            set_cell(c, TILE_GRASS, TERRAIN_ROAD);
            c.tiles[2] = TILE_ROAD * 1000000;
        }
    }

    // A few gathering points of ore and wood.
    const int points[][3] = {{430, 300, 300}, {620, 300, 300}, {480, 450, 301}, {600, 430, 301}};
    for (const auto& pt : points) g_world_cells[world_code(pt[0], pt[1])].resource_point = pt[2] * 1000000;
}

inline void build_gate(const PlaceDef& p) {
    MapCell& g = g_world_cells[world_code(p.x, p.y)];
    set_cell(g, TILE_GRASS, p.kind == PLACE_KIND_CASTLE ? TERRAIN_CASTLE : TERRAIN_TOWN);
    int icon = p.kind == PLACE_KIND_CASTLE ? TILE_CASTLE_ICON
                                           : (p.kind == PLACE_KIND_TOWN ? TILE_TOWN_ICON : TILE_DUNGEON_ICON);
    g.tiles[2] = icon * 1000;  // layer 8
    g.link = area_code(p.row, ENTRY_CELL);
}

// ---------------------------------------------------------------- characters
struct CharacterDef {
    int row;
    const char* name;
    int age, sex;  // sex: 0 male, 1 female
    int level;
    int job;
    int rank;
    int appearance;
    int home;   // location code
    int stats;  // base attribute value
};

inline void put_character(const CharacterDef& d) {
    CharacterRecord& c = g_characters[d.row];
    c.state = CHARACTER_STATE_NORMAL;
    c.age_sex = d.age * 1000000 + 70 * 1000 + d.sex;
    c.race = RACE_HUMAN * 1000000;
    c.level = d.level;
    c.base_hp = 150 + d.level * 10;
    c.base_mp = 50 + d.level * 2;
    c.base_st = 100 + d.level * 5;
    c.base_str = c.base_vit = c.base_dex = c.base_agi = c.base_mag = c.base_cha = d.stats;
    c.base_ap = 150;
    c.base_int = c.base_com = d.stats;
    c.appearance = d.appearance;
    c.gold = 1000 + d.level * 100;
    c.kind = CHARACTER_KIND_PERSON;
    c.location = d.home;
    c.home = d.home;
    c.job = d.job * 1000000;
    c.portrait_scale = 100100000;
    c.rank = d.rank * 1000000;
    c.appearance2 = 0;
    put_text(g_character_names[d.row], d.name);
}

// A learned art: slot `slot` of the character takes the master row whole.
inline void put_learned_art(int character, int slot, int art_type) {
    std::memcpy(&g_arts[character][slot], &g_art_types[art_type], ART_COPIED_INTS * sizeof(int32_t));
    put_text(g_art_names[character][slot], g_art_type_names[art_type]);
    put_text(g_art_descriptions[character][slot], g_art_type_descriptions[art_type]);
}

// The interior row of the first building of the type in a place, 0 when none.
inline int find_building(int place, int type) {
    for (int row = 1; row < INTERIOR_ROWS; ++row)
        if (g_interiors[row].kind == KIND_BUILDING && g_interiors[row].parent == place &&
            g_interiors[row].building_kind == type)
            return row;
    return 0;
}

// The named keeper of the shop town's general store, lord of his store.
inline void author_store_keeper() {
    const int store = find_building(SHOP_TOWN, BUILDING_STORE);
    put_character({STORE_KEEPER, "ハンス", 40, 0, 10, JOB_GENERAL_STORE, RANK_COMMONER, 3003004,
                   interior_code(store, INTERIOR_SEAT), 12});
    g_character_growth[STORE_KEEPER][34] = 2000;  // negotiation 20
    g_interiors[store].lord = STORE_KEEPER;
}

// The rulers' own gear, traits and arts, so that their sheets show full panels. Their
// items are owned and settled (container own) and sit in high rows that create_item
// reaches last.
inline constexpr int RULER_ITEM_FIRST_ROW = 99901;

inline void put_equipped_item(int row, int character, int slot, int item_type) {
    ItemRecord& item = g_items[row];
    std::memcpy(&item, &g_item_types[item_type], ITEM_COPIED_INTS * sizeof(int32_t));
    item.type = item_type;
    item.container = 1 * 1000000 + 1 * 10000;  // own, settled
    item.owner = character;
    put_text(g_item_names[row], g_item_type_names[item_type]);
    put_text(g_item_descriptions[row], g_item_type_descriptions[item_type]);
    g_characters[character].equipment[slot] = row;
}

inline void author_ruler_kits() {
    struct Kit {
        int ruler;
        int weapon, armour, accessory;
        int traits[4];  // g_traits ints 0, 1, 6, 11
        int arts[3];
    };
    const Kit kits[] = {
        {RULER_A, 15, 5, 60, {1, 45, 4, 13}, {44, 45, 41}},
        {RULER_B, 12, 33, 61, {2, 0, 7, 12}, {41, 42, 96}},
        {RULER_C, 11, 5, 34, {1, 2, 8, 11}, {44, 45, 43}},
    };
    int row = RULER_ITEM_FIRST_ROW;
    for (const Kit& k : kits) {
        put_equipped_item(row++, k.ruler, 0, k.weapon);
        put_equipped_item(row++, k.ruler, 2, k.armour);
        put_equipped_item(row++, k.ruler, 3, k.accessory);
        const int trait_ints[4] = {0, 1, 6, 11};
        for (int t = 0; t < 4; ++t) g_traits[k.ruler][trait_ints[t]] = k.traits[t];
        for (int a = 0; a < 3; ++a) put_learned_art(k.ruler, a, k.arts[a]);
    }
}

// The first ruler plays art chains (timing style 0): three strike arts whose scripts open
// chain-input windows in slots 3, 4 and 5, and two chains of them. Entries are art slot + 1.
inline constexpr int CHAIN_LORD_BASE_AP = 600;

inline void author_lord_art_chains() {
    put_learned_art(RULER_A, 3, 205);
    put_learned_art(RULER_A, 4, 207);
    put_learned_art(RULER_A, 5, 208);
    const int chains[2][3] = {{4, 5, 6}, {6, 4, 5}};
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 3; ++j) g_art_chains[RULER_A][k * 10 + j] = chains[k][j];
    g_characters[RULER_A].ai_type = make_ai_type(0, 0, 0);
    // AP for his chains: a chain's next art is allowed only while the unit has the AP of a
    // follow-up, which right after a quick art (every quick art then cools down) is about
    // 175 to 225, and he spends AP on steps and follow-ups while his chain's arts cool. With
    // the common 150 base AP (252 at his level) his chains broke off after their first art;
    // 600 gives him about 700.
    g_characters[RULER_A].base_ap = CHAIN_LORD_BASE_AP;
}

// The party of the developer test game: five knights serving the first ruler, led by
// character 52, standing on the main street of the shop town, equipped and with arts.
inline constexpr int TEST_PARTY_LEADER = 52;
inline constexpr int TEST_PARTY_LAST = 56;
inline constexpr int TEST_PARTY_ITEM_FIRST_ROW = 99921;
inline constexpr int TEST_PARTY_CELL = 32 + 32 * 64;

// The test party's further arts (slots 2..7) and standing battle orders, so that the orders
// screens have arts to list and values to show: position x 1000000 + action x 10000 +
// priority art (slot + 1) x 100 + control.
inline void author_test_party_arts_and_orders() {
    struct Extra {
        int row;
        int arts[6];
        int orders;
    };
    // clang-format off
    const Extra extras[] = {
        {52, {1, 2, 98, 99, 3, 40},   10000},
        {53, {40, 28, 3, 31, 35, 1},  2020100},
        {54, {1, 2, 98, 155, 40, 3},  1010300},
        {55, {40, 28, 49, 3, 1, 2},   2020200},
        {56, {1, 2, 99, 155, 98, 31}, 1000000},
    };
    // clang-format on
    for (const Extra& e : extras) {
        for (int a = 0; a < 6; ++a) put_learned_art(e.row, 2 + a, e.arts[a]);
        g_characters[e.row].battle_orders = e.orders;
    }
}

inline void author_test_party() {
    struct Member {
        int row;
        const char* name;
        int sex;
        int weapon, armour;
        int arts[2];
    };
    // clang-format off
    const Member members[] = {
        {52, "ジーク", 0, 15, 5,  {44, 45}},
        {53, "リナ",   1, 12, 33, {41, 42}},
        {54, "ボルド", 0, 11, 5,  {44, 43}},
        {55, "ミア",   1, 12, 33, {41, 96}},
        {56, "カイ",   0, 15, 5,  {45, 44}},
    };
    // clang-format on
    int item_row = TEST_PARTY_ITEM_FIRST_ROW;
    for (const Member& m : members) {
        put_character({m.row, m.name, 24, m.sex, 8, JOB_OFFICER, RANK_KNIGHT, 3004003 + m.row % 5,
                       area_code(SHOP_TOWN, TEST_PARTY_CELL), 14});
        CharacterRecord& c = g_characters[m.row];
        c.superiors = RULER_A * 10000 + RULER_A;
        c.party = TEST_PARTY_LEADER;
        put_equipped_item(item_row++, m.row, 0, m.weapon);
        put_equipped_item(item_row++, m.row, 2, m.armour);
        for (int a = 0; a < 2; ++a) put_learned_art(m.row, a, m.arts[a]);
    }
    // ボルド dislikes the goblins' race (5): entering a battle against them he may say so.
    g_characters[54].race += 5;
    author_test_party_arts_and_orders();
}

// The second ruler's own party: three officers at his seat with their formation cells and
// battle orders, and fifteen soldier units he leads, of all three position classes.
inline constexpr int RULER_B_PARTY_FIRST = 60;
inline constexpr int RULER_B_PARTY_LAST = 62;
inline constexpr int RULER_B_UNIT_FIRST_ROW = 1;  // soldier unit rows 1 .. 15
inline constexpr int RULER_B_ITEM_FIRST_ROW = 99941;
inline constexpr int ROBBER_ITEM_FIRST_ROW = 99961;

inline void author_ruler_b_party() {
    struct Member {
        int row;
        const char* name;
        int sex;
        int weapon, armour;
        int formation_cell;
        int orders;  // Position x 1000000 + Action x 10000 + priority art x 100 + Control
    };
    // clang-format off
    const Member members[] = {
        {RULER_B,  nullptr,  1, 0,  0,  7,  2020000},  // the ruler: back row, support
        {60,       "ゲルト", 0, 15, 5,  10, 1010100},  // front row, attack, art slot 0 first
        {61,       "ハンナ", 1, 12, 33, 11, 2020200},  // back row, support, art slot 1 first
        {62,       "オスカー", 0, 11, 5, 5,  1010000},  // front row, attack
    };
    // clang-format on
    const CharacterRecord& ruler = g_characters[RULER_B];
    int item_row = RULER_B_ITEM_FIRST_ROW;
    for (const Member& m : members) {
        if (m.row != RULER_B) {
            put_character({m.row, m.name, 30, m.sex, 10, JOB_OFFICER, RANK_KNIGHT, 3005004 + m.row % 5,
                           ruler.home, 15});
            CharacterRecord& c = g_characters[m.row];
            c.superiors = RULER_B * 10000 + RULER_B;
            put_equipped_item(item_row++, m.row, 0, m.weapon);
            put_equipped_item(item_row++, m.row, 2, m.armour);
            put_learned_art(m.row, 0, 44);
            put_learned_art(m.row, 1, 41);
        }
        CharacterRecord& c = g_characters[m.row];
        c.party = RULER_B;
        c.formation_cell = m.formation_cell;
        c.battle_orders = m.orders;
    }
    // Five units each of the front (swordsmen, heavy infantry), second-row (spearmen) and
    // third-row (archers, casters) classes, listed mixed so the battle sorts them.
    const int unit_types[15] = {11, 8, 9, 12, 10, 17, 8, 11, 9, 10, 12, 9, 8, 17, 11};
    for (int k = 0; k < 15; ++k) {
        SoldierUnitRecord& u = g_soldier_units[RULER_B_UNIT_FIRST_ROW + k];
        set_soldier_unit_type_owner(RULER_B_UNIT_FIRST_ROW + k, unit_types[k] * 10000 + RULER_B);
        u.condition = 50505000 + g_unit_types[unit_types[k]].level;
    }
}

// Robbers: three persons carrying Gold, each leading himself, waiting on the first road's
// middle cell (between the first castle and the next place), for battles the player can lose.
inline constexpr int ROBBER_FIRST_ROW = 470;
inline constexpr int ROBBER_COUNT = 3;

inline void author_robbers() {
    const RoadRecord& road = g_roads[0];
    const int cell = road.cells[road.last_position / 2];
    const char* names[ROBBER_COUNT] = {"盗賊頭", "盗賊", "盗賊"};
    for (int k = 0; k < ROBBER_COUNT; ++k) {
        const int row = ROBBER_FIRST_ROW + k;
        put_character({row, names[k], 30, 0, 6, JOB_COMMONER, RANK_COMMONER, 2003004 + k, cell, 12});
        CharacterRecord& c = g_characters[row];
        c.party = row;
        c.gold = k == 0 ? 800 : 300;
        put_equipped_item(ROBBER_ITEM_FIRST_ROW + k, row, 0, k == 1 ? 8 : 1);
        g_parties[row].members[0] = row;
        g_parties[row].count = 1;
    }
}

// The test party's multi-hit, counter and status arts (slots 12 .. 14) and the traits that
// hold a status or regenerate (69, 139, 3) on three of its members.
inline void author_reaction_kits() {
    struct Kit {
        int row;
        int arts[3];
        int trait;  // in g_traits int 12
    };
    const Kit kits[] = {
        {52, {205, 210, 212}, 139}, {53, {217, 218, 213}, 69}, {54, {206, 209, 211}, 3},
        {55, {207, 214, 217}, 0},   {56, {208, 212, 218}, 0},
    };
    for (const Kit& k : kits) {
        for (int a = 0; a < 3; ++a) put_learned_art(k.row, 12 + a, k.arts[a]);
        if (k.trait > 0) g_traits[k.row][12] = k.trait;
    }
}

// Unseen battles between lords: the third ruler leads twenty soldier units of his own, and
// his force and the second ruler's are at war, so ruler 31's party and his can clash away
// from the player.
inline constexpr int RULER_C_UNIT_FIRST_ROW = 39901;  // soldier unit rows 39901 .. 39920
inline constexpr int RULER_C_UNIT_COUNT = 20;

inline void author_ruler_c_party() {
    g_parties[RULER_C] = PartyRecord{};
    g_parties[RULER_C].members[0] = RULER_C;
    g_parties[RULER_C].count = 1;
    g_characters[RULER_C].party = RULER_C;
    const int unit_types[RULER_C_UNIT_COUNT] = {8, 9, 11, 10, 12, 16, 8, 9, 11, 17,
                                                8, 10, 12, 9, 16, 11, 8, 17, 10, 9};
    for (int k = 0; k < RULER_C_UNIT_COUNT; ++k) {
        SoldierUnitRecord& u = g_soldier_units[RULER_C_UNIT_FIRST_ROW + k];
        set_soldier_unit_type_owner(RULER_C_UNIT_FIRST_ROW + k, unit_types[k] * 10000 + RULER_C);
        u.condition = 50505000 + g_unit_types[unit_types[k]].level;
    }
    for (int a : {RULER_B, RULER_C})
        for (int b : {RULER_B, RULER_C})
            if (a != b) g_relations[a][b] = make_relation_cell(AFFINITY_NEUTRAL, FORCE_STATE_WAR, KIN_NONE);
}

// Diplomacy: the first ruler is renowned (trait 78) and the second a diplomat (trait 44), and
// the first ruler's force has met both others (neutral, affinity 500); the second and third
// are at war (above).
inline void author_ruler_diplomacy() {
    g_traits[RULER_A][2] = 78;
    g_traits[RULER_B][2] = 44;
    for (int other : {RULER_B, RULER_C}) {
        g_relations[RULER_A][other] = make_relation_cell(AFFINITY_NEUTRAL, FORCE_STATE_NEUTRAL, KIN_NONE);
        g_relations[other][RULER_A] = make_relation_cell(AFFINITY_NEUTRAL, FORCE_STATE_NEUTRAL, KIN_NONE);
    }
}

inline void author_characters() {
    // Row 1: the template protagonist the new-game editor copies.
    put_character({1, "アレン", 18, 0, 1, JOB_ADVENTURER, RANK_COMMONER, 1001001, 0, 10});
    // His arts: healing, party healing, revival, torch, holy water, sanctuary and two
    // martial arts (one with an element and an extra effect); fire and light magic at 26
    // and 30 open those elements to the art improvement.
    const int protagonist_arts[] = {41, 42, 43, 96, 127, 128, 44, 45};
    for (int k = 0; k < int(std::size(protagonist_arts)); ++k) put_learned_art(1, k, protagonist_arts[k]);
    g_character_growth[1][SKILL_FIRE] = 2600;
    g_character_growth[1][SKILL_LIGHT] = 3000;
    // Row 16: the unnamed officer who stands in for lordless places.
    put_character({16, "士官某", 30, 0, 5, JOB_OFFICER, RANK_PRIVATE, 2002002, 0, 12});
    for (const ForceDef& f : FORCES) {
        const PlaceDef* castle = find_place(f.capital);
        int seat = area_code(castle->settlement, SETTLEMENT_SEAT);
        put_character({f.ruler, f.ruler_name, 45, f.ruler == RULER_B ? 1 : 0, 20, JOB_MONARCH, RANK_KING,
                       f.appearance, seat, 18});
        g_characters[f.ruler].base_cha = f.cha;  // diplomacy: the ruler's own Cha, Int and personality
        g_characters[f.ruler].base_int = f.intelligence;
        g_characters[f.ruler].personality = f.personality;
        put_text(g_force_names[f.ruler], f.force_name);
    }
    author_ruler_kits();
    author_lord_art_chains();
    author_test_party();
    author_ruler_b_party();
    author_robbers();
    author_reaction_kits();
    author_ruler_c_party();  // unseen battles between lords
    author_ruler_diplomacy();
}

// ---------------------------------------------------------------- route exits
// The world AI leaves a map along its route cells: every way out must be one of them. The
// building doors, each castle's door to its palace, the palace's way down to its exit, the
// foot of each town's main street on the outer ring (the way out to the world map) and the
// dungeon exits join the route lists here.
inline void append_route_cell(int* route, int entries, int cell) {
    for (int n = 0; n < entries; ++n) {
        if (route[n] == cell) return;
        if (route[n] <= 0) {
            route[n] = cell;
            return;
        }
    }
}

inline void author_route_exits() {
    for (int row = 1; row < INTERIOR_ROWS; ++row) {
        if (g_interiors[row].kind != KIND_BUILDING) continue;
        append_route_cell(g_interior_route_nodes[row].cells, INTERIOR_ROUTE_ENTRIES, INTERIOR_DOOR_CELL);
        // The front door on the place's map, so people walking there off-screen find the way in.
        const int place = g_interiors[row].parent;
        if (place < 1 || place >= AREA_PLACE_ROWS) continue;
        const int inside = interior_code(row, INTERIOR_ARRIVAL_CELL);
        for (int cell = 0; cell < AREA_MAP_CELLS; ++cell)
            if (g_area_cells[place][cell].link == inside)
                append_route_cell(g_area_route_nodes[place].cells, AREA_ROUTE_ENTRIES, cell);
    }
    for (const PlaceDef& p : g_place_list) {
        int* route = g_area_route_nodes[p.row].cells;
        if (p.kind == PLACE_KIND_CASTLE) {
            append_route_cell(route, AREA_ROUTE_ENTRIES, SETTLEMENT_DOOR_CELL);
            for (int y = 59; y <= 61; ++y)
                append_route_cell(g_area_route_nodes[p.settlement].cells, AREA_ROUTE_ENTRIES, area_cell(32, y));
        } else if (p.kind == PLACE_KIND_TOWN) {
            const int foot = area_cell(STREET_COLUMN, 62);
            set_cell(g_area_cells[p.row][foot], TILE_FLOOR, TERRAIN_FLOOR);
            append_route_cell(route, AREA_ROUTE_ENTRIES, foot);
        } else {
            append_route_cell(route, AREA_ROUTE_ENTRIES, DUNGEON_EXIT_CELL);
        }
    }
}

// ---------------------------------------------------------------- the story maps
// Stories: a haunted manor near エルムの町 (place 303, its hall 304 and inner rooms 305) and
// an old tower near ミルナ村 (place 306, floors 307 .. 309). Every map is plain floor inside a
// rock rim, so every cell the stories use is free; stairs at the top lead on, the bottom
// row leads back. The wandering fighter (27) waits on the tower's first map, his friend (28)
// stands as a grey statue on its top floor.
inline constexpr int STORY_COMPANION = 27;
inline constexpr int STORY_FRIEND = 28;
inline constexpr int STORY_STAIRS_CELL = 32 + 2 * 64;
inline constexpr int STORY_BELOW_STAIRS_CELL = 32 + 3 * 64;
inline constexpr int STORY_ARRIVAL_CELL = 32 + 60 * 64;
inline constexpr int STORY_WAITING_CELL = 2820;           // map 306: where 27 waits
inline constexpr int STORY_STATUE_CELL = 40 + 10 * 64;    // map 309: where 28 stands
struct StoryPlaceDef {
    int row, x, y;  // the entrance and its world cell; x 0 for a floor above it
    int parent;
    const char* name;
};
inline constexpr StoryPlaceDef STORY_PLACES[] = {
    {303, 575, 425, 0, "幽霊屋敷"},  {304, 0, 0, 303, "幽霊屋敷 広間"}, {305, 0, 0, 303, "幽霊屋敷 奥の間"},
    {306, 425, 410, 0, "古の塔"},    {307, 0, 0, 306, "古の塔 二階"},   {308, 0, 0, 306, "古の塔 三階"},
    {309, 0, 0, 306, "古の塔 最上階"},
};

inline void author_story_places() {
    for (int k = 0; k < int(std::size(STORY_PLACES)); ++k) {
        const StoryPlaceDef& d = STORY_PLACES[k];
        MapCell* cells = g_area_cells[d.row];
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const bool rock = x == 0 || y == 0 || x == 63 || y == 63;
                set_cell(cells[area_cell(x, y)], rock ? TILE_ROCK : TILE_CAVE_FLOOR,
                         rock ? TERRAIN_ROCK : TERRAIN_FLOOR);
            }
        PlaceRecord& r = g_area_places[d.row];
        r.kind = PLACE_KIND_DUNGEON;
        r.music_kind = 4;
        r.light = 10000;  // always dark
        r.rank = 2;
        r.parent = d.parent;
        put_text(g_place_names[d.row], d.name);
        int* route = g_area_route_nodes[d.row].cells;
        for (int y = 3; y <= 60; ++y) route[y - 3] = area_cell(32, y);
        if (d.x > 0) {
            r.site = world_code(d.x, d.y);
            MapCell& gate = g_world_cells[world_code(d.x, d.y)];
            set_cell(gate, TILE_GRASS, TERRAIN_GRASS);
            gate.tiles[2] = TILE_DUNGEON_ICON * 1000;
            gate.link = area_code(d.row, STORY_ARRIVAL_CELL);
            cells[DUNGEON_EXIT_CELL].link = world_code(d.x, d.y);
        } else {
            r.site = area_code(d.parent, STORY_ARRIVAL_CELL);
            cells[DUNGEON_EXIT_CELL].link = area_code(STORY_PLACES[k - 1].row, STORY_BELOW_STAIRS_CELL);
        }
        const bool top = k + 1 == int(std::size(STORY_PLACES)) || STORY_PLACES[k + 1].x > 0;
        if (!top) cells[STORY_STAIRS_CELL].link = area_code(STORY_PLACES[k + 1].row, STORY_ARRIVAL_CELL);
    }
    put_character({STORY_COMPANION, "ガルド", 28, 0, 14, JOB_ADVENTURER, RANK_COMMONER, 6003008,
                   area_code(306, STORY_WAITING_CELL), 15});
    put_character({STORY_FRIEND, "ロイ", 31, 0, 12, JOB_COMMONER, RANK_COMMONER, 3008005,
                   area_code(309, STORY_STATUE_CELL), 14});
    g_characters[STORY_FRIEND].grey_sprite = 1;  // stone until the tower's monster falls
    for (int c : {STORY_COMPANION, STORY_FRIEND}) {
        g_characters[c].party = c;
        g_parties[c].members[0] = c;
        g_parties[c].count = 1;
    }
}

// ---------------------------------------------------------------- store gifts
// Sample-world block: リーベの町's store holds a weapon and an accessory, items a ruler's
// envoy may carry as a gift. They sit in high rows after the authored gear.
inline constexpr int STORE_GIFT_ITEM_FIRST_ROW = 99981;

inline void author_store_gifts() {
    const int types[] = {15, 60};  // a long sword and the silver ring
    for (int k = 0; k < 2; ++k) {
        const int row = STORE_GIFT_ITEM_FIRST_ROW + k;
        ItemRecord& item = g_items[row];
        std::memcpy(&item, &g_item_types[types[k]], ITEM_COPIED_INTS * sizeof(int32_t));
        item.type = types[k];
        item.container = 8 * 1000000 + 1 * 10000;  // place store, settled
        item.owner = SHOP_TOWN;
        put_text(g_item_names[row], g_item_type_names[types[k]]);
        put_text(g_item_descriptions[row], g_item_type_descriptions[types[k]]);
    }
}

// ---------------------------------------------------------------- the whole world
inline void blank_world() {
    clear_table(g_world_cells);
    clear_table(g_roads);
    clear_table(g_area_cells);
    clear_table(g_area_route_nodes);
    clear_table(g_interior_cells);
    clear_table(g_interior_route_nodes);
    clear_table(g_map_objects);
    clear_table(g_area_places);
    clear_table(g_interiors);
    clear_table(g_soldier_units);
    clear_table(g_danger_grid);
    clear_table(g_items);
    clear_table(g_characters);
    clear_table(g_sprite_colours);
    clear_table(g_arts);
    clear_table(g_traits);
    clear_table(g_character_growth);
    clear_table(g_line_faces);
    clear_table(g_character_lines);
    clear_table(g_art_chains);
    clear_table(g_relations);
    clear_table(g_art_names);
    clear_table(g_art_descriptions);
    fill_text(g_place_names, DASHES_10);
    fill_text(g_interior_names, DASHES_10);
    fill_text(g_item_names, DASHES_10);
    fill_text(g_item_descriptions, DASHES_30);
    fill_text(g_character_names, DASHES_8);
    fill_text(g_force_names, DASHES_10);
}

// ---------------------------------------------------------------- battle lines
// The authored people carry the battle lines (situations 1 to 54) of their speech type, as a
// person made in the game does.
inline void author_battle_lines() {
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        if (g_characters[c].state <= 0) continue;
        for (int situation = 1; situation <= 54; ++situation) fill_battle_line(c, situation);
    }
}

// ---------------------------------------------------------------- repair spots
// Soldiers of a force have their gear mended for free at their castle's settlement (cell 2189)
// or in a town's hall (cell 443): the settlement's smith (staff of unit type 33, post m6)
// stands on the settlement's spot.
// ---------------------------------------------------------------- the village's tables
// The people of ノルデ村 live on its area map, not in houses: two tables of eight on the green
// (columns 20 to 27, rows 40 and 44) give them seats for their meals at home, so a hungry
// villager eats instead of searching for a seat on every turn.
inline void furnish_village_tables() {
    MapCell* cells = g_area_cells[FRONTIER_VILLAGE];
    for (int table_row : {40, 44})
        for (int x = 20; x <= 27; ++x) {
            put_table(cells[area_cell(x, table_row)]);
            put_seat(cells[area_cell(x, table_row - 1)]);
            put_seat(cells[area_cell(x, table_row + 1)]);
        }
}

inline constexpr int SETTLEMENT_REPAIR_SPOT = 13 + 34 * 64;  // 2189

// ---------------------------------------------------------------- division assembly
// Members of a division wait for their departure on cell 1904 of a settlement or 371 of a
// town hall: the staff officers who see to it (unit type 24 at a settlement's post m5, type
// 21 at a town hall's post m3) stand there.
inline constexpr int SETTLEMENT_ASSEMBLY_CELL = 48 + 29 * 64;  // 1904
inline constexpr int HALL_ASSEMBLY_CELL = 19 + 11 * 32;        // 371

inline void author_assembly_officers() {
    for (int p = 1; p <= AREA_PLACE_LAST; ++p) {
        PlaceRecord& r = g_area_places[p];
        if (r.kind == PLACE_KIND_SETTLEMENT) r.members[2] = SETTLEMENT_ASSEMBLY_CELL * 10000 + r.members[2] % 10000;
    }
    for (int row = 1; row <= INTERIOR_LAST; ++row) {
        InteriorRecord& r = g_interiors[row];
        if (r.kind == KIND_BUILDING && r.building_kind == BUILDING_HALL)
            r.members[1] = HALL_ASSEMBLY_CELL * 10000 + r.members[1] % 10000;
    }
}

inline void author_repair_spots() {
    for (int p = 1; p <= AREA_PLACE_LAST; ++p) {
        PlaceRecord& r = g_area_places[p];
        if (r.kind != PLACE_KIND_SETTLEMENT) continue;
        r.members[2] = r.members[2] / 10000 * 10000 + SETTLEMENT_REPAIR_SPOT;
    }
}

// Lords and their vassals: every authored person with a master or direct superior and that
// superior have met and get on (affinity 600 both ways), so the lords' hourly dismissal rolls
// and the vassals' desertion rolls pass them over as they would in a populated world. Cells
// already written (kin, rulers' diplomacy) keep their value.
inline void author_vassal_regard() {
    constexpr int VASSAL_AFFINITY = 600;
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        const CharacterRecord& ch = g_characters[c];
        if (ch.state <= 0 || ch.kind != CHARACTER_KIND_PERSON) continue;
        for (int superior : {ch.superiors / 10000, ch.superiors % 10000}) {
            if (superior <= 0 || superior > CHARACTER_LAST || superior == c) continue;
            for (auto [a, b] : {std::pair{c, superior}, std::pair{superior, c}})
                if (relation_affinity(g_relations[a][b]) == 0)
                    g_relations[a][b] = make_relation_cell(VASSAL_AFFINITY, relation_state(g_relations[a][b]),
                                                           relation_kin(g_relations[a][b]));
        }
    }
}

inline void author_world() {
    if (g_place_list.empty()) plan_sample_world();  // no plan made: the sample world
    blank_world();
    WorldBuild b;
    build_world_map();
    for (const PlaceDef& p : g_place_list) {
        build_gate(p);
        PlaceRecord& r = g_area_places[p.row];
        r.kind = p.kind;
        r.music_kind = p.music_kind;
        r.site = world_code(p.x, p.y);
        r.rank = p.rank;
        put_text(g_place_names[p.row], p.name);
        if (p.kind == PLACE_KIND_DUNGEON) {
            r.light = 10000;  // always dark
            // Eight monsters present from day one and a wanderer (unit type 101 of the
            // masters) that may show twice before the mornings bring more.
            r.monsters = p.spawn_row * 1000000 + 8 * 1000 + 101;
            r.ecology = 2 * 10000;
            r.layout_type = 1;
            build_dungeon(b, p);
            continue;
        }
        const bool village = p.rank == 1 && p.kind == PLACE_KIND_TOWN;
        r.ruler = p.ruler;
        r.lord = p.kind == PLACE_KIND_CASTLE ? p.ruler : 0;
        r.light = 1000000;  // open sky: the outer rings lead back to the world map
        r.commerce_food = (village ? 1500 : 3000) * 10000 + (village ? 3000 : 2000);
        r.industry_magic = 2000 * 10000 + 1000;
        r.medical_security = 1000 * 10000 + 2000;
        r.population = (village ? 800 : 3000) * 10000 + 100;
        r.soldier_level = p.rank * 100 * 10000;
        r.flags = p.speciality * 1000000;
        // Starting treasuries, as a newly installed lord's; a ruler's own seat gets no lord
        // installed at a new game and keeps this.
        r.gold = p.kind == PLACE_KIND_CASTLE ? p.rank * 6000 + 60000 : p.rank * 4000 + 40000;
        r.members[0] = GUARD_POSTS;
        r.trade_prices = 32 * 1000000 + 4 * 1000 + 231;
        // Neighbours: the places at the other ends of this place's roads.
        int neighbours[9] = {};
        int count = 0;
        for (const auto& pair : g_road_list) {
            int other = pair[0] == p.row ? pair[1] : (pair[1] == p.row ? pair[0] : 0);
            if (other > 0 && count < 9) neighbours[count++] = other;
        }
        // Quest boards: 北の洞窟 counts among リーベの町's neighbours, so its board can post a
        // lair quest there (dungeons with low rows qualify only as a town's neighbours).
        if (p.row == SHOP_TOWN && count < 9) neighbours[count++] = LAIR_QUEST_DUNGEON;
        for (int i = 0; i < 3; ++i)
            r.neighbours[i] =
                neighbours[i * 3] * 1000000 + neighbours[i * 3 + 1] * 1000 + neighbours[i * 3 + 2];
        if (p.kind == PLACE_KIND_CASTLE) {
            build_place_map(b, p, CASTLE_BUILDINGS, int(std::size(CASTLE_BUILDINGS)));
            build_settlement(b, p);
            build_castle_gate(b, p);
        } else if (p.row == FRONTIER_VILLAGE) {
            build_place_map(b, p, FRONTIER_BUILDINGS, int(std::size(FRONTIER_BUILDINGS)));
        } else if (village) {
            build_place_map(b, p, VILLAGE_BUILDINGS, int(std::size(VILLAGE_BUILDINGS)));
        } else {
            build_place_map(b, p, TOWN_BUILDINGS, int(std::size(TOWN_BUILDINGS)));
        }
    }
    // The shop town also has an apothecary and a magic shop, at both ends of its fronts.
    build_building(b, SHOP_TOWN, 4, BUILDING_APOTHECARY);
    build_building(b, SHOP_TOWN, 60, BUILDING_MAGIC);
    // Every town and village has a second, plain house after its family house. A new world
    // gives a resident to every house of a place but the last, so the family house gets its
    // household and the plain one stays empty.
    for (const PlaceDef& p : g_place_list)
        if (p.kind == PLACE_KIND_TOWN) build_building(b, p.row, PLAIN_HOUSE_COLUMN, BUILDING_HOUSE, false);
    for (const auto& house : g_extra_houses) build_building(b, house[0], house[1], BUILDING_HOUSE);
    // The frontier village's inn and a shop of each kind, none of them kept.
    build_building(b, FRONTIER_VILLAGE, 4, BUILDING_APOTHECARY);
    build_building(b, FRONTIER_VILLAGE, 48, BUILDING_ARMS);
    build_building(b, FRONTIER_VILLAGE, 56, BUILDING_INN);
    build_building(b, FRONTIER_VILLAGE, 60, BUILDING_MAGIC);
    author_characters();
    author_store_keeper();
    // Daily life: the halls, inns and taverns get their tables and seats.
    furnish_daily_life();
    author_story_places();  // stories: the haunted manor and the tower
    author_route_exits();   // the ways off each map join its route cells
    author_battle_lines();  // every authored person speaks in battle in his own voice
    author_repair_spots();  // self-care: the settlements' smiths stand on their repair spots
    author_assembly_officers();  // divisions: the officers on the assembly cells
    furnish_village_tables();  // daily life: the villagers' meals at home
    author_store_gifts();   // the shop town's store holds gifts for envoys
}

inline void write_world_files(const std::string& root) {
    const std::string folder = join_path(root, "mdata/world1");
    make_folder(folder);
    write_table(folder, "wmap.dat", g_world_cells);
    write_table(folder, "mrt.dat", g_roads);
    write_table(folder, "idmap.dat", g_area_cells);
    write_table(folder, "idnem.dat", g_place_names);
    write_table(folder, "idrt.dat", g_area_route_nodes);
    write_table(folder, "hdmap.dat", g_interior_cells);
    write_table(folder, "hdnem.dat", g_interior_names);
    write_table(folder, "hdrt.dat", g_interior_route_nodes);
    write_table(folder, "mobj.dat", g_map_objects);
    write_table(folder, "idsty.dat", g_area_places);
    write_table(folder, "hdsty.dat", g_interiors);
    write_table(folder, "cmdata00.dat", g_soldier_units);
    write_table(folder, "wen00.dat", g_danger_grid);
    write_table(folder, "zdata00.dat", g_items);
    write_table(folder, "zdata01.dat", g_item_names);
    write_table(folder, "zdata02.dat", g_item_descriptions);
    write_table(folder, "kdata00.dat", g_characters);
    write_table(folder, "kdata01.dat", g_character_names);
    write_table(folder, "kdata02.dat", g_sprite_colours);
    write_table(folder, "kdata06.dat", g_arts);
    write_table(folder, "kdata07.dat", g_art_names);
    write_table(folder, "kdata08.dat", g_art_descriptions);
    write_table(folder, "kdata09.dat", g_traits);
    write_table(folder, "kdata11.dat", g_character_growth);
    write_table(folder, "kdata12.dat", g_line_faces);
    write_table(folder, "kdata13.dat", g_character_lines);
    write_table(folder, "kdata14.dat", g_art_chains);
    write_table(folder, "kdata15.dat", g_relations);
    write_table(folder, "sedata00.dat", g_force_names);
}

}  // namespace world_writer
