// The sample game folder: it loads without a missing-file notice, and the world it holds
// is coherent (links lead both ways, every id names a row that exists, every picture the
// loaders ask for is there).
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../../tools/world/game_folder.h"
#include "items/item_tables.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/data_files.h"
#include "shell/master_data.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/run_state.h"
#include "shell/vocabulary.h"
#include "program/world_setup.h"
#include "shell/world_data.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "characters/map_actors.h"
#include "state/map_objects.h"
#include "state/master.h"
#include "state/world_ai.h"
#include "talk/meals.h"

namespace {

using namespace world_writer;

// A fresh folder under the temporary folder; the test runs inside it and it is removed after.
class WorldFolder {
  public:
    WorldFolder() {
        static std::atomic<int> serial{0};
        old_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() /
               ("vellmora_world_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    ~WorldFolder() {
        std::error_code ec;
        std::filesystem::current_path(old_, ec);
        std::filesystem::remove_all(dir_, ec);
    }
    std::string path() const { return dir_.string(); }

  private:
    std::filesystem::path old_;
    std::filesystem::path dir_;
};

// ---------------------------------------------------------------- cell helpers
constexpr int CLOSED_TERRAIN[] = {0, 5, 6, 9, 11, 13, 15, 16, 20, 23, 24, 25, 27, 29};

bool is_open(const MapCell& c) {
    const int kind = c.terrain / 1000000;
    for (int t : CLOSED_TERRAIN)
        if (kind == t) return false;
    return true;
}

bool is_floor(const MapCell& c) { return c.terrain / 1000000 == 14 && c.terrain / 1000 % 1000 == 0; }

// The cell a location code names, or nullptr when the code names no cell.
const MapCell* cell_at(int code) {
    if (code >= 0 && code < WORLD_MAP_CELLS) return &g_world_cells[code];
    if (code >= 1000000 && code < 10000000) {
        const int map = (code - 1000000) / 10000, cell = code % 10000;
        if (map < AREA_PLACE_ROWS && cell < AREA_MAP_CELLS) return &g_area_cells[map][cell];
        return nullptr;
    }
    if (code >= 10000000) {
        const int map = (code - 10000000) / 10000, cell = code % 10000;
        if (map < INTERIOR_ROWS && cell < INTERIOR_MAP_CELLS) return &g_interior_cells[map][cell];
    }
    return nullptr;
}

int map_of(int code) { return code >= 10000000 ? (code - 10000000) / 10000 : (code - 1000000) / 10000; }

bool is_dashes(const char* text) { return std::strncmp(text, DASHES_8, std::strlen(DASHES_8)) == 0; }

// ---------------------------------------------------------------- coherence of the authored world
class WorldWriterCoherence : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        author_masters();
        author_world();
    }
};

TEST_F(WorldWriterCoherence, PlacesAndWorldGatesLinkBothWays) {
    int castles = 0, towns = 0, dungeons = 0, settlements = 0;
    for (int row = 1; row <= AREA_PLACE_LAST; ++row) {
        const PlaceRecord& p = g_area_places[row];
        if (p.kind == 0) continue;
        SCOPED_TRACE("place " + std::to_string(row));
        EXPECT_FALSE(is_dashes(g_place_names[row]));
        if (p.kind == PLACE_KIND_SETTLEMENT) {
            ++settlements;
            ASSERT_EQ(g_area_places[p.parent].kind, PLACE_KIND_CASTLE);
            // The castle's door leads in, a cell of the settlement leads back to the castle's site.
            const MapCell* outside = cell_at(p.site);
            ASSERT_NE(outside, nullptr);
            EXPECT_EQ(map_of(p.site), p.parent);
            const MapCell& door = g_area_cells[p.parent][p.site % 10000 - 64];
            ASSERT_EQ(map_of(door.link), row);
            const MapCell* arrival = cell_at(door.link);
            ASSERT_NE(arrival, nullptr);
            EXPECT_TRUE(is_open(*arrival));
            bool back = false;
            for (int c = 0; c < AREA_MAP_CELLS; ++c) back |= g_area_cells[row][c].link == p.site;
            EXPECT_TRUE(back);
            continue;
        }
        ASSERT_TRUE(p.kind == PLACE_KIND_CASTLE || p.kind == PLACE_KIND_TOWN || p.kind == PLACE_KIND_DUNGEON);
        if (p.kind == PLACE_KIND_CASTLE || p.kind == PLACE_KIND_TOWN) {
            EXPECT_LE(row, LAST_TERRITORY_PLACE);
        }
        if (p.kind == PLACE_KIND_CASTLE) ++castles;
        if (p.kind == PLACE_KIND_TOWN) ++towns;
        if (p.kind == PLACE_KIND_DUNGEON) {
            ++dungeons;
            EXPECT_GE(row, FIRST_DUNGEON_PLACE);
            EXPECT_LT(row, FIRST_GENERATED_DUNGEON);
        }
        // Stories: a floor above a dungeon's entrance is reached by stairs of the map below it
        // and leads back down; it has no world gate.
        if (p.kind == PLACE_KIND_DUNGEON && p.parent > 0) {
            ASSERT_EQ(g_area_places[p.parent].kind, PLACE_KIND_DUNGEON);
            bool up = false, down = false;
            for (int map = p.parent; map < row; ++map)
                for (int c = 0; c < AREA_MAP_CELLS; ++c) up |= map_of(g_area_cells[map][c].link) == row;
            for (int c = 0; c < AREA_MAP_CELLS; ++c) {
                const int to = map_of(g_area_cells[row][c].link);
                down |= to >= p.parent && to < row;
            }
            EXPECT_TRUE(up);
            EXPECT_TRUE(down);
            continue;
        }
        // The world gate leads to an open cell of the place, off the outer two rings.
        ASSERT_GE(p.site, 0);
        ASSERT_LT(p.site, WORLD_MAP_CELLS);
        const MapCell& gate = g_world_cells[p.site];
        ASSERT_EQ(gate.link / 10000, 100 + row);
        const int entry = gate.link % 10000;
        const int x = entry % 64, y = entry / 64;
        EXPECT_TRUE(x >= 2 && x <= 61 && y >= 2 && y <= 61);
        EXPECT_TRUE(is_open(g_area_cells[row][entry]));
        EXPECT_EQ(g_area_cells[row][entry].link, 0);
        // An open-sky place is left by its rim; a roofed one needs a cell that leads to the gate.
        if (p.light / 1000000 == 0) {
            bool exit = false;
            for (int c = 0; c < AREA_MAP_CELLS; ++c) exit |= g_area_cells[row][c].link == p.site;
            EXPECT_TRUE(exit);
        }
    }
    EXPECT_GE(castles, 3);
    EXPECT_EQ(settlements, castles);
    EXPECT_GE(towns, 3);
    EXPECT_GE(dungeons, 3);
    // Stories: the haunted manor and the tower, with their floors.
    for (int row = 303; row <= 309; ++row) EXPECT_EQ(g_area_places[row].kind, PLACE_KIND_DUNGEON) << row;
}

TEST_F(WorldWriterCoherence, BuildingsLinkBothWaysAndHaveTheirSeats) {
    std::set<int> types_of_place[AREA_PLACE_ROWS];
    const int hard_coded_floor[] = {463, 240, 302, 368, 371, 431, 443, 112, 464};
    for (int row = 1; row <= INTERIOR_LAST; ++row) {
        const InteriorRecord& r = g_interiors[row];
        if (r.kind == 0) continue;
        SCOPED_TRACE("interior " + std::to_string(row));
        ASSERT_GE(row, 50);  // rows below 50 are never searched
        ASSERT_EQ(r.kind, KIND_BUILDING);
        ASSERT_EQ(r.parent_interior, 0);
        const int parent_kind = g_area_places[r.parent].kind;
        ASSERT_TRUE(parent_kind == PLACE_KIND_CASTLE || parent_kind == PLACE_KIND_TOWN);
        types_of_place[r.parent].insert(r.building_kind);
        // One way out: a door cell leading to the site, the cell below the building's front.
        int doors = 0, door_cell = -1;
        for (int c = 0; c < INTERIOR_MAP_CELLS; ++c) {
            if (g_interior_cells[row][c].link == 0) continue;
            ++doors;
            door_cell = c;
            EXPECT_EQ(g_interior_cells[row][c].link, r.site);
        }
        ASSERT_EQ(doors, 1);
        ASSERT_EQ(map_of(r.site), r.parent);
        // The front door (above the site) leads in, to a floor cell that is not the way out.
        const MapCell& front = g_area_cells[r.parent][r.site % 10000 - 64];
        ASSERT_EQ(front.link / 10000, 1000 + row);
        const int arrival = front.link % 10000;
        EXPECT_NE(arrival, door_cell);
        EXPECT_TRUE(is_floor(g_interior_cells[row][arrival]));
        EXPECT_TRUE(is_open(*cell_at(r.site)));
        // The keeper's seat and the customer's cell two rows below it are floor.
        const int seat = r.members[0] / 10000;
        EXPECT_TRUE(is_floor(g_interior_cells[row][seat]));
        EXPECT_TRUE(is_floor(g_interior_cells[row][seat + 64]));
        for (int cell : hard_coded_floor) EXPECT_TRUE(is_floor(g_interior_cells[row][cell])) << cell;
        if (r.building_kind == BUILDING_HALL) {
            for (int post :
                 {r.members[0] % 10000, r.members[1] / 10000, r.members[1] % 10000, r.members[2] / 10000})
                EXPECT_TRUE(is_floor(g_interior_cells[row][post])) << post;
        }
        // Route cells are walkable.
        for (int i = 0; i < INTERIOR_ROUTE_ENTRIES && g_interior_route_nodes[row].cells[i] > 0; ++i)
            EXPECT_TRUE(is_open(g_interior_cells[row][g_interior_route_nodes[row].cells[i]]));
        // Every inn has a guest bed with a floor cell below it.
        if (r.building_kind == BUILDING_INN) {
            bool bed = false;
            for (int o = 1; o < MAP_OBJECT_ROWS; ++o) {
                const MapObjectRecord& m = g_map_objects[o];
                if (m.code == 1004000 && m.location / 10000 == 1000 + row) {
                    bed = true;
                    EXPECT_TRUE(is_floor(g_interior_cells[row][m.location % 10000 + 32]));
                }
            }
            EXPECT_TRUE(bed);
        }
    }
    for (int row = FIRST_TERRITORY_PLACE; row <= LAST_TERRITORY_PLACE; ++row) {
        const int kind = g_area_places[row].kind;
        if (kind == PLACE_KIND_TOWN) {
            for (int type : {BUILDING_HALL, BUILDING_STORE, BUILDING_INN, BUILDING_HOUSE})
                EXPECT_EQ(types_of_place[row].count(type), 1u) << "town " << row << " type " << type;
        } else if (kind == PLACE_KIND_CASTLE) {
            EXPECT_EQ(types_of_place[row].count(BUILDING_BARRACKS), 1u) << row;
        }
    }
}

TEST_F(WorldWriterCoherence, EveryTownHasAFamilyHouseBeforeAPlainHouse) {
    // A new world leaves the last house of a place empty; the family house before it gets
    // its keeper, spouse and child on three floor seats.
    for (int place = FIRST_TERRITORY_PLACE; place <= LAST_TERRITORY_PLACE; ++place) {
        if (g_area_places[place].kind != PLACE_KIND_TOWN) continue;
        SCOPED_TRACE("town " + std::to_string(place));
        std::vector<int> houses;
        for (int row = 1; row <= INTERIOR_LAST; ++row)
            if (g_interiors[row].parent == place && g_interiors[row].building_kind == BUILDING_HOUSE)
                houses.push_back(row);
        ASSERT_EQ(houses.size(), 2u);
        const InteriorRecord& family = g_interiors[houses[0]];
        EXPECT_EQ(family.household, 15);
        EXPECT_EQ(g_interiors[houses[1]].household, 0);
        const int seats[] = {family.members[0] / 10000, family.members[0] % 10000, family.members[1] / 10000};
        for (int seat : seats) {
            EXPECT_GT(seat, 0);
            EXPECT_TRUE(is_floor(g_interior_cells[houses[0]][seat])) << seat;
        }
    }
}

TEST_F(WorldWriterCoherence, RoadsRunBetweenPlaceGates) {
    int roads = 0;
    for (int r = 0; r <= ROAD_LAST && g_roads[r].cells[0] > 0; ++r) {
        ++roads;
        const RoadRecord& road = g_roads[r];
        const int last = road.last_position;
        ASSERT_GT(last, 0);
        ASSERT_LT(last, ROAD_CELLS);
        EXPECT_EQ(road.cells[last], road.last_cell);
        if (last + 1 < ROAD_CELLS) {
            EXPECT_EQ(road.cells[last + 1], 0);
        }
        for (int end : {road.cells[0], road.last_cell}) {
            const int link = g_world_cells[end].link;
            ASSERT_GE(link, 1000000) << "road " << r;
            EXPECT_NE(g_area_places[map_of(link)].kind, 0);
        }
        for (int i = 1; i <= last; ++i) {
            const int a = road.cells[i - 1], b = road.cells[i];
            EXPECT_EQ(std::abs(a % 1024 - b % 1024) + std::abs(a / 1024 - b / 1024), 1)
                << "road " << r << " at " << i;
            EXPECT_TRUE(is_open(g_world_cells[b]));
        }
    }
    EXPECT_GE(roads, 3);
}

TEST_F(WorldWriterCoherence, EveryIdNamesARowThatExists) {
    auto item_exists = [](int t) { return t > 0 && t < ITEM_TYPE_ROWS && g_item_types[t].kind > 0; };
    auto art_exists = [](int a) { return a > 0 && a < ART_TYPE_ROWS && g_art_types[a].grade >= 1; };
    auto unit_exists = [](int u) { return u > 0 && u <= UNIT_TYPE_LAST && g_unit_types[u].level > 0; };
    auto spawn_exists = [&](int s) {
        return s > 0 && s < SPAWN_TABLE_ROWS && unit_exists(g_spawn_tables[s][0]);
    };

    for (int t = 0; t <= 499; ++t) {
        ASSERT_EQ(g_item_types[t].type, t);
        if (g_item_types[t].kind == 0) {
            EXPECT_TRUE(is_dashes(g_item_type_names[t])) << t;
            continue;
        }
        EXPECT_GE(g_item_types[t].rarity, 1);
        EXPECT_LT(g_item_types[t].icon, ITEM_ICON_COUNT);
        EXPECT_GT(g_item_types[t].value, 0);
        for (int m : g_recipes[t].materials)
            if (m > 0) {
                EXPECT_TRUE(item_exists(m / 1000000)) << "recipe of " << t;
            }
    }
    for (int a = 0; a <= 399; ++a) {
        ASSERT_EQ(g_art_types[a].art_type, a);
        if (g_art_types[a].grade == 0) continue;
        // Battle only (1), outside battle only (2) or both (3).
        EXPECT_GE(g_art_types[a].usability / 1000000 % 100, 1) << a;
        EXPECT_LE(g_art_types[a].usability / 1000000 % 100, 3) << a;
        EXPECT_GE(g_art_types[a].hits, 1);
        // The plain animation, the withdrawal, or one of the multi-hit scripts (1 .. 10 hits).
        // Animations that have a script: the short one, withdrawal, the weapon and bolt
        // timelines, the guard stance and the multi-hit scripts.
        const int type = g_art_types[a].effect_object_type;
        EXPECT_TRUE(type == 159 || type == 155 || type == 18 || type == 11 || type == 22 || type == 20 ||
                    type == 38 || type == 41 || type == 43 ||
                    // the projectile, support, item, spell and grand art scripts
                    type == 45 || type == 47 || type == 49 || type == 51 || type == 52 || type == 53 ||
                    type == 55 || type == 57 || type == 60 || type == 231 /* summoning */ ||
                    // the single strikes, launchers and timelines of the art scripts 62 .. 99
                    type == 62 || type == 63 || type == 64 || type == 66 || type == 68 || type == 69 ||
                    type == 71 || type == 73 || type == 74 || type == 77 || type == 79 || type == 80 ||
                    type == 82 || type == 84 || type == 86 || type == 88 || type == 90 || type == 91 ||
                    type == 94 || type == 95 || type == 97 || type == 98 ||
                    // the melee art starts and timelines of the art script frame
                    type == 100 || type == 102 || type == 104 || type == 106 || type == 109 || type == 130 ||
                    type == 132 || type == 134 ||
                    // the starts and timelines of the art scripts 110 .. 166
                    type == 110 || type == 112 || type == 114 || type == 116 || type == 117 || type == 120 ||
                    type == 122 || type == 123 || type == 125 || type == 127 || type == 129 || type == 136 ||
                    type == 161 || type == 163 || type == 165 ||
                    // the shooting art starts and timelines 137 .. 167
                    type == 137 || type == 140 || type == 142 || type == 144 || type == 146 || type == 148 ||
                    type == 150 || type == 152 || type == 153 || type == 167 ||
                    // the starts and timelines of the art scripts 168 .. 193
                    type == 168 || type == 169 || type == 171 || type == 173 || type == 175 || type == 177 ||
                    type == 179 || type == 181 || type == 183 || type == 184 || type == 185 || type == 186 ||
                    type == 187 || type == 189 || type == 191 || type == 193 || type == 196 || type == 204 ||
                    type == 206 || type == 207 ||
                    // the starts and timelines of the art scripts 215 .. 237 (not their hits)
                    (type >= 215 && type <= 237 && type != 220 && type != 223 && type != 225 && type != 227 &&
                     type != 229 && type != 234))
            << a;
        EXPECT_LE(g_art_types[a].hits, type == 165 ? 16 : 10) << a;  // the disc strikes up to 16 times
    }
    // The arts and goods the game names by number.
    for (int a : {1, 2, 6, 7, 9, 82, 92, 112, 155, 177, 170, 171, 172}) EXPECT_TRUE(art_exists(a)) << a;
    // The arts the field may use: torch, holy waters, sanctuary.
    for (int a : {96, 127, 128, 175}) EXPECT_EQ(g_art_types[a].usability / 1000000 % 100, 2) << a;
    for (int t : {1,  2,  3,  4,  5,  6,  7,  8,   10,  11,  12,  13,  14,  22,
                  27, 29, 32, 33, 58, 59, 81, 231, 106, 109, 113, 114, 115, 118})
        EXPECT_TRUE(item_exists(t)) << t;
    for (int u : {8, 9, 18, 19, 20, 21, 22, 23, 24, 33, 59, 84}) EXPECT_TRUE(unit_exists(u)) << u;
    int general_goods = 0;
    for (int t = 1; t <= 499; ++t)
        general_goods += g_recipes[t].facility / 10000 == 4 && g_recipes[t].facility / 10 % 10 == 1;
    EXPECT_GE(general_goods, 2);  // a shop with fewer candidates gets nothing

    for (int u = 1; u <= UNIT_TYPE_LAST; ++u) {
        if (g_unit_types[u].level == 0) continue;
        SCOPED_TRACE("unit type " + std::to_string(u));
        EXPECT_FALSE(is_dashes(g_unit_type_names[u]));
        for (int t : g_unit_types[u].equipment)
            if (t != 0) {
                EXPECT_TRUE(item_exists(t)) << t;
            }
        for (int k = 0; k < UNIT_TYPE_SKILL_ENTRIES; ++k) {
            const int a = g_unit_type_skills[u][UNIT_TYPE_ART_FIRST + k];
            if (a != 0) {
                EXPECT_TRUE(art_exists(a)) << a;
            }
        }
        if (g_unit_types[u].species % 100 != 0) {
            EXPECT_TRUE(art_exists(g_unit_type_skills[u][UNIT_TYPE_ART_FIRST]));
        }
        for (int spoils : {g_unit_types[u].extra_word_1, g_unit_types[u].extra_word_2})
            if (spoils != 0) {
                EXPECT_TRUE(item_exists(spoils / 10000)) << spoils;
            }
        const int a = g_unit_types[u].appearance;
        EXPECT_LE(a / 1000000, SPRITE_HEAD_LAST);
        EXPECT_LE(a / 1000 % 1000, SPRITE_BODY_LAST);
        EXPECT_LE(a % 1000, SPRITE_EYE_LAST);
    }
    for (int s = 1; s < SPAWN_TABLE_ROWS; ++s)
        for (int k = 0; k < SPAWN_ENTRIES; ++k) {
            if (g_spawn_tables[s][k] == 0) continue;
            EXPECT_TRUE(unit_exists(g_spawn_tables[s][k])) << "spawn row " << s;
            EXPECT_GT(g_spawn_tables[s][SPAWN_WEIGHT_FIRST + k], 0);
        }
    int monster_regions = 0;
    for (int region = 0; region < DANGER_REGION_COUNT; ++region) {
        if (g_danger_grid[region] == 0) continue;
        ++monster_regions;
        EXPECT_TRUE(spawn_exists(g_danger_grid[region] / 1000000)) << region;
    }
    EXPECT_GT(monster_regions, 0);
    for (int row = 1; row <= AREA_PLACE_LAST; ++row) {
        const int spawn = g_area_places[row].monsters / 1000000;
        if (spawn > 0) {
            EXPECT_TRUE(spawn_exists(spawn)) << row;
        }
        if (g_area_places[row].ruler > 0) {
            EXPECT_EQ(g_characters[g_area_places[row].ruler].state, CHARACTER_STATE_NORMAL);
        }
    }
    for (int o = 1; o < MAP_OBJECT_ROWS; ++o) {
        if (g_map_objects[o].code == 0) continue;
        EXPECT_NE(cell_at(g_map_objects[o].location), nullptr) << o;
        EXPECT_GE(g_map_objects[o].location, 1000000) << o;
    }
    for (int cell = 0; cell < WORLD_MAP_CELLS; ++cell) {
        const int point = g_world_cells[cell].resource_point;
        if (point > 0) {
            EXPECT_TRUE(item_exists(point / 1000000)) << cell;
        }
    }
    // Characters: homes on maps that exist, parts that were drawn, rulers with a force name.
    int monarchs = 0;
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        const CharacterRecord& ch = g_characters[c];
        if (ch.state == 0) continue;
        EXPECT_LT(c, FIRST_GENERATED_CHARACTER);
        EXPECT_NE(c, 19);
        EXPECT_FALSE(is_dashes(g_character_names[c])) << c;
        if (ch.home != 0) {
            EXPECT_NE(cell_at(ch.home), nullptr) << c;
        }
        EXPECT_LE(ch.appearance / 1000000, SPRITE_HEAD_LAST);
        EXPECT_LE(ch.appearance / 1000 % 1000, SPRITE_BODY_LAST);
        EXPECT_LE(ch.appearance % 1000, SPRITE_EYE_LAST);
        if (ch.job / 1000000 == JOB_MONARCH) {
            ++monarchs;
            EXPECT_FALSE(is_dashes(g_force_names[c])) << c;
        }
    }
    EXPECT_GE(monarchs, 3);
    EXPECT_EQ(g_characters[1].state, CHARACTER_STATE_NORMAL);
    EXPECT_EQ(g_characters[OFFICER_STAND_IN_ID].state, CHARACTER_STATE_NORMAL);
    // Rows the tests make the scripted war's monarchs stay free; the stories' people, unit
    // types and key are authored.
    for (int c : {10, 19, 20}) EXPECT_EQ(g_characters[c].state, 0) << c;
    for (int c : {27, 28}) EXPECT_EQ(g_characters[c].state, CHARACTER_STATE_NORMAL) << c;
    EXPECT_EQ(map_of(g_characters[27].location), 306);
    EXPECT_EQ(g_characters[27].party, 27);
    EXPECT_EQ(map_of(g_characters[28].location), 309);
    EXPECT_EQ(g_characters[28].grey_sprite, 1);
    for (int u : {61, 65, 66, 91}) EXPECT_GT(g_unit_types[u].level, 0) << u;
    EXPECT_EQ(g_item_types[238].kind, 18);
    // The tower's reward is the skill book (kind 18), authored with the ability book.
    EXPECT_EQ(g_item_types[244].kind, 18);
    EXPECT_EQ(g_item_types[246].kind, 18);
}

TEST_F(WorldWriterCoherence, FixturePicturesShowLevelWithAWalkerOnTheirCell) {
    // A walker at rest is drawn from its cell's corner moved by its idle offset, 48 pixels
    // high; a fixture's 32-pixel picture from the corner moved by its own offset. The two
    // centres lie within half a cell of each other, so a player standing beside a picture
    // stands on its row and the act key reaches it.
    const MapObjectRecord walker = [] {
        MapObjectRecord w{};
        w.draw_offset = WALKER_IDLE_OFFSET;
        return w;
    }();
    const int walker_x = map_object_offset_x(walker) + 24, walker_y = map_object_offset_y(walker) + 24;
    int fixtures = 0;
    for (int row = 1; row < MAP_OBJECT_ROWS; ++row) {
        const MapObjectRecord& o = g_map_objects[row];
        if (map_object_class(o) != MAP_OBJECT_FIXTURE || map_object_picture(o) <= 0) continue;
        ++fixtures;
        EXPECT_LT(std::abs(map_object_offset_x(o) + 16 - walker_x), 16) << row;
        EXPECT_LT(std::abs(map_object_offset_y(o) + 16 - walker_y), 16) << row;
    }
    EXPECT_GT(fixtures, 0);
}

TEST_F(WorldWriterCoherence, EveryConsumableToolGrantsAnArtUsableOutsideBattle) {
    // "使用" is offered for an item that grants an art (units group of traits_art) usable
    // outside battle. Every single-use tool but the repair kit, which "修理" consumes, has one;
    // the medicines heal HP and cure poison by their first support code.
    int checked = 0;
    for (const ItemTypeDef& d : ITEM_TYPES) {
        if (d.kind != ITEM_KIND_CONSUMABLE || d.single_use != 1 || d.row == 231) continue;
        SCOPED_TRACE(d.row);
        ++checked;
        const int art = g_item_types[d.row].traits_art % 1000;
        ASSERT_GT(art, 0);
        const ArtTypeRecord& a = g_art_types[art];
        EXPECT_EQ(a.art_type, art);
        const int where = a.usability / 1000000 % 100;
        EXPECT_TRUE(where == 2 || where == 3) << where;
        EXPECT_EQ(a.mp_st_cost, 0);
    }
    EXPECT_EQ(checked, 10);
    EXPECT_EQ(g_art_types[g_item_types[4].traits_art % 1000].support_codes / 1000000, 1);  // 薬草: HP
    EXPECT_EQ(g_art_types[g_item_types[37].traits_art % 1000].support_codes / 1000000, 5);  // 毒消し: poison
}

// People eat, and count as their lunch, only food (kind 19): a meal or a packed lunch of any
// other kind would fill the shared bags with lunches nobody ever eats. The starting items
// (type 29 beside the herb and the light) are the plainest of these foods.
TEST_F(WorldWriterCoherence, EveryMealServesAFood) {
    for (int quality : {0, 4, 5, 10, 20, 30, 40, 50, 99}) {
        const int type = meal_food_type(quality);
        SCOPED_TRACE("quality " + std::to_string(quality) + ", type " + std::to_string(type));
        EXPECT_EQ(g_item_types[type].kind, ITEM_KIND_FOOD);
        EXPECT_GT(g_item_types[type].bonus_hp, 0);  // hunger relief
    }
}

// A weapon art needs a weapon in hand (kinds 1 .. 29 but 14, the bare hands): a unit type
// whose first art is one and that carries none could never attack.
TEST_F(WorldWriterCoherence, EveryUnitTypeCanUseItsFirstArt) {
    for (int type = 1; type <= UNIT_TYPE_LAST; ++type) {
        const int art = g_unit_type_skills[type][UNIT_TYPE_ART_FIRST];
        if (g_unit_type_names[type][0] == '\0' || art <= 0) continue;
        const int kind = g_art_types[art].weapon_kind;
        if (kind < 1 || kind > 29 || kind == 14) continue;
        const UnitTypeRecord& u = g_unit_types[type];
        EXPECT_TRUE(u.equipment[0] > 0 || u.equipment[1] > 0) << "unit type " << type << ", art " << art;
    }
}

TEST_F(WorldWriterCoherence, AuthoringTwiceGivesTheSameTables) {
    auto sum = [](const void* data, std::size_t size) {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        uint64_t h = 1469598103934665603ull;
        for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
        return h;
    };
    const uint64_t cells = sum(g_area_cells, sizeof g_area_cells);
    const uint64_t places = sum(g_interiors, sizeof g_interiors);
    const uint64_t objects = sum(g_map_objects, sizeof g_map_objects);
    author_world();
    EXPECT_EQ(sum(g_area_cells, sizeof g_area_cells), cells);
    EXPECT_EQ(sum(g_interiors, sizeof g_interiors), places);
    EXPECT_EQ(sum(g_map_objects, sizeof g_map_objects), objects);
}

// ---------------------------------------------------------------- the written folder
TEST(WorldWriterFolder, WorldAndMasterDataLoadWithoutNotices) {
    headless::reset();
    WorldFolder folder;
    GameFolderOptions options;
    options.music = false;
    options.pictures = false;
    GameFolderResult result = write_game_folder(folder.path(), options);
    ASSERT_EQ(result.failures, 0) << result.first_failure;

    // Every file at its full size.
    EXPECT_EQ(std::filesystem::file_size("mdata/world1/idmap.dat"), sizeof g_area_cells);
    EXPECT_EQ(std::filesystem::file_size("mdata/world1/kdata15.dat"), sizeof g_relations);
    EXPECT_EQ(std::filesystem::file_size("data/anip00.dat"), sizeof g_unit_type_animations);
    EXPECT_EQ(std::filesystem::file_size("favorite/prefs.dat"), 208u);
    EXPECT_EQ(std::filesystem::file_size("favorite/favorite100/bkdata12.dat"), 5888u);
    EXPECT_TRUE(std::filesystem::is_directory("savedata/save10"));

    read_settings_file();
    EXPECT_EQ(g_settings[SETTING_WINDOW_MODE], SETTING_WINDOW_MODE_WINDOWED);
    EXPECT_EQ(g_settings[SETTING_BATTLE_LINES_OFF], 0);
    for (int w : SETTINGS_COLOUR_WORDS) EXPECT_EQ(g_settings[w], SETTING_BUILT_IN_COLOUR) << w;
    // The player's own settings survive writing the folder again.
    if (FILE* f = std::fopen("favorite/prefs.dat", "r+b")) {
        const int full_screen = 0;
        std::fwrite(&full_screen, sizeof full_screen, 1, f);
        std::fclose(f);
    }
    write_favorite_folder(folder.path());
    read_settings_file();
    EXPECT_EQ(g_settings[SETTING_WINDOW_MODE], 0);

    const int missing_before = missing_data_file_count();
    reset_vocabulary_tables();
    load_master_data();
    start_new_world();
    EXPECT_EQ(missing_data_file_count(), missing_before) << last_missing_data_file_notice();

    // The loaded world is the written one.
    EXPECT_EQ(g_area_places[52].kind, PLACE_KIND_TOWN);
    EXPECT_EQ(std::string(g_place_names[52]), "リーベの町");
    EXPECT_EQ(std::string(g_item_type_names[1]), "ショートソード");
    EXPECT_EQ(g_item_types[400].type, 400);  // unused rows keep their own number
    EXPECT_EQ(std::string(g_art_type_names[399]), DASHES_10);
    EXPECT_EQ(g_characters[RULER_A].job / 1000000, JOB_MONARCH);
    // Castles and towns are known from the start; dungeons are not.
    EXPECT_EQ(g_area_places[52].flags / 10000 % 100, 1);
    EXPECT_EQ(g_area_places[300].flags / 10000 % 100, 0);
}

TEST(WorldWriterFolder, EveryPictureAndSoundTheLoadersAskForIsThere) {
    headless::reset();
    WorldFolder folder;
    author_masters();  // item icons are drawn by the kind of their item type
    g_write_status = WriteStatus{};
    write_pictures(folder.path());
    write_sound_effects(folder.path());
    ASSERT_EQ(g_write_status.failures, 0) << g_write_status.first_failure;

    load_shared_pictures();
    for (int h : g_window_skins) EXPECT_NE(h, -1);
    for (int h : g_hud_pictures) EXPECT_NE(h, -1);
    for (int h : g_digit_pictures) EXPECT_NE(h, -1);
    for (int h : g_etc_pictures) EXPECT_NE(h, -1);
    for (int i = 0; i < ITEM_ICON_COUNT; ++i) EXPECT_NE(g_item_icons[i], -1) << i;
    for (int i = 0; i < EFFECT_PICTURE_COUNT; ++i) EXPECT_NE(g_effect_pictures[i], -1) << i;
    load_map_pictures();
    for (const MapPictureRange& range : MAP_PICTURE_RANGES)
        for (int n = range.first; n <= range.last; ++n) EXPECT_NE(g_map_pictures[n], -1) << n;
    for (int h : g_grade_pictures) EXPECT_NE(h, -1);
    EXPECT_NE(g_minimap_palette, -1);
    load_sound_effects();
    for (int i = 0; i < SOUND_EFFECT_COUNT; ++i) EXPECT_NE(g_sound_effects[i], -1) << i;

    // Sizes the drawing code cuts from.
    struct Size {
        const char* path;
        int w, h;
    };
    const Size sizes[] = {
        {"gdata\\hai02.bmp", 1024, 768},     {"gdata\\fwind00.bmp", 100, 100},
        {"gdata\\wind02.bmp", 75, 75},       {"gdata\\wind04.bmp", 100, 100},
        {"gdata\\wind06.bmp", 102, 67},      {"gdata\\wind07.bmp", 100, 100},
        {"gdata\\gege01.bmp", 20, 20},       {"gdata\\gege03.bmp", 160, 50},
        {"gdata\\hata00.bmp", 32, 96},       {"gdata\\etc01.bmp", 16, 16},
        {"gdata\\etc02.bmp", 32, 32},        {"gdata\\bhai02.bmp", 480, 360},
        {"gdata\\bhai03.bmp", 400, 200},     {"gdata\\tai00.bmp", 560, 96},
        {"gdata\\tai01.bmp", 450, 32},       {"gdata\\grade03.bmp", 512, 101},
        {"gdata\\mapg\\map121.bmp", 32, 32}, {"gdata\\hai00.bmp", 400, 16},
    };
    for (const Size& s : sizes) {
        const int h = LoadGraph(s.path, FALSE);
        ASSERT_NE(h, -1) << s.path;
        int w = 0, ht = 0;
        GetGraphSize(h, &w, &ht);
        EXPECT_EQ(w, s.w) << s.path;
        EXPECT_EQ(ht, s.h) << s.path;
    }

    // The canvas and the sprite parts are palette pictures: 254 is black, the background.
    const int canvas = LoadSoftImage("gdata\\ky000.bmp");
    ASSERT_NE(canvas, -1);
    int w = 0, h = 0, r = 1, g = 1, b = 1, a = 0;
    GetSoftImageSize(canvas, &w, &h);
    EXPECT_EQ(w, 48);
    EXPECT_EQ(h, 48 * 23);
    GetPaletteSoftImage(canvas, 254, &r, &g, &b, &a);
    EXPECT_EQ(r + g + b, 0);
    GetPaletteSoftImage(canvas, 6, &r, &g, &b, &a);
    EXPECT_GT(r + g + b, 0);
    EXPECT_EQ(GetPixelPalCodeSoftImage(canvas, 0, 0), 254);
    char path[64];
    const struct {
        const char* letter;
        const char* stem;
        int last;
    } parts[] = {{"b", "body", SPRITE_BODY_LAST},
                 {"h", "head", SPRITE_HEAD_LAST},
                 {"y", "acc", SPRITE_ACCESSORY_LAST},
                 {"x", "hat", SPRITE_HAT_LAST}};
    for (const auto& part : parts)
        for (int n = 0; n <= part.last; ++n)
            for (char set : {'A', 'B', 'C', 'D'}) {
                const int files = set == 'C' ? 8 : set == 'D' ? 7 : 4;
                for (int jj = 0; jj < files; ++jj) {
                    std::snprintf(path, sizeof path, "gdata\\kg\\kg%s%03d\\%s%c%02d.bmp", part.letter, n,
                                  part.stem, set, jj);
                    FILE* f = kit_fopen(path, "rb");
                    EXPECT_NE(f, nullptr) << path;
                    if (f) std::fclose(f);
                }
            }
    for (int n = 0; n <= SPRITE_EYE_LAST; ++n)
        for (const auto& set : {std::pair<char, int>{'A', 4}, {'B', 8}, {'D', 7}})
            for (int jj = 0; jj < set.second; ++jj) {
                std::snprintf(path, sizeof path, "gdata\\kg\\kge%03d\\eye%c%02d.bmp", n, set.first, jj);
                const int soft = LoadSoftImage(path);
                EXPECT_NE(soft, -1) << path;
                if (soft != -1) DeleteSoftImage(soft);
            }
    const int body = LoadSoftImage("gdata\\kg\\kgb001\\bodyA00.bmp");
    ASSERT_NE(body, -1);
    EXPECT_EQ(GetPixelPalCodeSoftImage(body, 0, 0), 254);
    EXPECT_NE(GetPixelPalCodeSoftImage(body, 24, 30), 254);  // the tunic
}

// The sample world's pictures, written once for a test, and one of them drawn at the top left
// of the back screen, every pixel (the black ones too) over what was there.
class WorldWriterPictures : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        g_write_status = WriteStatus{};
        write_pictures(folder_.path());
        ASSERT_EQ(g_write_status.failures, 0) << g_write_status.first_failure;
    }
    static void draw(const char* path_format, int picture) {
        char path[64];
        std::snprintf(path, sizeof path, path_format, picture);
        const int h = LoadGraph(path, FALSE);
        EXPECT_NE(h, -1) << path;
        SetDrawScreen(DX_SCREEN_BACK);
        DrawGraph(0, 0, h, FALSE);
    }

  private:
    WorldFolder folder_;
};

// A place's view adds effect picture 135 at its top by day, turned over and enlarged: a
// number in its corner would stand there upside down on every daytime view. The glare is a
// round light, brightest at its centre, with nothing lit outside its circle; the picture
// before it keeps its number in the corner, which the same count finds.
TEST_F(WorldWriterPictures, TheFieldsOwnEffectsCarryNoNumber) {
    auto drawn = [](int picture) { draw("gdata\\efeg\\efe%03d.bmp", picture); };
    auto brightness = [](int x, int y) {
        const uint32_t p = headless::back_pixel(x, y);
        return static_cast<int>((p >> 16 & 255) + (p >> 8 & 255) + (p & 255));
    };
    // Lit pixels beyond the picture's inner circle, within its top-left w x h.
    auto lit_outside_circle = [&](int w = 64, int h = 64) {
        int lit = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((x - 32) * (x - 32) + (y - 32) * (y - 32) > 31 * 31 && brightness(x, y) > 0) ++lit;
        return lit;
    };
    // The number of a numbered picture stands in its top-left corner, beyond the inner circle
    // that the round shapes fill.
    auto lit_in_corner = [&] { return lit_outside_circle(24, 14); };
    drawn(134);
    EXPECT_GT(lit_in_corner(), 0);
    EXPECT_GT(lit_outside_circle(), 0);
    // Drawn over every view, turned, stretched or tinted.
    for (int picture : {130, 131, 132, 133, 135, 136}) {
        drawn(picture);
        EXPECT_EQ(lit_in_corner(), 0) << picture;
        EXPECT_GT(brightness(32, 32), 0) << picture;
    }
    // The glare and the blots turn about their centres: nothing lies beyond the inner circle.
    for (int picture : {135, 136}) {
        drawn(picture);
        EXPECT_EQ(lit_outside_circle(), 0) << picture;
    }
    drawn(135);  // a light fading towards its rim
    EXPECT_GT(brightness(32, 32), brightness(32, 16));
    EXPECT_GT(brightness(32, 16), brightness(32, 4));
    drawn(133);  // a thin streak, brightest in its middle
    EXPECT_EQ(brightness(20, 32), 0);
    EXPECT_GT(brightness(32, 32), brightness(32, 10));
}

// The ground, the roads and the forests fill whole maps and the battle grounds drawn from them,
// and the residents stand in crowds around every castle and town: a number on each would cover
// the views in digits. The things placed on the maps keep theirs.
TEST_F(WorldWriterPictures, WhatFillsTheMapsCarriesNoNumber) {
    // Pixels of the numbers' own light grey where a number stands (three 3 x 5 digits from 2, 2).
    auto marked_corner = [](int picture) {
        draw("gdata\\mapg\\map%03d.bmp", picture);
        const Rgb digit = shade(WHITE, 90);
        const uint32_t grey = uint32_t(digit.r) << 16 | uint32_t(digit.g) << 8 | digit.b;
        int marked = 0;
        for (int y = 2; y < 7; ++y)
            for (int x = 2; x < 14; ++x)
                if ((headless::back_pixel(x, y) & 0xFFFFFFu) == grey) ++marked;
        return marked;
    };
    for (int picture : {1, 31, 61, 76, 121, 180, 199, 281, 296, 660, 17, 23, 28, 29, 47, 48, 49})
        EXPECT_EQ(marked_corner(picture), 0) << picture;
    // A town's and a castle's people show a face where the numbered box had its number's row.
    for (int picture : {17, 28}) {
        draw("gdata\\mapg\\map%03d.bmp", picture);
        EXPECT_EQ(headless::back_pixel(16, 8) & 0xFFFFFFu, 0xE6BE96u) << picture;
    }
    for (int picture : {209, 300, 333}) EXPECT_GT(marked_corner(picture), 0) << picture;
}

}  // namespace
