// Picture files are judged by their header before decoding: a damaged size field is refused
// at once instead of making the decoder allocate gigabytes; valid pictures still load.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/kit_core.h"
#include "kit_headless.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Builds small BMP and PNG images in memory, damages chosen header fields and checks which ones
// are accepted. The byte writers and builders feed two kinds of test: some pass the header and a
// stated file size straight to the check, others write whole files and load them through LoadGraph
// and LoadSoftImage. A last test runs the check over the sample world's files when they are
// present, so that tightening a limit cannot silently shut out real pictures.
void put32(Bytes& v, size_t at, uint32_t x) {
    if (v.size() < at + 4) v.resize(at + 4);
    for (int i = 0; i < 4; ++i) v[at + i] = static_cast<unsigned char>(x >> (8 * i));
}
// PNG stores its numbers high byte first, the reverse of BMP: 640 is written as 00 00 02 80.
void put32be(Bytes& v, size_t at, uint32_t x) {
    if (v.size() < at + 4) v.resize(at + 4);
    for (int i = 0; i < 4; ++i) v[at + i] = static_cast<unsigned char>(x >> (24 - 8 * i));
}

// A whole uncompressed BMP: 40-byte info header, `bits` per pixel (8 with a 256-entry
// palette), rows of zeros.
Bytes make_bmp(int w, int h, int bits) {
    const int colours = bits == 8 ? 256 : 0;
    // 14 bytes of file header plus 40 of info header make 54; the 8-bit palette adds 256 * 4,
    // putting the pixels at 1078.
    const int offset = 54 + colours * 4;
    // BMP rows are padded to a multiple of four bytes: 3 pixels at 8 bits take 4 bytes, 2 pixels
    // at 24 bits take 8.
    const int stride = (w * bits + 31) / 32 * 4;
    // A negative height marks rows stored top-down, so the buffer is sized by its magnitude while
    // the header keeps the sign.
    const int rows = h < 0 ? -h : h;
    Bytes v(static_cast<size_t>(offset + stride * rows), 0);
    v[0] = 'B';
    v[1] = 'M';
    put32(v, 2, static_cast<uint32_t>(v.size()));
    put32(v, 10, static_cast<uint32_t>(offset));
    put32(v, 14, 40);
    put32(v, 18, static_cast<uint32_t>(w));
    put32(v, 22, static_cast<uint32_t>(h));
    v[26] = 1;
    v[28] = static_cast<unsigned char>(bits);
    put32(v, 46, static_cast<uint32_t>(colours));
    for (int i = 0; i < colours; ++i)
        v[54 + 4 * i] = v[55 + 4 * i] = v[56 + 4 * i] = static_cast<unsigned char>(i);
    return v;
}

// The first 33 bytes of a PNG: signature and IHDR of the given size.
Bytes png_head(uint32_t w, uint32_t h) {
    Bytes v = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // Signature 8, length 4, type 4, IHDR data 13 and checksum 4 add up to 33. The checksum stays
    // zero, so the header check must not depend on it.
    v.resize(33, 0);
    put32be(v, 16, w);
    put32be(v, 20, h);
    v[24] = 8;
    v[25] = 2;
    return v;
}

// At most 64 bytes are handed over, and the file size is passed separately so a case can claim a
// size its bytes do not have.
bool acceptable(const Bytes& head, uint64_t file_size) {
    return kit_picture_header_acceptable(head.data(), std::min<size_t>(head.size(), 64), file_size);
}

TEST(KitPictureLimits, HeaderDecidesBeforeDecoding) {
    const Bytes ok = make_bmp(2, 2, 24);
    // Only the width field changes; the file stays at 54 + 2 * 8 = 70 bytes, far too few for the
    // rows it now claims.
    Bytes wide = ok;  // the damaged gdata picture: width 16,024,097
    put32(wide, 18, 16024097);
    Bytes int_min = ok;
    // This is INT_MIN when read as signed, a height whose magnitude does not fit in an int.
    put32(int_min, 22, 0x80000000u);
    Bytes top_down = make_bmp(2, -2, 24);
    Bytes zero_width = ok;
    put32(zero_width, 18, 0);
    Bytes rle8 = make_bmp(4, 4, 8);
    put32(rle8, 30, 1);  // RLE8: rows not checked against the file, the pixel count is
    Bytes rle_huge = rle8;
    put32(rle_huge, 18, 8192);
    put32(rle_huge, 22, 8192);  // 64 M pixels, four times the limit
    // 4096 * 4096 is 16,777,216 pixels, exactly the limit, and must still be accepted.
    Bytes rle_at_limit = rle8;
    put32(rle_at_limit, 18, 4096);
    put32(rle_at_limit, 22, 4096);

    // Each refused row isolates one reason. The 16385 x 1 PNG has few pixels, so it is the length
    // of a side that rules it out; the file past 64 MB has a perfectly good header.
    struct Case {
        const char* name;
        Bytes head;
        uint64_t file_size;
        bool accepted;
    } cases[] = {
        {"valid 24-bit BMP", ok, ok.size(), true},
        {"top-down rows", top_down, top_down.size(), true},
        {"width 16,024,097", wide, wide.size(), false},
        {"height INT_MIN", int_min, int_min.size(), false},
        {"width 0", zero_width, zero_width.size(), false},
        {"rows missing from the file", ok, ok.size() - 8, false},
        {"RLE picture within the limit", rle_at_limit, rle_at_limit.size(), true},
        {"RLE picture past the pixel limit", rle_huge, rle_huge.size(), false},
        {"file past 64 MB", ok, (64u << 20) + 1, false},
        {"PNG 640 x 480", png_head(640, 480), 5000, true},
        {"PNG 16385 wide", png_head(16385, 1), 5000, false},
        {"PNG 0 high", png_head(16, 0), 5000, false},
        {"PNG 4294967295 wide", png_head(0xFFFFFFFFu, 16), 5000, false},
        {"neither BMP nor PNG", Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}, 10, false},
        {"a few bytes of BMP", Bytes{'B', 'M', 0, 0}, 4, false},
    };
    // The case name is attached so a failure in the loop says which row broke.
    for (const Case& c : cases) EXPECT_EQ(acceptable(c.head, c.file_size), c.accepted) << c.name;
}

class KitPictureFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        // The process id in the name keeps test processes running side by side out of each other's
        // files.
        dir_ = fs::temp_directory_path() / ("kit_limits_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string write(const char* name, const Bytes& bytes) {
        const std::string path = (dir_ / name).string();
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    fs::path dir_;
};

TEST_F(KitPictureFiles, DamagedSizesAreRefusedByBothReaders) {
    // The undamaged picture goes first: it shows that the refusals below come from the altered
    // field and not from the builder.
    const std::string good = write("good.bmp", make_bmp(3, 2, 8));
    const int g = LoadGraph(good.c_str());
    ASSERT_NE(g, -1);
    int w = 0, h = 0;
    GetGraphSize(g, &w, &h);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_NE(LoadSoftImage(good.c_str()), -1);

    Bytes wide = make_bmp(3, 2, 8);
    put32(wide, 18, 16024097);
    // The string returned by write lives until the end of the full expression, so c_str() stays
    // valid during the load.
    EXPECT_EQ(LoadGraph(write("wide.bmp", wide).c_str()), -1);
    EXPECT_EQ(LoadSoftImage(write("wide.bmp", wide).c_str()), -1);

    Bytes int_min = make_bmp(3, 2, 8);
    put32(int_min, 22, 0x80000000u);  // no positive height to turn it into
    EXPECT_EQ(LoadGraph(write("int_min.bmp", int_min).c_str()), -1);
    EXPECT_EQ(LoadSoftImage(write("int_min.bmp", int_min).c_str()), -1);
}

// Every picture of the sample world passes the header check (none is refused by mistake).
TEST(KitPictureLimits, SamplePicturesAllPass) {
    // The path is relative to the working directory, so the test must be started from the project
    // root to find the pictures; elsewhere it skips instead of failing.
    const fs::path gdata = fs::current_path() / "game" / "gdata";
    if (!fs::exists(gdata)) GTEST_SKIP() << "no sample world under " << gdata;
    int checked = 0;
    for (const auto& e : fs::recursive_directory_iterator(gdata)) {
        if (!e.is_regular_file()) continue;
        Bytes head(64, 0);
        std::ifstream f(e.path(), std::ios::binary);
        f.read(reinterpret_cast<char*>(head.data()), 64);
        // Files shorter than 64 bytes are trimmed to what was really read, so the zero filling is
        // not judged as header.
        head.resize(static_cast<size_t>(f.gcount()));
        EXPECT_TRUE(acceptable(head, e.file_size())) << e.path();
        ++checked;
    }
    // Without this an empty directory would pass without checking anything.
    EXPECT_GT(checked, 0);
}

}  // namespace
