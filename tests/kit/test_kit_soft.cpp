// Palette soft images: codes and palette survive a round trip through an 8-bit BMP.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "kit_headless.h"

namespace {

// Builds 8-bit BMP files byte by byte, writes them to a temporary directory and loads them as
// palette soft images. The first test follows one picture through its whole life: codes and
// palette are read back, edited, cut into frames as ordinary graphs, and drawn after the soft
// image is gone. The second covers refusals, from files that do not qualify to cuts that do not
// fit. The writers append in file order, so the sequence of calls in the builder is itself the
// header layout.
void put32(std::vector<unsigned char>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<unsigned char>(x >> (8 * i)));
}
void put16(std::vector<unsigned char>& v, uint16_t x) {
    v.push_back(static_cast<unsigned char>(x));
    v.push_back(static_cast<unsigned char>(x >> 8));
}

// An uncompressed 8-bit BMP (bottom-up) with the given codes and a palette where entry i
// is (i, 255 - i, i / 2), except entry 0 which is black.
std::vector<unsigned char> make_bmp8(int w, int h, const std::vector<unsigned char>& codes) {
    // Rounds the row up to four bytes: a width of 3 gives (3 + 3) & ~3 = 4, so one filler byte
    // follows each row.
    int stride = (w + 3) & ~3;
    std::vector<unsigned char> v = {'B', 'M'};
    put32(v, 54 + 1024 + stride * h);
    put32(v, 0);
    put32(v, 54 + 1024);
    put32(v, 40);
    put32(v, w);
    put32(v, h);
    put16(v, 1);
    put16(v, 8);
    put32(v, 0);
    put32(v, stride * h);
    put32(v, 2835);
    put32(v, 2835);
    put32(v, 256);
    put32(v, 0);
    for (int i = 0; i < 256; ++i) {
        // Entry 0 would come out as (0, 255, 0) by the formula; the conditions force it to black
        // so it can serve as the transparent colour later.
        int r = i ? i : 0, g = i ? 255 - i : 0, b = i / 2;
        // BMP palette entries are stored blue, green, red and a reserved byte.
        v.push_back(static_cast<unsigned char>(b));
        v.push_back(static_cast<unsigned char>(g));
        v.push_back(static_cast<unsigned char>(r));
        v.push_back(0);
    }
    // A positive height means the bottom row comes first in the file, so the rows are written from
    // the last to the first.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) v.push_back(codes[y * w + x]);
        for (int x = w; x < stride; ++x) v.push_back(0);
    }
    return v;
}

class KitSoftImage : public ::testing::Test {
  protected:
    std::filesystem::path dir;
    void SetUp() override {
        headless::reset();
        dir = std::filesystem::temp_directory_path() / ("kit_soft_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string write(const char* name, const std::vector<unsigned char>& bytes) {
        std::string p = (dir / name).string();
        FILE* f = std::fopen(p.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return p;
    }
};

}  // namespace

TEST_F(KitSoftImage, RoundTripKeepsCodesAndCutsPicturesThroughThePalette) {
    // 3 x 6: two frames of 3 x 3 stacked; codes chosen to include 0, 239 and 254.
    std::vector<unsigned char> codes = {
        1,  2,  3,  4,   5,  6,  7,  0,  254,  // frame 0
        10, 11, 12, 239, 14, 15, 16, 17, 18,   // frame 1
    };
    std::string path = write("canvas.bmp", make_bmp8(3, 6, codes));
    int soft = LoadSoftImage(path.c_str());
    ASSERT_GT(soft, 0);
    int w, h;
    ASSERT_EQ(GetSoftImageSize(soft, &w, &h), 0);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(GetPixelPalCodeSoftImage(soft, x, y), codes[y * 3 + x]) << x << "," << y;
    // Out of range gives -1, which cannot be confused with a code, since codes run from 0 to 255.
    EXPECT_EQ(GetPixelPalCodeSoftImage(soft, 3, 0), -1);
    EXPECT_EQ(GetPixelPalCodeSoftImage(soft, 0, -1), -1);

    int r, g, b, a;
    ASSERT_EQ(GetPaletteSoftImage(soft, 200, &r, &g, &b, &a), 0);
    EXPECT_EQ(r, 200);
    EXPECT_EQ(g, 55);
    EXPECT_EQ(b, 100);

    // Write codes and recolour entry 5, then cut the two frames.
    EXPECT_EQ(DrawPixelPalCodeSoftImage(soft, 0, 3, 5), 0);
    EXPECT_EQ(DrawPixelPalCodeSoftImage(soft, 9, 9, 5), -1);
    EXPECT_EQ(GetPixelPalCodeSoftImage(soft, 0, 3), 5);
    // Recolouring changes the palette entry and not the stored codes, so pixels holding code 5 in
    // both frames take the new colour. It must come before the cut, where codes are turned into
    // colours.
    ASSERT_EQ(SetPaletteSoftImage(soft, 5, 1, 2, 3, 0), 0);
    GetPaletteSoftImage(soft, 5, &r, &g, &b, &a);
    EXPECT_EQ(r * 10000 + g * 100 + b, 10203);
    EXPECT_EQ(SetPaletteSoftImage(soft, 256, 1, 2, 3, 0), -1);

    int frames[2] = {0, 0};
    // Two frames, one across and two down, 3 x 3 each, use up the 3 x 6 image exactly.
    ASSERT_EQ(CreateDivGraphFromSoftImage(soft, 2, 1, 2, 3, 3, frames), 0);
    ASSERT_GT(frames[0], 0);
    ASSERT_GT(frames[1], 0);
    int fw, fh;
    GetGraphSize(frames[1], &fw, &fh);
    EXPECT_EQ(fw, 3);
    EXPECT_EQ(fh, 3);
    // Pixel (1, 1) of the first frame is codes[1 * 3 + 1], which is 5.
    EXPECT_EQ(headless::graph_pixel(frames[0], 1, 1), 0x010203u);  // code 5, recoloured
    EXPECT_EQ(headless::graph_pixel(frames[0], 1, 2), 0u);         // code 0, black
    EXPECT_EQ(headless::graph_pixel(frames[1], 0, 0), 0x010203u);  // written code 5
    // The source is codes[3 * 3 + 1] = 11, an untouched entry: red 11, green 255 - 11 = 244, blue
    // 11 / 2 = 5.
    EXPECT_EQ(headless::graph_pixel(frames[1], 1, 0), (11u << 16) | (244u << 8) | 5u);

    // The soft image can go; the pictures stay. Black is keyed only when asked.
    EXPECT_EQ(DeleteSoftImage(soft), 0);
    EXPECT_EQ(DeleteSoftImage(soft), -1);
    EXPECT_EQ(GetPixelPalCodeSoftImage(soft, 0, 0), -1);
    // A white background tells the two draws apart: at the black pixel (1, 2) the keyed draw
    // leaves white showing, while the plain draw, shifted by 10, puts black at (11, 2).
    headless::fill_back(0xFFFFFF);
    SetTransColor(0, 0, 0);
    DrawGraph(0, 0, frames[0], TRUE);
    DrawGraph(10, 0, frames[0], FALSE);
    EXPECT_EQ(headless::back_pixel(1, 2), 0xFFFFFFu);
    EXPECT_EQ(headless::back_pixel(11, 2), 0u);
}

TEST_F(KitSoftImage, RefusesWhatItCannotKeepAsCodes) {
    EXPECT_EQ(LoadSoftImage((dir / "missing.bmp").string().c_str()), -1);
    std::vector<unsigned char> bmp = make_bmp8(3, 6, std::vector<unsigned char>(18, 1));
    std::vector<unsigned char> bits24 = bmp;
    // Byte 28 is the low byte of the bits-per-pixel field; at 24 the picture has no codes to keep.
    bits24[28] = 24;
    EXPECT_EQ(LoadSoftImage(write("rgb.bmp", bits24).c_str()), -1);
    // The header still promises 6 rows of 4 bytes, but the last 10 bytes of them are gone.
    std::vector<unsigned char> shorter(bmp.begin(), bmp.end() - 10);
    EXPECT_EQ(LoadSoftImage(write("short.bmp", shorter).c_str()), -1);
    // Cutting more than the image holds fails and leaves every out handle at -1.
    int soft = LoadSoftImage(write("ok.bmp", bmp).c_str());
    ASSERT_GT(soft, 0);
    // Filled with 7 so that finding -1 afterwards proves the failed call wrote to each element.
    int frames[3] = {7, 7, 7};
    // Three frames of height 3 need 9 rows, and the image has 6.
    EXPECT_EQ(CreateDivGraphFromSoftImage(soft, 3, 1, 3, 3, 3, frames), -1);
    for (int f : frames) EXPECT_EQ(f, -1);
    EXPECT_EQ(CreateDivGraphFromSoftImage(-1, 1, 1, 1, 3, 3, frames), -1);
}
