// The creation of a whole world's people on the sample world: rows 500 .. 2799
// made at random the way the world population makes them (every job, random
// sex, age and growth type, homes in the sample's places), then 200 creatures
// of the sample's unit types; the rules every made character keeps, and two
// pictures: standing frames of 48 characters and 20 names with greetings.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "characters/creatures.h"
#include "characters/greetings.h"
#include "characters/growth.h"
#include "characters/random_characters.h"
#include "characters/sprites.h"
#include "characters/starting_kit.h"
#include "kit_headless.h"
#include "program/world_setup.h"
#include "shell/boxes.h"
#include "shell/master_data.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "support/sample_world.h"

namespace {

namespace fs = std::filesystem;

constexpr int FIRST_CREATURE_ROW = 2800;
constexpr int CREATURE_COUNT = 200;

class Population : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        if (!world_.enter()) GTEST_SKIP() << "no sample world under " << world_.game();
        build_dir_ = world_.build_dir();
        out_dir_ = world_.screens();
        for (int& w : g_settings) w = 0;
        for (int w : SETTINGS_COLOUR_WORDS) g_settings[w] = SETTING_BUILT_IN_COLOUR;
        create_fonts();
        load_shared_pictures();
        reset_vocabulary_tables();
        load_master_data();
        start_new_world();
        SeedRand(2026);
    }
    void TearDown() override {
        free_all_sprites();
        if (!build_dir_.empty()) fs::current_path(build_dir_);
    }

    // The castles, towns and settlements of the sample world.
    static std::vector<int> home_places() {
        std::vector<int> places;
        for (int p = 1; p < AREA_PLACE_ROWS; ++p) {
            const int kind = g_area_places[p].kind;
            if (kind == PLACE_KIND_CASTLE || kind == PLACE_KIND_TOWN || kind == PLACE_KIND_SETTLEMENT)
                places.push_back(p);
        }
        return places;
    }

    // Fills every free row up to `last` at random; returns the ids made.
    static std::vector<int> fill_people(int last) {
        const std::vector<int> places = home_places();
        std::vector<int> made;
        begin_creation_run();
        for (int n = 0; g_characters[last].state == 0; ++n) {
            const int place = places.empty() ? 0 : places[n % places.size()];
            const int home = place > 0 ? 1000000 + place * 10000 + 32 * 64 + 20 + n % 20 : 0;
            RandomCharacterTemplate t{
                TEMPLATE_RANDOM, 0, n % 5 == 0 ? 1 : 0, n % 22, TEMPLATE_RANDOM, 0, home, home};
            const int c = create_random_character(&t);
            if (c == 0) break;
            made.push_back(c);
        }
        end_creation_run();
        return made;
    }

    fs::path build_dir_;
    fs::path out_dir_;
};

bool is_katakana_name(const char* name) {
    const int bytes = static_cast<int>(std::strlen(name));
    if (bytes % 2 != 0 || bytes < 4 || bytes > 18) return false;
    for (int i = 0; i < bytes; i += 2) {
        const unsigned char lead = name[i];
        const unsigned char trail = name[i + 1];
        if (!((lead == 0x83 && trail >= 0x40 && trail <= 0x96) || (lead == 0x81 && trail == 0x5B)))
            return false;
    }
    return true;
}

// Rank of a job and age as the job table gives it.
int expected_rank(int job, int age) {
    switch (job) {
        case JOB_LORD: return age < 40 ? 6 : age < 50 ? 7 : 8;
        case JOB_CASTLE_LORD: return age < 40 ? 6 : age < 50 ? 7 : 8;
        case JOB_CORPS_LEADER: return age < 40 ? 7 : 8;
        case JOB_MONARCH: return 9;
        case JOB_OFFICER: return age < 30 ? 4 : age < 40 ? 5 : age < 50 ? 6 : age < 60 ? 7 : 8;
        case JOB_SOLDIER: return age < 25 ? 1 : age < 30 ? 2 : 3;
        default: return 0;
    }
}

TEST_F(Population, EveryMadeCharacterKeepsTheRules) {
    const std::vector<int> people = fill_people(FIRST_CREATURE_ROW - 1);
    ASSERT_GE(people.size(), 2000u);
    EXPECT_EQ(people.back(), FIRST_CREATURE_ROW - 1);

    int over_cap = 0;
    int skills_seen = 0;
    for (int c : people) {
        SCOPED_TRACE("character " + std::to_string(c));
        const CharacterRecord& ch = g_characters[c];
        const int age = ch.age_sex / 1000000;
        const int job = ch.job / 1000000;
        ASSERT_TRUE(is_katakana_name(g_character_names[c])) << g_character_names[c];
        ASSERT_STREQ(g_force_names[c], g_character_names[c]);
        ASSERT_GE(ch.age_sex / 1000 % 1000, age + 5);
        const int group = greeting_job_group(job);
        if (group >= 0) {
            ASSERT_STREQ(g_character_lines[c][0], GREETING_LINES[group][ch.speech_type]);
        }
        // Talents: distinct named skills.
        const int talents[3] = {ch.talents / 1000000, ch.talents / 1000 % 1000, ch.talents % 1000};
        for (int k = 0; k < 3; ++k) {
            if (talents[k] == 0) continue;
            ASSERT_TRUE(talents[k] >= 1 && talents[k] <= 49);
            for (int j = 0; j < k; ++j) ASSERT_NE(talents[j], talents[k]);
        }
        for (int k = 1; k <= SKILL_LAST; ++k) {
            const int v = g_character_growth[c][k];
            ASSERT_GE(v, 0);
            if (v == 0) continue;
            ++skills_seen;
            // A caster's own school can take the level twice (school and element), and a
            // talent adds 3 + R(level) hundredths.
            ASSERT_LE(v, 2 * SKILL_CAP_MAX * 100 + 3 + 50) << k;
            if (v > get_skill_cap(c, k)) ++over_cap;
        }
        ASSERT_EQ(ch.gold % 10, 0);
        ASSERT_EQ(ch.rank / 1000000, expected_rank(job, age)) << job;
        // Two-handed weapons leave the left hand empty.
        const int right = ch.equipment[0];
        if (right > 0 && g_items[right].weight_hands / 1000 % 1000 == 1) {
            ASSERT_EQ(ch.equipment[1], 0);
        }
        if (right > 0) {
            ASSERT_EQ(g_items[right].owner, c);
            ASSERT_EQ(g_items[right].container / 1000000, 1);
        }
        ASSERT_EQ(ch.party, c);
    }
    // Relations toward everyone made before, written both ways.
    for (int a : people) {
        for (int b = 1; b < a; ++b) {
            if (g_characters[b].state <= 0) continue;
            ASSERT_EQ(relation_affinity(g_relations[a][b]), relation_affinity(g_relations[b][a]))
                << a << " " << b;
        }
    }
    // The caps follow the attributes; the generators do not look at them.
    std::printf("skills above their caps at creation: %d of %d\n", over_cap, skills_seen);

    // 200 creatures of the sample's unit types fill the last rows.
    std::vector<int> types;
    for (int u = 1; u < UNIT_TYPE_ROWS; ++u)
        if (g_unit_types[u].level > 0) types.push_back(u);
    ASSERT_FALSE(types.empty());
    int rolled_elements = 0;
    for (int k = 0; k < CREATURE_COUNT; ++k) {
        const int u = types[k % types.size()];
        const int n = create_character_from_unit_type(u, 0);
        ASSERT_EQ(n, FIRST_CREATURE_ROW + k);
        const CharacterRecord& ch = g_characters[n];
        const int base = g_unit_types[u].gold;
        ASSERT_GE(ch.gold, base * 80 / 100);
        ASSERT_LE(ch.gold, base * 120 / 100);
        ASSERT_EQ(ch.identity, 10000 + u);
        ASSERT_EQ(g_character_stats[n].current_hp, g_character_stats[n].max_hp);
        if (g_unit_types[u].element == UNIT_TYPE_ELEMENT_ROLLED) {
            ++rolled_elements;
            ASSERT_TRUE(ch.element >= 0 && ch.element <= 6);
        }
    }
    EXPECT_GT(rolled_elements, 0);
    EXPECT_EQ(create_character_from_unit_type(types[0], 0), 0);  // every row is taken now
}

TEST_F(Population, PicturesOfMadeCharacters) {
    const std::vector<int> people = fill_people(FIRST_GENERATED_CHARACTER + 79);
    ASSERT_GE(people.size(), 48u);

    // Frame 3 (standing, facing down) of 48 characters, twice their size.
    headless::fill_back(0x202830);
    SetDrawScreen(DX_SCREEN_BACK);
    for (int k = 0; k < 48; ++k) {
        const int c = people[k];
        build_character_sprites(c);
        ASSERT_EQ(g_sprites_loaded[c], 1);
        const int x = 16 + k % 8 * 124;
        const int y = 16 + k / 8 * 124;
        DrawExtendGraph(x, y, x + 96, y + 96, g_character_sprites[c][SPRITE_FRAME_STANDING_DOWN], TRUE);
    }
    int lit = 0;
    for (int y = 16; y < 760; y += 4)
        for (int x = 16; x < 1000; x += 4) lit += headless::back_pixel(x, y) != 0x202830;
    EXPECT_GT(lit, 2000);
    ASSERT_TRUE(headless::save_back_png((out_dir_ / "generated_characters.png").string().c_str()));

    // 20 names with their greetings (of jobs that have one).
    headless::fill_back(0);
    int shown = 0;
    for (int c : people) {
        if (shown == 20) break;
        if (greeting_job_group(g_characters[c].job / 1000000) < 0) continue;
        std::snprintf(g_text_slot_m, TEXT_SLOT_BYTES, "%s", g_character_names[c]);
        const std::string text = std::string(g_character_names[c]) + "@n「" + g_character_lines[c][0] + "」";
        draw_text_box(22, 8 + shown / 2 * 76, 8 + shown % 2 * 510, text.c_str(), 255, 255, 255, g_font_main,
                      TEXT_BOX_WINDOW, BALLOON_OPEN_STEP);
        ++shown;
    }
    EXPECT_EQ(shown, 20);
    ASSERT_TRUE(headless::save_back_png((out_dir_ / "generated_greetings.png").string().c_str()));
}

}  // namespace
