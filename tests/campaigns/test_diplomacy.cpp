// The rules of diplomacy: acceptance chances, gift values, the weight of third forces, the
// outcomes of accepted proposals, declarations of war, the end of alliances and the talk
// menu's tests.
#include <gtest/gtest.h>

#include <cstring>

#include "campaigns/diplomacy.h"
#include "campaigns/diplomacy_fixture.h"
#include "characters/relations.h"

using namespace diplomacy_test;

namespace {

// Runs the diplomacy rules on a small world of rulers, subjects and castles and compares the
// results with numbers worked out by hand. The tests write the global tables directly, often as
// packed numbers with one value in the millions or ten thousands, then call one rule and read back
// relations, gold, fame and the message log. The chance and gift tests only look at a returned
// number, while the outcome and war tests look at what the call changed. Steps inside one test
// often build on the state left by the step before, so their order matters.
class Diplomacy : public DiplomacyWorld {};

// ---------------------------------------------------------------- chance

TEST_F(Diplomacy, ChancesMatchTheHandComputedTable) {
    // Everything neutral: affinities 500, no fame, no territories, no strength; the score
    // comes from the proposing ruler's Cha (5 per point) and the gift.
    struct Case {
        const char* what;
        int proposal, gift, ruler_cha, target_karma, target_fame, envoy_affinity, envoy_is_player;
        int state, ruler_affinity, war_count, expected;
    };
    // Expected values are left as sums so that each part can be followed. In the first row Cha 20
    // gives 100, the gift of 1000 adds 5 and 50 is taken off, which makes 55. The gap rows come in
    // pairs, one just below a band edge and one on it: a karma gap of 49 still gives 56, a gap of
    // 50 gives 0.
    const Case cases[] = {
        {"1000 Gold avoids the penalty", 0, 1000, 20, 0, 0, 500, 0, 0, 500, 0, 100 + 5 - 50},
        {"999 Gold takes it", 0, 999, 20, 0, 0, 500, 0, 0, 500, 0, 0},
        {"gap 49", 0, 1000, 40, 49, 1000, 500, 0, 0, 500, 0, 200 - 49 + 5 - 50 - 50},
        {"gap 50: higher band", 0, 1000, 40, 50, 1000, 500, 0, 0, 500, 0, 0},
        {"gap 74", 0, 1000, 50, 74, 1000, 500, 0, 0, 500, 0, 250 - 74 - 20 + 5 - 50 - 50},
        {"gap 75: higher band", 0, 1000, 50, 75, 1000, 500, 0, 0, 500, 0, 0},
        {"gap 89", 0, 1000, 55, 89, 1000, 500, 0, 0, 500, 0, 275 - 89 - 35 + 5 - 50 - 50},
        {"gap 90: higher band", 0, 1000, 55, 90, 1000, 500, 0, 0, 500, 0, 0},
        {"99 for an envoy of the world", 0, 1000, 28, 0, 0, 520, 0, 0, 500, 0, 99},
        {"99 for the player's envoy is 0", 0, 1000, 28, 0, 0, 520, 1, 0, 500, 0, 0},
        {"100 for the player's envoy", 0, 1000, 28, 0, 0, 525, 1, 0, 500, 0, 100},
        {"exactly 100000 counts as Gold", 0, 100000, 20, 0, 0, 500, 0, 0, 500, 0, 100},
        // Truce at war with affinity 99: Q = 1500 - 198 + 500 - 20, then 200 for dislike.
        {"truce from Q 1802", 5, 0, 450, 0, 0, 500, 0, 2, 99, 0, 2250 - 200 - 1982},
        {"truce: each war counts 8", 5, 0, 450, 0, 0, 500, 0, 2, 99, 3, 2250 - 200 - 1958},
        {"aid the target can pay", 3, 10000, 100, 0, 0, 500, 0, 0, 500, 0, 500 - 450},
        {"aid that leaves the target poorer", 3, 10001, 100, 0, 0, 500, 0, 0, 500, 0, 0},
        {"an unknown proposal has no threshold", 7, 0, 12, 0, 0, 500, 0, 0, 500, 0, 60},
        {"war", 4, 0, 0, 0, 0, 500, 0, 0, 500, 0, DIPLOMACY_CHANCE_WAR},
    };
    // These two amounts set the edge for the aid rows. Asking 10000 leaves both castles with 20000
    // and is still possible; asking 10001 would leave the target 19999 against 20001, so the
    // chance is 0. Changing either amount moves that edge.
    g_area_places[CASTLE_T].gold = 30000;
    g_area_places[CASTLE_R].gold = 10000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each input is written again for each case, so no row inherits a value from the row
        // before it. A new column in the table needs its own assignment here.
        g_character_stats[RULER].cha = c.ruler_cha;
        g_characters[TARGET].personality = c.target_karma * 1000000;
        g_characters[TARGET].fame_evil = c.target_fame * 10000;
        // The war count is packed in the ten thousands of this status value. Three wars add 3 x 8
        // = 24 to the truce score, which lifts 68 to 92.
        g_characters[TARGET].status[7] = c.war_count * 10000;
        set_affinity(ENVOY, TARGET, c.envoy_affinity);
        set_state(RULER, TARGET, c.state);
        set_affinity(RULER, TARGET, c.ruler_affinity);
        // The same envoy is judged more strictly when he is the player. Affinity 520 gives 140 + 5
        // - 50 + 4 = 99, which stands for another envoy but becomes 0 for the player; affinity 525
        // adds 5 instead of 4 and reaches 100.
        g_player = c.envoy_is_player ? ENVOY : PLAYER;
        EXPECT_EQ(calc_diplomacy_chance(ENVOY, TARGET, c.gift, c.proposal), c.expected);
    }
}

TEST_F(Diplomacy, AnItemGiftCountsItsTypesBaseValueAndBadInputGivesZero) {
    g_character_stats[RULER].cha = 20;
    // A gift above 100000 names an item row, so 100009 is row 9. Its own value is 0 here and only
    // its type has 1000, yet the result is the 55 that 1000 Gold gives with the same Cha, so the
    // chance reads the type's value.
    g_items[9].type = 33;
    g_items[9].value = 0;
    g_item_types[33].value = 1000;
    EXPECT_EQ(calc_diplomacy_chance(ENVOY, TARGET, 100009, PROPOSAL_GIFT), 55);
    // A missing item counts as no gift at all.
    EXPECT_EQ(calc_diplomacy_chance(ENVOY, TARGET, 100010, PROPOSAL_GIFT), 0);
    // Character numbers that name no one, 0 as the envoy or 3001 as the target, give a chance of
    // 0.
    EXPECT_EQ(calc_diplomacy_chance(0, TARGET, 1000, PROPOSAL_GIFT), 0);
    EXPECT_EQ(calc_diplomacy_chance(ENVOY, 3001, 1000, PROPOSAL_GIFT), 0);
}

TEST_F(Diplomacy, ThirdForcesWeighTheLargestMet) {
    EXPECT_EQ(calc_third_party_weight(RULER, TARGET), 0);
    // THIRD is cold toward RULER, friendly with TARGET and stronger: 100.
    set_affinity(RULER, THIRD, 300);
    set_affinity(TARGET, THIRD, 450);
    // The other forces have no strength in this world, so a power of 50 is enough to make THIRD
    // the stronger one.
    g_faction_stats[THIRD].power = 50;
    EXPECT_EQ(calc_third_party_weight(RULER, TARGET), 100);
    // Another ruler at war with RULER and allied with TARGET outweighs him: 500.
    constexpr int FOURTH = 20;
    // FOURTH has to be built by hand: a state, a monarch's job in the millions of the job value
    // and an entry in the ruler table. The weight is the largest one met and not a sum, so he
    // brings it to 500 and not 600.
    g_characters[FOURTH].state = 1;
    g_characters[FOURTH].job = JOB_MONARCH * 1000000;
    g_rulers[3] = FOURTH;
    set_state(RULER, FOURTH, FORCE_STATE_WAR);
    set_state(TARGET, FOURTH, FORCE_STATE_ALLIED);
    EXPECT_EQ(calc_third_party_weight(RULER, TARGET), 500);
    // It raises the alliance threshold (400) by as much: N = 5 x Cha of the ruler.
    g_character_stats[RULER].cha = 130;
    EXPECT_EQ(calc_diplomacy_chance(ENVOY, TARGET, 0, PROPOSAL_ALLIANCE), 0);  // 650 - 900
    g_character_stats[RULER].cha = 110;
    // Emptying the ruler entry is enough to take FOURTH out of the count, even though his
    // relations stay as they were. The weight falls back to THIRD's 100, so the alliance threshold
    // becomes 400 + 100 = 500.
    g_rulers[3] = 0;
    EXPECT_EQ(calc_diplomacy_chance(ENVOY, TARGET, 0, PROPOSAL_ALLIANCE), 50);  // 550 - 500
}

// ---------------------------------------------------------------- gift value

TEST_F(Diplomacy, GiftValuesByGoldItemRarityCharmTraitsAndPersonality) {
    struct Case {
        int gift, item_value, rarity, giver_cha, trait_a, trait_b, karma_gap, expected;
    };
    // 20000 Gold is worth 100 before the giver is counted: Cha 10 brings it to 90 percent and
    // trait 44 lifts that to 105. With Cha 15 the item rows fit value / 200 plus a bonus for
    // rarity, so value 2000 at rarity 8 gives 10 + 30 = 40, and value 200 at rarity 7 gives 1 + 10
    // = 11.
    const Case cases[] = {
        {20000, 0, 0, 10, 0, 0, 0, 100 * 90 / 100},
        {20000, 0, 0, 10, 44, 0, 0, 100 * 105 / 100},
        {20000, 0, 0, 10, 44, 78, 30, 100 * 105 / 100},
        {100009, 2000, 8, 15, 0, 0, 0, 40},
        {100009, 0, 10, 15, 0, 0, 0, 100},
        {100009, 0, 12, 15, 0, 0, 0, 100},
        {100009, 0, 9, 15, 0, 0, 0, 70},
        {100009, 200, 7, 15, 0, 0, 0, 11},
        {100009, 200, 6, 15, 0, 0, 0, 1},
        {100010, 0, 0, 15, 0, 0, 0, 0},  // no such item
    };
    g_items[9].type = 1;
    for (const Case& c : cases) {
        // The label joins gift and rarity, so item 9 at rarity 8 reads 10000908. The three Gold
        // rows share the label 2000000 and can be told apart only by their expected values.
        SCOPED_TRACE(c.gift * 100 + c.rarity);
        // The gift value follows the item's own value, unlike the acceptance chance, which takes
        // the value of the item's type.
        g_items[9].value = c.item_value;
        g_items[9].rarity = c.rarity;
        g_character_stats[ENVOY].cha = c.giver_cha;
        g_traits[ENVOY][3] = c.trait_a;
        g_traits[ENVOY][4] = c.trait_b;
        g_characters[TARGET].personality = c.karma_gap * 1000000;
        EXPECT_EQ(calc_gift_value(c.gift, ENVOY, TARGET), c.expected);
    }
}

// ---------------------------------------------------------------- outcomes

TEST_F(Diplomacy, AGoldGiftMovesOnlyWhatTheTargetsPlaceCanHoldAndRaisesAffinity) {
    g_characters[ENVOY].gold = 5000;
    g_character_stats[ENVOY].cha = 15;
    // The castle holds at most 9999999, so this leaves room for 999. Of the 3000 offered only 999
    // change hands, and the envoy keeps the other 2001 along with the rest of his 5000.
    g_area_places[CASTLE_T].gold = 9999999 - 999;
    apply_diplomacy_outcome(ENVOY, TARGET, PROPOSAL_GIFT, 3000);
    EXPECT_EQ(g_area_places[CASTLE_T].gold, 9999999);
    EXPECT_EQ(g_characters[ENVOY].gold, 5000 - 999);
    EXPECT_GT(affinity(TARGET, RULER), 500);
    EXPECT_EQ(affinity(RULER, TARGET), affinity(TARGET, RULER));
    // The envoy learned something.
    EXPECT_GT(g_character_growth[ENVOY].skills[SKILL_NEGOTIATION - 1], 0);
}

TEST_F(Diplomacy, AnItemGiftGoesToTheTargetsStoreWithItsHeldFlagCleared) {
    give_own_item(ENVOY, 9, 1);
    g_items[9].container += 1;  // held for the mission
    std::strcpy(g_item_names[9], "Vase");
    g_player = ENVOY;
    apply_diplomacy_outcome(ENVOY, TARGET, PROPOSAL_GIFT, 100009);
    // The container number packs the kind of container in its millions and the held flag in its
    // last two digits. After the gift the kind is 8, a place's store, the owner is the target's
    // castle and not the target himself, and the flag is 0.
    EXPECT_EQ(millions_part(g_items[9].container), 8);
    EXPECT_EQ(g_items[9].owner, CASTLE_T);
    EXPECT_EQ(g_items[9].container % 100, 0);
    EXPECT_EQ(logged("Vaseを渡しました。"), 1);
}

TEST_F(Diplomacy, AcceptedProposalsChangeTheStateBothWaysWithTheirMessages) {
    // The player rules the proposing force; THIRD is at war with the target.
    g_player = RULER;
    // This one war drives both reactions of THIRD below: he turns hostile when RULER allies with
    // his enemy, and friendly when RULER later declares war on that same enemy.
    set_state(TARGET, THIRD, FORCE_STATE_WAR);
    apply_diplomacy_outcome(ENVOY, TARGET, PROPOSAL_ALLIANCE, 0);
    EXPECT_EQ(state(RULER, TARGET), FORCE_STATE_ALLIED);
    EXPECT_EQ(state(TARGET, RULER), FORCE_STATE_ALLIED);
    EXPECT_EQ(logged("Bernaと我が国は同盟を結びました。"), 1);
    EXPECT_EQ(logged("Bernaと同盟した事によりKaldは我が国に敵意を持ちました。"), 1);
    EXPECT_LT(affinity(RULER, THIRD), 500);

    apply_diplomacy_outcome(ENVOY, TARGET, PROPOSAL_WAR, 0);
    EXPECT_EQ(state(TARGET, RULER), FORCE_STATE_WAR);
    EXPECT_LE(affinity(TARGET, RULER), 300);
    EXPECT_EQ(logged("Bernaに宣戦布告し交戦状態になりました！"), 1);
    // THIRD, at war with the target, takes the war well.
    EXPECT_EQ(logged("Bernaと交戦開始した事によりKaldは我が国に好意を持ちました。"), 1);

    // Both directions are pushed down to 90 so that the truce has to raise them. The war it ends
    // is the one declared in the step above.
    set_affinity(TARGET, RULER, 90);
    set_affinity(RULER, TARGET, 90);
    apply_diplomacy_outcome(ENVOY, TARGET, PROPOSAL_TRUCE, 0);
    EXPECT_EQ(state(RULER, TARGET), FORCE_STATE_NEUTRAL);
    EXPECT_GE(affinity(TARGET, RULER), 400);
    EXPECT_LE(affinity(TARGET, RULER), 600);
    EXPECT_EQ(logged("Bernaと我が国は休戦協定を結びました。"), 1);

    // Between two other forces the log only notes it.
    g_player = PLAYER;
    // The player now serves THIRD, a force outside the deal, so the log reports it as hearsay and
    // not as news of his own force.
    g_characters[PLAYER].superiors = THIRD * 10000;
    apply_diplomacy_outcome(ENVOY, TARGET, PROPOSAL_ALLIANCE, 0);
    EXPECT_EQ(logged("AlvenとBernaが同盟を結んだようです。"), 1);
}

TEST_F(Diplomacy, AnAidMovesGoldBetweenTheHomePlacesAndSubmissionMakesAVassal) {
    g_player = ENVOY;
    g_area_places[CASTLE_T].gold = 50000;
    g_area_places[CASTLE_R].gold = 1000;
    // The Gold goes from the target's castle to the proposing ruler's castle, 50000 - 12000 and
    // 1000 + 12000. The envoy's own purse has no part in it.
    apply_diplomacy_outcome(ENVOY, TARGET, PROPOSAL_AID, 12000);
    EXPECT_EQ(g_area_places[CASTLE_T].gold, 38000);
    EXPECT_EQ(g_area_places[CASTLE_R].gold, 13000);
    EXPECT_EQ(logged("Bernaに12000Gold援助してもらいました。"), 1);
    EXPECT_GT(character_fame(g_characters[TARGET]), 0);

    apply_diplomacy_outcome(ENVOY, TARGET, PROPOSAL_SUBMISSION, 0);
    EXPECT_EQ(character_master(g_characters[TARGET]), RULER);
    EXPECT_EQ(logged("Bernaは我が国の支配下になりました。"), 1);
}

// ---------------------------------------------------------------- war

TEST_F(Diplomacy, StartWarAnnouncesByWhoThePlayerIs) {
    struct Case {
        int player;  // PLAYER serves RULER; SUBJECT serves TARGET
        int player_master;
        const char* text;
        int colour;
    };
    const Case cases[] = {
        {RULER, 0, "Bernaと交戦状態になりました。", LOG_KIND_FAILURE},
        {PLAYER, RULER, "わが国とBernaは交戦状態になりました。", LOG_KIND_FAILURE},
        {SUBJECT, TARGET, "Alvenとわが国が交戦状態になりました！", LOG_KIND_FAILURE},
        {PLAYER, THIRD, "AlvenとBernaが交戦状態になりｍした。", LOG_KIND_EVENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        clear_message_log();
        // The relation must be neutral again before each case. A call while already at war changes
        // nothing, and a call on an ally breaks the alliance with other messages.
        set_state(RULER, TARGET, FORCE_STATE_NEUTRAL);
        g_player = c.player;
        if (c.player != RULER) g_characters[c.player].superiors = c.player_master * 10000;
        start_war(RULER, TARGET);
        EXPECT_EQ(state(RULER, TARGET), FORCE_STATE_WAR);
        EXPECT_EQ(state(TARGET, RULER), FORCE_STATE_WAR);
        // A missing line stops the test here, because the colour check below means nothing unless
        // a line was written. War news of the player's own force has the failure colour, news of
        // other forces the event colour.
        ASSERT_GE(logged(c.text), 1);
        EXPECT_EQ(g_message_log_stamps[0][LOG_STAMP_COLOUR],
                  c.colour == LOG_KIND_FAILURE ? 255155155 : 255255255);
    }
}

TEST_F(Diplomacy, AWarStartedByASubordinateCostsHimAndTurnsTheTargetsPeople) {
    // ENVOY is no ruler, so the war falls between his ruler and the target while he himself
    // carries part of the blame.
    start_war(ENVOY, TARGET);
    EXPECT_EQ(state(RULER, TARGET), FORCE_STATE_WAR);
    EXPECT_GT(character_evil(g_characters[ENVOY]), 0);
    EXPECT_GT(character_evil(g_characters[RULER]), 0);
    EXPECT_LT(affinity(RULER, ENVOY), 500);    // the ruler resents him
    EXPECT_LT(affinity(SUBJECT, ENVOY), 500);  // the target's people too
    EXPECT_LT(affinity(SUBJECT, RULER), 500);
    EXPECT_LE(affinity(TARGET, RULER), 290);

    // Already at war: nothing at all changes.
    const int evil = g_characters[ENVOY].fame_evil;
    const int lines = log_lines();
    // The raw cell is kept, not just the affinity, so a change to any part of the packed relation
    // would show.
    const int cell = g_relations[TARGET][RULER];
    start_war(ENVOY, TARGET);
    EXPECT_EQ(g_characters[ENVOY].fame_evil, evil);
    EXPECT_EQ(log_lines(), lines);
    EXPECT_EQ(g_relations[TARGET][RULER], cell);
}

TEST_F(Diplomacy, StartWarOnAnAllyOnlyBreaksTheAlliance) {
    set_state(RULER, TARGET, FORCE_STATE_ALLIED);
    // Breaking the alliance already leads to war, so the call ends there: the log has the broken
    // alliance but no declaration, and the blame goes to RULER instead of ENVOY.
    start_war(ENVOY, TARGET);
    EXPECT_EQ(state(TARGET, RULER), FORCE_STATE_WAR);
    EXPECT_EQ(logged("King様がBernaとの同盟を破棄しました。"), 1);
    EXPECT_EQ(logged("交戦状態になり"), 0);
    // None of the costs of a declaration fall on the subordinate.
    EXPECT_EQ(character_evil(g_characters[ENVOY]), 0);
    EXPECT_EQ(affinity(SUBJECT, ENVOY), 500);
    // The breaker pays for the broken alliance.
    EXPECT_GT(character_evil(g_characters[RULER]), 0);
}

TEST_F(Diplomacy, AManWithoutAForceOnlyMakesEnemiesOfTheTargetsPeople) {
    // Without a master the player belongs to no force, so there is no pair of forces to put at
    // war. Only personal affinities and his own evil fame change.
    g_characters[PLAYER].superiors = 0;
    start_war(PLAYER, TARGET);
    EXPECT_EQ(state(RULER, TARGET), FORCE_STATE_NEUTRAL);
    EXPECT_LT(affinity(TARGET, PLAYER), 500);
    EXPECT_LT(affinity(SUBJECT, PLAYER), 500);
    EXPECT_EQ(affinity(RULER, PLAYER), 500);
    EXPECT_GT(character_evil(g_characters[PLAYER]), 0);
    EXPECT_EQ(logged("交戦状態"), 0);
}

// ---------------------------------------------------------------- talk menu

TEST_F(Diplomacy, TalkMenuTests) {
    // A ruler may talk diplomacy with another ruler, not with his own force.
    EXPECT_EQ(can_talk_diplomacy(RULER, TARGET), 1);
    EXPECT_EQ(can_talk_diplomacy(PLAYER, TARGET), 0);
    EXPECT_EQ(can_talk_diplomacy(RULER, SUBJECT), 0);
    EXPECT_EQ(can_talk_diplomacy(ENVOY, RULER), 0);
    // An envoy only with the ruler his mission names.
    g_tasks[4].code = TASK_KIND_ENVOY_ALLIANCE * 1000000;
    g_tasks[4].target = TARGET;
    g_characters[ENVOY].task = 4;
    EXPECT_EQ(can_talk_diplomacy(ENVOY, TARGET), 1);
    EXPECT_EQ(can_talk_diplomacy(ENVOY, THIRD), 0);

    EXPECT_EQ(is_master_or_ruler(ENVOY, RULER), 1);
    EXPECT_EQ(is_master_or_ruler(ENVOY, TARGET), 0);
    // The chain is now ENVOY, PLAYER, RULER. Both the direct master and the ruler at the top
    // count, so the answer is 1 for each of them.
    g_characters[ENVOY].superiors = PLAYER * 10000;
    g_characters[PLAYER].superiors = RULER * 10000;
    EXPECT_EQ(is_master_or_ruler(ENVOY, PLAYER), 1);
    EXPECT_EQ(is_master_or_ruler(ENVOY, RULER), 1);
    EXPECT_EQ(is_master_or_ruler(0, RULER), 0);
}

}  // namespace
