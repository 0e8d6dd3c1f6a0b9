// Defiance, rebellion and succession, corps leaders, lords and grants, and aides on a small
// world of a few characters and places.
#include <cstring>

#include "economy_fixture.h"
#include "government/aides.h"
#include "government/chain_of_command.h"
#include "government/corps_leaders.h"
#include "government/lord_orders.h"
#include "government/player_questions.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "state/talk.h"

using namespace economy_test;

namespace {

// Ids 2 to 7 are filled by one loop in SetUp, and id 1 is set apart there as the one officer of
// OTHER_KING. A new character needs a wider loop and a wider relations table, or it starts with
// whatever the base fixture leaves.
constexpr int KING = 2;
constexpr int LORD = 3;
constexpr int KNIGHT = 4;
constexpr int AIDE = 5;
constexpr int OTHER_KING = 6;
constexpr int SQUIRE = 7;
constexpr int FAR_CASTLE = 260;  // beyond the counted rows

// Shared world for the order tests: KING rules CASTLE as his own seat and TOWN through LORD, while
// OTHER_KING holds OTHER_CASTLE. Records are packed decimals, so the tests write them as sums.
// Superiors hold the master in the ten-thousands and the lender below, so 30002 is a man serving 3
// on loan from 2, and 20000 one who serves 2 with no lender.
class CommandRules : public EconomyWorld {
  protected:
    void SetUp() override {
        EconomyWorld::SetUp();
        std::memset(g_tasks, 0, sizeof g_tasks);
        g_proposal_cooldowns = 0;
        // The loop also makes both monarchs officers of KING. The assignments after it must
        // follow, since they clear the superiors and raise the job; run earlier, they would be
        // overwritten.
        for (int c = 2; c <= 7; ++c) {
            make_character(c, JOB_OFFICER, KING, CASTLE);
            g_character_stats[c].current_hp = 10;
            g_characters[c].rank = RANK_KNIGHT * 1000000;
        }
        make_character(1, JOB_OFFICER, OTHER_KING, OTHER_CASTLE);
        g_character_stats[1].current_hp = 10;
        g_characters[KING].superiors = 0;
        g_characters[KING].job = JOB_MONARCH * 1000000;
        g_characters[KING].rank = RANK_KING * 1000000;
        g_characters[OTHER_KING].superiors = 0;
        g_characters[OTHER_KING].job = JOB_MONARCH * 1000000;
        // The place number sits in the ten-thousands of a home, above a fixed 100: place 5 would
        // be written 1050100. OTHER_KING and LORD need it because SetUp moves their seats away
        // from CASTLE, where the loop put them.
        g_characters[OTHER_KING].home = 1000000 + OTHER_CASTLE * 10000 + 100;
        g_characters[LORD].job = JOB_LORD * 1000000;
        g_characters[LORD].home = 1000000 + TOWN * 10000 + 100;
        std::strcpy(g_character_names[KING], "King");
        std::strcpy(g_character_names[LORD], "Lord");
        std::strcpy(g_character_names[KNIGHT], "Knight");
        std::strcpy(g_force_names[KING], "Realm");
        make_place(CASTLE, PLACE_KIND_CASTLE, KING, KING, 2);
        make_place(TOWN, PLACE_KIND_TOWN, KING, LORD, 1);
        make_place(OTHER_CASTLE, PLACE_KIND_CASTLE, OTHER_KING, OTHER_KING, 2);
        // Affinity is counted in millions, so every pair starts at 500 with the lower digits,
        // which hold the state between forces, at zero. Tests that expect 480 or 555 measure from
        // here.
        for (int a = 1; a <= 7; ++a)
            for (int b = 1; b <= 7; ++b) g_relations[a][b] = 500 * 1000000;
    }
    // The callback outlives the test that installed it, so it is dropped here; otherwise the next
    // test would receive stray key presses.
    void TearDown() override { headless::set_pump_callback(nullptr); }
    // Presses the key for one pump in four (2, 6, 10 and so on) and releases it in between, so a
    // question sees repeated fresh presses instead of one held key. It must be installed before
    // the order under test, which runs its question to the end before returning.
    static void answer(int key) {
        g_close_menus = 0;
        headless::set_pump_callback([key](int pump, int) { headless::set_key(key, pump % 4 == 2); });
    }
    // Closes a notice with Enter once it accepts it, then answers "いいえ" with right clicks.
    static void refuse_after_notice() {
        g_close_menus = 0;
        // Times are taken from the pump count at installation, so the script works wherever the
        // counter stands. Enter is down at 40 and 41; right clicks begin at 52, the first multiple
        // of four from 50 on, which leaves the notice time to close.
        const int start = headless::pump_count();
        headless::set_pump_callback([start](int pump, int) {
            const int t = pump - start;
            headless::set_key(KEY_INPUT_RETURN, t == 40 || t == 41);
            headless::set_mouse(0, 0, t >= 50 && t % 4 == 0 ? MOUSE_INPUT_RIGHT : 0);
        });
    }
    // Packs the three traits into one number: karma 95, ego 10 and courage 50 give 95105000. Any
    // digits set before are replaced.
    static void personality(int c, int karma, int ego, int courage) {
        g_characters[c].personality = karma * 1000000 + ego * 10000 + courage * 100;
    }
};

// Checks the margin itself first, then the yes or no answers that check_vassal_defies builds on it
// in each mode. LORD is the one who may defy and KING the superior he is measured against.
TEST_F(CommandRules, DefianceMarginsGatesAndDraws) {
    struct Case {
        const char* name;
        int karma, ego, courage, affinity, lord_st, lord_karma, mode, margin;
    };
    // The rows sit on either side of a limit. With karma 50 the liking limit is 500: an affinity
    // of 501 gives 0, while rows at exactly 500 still give a margin. Below the ego floor the
    // margin drops straight to 0: with ego 5, raising the superior's st from 0 to 1 turns 100 into
    // 0, not 99.
    const Case cases[] = {
        // ego 10 and karma 95 add 50 + 30: 95 + 100 + 50 + 30 against a loyalty of 0.
        {"ego 10 karma 95", 95, 10, 0, 500, 0, 95, DEFY_RANDOM, 275},
        {"liked ten times the karma", 50, 10, 0, 501, 0, 50, DEFY_THRESHOLD, 0},
        {"mode 1 margin 100", 50, 9, 0, 500, 55, 50, DEFY_THRESHOLD, 100},
        {"mode 1 margin 99", 50, 9, 0, 500, 56, 52, DEFY_THRESHOLD, 99},
        {"mode 2: 50 less, cut by the ego floor of 60", 50, 9, 0, 500, 55, 50, DEFY_MASTER, 0},
        {"at the ego floor", 50, 5, 0, 500, 0, 50, DEFY_RANDOM, 100},
        {"just below the ego floor", 50, 5, 0, 500, 1, 50, DEFY_RANDOM, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        personality(LORD, c.karma, c.ego, c.courage);
        personality(KING, c.lord_karma, 0, 0);
        // The superior's st is read from his base value here, so raising it lowers the margin;
        // karma of the superior comes from the personality set just above.
        g_characters[KING].base_st = c.lord_st;
        g_relations[LORD][KING] = c.affinity * 1000000;
        EXPECT_EQ(calc_defiance_margin(LORD, c.mode), c.margin);
    }
    // Same numbers as the margin 100 row. The threshold is inclusive: 100 defies and the 99 set up
    // further down does not. In DEFY_MASTER mode the margin is already cut to 0, so the answer is
    // no.
    personality(LORD, 50, 9, 0);
    personality(KING, 50, 0, 0);
    g_characters[KING].base_st = 55;
    g_relations[LORD][KING] = 500 * 1000000;
    EXPECT_EQ(check_vassal_defies(LORD, DEFY_THRESHOLD), 1);
    EXPECT_EQ(check_vassal_defies(LORD, DEFY_MASTER), 0);
    personality(KING, 52, 0, 0);
    g_characters[KING].base_st = 56;
    EXPECT_EQ(check_vassal_defies(LORD, DEFY_THRESHOLD), 0);
    // Mode 0 with a margin of 1 defies on a draw of 0 only.
    personality(LORD, 99, 10, 0);
    personality(KING, 98, 0, 0);
    g_characters[KING].base_st = 93;
    // Asserted, not expected, because the pinned draws below only show the cut-off if the margin
    // is exactly 1: a draw of 1 is then the lowest that fails.
    ASSERT_EQ(calc_defiance_margin(LORD, DEFY_RANDOM), 1);
    headless::queue_rand(1);
    EXPECT_EQ(check_vassal_defies(LORD, DEFY_RANDOM), 0);
    headless::queue_rand(0);
    EXPECT_EQ(check_vassal_defies(LORD, DEFY_RANDOM), 1);
}

// LORD breaks away holding two kinds of follower. KNIGHT is his own vassal (superiors 30000) and
// goes with him, castle included; AIDE is on loan from SQUIRE (30007) and stays in the realm with
// his town, ending with KING as master.
TEST_F(CommandRules, IndependenceTakesTheRebelsLordsAndSendsLentOnesBack) {
    g_player = KING;
    // Starts at 900 in both directions so that the later bound of 250 can only be met if
    // independence itself lowers the affinity.
    g_relations[KING][LORD] = g_relations[LORD][KING] = 900 * 1000000;
    make_place(CASTLE + 1, PLACE_KIND_CASTLE, KING, KNIGHT, 1);
    make_place(CASTLE + 2, PLACE_KIND_TOWN, KING, AIDE, 1);
    g_characters[KNIGHT].job = JOB_LORD * 1000000;
    g_characters[KNIGHT].superiors = LORD * 10000;
    g_characters[AIDE].job = JOB_CASTLE_LORD * 1000000;
    g_characters[AIDE].superiors = LORD * 10000 + SQUIRE;
    declare_independence(LORD);
    EXPECT_EQ(character_job(g_characters[LORD]), JOB_MONARCH);
    EXPECT_EQ(g_characters[LORD].superiors, 0);
    EXPECT_EQ(character_rank(g_characters[LORD]), RANK_KING);
    EXPECT_LE(relation_affinity(g_relations[KING][LORD]), 250);
    EXPECT_LE(relation_affinity(g_relations[LORD][KING]), 250);
    EXPECT_EQ(relation_state(g_relations[KING][LORD]), FORCE_STATE_WAR);
    EXPECT_EQ(g_area_places[TOWN].ruler, LORD);
    EXPECT_EQ(g_area_places[CASTLE + 1].ruler, LORD);
    EXPECT_EQ(g_area_places[CASTLE + 2].ruler, KING);
    EXPECT_EQ(character_master(g_characters[AIDE]), KING);
    EXPECT_EQ(logged("Lordが我が国に反旗を翻し独立しました！"), 1);
}

// Succession swaps the two men and then replaces KING wherever he appears: as lord, as ruler, in
// relations and in superiors.
TEST_F(CommandRules, SuccessionHandsOnPostPlacesAndVassals) {
    g_characters[KNIGHT].superiors = KING * 10000;
    g_characters[KNIGHT].rank = RANK_SERGEANT * 1000000;
    // 30002: AIDE serves LORD and KING is only his lender. This shows that the lender half is
    // rewritten too, not just the master of direct vassals.
    g_characters[AIDE].superiors = LORD * 10000 + KING;
    // The state lies in the thousands below the affinity. The war has to move to KNIGHT and leave
    // the old king with state 0, or the realm would be at war through a man who no longer rules.
    g_relations[KING][OTHER_KING] = g_relations[OTHER_KING][KING] = 500 * 1000000 + FORCE_STATE_WAR * 1000;
    offer_succession(KING, KNIGHT);
    EXPECT_EQ(character_job(g_characters[KNIGHT]), JOB_MONARCH);
    EXPECT_EQ(character_rank(g_characters[KNIGHT]), RANK_KING);
    EXPECT_EQ(character_job(g_characters[KING]), JOB_OFFICER);
    EXPECT_EQ(character_rank(g_characters[KING]), RANK_DUKE);
    EXPECT_EQ(g_area_places[CASTLE].lord, KNIGHT);
    EXPECT_EQ(g_area_places[TOWN].ruler, KNIGHT);
    EXPECT_EQ(relation_state(g_relations[OTHER_KING][KNIGHT]), FORCE_STATE_WAR);
    EXPECT_EQ(relation_state(g_relations[OTHER_KING][KING]), 0);
    EXPECT_EQ(character_direct_superior(g_characters[AIDE]), KNIGHT);
}

// Escape counts as a no. The refusal must leave job and castle untouched and still cost some
// affinity towards the king, which started at 500.
TEST_F(CommandRules, ThePlayerRefusingSuccessionKeepsEveryPost) {
    g_player = KNIGHT;
    answer(KEY_INPUT_ESCAPE);
    offer_succession(KING, KNIGHT);
    EXPECT_EQ(character_job(g_characters[KING]), JOB_MONARCH);
    EXPECT_EQ(g_area_places[CASTLE].lord, KING);
    EXPECT_LT(relation_affinity(g_relations[KNIGHT][KING]), 500);
}

TEST_F(CommandRules, CorpsLeaderAppointmentAndDissolution) {
    // Charisma 40 and karma 50 are pinned because the gain in affinity is checked exactly: 500
    // becomes 555.
    g_character_stats[KING].cha = 40;
    personality(LORD, 50, 0, 0);
    apply_corps_leader_change(KING, LORD, CORPS_CHANGE_ORDER);
    EXPECT_EQ(character_job(g_characters[LORD]), JOB_CORPS_LEADER);
    EXPECT_EQ(relation_affinity(g_relations[LORD][KING]), 555);
    // His corps: his seat (the town) and a castle held by his vassal of rank 3.
    make_place(CASTLE + 1, PLACE_KIND_CASTLE, KING, KNIGHT, 1);
    g_characters[KNIGHT].superiors = LORD * 10000;
    g_characters[KNIGHT].job = JOB_LORD * 1000000;
    g_characters[KNIGHT].rank = RANK_SERGEANT * 1000000;
    // Dissolving takes away what the corps leader's vassals held, so KNIGHT's castle passes to
    // KING, but leaves him his own seat. His post becomes castle lord even though that seat is a
    // town.
    dissolve_corps(KING, LORD);
    EXPECT_EQ(g_area_places[CASTLE + 1].lord, KING);
    EXPECT_EQ(g_area_places[TOWN].lord, LORD);
    EXPECT_EQ(character_job(g_characters[LORD]), JOB_CASTLE_LORD);
}

TEST_F(CommandRules, PickFiltersByOrderKind) {
    g_player = KING;
    // TOWN: a vassal lord (1); CASTLE: the king's seat (2); CASTLE + 1 held by the king (3);
    // CASTLE + 2 a corps leader's seat (4) with a corps of one; OTHER_CASTLE another force (-1).
    make_place(CASTLE + 1, PLACE_KIND_CASTLE, KING, KING, 1);
    make_place(CASTLE + 2, PLACE_KIND_CASTLE, KING, KNIGHT, 1);
    g_characters[KING].home = 1000000 + CASTLE * 10000 + 100;
    g_characters[KNIGHT].job = JOB_CORPS_LEADER * 1000000;
    g_characters[KNIGHT].home = 1000000 + (CASTLE + 2) * 10000 + 100;
    // A corps of one, which is its leader's seat alone, cannot be confiscated from. Raising the
    // count to 2 further down is the one change that makes the same place pickable.
    g_character_stats[KNIGHT].post_counts = 1;
    struct Case {
        int kind, excluded, vassal, seat, held, corps_seat, other;
    };
    // Each row gives the order kind, the excluded place, then the expected answer for the five
    // places in the order listed above. The excluded place does more than drop itself: with TOWN
    // excluded, a move also starts to accept the castle KING holds directly, which the plain move
    // row refuses.
    const Case cases[] = {
        {TERRITORY_PICK_APPOINT, 0, 0, 0, 1, 0, 0},    {TERRITORY_PICK_DISMISS, 0, 1, 0, 0, 0, 0},
        {TERRITORY_PICK_DISMISS, TOWN, 0, 0, 0, 0, 0}, {TERRITORY_PICK_GRANT, 0, 1, 0, 1, 0, 0},
        {TERRITORY_PICK_RETURN, 0, 0, 0, 1, 0, 0},     {TERRITORY_PICK_CONFISCATE, 0, 0, 0, 0, 0, 0},
        {TERRITORY_PICK_MOVE, 0, 1, 1, 0, 0, 0},       {TERRITORY_PICK_MOVE, TOWN, 0, 1, 1, 0, 0},
        {TERRITORY_PICK_ADVICE, 0, 1, 0, 1, 0, 0},     {TERRITORY_PICK_POLICY, 0, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 1000 + c.excluded);
        EXPECT_EQ(is_territory_pickable(KING, c.excluded, c.kind, TOWN), c.vassal);
        EXPECT_EQ(is_territory_pickable(KING, c.excluded, c.kind, CASTLE), c.seat);
        EXPECT_EQ(is_territory_pickable(KING, c.excluded, c.kind, CASTLE + 1), c.held);
        EXPECT_EQ(is_territory_pickable(KING, c.excluded, c.kind, CASTLE + 2), c.corps_seat);
        EXPECT_EQ(is_territory_pickable(KING, c.excluded, c.kind, OTHER_CASTLE), c.other);
    }
    g_character_stats[KNIGHT].post_counts = 2;
    EXPECT_EQ(is_territory_pickable(KING, 0, TERRITORY_PICK_CONFISCATE, CASTLE + 2), 1);
    // Place 400 was never set up in this world; such a number must give 0 and not be offered.
    EXPECT_EQ(is_territory_pickable(KING, 0, TERRITORY_PICK_APPOINT, 400), 0);

    // 管轄: seat, held and the vassal's town; 未配属: the held castle; row 260 never counts.
    make_place(FAR_CASTLE, PLACE_KIND_CASTLE, KING, KING, 1);
    // The force total of 4 is the jurisdiction's three places plus the corps leader's seat, which
    // KING rules but does not administer himself.
    int counts[TERRITORY_COUNT_SLOTS];
    count_faction_territories(counts, KING);
    EXPECT_EQ(counts[TERRITORY_COUNT_JURISDICTION], 3);
    EXPECT_EQ(counts[TERRITORY_COUNT_UNASSIGNED], 1);
    EXPECT_EQ(counts[TERRITORY_COUNT_FORCE], 4);
}

TEST_F(CommandRules, PlayerRefusingALordsPostPaysInAffinityOrInfl) {
    g_player = KNIGHT;
    make_place(CASTLE + 1, PLACE_KIND_CASTLE, KING, KING, 1);
    // The two values stand on either side of the price. At 99 KNIGHT cannot pay, so affinity falls
    // from 500 to 480 and his Infl stays; at 100 the whole 100 is spent and affinity stays at 500.
    for (int infl : {99, 100}) {
        SCOPED_TRACE(infl);
        // Both rounds share one world, so whatever the first refusal changed is put back before
        // the second. The input script comes after this reset, so that its start is taken from the
        // counter of its own round.
        headless::reset();
        g_quit_requested = 0;
        g_proposal_cooldowns = 0;
        g_relations[KING][KNIGHT] = g_relations[KNIGHT][KING] = 500 * 1000000;
        set_character_infl(g_characters[KNIGHT], infl);
        refuse_after_notice();
        apply_lord_appointment(LORD_ORDER_APPOINT, KING, KNIGHT, CASTLE + 1, 0);
        EXPECT_EQ(g_area_places[CASTLE + 1].lord, KING);
        // Cooldowns are packed one digit each; the hundreds digit is the one this refusal sets, to
        // 3, whichever price was paid.
        EXPECT_EQ(g_proposal_cooldowns / 100 % 10, 3);
        EXPECT_EQ(relation_affinity(g_relations[KNIGHT][KING]), infl == 99 ? 480 : 500);
        EXPECT_EQ(character_infl(g_characters[KNIGHT]), infl == 99 ? 99 : 0);
    }
}

TEST_F(CommandRules, GrantAndConfiscationOfALentLord) {
    // The player is an officer of the other force, so these orders concern him in no way and run
    // without a question; no input script is installed to answer one.
    g_player = 1;
    g_characters[KNIGHT].job = JOB_CORPS_LEADER * 1000000;
    g_characters[KNIGHT].home = 1000000 + (CASTLE + 2) * 10000 + 100;
    make_place(CASTLE + 2, PLACE_KIND_CASTLE, KING, KNIGHT, 1);
    // A granted town keeps its lord, but he now serves the corps leader on loan: his superiors
    // become 40002, master KNIGHT and lender KING.
    apply_territory_transfer(KING, KNIGHT, TOWN, TRANSFER_GRANT, 0);
    EXPECT_EQ(g_area_places[TOWN].lord, LORD);
    EXPECT_EQ(g_characters[LORD].superiors, KNIGHT * 10000 + KING);
    g_character_stats[KING].cha = 50;
    // Direct rule takes the town from its lord and also ends the loan: KING is master again and
    // the lender half is cleared to 0.
    apply_lord_appointment(LORD_ORDER_DIRECT_RULE, KING, LORD, TOWN, 0);
    EXPECT_EQ(g_area_places[TOWN].lord, KING);
    EXPECT_EQ(character_master(g_characters[LORD]), KING);
    EXPECT_EQ(character_direct_superior(g_characters[LORD]), 0);
}

// The first argument is the host, or 0 when the order needs none; the second is the one who gives
// it. Dispatch turns AIDE's superiors into 30002; recall by the lender and return by the host both
// lead back to 20000.
TEST_F(CommandRules, AideOrdersAndCounts) {
    // KING lends AIDE to LORD; recall; lend again and LORD returns him.
    apply_aide_order(LORD, KING, AIDE, AIDE_ORDER_DISPATCH, 0);
    EXPECT_EQ(g_characters[AIDE].superiors, LORD * 10000 + KING);
    int counts[3];
    count_subordinates(counts, KING);
    EXPECT_EQ(counts[SUBORDINATES_LENT], 1);
    const int all_of_king = counts[SUBORDINATES_ALL];
    count_subordinates(counts, LORD);
    // A borrowed man counts in his host's total but not among the direct ones, while his lender
    // still counts him as lent.
    EXPECT_EQ(counts[SUBORDINATES_ALL], 1);
    EXPECT_EQ(counts[SUBORDINATES_DIRECT], 0);
    // Leaves SQUIRE otherwise unchanged, so the total can fall by one only because gone characters
    // are skipped.
    g_characters[SQUIRE].state = CHARACTER_STATE_GONE;
    count_subordinates(counts, KING);
    EXPECT_EQ(counts[SUBORDINATES_ALL], all_of_king - 1);
    apply_aide_order(0, KING, AIDE, AIDE_ORDER_RECALL, 0);
    EXPECT_EQ(g_characters[AIDE].superiors, KING * 10000);
    apply_aide_order(LORD, KING, AIDE, AIDE_ORDER_DISPATCH, 0);
    apply_aide_order(0, LORD, AIDE, AIDE_ORDER_RETURN, 0);
    EXPECT_EQ(g_characters[AIDE].superiors, KING * 10000);
    // A recommendation by one with neither lender nor master goes nowhere.
    g_characters[KNIGHT].superiors = OTHER_KING * 10000;
    apply_aide_order(0, OTHER_KING, KNIGHT, AIDE_ORDER_RECOMMEND, 0);
    EXPECT_EQ(g_characters[KNIGHT].superiors, OTHER_KING * 10000);
}

// The return value says whether a character is listed, and greyed whether the listed entry is
// barred, so a 1 together with greyed 1 is a valid result. The setup gives each kind a reason to
// accept or refuse.
TEST_F(CommandRules, AideCandidateKinds) {
    g_characters[LORD].rank = RANK_EARL * 1000000;
    g_characters[KNIGHT].job = JOB_CORPS_LEADER * 1000000;
    // 20007: AIDE serves KING on loan from SQUIRE. The host may therefore return him and the
    // lender may recall him, but he is not offered to KING as a successor.
    g_characters[AIDE].superiors = KING * 10000 + SQUIRE;
    g_characters[SQUIRE].task = 3;
    int greyed = 0;
    // A lord can be lent to a corps leader only.
    EXPECT_EQ(is_aide_candidate(KING, AIDE_PICK_HOST, LORD, KNIGHT, &greyed), 1);
    EXPECT_EQ(greyed, 1);  // the host's rank is below the aide's
    EXPECT_EQ(is_aide_candidate(KING, AIDE_PICK_HOST, LORD, SQUIRE, &greyed), 0);
    // A corps leader cannot be lent out himself, neither from the lending list here nor when a
    // host is already chosen, as the last check shows.
    EXPECT_EQ(is_aide_candidate(KING, AIDE_PICK_LEND, 0, KNIGHT, &greyed), 0);
    EXPECT_EQ(is_aide_candidate(KING, AIDE_PICK_LEND, 0, SQUIRE, &greyed), 1);
    EXPECT_EQ(greyed, 1);  // busy with a task
    EXPECT_EQ(is_aide_candidate(KING, AIDE_PICK_RETURN, 0, AIDE, &greyed), 1);
    EXPECT_EQ(is_aide_candidate(SQUIRE, AIDE_PICK_RECALL, 0, AIDE, &greyed), 1);
    EXPECT_EQ(is_aide_candidate(KING, AIDE_PICK_SUCCESSOR, 0, AIDE, &greyed), 0);
    EXPECT_EQ(is_aide_candidate(KING, AIDE_PICK_FOR_HOST, LORD, KNIGHT, &greyed), 0);
}

TEST_F(CommandRules, PolicyChoiceKeepsOtherDigits) {
    // The policy sits in the two middle digits: 1034 becomes 1294, keeping the leading 1 and the
    // last 4. The target is reset to 0, since the old one belonged to the previous policy.
    g_characters[LORD].policy_state = 1034;
    g_characters[LORD].policy_target = 77;
    set_lord_policy(TOWN, POLICY_WAR);
    EXPECT_EQ(g_characters[LORD].policy_state, 1294);
    EXPECT_EQ(g_characters[LORD].policy_target, 0);
}

}  // namespace

namespace {

// A world running without a frame has no boxes: the order's question answers "いいえ" at
// once, no frame is drawn, and the refusal takes its plain course.
TEST_F(CommandRules, WithoutAScreenAnOrderQuestionAnswersNo) {
    g_player = KNIGHT;
    make_place(CASTLE + 1, PLACE_KIND_CASTLE, KING, KING, 1);
    set_character_infl(g_characters[KNIGHT], 99);
    // An empty set of hooks stands for a world with no boxes. The previous hooks are kept and put
    // back right after the order, ahead of the checks, so later tests get their questions again.
    const PlayerQuestionHooks boxes = set_player_question_hooks({});
    // No input script is installed, so an order that still waited for an answer would show up as
    // extra flips.
    const int flips = headless::flip_count();
    apply_lord_appointment(LORD_ORDER_APPOINT, KING, KNIGHT, CASTLE + 1, 0);
    set_player_question_hooks(boxes);
    EXPECT_EQ(headless::flip_count(), flips);
    EXPECT_EQ(g_area_places[CASTLE + 1].lord, KING);
    EXPECT_EQ(g_proposal_cooldowns / 100 % 10, 3);
    EXPECT_EQ(relation_affinity(g_relations[KNIGHT][KING]), 480);
}

}  // namespace
