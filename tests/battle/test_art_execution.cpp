// Art execution over the grid (cells per area kind, side rules, the trait-28 spread, the
// sacrifice code) and the hit chains with their combo bonuses.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "battle/art_execution.h"
#include "battle/hit_chains.h"
#include "battle_fixture.h"
#include "characters/character_tables.h"
#include "kit_headless.h"
#include "shell/settings.h"
#include "shell/settings_words.h"

namespace {

using battle_test::BattleFixture;
using battle_test::SIDE0;
using battle_test::SIDE1;

constexpr int USER = 1;
const int UC = make_unit_code(SIDE1, 1);

class ArtExecution : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        battle().mode = BATTLE_MODE_SHOWN;
        g_settings[SETTING_TIMING_INPUTS] = 0;
        for (auto& line : g_battle_banner_texts) std::strcpy(line, "0");
        put(SIDE1, 1, USER, 23);
        ArtRecord& a = g_arts[USER][0];
        a.art_type = 1;
        a.power = 10;
        a.hit = 999;  // sure hits: the rows do not depend on the draws
        a.skill_scaling = 1000000;
        a.support_rate = 100;
        a.side_rule = 2;  // any unit
        a.range = 1004000;
    }
    void TearDown() override {
        g_settings[SETTING_TIMING_INPUTS] = 0;
        BattleFixture::TearDown();
    }
    static ArtRecord& art() { return g_arts[USER][0]; }
    static std::vector<int> resolved_cells() {
        std::vector<int> cells;
        for (const HitResultRecord& r : g_hit_results) {
            if (r.target == 0) break;
            cells.push_back(find_battle_unit(r.target)->cell);
        }
        return cells;
    }
};

TEST_F(ArtExecution, CellsPerAreaKind) {
    // Enemies around the aimed cell 26, one ally behind the user (21).
    int c = 10;
    for (int cell : {26, 16, 36, 28, 5, 44}) put(SIDE0, c - 9, c, cell), ++c;
    put(SIDE1, 2, c, 21);
    struct Case {
        const char* name;
        int area, aimed, single;
        std::vector<int> cells;
    };
    const std::vector<Case> cases = {
        {"single unit", 0, 26, 0, {26}},
        {"other kinds take only the aimed cell", 9, 26, 0, {26}},
        {"reach 1: columns 5..7, any row", 2001000, 26, 0, {26, 5, 16, 36}},
        {"reach with single", 2001000, 26, 1, {26}},
        {"all: the user's own cell too", 3000000, 26, 0, {26, 5, 16, 21, 23, 28, 36, 44}},
        {"line: ahead of the user, columns 1..4 away, rows 1 apart", 4001000, 26, 0, {26, 16, 36}},
        {"radius 1", 5001000, 26, 0, {26, 16, 36}},
        {"radius 2", 5002000, 26, 0, {26, 16, 28, 36}},
        {"chosen with single: the aimed unit", 6000000, 26, 1, {26}},
        {"chosen with single on an empty cell: nobody", 6000000, 25, 1, {}},
    };
    for (const Case& k : cases) {
        art().area = k.area;
        execute_art(UC, k.aimed, 0, k.single, 0);
        EXPECT_EQ(resolved_cells(), k.cells) << k.name;
    }
    // A chosen-target art aimed at an empty cell with single 0 takes a random valid target.
    art().area = 6000000;
    execute_art(UC, 25, 0, 0, 0);
    ASSERT_EQ(resolved_cells().size(), 1u);
    EXPECT_NE(g_battle_grid[resolved_cells()[0]].occupant, 0);
}

TEST_F(ArtExecution, RefusedAimedUnitLeavesRowZeroToTheNext) {
    // An enemies-only radius art aimed at an ally: the enemies beside it fill rows 0 and 1.
    put(SIDE1, 2, 2, 22);
    put(SIDE0, 1, 3, 12);
    put(SIDE0, 2, 4, 32);
    art().side_rule = 0;
    art().area = 5001000;
    execute_art(UC, 22, 0, 0, 0);
    EXPECT_EQ(resolved_cells(), (std::vector<int>{12, 32}));
    // A panicked user ignores the side rule.
    set_character_status(USER, STATUS_PANIC, 10);
    execute_art(UC, 22, 0, 0, 0);
    EXPECT_EQ(resolved_cells(), (std::vector<int>{22, 12, 23, 32}));  // the user too
}

TEST_F(ArtExecution, TraitTwentyEightSpreadsToOrthogonalNeighbours) {
    art().side_rule = 1;
    put(SIDE1, 2, 2, 30);  // carries trait 28
    g_traits[2][0] = 28;
    put(SIDE1, 3, 3, 29);  // the end of the row above: no neighbour
    put(SIDE1, 4, 4, 20);
    put(SIDE1, 5, 5, 40);
    put(SIDE1, 6, 6, 31);
    unit(SIDE1, 1).power_adjust = 7;
    execute_art(UC, 30, 0, 0, 0);
    EXPECT_EQ(resolved_cells(), (std::vector<int>{30, 20, 40, 31}));
    EXPECT_EQ(unit(SIDE1, 1).power_adjust, 7);
    // A reviving art (code2 14) does not spread.
    art().support_codes = 140000;
    execute_art(UC, 30, 0, 0, 0);
    EXPECT_EQ(resolved_cells(), (std::vector<int>{30}));
}

TEST_F(ArtExecution, MissStillAppliesAndEndsTheCounterAndSacrificeEmptiesTheUser) {
    put(SIDE0, 1, 2, 26);
    art().hit = 0;
    art().side_rule = 0;
    art().support_codes = 18000000;
    unit(SIDE1, 1).counter_mode = 2;
    headless::queue_rand(100);  // the hit test fails
    execute_art(UC, 26, 0, 0, 0);
    EXPECT_EQ(g_hit_results[0].result, 2);
    EXPECT_EQ(g_hit_results[0].damage, 0);
    EXPECT_EQ(unit(SIDE1, 1).counter_mode, 0);
    EXPECT_EQ(unit(SIDE0, 1).last_hit_source, UC);
    EXPECT_LT(battle().momentum[0], 1000);  // the miss still moved the momentum
    EXPECT_EQ(g_character_stats[USER].current_hp, 0);
}

TEST_F(ArtExecution, BadInputResolvesNothing) {
    put(SIDE0, 1, 2, 26);
    g_hit_results[3].target = 99;
    execute_art(UC, 50, 0, 0, 0);
    execute_art(UC, -1, 0, 0, 0);
    execute_art(UC + 20, 26, 0, 0, 0);
    execute_art(UC, 26, 32, 0, 0);
    EXPECT_TRUE(resolved_cells().empty());
    EXPECT_EQ(g_hit_results[3].target, 0);
    EXPECT_EQ(resolve_art_target(26, UC, 26, 0, HIT_RESULT_ROWS, 0), 0);
}

// ---------------------------------------------------------------- chains

class HitChains : public ArtExecution {
  protected:
    void SetUp() override {
        ArtExecution::SetUp();
        g_settings[SETTING_TIMING_INPUTS] = 1;
        put(SIDE0, 1, 2, 26);
        unit(SIDE0, 1).hold_timer = 5;
    }
    // One hit of the art slot on the target; its repeat penalty.
    static int hit(int art_slot) {
        g_hit_results[0] = HitResultRecord{};
        g_hit_results[0].art_slot = art_slot;
        g_hit_results[0].result = 1;
        record_chain_hit(SIDE0, 1, 0);
        return g_hit_results[0].repeat_penalty;
    }
    static int hits() { return millions_part(unit(SIDE0, 1).chain_record); }
    static int kinds() { return units_group(unit(SIDE0, 1).chain_record); }
    static const int* bonus() { return g_chain_bonus[0][1]; }
    static int combo_banners() {
        int n = 0;
        for (const BattleObjectRecord& o : g_battle_objects)
            if (o.type != 0 && o.sound == 24) ++n;
        return n;
    }
    static bool banner_shown(const char* text) {
        for (const auto& line : g_battle_banner_texts)
            if (std::strcmp(line, text) == 0) return true;
        return false;
    }
};

TEST_F(HitChains, FiveHitsWithTwoArts) {
    EXPECT_EQ(hit(0), 0);
    EXPECT_EQ(hit(1), 0);
    EXPECT_EQ(hit(0), -10);
    EXPECT_EQ(hit(1), -10);
    EXPECT_EQ(bonus()[CHAIN_BONUS_PERCENT], 0);
    EXPECT_EQ(hit(0), -20);
    EXPECT_EQ(hits(), 5);
    EXPECT_EQ(kinds(), 2);
    EXPECT_EQ(bonus()[CHAIN_BONUS_PERCENT], 5);
    EXPECT_EQ(bonus()[CHAIN_BONUS_FIVE_HITS], 1);
    EXPECT_EQ(combo_banners(), 1);
    EXPECT_TRUE(banner_shown("c2：5Hit(DMG+)"));
    EXPECT_EQ(unit(SIDE0, 1).chain_reset_timer, 100);
    hit(1);  // awarded once per chain
    EXPECT_EQ(bonus()[CHAIN_BONUS_PERCENT], 5);
}

TEST_F(HitChains, ThreeKindsThenFiveHits) {
    hit(0);
    hit(0);  // the hits of one multi-hit art make one entry
    EXPECT_EQ(g_chain_arts[0][1][1], 0);
    hit(1);
    EXPECT_EQ(bonus()[CHAIN_BONUS_PERCENT], 0);
    hit(2);
    EXPECT_EQ(bonus()[CHAIN_BONUS_THREE_KINDS], 1);
    EXPECT_EQ(bonus()[CHAIN_BONUS_PERCENT], 5);
    EXPECT_EQ(combo_banners(), 1);
    EXPECT_TRUE(banner_shown("c2：3種類(DMG+)"));
    hit(2);
    EXPECT_EQ(bonus()[CHAIN_BONUS_FIVE_HITS], 1);
    EXPECT_EQ(bonus()[CHAIN_BONUS_PERCENT], 10);
    EXPECT_EQ(combo_banners(), 2);
}

TEST_F(HitChains, RestartFullRowUnseenAndClear) {
    for (int k = 0; k < 6; ++k) hit(k % 2);
    unit(SIDE0, 1).hold_timer = 0;  // the reaction ended: the chain starts afresh
    hit(3);
    EXPECT_EQ(hits(), 1);
    EXPECT_EQ(kinds(), 1);
    EXPECT_EQ(bonus()[CHAIN_BONUS_PERCENT], 0);
    unit(SIDE0, 1).hold_timer = 5;
    // A row with all 50 entries used still counts a new art once but stores nothing.
    for (int k = 0; k < CHAIN_ART_ENTRIES; ++k) g_chain_arts[0][1][k] = (k % 2 + 4) * 1000000;
    hit(9);
    EXPECT_EQ(kinds(), 2);
    EXPECT_EQ(g_chain_arts[0][1][CHAIN_ART_ENTRIES - 1], 5000000);
    unit(SIDE0, 1).chain_damage = 1234;
    clear_chain_record(SIDE0, 1);
    EXPECT_EQ(unit(SIDE0, 1).chain_record, 0);
    EXPECT_EQ(g_chain_arts[0][1][0], 0);
    EXPECT_EQ(unit(SIDE0, 1).chain_damage, 1234);
    // Unseen battles and the option off record nothing.
    battle().mode = BATTLE_MODE_UNSEEN;
    hit(0);
    EXPECT_EQ(unit(SIDE0, 1).chain_record, 0);
    battle().mode = BATTLE_MODE_SHOWN;
    g_settings[SETTING_TIMING_INPUTS] = 0;
    hit(0);
    EXPECT_EQ(unit(SIDE0, 1).chain_record, 0);
    // Bad rows and slots.
    record_chain_hit(SIDE0, 25, 0);
    record_chain_hit(0, 1, 0);
    g_settings[SETTING_TIMING_INPUTS] = 1;
    record_chain_hit(SIDE0, 1, HIT_RESULT_ROWS);
    EXPECT_EQ(unit(SIDE0, 1).chain_record, 0);
}

}  // namespace
