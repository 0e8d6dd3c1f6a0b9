// The log lines and effects of the ends of alliances, submissions and truces by who the player
// is, the cool neutral's displeasure at an alliance, a gift from the party's shared bag and the
// envoy's growth by his growth type.
#include <gtest/gtest.h>

#include <cstring>

#include "campaigns/diplomacy.h"
#include "campaigns/diplomacy_fixture.h"
#include "characters/relations.h"
#include "field/model/forces.h"
#include "items/item_tables.h"
#include "state/digits.h"

using namespace diplomacy_test;

namespace {

class DiplomacyMessages : public DiplomacyWorld {
  protected:
    // The player as a subject of the ruler (0: of no one).
    void player_serves(int ruler) { g_characters[PLAYER].superiors = ruler * 10000; }
};

TEST_F(DiplomacyMessages, TheEndOfAnAllianceIsToldByWhoThePlayerIs) {
    struct Case {
        const char* what;
        int player, player_master;  // who the player is and whom he serves
        const char* line;
    };
    const Case cases[] = {
        {"the player breaks it", TARGET, 0, "Alvenとの同盟を破棄しました。"},
        {"the player's ruler breaks it", PLAYER, RULER, "King様がKaldとの同盟を破棄しました。"},
        {"the partner is the player's force", PLAYER, THIRD, "Alvenが同盟を破棄してきました！"},
        {"between two other forces", PLAYER, 0, "AlvenはKaldとの同盟を破棄しました。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_message_log();
        g_player = c.player;
        player_serves(c.player_master);
        // The breaker is RULER except where the player himself (TARGET) breaks it.
        const int breaker = c.player == TARGET ? TARGET : RULER;
        const int partner = c.player == TARGET ? RULER : THIRD;
        std::strcpy(g_character_names[breaker], "King");
        set_state(partner, breaker, FORCE_STATE_ALLIED);
        set_affinity(partner, breaker, 800);
        g_characters[breaker].fame_evil = 0;
        break_alliance(partner, breaker);
        EXPECT_EQ(logged(c.line), 1);
        EXPECT_EQ(logged("同盟を破棄"), 1);  // one line of the four
        EXPECT_EQ(state(partner, breaker), FORCE_STATE_WAR);
        EXPECT_EQ(state(breaker, partner), FORCE_STATE_WAR);
        EXPECT_LE(affinity(partner, breaker), 400);
        EXPECT_GT(character_evil(g_characters[breaker]), 0);
        set_state(partner, breaker, FORCE_STATE_NEUTRAL);
    }
    // A ruler cannot break with himself, nor with no one.
    clear_message_log();
    break_alliance(RULER, RULER);
    break_alliance(0, RULER);
    EXPECT_EQ(log_lines(), 0);
}

TEST_F(DiplomacyMessages, ASubmissionIsToldByWhoThePlayerIs) {
    struct Case {
        const char* what;
        int player_master;
        const char* line;
    };
    const Case cases[] = {
        {"the player's force submits", TARGET, "我が国はAlvenに降伏しました。"},
        {"between two other forces", THIRD, "BernaはAlvenに降伏し支配下となりました。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        player_serves(c.player_master);
        accept_submission(TARGET, RULER);
        EXPECT_EQ(logged(c.line), 1);
        EXPECT_EQ(log_lines(), 1);
        EXPECT_EQ(character_master(g_characters[TARGET]), RULER);
        EXPECT_EQ(get_force_ruler(SUBJECT), RULER);
    }
}

TEST_F(DiplomacyMessages, ATruceBetweenOtherForcesIsOnlyNoted) {
    player_serves(THIRD);
    set_state(RULER, TARGET, FORCE_STATE_WAR);
    set_affinity(TARGET, RULER, 100);
    set_affinity(RULER, TARGET, 100);
    apply_diplomacy_outcome(ENVOY, TARGET, PROPOSAL_TRUCE, 0);
    EXPECT_EQ(state(RULER, TARGET), FORCE_STATE_NEUTRAL);
    EXPECT_EQ(affinity(TARGET, RULER), 400);  // raised, but into the truce's range
    EXPECT_EQ(logged("AlvenとBernaは休戦協定を結んだようです。"), 1);
    EXPECT_EQ(log_lines(), 1);
}

TEST_F(DiplomacyMessages, AGiftWinsFavourTowardTheForceThatSentIt) {
    // The target is the player: he is told whose force warmed to his.
    g_player = TARGET;
    g_characters[TARGET].superiors = 0;
    g_character_stats[ENVOY].cha = 30;
    g_characters[ENVOY].gold = 5000;
    apply_diplomacy_outcome(ENVOY, TARGET, PROPOSAL_GIFT, 5000);
    EXPECT_GT(affinity(TARGET, RULER), 500);
    EXPECT_EQ(logged("Alvenと我が国の仲が深まりました。"), 1);

    // The player rules the sending force.
    clear_message_log();
    g_player = RULER;
    g_characters[ENVOY].gold = 5000;
    apply_diplomacy_outcome(ENVOY, TARGET, PROPOSAL_GIFT, 5000);
    EXPECT_EQ(logged("Bernaの好感を得ました。"), 1);
    EXPECT_EQ(logged("Gold"), 0);  // the envoy, not the player, handed it over
}

TEST_F(DiplomacyMessages, AnAllianceDispleasesACoolNeutralOfTheTarget) {
    g_player = RULER;
    set_affinity(TARGET, THIRD, 399);
    set_affinity(THIRD, RULER, 950);
    set_affinity(RULER, THIRD, 950);
    apply_diplomacy_outcome(ENVOY, TARGET, PROPOSAL_ALLIANCE, 0);
    EXPECT_EQ(affinity(THIRD, RULER), 900);  // lowered, and then held at the reaction's ceiling
    EXPECT_EQ(logged("Bernaと同盟した事によりKaldは我が国に不快感を持ちました。"), 1);

    // A neutral at 400 toward the target minds nothing.
    SetUp();
    g_player = RULER;
    set_affinity(TARGET, THIRD, 400);
    apply_diplomacy_outcome(ENVOY, TARGET, PROPOSAL_ALLIANCE, 0);
    EXPECT_EQ(affinity(THIRD, RULER), 500);
    EXPECT_EQ(logged("Kald"), 0);
}

TEST_F(DiplomacyMessages, AnItemGiftFromTheLeadersSharedBagGoesToTheTargetsStore) {
    // The envoy travels in the player's party; the vase lies in the player's shared bag.
    g_player = ENVOY;
    g_characters[ENVOY].party = PLAYER;
    g_items[9].type = 1;
    g_items[9].container = CONTAINER_SHARED_BAG * 1000000 + 1;  // held for the mission
    g_items[9].owner = PLAYER;
    g_character_items[PLAYER].shared_bag[0] = 9;
    g_character_items[PLAYER].bag_count = 1;
    std::strcpy(g_item_names[9], "Vase");
    apply_diplomacy_outcome(ENVOY, TARGET, PROPOSAL_GIFT, 100009);
    EXPECT_EQ(millions_part(g_items[9].container), CONTAINER_PLACE_STORE);
    EXPECT_EQ(g_items[9].owner, CASTLE_T);
    EXPECT_EQ(g_items[9].container % 100, 0);
    EXPECT_EQ(logged("Vaseを渡しました。"), 1);

    // In a bag that is not the leader's it stays where it is and nothing is said.
    SetUp();
    g_player = ENVOY;
    g_items[9].type = 1;
    g_items[9].container = CONTAINER_SHARED_BAG * 1000000 + 1;
    g_items[9].owner = SUBJECT;
    std::strcpy(g_item_names[9], "Vase");
    apply_diplomacy_outcome(ENVOY, TARGET, PROPOSAL_GIFT, 100009);
    EXPECT_EQ(g_items[9].owner, SUBJECT);
    EXPECT_EQ(millions_part(g_items[9].container), CONTAINER_SHARED_BAG);
    EXPECT_EQ(g_items[9].container % 100, 0);  // no longer held for the mission
    EXPECT_EQ(logged("Vase"), 0);
}

TEST_F(DiplomacyMessages, TheEnvoysNegotiationGrowsByHisGrowthType) {
    // The same accepted alliance, the same draws: only the growth type differs.
    struct Case {
        int growth_type;
        int factor;
    };
    const Case cases[] = {{GROWTH_NORMAL, 110},   {GROWTH_POLITICIAN, 120}, {GROWTH_ALL_ROUND, 120},
                          {GROWTH_MERCHANT, 125}, {GROWTH_PRIEST, 125},     {1, 100}};
    int by_factor[126] = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.growth_type);
        SetUp();
        g_characters[TARGET].level = 90;
        g_characters[ENVOY].job = set_ten_thousands_pair(g_characters[ENVOY].job, c.growth_type);
        for (int k = 0; k < 40; ++k) headless::queue_rand(0);
        apply_diplomacy_outcome(ENVOY, TARGET, PROPOSAL_ALLIANCE, 0);
        const int grown = g_character_growth[ENVOY].skills[SKILL_NEGOTIATION - 1];
        EXPECT_GT(grown, 0);
        if (by_factor[c.factor] != 0) {
            EXPECT_EQ(grown, by_factor[c.factor]);
        }
        by_factor[c.factor] = grown;
    }
    EXPECT_LT(by_factor[100], by_factor[110]);
    EXPECT_LT(by_factor[110], by_factor[120]);
    EXPECT_LT(by_factor[120], by_factor[125]);
}

}  // namespace
