// The rules behind the character sheet's panels: relation words, status-effect names and
// bars, the sheet's cursor moves and read-only state, and the item interest of jobs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "characters/battle_unit_panel.h"
#include "characters/character_sheet.h"
#include "characters/sheet_panels.h"
#include "items/item_tables.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/run_state.h"
#include "state/government.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"

namespace {

TEST(SheetPanels, RelationWordsByAffinity) {
    struct Case {
        int affinity;
        int r, g, b;
    };
    // Colours identify the words (the texts are Shift-JIS in the build).
    const Case cases[] = {
        {0, 255, 55, 55},     {99, 255, 55, 55},    {100, 155, 55, 155},  {299, 155, 55, 155},
        {300, 205, 205, 205}, {499, 205, 205, 205}, {500, 255, 255, 255}, {501, 255, 255, 255},
        {600, 155, 255, 205}, {700, 205, 225, 125}, {849, 205, 225, 125}, {850, 105, 125, 245},
        {999, 105, 125, 245},
    };
    // Most of the values sit at the ends of a band, such as 99 and 100 or 849 and 850, so a limit
    // that moved by one would change a colour.
    for (const Case& c : cases) {
        const RelationWord w = relation_word(c.affinity);
        EXPECT_EQ(w.r, c.r) << c.affinity;
        EXPECT_EQ(w.g, c.g) << c.affinity;
        EXPECT_EQ(w.b, c.b) << c.affinity;
    }
    // 500 (never met) and 501 share the colour but not the word.
    EXPECT_STRNE(relation_word(500).text, relation_word(501).text);
    EXPECT_STREQ(relation_word(500).text, "未知");
    EXPECT_STREQ(relation_word(501).text, "見知り");
    EXPECT_STREQ(relation_word(650).text, "友好");
}

TEST(SheetPanels, StatusEffectNamesAndBars) {
    // 49 lowered with a red bar from the value, 50 lowered with an empty bar, 51 raised.
    EXPECT_STREQ(status_effect_name(STATUS_STR, 49), "StrDwn");
    EXPECT_STREQ(status_effect_name(STATUS_STR, 50), "StrDwn");
    EXPECT_STREQ(status_effect_name(STATUS_STR, 51), "StrUp");
    // The bar is 37 long at 12 or more, and its length is cut to a whole number: 6 gives 18. A
    // raised attribute is measured from 50, so 51 gives 3 and 62 the full 37. A lowered one is
    // measured from 0, so 49 is far past the cap.
    EXPECT_EQ(status_effect_bar_length(STATUS_STR, 50), 0);
    EXPECT_EQ(status_effect_bar_length(STATUS_STR, 51), 37 * 1 / 12);
    EXPECT_EQ(status_effect_bar_length(STATUS_STR, 62), 37);
    EXPECT_EQ(status_effect_bar_length(STATUS_STR, 49), 37);  // capped at 12 remaining
    EXPECT_EQ(status_effect_bar_length(STATUS_POISON, 6), 37 * 6 / 12);
    // Injury and Enc measure from the value whatever it is.
    EXPECT_EQ(status_effect_bar_length(STATUS_INJURY, 6), 37 * 6 / 12);
    // Enc at 60 is not measured from 50 as Str would be. The whole 60 counts and is held to 12.
    EXPECT_EQ(status_effect_bar_length(STATUS_ENC, 60), 37);
    EXPECT_STREQ(status_effect_name(STATUS_SPEED, 60), "Quick");
    EXPECT_STREQ(status_effect_name(STATUS_SPEED, 10), "Slow");
    EXPECT_STREQ(status_effect_name(STATUS_PTV, 60), "PtvkUp");
    EXPECT_STREQ(status_effect_name(STATUS_EARTH, 10), "EartDwn");
    EXPECT_STREQ(status_effect_name(STATUS_HAIGHT, 10), "Haight");
    // A code without a name gives a null pointer, not an empty text, so a caller has to test for
    // it before drawing.
    EXPECT_EQ(status_effect_name(29, 10), nullptr);
    EXPECT_EQ(status_effect_name(-1, 10), nullptr);
}

// Places 0 .. 16 and 17 .. 25 form two groups. A step of 1 wraps inside its own group, so 16 goes
// to 0 and 25 to 17. A step of 10 in either direction changes groups by 17 places: 3 goes to 20
// and back from 21 to 4, while 12 would reach 29 and is held at 25.
TEST(SheetPanels, CursorMovesAndWraps) {
    struct Case {
        int cursor, step, expected;
    };
    const Case cases[] = {
        {0, -1, 16},   {16, 1, 0},   {5, 1, 6},   {9, -1, 8},   {17, -1, 25},
        {25, 1, 17},   {20, 1, 21},  {3, 10, 20}, {3, -10, 20}, {12, 10, 25},
        {12, -10, 25}, {21, -10, 4}, {21, 10, 4}, {25, 10, 8},  {7, 0, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(move_sheet_cursor(c.cursor, c.step), c.expected) << c.cursor << " " << c.step;
}

// One player and two items in the global tables: the sword lies in the first equipment slot, and
// the shield exists but is not worn. Each test changes these rows as it needs.
class SheetRules : public ::testing::Test {
  protected:
    static constexpr int PLAYER = 1;
    static constexpr int SWORD = 90001;
    static constexpr int SHIELD = 90002;
    void SetUp() override {
        std::memset(&g_characters[PLAYER], 0, sizeof g_characters[PLAYER]);
        std::memset(&g_items[SWORD], 0, sizeof g_items[SWORD]);
        // The row was cleared directly in the table, so the item code is told about it. This
        // follows each clearing of an item row, here and in TearDown.
        note_item_row_freed(SWORD);
        std::memset(&g_items[SHIELD], 0, sizeof g_items[SHIELD]);
        note_item_row_freed(SHIELD);
        g_player = PLAYER;
        g_items[SWORD].type = 5;
        g_items[SWORD].kind = ITEM_KIND_SWORD;
        g_items[SWORD].value = 100;
        g_items[SHIELD].type = 6;
        g_items[SHIELD].kind = ITEM_KIND_SHIELD;
        g_characters[PLAYER].equipment[0] = SWORD;
    }
    // The rows are global and would otherwise still hold the player and his items when later tests
    // run in the same process.
    void TearDown() override {
        std::memset(&g_characters[PLAYER], 0, sizeof g_characters[PLAYER]);
        std::memset(&g_items[SWORD], 0, sizeof g_items[SWORD]);
        note_item_row_freed(SWORD);
        std::memset(&g_items[SHIELD], 0, sizeof g_items[SHIELD]);
        note_item_row_freed(SHIELD);
    }
};

// The arguments are the character, the cursor place and whether the character is imported. Places
// 17 and 18 are the two hands, read from equipment slots 0 and 1; 19 is the next piece and is not
// tied to them.
TEST_F(SheetRules, ReadOnlyPlaces) {
    EXPECT_EQ(is_sheet_read_only(PLAYER, 17, 0), 0);
    EXPECT_EQ(is_sheet_read_only(2, 17, 0), 1);  // not the player's character
    // A hand holding anything makes both hands of an imported character read-only.
    EXPECT_EQ(is_sheet_read_only(PLAYER, 17, 1), 1);
    // The hand at place 18 is empty. It is closed because the sword is in the other one.
    EXPECT_EQ(is_sheet_read_only(PLAYER, 18, 1), 1);
    EXPECT_EQ(is_sheet_read_only(PLAYER, 19, 1), 0);
    EXPECT_EQ(is_sheet_read_only(PLAYER, 3, 1), 0);
    // A fixed item (lock digit 2) may not be taken off; lock 1 may.
    g_items[SWORD].lock = 2000000;
    EXPECT_EQ(is_sheet_read_only(PLAYER, 17, 0), 1);
    g_items[SWORD].lock = 1000000;
    EXPECT_EQ(is_sheet_read_only(PLAYER, 17, 0), 0);
    // Item rows past the table are no item.
    g_characters[PLAYER].equipment[1] = ITEM_ROWS + 5;
    // The sword is taken out so that the bad id in the second slot is the one thing left that
    // could close the hands.
    g_characters[PLAYER].equipment[0] = 0;
    EXPECT_EQ(is_sheet_read_only(PLAYER, 18, 1), 0);
}

TEST_F(SheetRules, ItemInterestByJobAndWornItems) {
    constexpr int SWORD_TYPE = 400, ARMOUR_TYPE = 401, FOOD_TYPE = 402, BOOK_TYPE = 403;
    // The type and recipe tables are shared by the whole program, so the rows used here are saved
    // and put back at the end. The checks are EXPECTs, which do not leave the function, so a
    // failed one still reaches the restoring lines.
    const ItemTypeRecord saved[4] = {g_item_types[SWORD_TYPE], g_item_types[ARMOUR_TYPE],
                                     g_item_types[FOOD_TYPE], g_item_types[BOOK_TYPE]};
    const RecipeRecord saved_recipe = g_recipes[ARMOUR_TYPE];
    g_item_types[SWORD_TYPE].kind = ITEM_KIND_SWORD;
    g_item_types[SWORD_TYPE].value = 500;
    g_item_types[ARMOUR_TYPE].kind = ITEM_KIND_ARMOUR;
    g_item_types[FOOD_TYPE].kind = ITEM_KIND_FOOD;
    g_item_types[BOOK_TYPE].kind = ITEM_KIND_OTHER;
    g_recipes[ARMOUR_TYPE].material_class = 0;
    // Sets the job, kept in millions, and returns the player's id, so that the change fits into
    // the argument list of the call that depends on it.
    auto with_job = [](int job) {
        g_characters[PLAYER].job = job * 1000000;
        return PLAYER;
    };
    // The hand is emptied so that worn items do not affect the first group of checks, which are
    // about the job alone.
    g_characters[PLAYER].equipment[0] = 0;
    EXPECT_EQ(get_item_interest(FOOD_TYPE, with_job(JOB_ADVENTURER)), 200);
    EXPECT_EQ(get_item_interest(BOOK_TYPE, with_job(JOB_ARMS_SMITH)), 200);
    EXPECT_EQ(get_item_interest(SWORD_TYPE, with_job(JOB_GUILD_MASTER)), 0);
    EXPECT_EQ(get_item_interest(SWORD_TYPE, with_job(JOB_COMMONER)), 25);
    EXPECT_EQ(get_item_interest(ARMOUR_TYPE, with_job(JOB_INN)), 75);
    g_recipes[ARMOUR_TYPE].material_class = 3;
    // Only the material class of the recipe has changed since the check before, and it takes the
    // armour from 75 to 25 for the same job.
    EXPECT_EQ(get_item_interest(ARMOUR_TYPE, with_job(JOB_INN)), 25);
    EXPECT_EQ(get_item_interest(0, with_job(JOB_INN)), 0);
    EXPECT_EQ(get_item_interest(ITEM_TYPE_ROWS, with_job(JOB_INN)), 0);
    // A worse sword in the right hand doubles an adventurer's interest; a better one not.
    g_characters[PLAYER].equipment[0] = SWORD;
    // The worn sword is worth 100 against 500 for the type, so 150 is doubled to 300. At 600 it is
    // the better one and the interest goes back to 150.
    EXPECT_EQ(get_item_interest(SWORD_TYPE, with_job(JOB_ADVENTURER)), 300);
    g_items[SWORD].value = 600;
    EXPECT_EQ(get_item_interest(SWORD_TYPE, with_job(JOB_ADVENTURER)), 150);
    g_item_types[SWORD_TYPE] = saved[0];
    g_item_types[ARMOUR_TYPE] = saved[1];
    g_item_types[FOOD_TYPE] = saved[2];
    g_item_types[BOOK_TYPE] = saved[3];
    g_recipes[ARMOUR_TYPE] = saved_recipe;
}

TEST_F(SheetRules, OutOfRangeCodesDrawAsEmpty) {
    headless::reset();
    // The panels write text, so the fonts have to exist, and the back screen is chosen as the
    // target, before the first panel is drawn.
    create_fonts();
    SetDrawScreen(DX_SCREEN_BACK);
    CharacterRecord& c = g_characters[PLAYER];
    c.state = 1;
    c.rank = 99 * 1000000;
    c.job = 99 * 1000000;
    c.superiors = 9999 * 10000 + 9999;
    c.party = 4000;  // no such leader
    c.location = 1000000 + 52 * 10000 + 7;
    c.equipment[1] = ITEM_ROWS + 10;
    c.equipment[2] = -3;
    // These four tables are not reset by TearDown, so the rows are copied here and put back after
    // drawing.
    const CharacterStatsRecord saved_stats = g_character_stats[PLAYER];
    const CharacterItemsRecord saved_items = g_character_items[PLAYER];
    const FollowerListRecord saved_followers = g_followers[PLAYER];
    const int saved_trait = g_traits[PLAYER][0];
    g_character_stats[PLAYER].bed = 90000000;
    g_character_items[PLAYER].chest_object = -5;
    g_traits[PLAYER][0] = 5000;
    // The list claims 30 followers, and its first entries lie above and below the range of
    // character ids. Each entry has to be checked before it is used as an index.
    g_followers[PLAYER].count = 30;
    g_followers[PLAYER].units[0] = 50000;
    g_followers[PLAYER].units[1] = -1;
    int cursor = 0;
    draw_force_panel(PLAYER);
    EXPECT_EQ(c.location, 1000000 + 52 * 10000 + 7);  // no leader, no location written
    draw_location_panel(PLAYER);
    draw_trait_slots(5, PLAYER, 230, &cursor, 0);
    draw_equipment_panel(5, 405, PLAYER, &cursor, 0);
    draw_followers_panel(PLAYER, 10, 10);
    draw_profile_panel(PLAYER);
    // The panels get the cursor by pointer and could move it. Drawing without input must leave it
    // at 0.
    EXPECT_EQ(cursor, 0);
    g_character_stats[PLAYER] = saved_stats;
    g_character_items[PLAYER] = saved_items;
    g_followers[PLAYER] = saved_followers;
    g_traits[PLAYER][0] = saved_trait;
}

TEST(SheetPanels, PlaceTexts) {
    char text[256];
    // A world cell is numbered row times map width plus column. Row 5 and column 7 are shown with
    // the column first, as 7/5.
    format_place_text(5 * WORLD_MAP_WIDTH + 7, text);
    EXPECT_STREQ(text, "フィールド:7/5");
}

}  // namespace
