// The text entry's colours and its drawn frame: the text, what the input method is
// composing on its background box with an underline, and the cursor.
#include <gtest/gtest.h>

#include "core/kit_core.h"
#include "kit_headless.h"

namespace {

constexpr unsigned WHITE = 0xFFFFFF, BACK = 0x9B9BFF, CURSOR = 0xFF9B9B, LINE = 0x69FF69;

int pixels_of(unsigned colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) n += headless::back_pixel(x, y) == colour;
    return n;
}

class KitTextEntry : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        headless::fill_back(0);
        SetKeyInputStringColor(WHITE, WHITE, KIT_KEEP_COLOUR, KIT_KEEP_COLOUR, BACK, CURSOR, LINE,
                               KIT_KEEP_COLOUR, KIT_KEEP_COLOUR, WHITE, WHITE, 0, 0, 0);
    }
};

}  // namespace

TEST_F(KitTextEntry, ComposingTextStandsOnItsBackgroundBoxAndIsUnderlined) {
    const int font = kit_entry_font();
    const int text_w = GetDrawStringWidthToHandle("ab", -1, font);
    const int comp_w = GetDrawStringWidthToHandle("かな", -1, font);
    ASSERT_GT(comp_w, 0);
    int pen = kit_draw_text_entry(100, 50, "ab", "かな", true);
    const int comp_x = 100 + text_w;
    EXPECT_EQ(pen, comp_x + comp_w);
    // The box covers the composing text's cell (glyphs in white draw over part of it).
    int box = pixels_of(BACK, comp_x, 50, comp_x + comp_w, 67);
    EXPECT_GT(box, comp_w * 17 / 2);
    EXPECT_EQ(pixels_of(BACK, 100, 50, comp_x, 67), 0);  // not behind the typed text
    EXPECT_EQ(pixels_of(LINE, comp_x, 67, comp_x + comp_w, 68), comp_w);
    // The cursor after the composing text in the input method's colour.
    EXPECT_EQ(pixels_of(CURSOR, pen, 50, pen + 2, 66), 2 * 16);
    EXPECT_EQ(pixels_of(BACK, pen + 2, 50, pen + 40, 67), 0);
    // For a look: the entry on the back screen (written into the working folder, the build's).
    EXPECT_TRUE(headless::save_back_png("kit_text_entry.png"));
}

TEST_F(KitTextEntry, WithoutComposingTextThereIsNoBoxAndTheCursorIsTheNormalOne) {
    int pen = kit_draw_text_entry(100, 50, "ab", "", true);
    EXPECT_EQ(pixels_of(BACK, 0, 40, 400, 80), 0);
    EXPECT_EQ(pixels_of(LINE, 0, 40, 400, 80), 0);
    EXPECT_EQ(pixels_of(WHITE, pen, 50, pen + 2, 66), 2 * 16);
    // A blinking cursor in its dark half draws nothing.
    headless::fill_back(0);
    kit_draw_text_entry(100, 50, "", "", false);
    EXPECT_EQ(pixels_of(0, 90, 40, 140, 80), 50 * 40);
}

TEST_F(KitTextEntry, MinusOneKeepsAColourAndTheResetRestoresTheDefaults) {
    SetKeyInputStringColor(0x112233, KIT_KEEP_COLOUR, KIT_KEEP_COLOUR, KIT_KEEP_COLOUR, 0xFFFFFFFFull,
                           KIT_KEEP_COLOUR, KIT_KEEP_COLOUR, KIT_KEEP_COLOUR, KIT_KEEP_COLOUR,
                           KIT_KEEP_COLOUR, KIT_KEEP_COLOUR, KIT_KEEP_COLOUR, KIT_KEEP_COLOUR,
                           KIT_KEEP_COLOUR);
    EXPECT_EQ(g_kit_entry_colours.normal, 0x112233u);
    EXPECT_EQ(g_kit_entry_colours.ime_text_back, BACK);  // -1 as a 32-bit value keeps it too
    EXPECT_EQ(g_kit_entry_colours.ime_cursor, CURSOR);
    headless::reset();
    EXPECT_EQ(g_kit_entry_colours.normal, KitEntryColours{}.normal);
    EXPECT_EQ(g_kit_entry_colours.ime_text_back, KitEntryColours{}.ime_text_back);
}
