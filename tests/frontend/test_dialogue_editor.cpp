// The dialogue-line editor: entries and their slots, the preview's text slots, the balloon
// toggle, the cursor map and a line typed in place.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "frontend/dialogue_editor.h"
#include "kit_headless.h"
#include "shell/boxes.h"
#include "shell/test_draw_fixture.h"
#include "state/characters.h"
#include "state/items.h"

namespace {

// The tests share this row of the global tables, so each one writes the entries it reads back.
constexpr int ROW = 701;

// Only the test that runs the editor screen needs the UI set-up; the others call plain functions.
class DialogueEditorTest : public ui_test::UiTest {};

}  // namespace

TEST(DialogueEntries, EverySlotOnceAndTheArtOfThePreview) {
    std::set<int> slots;
    for (int e = 0; e < DIALOGUE_ENTRY_COUNT; ++e) slots.insert(dialogue_entry_slot(e));
    // 55 different values with lowest 0 and highest 54 leave no gap, so every slot is reached.
    EXPECT_EQ(slots.size(), 55u);
    EXPECT_EQ(*slots.begin(), 0);
    EXPECT_EQ(*slots.rbegin(), 54);
    EXPECT_EQ(dialogue_entry_slot(27), 1);
    EXPECT_EQ(dialogue_entry_slot(1), 31);

    std::strcpy(g_art_type_names[2], "斬り");
    std::strcpy(g_art_type_names[8], "ファイア");
    std::strcpy(g_character_names[ROW], "ミナ");
    std::strcpy(g_character_names[16], "兵士");
    set_dialogue_preview_slots(ROW, 27);
    EXPECT_STREQ(g_text_slot_w, "斬り");
    EXPECT_STREQ(g_text_slot_m, "ミナ");
    EXPECT_STREQ(g_text_slot_k, "兵士");
    EXPECT_STREQ(g_text_slot_e, "兵士");
    // The same row with another entry must replace the art name left by the call before.
    set_dialogue_preview_slots(ROW, 0);
    EXPECT_STREQ(g_text_slot_w, "ファイア");
    EXPECT_EQ(dialogue_entry_art_type(29), 60);
    EXPECT_EQ(dialogue_entry_art_type(32), 24);
}

TEST(DialogueEntries, BalloonToggleKeepsTheOtherDigits) {
    // The balloon mark is the millions digit: 123 becomes 1000123 and then 123 again.
    g_line_faces[ROW][5] = 123;
    toggle_line_balloon(ROW, 5);
    EXPECT_EQ(g_line_faces[ROW][5], 1000123);
    toggle_line_balloon(ROW, 5);
    EXPECT_EQ(g_line_faces[ROW][5], 123);
}

TEST(DialogueCursor, WrapsAndColumnJumps) {
    // Each row is cursor, step, expected cursor. The columns start at 0, 23 and 46, and the last
    // has only nine entries. Going right from 40 would give 63, past the end, and lands on 0;
    // going left from 22 finds no such line in the short column and stops at 54.
    const int moves[][3] = {
        {22, 1, 0},   {45, 1, 23},   {54, 1, 46},  {0, -1, 22}, {23, -1, 45}, {46, -1, 54},
        {30, 23, 53}, {40, 23, 0},   {46, 23, 0},  {54, 23, 8}, {0, -23, 46}, {7, -23, 53},
        {8, -23, 54}, {22, -23, 54}, {30, -23, 7}, {5, 1, 6},   {10, 23, 33},
    };
    for (const auto& m : moves) EXPECT_EQ(move_dialogue_cursor(m[0], m[1]), m[2]) << m[0] << " " << m[1];
}

TEST_F(DialogueEditorTest, TypesALineAndTogglesItsBalloon) {
    // Filler in every line makes a line typed into the wrong slot visible.
    for (int i = 0; i < CHARACTER_LINE_COUNT; ++i) std::strcpy(g_character_lines[ROW][i], "－");
    std::memset(g_line_faces[ROW], 0, sizeof g_line_faces[ROW]);
    const std::string line(60, 'a');
    headless::queue_text_entry(line + "bbbb");  // cut at 60 bytes
    // Down to entry 1 (slot 31), Enter types the line, Z toggles its balloon, E closes.
    const int keys[] = {KEY_INPUT_DOWN, KEY_INPUT_RETURN, KEY_INPUT_Z, KEY_INPUT_E};
    headless::set_pump_callback([keys](int pump, int) {
        for (int k = 0; k < 4; ++k) {
            // Runs for all four keys on every pump, so each is down for one pump only, at 2, 10,
            // 18 and 26, and is released on the next.
            headless::set_key(keys[k], pump == 2 + 8 * k);
        }
    });
    edit_dialogue_lines(ROW);
    // Removed here because the callback is global and this fixture adds no TearDown of its own.
    headless::set_pump_callback(nullptr);
    EXPECT_EQ(std::string(g_character_lines[ROW][31]), line);
    EXPECT_EQ(g_line_faces[ROW][31], 1000000);
    EXPECT_STREQ(g_character_lines[ROW][0], "－");
}
