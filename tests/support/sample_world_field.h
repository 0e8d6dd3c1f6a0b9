// The sample world opened with its sounds for the screen tests that walk the field by keys:
// the music and the pointer off, ten o'clock, player 1 and the field scene; the screens are
// saved under out_. A set-up that goes on to read the world checks HasFatalFailure() first
// (the build has no sample world).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "field/model/location.h"
#include "field/scene/entering.h"
#include "field/scene/field_loop.h"
#include "kit_headless.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "state/location_code.h"
#include "state/map_objects.h"
#include "support/sample_world.h"

namespace test_support {

// Moves player 1 to the cell above the map object (a desk, say) on an area or interior map,
// enters it and lets the field run ten frames.
inline void step_above(int object) {
    int map = 0, kind = 0, cell = 0;
    decode_location(g_map_objects[object].location, map, kind, cell);
    const int width = kind == MAP_KIND_AREA ? AREA_MAP_WIDTH : INTERIOR_MAP_WIDTH;
    const int above = make_location(kind, cell - width, map);
    move_character_to(1, above);
    enter_location(above, 1);
    run_field_frames(10, 0, 1);
}

class SampleWorldField : public ::testing::Test {
  protected:
    SampleWorld world_;
    std::filesystem::path out_;

    void SetUp() override {
        headless::reset();
        if (!world_.open(true)) GTEST_FAIL() << "no sample world under " << world_.game();
        out_ = world_.screens();
        g_settings[SETTING_BGM_OFF] = 1;
        g_settings[SETTING_NO_POINTER_MOVE] = 1;
        g_clock_hour = 10;
        g_player = 1;
        g_scene = SCENE_FIELD;
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        headless::release_all_keys();
        g_scene = 0;
    }
};

}  // namespace test_support
