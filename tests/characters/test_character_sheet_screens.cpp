// The character sheet on the sample world (the build's game folder): the player's sheet
// with its commands, a party member's, a ruler's, an imported character's, and the battle
// unit panel of a stranger. Each screen is saved as a PNG under the build folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "characters/battle_unit_panel.h"
#include "characters/character_sheet.h"
#include "characters/derived_stats.h"
#include "characters/relations.h"
#include "characters/sheet_panels.h"
#include "characters/sprites.h"
#include "field/model/location.h"
#include "items/arts.h"
#include "items/item_tables.h"
#include "kit.h"
#include "kit_headless.h"
#include "support/sample_world.h"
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
#include "state/items.h"

namespace {

namespace fs = std::filesystem;

constexpr int TOWN = 52;        // リーベの町
constexpr int MEMBER = 2990;    // a free row of the sample world, made a party member
constexpr int IMPORTED = 2991;  // a free row, made a character of another profile
constexpr int STRANGER = 2992;
constexpr int RULER = 31;
constexpr int SWORD_ROW = 99990;

using test_support::Press;

// Presses one after the other, eight pumps apart.
struct KeySequence {
    std::vector<Press> presses;
    int pump = 2;
    KeySequence& press(int key, int times = 1) {
        for (int k = 0; k < times; ++k, pump += 8) presses.push_back({pump, key});
        return *this;
    }
};

class CharacterSheetScreens : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        if (!world_.open()) GTEST_SKIP() << "no sample world under " << fs::current_path() / "game";
        build_dir_ = world_.build_dir();
        out_dir_ = world_.screens();
        g_settings[SETTING_SE_VOLUME] = 100;
        g_settings[SETTING_NO_POINTER_MOVE] = 1;
        g_quit_requested = 0;
        g_close_menus = 0;
        g_last_frame_tick = 0;
        headless::set_mouse(-100, -100);
        headless::set_frame_limit(900);
        set_up_party();
        headless::clear_sound_calls();
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        if (!build_dir_.empty()) fs::current_path(build_dir_);
    }

    void set_up_party() {
        test_support::place_player_in_area(TOWN, 32, 32);

        // A sword of the master in the player's right hand, and a trait in slot 0.
        int sword_type = 0;
        for (int t = 1; t < ITEM_TYPE_ROWS && sword_type == 0; ++t)
            if (g_item_types[t].kind == ITEM_KIND_SWORD) sword_type = t;
        ASSERT_GT(sword_type, 0);
        ASSERT_EQ(g_items[SWORD_ROW].type, 0);
        g_items[SWORD_ROW] = g_item_types[sword_type];
        g_items[SWORD_ROW].type = sword_type;
        g_items[SWORD_ROW].lock = 0;
        std::memcpy(g_item_names[SWORD_ROW], g_item_type_names[sword_type], ITEM_NAME_BYTES);
        g_characters[1].equipment[0] = SWORD_ROW;
        g_traits[1][0] = 1;
        g_traits[1][6] = 2;
        g_characters[1].status[0] = 3 * 1000000 + 60 * 10000;  // Poison 3, Paralys 60
        compute_derived_stats(1, 0);

        ASSERT_EQ(g_characters[MEMBER].state, 0);
        test_support::add_party_member(MEMBER, "ミナ");
        compute_derived_stats(MEMBER, 0);
    }

    void script(std::vector<Press> presses, std::vector<std::pair<int, std::string>> shots = {}) {
        headless::clear_sound_calls();
        g_last_frame_tick = 0;
        test_support::script_keys(std::move(presses), std::move(shots), out_dir_);
    }

    // Opens the sheet with a script and returns the number of pumps it ran.
    int run_sheet(int character, const std::vector<Press>& presses,
                  std::vector<std::pair<int, std::string>> shots = {}) {
        script(presses, std::move(shots));
        headless::set_frame_limit(headless::flip_count() + 400);
        const int before = headless::pump_count();
        show_character_sheet(character);
        EXPECT_FALSE(headless::frame_limit_hit());
        return headless::pump_count() - before;
    }

    static int plays_of(int n) {
        int count = 0;
        for (const auto& c : headless::sound_calls())
            if (c.kind == headless::SoundCall::PLAY && c.handle == g_sound_effects[n] && c.handle != -1)
                ++count;
        return count;
    }

    fs::path build_dir_;
    fs::path out_dir_;
};

TEST_F(CharacterSheetScreens, PlayerMemberRulerAndImportedSheets) {
    // The player's sheet: いいえ keeps the trait, はい seals it; up wraps to art slot 7, and
    // on up to slot 0, whose art is sealed; right jumps to the last equipment slot and down
    // wraps to R, whose sword comes off.
    ASSERT_GT(g_arts[1][0].art_type, 0);
    const int loaded_before = g_sprites_loaded[1];
    KeySequence keys;
    keys.press(KEY_INPUT_X).press(KEY_INPUT_E).press(KEY_INPUT_X).press(KEY_INPUT_RETURN);
    keys.press(KEY_INPUT_UP, 8).press(KEY_INPUT_X).press(KEY_INPUT_RETURN);
    keys.press(KEY_INPUT_RIGHT).press(KEY_INPUT_DOWN).press(KEY_INPUT_X).press(KEY_INPUT_SPACE);
    run_sheet(1, keys.presses, {{2, "sheet_player.png"}, {8, "sheet_seal_question.png"}});
    EXPECT_EQ(g_traits[1][0], 0);
    EXPECT_EQ(g_arts[1][0].art_type, 0);
    EXPECT_EQ(g_characters[1].equipment[0], 0);
    EXPECT_EQ(plays_of(71), 2);
    EXPECT_EQ(g_close_menus, 0);        // SPACE closes the sheet only
    EXPECT_EQ(plays_of(SE_CANCEL), 2);  // いいえ and the close
    EXPECT_EQ(g_sprites_loaded[1], loaded_before);

    // A member's sheet: confirm on an equipment slot is refused; ESC closes all.
    KeySequence member;
    member.press(KEY_INPUT_RIGHT).press(KEY_INPUT_RETURN).press(KEY_INPUT_ESCAPE);
    run_sheet(MEMBER, member.presses, {{2, "sheet_member.png"}});
    EXPECT_EQ(plays_of(SE_REFUSED), 1);
    EXPECT_EQ(g_close_menus, 1);
    g_close_menus = 0;

    // Ruler 31: read-only; never met, then friendly after an affinity change.
    g_relations[1][RULER] = make_relation_cell(AFFINITY_NEUTRAL, 0, 0);
    g_relations[RULER][1] = make_relation_cell(AFFINITY_NEUTRAL, 0, 0);
    const bool ruler_loaded = g_sprites_loaded[RULER] == 1;
    KeySequence ruler;
    ruler.press(KEY_INPUT_X).press(KEY_INPUT_SPACE);
    const int traits_before = g_traits[RULER][0];
    run_sheet(RULER, ruler.presses, {{2, "sheet_ruler.png"}});
    EXPECT_EQ(g_traits[RULER][0], traits_before);
    EXPECT_EQ(g_sprites_loaded[RULER] == 1, ruler_loaded);  // frames built here are freed
    g_relations[1][RULER] = make_relation_cell(AFFINITY_NEUTRAL, relation_state(g_relations[1][RULER]), 0);
    for (int i = 0; i < 100 && relation_affinity(g_relations[1][RULER]) < 600; ++i)
        change_affinity(20, RULER, 1, 0, 999);
    EXPECT_STREQ(relation_word(relation_affinity(g_relations[1][RULER])).text, "友好");
    KeySequence again;
    again.press(KEY_INPUT_SPACE);
    run_sheet(RULER, again.presses, {{2, "sheet_ruler_friendly.png"}});

    // An imported character: both hands read-only while one holds an item.
    ASSERT_EQ(g_characters[IMPORTED].state, 0);
    g_characters[IMPORTED] = g_characters[1];
    g_characters[IMPORTED].map_object = 0;
    g_characters[IMPORTED].party = 0;
    g_characters[IMPORTED].profile_id = g_profile[0] + 1;
    g_characters[IMPORTED].equipment[1] = SWORD_ROW;
    std::snprintf(g_character_names[IMPORTED], NAME_BYTES, "%s", "ヨソモノ");
    g_player = IMPORTED;
    EXPECT_EQ(is_sheet_read_only(IMPORTED, 17, 1), 1);
    EXPECT_EQ(is_sheet_read_only(IMPORTED, 18, 1), 1);
    EXPECT_EQ(is_sheet_read_only(IMPORTED, 19, 1), 0);
    KeySequence imported;
    imported.press(KEY_INPUT_RIGHT).press(KEY_INPUT_RETURN).press(KEY_INPUT_SPACE);
    run_sheet(IMPORTED, imported.presses, {{12, "sheet_imported.png"}});
    EXPECT_EQ(plays_of(SE_REFUSED), 1);
    g_player = 1;
}

TEST_F(CharacterSheetScreens, BattleUnitPanelOfAStranger) {
    ASSERT_EQ(g_characters[STRANGER].state, 0);
    g_characters[STRANGER] = g_characters[RULER];
    g_characters[STRANGER].map_object = 0;
    g_characters[STRANGER].party = 0;
    std::snprintf(g_character_names[STRANGER], NAME_BYTES, "%s", "ナゾノヒト");
    for (int k = 0; k < 12; ++k) set_character_status(g_characters[STRANGER], k * 2, k % 2 == 0 ? 55 : 6);
    compute_derived_stats(STRANGER, 0);
    g_character_stats[STRANGER].max_hp = 1200;
    g_character_stats[STRANGER].current_hp = 1200;
    std::memset(&g_battle_sides[1], 0, sizeof g_battle_sides[1]);
    g_battle_sides[1].slots[0].character = STRANGER;
    g_battle_sides[1].slots[0].chain_record = 4 * 1000000;
    g_battle_sides[1].slots[0].guard_points = 30;
    std::memset(&g_battle_sides[2], 0, sizeof g_battle_sides[2]);
    g_battle_sides[2].slots[3].character = 1;
    g_battle_sides[2].slots[3].orders = 1 * 1000000 + 2 * 10000;
    g_settings[SETTING_TIMING_INPUTS] = 1;
    headless::fill_back(0x203040);
    SetDrawScreen(DX_SCREEN_BACK);
    draw_battle_unit_panel(1 * 10000 + 0, 220);
    draw_battle_unit_panel(2 * 10000 + 3, 420);
    headless::save_back_png((out_dir_ / "battle_unit_panel.png").string().c_str());
    // The stranger's HP gauge is full: the gauge's far end is lit like its start.
    EXPECT_EQ(headless::back_pixel(140, 220 + 42), headless::back_pixel(230, 220 + 42));
    // No status box past the tenth: the third row stays the background.
    EXPECT_EQ(headless::back_pixel(30, 220 + 125 + 45), 0x203040u);
}

}  // namespace
