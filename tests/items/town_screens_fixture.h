// Shared start of the item screens on the sample world: the world opened with a still pointer
// and audible sound effects, the player in a town with empty lists, and a bare new party member.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "characters/derived_stats.h"
#include "items/item_ops.h"
#include "kit_headless.h"
#include "shell/message_log.h"
#include "shell/settings_words.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "support/pump_script.h"
#include "support/sample_world.h"

namespace items_test {

// The sample world opened for a screen test (skipped without one), the pointer kept still and
// the sound effects at full volume; pictures go to shot(name).
class TownScreensFixture : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        if (!world_.open(true))
            GTEST_SKIP() << "no sample world under " << std::filesystem::current_path() / "game";
        g_settings[SETTING_NO_POINTER_MOVE] = 1;
        g_settings[SETTING_SE_VOLUME] = 100;
    }
    void TearDown() override { headless::set_pump_callback(nullptr); }
    std::filesystem::path shot(const char* name) const { return world_.screens() / name; }
};

// The player (character 1) standing in the town at (32, 32) on a clear day, without own items,
// shared bag or equipment, his stats derived again: the tests know every entry of his lists.
inline void put_player_in_town_empty_handed(int town) {
    g_weather = WEATHER_CLEAR;
    test_support::place_player_in_area(town, 32, 32);
    for (int id : g_character_items[1].own)
        if (id > 0) delete_item(id);
    for (int id : g_character_items[1].shared_bag)
        if (id > 0) delete_item(id);
    for (int& slot : g_characters[1].equipment) slot = 0;
    compact_character_items(1);
    compute_derived_stats(1, 0);
}

// The item screens' start with the player empty-handed in リーベの町 (row 52) and the message
// log cleared.
class EmptyHandedInTown : public TownScreensFixture {
  protected:
    void SetUp() override {
        TownScreensFixture::SetUp();
        if (IsSkipped()) return;
        put_player_in_town_empty_handed(52);
        clear_message_log();
    }
};

// The free character row `member` joins the player's party under the name, without
// equipment, items or traits. Call through ASSERT_NO_FATAL_FAILURE: it fails when the row is
// taken.
inline void add_bare_member(int member, const char* name) {
    ASSERT_EQ(g_characters[member].state, 0);
    test_support::add_party_member(member, name);
    for (int& slot : g_characters[member].equipment) slot = 0;
    std::memset(&g_character_items[member], 0, sizeof g_character_items[member]);
    std::memset(&g_traits[member], 0, sizeof g_traits[member]);
    compute_derived_stats(member, 0);
}

}  // namespace items_test
