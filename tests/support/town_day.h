// A day in town on a new sample world, as a new game starts it: the screens headless with
// the pointer and the music off, player 1 leading party 1 alone, the new game's population
// (keepers for every shop, inn and hall) posted and the field scene running. The base of the
// tests that play the town's services, its quest boards and its shops.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "field/scene/world_clock.h"
#include "frontend/world_population.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "state/characters.h"
#include "support/sample_world.h"

namespace test_support {

class TownDay : public ::testing::Test {
  protected:
    SampleWorld world_;
    std::string out_;  // where the screens are saved

    // Opens the sample world without sounds and sets the headless screens up; false when the
    // build has none (the caller skips the test).
    bool open_world() {
        headless::reset();
        if (!world_.open(false)) return false;
        out_ = world_.screens().string();
        g_settings[SETTING_NO_POINTER_MOVE] = 1;
        g_settings[SETTING_BGM_OFF] = 1;
        headless::set_frame_limit(20000);
        return true;
    }
    // The new game's population from the random seed, player 1 alone in party 1, and the
    // field scene.
    static void populate(int seed) {
        SeedRand(seed);
        g_player = 1;
        g_characters[1].party = 1;
        g_parties[1].members[0] = 1;
        populate_world();
        g_scene = SCENE_FIELD;
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        headless::release_all_keys();
        g_world_clock_trace = nullptr;
        g_scene = 0;
    }
    // The keys of the next modal screens; Escape of the last one has asked every menu to close,
    // which the field loop would clear before the player acts again.
    void script(std::vector<Press> presses, std::vector<std::pair<int, std::string>> shots = {}) {
        g_close_menus = 0;
        script_keys(std::move(presses), std::move(shots), out_);
    }
};

}  // namespace test_support
