// The cost of a shown frame on the SDL back end: ScreenFlip taking the 1024 x 768 back
// screen to the window (compare with the frame shown before, convert and upload, scale
// in full screen, present). Runs on whatever display SDL finds: the dummy driver
// (SDL_VIDEODRIVER=dummy, software renderer, no display server) or a virtual display
// (xvfb-run -s "-screen 0 1920x1080x24", where full screen scales to 1440 x 1080).
// Set VELLMORA_BENCH_FULLSCREEN=1 to measure full screen instead of a window.
// Goal: at most 1 ms CPU per shown frame on one core.
//
// Cases: a still frame (the title waiting for input), a frame whose every row changed
// (a scrolled map), and a frame where a small box changed (a blinking cursor).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

#include "core/kit_core.h"

namespace {

bool g_up = false;

bool ensure_window(benchmark::State& state) {
    if (!g_up) {
        const char* fs = std::getenv("VELLMORA_BENCH_FULLSCREEN");
        ChangeWindowMode(fs && fs[0] == '1' ? FALSE : TRUE);
        SetGraphMode(1024, 768, 32, 60);
        if (DxLib_Init() != 0) {
            state.SkipWithError("no SDL display (try SDL_VIDEODRIVER=dummy or xvfb-run)");
            return false;
        }
        g_up = true;
        // A busy picture: gradients, so no row equals another.
        uint32_t* px = kit_back_pixels();
        for (int y = 0; y < KIT_SCREEN_H; ++y)
            for (int x = 0; x < KIT_SCREEN_W; ++x)
                px[y * KIT_SCREEN_W + x] =
                    static_cast<uint32_t>(((x * 3) & 0xFF) << 16 | ((y * 5) & 0xFF) << 8 | ((x ^ y) & 0xFF));
        ScreenFlip();
    }
    return true;
}

void label_of_display(benchmark::State& state) {
    const char* driver = SDL_GetCurrentVideoDriver();
    SDL_DisplayMode mode{};
    SDL_GetDesktopDisplayMode(0, &mode);
    const char* renderer = "?";
    SDL_RendererInfo info{};
    for (Uint32 id = 1; id < 8; ++id) {
        SDL_Window* w = SDL_GetWindowFromID(id);
        SDL_Renderer* r = w ? SDL_GetRenderer(w) : nullptr;
        if (r && SDL_GetRendererInfo(r, &info) == 0) {
            renderer = info.name;
            break;
        }
    }
    char text[160];
    std::snprintf(text, sizeof text, "%s %dx%d %s", driver ? driver : "?", mode.w, mode.h, renderer);
    state.SetLabel(text);
}

void pump() {
    // Keep the event queue drained as the game's frame loop does.
    ProcessMessage();
}

void BM_ShownFrameStill(benchmark::State& state) {
    if (!ensure_window(state)) return;
    ScreenFlip();
    for (auto _ : state) {
        ScreenFlip();
    }
    pump();
    label_of_display(state);
}
BENCHMARK(BM_ShownFrameStill)->Unit(benchmark::kMicrosecond);

void BM_ShownFrameAllRowsChanged(benchmark::State& state) {
    if (!ensure_window(state)) return;
    uint32_t* px = kit_back_pixels();
    uint32_t n = 0;
    for (auto _ : state) {
        // One pixel per row: the whole frame must go to the window again.
        ++n;
        for (int y = 0; y < KIT_SCREEN_H; ++y) px[y * KIT_SCREEN_W + (y + n) % KIT_SCREEN_W] ^= 0x010101;
        ScreenFlip();
    }
    pump();
    label_of_display(state);
}
BENCHMARK(BM_ShownFrameAllRowsChanged)->Unit(benchmark::kMicrosecond);

void BM_ShownFrameCursorBlink(benchmark::State& state) {
    if (!ensure_window(state)) return;
    uint32_t* px = kit_back_pixels();
    for (auto _ : state) {
        // A 2 x 16 cursor at (400, 300) toggles.
        for (int y = 300; y < 316; ++y)
            for (int x = 400; x < 402; ++x) px[y * KIT_SCREEN_W + x] ^= 0xFFFFFF;
        ScreenFlip();
    }
    pump();
    label_of_display(state);
}
BENCHMARK(BM_ShownFrameCursorBlink)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_up) DxLib_End();
    return 0;
}
