// Loading the world a soak has aged, for the benchmarks that measure it: the save named by
// VELLMORA_YEAR_SAVE (the folder holding the save files, e.g. year/savedata/save1, written by
// `soak --game game-full --days 180 --save-days --work year`) is loaded into a scratch copy of
// ./game-full, so the benchmarks run from the build folder.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "frontend/save_load.h"
#include "replay/world_run.h"
#include "state/characters.h"

namespace year_save {

// Loads the save into a scratch copy of ./game-full in `work` (the process moves into it) and
// sets the state's "characters" counter to the rows in use; `home` gets the folder to return
// to. False, with the state's error set, when there is no save or it does not load.
inline bool load(benchmark::State& state, std::filesystem::path& home, const char* work) {
    namespace fs = std::filesystem;
    const char* save = std::getenv("VELLMORA_YEAR_SAVE");
    if (save == nullptr || *save == '\0') {
        state.SkipWithError("VELLMORA_YEAR_SAVE names no save folder (see bench/year_save.h)");
        return false;
    }
    const fs::path from = fs::absolute(save);
    std::error_code ec;
    if (!fs::exists(from / "adata00.dat", ec)) {
        state.SkipWithError("VELLMORA_YEAR_SAVE holds no save files");
        return false;
    }
    home = fs::current_path();
    if (!world_run::enter_scratch_game(home / "game-full", home / work, false)) {
        state.SkipWithError("no full-size world in ./game-full");
        return false;
    }
    fs::copy(from, fs::path("savedata") / "save1",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    world_run::load_program_data();
    if (ec || load_game(1) != 1) {
        state.SkipWithError("the save did not load");
        fs::current_path(home);
        return false;
    }
    int rows = 0;
    for (int c = 1; c <= CHARACTER_LAST; ++c) rows += g_characters[c].state != 0;
    state.counters["characters"] = rows;
    return true;
}

}  // namespace year_save
