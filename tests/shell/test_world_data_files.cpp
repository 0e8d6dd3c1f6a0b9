// The one reader of the binary data files and the text-row terminator.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/data_files.h"
#include "test_world_data_support.h"

using data_test::TempGameFolder;

TEST(DataFileReader, MissingFileGivesItsNoticeAndLeavesTheTable) {
    TempGameFolder folder;
    data_test::start_headless_confirming_notices();
    int table[4] = {7, 7, 7, 7};
    int before = missing_data_file_count();

    EXPECT_EQ(read_data_file("data\\none.dat", table, sizeof table), -1);
    EXPECT_EQ(load_data_file("data\\none.dat", table, sizeof table, "none.datがありません"), 0);

    EXPECT_EQ(missing_data_file_count(), before + 1);
    EXPECT_STREQ(last_missing_data_file_notice(), "none.datがありません");
    for (int v : table) EXPECT_EQ(v, 7);
}

TEST(DataFileReader, ShortFileFillsOnlyWhatItHoldsAndLongFileIsCut) {
    TempGameFolder folder;
    data_test::write_ints("data/short.dat", {1, 2});
    data_test::write_ints("data/long.dat", {1, 2, 3, 4, 5, 6});
    // The guard int stands right after the table: a read past the table would change it.
    struct {
        int table[4];
        int guard;
    } block = {{9, 9, 9, 9}, 9};

    EXPECT_EQ(read_data_file("data\\short.dat", block.table, sizeof block.table), 8);
    EXPECT_EQ(block.table[0], 1);
    EXPECT_EQ(block.table[1], 2);
    EXPECT_EQ(block.table[2], 9);
    EXPECT_EQ(block.table[3], 9);

    EXPECT_EQ(load_data_file("data\\long.dat", block.table, sizeof block.table, "x"), 1);
    EXPECT_EQ(block.table[3], 4);
    EXPECT_EQ(block.guard, 9);
}

TEST(DataFileReader, TextRowsWithoutTerminatorAreCutOnWholeCharacters) {
    // Row 0: 8 single-byte characters, no NUL. Row 1: three two-byte characters then a
    // lead byte in the last place but one. Row 2: already terminated, left alone.
    char rows[3][8];
    std::memcpy(rows[0], "ABCDEFGH", 8);
    const char* wide = "－－－";  // 6 bytes
    std::memcpy(rows[1], wide, 6);
    rows[1][6] = static_cast<char>(0x81);
    rows[1][7] = 0x7C;
    std::memcpy(rows[2], "ab\0cdefg", 8);

    terminate_text_rows(rows);

    EXPECT_STREQ(rows[0], "ABCDEFG");
    EXPECT_STREQ(rows[1], "－－－");
    EXPECT_EQ(std::memcmp(rows[2], "ab\0cdefg", 8), 0);
}

TEST(DataFileReader, FixedTextIsCutToFitWithoutSplittingACharacter) {
    char name[8];
    set_fixed_text(name, "－－－－");  // 8 bytes do not fit with the NUL
    EXPECT_STREQ(name, "－－－");
    set_fixed_text(name, "0");
    EXPECT_STREQ(name, "0");
}

TEST(DataFileReader, RowIntHelpersStayInsideTheRow) {
    struct Row {
        int a, b, c;
    };
    Row rows[2] = {{1, 2, 3}, {4, 5, 6}};
    zero_leading_ints(rows[0], 50);  // more ints than the row has: only the row is cleared
    EXPECT_EQ(rows[0].c, 0);
    EXPECT_EQ(rows[1].a, 4);
    set_row_int(rows[1], 3, 99);  // past the row: ignored
    EXPECT_EQ(get_row_int(rows[1], 2), 6);
    EXPECT_EQ(get_row_int(rows[1], 3), 0);
}
