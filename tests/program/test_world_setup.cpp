// Building a new world from the world data folder: clearing, reading and the fix-ups.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/data_files.h"
#include "shell/message_log.h"
#include "shell/numbers.h"
#include "program/world_setup.h"
#include "shell/world_data.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/talk.h"
#include "shell/test_world_data_support.h"

using data_test::TempGameFolder;

namespace {

// Runs the world loaders against files written into a temporary game folder and checks the global
// tables they fill. The fixture first gives world 1 a complete set of empty files and clears the
// tables; a test then overwrites just the files it needs, calls one loader and compares rows on
// both sides of a limit. Tables are globals, so values set in memory before a load show what that
// load resets or keeps. Queued random numbers are used up in load order, which makes the random
// steps exact.
const char* const WORLD_FILES[] = {
    "wmap.dat",    "mrt.dat",     "idmap.dat",   "idnem.dat",   "idrt.dat",     "hdmap.dat",
    "hdnem.dat",   "hdrt.dat",    "mobj.dat",    "idsty.dat",   "hdsty.dat",    "cmdata00.dat",
    "wen00.dat",   "zdata00.dat", "zdata01.dat", "zdata02.dat", "kdata00.dat",  "kdata01.dat",
    "kdata02.dat", "kdata06.dat", "kdata07.dat", "kdata08.dat", "kdata09.dat",  "kdata11.dat",
    "kdata12.dat", "kdata13.dat", "kdata14.dat", "kdata15.dat", "sedata00.dat",
};

std::string world_path(const char* name) { return std::string("mdata/world1/") + name; }

// Every world file present and empty: no notices, nothing read.
void write_empty_world_folder() {
    // A file that a loader starts to read must join this list, or the unchanged notice count
    // expected after start_new_world no longer holds.
    for (const char* name : WORLD_FILES) data_test::write_empty(world_path(name));
}

constexpr int PLACE_INTS = 42;

// Place rows 0..last as a file, with the given rows filled by the caller.
std::vector<int> place_rows(int last) { return std::vector<int>((last + 1) * PLACE_INTS, 0); }
// Gives a reference into the flat vector without a bounds check, so place must not exceed the last
// row made. Place 5, index 3 is element 5 * 42 + 3 = 213.
int& place_int(std::vector<int>& rows, int place, int index) { return rows[place * PLACE_INTS + index]; }

class WorldDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        data_test::start_headless_confirming_notices();
        write_empty_world_folder();
        // The tables outlive each test, so they are cleared here to keep one test's rows from
        // reaching the next.
        clear_world_tables();
    }
    // As a member it is constructed before SetUp runs, so the folder exists by the time the empty
    // files are written.
    TempGameFolder folder_;
};

}  // namespace

// Each pair of checks straddles a limit: the last element that is cleared, then the first one
// beyond it, which must keep its value.
TEST_F(WorldDataTest, ClearResetsOnlyTheLeadingIntsAndSetsTheFillers) {
    for (int i = 0; i < 8; ++i) g_world_cells[10][i] = 5;
    g_area_places[7].kind = 3;
    g_area_places[7][40] = 3;
    std::strcpy(g_place_names[599], "x");
    std::strcpy(g_message_log[70], "kept");
    g_danger_grid[735] = 9;
    g_danger_grid[736] = 4;
    g_story_flags[299] = 1;
    g_story_flags[300] = 2;
    for (int i = 0; i < BATTLE_OBJECT_INTS; ++i) set_row_int(g_battle_objects[2999], i, 1);

    clear_world_tables();

    // Seven of the eight ints set above are cleared; index 7 still holds 5.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(g_world_cells[10][i], 0);
    EXPECT_EQ(g_world_cells[10][7], 5);
    EXPECT_EQ(g_area_places[7].kind, 0);
    EXPECT_EQ(g_area_places[7][40], 3);
    EXPECT_STREQ(g_place_names[599], "－－－－－－－－－－");
    EXPECT_STREQ(g_interior_names[1199], "－－－－－－－－－－");
    EXPECT_STREQ(g_item_names[99999], "－－－－－－－－－－");
    EXPECT_STREQ(g_item_descriptions[0], "－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－");
    EXPECT_STREQ(g_force_names[2999], "－－－－－－－－－－");
    EXPECT_STREQ(g_task_titles[9999], "－－－－－－－－－－－－－");
    EXPECT_STREQ(g_task_texts[0], "？");
    EXPECT_STREQ(g_message_log[69], "0");
    EXPECT_STREQ(g_message_log[70], "kept");
    EXPECT_EQ(g_danger_grid[735], 0);
    EXPECT_EQ(g_danger_grid[736], 4);
    EXPECT_EQ(g_story_flags[299], 0);
    EXPECT_EQ(g_story_flags[300], 2);
    EXPECT_EQ(get_row_int(g_battle_objects[2999], BATTLE_OBJECT_INTS - 1), 0);
}

TEST_F(WorldDataTest, MissingMapFilesGiveTheNoticesTheyStandFor) {
    std::filesystem::remove(world_path("idnem.dat"));
    std::filesystem::remove(world_path("hdmap.dat"));
    // The notice count is a running total, so the test compares the difference and not an absolute
    // number.
    int before = missing_data_file_count();

    load_map_files(1);

    EXPECT_EQ(missing_data_file_count(), before + 2);
    // The expected text says hmap.dat although the removed file is hdmap.dat: notices have their
    // own wording and cannot be built from the path.
    EXPECT_STREQ(last_missing_data_file_notice(), "hmap.datがありません");
    EXPECT_STREQ(g_place_names[3], "－－－－－－－－－－");
}

TEST_F(WorldDataTest, MapFilesComeFromTheGivenWorldAndNamesAreTerminated) {
    std::vector<char> names(3 * 32, 'N');  // row 2 has no terminator
    // Row 1 starts at byte 32. Five bytes cover two double-byte characters and the terminator, so
    // this depends on an execution character set such as CP932; in UTF-8 the terminator would come
    // only after six bytes.
    std::memcpy(&names[32], "王都\0", 5);
    data_test::write_file("mdata/world2/idnem.dat", names.data(), names.size());
    // SetUp fills only the world 1 folder, so the other map files of world 2 have to be made here.
    for (const char* name :
         {"wmap.dat", "mrt.dat", "idmap.dat", "idrt.dat", "hdmap.dat", "hdnem.dat", "hdrt.dat"}) {
        data_test::write_empty(std::string("mdata/world2/") + name);
    }

    load_map_files(2);

    EXPECT_STREQ(g_place_names[1], "王都");
    // The loader must end the full 32-byte row itself, which leaves 31 letters.
    EXPECT_EQ(std::strlen(g_place_names[2]), 31u);
    // The file ends after row 2, so row 3 keeps the filler from the clearing.
    EXPECT_STREQ(g_place_names[3], "－－－－－－－－－－");
}

TEST_F(WorldDataTest, DangerGridIsRandomisedBeforeThePlacesAreSetUp) {
    std::vector<int> grid(738, 0);
    grid[0] = 5000123;
    grid[1] = 123;
    grid[735] = 2000999;
    grid[737] = 77;  // a spare int: read, never changed
    data_test::write_ints(world_path("wen00.dat"), grid);
    std::vector<int> places = place_rows(5);
    place_int(places, 5, 3) = PLACE_KIND_SETTLEMENT;
    place_int(places, 5, 9) = 1000000;  // spawn row 1, no count yet
    data_test::write_ints(world_path("idsty.dat"), places);
    // The order of the queue is what proves the order of the steps. Region 1 has no millions part
    // and must draw nothing, or it would use up the 10 meant for region 735.
    headless::queue_rand(3);   // region 0
    headless::queue_rand(10);  // region 735
    headless::queue_rand(2);   // place 5

    load_world_files();

    // The low digits 123 are dropped and the draw of 3 gives 23; the draw of 10 likewise gives 30
    // for region 735.
    EXPECT_EQ(g_danger_grid[0], 5000000 + 23 * 1000);
    EXPECT_EQ(g_danger_grid[1], 0);
    EXPECT_EQ(g_danger_grid[735], 2000000 + 30 * 1000);
    EXPECT_EQ(g_danger_grid[737], 77);
    EXPECT_EQ(g_area_places[5].monsters, 1000000 + 8 * 1000);
}

TEST_F(WorldDataTest, PlacesAreSetUpByKind) {
    std::vector<int> places = place_rows(301);
    // A castle of 7000 people, a town of 3000, a village without monsters, a dungeon
    // with monsters, and the prepared dungeon row 300.
    place_int(places, 50, 3) = PLACE_KIND_CASTLE;
    // The people are counted in ten-thousands: 70000123 / 10000 = 7000, and the low four digits
    // are separate.
    place_int(places, 50, 25) = 70000123;
    place_int(places, 50, 30) = 150123456;
    place_int(places, 50, 21) = 1234567;
    place_int(places, 51, 3) = PLACE_KIND_TOWN;
    place_int(places, 51, 25) = 30000000;
    place_int(places, 52, 3) = PLACE_KIND_SETTLEMENT;
    place_int(places, 301, 3) = PLACE_KIND_DUNGEON;
    place_int(places, 301, 9) = 2000000;
    place_int(places, 301, 28) = 10000;
    data_test::write_ints(world_path("idsty.dat"), places);

    load_world_files();

    const PlaceRecord& castle = g_area_places[50];
    EXPECT_EQ(millions_part(castle.orders), 5);
    EXPECT_EQ(ten_thousands_pair(castle.orders), 50);
    // Only the millions rise, from 150 to 200; the lower digits 123456 stay.
    EXPECT_EQ(castle.resource, 200123456);
    EXPECT_EQ(ten_thousands_pair(castle.flags), 1);
    // 1234567 has 45 as its hundreds pair; taking away 4500 leaves 1230067.
    EXPECT_EQ(castle.ecology, 1230067);  // regrowth pause (hundreds pair) cleared
    EXPECT_EQ(ten_thousands_pair(g_area_places[51].orders), 35);

    EXPECT_EQ(ten_thousands_pair(g_area_places[52].flags), 1);
    // Without monsters the place starts out explored, in entries 0 to 4095 and no further. The
    // dungeon with monsters stays unexplored.
    EXPECT_EQ(g_area_explored[52][0], 1);
    EXPECT_EQ(g_area_explored[52][4095], 1);
    EXPECT_EQ(g_area_explored[52][4096], 0);

    const PlaceRecord& dungeon = g_area_places[301];
    EXPECT_EQ(ten_thousands_pair(dungeon.flags), 0);
    EXPECT_EQ(ten_thousands_pair(dungeon.ecology), 1);
    EXPECT_EQ(g_area_explored[301][0], 0);
    // Row 300 is all zeros in the file, so this mark comes from the fix-up; its neighbour 301 must
    // not get it.
    EXPECT_EQ(hundreds_pair(g_area_places[300].flags), 1);
    EXPECT_EQ(hundreds_pair(g_area_places[301].flags), 0);
}

TEST_F(WorldDataTest, SoldierUnitsTakeTheLevelOfTheirTypeOrTheirGarrison) {
    g_unit_types[4].level = 5;
    std::vector<int> places = place_rows(51);
    place_int(places, 50, 26) = 12000000;  // SLv 12
    place_int(places, 51, 26) = 3000000;   // SLv 3
    data_test::write_ints(world_path("idsty.dat"), places);
    std::vector<int> units(7 * 7, 0);
    // The first int is type * 10000 + holder, and a holder of 5000 + n is the garrison of place n:
    // 45050 is type 4 at place 50.
    units[1 * 7] = 4 * 10000 + 5050;  // garrison of place 50
    units[2 * 7] = 4 * 10000 + 5051;  // garrison of place 51
    units[3 * 7] = 4 * 10000 + 7;     // follower of character 7
    units[4 * 7] = 9999 * 10000 + 5;  // no such unit type
    units[4 * 7 + 1] = 123;
    units[5 * 7] = 4 * 10000 + 9999;  // garrison of a place past the table
    data_test::write_ints(world_path("cmdata00.dat"), units);

    load_world_files();

    // The last digits take the higher of the two levels: garrison 12 beats type 5 here, while
    // garrison 3 gives way to 5 in the next unit.
    EXPECT_EQ(g_soldier_units[1].condition, 50505012);
    EXPECT_EQ(g_soldier_units[2].condition, 50505005);
    EXPECT_EQ(g_soldier_units[3].condition, 50505005);
    // With an unknown type the condition read from the file is left alone.
    EXPECT_EQ(g_soldier_units[4].condition, 123);
    // Holder 9999 would mean place 4999, which is past the table, so the type's level is used
    // alone.
    EXPECT_EQ(g_soldier_units[5].condition, 50505005);
}

TEST_F(WorldDataTest, GatheringPointsBecomeAvailableInTheirRanges) {
    std::vector<int> cells(1026 * 8, 0);
    cells[1024 * 8 + 6] = 7000000;
    cells[1025 * 8 + 6] = 7000005;
    data_test::write_ints(world_path("wmap.dat"), cells);
    std::vector<int> area(301 * 4098 * 8, 0);
    // An area cell is found at (map * 4098 + cell) * 8, and int 6 is its resource point.
    area[(299 * 4098 + 65) * 8 + 6] = 9000000;
    area[(300 * 4098 + 65) * 8 + 6] = 9000000;
    area[(300 * 4098 + 64) * 8 + 6] = 9000000;
    data_test::write_ints(world_path("idmap.dat"), area);

    load_world_files();

    EXPECT_EQ(g_world_cells[1024].resource_point, 7000000);
    // Becoming available adds 1000 and keeps the low digits: 7000005 becomes 7001005. World cell
    // 1024 lies just below the range.
    EXPECT_EQ(g_world_cells[1025].resource_point, 7001005);
    EXPECT_EQ(g_area_cells[299][65].resource_point, 9000000);
    // Map 300 and cell 65 are the first in range; map 299 and cell 64 each fail one of the two
    // limits.
    EXPECT_EQ(g_area_cells[300][65].resource_point, 9001000);
    EXPECT_EQ(g_area_cells[300][64].resource_point, 9000000);
}

TEST_F(WorldDataTest, CharacterFilesAndTheirFixUps) {
    constexpr int CHARACTER_INTS = 102;
    std::vector<int> characters(20 * CHARACTER_INTS, 0);
    characters[19 * CHARACTER_INTS + 0] = CHARACTER_STATE_NORMAL;
    characters[19 * CHARACTER_INTS + 29] = CHARACTER_KIND_PERSON;
    data_test::write_ints(world_path("kdata00.dat"), characters);
    std::vector<int> relations(2 * 3002, 0);
    relations[3002 + 2] = 500000000;
    data_test::write_ints(world_path("kdata15.dat"), relations);
    g_relations[1][2] = 42;
    g_parties[5].count = 3;

    load_character_files(1);

    EXPECT_EQ(g_characters[19].kind, CHARACTER_KIND_TEMPORARY);
    // With argument 1 the relations in memory survive although kdata15.dat holds others; argument
    // 0 below reads them from the file. Parties are reset regardless.
    EXPECT_EQ(g_relations[1][2], 42);
    EXPECT_EQ(g_parties[5].count, 0);

    load_character_files(0);
    EXPECT_EQ(g_relations[1][2], 500000000);
}

TEST_F(WorldDataTest, NewWorldIsWorldOneOfTheCurrentDataVersion) {
    g_world_number = 7;
    g_game_state.world_number = 7;
    g_save_version = 0;
    int before = missing_data_file_count();

    start_new_world();

    // No new notice means that every file the new world asks for is in the world 1 folder, even
    // though both world numbers started at 7.
    EXPECT_EQ(missing_data_file_count(), before);
    EXPECT_EQ(g_world_number, 1);
    EXPECT_EQ(g_game_state.world_number, 1);
    EXPECT_EQ(g_save_version, 103);
    // kdata00.dat is empty here, so this kind comes from the fix-up and not from the file.
    EXPECT_EQ(g_characters[19].kind, CHARACTER_KIND_TEMPORARY);
}
