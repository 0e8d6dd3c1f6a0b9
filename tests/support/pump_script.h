// Keys, pointer moves, pictures and checks played by the headless pump (one pump a frame),
// counted from install(): the script of a screen test that drives the real screen loops.
#pragma once

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kit.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "state/map_objects.h"
#include "field/model/location.h"

namespace test_support {

class PumpScript {
  public:
    explicit PumpScript(int first = 4) : at(first) {}

    int at;
    std::vector<std::pair<int, std::function<void()>>> events;

    // A press at `at`, released at the next pump; the next event `gap` pumps later.
    PumpScript& key(int code, int gap = 8) {
        events.push_back({at, [code] { headless::set_key(code, true); }});
        events.push_back({at + 1, [code] { headless::set_key(code, false); }});
        at += gap;
        return *this;
    }
    PumpScript& keys(int code, int times) {
        for (int i = 0; i < times; ++i) key(code);
        return *this;
    }
    // Moves the pointer there, then clicks a few frames later (the pointer takes over first).
    PumpScript& click(int x, int y) {
        events.push_back({at, [x, y] { headless::set_mouse(x, y, 0); }});
        events.push_back({at + 3, [x, y] { headless::set_mouse(x, y, MOUSE_INPUT_LEFT); }});
        events.push_back({at + 4, [x, y] { headless::set_mouse(x, y, 0); }});
        at += 8;
        return *this;
    }
    PumpScript& away() {
        events.push_back({at, [] { headless::set_mouse(-100, -100, 0); }});
        at += 4;
        return *this;
    }
    PumpScript& shot(const std::filesystem::path& file) {
        const std::string path = file.string();
        events.push_back({at, [path] { headless::save_back_png(path.c_str()); }});
        at += 2;
        return *this;
    }
    PumpScript& call(std::function<void()> f, int gap = 2) {
        events.push_back({at, std::move(f)});
        at += gap;
        return *this;
    }
    // Releases every key, moves the pointer away and plays the events from the next pump;
    // the frame limit ends a screen that never returns `slack` frames after the last event.
    void install(int slack = 600) {
        headless::release_all_keys();
        headless::set_mouse(-100, -100, 0);
        g_last_frame_tick = 0;
        const int base = headless::pump_count();
        auto list = events;
        headless::set_pump_callback([list, base](int absolute, int) {
            for (const auto& e : list)
                if (e.first == absolute - base) e.second();
        });
        headless::set_frame_limit(headless::flip_count() + at + slack);
    }
};

// Plays the script on a screen that the keys drive (the pointer idle), its pictures going to
// screens/ under the working folder.
inline void start_keyboard_script(PumpScript& script, int slack = 400) {
    std::filesystem::create_directories("screens");
    script.install(slack);
    g_mouse_idle = 1;
}

// How often sound effect `index` was played since the kit's sound calls were last cleared.
inline int count_se(int index) {
    int n = 0;
    for (const auto& c : headless::sound_calls())
        if (c.kind == headless::SoundCall::PLAY && c.handle == g_sound_effects[index]) ++n;
    return n;
}

// How many lines of the message log hold `text`.
inline int logged(const char* text) {
    int n = 0;
    for (int row = 0; row < MESSAGE_LOG_LINES; ++row)
        if (std::strstr(g_message_log[row], text) != nullptr) ++n;
    return n;
}

// The map object of a fixture code lying on the map (kind, map), or 0.
inline int find_fixture(int code, int kind, int map) {
    for (int o = 1; o < MAP_OBJECT_ROWS; ++o) {
        if (g_map_objects[o].code != code) continue;
        int m = 0, k = 0, cell = 0;
        decode_location(g_map_objects[o].location, m, k, cell);
        if (k == kind && m == map) return o;
    }
    return 0;
}

}  // namespace test_support
