// The sample world of the build's game folder (<build>/game), loaded as the program loads it
// before the title, then made a new world: the start of every test that plays on it.
#pragma once

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "field/model/location.h"
#include "field/scene/map_views.h"
#include "field/scene/movement.h"
#include "kit_headless.h"
#include "program/world_setup.h"
#include "shell/input.h"
#include "shell/master_data.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/vocabulary.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"

namespace test_support {

// A key pressed at a pump (counted from the start of its script) and released at the next.
struct Press {
    int pump;
    int key;
};

// Releases every key, then presses the keys at their pumps and saves the back screen as
// <dir>/<name> at the pumps of `shots`; pumps count from the call.
inline void script_keys(std::vector<Press> presses, std::vector<std::pair<int, std::string>> shots,
                        const std::filesystem::path& dir) {
    headless::release_all_keys();
    const int base = headless::pump_count();
    headless::set_pump_callback([presses, shots, dir = dir.string(), base](int pump, int) {
        const int at = pump - base;
        for (const auto& s : shots)
            if (s.first == at) headless::save_back_png((dir + "/" + s.second).c_str());
        for (const Press& p : presses) {
            if (p.pump == at) headless::set_key(p.key, true);
            if (p.pump + 1 == at) headless::set_key(p.key, false);
        }
    });
}

// Player 1 stands on the area map `area` at cell (x, y), the area view showing him.
inline void place_player_in_area(int area, int x, int y) {
    const int here = make_location(MAP_KIND_AREA, y * AREA_MAP_WIDTH + x, area);
    g_player = 1;
    g_screen_mode = SCREEN_AREA_MAP;
    g_player_map_kind = MAP_KIND_AREA;
    g_current_area_map = area;
    g_player_location = here;
    g_local_camera_x = x * 32 - 512;
    g_local_camera_y = y * 32 - 272;
    g_characters[1].location = here;
}

// Makes the free row `member` a copy of player 1 named `name`, and the two the whole of
// party 1 (the player leading). The copy has no map object; its derived stats are the
// caller's to compute once it has changed the copy.
inline void add_party_member(int member, const char* name) {
    g_characters[member] = g_characters[1];
    g_characters[member].map_object = 0;
    g_characters[member].party = 1;
    std::snprintf(g_character_names[member], NAME_BYTES, "%s", name);
    std::memset(&g_parties[1], 0, sizeof g_parties[1]);
    g_parties[1].members[0] = 1;
    g_parties[1].members[1] = member;
    g_parties[1].count = 2;
    g_characters[1].party = 1;
}

// What SampleWorld::load reads from the game folder beside the key bindings, the fonts and
// the shared pictures.
enum SampleWorldLoad : unsigned {
    LOAD_MAP_PICTURES = 1,
    LOAD_SOUNDS = 2,
    LOAD_VOCABULARY = 4,  // the vocabulary tables reset
    LOAD_MASTER_DATA = 8,
    LOAD_NEW_WORLD = 16,  // start_new_world, last (the vocabulary with it)
    LOAD_ALL = 31,
};

class SampleWorld {
  public:
    // `folder`: the game folder's name in the build folder ("game-full" for the full-size world).
    explicit SampleWorld(std::string folder = "game") : folder_(std::move(folder)) {}

    // Sets the default key bindings and loads the fonts, the shared pictures and the parts
    // named in `what` (SampleWorldLoad bits), in the program's order, from the working folder.
    // The pointer's state starts as in a fresh process too: an earlier test's keyboard use or
    // clicks would otherwise decide whether a menu's pointer or its keys hold the cursor.
    static void load(unsigned what) {
        set_default_key_bindings();
        g_mouse_idle = 0;
        g_mouse_press_x = g_mouse_press_y = 0;
        create_fonts();
        load_shared_pictures();
        if (what & LOAD_MAP_PICTURES) load_map_pictures();
        if (what & LOAD_SOUNDS) load_sound_effects();
        // A new world needs the vocabulary as the program has it: the random people of a world
        // take only the skills that have names.
        if (what & (LOAD_VOCABULARY | LOAD_NEW_WORLD)) reset_vocabulary_tables();
        if (what & LOAD_MASTER_DATA) load_master_data();
        if (what & LOAD_NEW_WORLD) {
            reset_run_state();
            start_new_world();
        }
    }

    // The state a new world does not clear, as a fresh process has it: the game-state block
    // (player, clock, current region ...), the scene, the screen mode, the current battle, the
    // quit and close-menus requests, the continuous walk and the developer switches (the test
    // game's hot keys would take the keys of a later walk through the screens).
    // An earlier test in the same process would otherwise leave its player, its region or its
    // battle scene behind.
    static void reset_run_state() {
        g_game_state = GameStateRecord{};
        g_scene = 0;
        g_screen_mode = 0;
        g_current_battle = 0;
        g_quit_requested = 0;
        g_close_menus = 0;
        g_auto_walk = 0;
        for (int& w : g_developer_switches) w = 0;
    }

    // Changes into the game folder and loads fonts, pictures, (sounds,) vocabulary, master data
    // and a new world, on a kit and with the settings of a fresh install; false (nothing
    // loaded) when the build has no sample world. The kit is reset first: a frame limit, pump
    // script or queued draw left by an earlier test would reach this one's screens.
    bool open(bool with_sounds = true) {
        headless::reset();
        if (!enter()) return false;
        load(with_sounds ? LOAD_ALL : LOAD_ALL & ~LOAD_SOUNDS);
        for (int& w : g_settings) w = 0;
        for (int w : SETTINGS_COLOUR_WORDS) g_settings[w] = SETTING_BUILT_IN_COLOUR;
        // No profile read yet, as in a fresh install: the world's own characters then count
        // as this profile's, not as imported ones.
        for (int& w : g_profile) w = 0;
        g_quit_requested = 0;
        g_close_menus = 0;
        g_last_frame_tick = 0;
        headless::set_mouse(-100, -100);
        return true;
    }

    // Finds the build's game folder from the working folder (the build folder) and makes the
    // screens folder; false when the build has no sample world. Loads nothing and stays in the
    // working folder, which the object's end restores.
    bool find() {
        namespace fs = std::filesystem;
        build_dir_ = fs::current_path();
        if (!fs::exists(game() / "mdata")) return false;
        screens_ = build_dir_ / "screens";
        fs::create_directories(screens_);
        return true;
    }

    // find, then changes into the game folder; loads nothing (for tests that load their own set).
    bool enter() {
        if (!find()) return false;
        std::filesystem::current_path(game());
        entered_ = true;
        return true;
    }

    // Back in the build folder, with the run state of a fresh process once the game folder
    // was entered: a test on the world leaves no battle screen or scene behind (the battle pauses
    // of later tests would draw the battle and run its objects), nor its player and clock.
    ~SampleWorld() {
        std::error_code ec;
        if (!build_dir_.empty()) std::filesystem::current_path(build_dir_, ec);
        if (entered_) reset_run_state();
    }

    // Where the tests save their pictures (<build>/screens).
    const std::filesystem::path& screens() const { return screens_; }
    const std::filesystem::path& build_dir() const { return build_dir_; }
    // The build's game folder (<build>/game, or the folder named at construction).
    std::filesystem::path game() const { return build_dir_ / folder_; }

  private:
    std::string folder_;
    std::filesystem::path build_dir_;
    std::filesystem::path screens_;
    bool entered_ = false;
};

}  // namespace test_support
