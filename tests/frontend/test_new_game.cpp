// The new-game start on the sample world (the build's game folder): the set-up steps
// in order, the protagonist in row 1 in his town's tavern, the scratch row and its items
// gone, and PNGs of the choice menu, the settings screen, the start map and the field.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "field/model/place_hierarchy.h"
#include "frontend/new_game.h"
#include "frontend/protagonist_editor.h"
#include "frontend/protagonist_settings.h"
#include "characters/character_tables.h"
#include "kit_headless.h"
#include "support/sample_world.h"
#include "program/world_setup.h"
#include "shell/input.h"
#include "shell/master_data.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"

namespace {

namespace fs = std::filesystem;

std::vector<int> g_steps;
void record_step(int step) { g_steps.push_back(step); }

// The first castle or town met on the world map (as the start map lists its pins).
int first_town() {
    for (int cell = 0; cell < WORLD_MAP_CELLS; ++cell) {
        const int link = g_world_cells[cell].link;
        if (link <= 0) continue;
        const int place = get_location_place(link);
        if (place > 0 && g_area_places[place].kind == PLACE_KIND_TOWN) return place;
    }
    return 0;
}

class NewGame : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        g_quit_requested = 0;
        g_close_menus = 0;
        if (!world_.open(false)) GTEST_SKIP() << "no sample world under " << fs::current_path() / "game";
        build_dir_ = world_.build_dir();
        out_dir_ = world_.screens();
        g_settings[SETTING_NO_POINTER_MOVE] = 1;
        g_quit_requested = 0;
        g_close_menus = 0;
        g_last_frame_tick = 0;
        headless::set_mouse(-100, -100);
    }
    void TearDown() override {
        g_new_game_step_trace = nullptr;
        headless::set_pump_callback(nullptr);
        g_quit_requested = 0;
        if (!build_dir_.empty()) fs::current_path(build_dir_);
    }
    std::string png(const char* name) const { return (out_dir_ / name).string(); }
    // Saves the screen once three more frames have been drawn, then quits the screens.
    void shot_after_frames(const char* name) {
        const int base = headless::flip_count();
        const std::string path = png(name);
        headless::set_pump_callback([base, path](int, int flips) {
            if (flips == base + 3) {
                headless::save_back_png(path.c_str());
                headless::request_quit();
            }
        });
    }
    fs::path build_dir_, out_dir_;
};

TEST_F(NewGame, EditorMadeAdventurerStartsInHisTownsTavern) {
    const int town = first_town();
    ASSERT_GT(town, 0);
    copy_character(SCRATCH_CHARACTER, PLAYER_CHARACTER);
    std::memset(g_character_names[SCRATCH_CHARACTER], 0, NAME_BYTES);
    std::strcpy(g_character_names[SCRATCH_CHARACTER], "テスト");
    g_characters[SCRATCH_CHARACTER].base_hp -= 10;
    // The tavern, or the inn with a tavern where the town has no plain tavern.
    int tavern = find_interior_cell(0, 6, town);
    if (tavern == 0) tavern = find_interior_cell(0, 14, town);
    g_characters[SCRATCH_CHARACTER].home = tavern;
    ASSERT_GT(g_characters[SCRATCH_CHARACTER].home, 0);
    EXPECT_GT(compute_bonus_points(), 0);
    apply_protagonist_settings({0, 0});
    for (int s = 0; s < 3; ++s)
        EXPECT_GT(g_characters[SCRATCH_CHARACTER].equipment[s], 0) << "scratch slot " << s;

    g_steps.clear();
    g_new_game_step_trace = record_step;
    set_up_new_game(0);

    std::vector<int> expected;
    for (int k = 1; k <= 38; ++k) expected.push_back(k);
    EXPECT_EQ(g_steps, expected);

    const CharacterRecord& hero = g_characters[PLAYER_CHARACTER];
    EXPECT_EQ(g_scene, SCENE_FIELD);
    EXPECT_EQ(g_player, 1);
    EXPECT_EQ(hero.party, 1);
    EXPECT_EQ(g_parties[1].members[0], 1);
    EXPECT_STREQ(g_character_names[1], "テスト");
    EXPECT_EQ(hero.level, 10);
    EXPECT_EQ(character_job(hero), JOB_ADVENTURER);
    EXPECT_EQ(g_screen_mode, SCREEN_INTERIOR);
    EXPECT_EQ(g_player_map_kind, MAP_KIND_INTERIOR);
    const int interior = (hero.location - 10000000) / 10000;
    EXPECT_EQ(g_current_interior, interior);
    EXPECT_TRUE(g_interiors[interior].building_kind == 6 || g_interiors[interior].building_kind == 14);
    EXPECT_EQ(get_location_place(hero.location), town);
    EXPECT_EQ(hero.location, g_player_location);
    EXPECT_EQ(g_clock_year, 1399);
    EXPECT_EQ(g_clock_month, 4);
    EXPECT_EQ(g_clock_hour, 9);
    EXPECT_EQ(g_proposal_cooldowns % 10, 9);
    EXPECT_EQ(g_characters[19].kind, CHARACTER_KIND_TEMPORARY);
    EXPECT_EQ(g_character_origins[1].level_job / 10000 % 100, 1);
    EXPECT_EQ(g_characters[SCRATCH_CHARACTER].state, 0);
    for (int s = 0; s < 3; ++s) EXPECT_GT(hero.equipment[s], 0) << "equipment slot " << s;
    EXPECT_STREQ(g_art_names[1][0], g_art_type_names[170]);
    // Everybody present at the start but the staff posted later in the set-up.
    for (int c = 2; c <= CHARACTER_LAST; ++c) {
        if (g_characters[c].age_sex <= 0 || g_characters[c].serial == 99999999) continue;
        ASSERT_EQ(relation_affinity(g_relations[1][c]), 500) << c;
        ASSERT_EQ(relation_affinity(g_relations[c][1]), 500) << c;
    }
    // No item row is left to the erased scratch row, and each of the hero's own items
    // is listed once.
    int own_rows = 0;
    for (int item = 1; item <= ITEM_LAST_ROW; ++item) {
        if (g_items[item].type <= 0) continue;
        EXPECT_NE(g_items[item].owner, SCRATCH_CHARACTER) << item;
        if (g_items[item].owner == 1 && millions_part(g_items[item].container) == 1) ++own_rows;
    }
    EXPECT_EQ(own_rows, g_character_items[1].own_count);

    headless::fill_back(0);
    SetDrawScreen(DX_SCREEN_BACK);
    draw_scene_background();
    ASSERT_TRUE(headless::save_back_png(png("new_game_field.png").c_str()));
}

TEST_F(NewGame, CancelledEditorLeavesNoScratchItemsAndTheMenuCancelReturnsZero) {
    // Pump by pump: Enter on "新規スタート", ESC on the settings screen, Enter on "はい",
    // then ESC on the choice menu again.
    const int base = headless::pump_count();
    headless::set_pump_callback([this, base](int pump_count, int) {
        const int pump = pump_count - base;
        headless::release_all_keys();
        if (pump == 3) headless::save_back_png(png("new_game_choice.png").c_str());  // the menu's first frame
        if (pump == 4) headless::set_key(KEY_INPUT_RETURN, true);
        if (pump == 20) headless::set_key(KEY_INPUT_ESCAPE, true);
        if (pump == 40) headless::set_key(KEY_INPUT_RETURN, true);
        if (pump == 70) headless::set_key(KEY_INPUT_ESCAPE, true);
        if (pump > 200) headless::request_quit();
    });
    EXPECT_EQ(start_new_game(), 0);
    EXPECT_EQ(g_player, 0);
    for (int item = 1; item <= ITEM_LAST_ROW; ++item) {
        if (g_items[item].type > 0) {
            ASSERT_NE(g_items[item].owner, SCRATCH_CHARACTER) << item;
        }
    }
}

TEST_F(NewGame, SettingsScreenPicture) {
    copy_character(SCRATCH_CHARACTER, PLAYER_CHARACTER);
    g_characters[SCRATCH_CHARACTER].home = 0;
    shot_after_frames("protagonist_settings.png");
    EXPECT_EQ(edit_protagonist(), 0);
    EXPECT_EQ(g_player, 0);
}

TEST_F(NewGame, SettingsScreenWithNegativeBonusPointsPicture) {
    copy_character(SCRATCH_CHARACTER, PLAYER_CHARACTER);
    CharacterRecord& c = g_characters[SCRATCH_CHARACTER];
    c.base_str = c.base_vit = c.base_dex = c.base_agi = c.base_mag = c.base_cha = c.base_int = c.base_com =
        30;
    EXPECT_LT(compute_bonus_points(), 0);
    shot_after_frames("protagonist_settings_negative.png");
    EXPECT_EQ(edit_protagonist(), 0);
}

TEST_F(NewGame, BonusPointsStayReadableUnderTheDoneCursorBar) {
    copy_character(SCRATCH_CHARACTER, PLAYER_CHARACTER);
    headless::set_mouse(300, 622);  // over "完了": the cursor bar runs under "ボーナスＰ"
    int dark = -1;
    const int base = headless::flip_count();
    headless::set_pump_callback([base, &dark](int, int flips) {
        if (flips != base + 3) return;
        dark = 0;
        for (int y = 616; y < 632; ++y)
            for (int x = 310; x < 420; ++x)
                if ((headless::back_pixel(x, y) & 0xff) < 100) ++dark;
        headless::request_quit();
    });
    EXPECT_EQ(edit_protagonist(), 0);
    EXPECT_GT(dark, 20) << "the bonus points vanish into the white bar";
}

TEST_F(NewGame, StartMapPictureWithRefusedPins) {
    shot_after_frames("protagonist_start_map.png");
    EXPECT_EQ(choose_start_position(4), 0);  // 国王: places with a ruler are refused
}

TEST_F(NewGame, MonarchPinsAreRefusedWhereThePlaceHasARuler) {
    int ruled = 0, free = 0;
    for (int place = 50; place <= LAST_TERRITORY_PLACE; ++place) {
        const int kind = g_area_places[place].kind;
        if (kind != PLACE_KIND_CASTLE && kind != PLACE_KIND_TOWN) continue;
        const bool refused = is_start_place_refused(4, place);
        EXPECT_EQ(refused, g_area_places[place].ruler != 0) << place;
        (refused ? ruled : free) += 1;
        EXPECT_FALSE(is_start_place_refused(0, place));
    }
    EXPECT_GT(ruled, 0);
    EXPECT_GT(free, 0);  // the free village takes a new monarch
}

// The free village (no ruler, shops of every kind without a keeper, a plain tavern before its
// inn): a monarch takes the village, each shopkeeper status takes its shop and stands on the
// shop's cell 463, and an adventurer starts in the tavern.
TEST_F(NewGame, FreeVillageTakesAMonarchShopkeepersAndATavernAdventurer) {
    int village = 0;
    for (int place = 50; place <= LAST_TERRITORY_PLACE && village == 0; ++place)
        if (g_area_places[place].kind == PLACE_KIND_TOWN && g_area_places[place].ruler == 0) village = place;
    ASSERT_GT(village, 0);
    const int street = 1000000 + village * 10000 + 32 + 30 * 64;
    auto start_as = [&](int status, int home) {
        copy_character(SCRATCH_CHARACTER, PLAYER_CHARACTER);
        g_characters[SCRATCH_CHARACTER].home = home;
        apply_protagonist_settings({status, 0});
        return g_characters[SCRATCH_CHARACTER].home;
    };

    EXPECT_FALSE(is_start_place_refused(4, village));
    start_as(4, street);  // 国王
    EXPECT_EQ(g_area_places[village].ruler, SCRATCH_CHARACTER);
    EXPECT_EQ(g_area_places[village].lord, SCRATCH_CHARACTER);

    // 鍛冶屋, 薬屋, 雑貨屋, 魔法屋: shop kinds 1, 2, 4, 3.
    const int shop_kinds[4] = {1, 2, 4, 3};
    for (int status = 5; status <= 8; ++status) {
        const int kind = shop_kinds[status - 5];
        SCOPED_TRACE("status " + std::to_string(status));
        ASSERT_FALSE(is_start_place_refused(status, village));
        const int chosen = find_interior_cell(0, kind, village);
        ASSERT_GT(chosen, 10000000);
        const int shop = (chosen - 10000000) / 10000;
        EXPECT_EQ(g_interiors[shop].lord, 0);
        EXPECT_EQ(start_as(status, chosen), 10000000 + shop * 10000 + 463);
        EXPECT_EQ(g_interiors[shop].lord, SCRATCH_CHARACTER);
        EXPECT_EQ(g_interiors[shop].ruler, SCRATCH_CHARACTER);
        EXPECT_EQ(g_interior_cells[shop][463].terrain / 1000000, 14);  // a floor cell
        // Taken: that status is now refused in the village (it had one shop of the kind).
        EXPECT_TRUE(is_start_place_refused(status, village));
    }

    const int home = start_as(0, street);  // 冒険者
    ASSERT_GE(home, 10000000);
    const int inside = (home - 10000000) / 10000;
    EXPECT_EQ(g_interiors[inside].parent, village);
    EXPECT_EQ(g_interiors[inside].building_kind, 6);
}

}  // namespace
