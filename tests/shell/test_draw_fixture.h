// Shared set-up of the UI toolkit tests on the headless kit: fonts, key bindings, the
// colour settings at their built-in values, window skins made in the test, and sound
// effects 0, 2 and 3 loaded from empty files so that their plays are recorded.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kit.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/run_state.h"
#include "support/temp_game_folder.h"

namespace ui_test {

inline int channel(uint32_t c, int shift) { return int((c >> shift) & 0xFF); }
inline int red(uint32_t c) { return channel(c, 16); }
inline int green(uint32_t c) { return channel(c, 8); }
inline int blue(uint32_t c) { return channel(c, 0); }

// A folder with empty se files 0, 2 and 3, made once per process beside the working folder
// and removed with all it holds (fixtures add files of their own) when the process ends.
inline const std::string& sound_folder() {
    static const test_support::TempGameFolder folder(test_support::TempGameFolder::kept_apart);
    static const std::string dir = [] {
        const std::string path = folder.path().string();
        for (int n : {0, 2, 3}) {
            char file[64];
            std::snprintf(file, sizeof file, "/se%03d.wav", n);
            if (FILE* f = std::fopen((path + file).c_str(), "wb")) std::fclose(f);
        }
        return path;
    }();
    return dir;
}

// Number of plays of sound effect n recorded since the last clear.
inline int plays_of(int n) {
    int count = 0;
    for (const auto& c : headless::sound_calls())
        if (c.kind == headless::SoundCall::PLAY && c.handle == g_sound_effects[n] && c.handle != -1) ++count;
    return count;
}

class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        SetTransColor(0, 0, 0);
        g_quit_requested = 0;
        g_close_menus = 0;
        // The pointer as in a fresh process: a press position left by an earlier test would
        // decide whether a move takes the cursor from the keys.
        g_mouse_idle = 0;
        g_mouse_press_x = g_mouse_press_y = 0;
        g_screen_mode = SCREEN_BLACK;
        g_last_frame_tick = 0;
        set_default_key_bindings();
        headless::set_mouse(-100, -100);
        for (int& w : g_settings) w = 0;
        for (int w : SETTINGS_COLOUR_WORDS) g_settings[w] = SETTING_BUILT_IN_COLOUR;
        g_settings[SETTING_SE_VOLUME] = 100;
        g_settings[SETTING_NO_POINTER_MOVE] = 1;
        g_font_main = CreateFontToHandle(nullptr, 14, 0, DX_FONTTYPE_ANTIALIASING);
        g_font_small = CreateFontToHandle(nullptr, 10, 1, DX_FONTTYPE_NORMAL);
        g_font_large = CreateFontToHandle(nullptr, 20, 2, DX_FONTTYPE_ANTIALIASING);
        g_font_title = CreateFontToHandle(nullptr, 25, 1, DX_FONTTYPE_ANTIALIASING);
        for (int& s : g_sound_effects) s = -1;
        for (int n : {0, 2, 3}) {
            char file[64];
            std::snprintf(file, sizeof file, "/se%03d.wav", n);
            g_sound_effects[n] = LoadSoundMem((sound_folder() + file).c_str(), 3, -1);
        }
        headless::clear_sound_calls();
        for (int& h : g_window_skins) h = -1;
        for (int& h : g_hud_pictures) h = -1;
        headless::set_frame_limit(2000);
    }
};

// Runs a script of input: at pump p (0, 1, ...) the callback may set keys, mouse or pad.
// Keys named in presses are held down during exactly the pump given and released after.
struct Press {
    int pump;
    int key;  // kit key code
};
inline void script_keys(std::vector<Press> presses) {
    headless::release_all_keys();
    headless::set_pump_callback([presses](int pump, int) {
        for (const Press& p : presses) {
            if (p.pump == pump) headless::set_key(p.key, true);
            if (p.pump + 1 == pump) headless::set_key(p.key, false);
        }
    });
}

}  // namespace ui_test
