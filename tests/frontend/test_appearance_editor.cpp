// The appearance editor: the cursor map, the offered pictures, the size entry's cancel and
// the colour rows, driven through the screen on a small fixture.
#include <gtest/gtest.h>

#include <cstring>

#include "frontend/appearance_editor.h"
#include "kit_headless.h"
#include "shell/test_draw_fixture.h"
#include "state/characters.h"

namespace {

constexpr int ROW = 700;

class AppearanceEditorTest : public ui_test::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        g_characters[ROW] = CharacterRecord{};
        g_characters[ROW].appearance = 3004005;
        g_characters[ROW].appearance2 = 2001000;
        g_characters[ROW].portrait_scale = 120 * 1000000 + 90 * 1000 + 7;
        std::memset(g_sprite_colours[ROW], 0, sizeof g_sprite_colours[ROW]);
        g_sprite_colours[ROW][13] = 10020030;
    }
    void TearDown() override { headless::set_pump_callback(nullptr); }
    // Presses the keys one after another, each for one frame with seven frames between.
    static void press_in_turn(std::vector<int> keys) {
        headless::release_all_keys();
        headless::set_pump_callback([keys](int pump, int) {
            for (std::size_t k = 0; k < keys.size(); ++k) {
                const int at = 2 + 8 * static_cast<int>(k);
                if (pump == at) headless::set_key(keys[k], true);
                if (pump == at + 1) headless::set_key(keys[k], false);
            }
        });
    }
};

}  // namespace

TEST(AppearanceCursor, WrapsAndColumnJumps) {
    const int moves[][3] = {
        {7, 1, 0},     {0, -1, 7},    {32, 1, 20},   {20, -1, 32}, {52, 1, 40},   {40, -1, 52},
        {72, 1, 60},   {60, -1, 72},  {92, 1, 80},   {80, -1, 92}, {112, 1, 100}, {100, -1, 112},
        {0, -20, 100}, {6, -20, 106}, {0, 20, 20},   {7, 20, 27},  {100, 20, 0},  {105, 20, 5},
        {106, 20, 6},  {112, 20, 6},  {7, -20, 112}, {25, -20, 5}, {30, -20, 7},  {45, 20, 65},
    };
    for (const auto& m : moves) EXPECT_EQ(move_appearance_cursor(m[0], m[1]), m[2]) << m[0] << " " << m[1];
    EXPECT_EQ(appearance_colour_slot(3), 13);
    EXPECT_EQ(appearance_colour_slot(4), 3);
}

TEST(AppearancePictures, MenusNeverOfferTheMissingPictures) {
    auto offers = [](const int* list, int count, int picture) {
        for (int k = 0; k < count; ++k)
            if (list[k] == picture) return true;
        return false;
    };
    for (int p : {9, 10, 21}) EXPECT_FALSE(offers(HEAD_PICTURES, HEAD_PICTURE_COUNT, p)) << p;
    for (int p : {3, 8, 13, 25, 26}) EXPECT_FALSE(offers(BODY_PICTURES, BODY_PICTURE_COUNT, p)) << p;
    for (int p : {18, 23, 24}) EXPECT_FALSE(offers(EYE_PICTURES, EYE_PICTURE_COUNT, p)) << p;
    EXPECT_EQ(HEAD_PICTURES[8], 11);  // the ninth head entry
    EXPECT_EQ(EYE_PICTURES[EYE_PICTURE_COUNT - 1], 25);
}

TEST_F(AppearanceEditorTest, HeadPickWidthCancelAndColourRowDefault) {
    // Head: the ninth entry (picture 11). Width: the entry cancelled (End) gives 100.
    // Right from item 3 goes to the red of row 3 ("目色２", slot 13); Right x4 reaches "初期".
    press_in_turn({KEY_INPUT_RETURN, KEY_INPUT_DOWN,  KEY_INPUT_DOWN,  KEY_INPUT_DOWN,  KEY_INPUT_DOWN,
                   KEY_INPUT_DOWN,   KEY_INPUT_DOWN,  KEY_INPUT_DOWN,  KEY_INPUT_DOWN,  KEY_INPUT_RETURN,
                   KEY_INPUT_DOWN,   KEY_INPUT_DOWN,  KEY_INPUT_DOWN,  KEY_INPUT_DOWN,  KEY_INPUT_DOWN,
                   KEY_INPUT_RETURN, KEY_INPUT_END,   KEY_INPUT_UP,    KEY_INPUT_UP,    KEY_INPUT_RIGHT,
                   KEY_INPUT_RIGHT,  KEY_INPUT_RIGHT, KEY_INPUT_RIGHT, KEY_INPUT_RIGHT, KEY_INPUT_RETURN,
                   KEY_INPUT_E});
    edit_appearance(ROW);
    const CharacterRecord& ch = g_characters[ROW];
    EXPECT_EQ(ch.appearance, 11004005);
    EXPECT_EQ(ch.portrait_scale, 100 * 1000000 + 90 * 1000 + 7);
    EXPECT_EQ(ch.appearance2, 2001000);
    EXPECT_EQ(g_sprite_colours[ROW][13], 0);
    EXPECT_EQ(g_sprites_loaded[ROW], 1);
    EXPECT_FALSE(headless::frame_limit_hit());
}
