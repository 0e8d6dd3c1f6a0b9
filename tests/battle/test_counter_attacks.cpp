// Counter-attacks: which hits a counter art may answer, the chance and its floors, the
// choice of the best counter and the prompt of the timing inputs.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle/counter_attacks.h"
#include "battle_objects/object_table.h"
#include "battle_fixture.h"
#include "kit_headless.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/items.h"

namespace {

using battle_test::BattleFixture;
using battle_test::SIDE0;
using battle_test::SIDE1;

constexpr int HERO = 5;    // counters, on cell 12 (x 80)
constexpr int GOBLIN = 6;  // attacks, on cell 15 (x 200): three columns away
// T is the unit that was struck at and may answer, U the one that struck. The argument order
// differs between the two calls tested here: can_counter_with_art takes T first,
// try_counter_attack takes U first.
const int T = make_unit_code(SIDE0, 0);
const int U = make_unit_code(SIDE1, 0);

// The baseline is one attack of GOBLIN that missed HERO, and one counter of power 50 in HERO's
// slot 2 that answers misses. Each test bends a part of it, and some call SetUp again in mid-test
// to return to it.
class CounterAttacks : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        battle().mode = BATTLE_MODE_SHOWN;
        g_settings[SETTING_TIMING_INPUTS] = 0;
        put(SIDE0, 0, HERO, 12);
        put(SIDE1, 0, GOBLIN, 15);
        for (int c : {HERO, GOBLIN}) {
            g_character_stats[c].current_ap = 100;
            g_character_stats[c].current_st = 100;
        }
        ArtRecord& attack = g_arts[GOBLIN][0];
        attack.art_type = 1;
        attack.battle_data_b = 1000;  // counterable
        attack.hits = 1;
        // Hit row 0 is the row the tests pass on; its art_slot leads back to GOBLIN's attack in
        // slot 0, so changes to that art reach the counter checks.
        g_hit_results[0] = HitResultRecord{};
        g_hit_results[0].target = T;
        g_hit_results[0].user = U;
        g_hit_results[0].result = 2;  // missed
        g_hit_results[0].art_slot = 0;
        counter_art(2, 2, 50);
    }
    // The recorder points at a vector local to the test that set it, so it is detached before
    // another test draws a number.
    void TearDown() override {
        g_settings[SETTING_TIMING_INPUTS] = 0;
        headless::record_rand_ranges(nullptr);
        BattleFixture::TearDown();
    }
    // Fills only these fields of HERO's slot. The range packs the nearest distance in millions and
    // the farthest in thousands: 0 and 5 here, which covers the three columns to GOBLIN.
    static ArtRecord& counter_art(int slot, int condition, int power) {
        ArtRecord& a = g_arts[HERO][slot];
        a.art_type = 1;
        a.form = condition;
        a.range = 0 * 1000000 + 5 * 1000;
        a.power = power;
        a.hits = 1;
        return a;
    }
    static int can(int slot = 2) { return can_counter_with_art(T, U, 0, slot, 0); }
    static int prompts() {
        int n = 0;
        for (const BattleObjectRecord& o : g_battle_objects) n += o.type == COUNTER_PROMPT_OBJECT;
        return n;
    }
};

TEST(CounterConditions, AllowedResults) {
    // Results 1 hit, 2 missed, 3 partly blocked, 4 parried, 5 guard broken.
    const char* expected[] = {"11111", "00100", "01000", "00010", "01010", "10101", "01100", "11111"};
    // Each string is a condition and each character a result: condition 4, "01010", answers a miss
    // or a parry. Condition 0 lets every result through here, yet an art with condition 0 is not
    // picked as a counter in the choice test below.
    for (int condition = 0; condition <= 7; ++condition)
        for (int result = 1; result <= 5; ++result)
            EXPECT_EQ(counter_condition_allows(condition, result), expected[condition][result - 1] - '0')
                << "condition " << condition << " result " << result;
}

// A roll equal to the chance still succeeds, so each floor is pinned by a pair of draws: 5 passes
// and 6 fails with the option off, 20 and 21 with it on.
TEST_F(CounterAttacks, TheChanceNeverFallsBelowItsFloor) {
    g_character_stats[GOBLIN].agi = 100;  // evasion far above the counter value
    headless::queue_rand(5);
    EXPECT_EQ(can(), 1) << "option off: 5 in 201";
    headless::queue_rand(6);
    EXPECT_EQ(can(), 0);
    g_settings[SETTING_TIMING_INPUTS] = 1;
    headless::queue_rand(20);
    EXPECT_EQ(can(), 1) << "option on: 20 in 201";
    headless::queue_rand(21);
    EXPECT_EQ(can(), 0);
}

TEST_F(CounterAttacks, AMultiHitAttackDividesTheChance) {
    // Counter value 50 against evasion 0; two hits halve it: 25, then x 70 / 100 = 17.
    g_arts[GOBLIN][0].hits = 2;
    // 25 x 70 / 100 is 17.5, cut to 17. Both this chance and the 8 below lie above the floor of 5,
    // so the floor does not hide the division.
    headless::queue_rand(17);
    EXPECT_EQ(can(), 1);
    headless::queue_rand(18);
    EXPECT_EQ(can(), 0);
    g_character_stats[HERO].current_st = 10;  // ST factor 50: E = 25 / 2 = 12 -> 8
    headless::queue_rand(9);
    EXPECT_EQ(can(), 0);
    headless::queue_rand(8);
    EXPECT_EQ(can(), 1);
}

// No draw is queued; the empty list of recorded ranges proves that both successes came without a
// roll.
TEST_F(CounterAttacks, SureCountersNeedNoRoll) {
    std::vector<int> rolls;
    headless::record_rand_ranges(&rolls);
    g_hit_results[0].result = 4;
    counter_art(2, 3, 50);
    g_traits[HERO][0] = 188;
    EXPECT_EQ(can(), 1) << "a parry answered by a carrier of trait 188";
    g_hit_results[0].result = 1;
    counter_art(2, 5, 50);
    EXPECT_EQ(can(), 1) << "condition 5";
    EXPECT_TRUE(rolls.empty());
    g_arts[GOBLIN][0].battle_flags = 1000000;
    EXPECT_EQ(can(), 0) << "condition 5 refuses an attack with the reach flag";
}

TEST_F(CounterAttacks, RefusedWithoutApOutOfRangeOrAsATrainingDummy) {
    // Each entry spoils one condition alone. GOBLIN is three columns away, so a range of 4 to 5
    // starts too far out and one of 0 to 2 ends too short.
    const std::function<void()> refusals[] = {
        [] { g_character_stats[HERO].current_ap = 29; },  // the counter costs at least 30 AP
        [] { g_arts[HERO][2].range = 4 * 1000000 + 5 * 1000; },
        [] { g_arts[HERO][2].range = 0 * 1000000 + 2 * 1000; },
        [] { g_characters[HERO].race = RACE_TRAINING_DUMMY * 1000000; },
        [] { g_hit_results[0].result = 1; },  // condition 2 answers misses only
    };
    for (const auto& refuse : refusals) {
        SetUp();
        refuse();
        // A draw of 0 would pass any chance, so a refusal cannot be put down to a failed roll.
        headless::queue_rand(0);
        EXPECT_EQ(can(), 0);
    }
}

TEST_F(CounterAttacks, TheBestCounterIsChosenAndAZeroValueEndsTheChoice) {
    g_settings[SETTING_TIMING_INPUTS] = 1;
    counter_art(2, 2, 30);
    counter_art(3, 4, 80);
    counter_art(5, 0, 999);  // no counter condition: not a counter art
    counter_art(7, 2, 80);   // equal value: the first one stays
    // Slots 2, 3 and 7 can answer the miss and use up one draw each; the fourth draw then picks
    // the button. Slot 3 beats slot 2 by 80 to 30 and keeps its place against the equal slot 7.
    for (int k = 0; k < 3; ++k) headless::queue_rand(0);
    headless::queue_rand(1);  // button 3
    // A prompt left from earlier, linked to its button, must be cleared together with that button
    // before the new prompt is counted.
    const int old = alloc_battle_object();
    g_battle_objects[old].type = COUNTER_PROMPT_OBJECT;
    const int old_button = alloc_battle_object();
    g_battle_objects[old_button].type = 37;
    g_battle_objects[old].link = old_button;
    try_counter_attack(U, T, 0);
    EXPECT_EQ(g_battle_objects[old_button].type, 0) << "older prompts and their buttons go";
    EXPECT_EQ(prompts(), 1);
    // The countering unit keeps the row of its prompt; 0 means it has none.
    const int row = unit(SIDE0, 0).counter_prompt;
    ASSERT_GT(row, 0);
    const BattleObjectRecord& p = g_battle_objects[row];
    EXPECT_EQ(p.type, COUNTER_PROMPT_OBJECT);
    EXPECT_EQ(p.value, 3);
    EXPECT_EQ(p.pose_end, 3);
    EXPECT_EQ(p.frame, -1);
    EXPECT_EQ(p.lifetime, 24);
    EXPECT_EQ(p.owner, T);
    EXPECT_EQ(p.target, U);

    SetUp();
    g_settings[SETTING_TIMING_INPUTS] = 1;
    // Slot 3 would win with 80, but the zero in slot 2 stops the search before it, so no prompt
    // appears.
    counter_art(2, 2, 0);  // evaluates to 0: ends the choice
    counter_art(3, 2, 80);
    for (int k = 0; k < 3; ++k) headless::queue_rand(0);
    try_counter_attack(U, T, 0);
    EXPECT_EQ(prompts(), 0);
    EXPECT_EQ(unit(SIDE0, 0).counter_prompt, 0);
}

// With timing inputs off there is no prompt to wait for: the successful roll puts the unit
// straight into counter mode 1.
TEST_F(CounterAttacks, WithTheOptionOffTheCounterStartsAtOnce) {
    headless::queue_rand(0);
    try_counter_attack(U, T, 0);
    EXPECT_EQ(prompts(), 0);
    EXPECT_EQ(unit(SIDE0, 0).counter_mode, 1);
}

TEST_F(CounterAttacks, NoCounterWhenEitherSideIsNotFree) {
    const std::function<void()> blockers[] = {
        [] { unit(SIDE1, 0).counter_mode = 1; },  // the attacker is itself countering
        [] { unit(SIDE0, 0).counter_mode = 2; },
        [] { g_character_stats[GOBLIN].current_hp = 0; },
        [] { unit(SIDE0, 0).charge = 2000000; },
        [] { unit(SIDE0, 0).knockback_chance = 30; },
        [] { set_character_status(g_characters[HERO], STATUS_SLEEP, 3); },
        [] { set_character_status(g_characters[HERO], STATUS_SEAL, 3); },
        [] { g_arts[GOBLIN][0].area = 1000000; },  // an area art
        [] { g_arts[GOBLIN][0].battle_data_b = 1000001; },
        [] { battle().mode = BATTLE_MODE_UNSEEN; },
    };
    for (const auto& block : blockers) {
        SetUp();
        // SetUp turns the option off, so it is set again after it. Otherwise a counter would start
        // without a prompt, and the count of 0 would hold even where a blocker had failed.
        g_settings[SETTING_TIMING_INPUTS] = 1;
        block();
        headless::queue_rand(0);
        try_counter_attack(U, T, 0);
        EXPECT_EQ(prompts(), 0);
    }
    try_counter_attack(U, T, -1);
    try_counter_attack(U, T, HIT_RESULT_ROWS);
    EXPECT_EQ(prompts(), 0);
}

}  // namespace
