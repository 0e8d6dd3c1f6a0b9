// The whole game folder: master data, the sample world, pictures, sounds, music, the
// settings and profile files, the blank registered-character folders and the save slots.
#pragma once

#include <cstring>
#include <string>

#include "files.h"
#include "masters.h"
#include "pictures.h"
#include "shell/settings.h"
#include "sounds.h"
#include "world.h"

namespace world_writer {

inline constexpr int REGISTRY_SLOTS = 100;
inline constexpr int SAVE_SLOTS = 10;

// The settings the sample ships with: windowed play, the built-in window, bar and
// highlight colours, weak encounters shown rather than resolved unseen, battle lines on.
inline void make_sample_settings(int (&words)[SETTINGS_WORD_COUNT]) {
    for (int& w : words) w = 0;
    words[SETTING_WINDOW_MODE] = SETTING_WINDOW_MODE_WINDOWED;
    words[SETTING_BATTLE_LINES_OFF] = 0;
    words[SETTING_AUTO_BATTLE_OFF] = 1;
    for (int w : {SETTING_WINDOW_TINT, SETTING_WINDOW_ALPHA, SETTING_BAR_TINT, SETTING_BAR_ALPHA,
                  SETTING_WINDOW2_TINT, SETTING_HIGHLIGHT_TINT, SETTING_HIGHLIGHT_ALPHA})
        words[w] = SETTING_BUILT_IN_COLOUR;
}

// Blank files of a free registry slot: zero ints, dash names and texts.
// A file the player may have changed since (settings, profile, registered characters) is
// written only when it is missing, so rebuilding the game folder never loses them.
inline void write_if_missing(const std::string& path, const void* data, std::size_t size) {
    if (file_exists(path)) return;
    write_bytes(path, data, size);
}

inline void write_blank_registry_slot(const std::string& folder) {
    make_folder(folder);
    auto zeros = [&](const char* name, std::size_t bytes) {
        std::string data(bytes, '\0');
        write_if_missing(folder + "/" + name, data.data(), bytes);
    };
    auto texts = [&](const char* name, int count, std::size_t width, const char* text) {
        std::string data(std::size_t(count) * width, '\0');
        for (int i = 0; i < count; ++i) put_text(&data[std::size_t(i) * width], width, text);
        write_if_missing(folder + "/" + name, data.data(), data.size());
    };
    zeros("bkdata00.dat", 48);
    texts("bkdata01.dat", 1, 32, DASHES_8);
    zeros("bkdata02.dat", 168);
    zeros("bkdata03.dat", 208);
    zeros("bkdata04.dat", 88);
    zeros("bkdata05.dat", 64);
    texts("bkdata06.dat", 8, 32, DASHES_8);
    texts("bkdata07.dat", 8, 64, DASHES_30);
    zeros("bkdata08.dat", 1344);
    texts("bkdata09.dat", 12, 32, DASHES_8);
    texts("bkdata10.dat", 12, 64, DASHES_30);
    zeros("bkdata11.dat", 2016);
    texts("bkdata12.dat", 92, 64, DASHES_30);
    zeros("bkdata13.dat", 368);
    texts("bkdata14.dat", 1, 32, DASHES_8);
}

inline void write_favorite_folder(const std::string& root) {
    const std::string folder = join_path(root, "favorite");
    make_folder(folder);
    int settings[SETTINGS_WORD_COUNT];
    make_sample_settings(settings);
    write_if_missing(folder + "/prefs.dat", settings, sizeof settings);
    // A zero profile: the first start makes a new one without a notice.
    int profile[PROFILE_WORD_COUNT] = {};
    write_if_missing(folder + "/sys.dat", profile, sizeof profile);
    char name[32];
    for (int slot = 1; slot <= REGISTRY_SLOTS; ++slot) {
        std::snprintf(name, sizeof name, "/favorite%03d", slot);
        write_blank_registry_slot(folder + name);
    }
}

inline void make_save_folders(const std::string& root) {
    char name[32];
    for (int slot = 1; slot <= SAVE_SLOTS; ++slot) {
        std::snprintf(name, sizeof name, "savedata/save%d", slot);
        make_folder(join_path(root, name));
    }
}

struct GameFolderOptions {
    bool music = true;     // encode the music (needs lame)
    bool pictures = true;  // the placeholder pictures
    bool sounds = true;    // the sound effects
};

struct GameFolderResult {
    int failures = 0;
    std::string first_failure;
    int music_tracks = 0;
};

// Writes the complete game folder under `root` (made when missing). The master tables,
// the world tables and the item-type icons are authored into the game's own tables first.
inline GameFolderResult write_game_folder(const std::string& root, const GameFolderOptions& options) {
    g_write_status = WriteStatus{};
    make_folder(root);
    author_masters();
    write_master_files(root);
    author_world();
    write_world_files(root);
    if (options.pictures) write_pictures(root);
    if (options.sounds) write_sound_effects(root);
    GameFolderResult result;
    if (options.music) result.music_tracks = write_music(root);
    write_favorite_folder(root);
    make_save_folders(root);
    result.failures = g_write_status.failures;
    result.first_failure = g_write_status.first_failure;
    return result;
}

}  // namespace world_writer
