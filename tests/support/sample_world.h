// The sample world of the build's game folder (<build>/game), loaded as the program loads it
// before the title, then made a new world: the start of every test that plays on it.
#pragma once

#include <filesystem>

#include "field/scene/map_views.h"
#include "kit_headless.h"
#include "program/world_setup.h"
#include "shell/input.h"
#include "shell/master_data.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/vocabulary.h"

namespace test_support {

class SampleWorld {
  public:
    // Changes into the game folder and loads fonts, pictures, (sounds,) vocabulary, master data
    // and a new world, with the settings of a fresh install; false (nothing loaded) when the
    // build has no sample world.
    bool open(bool with_sounds = true) {
        namespace fs = std::filesystem;
        build_dir_ = fs::current_path();
        const fs::path game = build_dir_ / "game";
        if (!fs::exists(game / "mdata")) return false;
        screens_ = build_dir_ / "screens";
        fs::create_directories(screens_);
        fs::current_path(game);
        create_fonts();
        load_shared_pictures();
        load_map_pictures();
        if (with_sounds) load_sound_effects();
        reset_vocabulary_tables();
        load_master_data();
        start_new_world();
        set_default_key_bindings();
        for (int& w : g_settings) w = 0;
        for (int w : {SETTING_WINDOW_TINT, SETTING_WINDOW_ALPHA, SETTING_BAR_TINT, SETTING_BAR_ALPHA,
                      SETTING_WINDOW2_TINT, SETTING_HIGHLIGHT_TINT, SETTING_HIGHLIGHT_ALPHA})
            g_settings[w] = -1;
        g_quit_requested = 0;
        g_close_menus = 0;
        g_last_frame_tick = 0;
        headless::set_mouse(-100, -100);
        return true;
    }
    ~SampleWorld() {
        std::error_code ec;
        if (!build_dir_.empty()) std::filesystem::current_path(build_dir_, ec);
    }

    // Where the tests save their pictures (<build>/screens).
    const std::filesystem::path& screens() const { return screens_; }
    const std::filesystem::path& build_dir() const { return build_dir_; }

  private:
    std::filesystem::path build_dir_;
    std::filesystem::path screens_;
};

}  // namespace test_support
