// Reading the master data files of the data folder over the blanked master tables.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/data_files.h"
#include "shell/master_data.h"
#include "shell/vocabulary.h"
#include "state/government.h"
#include "state/items.h"
#include "state/master.h"
#include "test_world_data_support.h"

using data_test::TempGameFolder;

namespace {

// The first test expects exactly one notice, so this list has to hold each file whose absence
// load_master_data reports; one left out would raise that count.
const char* const MASTER_FILES[] = {
    "adata00.dat",  "adata01.dat",  "adata02.dat",  "adata03.dat",  "sdata00.dat",  "sdata01.dat",
    "sdata02.dat",  "wdata00.dat",  "wdata01.dat",  "wdata02.dat",  "endata00.dat", "endata01.dat",
    "endata02.dat", "endata03.dat", "endata04.dat", "endata05.dat", "anip00.dat",
};

// Every master file present and empty, so none gives a notice unless a test removes it.
void write_empty_master_folder() {
    // The paths are relative, so each test creates its TempGameFolder before calling this.
    for (const char* name : MASTER_FILES) data_test::write_empty(std::string("data/") + name);
}

}  // namespace

TEST(MasterDataLoad, MissingFileGivesOneNoticeAndTheOthersLoad) {
    TempGameFolder folder;
    data_test::start_headless_confirming_notices();
    write_empty_master_folder();
    // Removed after the empty files are written, so this is the one file of the seventeen that is
    // absent.
    std::filesystem::remove("data/anip00.dat");
    // Unit type 3 named by the names file (first 3 rows of 32 bytes).
    std::vector<char> names(4 * 32, 0);
    // Row 3 starts at byte 96 of the 128. The zero fill around the name supplies its terminator.
    std::strcpy(&names[3 * 32], "スライム");
    data_test::write_file("data/endata01.dat", names.data(), names.size());
    reset_vocabulary_tables();
    // The notice count is compared as a difference, so notices counted earlier do not matter.
    int before = missing_data_file_count();

    load_master_data();

    EXPECT_EQ(missing_data_file_count(), before + 1);
    EXPECT_STREQ(last_missing_data_file_notice(), "anip00.datがありません");
    EXPECT_STREQ(g_unit_type_names[3], "スライム");
    // The file ends after row 3, so row 4 still shows the placeholder set by the reset.
    EXPECT_STREQ(g_unit_type_names[4], "－－－－－－－－");
}

TEST(MasterDataLoad, ShortItemFileKeepsBlankRowsWithTheirOwnRowNumber) {
    TempGameFolder folder;
    data_test::start_headless_confirming_notices();
    write_empty_master_folder();
    // Two item type rows: row 0 and row 1 (int 0 = 1, int 5 = 1234).
    std::vector<int> items(2 * 42, 0);
    // A row is 42 ints, so index 42 is int 0 of row 1 and index 47 is its int 5.
    items[42 + 0] = 1;
    items[42 + 5] = 1234;
    data_test::write_ints("data/adata00.dat", items);
    std::vector<char> names(2 * 32, 0);
    std::strcpy(&names[32], "剣");
    data_test::write_file("data/adata01.dat", names.data(), names.size());
    reset_vocabulary_tables();

    load_master_data();

    EXPECT_EQ(get_row_int(g_item_types[1], 0), 1);
    // Blanked rows hold their own number in int 0, so a 1 there could also come from blanking;
    // 1234 can only come from the file.
    EXPECT_EQ(get_row_int(g_item_types[1], 5), 1234);
    EXPECT_STREQ(g_item_type_names[1], "剣");
    // Rows the file leaves out keep the blanking.
    EXPECT_EQ(get_row_int(g_item_types[2], 0), 2);
    EXPECT_EQ(get_row_int(g_item_types[499], 0), 499);
    EXPECT_STREQ(g_item_type_names[2], "－－－－－－－－－－");
    // Only the two item files have content here, so the art rows show that an empty file leaves
    // its table blanked.
    EXPECT_EQ(get_row_int(g_art_types[37], 0), 37);
}

TEST(MasterDataLoad, FullTraitFileFillsTheSpareRowsAndLongFilesAreCut) {
    TempGameFolder folder;
    data_test::start_headless_confirming_notices();
    write_empty_master_folder();
    std::vector<int> traits(402 * 22, 0);
    // Rows 400 and 401 are the last two of the 402 written; this is int 3 of row 400, at index
    // 8803.
    traits[400 * 22 + 3] = 2;
    traits[401 * 22 + 0] = 77;
    data_test::write_ints("data/sdata00.dat", traits);
    // Spawn tables: one row more than the table holds.
    std::vector<int> spawns(303 * 22, 5);
    data_test::write_ints("data/endata04.dat", spawns);
    reset_vocabulary_tables();

    load_master_data();

    EXPECT_EQ(get_row_int(g_trait_types[400], 3), 2);
    EXPECT_EQ(get_row_int(g_trait_types[401], 0), 77);
    // Row 301 is the last the table holds and 21 its last int, so the cut must come after this
    // value and not before it.
    EXPECT_EQ(g_spawn_tables[301][21], 5);
}

TEST(MasterDataLoad, NamesWithoutTerminatorAreTerminated) {
    TempGameFolder folder;
    data_test::start_headless_confirming_notices();
    write_empty_master_folder();
    std::vector<char> names(2 * 32, 'A');  // no NUL anywhere
    data_test::write_file("data/wdata01.dat", names.data(), names.size());
    std::vector<char> descriptions(64, 'B');
    data_test::write_file("data/wdata02.dat", descriptions.data(), descriptions.size());
    reset_vocabulary_tables();

    load_master_data();

    // A 32-byte row filled with 'A' keeps 31 characters, as its last byte becomes the terminator.
    // Without one, strlen would run on past the row.
    EXPECT_EQ(std::strlen(g_art_type_names[1]), 31u);
    EXPECT_EQ(std::strlen(g_art_type_descriptions[0]), 63u);
}
