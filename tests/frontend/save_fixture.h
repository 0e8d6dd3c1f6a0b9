// A game folder for the save tests: a temporary folder that links the sample world's
// folders of the build (mdata, data, gdata, se, ...) and has its own savedata and favorite
// folders, so that saving never touches the build's game folder. The world is set up fresh
// with the player on the world map below the first town's gate.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "characters/map_actors.h"
#include "characters/sprites.h"
#include "field/scene/map_objects.h"
#include "field/scene/map_views.h"
#include "field/scene/movement.h"
#include "frontend/save_files.h"
#include "kit_headless.h"
#include "program/world_setup.h"
#include "shell/file_writer.h"
#include "shell/input.h"
#include "shell/master_data.h"
#include "shell/menus.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/field.h"
#include "support/temp_game_folder.h"
#include "support/sample_world.h"

namespace save_test {

namespace fs = std::filesystem;

constexpr int GATE_X = 470, GATE_Y = 360;
inline int world_cell(int x, int y) { return x + y * WORLD_MAP_WIDTH; }
constexpr int START_CELL = GATE_X + (GATE_Y + 7) * WORLD_MAP_WIDTH;

// FNV-1a over every table a slot holds (the header and sparse list buffers aside).
inline uint64_t saved_tables_checksum() {
    SaveSlotHeader header{};
    static int layer[SPARSE_LAYER_INTS];
    SaveFileEntry files[SAVE_SLOT_FILE_COUNT];
    list_save_files(files, &header, layer);
    uint64_t h = 1469598103934665603ull;
    for (int i = 1; i < SAVE_SLOT_FILE_COUNT; ++i) {
        if (i == 9) continue;  // the sparse list is built by the save
        const auto* p = static_cast<const unsigned char*>(files[i].table);
        for (long long k = 0; k < files[i].bytes(); k += 8) {
            uint64_t word = 0;
            std::memcpy(&word, p + k,
                        files[i].bytes() - k >= 8 ? 8 : static_cast<size_t>(files[i].bytes() - k));
            h = (h ^ word) * 1099511628211ull;
        }
    }
    return h;
}

class SaveGameFolder : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        if (!world_.find()) GTEST_FAIL() << "no sample world under " << world_.game();
        build_dir_ = world_.build_dir();
        out_dir_ = world_.screens();
        folder_ =
            std::make_unique<test_support::TempGameFolder>(std::initializer_list<const char*>{"favorite"});
        folder_->link_entries_of(world_.game(), {"savedata", "favorite"});
        for (int slot = 1; slot <= SAVE_SLOT_COUNT; ++slot)
            fs::create_directories(folder_->path() / "savedata" / ("save" + std::to_string(slot)));
        // The registered-character slots of the build (read at start-up, never written here).
        for (const auto& entry : fs::directory_iterator(world_.game() / "favorite"))
            if (entry.is_directory())
                fs::create_symlink(entry.path(), folder_->path() / "favorite" / entry.path().filename());
        // A notice shown while the game folder is read (a damaged registered slot, say) is
        // answered, and the tests count frames from the end of the set-up.
        close_notices();
        test_support::SampleWorld::load(test_support::LOAD_ALL);
        std::memset(g_settings, 0, sizeof(int) * SETTINGS_WORD_COUNT);
        g_settings[SETTING_SE_VOLUME] = 100;
        for (int word : SETTINGS_COLOUR_WORDS) g_settings[word] = SETTING_BUILT_IN_COLOUR;
        clear_message_log();
        g_quit_requested = 0;
        g_progress_steps = 0;
        g_progress_total = 0;
        headless::set_local_time(2014, 7, 5, 9, 4, 0);
        headless::set_frame_limit(20000);
        headless::set_mouse(0, 0);  // away from every list line
        close_notices();
        headless::release_all_keys();
        base_flips_ = headless::flip_count();
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        headless::release_all_keys();
        file_writer_clear_fault();
        g_save_swap_hook = nullptr;
        folder_.reset();
        if (!build_dir_.empty()) fs::current_path(build_dir_);
    }

    // Every modal box that opens is answered: Enter goes down and up on alternate pumps.
    void close_notices() {
        headless::set_pump_callback(
            [](int pump, int) { headless::set_key(KEY_INPUT_RETURN, pump % 2 == 0); });
    }

    // Player 1 leads his own party on the world map below the town's gate.
    void place_player() {
        g_player = 1;
        CharacterRecord& ch = g_characters[1];
        ch.state = CHARACTER_STATE_NORMAL;
        ch.location = START_CELL;
        ch.party = 1;
        std::memset(&g_parties[1], 0, sizeof g_parties[1]);
        g_parties[1].members[0] = 1;
        g_parties[1].count = 1;
        create_map_actor(1);
        show_map_actor(1);
        adjust_cell_occupancy(0, MAP_KIND_WORLD, START_CELL, 1);
        g_player_location = START_CELL;
        g_player_map_kind = MAP_KIND_WORLD;
        g_screen_mode = SCREEN_WORLD_MAP;
        g_scene = SCENE_FIELD;
        g_arrival_scroll = 24;
        update_map_objects();
        refresh_visible_sprites();
        center_camera_on(1, 0);
        tick_clock();
    }

    fs::path slot_file(int slot, const char* name, const char* suffix = "") const {
        return folder_->path() / "savedata" / ("save" + std::to_string(slot) + suffix) / name;
    }

    void save_png(const char* name) {
        const std::string path = (out_dir_ / name).string();
        EXPECT_TRUE(headless::save_back_png(path.c_str())) << path;
    }

    fs::path build_dir_;
    fs::path out_dir_;
    int base_flips_ = 0;  // frames drawn by the set-up
    std::unique_ptr<test_support::TempGameFolder> folder_;
};

}  // namespace save_test
