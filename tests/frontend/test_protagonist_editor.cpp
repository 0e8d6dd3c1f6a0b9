// The protagonist settings screen driven by keys and a click on the sample world: every kind
// of option (text entries, toggles, steps, menus, number entries, the start map, traits) and
// the refused "完了", with pictures of the screen before and after the edits.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "field/model/place_hierarchy.h"
#include "frontend/protagonist_editor.h"
#include "frontend/protagonist_settings.h"
#include "characters/character_tables.h"
#include "characters/home_index.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/notice_trace.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/master.h"
#include "support/pump_script.h"
#include "support/sample_world.h"

namespace {

namespace fs = std::filesystem;
constexpr int ROW = SCRATCH_CHARACTER;

class ProtagonistEditor : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        if (!world_.open(true)) GTEST_SKIP() << "no sample world under " << fs::current_path() / "game";
        g_settings[SETTING_NO_POINTER_MOVE] = 1;
        copy_character(ROW, PLAYER_CHARACTER);
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        headless::set_frame_limit(0);
        headless::set_pad(false);
        g_quit_requested = 0;
        g_close_menus = 0;
    }
    fs::path png(const char* name) const { return world_.screens() / name; }
};

// The first entry after the top one of a menu table built from names: the row a single Down
// reaches (rows without a name are not shown).
// The first castle or town on the world map with a ruler, in the order of the start map's pins.
int first_ruled_town() {
    for (int cell = 0; cell < WORLD_MAP_CELLS; ++cell) {
        const int link = g_world_cells[cell].link;
        if (link <= 0) continue;
        const int place = get_location_place(link);
        if (place > 0 && g_area_places[place].kind == PLACE_KIND_TOWN && g_area_places[place].ruler != 0)
            return place;
    }
    return 0;
}

template <int ROWS, int BYTES>
int second_shown_row(const char (&names)[ROWS][BYTES], int limit) {
    for (int k = 1; k < limit && k < ROWS; ++k)
        if (names[k][0] != '\0') return k;
    return 0;
}

TEST_F(ProtagonistEditor, KeysAndAClickEditEveryKindOfOption) {
    CharacterRecord& ch = g_characters[ROW];
    const int home_place = first_ruled_town();  // "国王" is refused there
    ASSERT_GT(home_place, 0);
    ch.home = find_interior_cell(1, 8, home_place);
    ASSERT_GT(ch.home, 0);
    ch.personality = 40 * 1000000 + 7 * 10000 + 3 * 100 + 12;
    ch.talents = 0 * 1000000 + 4 * 1000 + 9;
    const int sex = character_sex(ch), element = ch.element, weak = ch.race % 100;
    const int talent = second_shown_row(g_skill_names, 100);
    ASSERT_GT(talent, 0);

    int home_after_refused_map = -1, home_after_pick = -1, home_after_second_pick = -1, points_with_trait = 0,
        points_cleared = 0;
    int trait_set = 0;
    using test_support::PumpScript;
    PumpScript s(6);
    // 名前 takes the text entered; 勢力名 keeps 16 bytes of a longer one.
    s.key(KEY_INPUT_RETURN).key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN).key(KEY_INPUT_UP);
    // 開始身分 冒険者, then the pin under the pointer: the map opens on the home's town.
    s.keys(KEY_INPUT_DOWN, 3).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 24).key(KEY_INPUT_RETURN, 12);
    s.call([&] { home_after_pick = ch.home; });
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 24).key(KEY_INPUT_RETURN, 12);  // 4 開始位置: the same town
    s.call([&] { home_after_second_pick = ch.home; });
    // 開始身分 国王: the town's pin is refused, and leaving the map leaves no home.
    s.key(KEY_INPUT_UP).key(KEY_INPUT_RETURN, 12).keys(KEY_INPUT_DOWN, 4).key(KEY_INPUT_RETURN, 24);
    s.key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_ESCAPE, 12);
    s.call([&] { home_after_refused_map = ch.home; });
    s.keys(KEY_INPUT_UP, 4).key(KEY_INPUT_RIGHT).key(KEY_INPUT_RETURN, 12);  // 38 完了: refused
    s.shot(png("protagonist_editor_no_home.png"));
    s.key(KEY_INPUT_LEFT).key(KEY_INPUT_DOWN);  // 26, 0
    s.click(60, 116).away();                    // a click on 性別 moves the cursor there and confirms
    s.keys(KEY_INPUT_DOWN, 3).key(KEY_INPUT_RETURN, 12).keys(KEY_INPUT_DOWN, 2).key(KEY_INPUT_RETURN);  // 5
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 14).key(KEY_INPUT_C).key(KEY_INPUT_RETURN);  // 6 カルマ max
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 14).key(KEY_INPUT_END);  // 7 エゴ cancel
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 14).key(KEY_INPUT_C).key(KEY_INPUT_RETURN);  // 8 勇気 max
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 14).key(KEY_INPUT_C).key(KEY_INPUT_RETURN);  // 9 ＨＰ max
    s.keys(KEY_INPUT_DOWN, 4).key(KEY_INPUT_RETURN, 14).key(KEY_INPUT_Z).key(KEY_INPUT_RETURN);  // 13 min
    s.keys(KEY_INPUT_DOWN, 8).key(KEY_INPUT_RETURN);                                             // 21 属性
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN);  // 22 才能１
    s.keys(KEY_INPUT_DOWN, 2).key(KEY_INPUT_RETURN);                                            // 24 苦手
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12).keys(KEY_INPUT_DOWN, 3).key(KEY_INPUT_RETURN);  // 25
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 14).key(KEY_INPUT_Z).key(KEY_INPUT_RETURN);  // 26 年齢 min
    s.key(KEY_INPUT_RIGHT).key(KEY_INPUT_DOWN);                                              // 38, 27
    s.key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN);                   // a battle trait
    s.call([&] {
        trait_set = g_traits[ROW][0];
        points_with_trait = compute_bonus_points();
    });
    s.shot(png("protagonist_editor_edited.png"));
    s.key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN);  // the top entry clears the slot
    s.call([&] { points_cleared = compute_bonus_points(); });
    s.key(KEY_INPUT_ESCAPE, 12).key(KEY_INPUT_RETURN);  // 中止しますか？ はい
    headless::clear_sound_calls();
    auto utf8 = [](const char8_t* text) { return std::string(reinterpret_cast<const char*>(text)); };
    headless::queue_text_entry(utf8(u8"ゆうしゃ"));
    headless::queue_text_entry(utf8(u8"ながいながいくにのなまえ"));
    test_support::start_keyboard_script(s);
    EXPECT_EQ(edit_protagonist(), 0);
    EXPECT_EQ(g_player, 0);

    EXPECT_EQ(home_after_refused_map, 0);
    EXPECT_GE(test_support::count_se(SE_REFUSED), 2);  // the ruled town's pin and 完了 without a home
    ASSERT_GT(home_after_pick, 10000000);
    const int tavern = (home_after_pick - 10000000) / 10000;
    EXPECT_EQ(get_location_place(home_after_pick), home_place);
    EXPECT_TRUE(g_interiors[tavern].building_kind == 6 || g_interiors[tavern].building_kind == 14);
    EXPECT_EQ((home_after_second_pick - 10000000) / 10000, tavern);

    EXPECT_STREQ(g_character_names[ROW], "ゆうしゃ");
    EXPECT_STREQ(g_force_names[ROW], "ながいながいくに");
    EXPECT_EQ(character_sex(ch), sex == 0 ? 1 : 0);
    EXPECT_EQ(ch.speech_type, 2);
    EXPECT_EQ(ch.personality, 99 * 1000000 + 0 * 10000 + 10 * 100 + 12);  // a cancelled エゴ is 0
    EXPECT_EQ(ch.base_hp, 500);
    EXPECT_EQ(ch.base_str, 5);
    EXPECT_EQ(ch.element, element >= 0 && element < 6 ? element + 1 : 0);
    EXPECT_EQ(ch.talents, talent * 1000000 + 4 * 1000 + 9);
    EXPECT_EQ(ch.race % 100, weak >= 0 && weak < 6 ? weak + 1 : 0);
    EXPECT_EQ(character_job(ch), JOB_MONARCH);
    EXPECT_EQ(character_growth_type(ch), GROWTH_MAGIC_WARRIOR);  // menu entry 3
    EXPECT_EQ(character_age(ch), 5);

    ASSERT_GT(trait_set, 0);
    EXPECT_EQ(g_trait_types[trait_set].category, 0);
    EXPECT_EQ(g_traits[ROW][0], 0);
    EXPECT_EQ(points_cleared - points_with_trait, 5 * (g_trait_types[trait_set].grade + 8));
}

// The start map opened on a place (the home there) and its pin taken with Enter; ESC leaves
// the map when the pin is refused.
int pick_home_pin(int status, int place) {
    g_characters[ROW].home = 1000000 + place * 10000;
    test_support::PumpScript s(6);
    s.key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_ESCAPE);
    test_support::start_keyboard_script(s, 100);
    return choose_start_position(status);
}

// The first castle or town of the kind with both a ruler and a lord.
int ruled_place(int kind) {
    for (int p = 50; p <= LAST_TERRITORY_PLACE; ++p)
        if (g_area_places[p].kind == kind && g_area_places[p].ruler != 0 && g_area_places[p].lord != 0)
            return p;
    return 0;
}

TEST_F(ProtagonistEditor, StartPositionsOfTheServingStatusesInACastleAndATown) {
    const int castle = ruled_place(PLACE_KIND_CASTLE), town = ruled_place(PLACE_KIND_TOWN);
    ASSERT_GT(castle, 0);
    ASSERT_GT(town, 0);
    int settlement = 0;
    for (int p = 50; p <= LAST_TERRITORY_PLACE && settlement == 0; ++p)
        if (g_area_places[p].kind == PLACE_KIND_SETTLEMENT && g_area_places[p].parent == castle)
            settlement = p;
    ASSERT_GT(settlement, 0);
    // The interior of a building kind a code lies in, or -1.
    auto building_kind = [](int code) {
        return code >= 10000000 ? g_interiors[(code - 10000000) / 10000].building_kind : -1;
    };
    auto interior_parent = [](int code) {
        return code >= 10000000 ? g_interiors[(code - 10000000) / 10000].parent : -1;
    };

    // 兵士: the barracks of a castle, the hall of a town.
    int home = pick_home_pin(1, castle);
    EXPECT_EQ(building_kind(home), 11);
    EXPECT_EQ(interior_parent(home), castle);
    home = pick_home_pin(1, town);
    EXPECT_EQ(building_kind(home), 8);
    EXPECT_EQ(interior_parent(home), town);
    // 士官: a floor cell of the castle's settlement; the town's hall.
    home = pick_home_pin(2, castle);
    ASSERT_GE(home, 1000000);
    ASSERT_LT(home, 10000000);
    EXPECT_EQ((home - 1000000) / 10000, settlement);
    EXPECT_EQ(g_area_cells[settlement][home % 10000].terrain / 1000000, 14);
    EXPECT_EQ(building_kind(pick_home_pin(2, town)), 8);

    // 領主: refused where the lord lives in the place; else the settlement's or the hall's
    // default cell.
    EXPECT_EQ(pick_home_pin(3, castle), 0);
    for (int place : {castle, town}) {
        CharacterRecord& lord = g_characters[g_area_places[place].lord];
        lord.home = 0;
        note_home_changed();
    }
    EXPECT_EQ(pick_home_pin(3, castle),
              1000000 + settlement * 10000 + g_area_places[settlement].members[0] / 10000);
    home = pick_home_pin(3, town);
    ASSERT_EQ(building_kind(home), 8);
    EXPECT_EQ(home % 10000, g_interiors[(home - 10000000) / 10000].members[0] / 10000);
}

std::string g_question;
void record_question(const char* text) { g_question = text; }

TEST_F(ProtagonistEditor, PadStartAsksToStartAndYesAppliesTheSettings) {
    const int town = first_ruled_town();
    ASSERT_GT(town, 0);
    int tavern = find_interior_cell(0, 6, town);
    if (tavern == 0) tavern = find_interior_cell(0, 14, town);
    g_characters[ROW].home = tavern;
    ASSERT_GT(tavern, 0);
    ASSERT_GE(compute_bonus_points(), 0);
    g_question.clear();
    g_notice_trace = record_question;
    test_support::PumpScript s(6);
    s.call([] {
        XINPUT_STATE pad{};
        pad.Buttons[PAD_START] = 1;
        headless::set_pad(true, &pad);
    });
    s.call([] { headless::set_pad(false); }, 10);
    s.key(KEY_INPUT_RETURN);  // はい
    test_support::start_keyboard_script(s);
    EXPECT_EQ(edit_protagonist(), 1);
    g_notice_trace = nullptr;
    EXPECT_EQ(g_question, "この設定ではじめますか？");
    // Applied: the adventurer's level and his lodging in the town's tavern.
    const CharacterRecord& ch = g_characters[ROW];
    EXPECT_EQ(character_job(ch), JOB_ADVENTURER);
    EXPECT_EQ(ch.level, 10);
    EXPECT_EQ(get_location_place(ch.home), town);
}

}  // namespace
