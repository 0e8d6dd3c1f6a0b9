// The populated sample world in the field, the player standing in リーベの町 at (32, 32):
// the start of the tests that drive the field's list and info screens. Screens are saved
// under out_.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/world_population.h"
#include "kit_headless.h"
#include "shell/run_state.h"
#include "support/sample_world.h"

namespace field_test {

class PopulatedTown : public ::testing::Test {
  protected:
    static constexpr int START_TOWN = 52;  // リーベの町
    test_support::SampleWorld world_;
    std::filesystem::path out_;

    void SetUp() override {
        headless::reset();
        if (!world_.open())
            GTEST_SKIP() << "no sample world under " << std::filesystem::current_path() / "game";
        out_ = world_.screens();
        populate_world();
        test_support::place_player_in_area(START_TOWN, 32, 32);
        g_scene = SCENE_FIELD;
    }
    void TearDown() override { headless::set_pump_callback(nullptr); }
};

}  // namespace field_test
