// Start-up of the game on the SDL back end, on the sample world of the build's game
// folder: from the start of WinMain (settings, window, fonts, every shared picture and
// sound effect, vocabulary, master data, map pictures) to the title's first shown frame.
// Goal: 1.5 s on one core. Run it as the game runs, or without a display:
//   cd <build> && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy taskset -c 0 ./bench_sdl_startup
// (it changes into <folder of the program>/game itself).
//
// BM_StartupToTitle runs WinMain with the title scene replaced by one title frame;
// BM_StartupPhases runs the same steps one by one and reports where the time goes
// (counters in ms), plus what a new game adds later: the world data of world 1.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "kit.h"
#include "program/program.h"
#include "program/world_setup.h"
#include "shell/input.h"
#include "shell/master_data.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/vocabulary.h"

namespace {

// A monotonic clock in milliseconds (<chrono> cannot be built with the game's Shift-JIS
// literals).
double now_ms() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The game folder beside the benchmark program: <build>/game.
bool enter_game_folder() {
    char exe[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return false;
    exe[n] = 0;
    std::string dir(exe);
    dir = dir.substr(0, dir.find_last_of('/')) + "/game";
    return chdir(dir.c_str()) == 0 && access("data", F_OK) == 0;
}

// The title's first frame, as the title scene draws it; then the program quits.
void one_title_frame(int scene) {
    if (scene != SCENE_TITLE) return;
    g_screen_mode = SCREEN_TITLE;
    draw_scene_background();
    ScreenFlip();
    g_quit_requested = 1;
}

void BM_StartupToTitle(benchmark::State& state) {
    if (!enter_game_folder()) {
        state.SkipWithError("no game folder beside the program (build the game_folder target)");
        return;
    }
    g_scene_handler_hook = one_title_frame;
    for (auto _ : state) {
        g_quit_requested = 0;
        if (WinMain() != 0) {
            state.SkipWithError("the kit could not start (try SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy)");
            break;
        }
    }
    g_scene_handler_hook = nullptr;
}
BENCHMARK(BM_StartupToTitle)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_StartupPhases(benchmark::State& state) {
    if (!enter_game_folder()) {
        state.SkipWithError("no game folder beside the program (build the game_folder target)");
        return;
    }
    const char* names[] = {"init_ms",  "fonts_ms",        "pictures_ms",    "sounds_ms", "master_ms",
                           "vocab_ms", "map_pictures_ms", "first_frame_ms", "end_ms",    "world_data_ms"};
    constexpr int PHASES = sizeof names / sizeof names[0];
    double total[PHASES] = {};
    for (auto _ : state) {
        g_quit_requested = 0;
        // The steps of WinMain and run_game, in their order.
        double t = now_ms();
        read_settings_file();
        if (g_settings[SETTING_WINDOW_MODE] == SETTING_WINDOW_MODE_WINDOWED) ChangeWindowMode(TRUE);
        SetGraphMode(1024, 768, 32, 60);
        if (DxLib_Init() == -1) {
            state.SkipWithError("the kit could not start (try SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy)");
            return;
        }
        SetTransColor(0, 0, 0);
        start_real_time_clock();
        total[0] += now_ms() - t;
        t = now_ms();
        create_fonts();
        tick_clock_and_bgm();
        read_sys_dat();
        set_default_key_bindings();
        total[1] += now_ms() - t;
        t = now_ms();
        load_shared_pictures();
        total[2] += now_ms() - t;
        t = now_ms();
        load_sound_effects();
        total[3] += now_ms() - t;
        t = now_ms();
        load_master_data();
        total[4] += now_ms() - t;
        t = now_ms();
        reset_vocabulary_tables();
        total[5] += now_ms() - t;
        t = now_ms();
        g_place_banner_canvas = MakeScreen(400, 40, FALSE);
        load_map_pictures();
        total[6] += now_ms() - t;
        t = now_ms();
        one_title_frame(SCENE_TITLE);
        total[7] += now_ms() - t;
        // Not part of the start-up: the world files a new game or a load reads.
        t = now_ms();
        start_new_world();
        total[9] += now_ms() - t;
        t = now_ms();
        DxLib_End();
        total[8] += now_ms() - t;
    }
    for (int i = 0; i < PHASES; ++i)
        state.counters[names[i]] = benchmark::Counter(total[i] / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StartupPhases)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
