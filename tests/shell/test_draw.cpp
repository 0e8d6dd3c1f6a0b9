// Drawing primitives and string-buffer helpers, checked on the headless back screen.
#include <cstring>
#include <string>

#include "shell/draw.h"
#include "test_draw_fixture.h"

namespace {

using ui_test::blue;
using ui_test::green;
using ui_test::red;

// Draws small made-up pictures, boxes, links and buttons on the headless back screen, then checks
// single pixels or return values. Most drawing tests make a picture, fill the screen with a
// contrasting colour, draw, and read pixels inside and just outside the expected area. They share
// this fixture, whose base resets the kit, the quit flag and the mouse-idle flag before each test,
// so a test may set those without restoring them. The string tests use no fixture and work on
// local buffers.
class DrawPrimitives : public ui_test::UiTest {};

// A 4 x 2 picture whose last column is green and the others red.
int make_striped_picture() {
    // The stripe is off centre so that left and right can be told apart: drawn plainly at x the
    // green is at x + 3, mirrored it is at x.
    std::vector<uint32_t> px;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) px.push_back(x == 3 ? 0x00FF00 : 0xFF0000);
    return headless::make_test_graph_pixels(4, 2, px);
}

}  // namespace

TEST_F(DrawPrimitives, RectDrawsItsLastColumnAtTheLeftLimitAndNothingBeyond) {
    int pic = make_striped_picture();
    headless::fill_back(0x0000FF);
    // At x = -3 the picture's column 3 lands on screen column 0, so only the green column is
    // visible and column 1 keeps the background.
    draw_graph_rect(255, 0, -3, 10, 0, 0, 4, 2, pic, 0);
    EXPECT_EQ(headless::back_pixel(0, 10), 0x00FF00u);
    EXPECT_EQ(headless::back_pixel(1, 10), 0x0000FFu);

    headless::fill_back(0x0000FF);
    // At -4 the picture would cover columns -4 to -1; the other two start beyond the right and
    // bottom of the 1024 x 768 screen. A draw wrongly clamped to the edge would show at (0, 20) or
    // (1020, 767).
    draw_graph_rect(255, 0, -4, 20, 0, 0, 4, 2, pic, 0);
    draw_graph_rect(255, 0, 1121, 20, 0, 0, 4, 2, pic, 0);
    draw_graph_rect(255, 0, 1020, 865, 0, 0, 4, 2, pic, 0);
    EXPECT_EQ(headless::back_pixel(0, 20), 0x0000FFu);
    EXPECT_EQ(headless::back_pixel(1020, 767), 0x0000FFu);
}

TEST_F(DrawPrimitives, RectAlphaZeroDrawsNothingAndAlphaAbove255IsOpaque) {
    int pic = headless::make_test_graph(8, 8, 0xFF0000);
    headless::fill_back(0xFFFFFF);
    // The picture covers 10 to 17 both ways, so (12, 12) is inside it for both draws and the alpha
    // alone decides its colour.
    draw_graph_rect(0, 3, 10, 10, 0, 0, 8, 8, pic, 0);
    EXPECT_EQ(headless::back_pixel(12, 12), 0xFFFFFFu);
    draw_graph_rect(300, 3, 10, 10, 0, 0, 8, 8, pic, 0);
    EXPECT_EQ(headless::back_pixel(12, 12), 0xFF0000u);
}

TEST_F(DrawPrimitives, QuittingDrawsNoPicture) {
    int pic = headless::make_test_graph(8, 8, 0xFF0000);
    headless::fill_back(0xFFFFFF);
    g_quit_requested = 1;
    // The tested pixel lies inside both the 8 x 8 and the 16 x 16 rectangle, so either call
    // drawing anything would turn it red.
    draw_graph_rect(255, 0, 10, 10, 0, 0, 8, 8, pic, 0);
    draw_graph_rect_scaled(255, 0, 10, 10, 0, 0, 8, 8, pic, 16, 16, 0, 0);
    EXPECT_EQ(headless::back_pixel(12, 12), 0xFFFFFFu);
}

TEST_F(DrawPrimitives, KindTwoDropsBlackWithoutBlendingKindFourBlendsAndDropsBlack) {
    // Left half black, right half red.
    std::vector<uint32_t> px;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) px.push_back(x < 2 ? 0x000000 : 0xFF0000);
    int pic = headless::make_test_graph_pixels(4, 4, px);

    headless::fill_back(0x0000FF);
    draw_graph_rect(100, 2, 0, 0, 0, 0, 4, 4, pic, 0);
    EXPECT_EQ(headless::back_pixel(0, 0), 0x0000FFu);  // black is transparent
    EXPECT_EQ(headless::back_pixel(3, 0), 0xFF0000u);  // no blending despite alpha 100

    headless::fill_back(0x0000FF);
    draw_graph_rect(128, 4, 0, 0, 0, 0, 4, 4, pic, 0);
    EXPECT_EQ(headless::back_pixel(0, 0), 0x0000FFu);
    uint32_t mixed = headless::back_pixel(3, 0);
    // Red at 128 of 255 over blue leaves about 128 red and 255 - 128 = 127 blue; the tolerance
    // allows for rounding.
    EXPECT_NEAR(red(mixed), 128, 2);
    EXPECT_NEAR(blue(mixed), 127, 2);

    // Kind 0 draws black as it is.
    draw_graph_rect(255, 0, 0, 0, 0, 0, 4, 4, pic, 0);
    // The kind 4 draw left this pixel blue, so the black can only come from the last call.
    EXPECT_EQ(headless::back_pixel(0, 0), 0x000000u);
}

TEST_F(DrawPrimitives, TurnMirrorsTheRectangle) {
    int pic = make_striped_picture();
    headless::fill_back(0);
    // The final 1 mirrors left to right: picture column 3 goes to screen column 10 and column 0 to
    // column 13.
    draw_graph_rect(255, 0, 10, 10, 0, 0, 4, 2, pic, 1);
    EXPECT_EQ(headless::back_pixel(10, 10), 0x00FF00u);
    EXPECT_EQ(headless::back_pixel(13, 10), 0xFF0000u);
}

TEST_F(DrawPrimitives, ScaledRectCentresAndFlips) {
    int pic = make_striped_picture();
    headless::fill_back(0);
    // 4 x 2 stretched to 8 x 4, centred: moves left by 2 and up by 1.
    draw_graph_rect_scaled(255, 0, 100, 100, 0, 0, 4, 2, pic, 8, 4, 1, 1);
    // The shifts are (8 - 4) / 2 and (4 - 2) / 2, so the result covers 98 to 105 across and 99 to
    // 102 down. The first two checks are opposite corners, the third is one pixel outside.
    EXPECT_EQ(headless::back_pixel(98, 99), 0x00FF00u);  // mirrored: green first
    EXPECT_EQ(headless::back_pixel(105, 102), 0xFF0000u);
    EXPECT_EQ(headless::back_pixel(97, 99), 0x000000u);
    // An unknown flip draws nothing and leaves no temporary picture behind.
    int before = headless::live_graph_count();
    draw_graph_rect_scaled(255, 0, 200, 200, 0, 0, 4, 2, pic, 8, 4, 7, 0);
    EXPECT_EQ(headless::back_pixel(201, 201), 0x000000u);
    draw_graph_rect_scaled(255, 0, 200, 200, 0, 0, 4, 2, pic, 8, 4, 0, 0);
    // The count was taken before both the refused and the valid call, so it also covers the
    // temporary picture of a normal draw.
    EXPECT_EQ(headless::live_graph_count(), before);
}

TEST_F(DrawPrimitives, RotatedAnchorZeroAtHalfSizeCoversItsSquare) {
    int pic = headless::make_test_graph(64, 64, 0xFFFFFF);
    headless::fill_back(0);
    // A scale of 50 makes the 64 pixels 32, so from (100, 100) the square ends at 131; the black
    // checks are one pixel outside its left, right and bottom.
    draw_graph_rotated(0, 0, 255, 100, 100, pic, 0, 50, 50, 0);
    EXPECT_EQ(headless::back_pixel(100, 100), 0xFFFFFFu);
    EXPECT_EQ(headless::back_pixel(131, 131), 0xFFFFFFu);
    EXPECT_EQ(headless::back_pixel(99, 115), 0x000000u);
    EXPECT_EQ(headless::back_pixel(132, 115), 0x000000u);
    EXPECT_EQ(headless::back_pixel(115, 132), 0x000000u);
}

TEST_F(DrawPrimitives, RotatedAnchorTwoTurnsAboutTheBottomMiddle) {
    int pic = headless::make_test_graph(20, 40, 0xFFFFFF);
    headless::fill_back(0);
    // 180 game degrees about the bottom middle: the picture hangs below (x, y).
    draw_graph_rotated(180, 0, 255, 300, 300, pic, 0, 100, 100, 2);
    // Turned by half, the 40-pixel-high picture reaches from about y 300 to 340. Unturned it would
    // stand above the anchor and cover (300, 280) instead.
    EXPECT_EQ(headless::back_pixel(300, 320), 0xFFFFFFu);
    EXPECT_EQ(headless::back_pixel(300, 280), 0x000000u);
}

TEST_F(DrawPrimitives, FilledBoxUsesTheKitModesAndLeavesNoBlending) {
    headless::fill_back(0x404040);
    // With the alpha held at 255 the full 0x10 is added to 0x40, giving 0x50 in each channel.
    draw_filled_box(300, 2, 0, 0, 10, 10, GetColor(0x10, 0x10, 0x10));  // add, alpha capped
    EXPECT_EQ(headless::back_pixel(5, 5), 0x505050u);
    EXPECT_EQ(headless::back_pixel(10, 10), 0x404040u);  // right and bottom exclusive
    // Drawn through the kit directly: a leftover add mode would give 0x414243 here.
    DrawBox(20, 20, 30, 30, GetColor(1, 2, 3), TRUE);    // blending was reset to none
    EXPECT_EQ(headless::back_pixel(25, 25), 0x010203u);
}

TEST_F(DrawPrimitives, GreyedLinkIsNeverHovered) {
    headless::fill_back(0);
    // The pointer is written straight into the globals, so no input update is needed; it sits 2
    // pixels inside the link's left edge.
    g_mouse_x = 12;
    g_mouse_y = 5;
    EXPECT_EQ(draw_text_link(10, 0, "リンク", 255, 255, 255, g_font_main, 1), 0);
    EXPECT_EQ(draw_text_link(10, 0, "リンク", 255, 255, 255, g_font_main, 3), 0);
    EXPECT_EQ(draw_text_link(10, 0, "リンク", 255, 255, 255, g_font_main, 0), 1);
    EXPECT_EQ(draw_text_link(10, 0, "リンク", 255, 255, 255, g_font_main, 2), 1);
    g_mouse_idle = 1;  // the pointer counts even while the keyboard has the cursor
    EXPECT_EQ(draw_text_link(10, 0, "リンク", 255, 255, 255, g_font_main, 0), 1);
    g_mouse_x = 500;
    EXPECT_EQ(draw_text_link(10, 0, "リンク", 255, 255, 255, g_font_main, 0), 0);
}

TEST_F(DrawPrimitives, LinkUnderlineIsDrawnBelowTheText) {
    headless::fill_back(0);
    g_mouse_x = 900;
    draw_text_link(10, 100, "abcd", 255, 0, 0, g_font_main, 0);
    // The full-width character width serves as the text height, and the underline is expected on
    // the last row of that height.
    int th = full_width_char_width(g_font_main);
    EXPECT_EQ(headless::back_pixel(11, 100 + th - 1), 0xFF0000u);
}

TEST_F(DrawPrimitives, ButtonWithKeyboardCursorHighlightsOnlyTheHoverIndex) {
    headless::fill_back(0);
    g_mouse_idle = 1;
    g_mouse_x = 12;
    g_mouse_y = 5;
    // The last two arguments are the button's own index and the hovered index. While the keyboard
    // has the cursor only their match counts: 3 against 4 gives 0 even under the pointer.
    EXPECT_EQ(draw_text_button(10, 0, "ボタン", 0, 3, 4), 0);   // pointer on it, other index
    EXPECT_EQ(draw_text_button(400, 0, "ボタン", 0, 4, 4), 1);  // pointer elsewhere
    EXPECT_EQ(draw_text_button(400, 0, "ボタン", 1, 4, 4), 1);
    g_mouse_idle = 0;
    // With the mouse in charge the same unequal indices give 1, and equal ones away from the
    // pointer give 0 at the end.
    EXPECT_EQ(draw_text_button(10, 0, "ボタン", 0, 3, 4), 1);
    EXPECT_EQ(draw_text_button(10, 0, "ボタン", 1, 3, 4), 0);  // plain buttons ignore the pointer
    EXPECT_EQ(draw_text_button(400, 0, "ボタン", 0, 4, 4), 0);
}

// A blank is added when sign and digits together make an odd count: -42 has three characters and
// gets one, -5 has two and does not.
TEST(DrawStrings, NumberPaddingKeepsEvenLengths) {
    struct Case {
        int n;
        const char* text;
    } cases[] = {{7, "7 "},
                 {0, "0 "},
                 {42, "42"},
                 {123, "123 "},
                 {1234, "1234"},
                 {12345, "12345 "},
                 {-5, "-5"},
                 {-42, "-42 "},
                 {-123, "-123"},
                 {-1234, "-1234 "},
                 {1000000000, "1000000000"},
                 {123456789, "123456789 "},
                 {-12345678, "-12345678 "}};
    for (const Case& c : cases) {
        char buf[32];
        format_number_padded(c.n, buf);
        EXPECT_STREQ(buf, c.text) << c.n;
        EXPECT_EQ(std::strlen(buf) % 2, 0u) << c.n;
    }
}

TEST(DrawStrings, ConcatAndAppendWorkInPlaceAndRejectOtherSizes) {
    char buf[64] = "abc";
    // The added text comes first, then the destination, then the leading text, so passing buf
    // twice appends in place.
    concat_string("def", buf, buf, 64);
    EXPECT_STREQ(buf, "abcdef");
    append_number(-12, buf, buf, 64);
    EXPECT_STREQ(buf, "abcdef-12");
    // A size of 100 is refused and the destination stays untouched; otherwise it would read
    // "newxyz".
    concat_string("xyz", buf, "new", 100);
    EXPECT_STREQ(buf, "abcdef-12");
    char big[128] = "Gold";
    append_padded_number(7, big, big);
    EXPECT_STREQ(big, "Gold7 ");
}

TEST(DrawStrings, OverlongResultsAreCutOnACharacterBoundary) {
    std::string wide;
    // The expected lengths below count two bytes for each of these characters, so wide is 40 bytes
    // and cannot fit in 32.
    for (int i = 0; i < 20; ++i) wide += "あ";
    char buf[32];
    concat_string(wide.c_str(), buf, "abcd", 32);
    EXPECT_EQ(std::strlen(buf), 30u);  // 4 + 13 x 2; a 14th character would need 32 bytes
    char buf2[32];
    // Three leading bytes leave room for exactly 14 characters, 3 + 28 = 31, with the last byte
    // for the terminator. The pairs then start at an odd offset and must still be whole.
    concat_string(wide.c_str(), buf2, "abc", 32);
    EXPECT_EQ(std::strlen(buf2), 31u);
    EXPECT_EQ(std::string(buf2 + 3, 2), std::string("あ"));

    char six[256];
    // One byte and two characters make 5; a third character would make 7, so the result stays
    // below the limit. Three full characters fill the 6 exactly.
    truncate_to_6_bytes(six, "aあいう");
    EXPECT_STREQ(six, "aあい");
    truncate_to_6_bytes(six, "あいうえ");
    EXPECT_STREQ(six, "あいう");
}
