// The run shared by the replay and soak programs: a scratch copy of a game folder, a new
// game on it from a fixed seed (or a saved slot loaded back), and the world run one game day
// at a time as the field runs it while the player waits (pass_time, twice 12 game hours a day,
// his party fed before each), with every notice or question the world raises meanwhile
// answered with the confirm key.
#pragma once

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "field/scene/passing_time.h"
#include "field/scene/world_clock.h"
#include "frontend/new_game.h"
#include "frontend/save_load.h"
#include "kit_headless.h"
#include "program/world_setup.h"
#include "shell/boxes.h"
#include "shell/notice_trace.h"
#include "characters/character_tables.h"
#include "shell/input.h"
#include "shell/master_data.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/battle.h"
#include "state/field.h"
#include "talk/meals.h"

namespace world_run {

namespace fs = std::filesystem;

// A scratch game folder `work`: every entry of `game` linked in, except savedata/ and
// favorite/, which are real folders the run writes (favorite/ starts as a copy). A savedata/
// already in `work` is kept when keep_saves is set (a run continuing from a slot). The process
// moves into it. false with a message on stderr when `game` has no world or no pictures.
inline bool enter_scratch_game(const fs::path& game, const fs::path& work, bool keep_saves) {
    std::error_code ec;
    if (!fs::exists(game / "mdata", ec)) {
        std::fprintf(stderr, "no game folder at %s (mdata/ missing)\n", game.string().c_str());
        return false;
    }
    // The pictures decide too: a new game reads its people's sprite colours from their
    // palettes, so a folder without them (a copy whose links point nowhere, say) would play
    // another history than the one recorded.
    if (!fs::is_directory(game / "gdata", ec)) {
        std::fprintf(stderr, "no pictures in the game folder %s (gdata/ missing)\n", game.string().c_str());
        return false;
    }
    fs::create_directories(work, ec);
    for (const auto& e : fs::directory_iterator(work, ec)) {
        const std::string name = e.path().filename().string();
        if (keep_saves && name == "savedata") continue;
        fs::remove_all(e.path(), ec);
    }
    for (const auto& e : fs::directory_iterator(fs::absolute(game))) {
        const std::string name = e.path().filename().string();
        const fs::path to = work / name;
        if (name == "savedata") continue;
        if (name == "favorite") {
            fs::copy(e.path(), to, fs::copy_options::recursive, ec);
            continue;
        }
        fs::create_symlink(e.path(), to, ec);
        if (ec) {
            std::fprintf(stderr, "cannot link %s: %s\n", to.string().c_str(), ec.message().c_str());
            return false;
        }
    }
    fs::create_directories(work / "savedata", ec);
    fs::create_directories(work / "favorite", ec);
    fs::current_path(work);
    return true;
}

// Notices and questions raised while the world runs: counted (g_notice_trace), the first
// texts kept, and answered by pressing and releasing the confirm key in turn (the confirm key
// never breaks off passing time).
inline int g_notices_shown = 0;
inline std::string g_notice_texts;

inline void note_notice(const char* text) {
    ++g_notices_shown;
    if (g_notice_texts.size() < 400)
        g_notice_texts += std::string(g_notice_texts.empty() ? "" : " / ") + text;
}

// Loads what the program loads before its title, with the settings of a fresh install
// (music and sounds off), and answers every screen from now on.
inline void load_program_data() {
    headless::reset();
    set_default_key_bindings();
    create_fonts();
    load_shared_pictures();
    load_map_pictures();
    reset_vocabulary_tables();
    load_master_data();
    for (int& w : g_settings) w = 0;
    for (int w : {SETTING_WINDOW_TINT, SETTING_WINDOW_ALPHA, SETTING_BAR_TINT, SETTING_BAR_ALPHA,
                  SETTING_WINDOW2_TINT, SETTING_HIGHLIGHT_TINT, SETTING_HIGHLIGHT_ALPHA})
        g_settings[w] = -1;
    g_settings[SETTING_BGM_OFF] = 1;
    g_settings[SETTING_SE_OFF] = 1;
    headless::set_frame_limit(0);
    headless::set_pump_callback([](int pump, int) { headless::set_key(KEY_INPUT_RETURN, pump % 2 == 1); });
    g_notice_trace = note_notice;
}

// The state a new world or a load does not clear, as a fresh process has it: the game-state
// block, the scene, the screen mode, the current battle and the quit and close-menus requests.
inline void reset_run_state() {
    g_game_state = GameStateRecord{};
    g_scene = 0;
    g_screen_mode = 0;
    g_current_battle = 0;
    g_quit_requested = 0;
    g_close_menus = 0;
}

// A new game from `seed`: the world's first character made the protagonist, set up as the
// new-game screen sets him up, standing in his start town.
inline void start_new_game_from_seed(unsigned seed) {
    reset_run_state();
    start_new_world();
    SeedRand(seed);
    copy_character(SCRATCH_CHARACTER, 1);
    set_up_new_game(0);
}

// The player's party eats before each half day of waiting, as a player who waits in town
// does: hunger rises 30 an hour, and a party left to wait a whole day unfed starves (its HP
// reaches 0 within the first day), which ends the game. The meal is the free, quiet one of
// the town's services; the plainest meal takes 30 off, so meals go on until hunger is 0 or a
// meal no longer lowers it.
inline void feed_player_party() {
    constexpr int MEALS_AT_MOST = 20;
    for (int meal = 0; meal < MEALS_AT_MOST && is_character_id(g_player); ++meal) {
        const int hunger = character_hunger(g_characters[g_player]);
        if (hunger == 0) return;
        serve_meal(g_player, 0, MEAL_PRICE_QUIET, 0);
        if (character_hunger(g_characters[g_player]) >= hunger) return;
    }
}

// The random source is not part of a save: each day starts from its own seed, so that a game
// loaded from a slot continues exactly as the game that saved it.
inline void run_game_day(unsigned seed, int day) {
    SeedRand(seed * 1000003u + static_cast<unsigned>(day));
    for (int half = 0; half < 2; ++half) {
        feed_player_party();
        pass_time(12);
    }
}

// The name of a routine the world clock reports to its trace (a ClockRoutine).
inline const char* routine_name(int routine) {
    static const char* const NAMES[] = {"decay security",
                                        "refresh object links",
                                        "regenerate town quests",
                                        "payday",
                                        "refresh resources",
                                        "restock dungeon chests",
                                        "territory ownership",
                                        "update tasks",
                                        "soldier units",
                                        "add resource",
                                        "used item index",
                                        "place stores",
                                        "stale division links",
                                        "simulate characters",
                                        "regrow monsters",
                                        "unseen battles",
                                        "npc events",
                                        "officer jobs"};
    return routine >= 0 && routine < static_cast<int>(sizeof NAMES / sizeof NAMES[0]) ? NAMES[routine] : "?";
}

// The peak resident memory of the process in KiB.
inline long peak_memory_kib() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

inline double cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace world_run
