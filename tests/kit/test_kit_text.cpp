// Shift-JIS text: measuring, drawing and conversion.
#include <gtest/gtest.h>

#include "core/kit_core.h"
#include "kit_headless.h"

namespace {

// Counts the non-zero pixels of a half-open rectangle: x2 and y2 are left out, so two neighbouring
// cells that share an edge never count a column twice.
int lit_pixels(int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x) n += headless::back_pixel(x, y) != 0;
    return n;
}

class KitText : public ::testing::Test {
  protected:
    // The drawing test counts pixels without filling the back screen first, so it relies on this
    // reset to start from zero pixels.
    void SetUp() override { headless::reset(); }
};

}  // namespace

TEST_F(KitText, SixGameFontsMeasureFullAndHalfWidth) {
    struct Font {
        int size, thickness, type;
    } fonts[] = {
        {14, 0, DX_FONTTYPE_ANTIALIASING}, {10, 1, DX_FONTTYPE_NORMAL}, {20, 2, DX_FONTTYPE_ANTIALIASING},
        {25, 1, DX_FONTTYPE_ANTIALIASING}, {8, 0, DX_FONTTYPE_NORMAL},  {12, 0, DX_FONTTYPE_ANTIALIASING},
    };
    for (const Font& f : fonts) {
        int h = CreateFontToHandle(nullptr, f.size, f.thickness, f.type);
        ASSERT_GT(h, 0);
        int a = GetDrawStringWidthToHandle("あ", -1, h);
        EXPECT_GT(a, 0) << f.size;
        // The full width may miss the nominal size by one pixel, so the sums below use the
        // measured value and not f.size.
        EXPECT_NEAR(a, f.size, 1) << f.size;
        // "表" and "ソ" end in 0x5C: each is one full-width character, not a backslash.
        EXPECT_EQ(GetDrawStringWidthToHandle("表ソ", -1, h), 2 * a) << f.size;
        int one = GetDrawStringWidthToHandle("A", -1, h);
        EXPECT_GT(one, 0);
        EXPECT_EQ(GetDrawStringWidthToHandle("AあA", -1, h), 2 * one + a);
        // A length in bytes; a cut lead byte does not count.
        EXPECT_EQ(GetDrawStringWidthToHandle("あいう", 4, h), 2 * a);
        // Three bytes hold one whole character and the lead byte of the next, so the width is that
        // of one character; four bytes hold two.
        EXPECT_EQ(GetDrawStringWidthToHandle("あいう", 3, h), a);
        EXPECT_EQ(GetDrawStringWidthToHandle("", -1, h), 0);
    }
    // An invalid handle gives -1, which stays distinct from the 0 of an empty string. Handle 0 is
    // invalid as well.
    EXPECT_EQ(GetDrawStringWidthToHandle("あ", -1, -1), -1);
    EXPECT_EQ(GetDrawStringWidthToHandle("あ", -1, 0), -1);
}

TEST_F(KitText, DrawsTrailBackslashCharactersAsThemselves) {
    if (!kit_font_file_found()) GTEST_SKIP() << "no Japanese font installed";
    int font = CreateFontToHandle(nullptr, 20, 0, DX_FONTTYPE_NORMAL);
    int a = GetDrawStringWidthToHandle("あ", -1, font);
    // Each character drawn alone, then together: the second cell of "表ソ" must hold
    // exactly what "ソ" alone draws, so the 0x5C trail byte was not taken as a backslash.
    DrawStringToHandle(0, 0, "表", GetColor(255, 255, 255), font);
    DrawStringToHandle(0, 40, "ソ", GetColor(255, 255, 255), font);
    DrawStringToHandle(0, 80, "表ソ", GetColor(255, 255, 255), font);
    // The three lines start 40 rows apart and each count covers 30 rows, so no line's pixels enter
    // another's count.
    int hyou = lit_pixels(0, 0, a, 30), so = lit_pixels(0, 40, a, 70);
    EXPECT_GT(hyou, 20);
    EXPECT_GT(so, 10);
    // If both characters came out as the same substitute glyph, the comparisons below would hold
    // without proving anything.
    EXPECT_NE(hyou, so);
    EXPECT_EQ(lit_pixels(0, 80, a, 110), hyou);
    EXPECT_EQ(lit_pixels(a, 80, 2 * a, 110), so);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < a; ++x) {
            // Equal counts could still hide different shapes, so both cells are also compared
            // pixel by pixel with the characters drawn alone.
            EXPECT_EQ(headless::back_pixel(x, y), headless::back_pixel(x, 80 + y));
            EXPECT_EQ(headless::back_pixel(x, 40 + y), headless::back_pixel(a + x, 80 + y));
        }
    EXPECT_EQ(lit_pixels(2 * a, 0, 100, 120), 0);
}

TEST_F(KitText, TextTakesColourAndStaysInsideDrawArea) {
    if (!kit_font_file_found()) GTEST_SKIP() << "no Japanese font installed";
    int font = CreateFontToHandle(nullptr, 14, 0, DX_FONTTYPE_ANTIALIASING);
    DrawStringToHandle(10, 10, "■", GetColor(255, 0, 0), font);
    bool red = false;
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x) {
            uint32_t c = headless::back_pixel(x, y);
            // Holds for the smoothed edges too: they may be darker red, but no green or blue may
            // appear.
            EXPECT_EQ(c & 0x00FFFF, 0u);
            red = red || c == 0xFF0000;
        }
    EXPECT_TRUE(red);
    headless::fill_back(0);
    // The right edge is exclusive: text starting at x = 10 keeps only columns 10 to 14.
    SetDrawArea(0, 0, 15, 768);
    DrawStringToHandle(10, 10, "■■■", GetColor(255, 255, 255), font);
    // Back to the full area, or a stray drawing beyond column 14 would be clipped and missed by
    // the last count.
    SetDrawArea(0, 0, 1024, 768);
    EXPECT_GT(lit_pixels(10, 0, 15, 40), 0);
    EXPECT_EQ(lit_pixels(15, 0, 100, 40), 0);
    // Deleted or invalid fonts draw nothing.
    DeleteFontToHandle(font);
    headless::fill_back(0);
    EXPECT_EQ(DrawStringToHandle(10, 10, "■", GetColor(255, 255, 255), font), -1);
    EXPECT_EQ(DrawStringToHandle(10, 10, "■", GetColor(255, 255, 255), -1), -1);
    EXPECT_EQ(lit_pixels(0, 0, 60, 60), 0);
}

TEST_F(KitText, ShiftJisConvertsBothWays) {
    EXPECT_EQ(kit_sjis_to_utf8("表ソあA"), std::string(reinterpret_cast<const char*>(u8"表ソあA")));
    EXPECT_EQ(kit_utf8_to_sjis(reinterpret_cast<const char*>(u8"表ソあA")), std::string("表ソあA"));
    // 0x82 is the lead byte of "あ" (0x82 0xA0); without its trail byte it becomes a single
    // question mark.
    EXPECT_EQ(kit_sjis_to_utf8("\x82"), "?");  // cut character
}
