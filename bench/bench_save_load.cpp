// save_game and load_game of one slot on the sample world, headless (the progress box's
// pauses are virtual time). Run from the build folder (the sample world in ./game); the
// slot is written into a temporary game folder that links the sample world's folders.
// Goal: at most 1 s each on one core. BM_SaveFlush writes the 40 files alone (the share
// of the file writer, its flushes included).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "frontend/save_files.h"
#include "frontend/save_load.h"
#include "kit_headless.h"
#include "sample_game.h"
#include "program/world_setup.h"
#include "shell/game_file_writer.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

namespace fs = std::filesystem;

bool g_ready = false;

void set_up() {
    if (g_ready) return;
    g_ready = true;
    const fs::path game = fs::current_path() / "game";
    const fs::path dir = bench::fresh_temp_game_folder("save");
    fs::create_directories(dir / "savedata" / "save1");
    fs::create_directories(dir / "favorite");
    for (const auto& entry : fs::directory_iterator(game)) {
        const std::string name = entry.path().filename().string();
        if (name == "savedata" || name == "favorite") continue;
        fs::create_symlink(entry.path(), dir / name);
    }
    fs::current_path(dir);
    headless::reset();
    headless::set_frame_limit(0);
    set_default_key_bindings();
    start_new_world();
    g_settings[SETTING_BGM_OFF] = 1;
    g_settings[SETTING_SE_OFF] = 1;
    g_player = 1;
    g_characters[1].state = CHARACTER_STATE_NORMAL;
    g_characters[1].party = 1;
    g_characters[1].location = 470 + 367 * WORLD_MAP_WIDTH;
    g_scene = SCENE_FIELD;
    g_screen_mode = SCREEN_WORLD_MAP;
}

void BM_SaveGame(benchmark::State& state) {
    set_up();
    for (auto _ : state) benchmark::DoNotOptimize(save_game(1));
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SaveFlush(benchmark::State& state) {
    set_up();
    static int layer[SPARSE_LAYER_INTS];
    SaveSlotHeader header{};
    SaveFileEntry files[SAVE_SLOT_FILE_COUNT];
    list_save_files(files, &header, layer);
    for (auto _ : state) {
        for (const SaveFileEntry& f : files) {
            char path[128];
            save_slot_file_path(9, ".bench", f.name, path, sizeof path);
            FileWriter w;
            begin_game_file(w, path);
            file_writer_write(w, f.table, static_cast<std::size_t>(f.bytes()));
            file_writer_finish(w);
        }
    }
    remove_save_aside_folder("savedata\\save9.bench");
}
BENCHMARK(BM_SaveFlush)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadGame(benchmark::State& state) {
    set_up();
    save_game(1);
    for (auto _ : state) {
        if (load_game(1) != 1) {
            state.SkipWithError("the slot was refused");
            break;
        }
    }
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
