// What the advice menus offer, what the advices cost, the policy an advice sets and the Gold,
// affinity and reputation of a donation, on a few characters set by hand.
#include <climits>
#include <cstring>

#include "campaigns/advice.h"
#include "campaigns/donations.h"
#include "government/economy_fixture.h"
#include "shell/sound_effects.h"
#include "support/pump_script.h"

using namespace economy_test;

namespace {

// Character numbers, and also the numbers packed into the superiors pairs below: S * 10000 is
// 110000 and M * 10000 + X is 120013. They must stay distinct and below 10000, or two characters
// would share a record or spill into the other half of a pair.
constexpr int A = 10;  // the adviser
constexpr int S = 11;  // the superior
constexpr int M = 12;  // a master between them
constexpr int X = 13;  // someone else
constexpr int DUNGEON = 90;

// Rebuilds three places for each test and leaves the characters to the test: the menu tests set A,
// S and M through pair, the price and donation tests call make_character themselves.
class AdviceRules : public EconomyWorld {
  protected:
    void SetUp() override {
        EconomyWorld::SetUp();
        // The traits are a global table and the donation gain reads it, so marks left by another
        // test would change the expected numbers.
        std::memset(g_traits, 0, sizeof g_traits);
        // S holds the castle himself and M holds the town under him. The grant prices depend on
        // this split, and both places share rank 3, so a price gap between them comes from
        // something other than rank.
        make_place(CASTLE, PLACE_KIND_CASTLE, S, S, 3);
        make_place(TOWN, PLACE_KIND_TOWN, S, M, 3);
        // The dungeon has neither ruler nor lord and has the same rank 3, so its price of 0 comes
        // from its kind and not from a low rank.
        make_place(DUNGEON, PLACE_KIND_DUNGEON, 0, 0, 3);
    }
    // A and S as a row of the tables sets them: jobs, A's superiors pair and task.
    static void pair(int a_job, int s_job, int a_superiors, bool same_place, bool task) {
        // S stays in the castle, so moving A to the town is what puts the two in different places.
        make_character(A, a_job, 0, same_place ? CASTLE : TOWN);
        make_character(S, s_job, 0, CASTLE);
        make_character(M, JOB_LORD, S, TOWN);
        // Written straight into the record after make_character, because the field packs two
        // superiors: the master times 10000 plus the other lord of an aide's link. M * 10000 + S
        // is 120011, and a plain vassal has 0 in the low digits.
        g_characters[A].superiors = a_superiors;
        // pair fills in no task record for the 5; the number just marks A as busy.
        g_characters[A].task = task ? 5 : 0;
    }
    // Turns a filled offer array into one digit per entry, so a whole menu is compared at once and
    // a failure prints which position differs. n must not exceed the array's length.
    static std::string flags(const int* offered, int n) {
        std::string s;
        for (int k = 0; k < n; ++k) s += offered[k] ? '1' : '0';
        return s;
    }
};

TEST_F(AdviceRules, TheAdviceMenuOffersByPostPlaceAndTask) {
    struct Row {
        int a_job, s_job, superiors;
        bool same_place, task;
        const char* expected;  // 内政 人事 軍事 方針 寄付
    } rows[] = {
        {JOB_OFFICER, JOB_LORD, S * 10000, true, false, "11111"},
        {JOB_OFFICER, JOB_LORD, S * 10000, true, true, "01111"},      // a task hides 内政 only
        {JOB_OFFICER, JOB_LORD, S * 10000, false, false, "01011"},    // another place: no 内政, 軍事
        {JOB_SOLDIER, JOB_LORD, S * 10000, true, false, "11011"},     // 軍事 is the officers'
        {JOB_OFFICER, JOB_MONARCH, M * 10000, true, false, "01001"},  // S is not his master
        {JOB_OFFICER, JOB_OFFICER, S * 10000, true, false, "01001"},  // S holds no territory post
    };
    for (const Row& r : rows) {
        // pair writes A, S and M anew, so a row takes no job, link or task from the row before it.
        pair(r.a_job, r.s_job, r.superiors, r.same_place, r.task);
        // Left uninitialised on purpose of the check: flags reads ADVICE_ENTRIES values, so
        // advice_menu_offers has to write the zeros as well as the ones.
        int offered[ADVICE_ENTRIES];
        advice_menu_offers(A, S, offered);
        EXPECT_EQ(flags(offered, ADVICE_ENTRIES), r.expected) << r.a_job << " to " << r.s_job;
    }
}

// Covers how the post of each side and the link between them choose the entries. In the first row,
// 0101010101101 reads as 任命(軍団長), 移転, 解任, 推挙, 与力派遣, 与力願い and 解任願い; an officer gets 辞職願い where a
// lord gets 解任願い.
TEST_F(AdviceRules, ThePersonnelMenuOffersByPostsAndLinks) {
    // 登用 任命(軍団長) 任命(領主) 移転 付与 解任 直臣 推挙 帰還 与力派遣 与力願い 辞職願い 解任願い
    struct Row {
        const char* what;
        int a_job, s_job, superiors;
        const char* expected;
    } rows[] = {
        {"a lord to his ruler", JOB_LORD, JOB_MONARCH, S * 10000, "0101010101101"},
        {"an officer to his corps commander", JOB_OFFICER, JOB_CORPS_LEADER, S * 10000, "1010010101110"},
        {"a corps commander to his ruler", JOB_CORPS_LEADER, JOB_MONARCH, S * 10000, "0000110101001"},
        {"an officer whose master serves the ruler", JOB_OFFICER, JOB_MONARCH, M * 10000, "0000001000000"},
        {"the same officer serving as an aide", JOB_OFFICER, JOB_MONARCH, M * 10000 + X, "0000000000000"},
        {"an aide speaking to the lord who lent him", JOB_OFFICER, JOB_MONARCH, M * 10000 + S,
         "0000000010000"},
    };
    for (const Row& r : rows) {
        // Place and task are held fixed, same castle and no task, so the rows differ by posts and
        // links alone.
        pair(r.a_job, r.s_job, r.superiors, true, false);
        int offered[PERSONNEL_ENTRIES];
        personnel_advice_offers(A, S, offered);
        EXPECT_EQ(flags(offered, PERSONNEL_ENTRIES), r.expected) << r.what;
    }
    // A task hides 登用 alone.
    pair(JOB_OFFICER, JOB_CORPS_LEADER, S * 10000, true, true);
    int offered[PERSONNEL_ENTRIES];
    personnel_advice_offers(A, S, offered);
    // The corps commander row above with its first digit cleared: 1010010101110 becomes
    // 0010010101110.
    EXPECT_EQ(flags(offered, PERSONNEL_ENTRIES), "0010010101110");
}

TEST_F(AdviceRules, MilitaryAndPolicyMenusOffer) {
    int military[MILITARY_ENTRIES];
    pair(JOB_OFFICER, JOB_LORD, S * 10000, true, true);
    military_advice_offers(A, S, military);
    EXPECT_EQ(flags(military, MILITARY_ENTRIES), "1100");  // 訓練 and 補修 wait for a free adviser
    pair(JOB_OFFICER, JOB_LORD, S * 10000, true, false);
    military_advice_offers(A, S, military);
    EXPECT_EQ(flags(military, MILITARY_ENTRIES), "1111");

    int policy[POLICY_CHOICES];
    // Still reads the officer and lord that the last pair call set; the order of these blocks
    // matters.
    policy_advice_offers(A, S, policy);
    EXPECT_EQ(flags(policy, POLICY_CHOICES), "110001");  // a lord: no war, alliance or peace
    pair(JOB_LORD, JOB_MONARCH, S * 10000, true, false);
    policy_advice_offers(A, S, policy);
    EXPECT_EQ(flags(policy, POLICY_CHOICES), "111111");
}

// Checks base prices, before the adviser's relation to his superior scales them, which is why A is
// not created here.
TEST_F(AdviceRules, PricesOfTheChosenTerritoryOrVassal) {
    make_character(S, JOB_MONARCH, 0, CASTLE);
    make_character(M, JOB_LORD, S, TOWN);
    // The rank sits in the millions of its field, so this is rank 5.
    g_characters[M].rank = 5 * 1000000;
    g_characters[M].level = 20;
    // Seat move, lord appointment, grant: by the place's rank and kind; nothing for a dungeon.
    EXPECT_EQ(seat_move_advice_base(CASTLE), 105);
    EXPECT_EQ(seat_move_advice_base(TOWN), 130);
    EXPECT_EQ(seat_move_advice_base(DUNGEON), 0);
    EXPECT_EQ(lord_appointment_advice_base(CASTLE), 1150);
    EXPECT_EQ(lord_appointment_advice_base(TOWN), 1650);
    EXPECT_EQ(territory_grant_advice_base(S, CASTLE), 660);           // S's own seat
    // The town itself gives 760 against the castle's 660, and M's rank 5 and level 20 add 180, for
    // 940 in all.
    EXPECT_EQ(territory_grant_advice_base(S, TOWN), 760 + 100 + 80);  // M's town costs his rank and level
    EXPECT_EQ(territory_grant_advice_base(S, DUNGEON), 0);
    // Aide dispatch: a lord costs his seat too.
    make_character(X, JOB_OFFICER, S, CASTLE);
    g_characters[X].rank = 4 * 1000000;
    g_characters[X].level = 10;
    // X has rank 4 and level 10: 180 + 40 = 220. M below, one rank and ten levels higher, starts
    // from 200 + 80 before his lord's share.
    EXPECT_EQ(aide_dispatch_advice_base(X), 9 * 20 + 40);
    EXPECT_EQ(aide_dispatch_advice_base(M), 10 * 20 + 80 + 60 + 600);
    // Moves M's home to the castle and leaves his post and rank alone. The home packs the place
    // number above its low four digits. The seat's share drops from 600 to 500, so the total goes
    // from 940 to 840.
    g_characters[M].home = 1000000 + CASTLE * 10000 + 100;
    EXPECT_EQ(aide_dispatch_advice_base(M), 10 * 20 + 80 + 60 + 500);

    // A damaged save's rank or level gives the dearest price, never a wrapped one.
    g_area_places[TOWN].rank = INT_MAX;
    EXPECT_EQ(seat_move_advice_base(TOWN), INT_MAX);
    EXPECT_EQ(lord_appointment_advice_base(TOWN), INT_MAX);
    // Put back to 3 first, so that the next two results come from M's level and not from the
    // town's rank.
    g_area_places[TOWN].rank = 3;
    g_characters[M].level = INT_MAX;
    EXPECT_EQ(territory_grant_advice_base(S, TOWN), INT_MAX);
    EXPECT_EQ(aide_dispatch_advice_base(M), INT_MAX);
}

// The kin codes add in steps: against the 800 of kin 0, codes 1 to 3 add 1500, 4 and 5 add 1000,
// and 6 adds 500. The last row shows that the floor applies to the sum: 3 for an affinity of 1
// plus 1500 is 1503, where a floor put under the first part alone would give 2000.
TEST_F(AdviceRules, TheLordDismissalPriceNeverFallsBelow500AndKinCostsMore) {
    make_character(S, JOB_MONARCH, 0, CASTLE);
    make_character(M, JOB_LORD, S, TOWN);
    struct Row {
        int achiev, affinity, kin, expected;
    } rows[] = {
        {0, 0, 0, 500},       {1000, 100, 0, 500},  {1000, 200, 0, 800},  {1000, 200, 1, 2300},
        {1000, 200, 2, 2300}, {1000, 200, 3, 2300}, {1000, 200, 4, 1800}, {1000, 200, 5, 1800},
        {1000, 200, 6, 1300}, {0, 1, 1, 1503},
    };
    for (const Row& r : rows) {
        // achiev is stored above the low four digits of the field, which stay 0 here.
        g_characters[M].merit_influence = r.achiev * 10000;
        // The ruler's view of the lord, in that index order; the opposite cell is not set.
        g_relations[S][M] = make_relation_cell(r.affinity, 0, r.kin);
        EXPECT_EQ(lord_dismissal_advice_base(S, M), r.expected)
            << r.achiev << "/" << r.affinity << "/" << r.kin;
    }
}

TEST_F(AdviceRules, PolicyPricesAndTheirTargets) {
    constexpr int F = 14;
    make_character(S, JOB_MONARCH, 0, CASTLE);
    make_character(A, JOB_LORD, S, TOWN);
    make_character(F, JOB_MONARCH, 0, DUNGEON);
    // War gets dearer with affinity, 250 at 100 and 600 at 600, and dearer again against an ally.
    // An alliance goes the other way, from 1300 at 100 down to 300 at 700.
    struct Row {
        int choice, affinity, state, expected;
    } rows[] = {
        {POLICY_CHOICE_WAR, 100, FORCE_STATE_NEUTRAL, 250},
        {POLICY_CHOICE_WAR, 600, FORCE_STATE_NEUTRAL, 600},
        {POLICY_CHOICE_WAR, 100, FORCE_STATE_ALLIED, 750},
        {POLICY_CHOICE_WAR, 600, FORCE_STATE_ALLIED, 1450},
        {POLICY_CHOICE_ALLIANCE, 100, 0, 1300},
        {POLICY_CHOICE_ALLIANCE, 700, 0, 300},
        {POLICY_CHOICE_PEACE, 100, FORCE_STATE_WAR, 960},
        {POLICY_CHOICE_DOMESTIC, 100, 0, 400},
        {POLICY_CHOICE_ARMAMENT, 100, 0, 400},
        {POLICY_CHOICE_OCCUPATION, 100, 0, 400},
    };
    for (const Row& r : rows) {
        // Both directions get the same cell, so these rows do not depend on whose view the price
        // reads.
        g_relations[S][F] = make_relation_cell(r.affinity, r.state, 0);
        g_relations[F][S] = make_relation_cell(r.affinity, r.state, 0);
        EXPECT_EQ(policy_advice_base(S, r.choice, F), r.expected) << r.choice << "/" << r.affinity;
    }
    // The base is the ruler's: a lord's advice about war reads his ruler's affinity.
    make_character(M, JOB_LORD, S, TOWN);
    // F's own cell towards S still holds the 100 of the last row, so 600 can come from the ruler's
    // side.
    g_relations[S][F] = make_relation_cell(600, FORCE_STATE_NEUTRAL, 0);
    EXPECT_EQ(policy_advice_base(M, POLICY_CHOICE_WAR, F), 600);
    // The adviser's price scales the base by his own relation to the superior.
    g_relations[A][S] = make_relation_cell(800, 0, 0);
    // At an affinity of 800 the adviser pays three quarters: 400 becomes 300.
    EXPECT_EQ(advice_price(A, S, 400), 300);

    // The policy digit and a review countdown of 9; the other digits stay.
    struct Effect {
        int choice, place, policy_state, target;
    } effects[] = {
        {POLICY_CHOICE_DOMESTIC, 0, 12095, 0},      {POLICY_CHOICE_ARMAMENT, 0, 12195, 0},
        {POLICY_CHOICE_WAR, 0, 12595, F * 10000},   {POLICY_CHOICE_ALLIANCE, 0, 12395, F * 10000},
        {POLICY_CHOICE_PEACE, 0, 12495, F * 10000}, {POLICY_CHOICE_OCCUPATION, 88, 12295, F * 10000 + 88},
    };
    for (const Effect& e : effects) {
        // The hundreds digit is the policy and the tens digit the countdown. For armament 12345
        // turns its 3 into 1 and its 4 into 9, giving 12195, while the leading 12 and the final 5
        // stay.
        g_characters[S].policy_state = 12345;
        g_characters[S].policy_target = 777;
        // F is passed even for the domestic and armament policies, whose expected target is 0: the
        // old 777 must be cleared and F ignored. Occupation packs both, 14 * 10000 + 88 = 140088.
        apply_advised_policy(S, e.choice, F, e.place);
        EXPECT_EQ(g_characters[S].policy_state, e.policy_state) << e.choice;
        EXPECT_EQ(g_characters[S].policy_target, e.target) << e.choice;
    }
}

// The lowest character number wins, whichever of the two identities it has: 30 comes before 40.
// Number 20 has a fitting identity but not the serial of 99999999, so it is passed over. With
// nobody posted the answer is 0.
TEST_F(AdviceRules, TheHallOfficialIsTheFirstOfEitherHall) {
    EXPECT_EQ(find_advice_hall_official(), 0);
    g_characters[30].identity = 10021;
    g_characters[30].serial = 99999999;
    g_characters[20].identity = 10019;  // not place staff
    g_characters[40].identity = 10019;
    g_characters[40].serial = 99999999;
    EXPECT_EQ(find_advice_hall_official(), 30);
}

TEST_F(AdviceRules, DonatedGoldMovesWithinItsLimits) {
    constexpr int G = 1;
    make_character(G, JOB_OFFICER, S, CASTLE);
    // The Gold goes to the superior's home place, the town here, and not to the castle where the
    // giver is.
    make_character(S, JOB_LORD, 0, TOWN);
    g_characters[G].gold = 5000;
    g_area_places[TOWN].gold = 100;
    // One below the least amount of 1000, then one above the 5000 he holds; a refusal returns 0
    // and must leave both purses alone.
    EXPECT_EQ(move_donated_gold(DONATION_TO_SUPERIOR, G, S, 999), 0);
    EXPECT_EQ(move_donated_gold(DONATION_TO_SUPERIOR, G, S, 5001), 0);
    EXPECT_EQ(move_donated_gold(DONATION_TO_SUPERIOR, G, X, 2000), 0);  // X has no home place
    EXPECT_EQ(g_characters[G].gold, 5000);
    EXPECT_EQ(move_donated_gold(DONATION_TO_SUPERIOR, G, S, 2000), 1);
    EXPECT_EQ(g_characters[G].gold, 3000);
    EXPECT_EQ(g_area_places[TOWN].gold, 2100);
    EXPECT_EQ(test_support::logged("2000を寄付しました。"), 1);
    // One sound for the one accepted donation, so the three refusals were silent.
    EXPECT_EQ(test_support::count_se(SE_GOLD), 1);
    g_area_places[TOWN].gold = 9999000;
    EXPECT_EQ(move_donated_gold(DONATION_INTO_TERRITORY, G, S, 3000), 1);
    // 9999000 + 3000 would be 10002000, so the place stops at its cap of 9999999. The giver still
    // pays the full 3000 and the message names that amount.
    EXPECT_EQ(g_area_places[TOWN].gold, 9999999);
    EXPECT_EQ(g_characters[G].gold, 0);
    EXPECT_EQ(test_support::logged("3000入金しました。"), 1);
}

TEST_F(AdviceRules, DonationFavourStartsAt2000) {
    constexpr int G = 1;
    make_character(G, JOB_OFFICER, S, CASTLE);
    make_character(S, JOB_LORD, 0, TOWN);
    struct Gain {
        int cha, trait_a, trait_b, n, expected;
    } gains[] = {
        {50, 0, 0, 1999, 0},    {50, 0, 0, 2000, 1},     {50, 0, 0, 10000, 20},
        {50, 44, 0, 10000, 22}, {50, 44, 78, 10000, 25}, {0, 0, 0, 6000, 5},
    };
    for (const Gain& g : gains) {
        g_character_stats[G].cha = g.cha;
        // Cleared for each row, then the marks go into slots 3 and 4, so the gain has to read past
        // the start of the trait row. The 44 lifts 20 to 22, and 78 beside it lifts that to 25.
        std::memset(g_traits[G], 0, sizeof g_traits[G]);
        g_traits[G][3] = g.trait_a;
        g_traits[G][4] = g.trait_b;
        EXPECT_EQ(donation_affinity_gain(G, g.n), g.expected) << g.cha << "/" << g.trait_a << "/" << g.n;
    }
    // The amounts sit on both sides of each step, at 2000, 3000, 5000 and 8000, so a threshold off
    // by one fails.
    const int grades[][2] = {{1999, 0}, {2000, 1}, {2999, 1}, {3000, 2}, {4999, 2},
                             {5000, 3}, {7999, 3}, {8000, 4}, {10000, 4}};
    for (const auto& g : grades) EXPECT_EQ(donation_reputation_grade(g[0]), g[1]) << g[0];

    std::memset(g_traits[G], 0, sizeof g_traits[G]);
    g_relations[S][G] = make_relation_cell(550, 0, 0);
    g_relations[G][S] = make_relation_cell(550, 0, 0);
    // Just below the threshold neither the superior's affinity nor the giver's fame may move; the
    // call at 2000 then changes both from the same start.
    apply_donation_favour(G, S, 1999);
    EXPECT_EQ(relation_affinity(g_relations[S][G]), 550);
    EXPECT_EQ(g_characters[G].fame_evil, 0);
    apply_donation_favour(G, S, 2000);
    EXPECT_EQ(relation_affinity(g_relations[S][G]), 551);  // the least gain
    EXPECT_GT(character_fame(g_characters[G]), 0);
}

}  // namespace
