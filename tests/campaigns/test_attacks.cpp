// Attacks on castles and towns: the guard type of the garrison captain, the declaration of
// war, captures at once, the lordship of a captured place, the fall of a faction and the
// siege with its captain and battle.
#include <gtest/gtest.h>

#include <cstring>

#include "campaigns/attacks.h"
#include "characters/derived_stats.h"
#include "campaigns/diplomacy.h"
#include "campaigns/diplomacy_fixture.h"
#include "field/model/places.h"
#include "state/battle.h"
#include "state/master.h"

using namespace diplomacy_test;

namespace {

class Attacks : public DiplomacyWorld {
  protected:
    void SetUp() override {
        DiplomacyWorld::SetUp();
        std::memset(g_unit_types, 0, sizeof g_unit_types);
        std::memset(g_unit_type_names, 0, sizeof g_unit_type_names);
        std::memset(g_recipes, 0, sizeof g_recipes);
        std::memset(g_soldier_units, 0, sizeof g_soldier_units);
        forget_unit_row_hint();
        std::memset(g_followers, 0, sizeof g_followers);
        clear_battles();
        // Guard types 26 .. 29 need rising soldier levels.
        for (int type = 25; type <= 29; ++type) {
            g_unit_types[type].level = (type - 25) * 10;
            g_unit_types[type].base_hp = 50;
            g_unit_types[type].unit_class = UNIT_CLASS_SOLDIER;
            std::strcpy(g_unit_type_names[type], "Guard");
        }
        std::strcpy(g_place_names[CASTLE_T], "Toto");
        set_place_value(CASTLE_T, PLACE_VALUE_THP, 500);
    }
    void TearDown() override { clear_battles(); }
    static void clear_battles() {
        std::memset(g_battles, 0, sizeof g_battles);
        std::memset(g_battle_sides, 0, sizeof g_battle_sides);
        g_current_battle = 0;
    }
    static int war_count(int c) { return character_status(g_characters[c], STATUS_WAR_COUNT); }
};

TEST_F(Attacks, TheGuardTypeFollowsSoldierLevelAndFacilities) {
    struct Case {
        int slv, expected;
    };
    const Case cases[] = {{0, 25}, {9, 25}, {10, 26}, {25, 27}, {35, 28}, {99, 29}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slv);
        set_place_value(CASTLE_T, PLACE_VALUE_SOLDIER_LEVEL, c.slv * 100);
        EXPECT_EQ(choose_guard_type(CASTLE_T), c.expected);
    }
    // Equipment the place cannot make rules a type out.
    g_unit_types[29].equipment[0] = 40;
    g_unit_types[28].equipment[4] = 41;
    EXPECT_EQ(choose_guard_type(CASTLE_T), 27);
    for (int type = 26; type <= 27; ++type) g_unit_types[type].equipment[8] = 42;
    EXPECT_EQ(choose_guard_type(CASTLE_T), 25);
}

TEST_F(Attacks, APlaceWithoutGarrisonFallsAtOnceAndItsFactionWithIt) {
    g_player = RULER;
    attack_territory(ENVOY, CASTLE_T);
    EXPECT_EQ(g_area_places[CASTLE_T].ruler, RULER);
    EXPECT_EQ(g_area_places[CASTLE_T].lord, RULER);  // the envoy serves no corps commander
    EXPECT_EQ(get_place_thp(CASTLE_T), 1000);
    EXPECT_EQ(state(RULER, TARGET), FORCE_STATE_WAR);
    EXPECT_EQ(war_count(TARGET), 1 + 4);
    EXPECT_EQ(logged("TotoがAlvenの支配下となりました"), 1);
    EXPECT_EQ(logged("Bernaは滅亡しました。"), 1);
    EXPECT_GT(character_fame(g_characters[ENVOY]), 0);
    EXPECT_EQ(g_battles[1].kind, 0);
}

TEST_F(Attacks, TheAttackerHoldsTheCaptureOnlyUnderACorpsCommander) {
    constexpr int COMMANDER = 8;
    person(COMMANDER, RULER, CASTLE_R);
    g_characters[COMMANDER].job = JOB_CORPS_LEADER * 1000000;
    g_characters[ENVOY].superiors = COMMANDER * 10000;
    // TARGET keeps another castle, where he sits: no fall.
    place(90, TARGET);
    g_characters[TARGET].home = g_characters[TARGET].location = 1000000 + 90 * 10000 + 100;
    set_state(RULER, TARGET, FORCE_STATE_WAR);
    g_characters[TARGET].status[7] = 97 * 10000;
    attack_territory(ENVOY, CASTLE_T);
    EXPECT_EQ(g_area_places[CASTLE_T].ruler, RULER);
    EXPECT_EQ(g_area_places[CASTLE_T].lord, ENVOY);
    EXPECT_EQ(war_count(TARGET), 99);
    EXPECT_EQ(logged("滅亡"), 0);
    // At war already: no new declaration.
    EXPECT_EQ(logged("交戦状態"), 0);
}

TEST_F(Attacks, AGarrisonedPlaceIsBesiegedByACaptainOfItsGuardType) {
    g_place_economy[CASTLE_T].garrison_units = 2;
    g_unit_types[26].unit_class = 0;  // its soldiers have a cut maximum HP; its captain does not
    set_place_value(CASTLE_T, PLACE_VALUE_SOLDIER_LEVEL, 15 * 100);
    g_area_places[CASTLE_T].lord = SUBJECT;
    g_characters[SUBJECT].job = JOB_CASTLE_LORD * 1000000;
    g_characters[SUBJECT].rank = RANK_EARL * 1000000;
    g_player = TARGET;
    attack_territory(ENVOY, CASTLE_T);
    EXPECT_EQ(g_area_places[CASTLE_T].ruler, TARGET);
    EXPECT_EQ(g_place_economy[CASTLE_T].under_siege, 1);
    EXPECT_EQ(state(RULER, TARGET), FORCE_STATE_WAR);
    EXPECT_EQ(war_count(TARGET), 1);
    EXPECT_EQ(logged("わが国が交戦状態になりました！"), 1);
    EXPECT_EQ(logged("TotoがAlvenに攻め込まれました！"), 1);
    int captain = 0;
    for (int c = FIRST_GENERATED_CHARACTER; c <= CHARACTER_LAST && captain == 0; ++c)
        if (g_characters[c].kind == CHARACTER_KIND_GARRISON) captain = c;
    ASSERT_NE(captain, 0);
    const CharacterRecord& cap = g_characters[captain];
    EXPECT_EQ(cap.identity, 10000 + 26);
    EXPECT_EQ(cap.level, 15);
    EXPECT_EQ(character_job(cap), 20);
    EXPECT_EQ(character_rank(cap), 4);
    EXPECT_EQ(cap.party, captain);
    EXPECT_EQ(character_master(cap), SUBJECT);
    EXPECT_EQ(cap.home, 1000000 + CASTLE_T * 10000);
    EXPECT_EQ(cap.served_place, CASTLE_T);
    // Made as a soldier of his unit type, he is a captain now: his stats are a captain's, as
    // any later computation (or a load) gives them, and he starts whole.
    const CharacterStatsRecord made = g_character_stats[captain];
    compute_derived_stats(captain, 1);
    EXPECT_EQ(g_character_stats[captain].max_hp, made.max_hp);
    EXPECT_EQ(made.current_hp, made.max_hp);
    // The siege battle of the attacker's party against the captain's.
    int battle = 0;
    for (int b = 1; b < BATTLE_ROWS && battle == 0; ++b)
        if (g_battles[b].kind != 0) battle = b;
    ASSERT_NE(battle, 0);
    EXPECT_EQ(g_battles[battle].kind, 4);
}

TEST_F(Attacks, NoFreeRowForTheCaptainEndsTheAttackAfterTheSiegeFlag) {
    g_place_economy[CASTLE_T].garrison_units = 2;
    for (int c = FIRST_GENERATED_CHARACTER; c <= CHARACTER_LAST; ++c) g_characters[c].state = 1;
    attack_territory(ENVOY, CASTLE_T);
    EXPECT_EQ(g_place_economy[CASTLE_T].under_siege, 1);
    EXPECT_EQ(g_characters[0].state, 0);
    EXPECT_EQ(g_characters[0].kind, 0);
    for (int b = 1; b < BATTLE_ROWS; ++b) EXPECT_EQ(g_battles[b].kind, 0);
}

}  // namespace
