// Set-up shared by the benchmarks that run on the sample world. The benchmarks run from the
// build folder, where the first build writes the sample world into ./game.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "kit_headless.h"

namespace bench {

// Changes into the sample world's game folder and resets the headless kit. False, with the
// benchmark marked skipped, where there is no sample world. `game` receives the folder;
// leave_sample_game goes back to the build folder.
inline bool enter_sample_game(benchmark::State& state, std::filesystem::path& game) {
    game = std::filesystem::current_path() / "game";
    if (!std::filesystem::exists(game / "mdata")) {
        state.SkipWithError("no sample world in ./game");
        return false;
    }
    std::filesystem::current_path(game);
    headless::reset();
    return true;
}

inline void leave_sample_game(const std::filesystem::path& game) {
    std::filesystem::current_path(game.parent_path());
}

// An empty temporary folder of this process for a benchmark's own game folder
// (vellmora_bench_<tag>_<pid>), so that a benchmark never writes into the sample world.
inline std::filesystem::path fresh_temp_game_folder(const char* tag) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("vellmora_bench_" + std::string(tag) + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace bench
