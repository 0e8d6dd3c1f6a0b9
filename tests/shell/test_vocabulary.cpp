// The built-in vocabulary, the blanking of the master tables and the map pictures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "shell/bgm.h"
#include "shell/boxes.h"
#include "shell/data_files.h"
#include "shell/vocabulary.h"
#include "state/battle_objects.h"
#include "state/government.h"
#include "state/items.h"
#include "state/master.h"
#include "test_world_data_support.h"

using data_test::TempGameFolder;

namespace {

// Checks what reset_vocabulary_tables writes into the global name, list and master tables, and
// which map pictures the loaders pick up. The reset tests plant values on both sides of a
// boundary, run the reset and then compare, so they show what is cleared as well as what must
// survive. The picture tests write tiny bitmaps into a temporary folder and look for handles other
// than -1. Each test creates its folder and resets the headless kit before calling the code it
// checks.
struct NameCase {
    const char* table;
    int code;
    const char* expected;
};

// Lets a single list of cases cover several global arrays. An unknown table name yields an empty
// string, which matches no expected name, so a typing mistake in a row fails the test. The code is
// used as an index without a range check, so rows must stay within their table.
const char* name_of(const std::string& table, int code) {
    if (table == "element") return g_element_names[code];
    if (table == "skill") return g_skill_names[code];
    if (table == "art_kind") return g_art_kind_names[code];
    if (table == "item_kind") return g_item_kind_names[code];
    if (table == "job") return g_job_names[code];
    if (table == "race") return g_race_names[code];
    if (table == "rank") return g_rank_names[code];
    if (table == "extra") return g_extra_effect_names[code];
    return "";
}

}  // namespace

TEST(VocabularyNames, TablesHoldTheirBuiltInNamesAndFillers) {
    TempGameFolder folder;
    headless::reset();
    reset_vocabulary_tables();

    // Codes without a name are checked as well as real ones. Their filler depends on the table and
    // position: element 17 reads \"0\", while art kind 49 reads as dashes.
    const NameCase cases[] = {
        {"element", 0, "無"},       {"element", 8, "武"},       {"element", 11, "灼熱"},
        {"element", 12, "炎水"},    {"element", 44, "大地"},    {"element", 56, "光闇"},
        {"element", 66, "混沌"},    {"element", 90, "四属"},    {"element", 17, "0"},
        {"element", 99, "0"},       {"skill", 0, "－－"},       {"skill", 9, "0"},
        {"skill", 14, "体術"},      {"skill", 38, "採掘"},      {"skill", 99, "0"},
        {"art_kind", 9, "－－－"},  {"art_kind", 0, "他"},      {"art_kind", 36, "全術"},
        {"art_kind", 49, "－－－"}, {"item_kind", 0, "－－－"}, {"item_kind", 21, "素材"},
        {"job", 7, "他"},           {"job", 8, "他"},           {"job", 12, "他"},
        {"job", 14, "他"},          {"job", 21, "兵士"},        {"job", 22, "0"},
        {"race", 7, "？？"},        {"race", 18, "？？"},       {"race", 25, "稽古人形"},
        {"race", 24, "0"},          {"rank", 10, "皇帝"},       {"rank", 11, "－－－－－－"},
        {"rank", 15, "0"},          {"extra", 1, "ElDmg"},      {"extra", 26, "MP回復"},
        {"extra", 27, "－－"},      {"extra", 0, "－－－"},
    };
    for (const NameCase& c : cases) {
        EXPECT_STREQ(name_of(c.table, c.code), c.expected) << c.table << " " << c.code;
    }
}

TEST(VocabularyNames, ResetSetsThePlaceholdersItOwns) {
    TempGameFolder folder;
    headless::reset();
    // These are planted before the reset to tell the two groups apart: p and a must keep their
    // text, while m must lose its \"x\" to the dashes.
    std::strcpy(g_text_slot_p, "北");
    std::strcpy(g_text_slot_a, "剣");
    std::strcpy(g_text_slot_m, "x");

    reset_vocabulary_tables();

    EXPECT_STREQ(g_text_slot_m, "－－－－－－－－");
    EXPECT_STREQ(g_text_slot_k, "－－－－－－－－");
    EXPECT_STREQ(g_text_slot_e, "－－－－－－－－");
    EXPECT_STREQ(g_text_slot_i, "－－－－－－－－");
    EXPECT_STREQ(g_text_slot_w, "－－－－－－－－－－");
    EXPECT_STREQ(g_text_slot_p, "北");
    EXPECT_STREQ(g_text_slot_a, "剣");
}

TEST(VocabularyNames, ResetEmptiesTheRuntimeLists) {
    TempGameFolder folder;
    headless::reset();
    // Both values sit in the same row, on either side of the cut: int 5 is among the first ten
    // that are zeroed, and int 11 is beyond them and keeps its 8.
    g_bgm_channels[9].volume = 200;     // int 5
    g_bgm_channels[9].reserved[5] = 8;  // int 11, past the ten ints reset
    std::strcpy(g_battle_banner_texts[29], "勝利");
    g_chest_list[999] = 12;

    reset_vocabulary_tables();

    EXPECT_EQ(g_bgm_channels[9].volume, 0);
    EXPECT_EQ(g_bgm_channels[9].reserved[5], 8);
    // The blank text for a banner is \"0\", not an empty string, so code that tests for an unused
    // banner has to compare with that.
    EXPECT_STREQ(g_battle_banner_texts[29], "0");
    EXPECT_EQ(g_chest_list[999], 0);
}

TEST(VocabularyNames, MasterTablesAreBlankedUpToTheirSpareRows) {
    TempGameFolder folder;
    headless::reset();
    // Rows 499 and 500 straddle the end of the blanked item types, just as 399 and 400 do for the
    // art types. Planting values on both sides catches a loop that runs one row short or one too
    // far.
    set_row_int(g_item_types[499], 7, 55);
    set_row_int(g_item_types[500], 0, 12345);
    set_row_int(g_art_types[400], 0, 888);
    g_spawn_tables[10][3] = 4;
    g_spawn_tables[10][21] = 6;  // past the blanked ints 0 .. 19
    g_unit_types[349].level = 9;

    reset_vocabulary_tables();

    // A blanked row is not all zero: int 0 receives the row's own number, here 499, and the
    // planted 55 in int 7 is cleared.
    EXPECT_EQ(get_row_int(g_item_types[499], 0), 499);
    EXPECT_EQ(get_row_int(g_item_types[499], 7), 0);
    EXPECT_EQ(get_row_int(g_item_types[500], 0), 12345);
    EXPECT_EQ(get_row_int(g_art_types[399], 0), 399);
    EXPECT_EQ(get_row_int(g_art_types[400], 0), 888);
    EXPECT_STREQ(g_item_type_descriptions[3], "－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－");
    EXPECT_STREQ(g_trait_names[399], "－－－－－－－－－－");
    EXPECT_STREQ(g_unit_type_names[0], "－－－－－－－－");
    EXPECT_EQ(g_unit_types[349].level, 0);
    EXPECT_EQ(g_spawn_tables[10][3], 0);
    // Int 3 was cleared and int 21 was not, so only part of each spawn row belongs to the reset.
    EXPECT_EQ(g_spawn_tables[10][21], 6);
}

TEST(VocabularyMapPictures, OnlyTheListedRangesAreLoaded) {
    TempGameFolder folder;
    headless::reset();
    // The same small bitmap serves for all the files, since the test asks only whether a picture
    // was loaded, not what it shows.
    std::vector<unsigned char> bmp = data_test::tiny_bmp();
    for (const char* name : {"gdata/mapg/map005.bmp", "gdata/mapg/map057.bmp", "gdata/mapg/map776.bmp",
                             "gdata/mapg/dot00.bmp", "gdata/grade00.bmp"}) {
        data_test::write_file(name, bmp.data(), bmp.size());
    }

    load_map_pictures();

    // -1 is the handle of a picture that was not loaded, so anything else means the file was found
    // and opened.
    EXPECT_NE(g_map_pictures[5], -1);
    EXPECT_NE(g_map_pictures[776], -1);
    EXPECT_EQ(g_map_pictures[57], -1);  // the file exists, but 57 lies outside every range
    EXPECT_EQ(g_map_pictures[6], -1);   // in a range, no file
    EXPECT_NE(g_minimap_palette, -1);
    EXPECT_NE(g_grade_pictures[0], -1);
    EXPECT_EQ(g_grade_pictures[1], -1);
}

TEST(VocabularyMapPictures, RangeArgumentsAreClampedToTheTable) {
    TempGameFolder folder;
    headless::reset();
    std::vector<unsigned char> bmp = data_test::tiny_bmp();
    data_test::write_file("gdata/mapg/map000.bmp", bmp.data(), bmp.size());
    // Both ends lie outside the table. The range has to shrink to 0..MAP_PICTURE_SLOTS - 1 before
    // the loop, or handles would be written before and after the array.
    load_map_picture_range(-20, 2000);
    EXPECT_NE(g_map_pictures[0], -1);
    // The last slot is inside the clamped range but has no file, so it holds -1.
    EXPECT_EQ(g_map_pictures[MAP_PICTURE_SLOTS - 1], -1);
}
