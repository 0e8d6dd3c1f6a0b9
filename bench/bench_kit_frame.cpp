// Draws a typical field frame on the headless kit and reports frames per second:
// a full-screen picture, 600 map tiles of 32 x 32, 60 rotated 48 x 48 sprites with
// alpha, and 40 lines of text. Goal: 300 frames per second or more on one core.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "kit_headless.h"

namespace {

struct FrameAssets {
    int background = -1;
    int atlas = -1;
    int sprite = -1;
    int font_main = -1;
    int font_small = -1;
};

FrameAssets make_assets() {
    FrameAssets a;
    std::vector<uint32_t> px(1024 * 768);
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x)
            px[y * 1024 + x] = static_cast<uint32_t>((x * 7) ^ (y * 13)) & 0xFFFFFF;
    a.background = headless::make_test_graph_pixels(1024, 768, px);
    // 8 x 8 tiles of 32 x 32, each with a black (transparent) corner.
    std::vector<uint32_t> at(256 * 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            at[y * 256 + x] =
                ((x % 32) < 6 && (y % 32) < 6) ? 0 : (0x203040u + static_cast<uint32_t>(x * 3 + y * 5 * 256));
    a.atlas = headless::make_test_graph_pixels(256, 256, at);
    std::vector<uint32_t> sp(48 * 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            int dx = x - 24, dy = y - 24;
            sp[y * 48 + x] = dx * dx + dy * dy < 22 * 22 ? 0xC08040u + static_cast<uint32_t>(x + y) : 0;
        }
    a.sprite = headless::make_test_graph_pixels(48, 48, sp);
    a.font_main = CreateFontToHandle(nullptr, 14, 0, DX_FONTTYPE_ANTIALIASING);
    a.font_small = CreateFontToHandle(nullptr, 10, 1, DX_FONTTYPE_NORMAL);
    return a;
}

void draw_field_frame(const FrameAssets& a, int frame) {
    SetDrawScreen(DX_SCREEN_BACK);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    DrawExtendGraph(0, 0, 1024, 768, a.background, FALSE);
    // 600 tiles: half cut straight from the atlas, half the way the toolkit's scaled
    // rectangle does it (derive, stretch, delete), some of those tinted.
    for (int i = 0; i < 600; ++i) {
        int x = (i % 30) * 32 + 16, y = (i / 30) * 32 + 96;
        int t = (i * 7 + frame) % 64;
        int sx = (t % 8) * 32, sy = (t / 8) * 32;
        if (i % 2 == 0) {
            DrawRectGraph(x, y, sx, sy, 32, 32, a.atlas, TRUE, FALSE);
        } else {
            if (i % 10 == 1) SetDrawBright(200, 180, 160);
            int d = DerivationGraph(sx, sy, 32, 32, a.atlas);
            DrawExtendGraph(x, y, x + 32, y + 32, d, TRUE);
            DeleteGraph(d);
            SetDrawBright(255, 255, 255);
        }
    }
    // 60 sprites, rotated, alpha 200.
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 200);
    for (int i = 0; i < 60; ++i) {
        double angle = (i * 37 + frame) * 0.0174533;
        DrawRotaGraph3(100 + (i % 10) * 90, 150 + (i / 10) * 80, 24, 24, 1.0, 1.0, angle, a.sprite, TRUE,
                       i % 2);
    }
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    // 40 strings of ten characters; the text box draws one call per character.
    for (int i = 0; i < 40; ++i) {
        const char* text = i % 2 ? "城下町の宿屋で休みますか" : "Vellmora ver.1.4 LV 12";
        if (i < 20) {
            DrawStringToHandle(20 + (i % 4) * 250, 650 + (i / 4) * 20, text, GetColor(255, 255, 255),
                               a.font_main);
        } else {
            const char* p = text;
            int x = 20 + (i % 4) * 250, y = 20 + (i / 4 - 5) * 14;
            while (*p) {
                char unit[3] = {p[0], 0, 0};
                int len = (static_cast<unsigned char>(p[0]) >= 0x81) ? 2 : 1;
                if (len == 2) unit[1] = p[1];
                DrawStringToHandle(x, y, unit, GetColor(255, 255, 200), a.font_small);
                x += GetDrawStringWidthToHandle(unit, len, a.font_small);
                p += len;
            }
        }
    }
    ScreenFlip();
}

void BM_KitFieldFrame(benchmark::State& state) {
    headless::reset();
    FrameAssets a = make_assets();
    int frame = 0;
    draw_field_frame(a, frame++);  // warm the glyph cache
    for (auto _ : state) {
        draw_field_frame(a, frame++);
        benchmark::DoNotOptimize(headless::back_pixel(512, 384));
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_KitFieldFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
