// The sprite builder on tiny palette bitmaps written into a temporary game folder: layer
// order, the hat's cut-out and hidden head, palette recolouring with its defaults, clamps
// and grey, missing files; the visibility policy and the hidden stats of strangers. The
// frames of three characters of the sample world are saved as a PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "characters/sprites.h"
#include "kit_headless.h"
#include "program/world_setup.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/field.h"
#include "support/temp_game_folder.h"

namespace {

namespace fs = std::filesystem;

uint32_t palette_colour(int i) {
    return (uint32_t(i) << 16) | (uint32_t(255 - i) << 8) | uint32_t((i * 7) % 256);
}

void write_bmp8(const std::string& path, int w, int h, const std::vector<uint8_t>& codes) {
    fs::create_directories(fs::path(path).parent_path());
    const int stride = (w + 3) / 4 * 4;
    const uint32_t offset = 14 + 40 + 256 * 4;
    const uint32_t size = offset + uint32_t(stride) * h;
    std::vector<uint8_t> out(size, 0);
    auto put32 = [&](int at, uint32_t v) {
        for (int k = 0; k < 4; ++k) out[at + k] = uint8_t(v >> (8 * k));
    };
    out[0] = 'B';
    out[1] = 'M';
    put32(2, size);
    put32(10, offset);
    put32(14, 40);
    put32(18, uint32_t(w));
    put32(22, uint32_t(h));
    out[26] = 1;
    out[28] = 8;
    put32(46, 256);
    for (int i = 0; i < 256; ++i) {
        const uint32_t c = palette_colour(i);
        out[54 + i * 4] = uint8_t(c);
        out[55 + i * 4] = uint8_t(c >> 8);
        out[56 + i * 4] = uint8_t(c >> 16);
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out[offset + (h - 1 - y) * stride + x] = codes[y * w + x];
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), out.size());
}

// A 48 x 48 part with the given pixels set and everything else "no pixel".
void write_part(const std::string& path, std::initializer_list<std::array<int, 3>> pixels) {
    std::vector<uint8_t> codes(48 * 48, SPRITE_NO_PIXEL);
    for (const auto& p : pixels) codes[p[1] * 48 + p[0]] = uint8_t(p[2]);
    write_bmp8(path, 48, 48, codes);
}

class Sprites : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        g_quit_requested = 0;
        std::memset(g_characters, 0, sizeof g_characters);
        std::memset(g_sprite_colours, 0, sizeof g_sprite_colours);
        std::memset(g_sprites_loaded, 0, sizeof g_sprites_loaded);
        std::memset(g_character_sprites, 0, sizeof g_character_sprites);
        // The canvas: code 120 everywhere, group colours at (0..3, 0) of frame 0.
        std::vector<uint8_t> canvas(48 * 48 * SPRITE_FRAMES, 120);
        canvas[0] = 1;  // group 0, reference (100 %)
        canvas[1] = 0;  // group 0, 130 %
        canvas[2] = 4;  // group 0, 70 %
        canvas[3] = 6;  // group 1, reference
        write_bmp8("gdata/ky000.bmp", 48, 48 * SPRITE_FRAMES, canvas);
        CharacterRecord& c = g_characters[C];
        c.state = CHARACTER_STATE_NORMAL;
        c.appearance = 2 * 1000000 + 1 * 1000 + 3;  // head 2, body 1, eye 3
    }
    uint32_t pixel(int frame, int x, int y) {
        return headless::graph_pixel(g_character_sprites[C][frame], x, y);
    }

    static constexpr int C = 7;
    test_support::TempGameFolder folder_{};
};

TEST_F(Sprites, LayersInTheirOrderWithHatCutOutAndHiddenHead) {
    write_part("gdata/kg/kgb001/bodyA00.bmp", {{10, 10, 100}, {11, 10, 100}, {12, 10, 100}});
    write_part("gdata/kg/kgh002/headA00.bmp", {{10, 10, 101}, {13, 10, 101}});
    write_part("gdata/kg/kge003/eyeA00.bmp", {{13, 10, 102}});
    write_part("gdata/kg/kgx005/hatA00.bmp", {{11, 10, SPRITE_HAT_CUT_OUT}});
    // Set C: the head lies below the body; frame 14 lays its body again in the patch.
    write_part("gdata/kg/kgh002/headC00.bmp", {{20, 20, 101}});
    write_part("gdata/kg/kgb001/bodyC00.bmp", {{20, 20, 100}});
    write_part("gdata/kg/kge003/eyeB00.bmp", {{21, 20, 102}});
    write_part("gdata/kg/kgb001/bodyC06.bmp", {{30, 20, 100}});
    write_part("gdata/kg/kgx005/hatC06.bmp", {{30, 20, 103}});
    g_characters[C].appearance2 = 5 * 1000000;  // hat 5, no accessory

    build_character_sprites(C);
    ASSERT_EQ(g_sprites_loaded[C], 1);
    EXPECT_EQ(pixel(0, 10, 10), palette_colour(101));  // head over body
    EXPECT_EQ(pixel(0, 12, 10), palette_colour(100));
    EXPECT_EQ(pixel(0, 13, 10), palette_colour(102));              // eyes over head
    EXPECT_EQ(pixel(0, 11, 10), palette_colour(SPRITE_NO_PIXEL));  // cut out by the hat
    EXPECT_EQ(pixel(0, 20, 20), palette_colour(120));              // the canvas where no part draws
    EXPECT_EQ(pixel(8, 20, 20), palette_colour(100));              // set C: body over head
    EXPECT_EQ(pixel(8, 21, 20), palette_colour(102));              // eyes of set C come from eyeB
    EXPECT_EQ(pixel(14, 30, 20), palette_colour(100));             // frame 14: body again over the hat

    // Hat 2 hides the head altogether.
    write_part("gdata/kg/kgx002/hatA00.bmp", {});
    g_characters[C].appearance2 = 2 * 1000000;
    build_character_sprites(C);
    EXPECT_EQ(pixel(0, 10, 10), palette_colour(100));
    EXPECT_EQ(pixel(0, 11, 10), palette_colour(100));
}

TEST_F(Sprites, RecolouringWithDefaultsClampsAndGrey) {
    auto rgb = [](int r, int g, int b) { return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); };
    g_sprite_colours[C][14] = 77;
    build_character_sprites(C);
    // Unchosen groups take the canvas colours and keep them.
    const uint32_t ref0 = palette_colour(1), ref1 = palette_colour(6);
    EXPECT_EQ(g_sprite_colours[C][0],
              int(ref0 >> 16) * 1000000 + int((ref0 >> 8) & 255) * 1000 + int(ref0 & 255));
    EXPECT_EQ(g_sprite_colours[C][1],
              int(ref1 >> 16) * 1000000 + int((ref1 >> 8) & 255) * 1000 + int(ref1 & 255));
    EXPECT_EQ(g_sprite_colours[C][14], 77);
    EXPECT_EQ(pixel(0, 1, 0), palette_colour(0));  // the shades stay the canvas's own

    // A chosen colour is applied with the shades; a light one clamps, a dark one is never black.
    g_sprite_colours[C][0] = 200200200;
    build_character_sprites(C);
    EXPECT_EQ(pixel(0, 0, 0), rgb(200, 200, 200));
    EXPECT_EQ(pixel(0, 1, 0), rgb(255, 255, 255));
    EXPECT_EQ(pixel(0, 2, 0), rgb(140, 140, 140));
    g_sprite_colours[C][0] = 1000;  // (0, 1, 0): 0 at 70 %
    build_character_sprites(C);
    EXPECT_EQ(pixel(0, 2, 0), rgb(1, 1, 1));

    // Petrified: grey in every group, also the unchosen ones.
    g_characters[C].grey_sprite = 1;
    g_sprite_colours[C][0] = 200100050;
    build_character_sprites(C);
    EXPECT_EQ(pixel(0, 0, 0), rgb(50, 50, 50));
    const uint32_t r1 = palette_colour(6);
    const int m = std::min({int(r1 >> 16), int((r1 >> 8) & 255), int(r1 & 255)});
    EXPECT_EQ(pixel(0, 3, 0), rgb(m, m, m));
}

TEST_F(Sprites, MissingCanvasLeavesEmptyFramesMarkedLoadedAndFreeingWorks) {
    fs::remove("gdata/ky000.bmp");
    build_character_sprites(C);
    EXPECT_EQ(g_sprites_loaded[C], 1);
    EXPECT_EQ(g_character_sprites[C][0], 0);
    free_character_sprites(C);
    EXPECT_EQ(g_sprites_loaded[C], 0);
    free_character_sprites(C);  // nothing loaded: nothing happens
    // The quit flag builds nothing.
    g_quit_requested = 1;
    build_character_sprites(C);
    EXPECT_EQ(g_sprites_loaded[C], 0);
    g_quit_requested = 0;
}

TEST_F(Sprites, VisibilityPolicyByMapDistanceAndLeadership) {
    const int live_before = headless::live_graph_count();
    g_player = 1;
    auto put = [](int c, int location, int party) {
        g_characters[c].state = CHARACTER_STATE_NORMAL;
        g_characters[c].location = location;
        g_characters[c].party = party;
    };
    std::memset(g_parties, 0, sizeof g_parties);
    put(1, 100 + 100 * 1024, 1);
    g_parties[1].members[0] = 1;
    put(2, 100 + 399 * 1024, 2);          // leader 299 cells away
    put(3, 100 + 400 * 1024, 3);          // leader 300 cells away
    put(4, 101 + 100 * 1024, 2);          // a member of another party beside the player
    put(5, 1000000 + 60 * 10000 + 5, 5);  // on an area map
    g_sprites_loaded[5] = 0;
    g_characters[C].state = 0;
    refresh_visible_sprites();
    EXPECT_EQ(g_sprites_loaded[1], 1);
    EXPECT_EQ(g_sprites_loaded[2], 1);
    EXPECT_EQ(g_sprites_loaded[3], 0);
    EXPECT_EQ(g_sprites_loaded[4], 0);
    EXPECT_EQ(g_sprites_loaded[5], 0);
    EXPECT_EQ(g_sprites_loaded[SOLDIER_FIGURE_CHARACTER], 1);
    // The player moves onto the area map: the world leaders lose their frames.
    g_characters[1].location = 1000000 + 60 * 10000 + 900;
    refresh_visible_sprites();
    EXPECT_EQ(g_sprites_loaded[2], 0);
    EXPECT_EQ(g_sprites_loaded[5], 1);
    free_all_sprites();
    EXPECT_EQ(g_sprites_loaded[SOLDIER_FIGURE_CHARACTER], 0);
    EXPECT_EQ(headless::live_graph_count(), live_before);
}

// The 23 frames of three characters of the sample world, one row each.
TEST(SpriteSheet, ThreeCharactersOfTheSampleWorld) {
    headless::reset();
    const fs::path build = fs::current_path();
    if (!fs::exists(build / "game" / "mdata")) GTEST_FAIL() << "no sample world";
    fs::current_path(build / "game");
    start_new_world();
    g_quit_requested = 0;
    SetDrawScreen(DX_SCREEN_BACK);
    headless::fill_back(0x303040);
    const int characters[3] = {1, 16, 30};
    for (int row = 0; row < 3; ++row) {
        const int c = characters[row];
        build_character_sprites(c);
        ASSERT_EQ(g_sprites_loaded[c], 1);
        for (int f = 0; f < SPRITE_FRAMES; ++f)
            DrawGraph(8 + (f % 12) * 84, 20 + row * 250 + (f / 12) * 110, g_character_sprites[c][f], TRUE);
        // Something of the character is drawn in its standing frame.
        int lit = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
                if (headless::graph_pixel(g_character_sprites[c][3], x, y) != 0) ++lit;
        EXPECT_GT(lit, 100) << c;
    }
    fs::current_path(build);
    fs::create_directories(build / "screens");
    EXPECT_TRUE(headless::save_back_png((build / "screens" / "sprite_frames.png").string().c_str()));
    free_all_sprites();
}

}  // namespace
