// Window frames and bars drawn from small window skins made in the test.
#include "shell/draw.h"
#include "shell/window_frames.h"
#include "test_draw_fixture.h"

namespace {

using ui_test::blue;
using ui_test::green;
using ui_test::red;

// Draws window frames, bars, balloons, panels and a 14-pixel frame into the headless back buffer
// and checks the result by reading single pixels. Before each test the fixture puts small
// flat-coloured pictures into g_window_skins and clears the back to black, so a pixel's colour
// tells which skin reached it and with what tint and opacity. Tests that draw several times clear
// the back in between, or earlier pixels would be blended into the next result. Expected shades
// are worked out from skin colour, tint and opacity, with a small tolerance for rounding.
class WindowFrames : public ui_test::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // Each slot is first set to -1, so the slots not assigned below hold no picture during a
        // test.
        for (int i = 0; i < WINDOW_SKIN_COUNT; ++i) g_window_skins[i] = -1;
        g_window_skins[SKIN_WINDOW_FILL] = headless::make_test_graph(8, 8, 0xC8C8C8);
        g_window_skins[SKIN_WINDOW_BORDER] = headless::make_test_graph(102, 67, 0xFFFFFF);
        g_window_skins[SKIN_BAR] = headless::make_test_graph(100, 100, 0xFFFFFF);
        g_window_skins[SKIN_BALLOON_FILL] = headless::make_test_graph(10, 10, 0xFFFFFF);
        g_window_skins[SKIN_BALLOON_WHOLE] = headless::make_test_graph(10, 10, 0x00FF00);
        g_window_skins[SKIN_BALLOON_PIECES] = headless::make_test_graph(100, 100, 0xFF0000);
        g_window_skins[SKIN_PANEL] = headless::make_test_graph(100, 100, 0xFFFFFF);
        // Frame skin 0: red corners, green edges, black (transparent) centre.
        std::vector<uint32_t> px;
        for (int y = 0; y < 75; ++y)
            for (int x = 0; x < 75; ++x) {
                // The corners are 14 pixels wide: 75 - 14 = 61 is the first column or row of the
                // far side. A pixel in both bands is a corner, in one band an edge, in neither the
                // centre.
                bool cx = x < 14 || x >= 61, cy = y < 14 || y >= 61;
                px.push_back(cx && cy ? 0xFF0000 : (cx || cy ? 0x00FF00 : 0x000000));
            }
        g_window_skins[SKIN_FRAME_14PX_0] = headless::make_test_graph_pixels(75, 75, px);
        headless::fill_back(0);
    }
};

}  // namespace

TEST_F(WindowFrames, WindowTakesBuiltInTintAndOpacity) {
    draw_window(-1, 100, 100, 200, 100);
    // Fill 200 tinted by 155/255 and drawn at 220 over black.
    uint32_t fill = headless::back_pixel(200, 150);
    // 200 * 155 / 255 gives 121, and 121 * 220 / 255 gives 104.
    EXPECT_NEAR(red(fill), 200 * 155 / 255 * 220 / 255, 3);
    // Equal red and blue show that the built-in tint is grey.
    EXPECT_EQ(red(fill), blue(fill));
    // Border corner: white tinted 155 at 220.
    EXPECT_NEAR(red(headless::back_pixel(101, 101)), 155 * 220 / 255, 3);
    EXPECT_NEAR(red(headless::back_pixel(298, 198)), 155 * 220 / 255, 3);
    // The box spans 100 to 299 by 100 to 199, so this is the first pixel diagonally outside it.
    EXPECT_EQ(headless::back_pixel(300, 200), 0u);
}

TEST_F(WindowFrames, WindowOpacityAbove255IsOpaqueAndZeroIsInvisible) {
    // An opacity of 300 has to act like 255: the fill then keeps its tinted 121 and the border its
    // 155, with nothing of the black back showing through.
    draw_window(300, 100, 100, 200, 100);
    EXPECT_NEAR(red(headless::back_pixel(200, 150)), 200 * 155 / 255, 2);
    EXPECT_NEAR(red(headless::back_pixel(101, 101)), 155, 2);

    headless::fill_back(0);
    // With -1 as argument the opacity comes from this setting, and 0 there counts as a real value,
    // not as a request for the built-in 220.
    g_settings[SETTING_WINDOW_ALPHA] = 0;
    draw_window(-1, 100, 100, 200, 100);
    EXPECT_EQ(headless::back_pixel(200, 150), 0u);
    EXPECT_EQ(headless::back_pixel(101, 101), 0u);
}

TEST_F(WindowFrames, WindowTintWordIsUsedAsItStands) {
    // The word packs three decimal digits per channel, red first: 255 000 000.
    g_settings[SETTING_WINDOW_TINT] = 255000000;  // red only
    g_settings[SETTING_WINDOW_ALPHA] = 255;
    draw_window(-1, 100, 100, 200, 100);
    uint32_t c = headless::back_pixel(101, 101);
    EXPECT_EQ(red(c), 255);
    EXPECT_EQ(green(c), 0);
    // Brightness is back to white afterwards.
    int pic = headless::make_test_graph(4, 4, 0xFFFFFF);
    // A white picture drawn without a tint must come out white; a brightness left over from
    // draw_window would turn it red.
    draw_graph_rect(255, 0, 500, 500, 0, 0, 4, 4, pic, 0);
    EXPECT_EQ(headless::back_pixel(501, 501), 0xFFFFFFu);
}

TEST_F(WindowFrames, HighlightBarAddsBlueAtItsBuiltInOpacity) {
    draw_bar(-1, -1, -1, 100, 100, 200, 18);
    // Samples near the left end, in the middle and near the right end, since the bar has to be
    // even over its whole width.
    for (int x : {105, 200, 295}) {
        uint32_t c = headless::back_pixel(x, 110);
        // At opacity 100 over black this is red 1 and blue 100.
        EXPECT_NEAR(red(c), 5 * 100 / 255, 1) << x;
        EXPECT_NEAR(blue(c), 255 * 100 / 255, 2) << x;
    }
    EXPECT_EQ(headless::back_pixel(300, 110), 0u);
}

TEST_F(WindowFrames, TintedBarTakesBarWordsAndSubtracts) {
    headless::fill_back(0xC8C8C8);
    draw_tinted_bar(-1, 150, BLEND_KIND_SUB, 0, 0, 1024, 768);
    // A back of 200 less 150 leaves 50, both in the middle and close to the corner of the
    // full-screen bar.
    EXPECT_NEAR(red(headless::back_pixel(500, 400)), 200 - 150, 2);
    EXPECT_NEAR(red(headless::back_pixel(5, 5)), 200 - 150, 2);
    headless::fill_back(0);
    g_settings[SETTING_BAR_ALPHA] = 200;
    // Here the tint is given and the opacity is -1, so 200 is taken from the setting and added to
    // black as pure red.
    draw_tinted_bar(255000000, -1, BLEND_KIND_ADD, 0, 0, 100, 20);
    uint32_t c = headless::back_pixel(50, 10);
    EXPECT_NEAR(red(c), 200, 2);
    EXPECT_EQ(green(c), 0);
}

TEST_F(WindowFrames, BalloonGrowsFromTheSideOfItsStyle) {
    // Step 0, style 20: 12 % of a 200 x 100 box at its right end, vertically centred.
    draw_balloon_frame(0, 20, 100, 100, 200, 100);
    EXPECT_GT(red(headless::back_pixel(280, 150)), 0);  // 276 .. 299 x 144 .. 155
    // Just left of column 276 and, in the next check, just above row 144: the small box must not
    // reach either pixel.
    EXPECT_EQ(headless::back_pixel(274, 150), 0u);
    EXPECT_EQ(headless::back_pixel(280, 142), 0u);

    headless::fill_back(0);
    draw_balloon_frame(15, 0, 100, 100, 200, 100);  // 28 %: 56 x 28, centred
    EXPECT_GT(red(headless::back_pixel(200, 150)), 0);
    // A width of 56 centred on 200 starts at 200 - 28 = 172, so 171 is still outside and 173
    // inside.
    EXPECT_EQ(headless::back_pixel(171, 150), 0u);
    EXPECT_GT(red(headless::back_pixel(173, 150)), 0);

    headless::fill_back(0);
    // Neither step 7 with style 0 nor step 6 with style 2 may paint the centre of the box; both
    // calls share one check because the expected result is black.
    draw_balloon_frame(7, 0, 100, 100, 200, 100);
    draw_balloon_frame(6, 2, 100, 100, 200, 100);
    EXPECT_EQ(headless::back_pixel(200, 150), 0u);
}

TEST_F(WindowFrames, OpenBalloonDrawsItsPiecesOrTheWholePicture) {
    // The pieces skin is red and the whole-picture skin green, so the colour of the corner shows
    // that style 0 took the pieces and style 1 below the whole picture.
    draw_balloon_frame(6, 0, 100, 100, 200, 100);
    uint32_t corner = headless::back_pixel(101, 101);
    EXPECT_GT(red(corner), 150);
    EXPECT_EQ(green(corner), 0);
    headless::fill_back(0);
    draw_balloon_frame(6, 1, 100, 100, 200, 100);
    EXPECT_GT(green(headless::back_pixel(101, 101)), 150);
    // The far corner is green too, so the 10 x 10 picture is stretched over the full 200 x 100
    // box.
    EXPECT_GT(green(headless::back_pixel(298, 198)), 150);
}

TEST_F(WindowFrames, FourteenPixelFrameLaysItsPiecesOut) {
    draw_frame_14px(0, 255, BLEND_KIND_TRANS, 100, 100, 300, 200);
    EXPECT_EQ(headless::back_pixel(100, 100), 0xFF0000u);
    EXPECT_EQ(headless::back_pixel(399, 299), 0xFF0000u);
    // The right-hand corner starts at 100 + 300 - 14 = 386; red here shows that it is neither
    // scaled nor shifted.
    EXPECT_EQ(headless::back_pixel(386, 100), 0xFF0000u);
    EXPECT_EQ(headless::back_pixel(250, 105), 0x00FF00u);  // top edge
    EXPECT_EQ(headless::back_pixel(105, 200), 0x00FF00u);  // left edge
    EXPECT_EQ(headless::back_pixel(250, 200), 0u);         // inside left as it is
    EXPECT_EQ(headless::back_pixel(400, 300), 0u);
}

TEST_F(WindowFrames, PanelUsesTheSecondWindowTint) {
    draw_panel(100, 100, 100, 40);
    // 105 * 220 / 255 gives 90. The tint of 155 used by draw_window would give 133, so the two
    // tints cannot be confused.
    EXPECT_NEAR(red(headless::back_pixel(150, 120)), 105 * 220 / 255, 3);
    EXPECT_NEAR(red(headless::back_pixel(100, 100)), 105 * 220 / 255, 3);
}
