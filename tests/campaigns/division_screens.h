// A division world whose screens the tests drive by scripts: the field screens are started,
// the sounds are told apart, and after each test the script, a pending menu close, the
// sounds and the places' map pins are put back.
#pragma once

#include "campaigns/distinct_sounds.h"
#include "campaigns/world_pins.h"
#include "division_fixture.h"
#include "kit.h"
#include "shell/input.h"
#include "support/field_screens.h"

namespace campaigns_test {

class DivisionScreens : public division_test::DivisionWorld {
  protected:
    void SetUp() override {
        DivisionWorld::SetUp();
        test_support::start_field_screens();
        sounds_.install();
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        g_close_menus = 0;
        sounds_.restore();
        pins_.restore();
    }
    DistinctSounds sounds_;
    WorldPins pins_;
};

}  // namespace campaigns_test
