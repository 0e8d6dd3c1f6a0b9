// Pictures, screens and the rasteriser, checked pixel by pixel on the headless back end.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "kit_headless.h"

namespace {

// Draws tiny pictures, boxes and lines with known colours and compares single pixels read back
// from memory with values worked out by hand. A picture is usually made from a colour list, drawn
// through its handle onto the back screen, and read with back_pixel, or with graph_pixel when the
// picture itself is of interest. Blend mode, brightness, draw area and current draw screen are
// global state that stays in force between calls, so a test that changes one puts it back before a
// later draw relies on the default. The fixture's reset separates the tests, and many of them
// count on untouched pixels reading 0.
constexpr uint32_t RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF, WHITE = 0xFFFFFF;

// Packs as 0xRRGGBB, the layout of the colour constants and of the values read back. Components
// are not masked, so each must lie in 0..255 or it spills into its neighbour.
uint32_t rgb(int r, int g, int b) { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b); }
int ch(uint32_t c, int shift) { return int((c >> shift) & 0xFF); }

// Allows a difference of 1 per channel, so blending may round or truncate its fractions. Channels
// are compared separately because a difference of 1 in red would be 65536 in the packed number.
void expect_near_rgb(uint32_t got, int r, int g, int b, const char* what) {
    EXPECT_NEAR(ch(got, 16), r, 1) << what;
    EXPECT_NEAR(ch(got, 8), g, 1) << what;
    EXPECT_NEAR(ch(got, 0), b, 1) << what;
}

class KitGraph : public ::testing::Test {
  protected:
    // The reset comes first so that the black transparent colour is set on the fresh state. Tests
    // that draw with the transparency flag on need exactly this key.
    void SetUp() override {
        headless::reset();
        SetTransColor(0, 0, 0);
    }
};

}  // namespace

// Each blend mode and its parameter, on a picture and on a box (same rule for both).
TEST_F(KitGraph, BlendModesFollowTheirParameter) {
    const int dr = 100, dg = 150, db = 200;  // what is already on screen
    const int sr = 200, sg = 100, sb = 50;   // what is drawn
    // The four formulas are the expected result for one channel: d is on screen, s is drawn, p is
    // 0..255. For red, d 100 and s 200: alpha 128 gives 100 + 100 * 128 / 255, about 150; add 200
    // gives 257, cut to 255; sub 255 gives -100, raised to 0; mul 255 gives 100 * 200 / 255, about
    // 78.
    auto mix = [](int d, int s, int p) { return int(std::lround(d + (s - d) * p / 255.0)); };
    auto add = [](int d, int s, int p) { return std::min(255, int(std::lround(d + s * p / 255.0))); };
    auto sub = [](int d, int s, int p) { return std::max(0, int(std::lround(d - s * p / 255.0))); };
    auto mul = [](int d, int s, int p) { return int(std::lround(d + (d * s / 255.0 - d) * p / 255.0)); };
    // A null f means the formula is picked from the mode in the loop below. The NOBLEND rows must
    // carry their own function, since the switch sends a mode it does not list to mul.
    struct Case {
        int mode, param;
        int (*f)(int, int, int);
    } cases[] = {
        {DX_BLENDMODE_NOBLEND, 255, [](int, int s, int) { return s; }},
        {DX_BLENDMODE_NOBLEND, 10, [](int, int s, int) { return s; }},  // parameter ignored
        {DX_BLENDMODE_ALPHA, 255,
         [](int d, int s, int p) { return int(std::lround(d + (s - d) * p / 255.0)); }},
        {DX_BLENDMODE_ALPHA, 128, nullptr},
        {DX_BLENDMODE_ALPHA, 0, nullptr},
        {DX_BLENDMODE_ADD, 200, nullptr},
        {DX_BLENDMODE_ADD, 255, nullptr},
        {DX_BLENDMODE_SUB, 105, nullptr},
        {DX_BLENDMODE_SUB, 255, nullptr},
        {DX_BLENDMODE_MUL, 255, nullptr},
        {DX_BLENDMODE_MUL, 128, nullptr},
    };
    int pic = headless::make_test_graph(4, 4, rgb(sr, sg, sb));
    for (const Case& c : cases) {
        int (*f)(int, int, int) = c.f;
        if (!f) {
            switch (c.mode) {
                case DX_BLENDMODE_ALPHA: f = mix; break;
                case DX_BLENDMODE_ADD: f = add; break;
                case DX_BLENDMODE_SUB: f = sub; break;
                default: f = mul; break;
            }
        }
        std::string what = "mode " + std::to_string(c.mode) + " param " + std::to_string(c.param);
        headless::fill_back(rgb(dr, dg, db));
        SetDrawBlendMode(c.mode, c.param);
        DrawGraph(10, 10, pic, FALSE);
        DrawBox(20, 20, 24, 24, GetColor(sr, sg, sb), TRUE);
        // Blending is turned off before the next round, and the values drawn above are not
        // affected by it.
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
        expect_near_rgb(headless::back_pixel(11, 11), f(dr, sr, c.param), f(dg, sg, c.param),
                        f(db, sb, c.param), ("picture " + what).c_str());
        expect_near_rgb(headless::back_pixel(21, 21), f(dr, sr, c.param), f(dg, sg, c.param),
                        f(db, sb, c.param), ("box " + what).c_str());
        // The picture covers 10..13 in both directions, so (9, 9) and (14, 14) are the nearest
        // diagonal neighbours. They must keep the background, whatever the mode.
        EXPECT_EQ(headless::back_pixel(9, 9), rgb(dr, dg, db)) << what;
        EXPECT_EQ(headless::back_pixel(14, 14), rgb(dr, dg, db)) << what;
    }
    // Full alpha and no alpha are exact.
    headless::fill_back(rgb(dr, dg, db));
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 255);
    DrawGraph(0, 0, pic, FALSE);
    EXPECT_EQ(headless::back_pixel(0, 0), rgb(sr, sg, sb));
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 0);
    DrawGraph(0, 0, pic, FALSE);
    EXPECT_EQ(headless::back_pixel(0, 0), rgb(sr, sg, sb));
}

TEST_F(KitGraph, BlackIsTransparentOnlyWhenTheDrawAsksForIt) {
    // 2x1: black, then white. Also a near-black (1,1,1) that must stay visible.
    int pic = headless::make_test_graph_pixels(3, 1, {0x000000, WHITE, 0x010101});
    headless::fill_back(BLUE);
    // The same picture is drawn with the flag on and then off: black leaves the blue on row 0 but
    // is painted as 0 on row 1. The key must match exactly, so 0x010101 is drawn in both cases.
    DrawGraph(0, 0, pic, TRUE);
    EXPECT_EQ(headless::back_pixel(0, 0), BLUE);
    EXPECT_EQ(headless::back_pixel(1, 0), WHITE);
    EXPECT_EQ(headless::back_pixel(2, 0), 0x010101u);
    DrawGraph(0, 1, pic, FALSE);
    EXPECT_EQ(headless::back_pixel(0, 1), 0u);
    // The key holds for every kind of draw and under blending.
    headless::fill_back(BLUE);
    // Three columns stretched to six make each one two pixels wide: x 0..1 is the black column and
    // x 2..3 the white, on rows 0 and 1. The draws that follow use rows 2, 3 and 4, so they do not
    // overlap.
    DrawExtendGraph(0, 0, 6, 2, pic, TRUE);
    DrawRectGraph(0, 2, 0, 0, 3, 1, pic, TRUE, TRUE);  // turned: black lands at x 2
    DrawRotaGraph3(0, 3, 0, 0, 1.0, 1.0, 0.0, pic, TRUE, FALSE);
    SetDrawBlendMode(DX_BLENDMODE_ADD, 255);
    DrawGraph(0, 4, pic, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    EXPECT_EQ(headless::back_pixel(0, 0), BLUE);
    EXPECT_EQ(headless::back_pixel(1, 1), BLUE);
    EXPECT_EQ(headless::back_pixel(2, 0), WHITE);
    EXPECT_EQ(headless::back_pixel(2, 2), BLUE);
    EXPECT_EQ(headless::back_pixel(0, 2), 0x010101u);
    EXPECT_EQ(headless::back_pixel(0, 3), BLUE);
    EXPECT_EQ(headless::back_pixel(0, 4), BLUE);
    EXPECT_EQ(headless::back_pixel(1, 4), WHITE);
}

TEST_F(KitGraph, BrightnessTintsPicturesButNotBoxes) {
    int pic = headless::make_test_graph(2, 2, WHITE);
    // Brightness scales each channel by value / 255, so white becomes exactly (128, 255, 0). It
    // applies at the time of the draw, which is why it can be restored before the pixels are read.
    SetDrawBright(128, 255, 0);
    DrawGraph(0, 0, pic, FALSE);
    DrawExtendGraph(10, 0, 14, 4, pic, FALSE);
    DrawBox(20, 0, 22, 2, WHITE, TRUE);
    SetDrawBright(255, 255, 255);
    EXPECT_EQ(headless::back_pixel(0, 0), rgb(128, 255, 0));
    EXPECT_EQ(headless::back_pixel(12, 2), rgb(128, 255, 0));
    EXPECT_EQ(headless::back_pixel(20, 0), WHITE);
}

// A 2x2 picture: red green / blue white.
TEST_F(KitGraph, ExtendGraphStretchesAndFlipsBySwappedCorners) {
    int pic = headless::make_test_graph_pixels(2, 2, {RED, GREEN, BLUE, WHITE});
    DrawExtendGraph(0, 0, 4, 4, pic, FALSE);    // doubled
    // Swapped x corners still cover columns 10..13, with the picture's left edge now at the right:
    // red is at 13 and green at 10. The larger coordinate stays the exclusive one, so column 14 is
    // untouched.
    DrawExtendGraph(14, 0, 10, 4, pic, FALSE);  // mirrored left-right
    DrawExtendGraph(20, 4, 24, 0, pic, FALSE);  // upside down
    DrawExtendGraph(34, 4, 30, 0, pic, FALSE);  // both
    struct Expect {
        int x, y;
        uint32_t c;
    } expects[] = {
        {0, 0, RED},    {1, 1, RED},    {2, 0, GREEN},  {3, 1, GREEN}, {0, 2, BLUE},  {3, 3, WHITE},
        {10, 0, GREEN}, {13, 0, RED},   {10, 3, WHITE}, {13, 3, BLUE}, {20, 0, BLUE}, {23, 0, WHITE},
        {20, 3, RED},   {23, 3, GREEN}, {30, 0, WHITE}, {33, 3, RED},
    };
    for (auto& e : expects) EXPECT_EQ(headless::back_pixel(e.x, e.y), e.c) << e.x << "," << e.y;
    // Right and bottom edges are exclusive.
    EXPECT_EQ(headless::back_pixel(4, 0), 0u);
    EXPECT_EQ(headless::back_pixel(0, 4), 0u);
    EXPECT_EQ(headless::back_pixel(14, 0), 0u);
}

TEST_F(KitGraph, RectGraphCutsTurnsAndClips) {
    int pic = headless::make_test_graph_pixels(4, 1, {RED, GREEN, BLUE, WHITE});
    DrawRectGraph(10, 0, 1, 0, 2, 1, pic, FALSE, FALSE);
    // Turning mirrors the piece that was cut out, not the whole picture before cutting. Columns
    // 1..2 are green, blue, so the result is blue, green; mirroring first would have cut blue,
    // green out of white, blue, green, red and turned nothing else into view.
    DrawRectGraph(10, 1, 1, 0, 2, 1, pic, FALSE, TRUE);
    EXPECT_EQ(headless::back_pixel(10, 0), GREEN);
    EXPECT_EQ(headless::back_pixel(11, 0), BLUE);
    EXPECT_EQ(headless::back_pixel(12, 0), 0u);
    EXPECT_EQ(headless::back_pixel(10, 1), BLUE);
    EXPECT_EQ(headless::back_pixel(11, 1), GREEN);
    // Off the left edge of the screen and of the picture.
    DrawRectGraph(-3, 2, 0, 0, 4, 1, pic, FALSE, FALSE);
    EXPECT_EQ(headless::back_pixel(0, 2), WHITE);
    // Source columns -2 and -1 do not exist, and clipping them must move the destination along
    // with the source. Screen x 0 and 1 stay empty and red lands at x 2; without the shift red
    // would land at x 0.
    DrawRectGraph(0, 3, -2, 0, 4, 1, pic, FALSE, FALSE);  // only source columns 0..1 exist
    EXPECT_EQ(headless::back_pixel(0, 3), 0u);
    EXPECT_EQ(headless::back_pixel(2, 3), RED);
    EXPECT_EQ(headless::back_pixel(3, 3), GREEN);
    // Far outside: nothing happens, nothing breaks.
    DrawRectGraph(5000, -5000, 0, 0, 4, 1, pic, FALSE, TRUE);
    DrawExtendGraph(-100000, -100000, 100000, 100000, pic, TRUE);
    // The four columns are stretched over 200000 pixels, 50000 each. Screen x 512 is 100512 from
    // the left edge, just inside the third column, which is blue, so the source position has to be
    // computed from the unclipped rectangle.
    EXPECT_EQ(headless::back_pixel(512, 384), BLUE);
    // Extreme numbers from a caller: clipped away without overflow.
    const int big = std::numeric_limits<int>::max(), small = std::numeric_limits<int>::min();
    // These draws pass by returning at all. Sums such as big + big and differences such as small -
    // big do not fit an int, so the clipping has to work in a wider type or test before it adds.
    DrawRectGraph(big - 1, big - 1, 0, 0, big, big, pic, FALSE, TRUE);
    DrawRectGraph(small, 0, big, 0, big, 1, pic, FALSE, FALSE);
    DrawExtendGraph(big, big, small, small, pic, FALSE);
    DrawRotaGraph3(0, 0, big, small, 1e12, -1e12, 1e300, pic, TRUE, TRUE);
    // Comparisons with NaN are false, so a check that merely rejects values out of range would let
    // this scale through.
    DrawRotaGraph3(0, 0, 0, 0, std::nan(""), 1.0, 0.0, pic, TRUE, TRUE);
    DrawBox(small, small, big, big, RED, FALSE);
    DrawLine(small, 0, big, 0, RED);
    // Added as int, big + big would typically wrap to -2 and pass a test against the picture's
    // width. The refusal shows that the range check does not depend on that sum.
    EXPECT_EQ(DerivationGraph(big, 0, big, 1, pic), -1);
}

TEST_F(KitGraph, RotaGraph3ScalesAboutItsAnchor) {
    int pic = headless::make_test_graph(64, 64, WHITE);
    // Source point (0, 0) is pinned to (100, 100), and 64 pixels at half scale make 32, so the
    // square covers 100..131 on both axes.
    DrawRotaGraph3(100, 100, 0, 0, 0.5, 0.5, 0.0, pic, FALSE, FALSE);
    for (int v : {100, 131}) {
        EXPECT_EQ(headless::back_pixel(v, 100), WHITE) << v;
        EXPECT_EQ(headless::back_pixel(100, v), WHITE) << v;
    }
    EXPECT_EQ(headless::back_pixel(131, 131), WHITE);
    EXPECT_EQ(headless::back_pixel(132, 100), 0u);
    EXPECT_EQ(headless::back_pixel(100, 132), 0u);
    EXPECT_EQ(headless::back_pixel(99, 100), 0u);
    EXPECT_EQ(headless::back_pixel(100, 99), 0u);
    // Counting the lit pixels finds holes inside the square and strays around it that the edge
    // checks miss. The window reaches beyond the square on all four sides.
    int lit = 0;
    for (int y = 90; y < 140; ++y)
        for (int x = 90; x < 140; ++x) lit += headless::back_pixel(x, y) != 0;
    EXPECT_EQ(lit, 32 * 32);
}

TEST_F(KitGraph, RotaGraph3TurnsClockwiseAndMirrors) {
    // Left half red, right half blue.
    std::vector<uint32_t> px(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) px[y * 32 + x] = x < 16 ? RED : BLUE;
    int pic = headless::make_test_graph_pixels(32, 32, px);
    // acos(-1) is pi, so this is a quarter turn in radians. With y growing downwards a positive
    // angle turns clockwise.
    const double quarter = std::acos(-1.0) / 2;
    DrawRotaGraph3(200, 200, 16, 16, 1.0, 1.0, quarter, pic, FALSE, FALSE);
    EXPECT_EQ(headless::back_pixel(200, 190), RED);  // left went up: clockwise
    EXPECT_EQ(headless::back_pixel(200, 210), BLUE);
    // The mirror is applied before the turn: blue comes to the left and then goes up. Mirroring
    // left to right after the turn would leave red on top, as in the draw before.
    DrawRotaGraph3(300, 200, 16, 16, 1.0, 1.0, quarter, pic, FALSE, TRUE);
    EXPECT_EQ(headless::back_pixel(300, 190), BLUE);
    EXPECT_EQ(headless::back_pixel(300, 210), RED);
    // The anchor is the picture's centre, and doubling the width spreads it 32 pixels to each
    // side, over columns 368..431. The checks sit just inside and just outside those ends.
    DrawRotaGraph3(400, 200, 16, 16, 2.0, 1.0, 0.0, pic, FALSE, FALSE);
    EXPECT_EQ(headless::back_pixel(369, 200), RED);
    EXPECT_EQ(headless::back_pixel(430, 200), BLUE);
    EXPECT_EQ(headless::back_pixel(367, 200), 0u);
    EXPECT_EQ(headless::back_pixel(432, 200), 0u);
}

TEST_F(KitGraph, DrawAreaClipsAndSetDrawScreenResetsIt) {
    SetDrawArea(10, 10, 20, 20);
    DrawBox(0, 0, 1024, 768, WHITE, TRUE);
    DrawLine(0, 15, 100, 15, RED);
    EXPECT_EQ(headless::back_pixel(10, 10), WHITE);
    EXPECT_EQ(headless::back_pixel(19, 19), WHITE);
    EXPECT_EQ(headless::back_pixel(9, 10), 0u);
    EXPECT_EQ(headless::back_pixel(20, 19), 0u);
    EXPECT_EQ(headless::back_pixel(15, 15), RED);
    EXPECT_EQ(headless::back_pixel(25, 15), 0u);
    // Selecting the back screen again, even though it is already current, must drop the draw area.
    // Otherwise the box at (100, 100) would be clipped away.
    SetDrawScreen(DX_SCREEN_BACK);
    DrawBox(100, 100, 101, 101, WHITE, TRUE);
    EXPECT_EQ(headless::back_pixel(100, 100), WHITE);
}

TEST_F(KitGraph, BoxesAndLinesExcludeTheirEnd) {
    // The outline runs over x 10..13 and y 10..12, so (13, 12) is its bottom right corner and (11,
    // 11) its hollow inside.
    DrawBox(10, 10, 14, 13, WHITE, FALSE);  // outline
    EXPECT_EQ(headless::back_pixel(10, 10), WHITE);
    EXPECT_EQ(headless::back_pixel(13, 12), WHITE);
    EXPECT_EQ(headless::back_pixel(11, 11), 0u);
    EXPECT_EQ(headless::back_pixel(14, 12), 0u);
    DrawLine(20, 20, 24, 24, RED);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(headless::back_pixel(20 + i, 20 + i), RED) << i;
    EXPECT_EQ(headless::back_pixel(24, 24), 0u);
    // For a line the excluded end is the second point given, not the larger coordinate: drawn
    // leftwards, it includes x 30 and leaves out x 26.
    DrawLine(30, 30, 26, 30, GREEN);  // right to left
    EXPECT_EQ(headless::back_pixel(30, 30), GREEN);
    EXPECT_EQ(headless::back_pixel(27, 30), GREEN);
    EXPECT_EQ(headless::back_pixel(26, 30), 0u);
    DrawPixel(40, 40, BLUE);
    EXPECT_EQ(headless::back_pixel(40, 40), BLUE);
}

TEST_F(KitGraph, ScreensAreCanvasesAndDerivedPicturesShareTheirPixels) {
    int screen = MakeScreen(64, 32, FALSE);
    ASSERT_GT(screen, 0);
    ASSERT_EQ(SetDrawScreen(screen), 0);
    DrawBox(0, 0, 64, 32, RED, TRUE);
    DrawBox(16, 8, 32, 16, GREEN, TRUE);
    SetDrawScreen(DX_SCREEN_BACK);
    EXPECT_EQ(headless::back_pixel(16, 8), 0u);  // nothing went to the back screen
    // The cut matches the green box exactly, 16 by 8 at (16, 8), so a wrong offset or size would
    // bring red into the corners checked below.
    int sub = DerivationGraph(16, 8, 16, 8, screen);
    ASSERT_GT(sub, 0);
    int w = 0, h = 0;
    GetGraphSize(sub, &w, &h);
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 8);
    DrawGraph(100, 100, sub, FALSE);
    EXPECT_EQ(headless::back_pixel(100, 100), GREEN);
    EXPECT_EQ(headless::back_pixel(115, 107), GREEN);
    EXPECT_EQ(headless::back_pixel(116, 107), 0u);
    // Drawing into the screen later shows through the derived picture: no copy was made.
    SetDrawScreen(screen);
    // Screen pixel (17, 9) is (1, 1) in sub, whose origin is (16, 8).
    DrawPixel(17, 9, BLUE);
    SetDrawScreen(DX_SCREEN_BACK);
    EXPECT_EQ(headless::graph_pixel(sub, 1, 1), BLUE);
    // A derived picture of a derived picture keeps both offsets.
    int subsub = DerivationGraph(1, 1, 2, 2, sub);
    // Its origin is (1, 1) within sub, hence (16 + 1, 8 + 1) = (17, 9) in the screen, the blue
    // pixel.
    EXPECT_EQ(headless::graph_pixel(subsub, 0, 0), BLUE);
    // Deleting the derived pictures leaves the source intact and drawable.
    EXPECT_EQ(DeleteGraph(sub), 0);
    EXPECT_EQ(DeleteGraph(subsub), 0);
    DrawGraph(0, 200, screen, FALSE);
    EXPECT_EQ(headless::back_pixel(0, 200), RED);
    EXPECT_EQ(headless::back_pixel(17, 209), BLUE);
    // Out-of-range derivations are refused.
    EXPECT_EQ(DerivationGraph(60, 0, 8, 8, screen), -1);
    EXPECT_EQ(DerivationGraph(-1, 0, 8, 8, screen), -1);
    EXPECT_EQ(DerivationGraph(0, 0, 0, 8, screen), -1);
}

TEST_F(KitGraph, BackScreenSurvivesFlipAndCanBeCaptured) {
    DrawBox(0, 0, 1024, 768, rgb(10, 20, 30), TRUE);
    DrawBox(500, 300, 510, 310, WHITE, TRUE);
    ScreenFlip();
    EXPECT_EQ(headless::back_pixel(505, 305), WHITE);
    EXPECT_EQ(headless::back_pixel(0, 0), rgb(10, 20, 30));
    int snap = MakeGraph(1024, 768);
    ASSERT_EQ(GetDrawScreenGraph(0, 0, 1024, 768, snap), 0);
    int band = MakeGraph(1024, 564);
    // The corners are given, not a size: rows 86 to 650 exclusive make the 564 rows of band.
    // Screen row 305 is therefore row 219 of the captured picture.
    ASSERT_EQ(GetDrawScreenGraph(0, 86, 1024, 650, band), 0);
    // The screen is painted black first, so the white found afterwards can only have come from the
    // snapshot.
    DrawBox(0, 0, 1024, 768, 0, TRUE);
    DrawRectGraph(0, 0, 0, 0, 1024, 768, snap, FALSE, FALSE);
    EXPECT_EQ(headless::back_pixel(505, 305), WHITE);
    EXPECT_EQ(headless::graph_pixel(band, 505, 305 - 86), WHITE);
    EXPECT_EQ(headless::graph_pixel(band, 0, 0), rgb(10, 20, 30));
    // Saved as a PNG and read back, the back screen is the same.
    std::string png =
        (std::filesystem::temp_directory_path() / ("kit_back_" + std::to_string(::getpid()) + ".png"))
            .string();
    ASSERT_TRUE(headless::save_back_png(png.c_str()));
    int again = LoadGraph(png.c_str(), FALSE);
    // The file goes before the assertion, because a failing ASSERT leaves the test at once and
    // would leave the file behind.
    std::filesystem::remove(png);
    ASSERT_GT(again, 0);
    EXPECT_EQ(headless::graph_pixel(again, 505, 305), WHITE);
    EXPECT_EQ(headless::graph_pixel(again, 1023, 767), rgb(10, 20, 30));
}

TEST_F(KitGraph, HandlesAreNeverZeroOrMinusOneAndDeletedOnesAreInert) {
    EXPECT_EQ(LoadGraph("no\\such\\picture.bmp", FALSE), -1);
    for (int bad : {0, -1, 12345}) {
        // Starting from 7 shows that the failing call itself writes zeros to both sizes.
        int w = 7, h = 7;
        EXPECT_EQ(GetGraphSize(bad, &w, &h), -1);
        EXPECT_EQ(w, 0);
        EXPECT_EQ(h, 0);
        EXPECT_EQ(DrawGraph(0, 0, bad, FALSE), -1);
        EXPECT_EQ(DrawExtendGraph(0, 0, 10, 10, bad, FALSE), -1);
        EXPECT_EQ(DrawRotaGraph3(0, 0, 0, 0, 1, 1, 0, bad, FALSE, FALSE), -1);
        EXPECT_EQ(DeleteGraph(bad), -1);
        EXPECT_EQ(DerivationGraph(0, 0, 1, 1, bad), -1);
        EXPECT_EQ(SetDrawScreen(bad), -1);
    }
    std::vector<int> seen;
    for (int i = 0; i < 50; ++i) {
        int g = MakeGraph(4, 4);
        EXPECT_NE(g, 0);
        EXPECT_NE(g, -1);
        seen.push_back(g);
        // Odd rounds delete their picture, so 25 of the 50 stay alive. The later loop deletes what
        // it makes, which is why the live count below is still 25.
        if (i % 2) DeleteGraph(g);
    }
    int g = headless::make_test_graph(4, 4, WHITE);
    ASSERT_EQ(DeleteGraph(g), 0);
    EXPECT_EQ(DeleteGraph(g), -1);
    EXPECT_EQ(DrawGraph(0, 0, g, FALSE), -1);
    EXPECT_EQ(headless::back_pixel(0, 0), 0u);
    // A new picture in the freed slot gets a different handle; the old one stays dead.
    for (int i = 0; i < 100; ++i) {
        // Making and deleting in turn invites the reuse of a freed slot, so a handle must carry
        // more than the slot's position; otherwise the old g would come to name a new picture.
        int n = MakeGraph(1, 1);
        EXPECT_NE(n, g);
        DeleteGraph(n);
    }
    EXPECT_EQ(GetGraphSize(g, nullptr, nullptr), -1);
    EXPECT_EQ(headless::live_graph_count(), 25);
    // Deleting the screen being drawn on sends drawing back to the back screen.
    int screen = MakeScreen(8, 8, FALSE);
    SetDrawScreen(screen);
    DeleteGraph(screen);
    DrawPixel(1, 1, WHITE);
    EXPECT_EQ(headless::back_pixel(1, 1), WHITE);
}

TEST_F(KitGraph, LoadGraphReadsBmp) {
    std::string dir =
        (std::filesystem::temp_directory_path() / ("kit_graph_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(dir + "/gdata");
    // 2x2 24-bit BMP, bottom-up rows: bottom row blue, white; top row red, green.
    const unsigned char bmp[] = {
        'B', 'M', 70,  0, 0,   0, 0, 0,  0, 0, 54, 0, 0,   0,  40, 0,   0,   0,   2, 0, 0,
        0,   2,   0,   0, 0,   1, 0, 24, 0, 0, 0,  0, 0,   16, 0,  0,   0,   0,   0, 0, 0,
        0,   0,   0,   0, 0,   0, 0, 0,  0, 0, 0,  0, 255, 0,  0,  255, 255, 255, 0, 0,  // blue, white, pad
        0,   0,   255, 0, 255, 0, 0, 0,                                                  // red, green, pad
    };
    FILE* f = std::fopen((dir + "/gdata/pic.bmp").c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(bmp, 1, sizeof bmp, f);
    // Closing flushes the buffered bytes to disk, which has to happen before LoadGraph opens the
    // file.
    std::fclose(f);
    std::string game_path = dir + "\\gdata\\PIC.BMP";  // backslashes and another case
    int g = LoadGraph(game_path.c_str(), FALSE);
    ASSERT_GT(g, 0);
    int w, h;
    GetGraphSize(g, &w, &h);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    // Pixel (0, 0) is the top left one. The file stores its bottom row first, so red here and blue
    // at (0, 1) show that the loader flips the rows; red and blue would also change places if the
    // byte order were read wrongly.
    EXPECT_EQ(headless::graph_pixel(g, 0, 0), RED);
    EXPECT_EQ(headless::graph_pixel(g, 1, 0), GREEN);
    EXPECT_EQ(headless::graph_pixel(g, 0, 1), BLUE);
    EXPECT_EQ(headless::graph_pixel(g, 1, 1), WHITE);
    // A file that is not a picture fails quietly.
    f = std::fopen((dir + "/gdata/bad.bmp").c_str(), "wb");
    std::fputs("not a picture", f);
    std::fclose(f);
    EXPECT_EQ(LoadGraph((dir + "/gdata/bad.bmp").c_str(), FALSE), -1);
    std::filesystem::remove_all(dir);
}
