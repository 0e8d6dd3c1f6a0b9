// Shared set-up of the field tests: cleared map tables and a game folder with a few
// sound effects, so that played effects show in the headless kit's sound records.
#pragma once

#include "support/temp_game_folder.h"

#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kit_headless.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/map_objects.h"

namespace field_test {

// A temporary game folder with an se folder for the sound effects.
class GameFolder : public test_support::TempGameFolder {
  public:
    GameFolder() : TempGameFolder({"se"}) {}
};

// Loads the given effects from small files of the folder.
inline void load_effects(const std::vector<int>& indices) {
    for (int& h : g_sound_effects) h = -1;
    for (int i : indices) {
        char path[32];
        sound_effect_path(i, path, sizeof path);
        std::string native(path);
        for (char& c : native) c = c == '\\' ? '/' : c;
        std::ofstream(native, std::ios::binary) << "RIFF";
        g_sound_effects[i] = LoadSoundMem(path);
    }
    headless::clear_sound_calls();
}

// The volumes of the PLAY calls of effect index since the last clear; the volume is the
// last VOLUME call on the handle before the play.
inline std::vector<int> played_volumes(int index) {
    std::vector<int> out;
    int volume = -1;
    for (const auto& c : headless::sound_calls()) {
        if (c.handle != g_sound_effects[index]) continue;
        if (c.kind == headless::SoundCall::VOLUME) volume = c.a;
        if (c.kind == headless::SoundCall::PLAY) out.push_back(volume);
    }
    return out;
}

inline void clear_map_tables() {
    std::memset(&g_game_state, 0, sizeof g_game_state);
    std::memset(g_characters, 0, sizeof g_characters);
    std::memset(g_parties, 0, sizeof g_parties);
    std::memset(g_character_stats, 0, sizeof g_character_stats);
    std::memset(g_map_objects, 0, sizeof g_map_objects);
    std::memset(g_map_effects, 0, sizeof g_map_effects);
    std::memset(g_visible_map_objects, 0, sizeof g_visible_map_objects);
    std::memset(g_area_places, 0, sizeof g_area_places);
    std::memset(g_interiors, 0, sizeof g_interiors);
    std::memset(g_place_economy, 0, sizeof g_place_economy);
    g_current_area_map = 0;
    g_current_interior = 0;
    g_world_camera_x = g_world_camera_y = 0;
    g_local_camera_x = g_local_camera_y = 0;
    g_anim_counter = 0;
    g_quit_requested = 0;
    for (int& w : g_settings) w = 0;
    g_settings[SETTING_SE_VOLUME] = 100;
}

constexpr int interior_location(int map, int cell) { return 10000000 + map * 10000 + cell; }
constexpr int area_location(int map, int cell) { return 1000000 + map * 10000 + cell; }

}  // namespace field_test
