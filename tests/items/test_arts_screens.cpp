// The arts screen, the target menu and the art improvement editor on the sample world
// (the build's game folder): the template protagonist in リーベの町 with a wounded member.
// Each screen is saved as a PNG under the build folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "characters/character_tables.h"
#include "characters/derived_stats.h"
#include "field/model/location.h"
#include "items/art_improvement.h"
#include "items/arts.h"
#include "items/field_arts.h"
#include "kit.h"
#include "kit_headless.h"
#include "support/sample_world.h"
#include "program/world_setup.h"
#include "shell/draw.h"
#include "shell/input.h"
#include "shell/master_data.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"

namespace {

namespace fs = std::filesystem;

// Serves both as a row of g_area_places and as the number of the current area map.
constexpr int TOWN_NAME_ROW = 52;  // リーベの町
constexpr int MEMBER = 2990;       // the wounded member, a free row of the sample world

// Slots of the template protagonist in the sample world.
constexpr int SLOT_HEAL = 0;
constexpr int SLOT_TORCH = 3;
constexpr int SLOT_HOLY_WATER = 4;
constexpr int SLOT_SANCTUARY = 5;
constexpr int SLOT_PUNCH = 7;

struct Press {
    int pump;
    int key;
};

// Presses one after the other, eight pumps apart: a key's repeat guard lets the same key
// fire again only six frames after it.
struct KeySequence {
    std::vector<Press> presses;
    // The pump of the next press. Both methods move it on, so after a chain it names the first
    // pump not yet used, and tests read it to time their screenshots.
    int pump = 2;
    // Four presses of one key on a new sequence fall on pumps 2, 10, 18 and 26, and the next key
    // goes to 34.
    KeySequence& press(int key, int times = 1) {
        for (int k = 0; k < times; ++k, pump += 8) presses.push_back({pump, key});
        return *this;
    }
    // Adds idle pumps before the next press, on top of the eight already left after the last one.
    KeySequence& wait(int pumps) {
        pump += pumps;
        return *this;
    }
};

// Opens the sample world for each test, puts the protagonist in the town with a wounded companion
// and lets the test play scripted keys into a screen. Tests are skipped where there is no sample
// world.
class ArtsScreens : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        // GTEST_SKIP returns from SetUp at once, so build_dir_ stays empty, and TearDown uses that
        // to tell that there is no folder to go back to.
        if (!world_.open()) GTEST_SKIP() << "no sample world under " << fs::current_path() / "game";
        build_dir_ = world_.build_dir();
        out_dir_ = world_.screens();
        g_settings[SETTING_SE_VOLUME] = 100;
        g_settings[SETTING_NO_POINTER_MOVE] = 1;
        g_quit_requested = 0;
        g_close_menus = 0;
        g_last_frame_tick = 0;
        // Parks the pointer outside the screen so that it rests on no row and the keys alone move
        // the cursor.
        headless::set_mouse(-100, -100);
        // Ends a screen that fails to close by itself. Tests that run a screen check
        // frame_limit_hit() so that such a stop does not pass as a normal return.
        headless::set_frame_limit(600);
        place_player_in_town();
        // Comes last, so that plays_of counts only sounds made by the test body.
        headless::clear_sound_calls();
    }
    void TearDown() override {
        // Removes the callback so that one test's script does not run on into the next.
        headless::set_pump_callback(nullptr);
        if (!build_dir_.empty()) fs::current_path(build_dir_);
    }

    // The ASSERT macros return from this helper only, which is why it must return void. A fatal
    // failure here still keeps the test body from running.
    void place_player_in_town() {
        ASSERT_EQ(g_area_places[TOWN_NAME_ROW].kind, PLACE_KIND_TOWN);
        // Cell numbers run row by row, so this is column 32 of row 32.
        const int cell = 32 * AREA_MAP_WIDTH + 32;
        const int here = make_location(MAP_KIND_AREA, cell, TOWN_NAME_ROW);
        g_player = 1;
        g_screen_mode = SCREEN_AREA_MAP;
        g_player_map_kind = MAP_KIND_AREA;
        g_current_area_map = TOWN_NAME_ROW;
        g_player_location = here;
        // Cells are 32 pixels wide, so the player's cell begins at pixel 1024; the camera goes to
        // 512 across and 752 down.
        g_local_camera_x = 32 * 32 - 512;
        g_local_camera_y = 32 * 32 - 272;
        g_characters[1].location = here;
        compute_derived_stats(1, 0);

        // The row must be free before it is overwritten. If the sample world ever uses it, the
        // setup stops here instead of replacing that character.
        ASSERT_EQ(g_characters[MEMBER].state, 0);
        std::memset(&g_characters[MEMBER], 0, sizeof g_characters[MEMBER]);
        g_characters[MEMBER] = g_characters[1];
        // The struct copy also brought the protagonist's map object along; the companion must not
        // share it.
        g_characters[MEMBER].map_object = 0;
        g_characters[MEMBER].party = 1;
        std::snprintf(g_character_names[MEMBER], NAME_BYTES, "%s", "ミナ");
        compute_derived_stats(MEMBER, 0);
        // Needs max_hp, so it has to follow compute_derived_stats. A quarter of the maximum leaves
        // room for a heal to show.
        g_character_stats[MEMBER].current_hp = g_character_stats[MEMBER].max_hp / 4;
        std::memset(&g_parties[1], 0, sizeof g_parties[1]);
        g_parties[1].members[0] = 1;
        g_parties[1].members[1] = MEMBER;
        g_parties[1].count = 2;
        g_characters[1].party = 1;
        g_character_stats[1].countdowns = 0;
        g_character_stats[MEMBER].countdowns = 0;
    }

    // Keys held during exactly their pump; PNGs saved at the pumps named (the back screen
    // then holds the frame drawn just before).
    void script(std::vector<Press> presses, std::vector<std::pair<int, std::string>> shots = {}) {
        // A key still held from an earlier script would otherwise count as pressed from the first
        // pump.
        headless::release_all_keys();
        const std::string dir = out_dir_.string();
        // Captures copies, because the callback runs long after this function has returned and its
        // parameters are gone.
        headless::set_pump_callback([presses, shots, dir](int pump, int) {
            // Pictures come before the key changes, so a shot at the same pump as a press shows
            // the screen before that key acts.
            for (const auto& s : shots)
                if (s.first == pump) headless::save_back_png((dir + "/" + s.second).c_str());
            for (const Press& p : presses) {
                if (p.pump == pump) headless::set_key(p.key, true);
                if (p.pump + 1 == pump) headless::set_key(p.key, false);
            }
        });
    }

    // Counts the plays of effect n by comparing sound handles. The test against -1 matters because
    // an effect that is not loaded holds -1, and failed plays would then match it.
    static int plays_of(int n) {
        int count = 0;
        for (const auto& c : headless::sound_calls())
            if (c.kind == headless::SoundCall::PLAY && c.handle == g_sound_effects[n] && c.handle != -1)
                ++count;
        return count;
    }

    // Finds the text anywhere inside a log line, so neither its position nor the rest of the line
    // matters.
    static bool log_has(const char* text) {
        for (int r = 0; r < MESSAGE_LOG_LINES; ++r)
            if (std::strstr(g_message_log[r], text) != nullptr) return true;
        return false;
    }

    fs::path build_dir_;
    fs::path out_dir_;
};

TEST_F(ArtsScreens, TheSampleProtagonistHasFieldArts) {
    EXPECT_EQ(g_arts[1][SLOT_HEAL].art_type, 41);
    EXPECT_EQ(art_usability_pair(g_arts[1][SLOT_HEAL]), 3);
    EXPECT_EQ(g_arts[1][SLOT_HOLY_WATER].art_type, ART_TYPE_HOLY_WATER);
    EXPECT_EQ(g_arts[1][SLOT_SANCTUARY].art_type, ART_TYPE_SANCTUARY);
    // Growth is stored in hundredths of a level, so 2500 or more is level 25 or higher.
    EXPECT_GE(g_character_growth[1][SKILL_LIGHT] / 100, 25);
    // The last three digits of traits_art hold the art; the higher digits hold traits and are cut
    // off by the remainder.
    EXPECT_EQ(g_item_types[236].traits_art % 1000, ART_TYPE_TORCH);  // the torch; 231 is the repair kit
    EXPECT_EQ(g_item_types[232].traits_art % 1000, ART_TYPE_HOLY_WATER);
}

TEST_F(ArtsScreens, HealingAMemberThroughTheTargetMenu) {
    const int hp = g_character_stats[MEMBER].current_hp;
    const int mp = g_character_stats[1].current_mp;
    ASSERT_GE(mp, 6);
    // Return at pump 3 picks the heal in slot 0 and opens the target menu, Down at 8 moves to the
    // companion, Return at 12 heals, and Escape at 20 leaves the arts screen. The pictures at 2
    // and 10 show the list and then the menu with the companion chosen.
    script({{3, KEY_INPUT_RETURN}, {8, KEY_INPUT_DOWN}, {12, KEY_INPUT_RETURN}, {20, KEY_INPUT_ESCAPE}},
           {{2, "arts_screen.png"}, {10, "arts_target_menu.png"}});
    run_arts_screen(1);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_GT(g_character_stats[MEMBER].current_hp, hp);
    EXPECT_EQ(g_character_stats[1].current_mp, mp - 6);
    EXPECT_EQ(plays_of(38), 1);
    // The healer said line 8 and the member line 9: both wait before speaking again.
    EXPECT_EQ(get_art_line_cooldown(1), 99);
    EXPECT_EQ(get_art_line_cooldown(MEMBER), 99);
}

TEST_F(ArtsScreens, HolyWaterGuardsTheParty) {
    KeySequence keys;
    // The cursor starts at slot 0, so as many Downs as the slot number reach the art. Here they
    // fall on pumps 2 to 26, Return on 34 and, after the wait, Escape on 62.
    keys.press(KEY_INPUT_DOWN, SLOT_HOLY_WATER).press(KEY_INPUT_RETURN).wait(20).press(KEY_INPUT_ESCAPE);
    script(keys.presses);
    run_arts_screen(1);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(get_character_status(1, STATUS_ENC), 60);
    EXPECT_TRUE(log_has("アレンは聖水を使った"));
}

TEST_F(ArtsScreens, SanctuaryClosesEveryScreen) {
    KeySequence keys;
    keys.press(KEY_INPUT_DOWN, SLOT_SANCTUARY).press(KEY_INPUT_RETURN);
    script(keys.presses);
    run_arts_screen(1);  // returns without a cancel
    // No Escape is scripted, so the screen has to end by itself; otherwise it would run into the
    // frame limit.
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(g_close_menus, 1);
    EXPECT_EQ(get_character_status(1, STATUS_ENC), 99);
}

TEST_F(ArtsScreens, ASilencedCastersMagicIsGreyAndRefused) {
    set_character_status(1, STATUS_SILENCE, 10);
    const int hp = g_character_stats[MEMBER].current_hp;
    // The refused Return opens no target menu, so a single Escape is enough to leave.
    script({{3, KEY_INPUT_RETURN}, {12, KEY_INPUT_ESCAPE}}, {{6, "arts_screen_silenced.png"}});
    run_arts_screen(1);
    EXPECT_EQ(plays_of(99), 1);
    EXPECT_EQ(plays_of(38), 0);
    EXPECT_EQ(g_character_stats[MEMBER].current_hp, hp);
    // Slot 0 is magic: drawn grey; the torch in slot 3 is no magic: drawn white.
    SetDrawScreen(DX_SCREEN_BACK);
    headless::fill_back(0);
    draw_arts_list(100, 1, 100, nullptr, nullptr);
    // Returns the highest sum of red, green and blue in a strip 14 pixels high at the names, from
    // 0 for black to 765 for white. The brightest pixel is taken because most of the strip is
    // background.
    auto brightest = [](int y) {
        int best = 0;
        for (int x = 115; x < 260; ++x)
            for (int yy = y; yy < y + 14; ++yy) {
                uint32_t p = headless::back_pixel(x, yy);
                int v = static_cast<int>(((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255));
                if (v > best) best = v;
            }
        return best;
    };
    // The list was drawn at y 100 and its first row begins 30 lower, so slot 0 is read at 130 and
    // slot 3 at 175.
    EXPECT_LT(brightest(130 + 15 * SLOT_HEAL), 400);
    EXPECT_GT(brightest(130 + 15 * SLOT_TORCH), 600);
}

TEST_F(ArtsScreens, ImprovingALevel3ArtStoresTwelvePointsOfPower) {
    // A reference into the table, so the last check sees what the screen stored.
    ArtRecord& art = g_arts[1][SLOT_PUNCH];
    art.level_uses = 3 * 1000000;
    const int power = art.power;
    KeySequence keys;
    keys.press(KEY_INPUT_DOWN, 3).press(KEY_INPUT_RETURN, 12);  // "威力" "＋" twelve times
    // Pump 122, right after the twelfth Return at 114. The first Up falls on the same pump, but
    // the picture is taken before it.
    const int shot = keys.pump;
    keys.press(KEY_INPUT_UP, 4).press(KEY_INPUT_RETURN).press(KEY_INPUT_RETURN);  // "決定", "はい"
    script(keys.presses, {{shot, "art_improvement_zero.png"}});
    EXPECT_EQ(run_art_improvement_screen(1, SLOT_PUNCH), 1);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(art.power, power + 12);
}

TEST_F(ArtsScreens, ImprovingBeyondThePointsIsRefusedAndCancelChangesNothing) {
    ArtRecord& art = g_arts[1][SLOT_PUNCH];
    art.level_uses = 3 * 1000000;
    const ArtRecord before = art;
    KeySequence keys;
    // Thirteen steps are one more than the twelve points that a level 3 art can pay for in the
    // test above.
    keys.press(KEY_INPUT_DOWN, 3).press(KEY_INPUT_RETURN, 13).press(KEY_INPUT_UP, 4);
    const int shot = keys.pump;
    keys.press(KEY_INPUT_RETURN);  // refused
    const int refused = keys.pump;
    // The refusal leaves the editor open, so the test still has to cancel and confirm.
    keys.press(KEY_INPUT_ESCAPE).press(KEY_INPUT_RETURN);  // "中止しますか？" "はい"
    script(keys.presses, {{shot, "art_improvement_negative.png"}, {refused, "art_improvement_refused.png"}});
    EXPECT_EQ(run_art_improvement_screen(1, SLOT_PUNCH), 0);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(plays_of(99), 1);
    // Compares the whole record, so a change to any field would be noticed, not just one to the
    // power.
    EXPECT_EQ(0, std::memcmp(&art, &before, sizeof art));
}

TEST_F(ArtsScreens, DataPanelsAndElementNames) {
    SetDrawScreen(DX_SCREEN_BACK);
    headless::fill_back(0);
    int hover = 0, cursor = 6;
    draw_arts_list(40, 1, 20, &hover, &cursor);
    // The master of the flame fist (its own costs) and the protagonist's slot.
    draw_art_data_panel(200, 0, g_art_types[44], g_art_type_names[44], g_art_type_descriptions[44], 40);
    draw_art_data_panel(200, 1, g_arts[1][SLOT_HEAL], g_art_names[1][SLOT_HEAL],
                        g_art_descriptions[1][SLOT_HEAL], 170);
    int y = 320;
    // Besides single digits, the list has doubled digits and pairs in both orders, such as 12 with
    // 21 and 36 with 63. The 21 rows are 18 pixels apart and run from y 320 to 680.
    for (int code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 22, 33, 44, 55, 66, 90, 12, 21, 36, 63, 9}) {
        char label[8];
        std::snprintf(label, sizeof label, "%d", code);
        draw_text(40, y, label, 255, 255, 255, g_font_main);
        draw_element_name(code, 80, y);
        y += 18;
    }
    draw_trait_info_box(1);
    const std::string path = (out_dir_ / "arts_panels_and_elements.png").string();
    // The only check is that the picture could be saved; how the panels look has to be judged by
    // eye.
    EXPECT_TRUE(headless::save_back_png(path.c_str()));
}

}  // namespace
