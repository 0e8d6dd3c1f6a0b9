#include <algorithm>

#include "characters/derived_stats.h"
#include "characters/life_simulation.h"
#include "characters_fixture.h"
#include "shell/numbers.h"

using namespace characters_test;

namespace {

constexpr int AREA = 1000000;
int area_code(int place, int cell) { return AREA + place * 10000 + cell; }

class CharLifeSimulation : public ::testing::Test {
  protected:
    void SetUp() override {
        clear_character_world();
        make_character(1);  // the player
        g_characters[1].location = 500;
        make_character(2);
        compute_derived_stats(1, 0);
        compute_derived_stats(2, 0);
    }
    // One world tick with the given clock edges.
    void tick(int cycle31, int cycle121, int new_hour = 0, int new_day = 0) {
        g_clock_cycle31 = cycle31;
        g_clock_cycle121 = cycle121;
        g_new_hour = new_hour;
        g_new_day = new_day;
        simulate_characters_step();
    }
};

TEST_F(CharLifeSimulation, StatusCountersEvery121Ticks) {
    set_status_of(2, STATUS_POISON, 60);
    g_character_stats[2].current_hp = 100000;  // survives the whole course
    g_character_stats[2].max_hp = 100000;
    tick(5, 0);
    EXPECT_EQ(status_of(2, STATUS_POISON), 49);
    for (int k = 0; k < 120; ++k) tick(5, 1 + k % 120);  // no 121-tick step
    EXPECT_EQ(status_of(2, STATUS_POISON), 49);
    for (int k = 0; k < 49; ++k) tick(5, 0);
    EXPECT_EQ(status_of(2, STATUS_POISON), 0);

    // Two-sided counters: 50 is neutral, 51 ends with a recompute, 52 steps to 51.
    set_status_of(2, STATUS_STR, 51);
    set_status_of(2, STATUS_VIT, 50);
    set_status_of(2, STATUS_DEX, 52);
    compute_derived_stats(2, 1);
    EXPECT_EQ(g_character_stats[2].str, 13);
    tick_status_effects(2);
    EXPECT_EQ(status_of(2, STATUS_STR), 0);
    EXPECT_EQ(status_of(2, STATUS_VIT), 50);
    EXPECT_EQ(status_of(2, STATUS_DEX), 51);
    EXPECT_EQ(g_character_stats[2].str, 10);

    // Poison that kills clears the first four slots; battle statuses end, injury stays.
    set_status_of(2, STATUS_POISON, 10);
    set_status_of(2, STATUS_STONE, 30);
    set_status_of(2, STATUS_DELAY, 7);
    set_status_of(2, STATUS_INJURY, 40);
    g_character_stats[2].current_hp = 3;
    tick_status_effects(2);
    EXPECT_EQ(g_character_stats[2].current_hp, 0);
    EXPECT_EQ(status_of(2, STATUS_POISON), 0);
    EXPECT_EQ(status_of(2, STATUS_STONE), 0);
    EXPECT_EQ(status_of(2, STATUS_DELAY), 0);
    EXPECT_EQ(status_of(2, STATUS_INJURY), 40);
}

TEST_F(CharLifeSimulation, HungerAndSleepinessByActivity) {
    // Sleepers and resters also get the hour's recovery, here on the world map: asleep at an
    // inn (3) wakes without hunger and removes no sleepiness there, resting (4) off a march
    // removes 7, asleep in a bed (5) removes none.
    struct Case {
        int activity, trait, hunger, sleepiness, expect_hunger, expect_sleepiness;
    } cases[] = {
        {ACTIVITY_IDLE, 0, 100, 100, 130, 108},     {ACTIVITY_IDLE, 110, 100, 100, 118, 108},
        {ACTIVITY_IDLE, 109, 100, 100, 130, 105},   {ACTIVITY_RESTING, 0, 100, 100, 115, 93},
        {ACTIVITY_RESTING, 110, 100, 100, 109, 93}, {ACTIVITY_ASLEEP, 0, 100, 100, 0, 100},
        {ACTIVITY_EATING, 0, 100, 100, 100, 100},   {ACTIVITY_IDLE, 0, 590, 297, 600, 300},
    };
    for (const Case& k : cases) {
        CharacterRecord& c = g_characters[2];
        c.activity = k.activity * 1000000;
        g_traits[2][0] = k.trait;
        c.needs = k.hunger * 1000000 + k.sleepiness * 1000;
        update_needs_hourly(2);
        EXPECT_EQ(millions_part(c.needs), k.expect_hunger) << k.activity << "/" << k.trait;
        EXPECT_EQ(thousands_group(c.needs), k.expect_sleepiness) << k.activity << "/" << k.trait;
    }
}

TEST_F(CharLifeSimulation, PlayerPartyIsToldOfHungerAndSleepLoss) {
    g_characters[1].needs = 420 * 1000000 + 250 * 1000;
    update_needs_hourly(1);
    EXPECT_TRUE(log_has("c1が飢餓状態となり体調に影響が出ています。"));
    EXPECT_TRUE(log_has("c1は睡眠不足のため体調に影響が出ています。"));
    g_characters[2].needs = 420 * 1000000;
    const int before = log_lines();
    update_needs_hourly(2);
    EXPECT_EQ(log_lines(), before);
}

TEST_F(CharLifeSimulation, NeedsEveryThirtyOneTicksAndFoodEnd) {
    CharacterRecord& c = g_characters[2];
    c.needs = 600 * 1000000;
    c.buffs = 2 * 1000000 + 1 * 1000 + 21;  // light 2, food time 1, food Str + 3
    compute_derived_stats(2, 1);
    EXPECT_EQ(g_character_stats[2].str, 8);  // hunger 600: L = 52 gives 5, food + 3
    const int st = g_character_stats[2].current_st;
    tick(0, 7);
    EXPECT_EQ(c.buffs, 1 * 1000000);
    EXPECT_EQ(g_character_stats[2].current_st, st - 1);
    EXPECT_EQ(g_character_stats[2].str, 5);  // recomputed without the food effect
    tick(1, 7);
    EXPECT_EQ(c.buffs, 1 * 1000000);
}

TEST_F(CharLifeSimulation, FoodEndOfOneCharacterIsNotActedOnByAnother) {
    // Character 2's food effect ends in this tick; character 3 is held in a
    // battle, so its needs step does not run. 3's stats must not be recomputed.
    g_characters[2].buffs = 1000 + 21;
    CharacterRecord& held = make_character(3);
    held.march_state = 1 * 1000000;
    g_character_stats[3].str = 77;
    g_character_stats[2].str = 77;
    tick(0, 7);
    EXPECT_EQ(g_character_stats[2].str, 10);
    EXPECT_EQ(g_character_stats[3].str, 77);
}

TEST_F(CharLifeSimulation, SalariesOnPayDaysInIdOrder) {
    g_area_places[50].kind = PLACE_KIND_CASTLE;
    g_area_places[50].ruler = 9;
    g_area_places[50].lord = 9;
    g_area_places[50].gold = 5000;
    CharacterRecord& ruler = make_character(9);
    ruler.job = JOB_MONARCH * 1000000;
    for (int c = 2; c <= 3; ++c) {
        CharacterRecord& r = make_character(c);
        r.rank = 8 * 1000000;
        r.superiors = 9 * 10000;
        r.home = area_code(50, 5);
        r.gold = 1000;
        r.personality = 30 * 1000000 + 2 * 10000;
        g_relations[c][9] = 500 * 1000000;
        g_relations[9][c] = 500 * 1000000;
    }
    EXPECT_EQ(get_salary(2), 2750);
    g_characters[3].rank = 9 * 1000000;
    EXPECT_EQ(get_salary(3), 3000);
    g_characters[3].rank = 12 * 1000000;
    EXPECT_EQ(get_salary(3), 3000);
    EXPECT_EQ(get_salary(9), 0);

    // Day 20: 2 is paid first and the territory is then short for 3.
    g_clock_day = 20;
    tick(5, 5, 0, 1);
    EXPECT_EQ(g_characters[2].gold, 3750);
    EXPECT_EQ(g_characters[3].gold, 1000);
    EXPECT_EQ(g_area_places[50].gold, 2250);
    EXPECT_EQ(g_relations[9][3] / 1000000, 500 - (3 + 4 + 1));

    // No salaries on other days.
    g_clock_day = 21;
    tick(5, 5, 0, 1);
    EXPECT_EQ(g_characters[2].gold, 3750);
}

TEST_F(CharLifeSimulation, AllowanceAndGoldFloor) {
    g_characters[2].gold = 200;
    g_traits[2][0] = 79;
    make_character(3).gold = 200;
    g_characters[1].gold = 10;
    g_clock_day = 30;
    tick(5, 5, 0, 1);
    EXPECT_EQ(g_characters[2].gold, 1700);
    EXPECT_EQ(g_characters[3].gold, 500);
    EXPECT_EQ(g_characters[1].gold, 10);  // the player gets no floor

    g_traits[1][0] = 79;
    pay_allowance(1);
    EXPECT_EQ(g_characters[1].gold, 1510);
    EXPECT_TRUE(log_has("実家から仕送りが送られてきました"));
}

TEST_F(CharLifeSimulation, AbsenceWarningsOfASoldier) {
    CharacterRecord& p = g_characters[1];
    p.job = JOB_SOLDIER * 1000000;
    p.home = 0;
    p.location = 160;  // 160 cells from the post
    for (int day = 1; day <= 3; ++day) {
        daily_character_upkeep(1);
        EXPECT_EQ(g_absence_warnings, day);
    }
    EXPECT_TRUE(log_has("勤務地から離れすぎています"));
    p.location = 140;
    daily_character_upkeep(1);
    EXPECT_EQ(g_absence_warnings, 0);
    p.job = JOB_OFFICER * 1000000;  // officers may go up to 300 cells
    p.location = 160;
    daily_character_upkeep(1);
    EXPECT_EQ(g_absence_warnings, 0);
}

TEST_F(CharLifeSimulation, RemovalTimerErasesTemporaryCharacters) {
    CharacterRecord& t = make_character(3);
    t.kind = CHARACTER_KIND_TEMPORARY;
    t.removal_timer = 9999;
    g_character_stats[3].countdown = 5;
    CharacterRecord& k = make_character(4);
    k.removal_timer = 9999;
    tick(5, 5);
    EXPECT_EQ(g_characters[3].state, CHARACTER_STATE_EMPTY);
    EXPECT_EQ(k.state, CHARACTER_STATE_NORMAL);
    EXPECT_EQ(k.removal_timer, 0);
}

TEST_F(CharLifeSimulation, RanksTurnSoldiersIntoOfficersAndBack) {
    CharacterRecord& s = g_characters[2];
    s.job = JOB_SOLDIER * 1000000 + 4321;
    s.rank = 4 * 1000000;
    tick(5, 5);
    EXPECT_EQ(s.job, JOB_OFFICER * 1000000 + 4321);
    s.rank = 3 * 1000000;
    tick(5, 5);
    EXPECT_EQ(s.job, JOB_SOLDIER * 1000000 + 4321);
}

TEST_F(CharLifeSimulation, WarDaysOfAMonarch) {
    CharacterRecord& m = g_characters[2];
    m.job = JOB_MONARCH * 1000000;
    g_rulers[0] = 2;
    g_rulers[1] = 5;
    g_rulers[2] = 6;
    g_relations[2][5] = 500 * 1000000 + FORCE_STATE_WAR * 1000;
    count_war_days(2);
    EXPECT_EQ(status_of(2, STATUS_WAR_COUNT), 1);
    count_war_days(2);
    EXPECT_EQ(status_of(2, STATUS_WAR_COUNT), 2);
    g_relations[2][5] = 500 * 1000000;
    count_war_days(2);
    EXPECT_EQ(status_of(2, STATUS_WAR_COUNT), 0);
}

TEST_F(CharLifeSimulation, RestInPlaceHealsUpToTheMaximumAndNeverAbove) {
    CharacterStatsRecord& st = g_character_stats[2];
    g_characters[2].stay = 999;
    g_characters[2].needs = 123123;
    st.max_hp = 200;
    st.current_hp = 100;
    st.max_st = 100;
    st.current_st = 150;  // above a maximum that fell
    rest_in_place(2);
    EXPECT_EQ(g_characters[2].needs, 0);
    EXPECT_EQ(st.current_hp, 110);
    EXPECT_EQ(st.current_st, 100);
    // A row whose maximum was never computed keeps its value.
    st.max_hp = 0;
    st.current_hp = 40;
    rest_in_place(2);
    EXPECT_EQ(st.current_hp, 40);
}

TEST_F(CharLifeSimulation, SicknessRegenerationTraitsAndGuards) {
    CharacterStatsRecord& st = g_character_stats[2];
    st.max_hp = 600;
    st.current_hp = 300;
    set_status_of(2, STATUS_REGEN, 52);  // regeneration: + 600 / 12
    tick_status_effects(2);
    EXPECT_EQ(st.current_hp, 350);
    EXPECT_EQ(status_of(2, STATUS_REGEN), 51);
    tick_status_effects(2);
    EXPECT_EQ(status_of(2, STATUS_REGEN), 0);
    set_status_of(2, STATUS_REGEN, 3);  // sickness: - max(600 / 60, 4)
    st.current_hp = 300;
    tick_status_effects(2);
    EXPECT_EQ(st.current_hp, 290);
    EXPECT_EQ(status_of(2, STATUS_REGEN), 2);
    set_status_of(2, STATUS_REGEN, 0);
    g_traits[2][0] = 170;  // HP + max(600 / 20, 5), MP + max(MP / 30, 2)
    st.current_mp = 0;
    tick_status_effects(2);
    EXPECT_EQ(st.current_hp, 320);
    EXPECT_EQ(st.current_mp, 2);

    // 170 beside 166 heals HP twice, beside 167 MP twice; each heal stops at the maximum.
    ASSERT_GT(st.max_mp, 4);
    const int mp_heal = std::max(st.max_mp / 30, 2);
    struct TraitCase {
        int second_trait, hp_heals, mp_heals;
    } trait_cases[] = {{166, 2, 1}, {167, 1, 2}, {0, 1, 1}};
    for (const TraitCase& k : trait_cases) {
        SCOPED_TRACE(k.second_trait);
        g_traits[2][1] = k.second_trait;
        st.current_hp = 300;
        st.current_mp = 0;
        tick_status_effects(2);
        EXPECT_EQ(st.current_hp, 300 + 30 * k.hp_heals);
        EXPECT_EQ(st.current_mp, std::min(mp_heal * k.mp_heals, st.max_mp));
    }
    st.current_hp = 590;
    tick_status_effects(2);
    EXPECT_EQ(st.current_hp, 600);
    g_traits[2][1] = 0;

    // A value above its maximum (a maximum that fell) comes down to it when healed.
    st.current_hp = 700;
    st.current_mp = st.max_mp + 9;
    tick_status_effects(2);
    EXPECT_EQ(st.current_hp, 600);
    EXPECT_EQ(st.current_mp, st.max_mp);
    st.current_hp = 700;
    g_traits[2][0] = 0;
    set_status_of(2, STATUS_REGEN, 60);  // regeneration
    tick_status_effects(2);
    EXPECT_EQ(st.current_hp, 600);
    set_status_of(2, STATUS_REGEN, 0);

    // A guard unit goes home once the player stands in a town without a task.
    g_area_places[50].kind = PLACE_KIND_TOWN;
    g_characters[1].location = area_code(50, 7);
    g_soldier_units[3].type_owner = 84 * 10000 + 1;
    g_soldier_units[4].type_owner = 12 * 10000 + 1;
    g_soldier_units[4].status = 1 * 10000;  // travelling with the player: recovers
    g_soldier_units[4].condition = 10 * 1000000;
    g_followers[1].units[0] = 3;
    g_followers[1].units[1] = 4;
    g_followers[1].count = 2;
    tick_status_effects(1);
    EXPECT_EQ(g_soldier_units[4].condition, 11 * 1000000);
    EXPECT_TRUE(log_has("衛兵は帰還しました"));
}

}  // namespace
