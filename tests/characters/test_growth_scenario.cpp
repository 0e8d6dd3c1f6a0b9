// Growth and relations on the sample world (the build's game folder): the
// protagonist and a companion train against ruler 31 in a mock battle, then
// reputation, affinity and a defeated leader's way back to his bed. The
// message log afterwards is saved as a PNG under the build folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "characters/battle_experience.h"
#include "characters/character_tables.h"
#include "characters/derived_stats.h"
#include "characters/growth.h"
#include "characters/map_actors.h"
#include "characters/relations.h"
#include "characters/trait_queries.h"
#include "field/model/allocators.h"
#include "field/model/location.h"
#include "kit.h"
#include "kit_headless.h"
#include "support/sample_world.h"
#include "program/world_setup.h"
#include "shell/input.h"
#include "shell/master_data.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/vocabulary.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "state/master.h"

namespace {

namespace fs = std::filesystem;

constexpr int TOWN = 52;         // リーベの町
constexpr int COMPANION = 2990;  // a free row of the sample world
constexpr int RULER = 31;
constexpr int MASTER = 16;  // the unnamed officer, made a Viscount here
constexpr int SWORD_SLOT = 10;
// A unit code is the side's number times UNIT_CODE_SIDE plus the slot on that side, so these three
// must match the slots filled in g_battle_sides[1] and g_battle_sides[2] below.
constexpr int PLAYER_UNIT = 1 * UNIT_CODE_SIDE + 0;
constexpr int COMPANION_UNIT = 1 * UNIT_CODE_SIDE + 1;
constexpr int RULER_UNIT = 2 * UNIT_CODE_SIDE + 0;

// Opens the sample world and overwrites a few of its rows with known values, so that the exact
// figures in the test follow from the setup and not from the saved game.
class GrowthScenario : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        // Skipping leaves SetUp here and the test body does not run, but TearDown still does. That
        // is why it checks whether build_dir_ is empty before going back there.
        if (!world_.open()) GTEST_SKIP() << "no sample world under " << fs::current_path() / "game";
        build_dir_ = world_.build_dir();
        out_dir_ = world_.screens();
        g_settings[SETTING_SE_VOLUME] = 100;
        g_quit_requested = 0;
        g_close_menus = 0;
        g_last_frame_tick = 0;
        g_double_gains = 0;
        headless::set_mouse(-100, -100);
        // A screen loop that never gets its closing key ends after 600 frames instead of hanging
        // the run; the test asks frame_limit_hit() at its end.
        headless::set_frame_limit(600);
        // A failed ASSERT in this helper returns only from the helper. SetUp carries on, and gtest
        // then leaves out the test body because of the fatal failure.
        set_up_party_and_battle();
        g_clock_month = 4;
        g_clock_day = 12;
        g_clock_hour = 15;
        g_clock_minute = 30;
        // The log and the recorded sounds are emptied after the setup, since the test counts lines
        // and plays from zero.
        clear_message_log();
        headless::clear_sound_calls();
    }
    void TearDown() override {
        g_current_battle = 0;
        headless::set_pump_callback(nullptr);
        if (!build_dir_.empty()) fs::current_path(build_dir_);
    }

    void set_up_party_and_battle() {
        test_support::place_player_in_area(TOWN, 32, 32);

        CharacterRecord& p = g_characters[1];
        p.level = 10;
        p.base_str = p.base_dex = 30;
        p.talents = SKILL_SWORD * 1000000;
        p.potential = 10;
        p.job = JOB_ADVENTURER * 1000000;  // growth type 0
        std::memset(g_traits[1], 0, sizeof g_traits[1]);
        std::memset(&g_character_growth[1], 0, sizeof g_character_growth[1]);
        // On the edge of a level, a whole skill level, a Str rise and the sword mastery.
        g_character_growth[1].experience = 4499;
        g_character_growth[1][SKILL_SWORD] = 4099;
        g_character_growth[1].attribute_points[STAT_STR] = 29999;
        // Trait id in the millions, progress in the thousands: trait 45 stands at 998.
        g_character_growth[1].trait_progress[0] = 45 * 1000000 + 998 * 1000;
        ArtRecord& sword = g_arts[1][SWORD_SLOT];
        std::memset(&sword, 0, sizeof sword);
        sword.art_type = 50;
        sword.weapon_kind = SKILL_SWORD;
        sword.hits = 1;
        sword.area = 1 * 1000000;
        sword.skill_scaling = 2 * 1000000;  // Str, Str, Dex
        std::snprintf(g_art_names[1][SWORD_SLOT], ART_NAME_BYTES, "%s", "斬撃");

        // The row must be free, or the copy below would overwrite a living character of the sample
        // world.
        ASSERT_EQ(g_characters[COMPANION].state, 0);
        // Copying the finished player row gives the companion the same level and base values. The
        // fields after it must then be set apart: a shared map_object would tie two characters to
        // one actor, and without the talent the companion trains on different terms.
        g_characters[COMPANION] = g_characters[1];
        g_characters[COMPANION].map_object = 0;
        g_characters[COMPANION].party = 1;
        g_characters[COMPANION].talents = 0;
        std::memset(&g_character_growth[COMPANION], 0, sizeof g_character_growth[COMPANION]);
        std::memcpy(&g_arts[COMPANION][SWORD_SLOT], &sword, sizeof sword);
        std::snprintf(g_character_names[COMPANION], NAME_BYTES, "%s", "ミナ");
        // The party has the number of its first member. Its member list, its count and the party
        // field of both characters have to agree.
        std::memset(&g_parties[1], 0, sizeof g_parties[1]);
        g_parties[1].members[0] = 1;
        g_parties[1].members[1] = COMPANION;
        g_parties[1].count = 2;
        p.party = 1;
        compute_derived_stats(1, 0);
        compute_derived_stats(COMPANION, 0);

        ASSERT_EQ(g_characters[RULER].state, CHARACTER_STATE_NORMAL);
        g_characters[RULER].level = 50;
        // The derived stats are computed again because the level has just been changed to 50.
        compute_derived_stats(RULER, 0);
        // The ruler carries the same art in slot 0, which is the slot he strikes with in the
        // training loop, not SWORD_SLOT.
        std::memcpy(&g_arts[RULER][0], &sword, sizeof sword);

        std::memset(&g_battles[1], 0, sizeof g_battles[1]);
        std::memset(&g_battle_sides[1], 0, sizeof g_battle_sides[1]);
        std::memset(&g_battle_sides[2], 0, sizeof g_battle_sides[2]);
        g_battles[1].kind = BATTLE_KIND_MOCK;
        // side0 and side1 are row numbers in g_battle_sides, the same 1 and 2 that lead the unit
        // codes.
        g_battles[1].side0 = 1;
        g_battles[1].side1 = 2;
        g_battle_sides[1].slots[0].character = 1;
        g_battle_sides[1].slots[1].character = COMPANION;
        g_battle_sides[2].slots[0].character = RULER;
        g_current_battle = 1;
    }

    // Counts the plays of one effect by its handle. A handle of -1 is left out, because effects
    // that failed to load would all share it and be counted for one another.
    static int plays_of(int n) {
        int count = 0;
        for (const auto& c : headless::sound_calls())
            if (c.kind == headless::SoundCall::PLAY && c.handle == g_sound_effects[n] && c.handle != -1)
                ++count;
        return count;
    }
    static void script_rand(int value, int count) {
        for (int k = 0; k < count; ++k) headless::queue_rand(value);
    }
    // Lines fill from the top and the text "0" marks an unused one, so the result is also the
    // index of the next free line. A full log gives MESSAGE_LOG_LINES, and log_count() - 1 is the
    // last used line either way.
    static int log_count() {
        int n = 0;
        while (n < MESSAGE_LOG_LINES && std::strcmp(g_message_log[n], "0") != 0) ++n;
        return n;
    }

    fs::path build_dir_;
    fs::path out_dir_;
};

// One long sequence on one world: the first hit needs the untouched edge values of the setup,
// while the later parts run on whatever the training left and set the fields they check
// themselves.
TEST_F(GrowthScenario, TrainingReputationAffinityAndTheWayHome) {
    // With an unloaded effect plays_of would stay at 0, and the sound counts below would fail for
    // the wrong reason.
    ASSERT_NE(g_sound_effects[SE_LEVEL_UP], -1);
    ASSERT_NE(g_sound_effects[SE_LEARNED], -1);
    ASSERT_EQ(g_trait_types[45].category, TRAIT_CATEGORY_BATTLE);

    // The first hit: every draw is 5.
    script_rand(5, 60);
    gain_battle_experience(PLAYER_UNIT, RULER_UNIT, SWORD_SLOT, 0, BATTLE_OUTCOME_HIT);
    // A reference to the live row, so p shows the new level after each later call.
    const CharacterRecord& p = g_characters[1];
    // h = (50 - 10 + 12) x 10 = 520; 520 x (100 + 5) / 100 = 546 passes 4500.
    EXPECT_EQ(p.level, 11);
    // 4499 + 546 = 5045 is 545 past the threshold; the excess is dropped, not carried into level
    // 11.
    EXPECT_EQ(g_character_growth[1].experience, 0);
    // Practice (50 - 40) x 2 + 20 = 40; w = 105 - 90 = 15: + 6.
    EXPECT_EQ(g_character_growth[1][SKILL_SWORD], 4105);
    // Str rose once; the second Str draw starts again: (15 + 5) x 653 / 100 x 120 / 100.
    EXPECT_EQ(p.base_str, 31);
    EXPECT_EQ(p.potential, 9);
    // In whole numbers: 20 x 653 / 100 = 130, then 130 x 120 / 100 = 156. The first Str draw used
    // up the 29999 points, so Str holds just the second draw and equals Dex, which was drawn once
    // from 0.
    EXPECT_EQ(g_character_growth[1].attribute_points[STAT_STR], 156);
    EXPECT_EQ(g_character_growth[1].attribute_points[STAT_DEX], 156);
    EXPECT_EQ(find_trait(1, 45), 0);
    // Fatal, because the lines compared next exist only if all four messages were written.
    ASSERT_EQ(log_count(), 4);
    EXPECT_STREQ(g_message_log[0], "アレンＬｖＵｐ！");
    EXPECT_STREQ(g_message_log[1], "アレンの剣Ｕｐ！");
    EXPECT_STREQ(g_message_log[2], "アレンのＳｔｒＵｐ！");
    std::string trait_line = std::string("アレンは") + g_trait_names[45] + "を習得した！";
    EXPECT_EQ(trait_line, g_message_log[3]);
    EXPECT_EQ(plays_of(SE_LEVEL_UP), 1);
    // Sword, Str and trait each play this effect; the level has its own.
    EXPECT_EQ(plays_of(SE_LEARNED), 3);
    // The ruler is 40 levels above: he learns nothing from a hit.
    EXPECT_EQ(g_character_growth[RULER].attribute_points[STAT_VIT], 0);

    // A few hundred resolved targets over every outcome, both ways.
    const int outcomes[] = {BATTLE_OUTCOME_HIT, BATTLE_OUTCOME_MISS, BATTLE_OUTCOME_BLOCKED,
                            BATTLE_OUTCOME_PARRIED, BATTLE_OUTCOME_DOWN};
    int last_level = p.level;
    // The draw repeats every 11 rounds, the outcome every 5 and the pairing every 3. These share
    // no factor, so the first 165 rounds already meet every combination.
    for (int k = 0; k < 300; ++k) {
        script_rand(k % 11, 40);
        int outcome = outcomes[k % 5];
        switch (k % 3) {
            case 0: gain_battle_experience(PLAYER_UNIT, RULER_UNIT, SWORD_SLOT, 0, outcome); break;
            case 1: gain_battle_experience(COMPANION_UNIT, RULER_UNIT, SWORD_SLOT, 0, outcome); break;
            default: gain_battle_experience(RULER_UNIT, PLAYER_UNIT, 0, 0, outcome); break;
        }
        ASSERT_GE(p.level, last_level);
        last_level = p.level;
        for (int c : {1, COMPANION}) {
            // Experience at or above the threshold would mean a level-up that was due but not
            // carried out.
            ASSERT_LT(g_character_growth[c].experience, battle_level_threshold(g_characters[c].level)) << k;
            ASSERT_LE(g_character_growth[c][SKILL_SWORD], get_skill_cap(c, SKILL_SWORD)) << k;
        }
    }
    EXPECT_GT(p.level, 11);
    EXPECT_GT(g_characters[COMPANION].level, 10);
    EXPECT_GT(g_character_growth[COMPANION][SKILL_SWORD], 0);
    EXPECT_GT(g_character_growth[1][SKILL_EVASION], 0);  // the ruler's misses and parries
    EXPECT_GT(g_character_growth[1][SKILL_DEFENCE], 0);
    EXPECT_GT(g_character_growth[RULER][SKILL_EVASION], 0);
    EXPECT_EQ(g_character_growth[RULER].experience, 0);  // Lv 50: no experience
    EXPECT_GT(plays_of(SE_LEVEL_UP), 1);

    // Reputation under a Viscount: grade 10 becomes 7, the master gains 2 silently.
    g_characters[1].rank = RANK_BARON * 1000000;
    g_characters[1].superiors = MASTER * 10000;
    // Merit is stored times 10000 with influence below it: 2000 and 500 become 2100 and 550, the
    // two gains named in the message.
    g_characters[1].merit_influence = 2000 * 10000 + 500;
    g_characters[MASTER].rank = RANK_VISCOUNT * 1000000;
    g_characters[MASTER].merit_influence = 3250 * 10000 + 800;
    change_reputation(1, 0, 0, 10, REPUTATION_OWN);
    EXPECT_EQ(g_characters[1].merit_influence, 2100 * 10000 + 550);
    // Merit goes from 3250 to 3258 while influence stays at 800.
    EXPECT_EQ(g_characters[MASTER].merit_influence, 3258 * 10000 + 800);
    // The newest line is still the player's own, so the master's gain wrote nothing after it.
    EXPECT_STREQ(g_message_log[log_count() - 1], "Achievが100上昇した。Inflが50上昇した。");

    // Affinity between the player and the companion across the bands.
    struct Step {
        int current, delta, expected;
    } steps[] = {{50, -20, 49},  {250, 20, 260}, {350, 20, 365}, {490, 10, 501},
                 {650, 20, 665}, {750, 20, 760}, {950, 20, 951}};
    // The same + 20 is worth 10 at 250, 15 at 350 and only 1 at 950, and - 20 at 50 costs just 1.
    // The start value is written for one direction, yet both must read the same afterwards.
    for (const Step& s : steps) {
        set_relation_subfield(1, COMPANION, RELATION_FIELD_AFFINITY, s.current);
        change_affinity(s.delta, 1, COMPANION, 0, 999);
        EXPECT_EQ(get_affinity(1, COMPANION), s.expected) << s.current;
        EXPECT_EQ(get_affinity(COMPANION, 1), s.expected) << s.current;
    }

    // The ruler, beaten, wakes up below his bed in the town, facing down.
    const int bed_cell = 20 * AREA_MAP_WIDTH + 20;
    const int bed = alloc_map_object();
    ASSERT_GT(bed, 0);
    g_map_objects[bed].code = MAP_OBJECT_FIXTURE * 1000000 + 18 * 1000;
    g_map_objects[bed].location = make_location(MAP_KIND_AREA, bed_cell, TOWN);
    // The bed names its owner and the owner names his bed; both links are set so that the two rows
    // agree.
    g_map_objects[bed].link = RULER;
    g_character_stats[RULER].bed = bed;
    ASSERT_EQ(g_characters[RULER].party, RULER);
    // He needs an actor on the map, since his facing is read from its picture below.
    ASSERT_GT(create_map_actor(RULER), 0);
    // Taken before the call, so the tenth of HP is measured against the maximum he was beaten
    // with.
    const int max_hp = g_character_stats[RULER].max_hp;
    // The state before the call is kept as text because the call changes it; it is printed only if
    // the location check fails.
    const std::string before =
        "bed " + std::to_string(bed) + " linked " + std::to_string(g_character_stats[RULER].bed) + " code " +
        std::to_string(g_map_objects[bed].code) + " party " + std::to_string(g_characters[RULER].party) +
        " actor " + std::to_string(g_characters[RULER].map_object);
    send_home_after_defeat(RULER, 0);
    // Adding one map width to the cell moves it one row down, from row 20 to row 21 in the same
    // column.
    EXPECT_EQ(g_characters[RULER].location, make_location(MAP_KIND_AREA, bed_cell + AREA_MAP_WIDTH, TOWN))
        << before << "; after: bed code " << g_map_objects[bed].code << " party "
        << g_characters[RULER].party;
    EXPECT_EQ(g_map_objects[g_characters[RULER].map_object].picture % 1000, FACING_DOWN);
    EXPECT_EQ(g_character_stats[RULER].current_hp, max_hp / 10);
    EXPECT_EQ(get_character_status(RULER, STATUS_INJURY), 99);

    // The message log after it all.
    headless::release_all_keys();
    const std::string shot = (out_dir_ / "growth_message_log.png").string();
    // show_message_log runs its own loop, so the keys come from this callback. The picture is
    // saved at pump 3, before Escape goes down at pump 4 and up at pump 5, as the log may be gone
    // after that.
    headless::set_pump_callback([shot](int pump, int) {
        if (pump == 3) headless::save_back_png(shot.c_str());
        if (pump == 4) headless::set_key(KEY_INPUT_ESCAPE, true);
        if (pump == 5) headless::set_key(KEY_INPUT_ESCAPE, false);
    });
    show_message_log();
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_TRUE(fs::exists(shot));
}

}  // namespace
