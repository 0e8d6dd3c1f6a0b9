// Recruitment chances and invitations, promotion and demotion, rewards and dismissal, on a
// small world of a few characters.
#include <cstring>

#include "economy_fixture.h"
#include "government/personnel.h"
#include "government/recruitment.h"
#include "government/rewards.h"
#include "items/item_tables.h"
#include "shell/vocabulary.h"
#include "state/talk.h"
#include "talk/conversation.h"

using namespace economy_test;

namespace {

// Checks how characters are won, raised, lowered, rewarded and sent away, using seven characters
// who all live in one castle. The tests write straight into the global tables, call one rule, and
// read back the characters, relations, tasks, castle stores and log. Many fields pack several
// values into the decimal digits of one integer: job, rank, personality and affinity sit in the
// millions, the superior and the merit in the ten thousands. Changes last until the next SetUp, so
// the order of steps within a test matters, and g_player decides who is told and which thresholds
// apply.
constexpr int KING = 2;
constexpr int RECRUITER = 3;
constexpr int TARGET = 4;
constexpr int OTHER_LORD = 5;
constexpr int RETAINER = 6;
constexpr int LENDER = 7;

class PersonnelRules : public EconomyWorld {
  protected:
    // The vocabulary is reset before the rank names are written, since resetting afterwards could
    // wipe them; the names turn up in the expected log lines. Each character leads his own party,
    // because membership in another's party would make him count as busy.
    void SetUp() override {
        EconomyWorld::SetUp();
        std::memset(g_character_growth, 0, sizeof g_character_growth);
        std::memset(g_character_origins, 0, sizeof g_character_origins);
        std::memset(g_npc_events, 0, sizeof g_npc_events);
        std::memset(g_tasks, 0, sizeof g_tasks);
        reset_vocabulary_tables();
        std::strcpy(g_rank_names[2], "Corporal");
        std::strcpy(g_rank_names[3], "Sergeant");
        std::strcpy(g_rank_names[4], "Knight");
        for (int c = 1; c <= 7; ++c) {
            make_character(c, 0, 0, CASTLE);
            g_characters[c].party = c;
            g_character_stats[c].current_hp = 10;
        }
        g_characters[KING].job = JOB_MONARCH * 1000000;
        g_characters[KING].rank = RANK_KING * 1000000;
        std::strcpy(g_character_names[KING], "King");
        std::strcpy(g_character_names[RECRUITER], "Rex");
        std::strcpy(g_character_names[TARGET], "Tom");
        make_place(CASTLE, PLACE_KIND_CASTLE, KING, KING, 2);
    }
    // Sets one direction only and zeroes the other digits of the relation. Mutual feeling takes
    // two calls.
    static void affinity(int from, int to, int a) { g_relations[from][to] = a * 1000000; }
};

TEST_F(PersonnelRules, TheRecruitChanceGatesAndSteps) {
    // A free recruiter of rank 3 with Cha 130 and Negotiation level 10 (5 points), karma 50;
    // the target a free adventurer of karma 40: H = F + 5 + 130 + 6 - 5 + band, I = 50 / 2.
    g_characters[RECRUITER].rank = 3 * 1000000;
    g_characters[RECRUITER].personality = 50 * 1000000;
    g_character_stats[RECRUITER].cha = 130;
    // The skill table starts at 0 while skill numbers start at 1. A stored 1000 is level 10.
    g_character_growth[RECRUITER].skills[SKILL_NEGOTIATION - 1] = 1000;
    g_characters[TARGET].personality = 40 * 1000000;
    g_characters[TARGET].job = JOB_ADVENTURER * 1000000;
    struct Case {
        int affinity, player, expected;
    };
    // F is a tenth of the distance of the affinity from 500, cut toward zero: 800 gives 30, 100
    // gives -40 and 101 gives -39. The result is not capped at 100, as the last case reaches 171.
    // Affinity 100 gives the same 71 for both kinds of recruiter, but only the one who is not the
    // player passes, his minimum being 50.
    const Case cases[] = {
        {500, 0, 111},  // 136 - 25
        {99, 0, 0},     // disliked: refused whatever else
        {100, 0, 71},   // passes the gate, no band: F = -40
        {101, 0, 0},    // F = -39 and the band's -30: 67 - 25 = 42, below 50
        {100, 1, 0},    // the player needs 100
        {800, 1, 30 + 30 + 136 - 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.affinity);
        affinity(RECRUITER, TARGET, c.affinity);
        // Character 1 takes no part in the recruitment, so making him the player keeps the
        // recruiter on the lower threshold.
        g_player = c.player == 1 ? RECRUITER : 1;
        EXPECT_EQ(calc_recruit_chance(RECRUITER, TARGET, 0), c.expected);
    }
    g_player = 1;
    affinity(RECRUITER, TARGET, 500);
    // A commoner whose service pair is 1 resists at 125 %: 136 - 62.
    g_characters[TARGET].job = 100;
    // The base resistance of 50 at 125 % is 62.5, cut to 62; the adventurer above resisted with
    // half of it, 25.
    EXPECT_EQ(calc_recruit_chance(RECRUITER, TARGET, 0), 74);
    g_characters[TARGET].job = JOB_ADVENTURER * 1000000;
    // Busy: a task, or in another's party.
    g_characters[TARGET].task = 9;
    // A task or a foreign party alone is enough to refuse, so each is undone before the next
    // check.
    EXPECT_EQ(calc_recruit_chance(RECRUITER, TARGET, 0), 0);
    g_characters[TARGET].task = 0;
    g_characters[TARGET].party = RECRUITER;
    EXPECT_EQ(calc_recruit_chance(RECRUITER, TARGET, 0), 0);
    g_characters[TARGET].party = TARGET;
    // Serving a lord he loves (800) he never leaves; at 500 the lord's resistance is 70.
    g_characters[TARGET].superiors = OTHER_LORD * 10000;
    g_characters[OTHER_LORD].personality = 40 * 1000000;
    affinity(TARGET, OTHER_LORD, 800);
    EXPECT_EQ(calc_recruit_chance(RECRUITER, TARGET, 0), 0);
    affinity(TARGET, OTHER_LORD, 500);
    // The lord's resistance of 70 replaces the target's own 25 and is not added to it. The 66 left
    // still clears the minimum of 50.
    EXPECT_EQ(calc_recruit_chance(RECRUITER, TARGET, 0), 136 - 70);
    // A recruiter with a superior the target dislikes fails; liked (500) it adds F + 2 Cha.
    g_characters[RECRUITER].superiors = KING * 10000;
    affinity(TARGET, KING, 99);
    EXPECT_EQ(calc_recruit_chance(RECRUITER, TARGET, 0), 0);
    affinity(TARGET, KING, 500);
    // F is 0 at affinity 500, 260 is twice Cha 130, and 20 is half the karma distance of 40. The
    // sum is 306.
    EXPECT_EQ(calc_recruit_chance(RECRUITER, TARGET, 0), 136 + 260 - 20 - 70);  // |ks 0 - kx 40| / 2
    // Nonsense ids.
    EXPECT_EQ(calc_recruit_chance(0, TARGET, 0), 0);
    EXPECT_EQ(calc_recruit_chance(RECRUITER, 5000, 0), 0);
}

// The recruiter has rank 3 and serves the king. A target of his own rank can become his vassal and
// one of rank 4 can only join the faction, while rank 9, a monarch, a template and a man already
// in the king's service get no invitation.
TEST_F(PersonnelRules, InvitationKindsAndAnswers) {
    g_characters[RECRUITER].superiors = KING * 10000;
    g_characters[RECRUITER].rank = 3 * 1000000;
    struct Case {
        int rank, kind, job, master, expected;
    };
    const Case cases[] = {
        {3, 0, 0, 0, INVITE_AS_VASSAL},
        {4, 0, 0, 0, INVITE_INTO_FACTION},
        {9, 0, 0, 0, INVITE_NONE},
        {1, 0, JOB_MONARCH, 0, INVITE_NONE},
        {1, CHARACTER_KIND_TEMPLATE, 0, 0, INVITE_NONE},
        {1, 0, 0, KING, INVITE_NONE},
    };
    for (const Case& c : cases) {
        g_characters[TARGET].rank = c.rank * 1000000;
        g_characters[TARGET].kind = c.kind;
        g_characters[TARGET].job = c.job * 1000000;
        g_characters[TARGET].superiors = c.master * 10000;
        EXPECT_EQ(get_invitation_kind(RECRUITER, TARGET), c.expected)
            << c.rank << " " << c.job << " " << c.master;
    }
    // Copying an untouched character's record clears the rank, kind, job and superior left by the
    // last case.
    g_characters[TARGET] = g_characters[OTHER_LORD];
    EXPECT_EQ(get_invitation_kind(OTHER_LORD, TARGET), INVITE_NONE);  // no force of his own

    // A persuasion mission on him: into the faction, and his yes settles the mission.
    g_tasks[5].code = TASK_KIND_PERSUADE * 1000000;
    g_tasks[5].taker = RECRUITER;
    g_tasks[5].client = KING;
    g_tasks[5].target = TARGET;
    g_characters[RECRUITER].task = 5;
    EXPECT_EQ(get_invitation_kind(RECRUITER, TARGET), INVITE_INTO_FACTION);
    apply_invitation_answer(1, TARGET, RECRUITER, 1);
    // He ends up directly under the king, not under the recruiter who asked him.
    EXPECT_EQ(character_master(g_characters[TARGET]), KING);
    EXPECT_NE(g_tasks[5].code, TASK_KIND_PERSUADE * 1000000);  // reached (or completed)

    // Into the faction of an inviter who serves nobody: nothing happens.
    g_characters[TARGET].superiors = 0;
    g_characters[OTHER_LORD].task = 0;
    apply_invitation_answer(1, TARGET, OTHER_LORD, 1);
    // A yes must leave him without a superior, since the inviter has no lord to pass him on to.
    EXPECT_EQ(g_characters[TARGET].superiors, 0);
}

// Promotion must leave the character below his superior, so rank 3 under rank 4 stays put even
// with 5000, and rank 8 under 9 with 9999. The other cases sit on the limits: rank 7 rises at 9999
// but not at 9998, and rank 2 falls at 199 but not at 200. Rank 0 gets no promotion at all.
TEST_F(PersonnelRules, PromotionIsDueByAchievAndRanks) {
    struct Case {
        int superior_rank, rank, achiev, expected;
    };
    const Case cases[] = {
        {4, 3, 5000, PROMOTION_NONE}, {9, 8, 9999, PROMOTION_NONE}, {9, 8, 6999, DEMOTION_DUE},
        {9, 1, 250, PROMOTION_DUE},   {9, 1, 0, PROMOTION_NONE},    {9, 2, 199, DEMOTION_DUE},
        {9, 2, 200, PROMOTION_NONE},  {9, 7, 9998, PROMOTION_NONE}, {9, 7, 9999, PROMOTION_DUE},
        {9, 0, 9999, PROMOTION_NONE}, {10, 9, 0, PROMOTION_NONE},   {6, 4, 699, DEMOTION_DUE},
    };
    for (const Case& c : cases) {
        g_characters[KING].rank = c.superior_rank * 1000000;
        // The 77 fills the lower digits, which must not disturb the comparison of ranks.
        g_characters[TARGET].rank = c.rank * 1000000 + 77;
        g_characters[TARGET].merit_influence = c.achiev * 10000;
        EXPECT_EQ(check_promotion_due(KING, TARGET), c.expected)
            << c.superior_rank << " " << c.rank << " " << c.achiev;
    }
}

TEST_F(PersonnelRules, PromotionAndDemotionChangeRankJobAffinityAndTellThePlayer) {
    g_player = KING;
    g_character_stats[KING].cha = 40;
    g_characters[TARGET].personality = 50 * 1000000;
    g_characters[TARGET].rank = 3 * 1000000 + 12;
    g_characters[TARGET].job = JOB_SOLDIER * 1000000 + 5;
    g_characters[TARGET].superiors = KING * 10000;
    affinity(KING, TARGET, 500);
    affinity(TARGET, KING, 500);
    apply_promotion(PROMOTE, KING, TARGET);
    // Only the leading digits change; the 12 in the rank and the 5 in the job survive. Reaching
    // rank 4 also turns the soldier into an officer.
    EXPECT_EQ(g_characters[TARGET].rank, 4 * 1000000 + 12);
    EXPECT_EQ(g_characters[TARGET].job, JOB_OFFICER * 1000000 + 5);
    EXPECT_EQ(relation_affinity(g_relations[TARGET][KING]), 555);  // (40 + 15) x 100 / 100
    EXPECT_EQ(logged("TomはKnightに昇格しました。"), 1);

    // Karma 0 and Cha 0 still add 10.
    g_character_stats[KING].cha = 0;
    g_characters[TARGET].personality = 0;
    g_characters[TARGET].rank = 2 * 1000000;
    apply_promotion(PROMOTE, KING, TARGET);
    // The affinity runs on from the first promotion: 555 + 10 = 565.
    EXPECT_EQ(relation_affinity(g_relations[TARGET][KING]), 565);

    // The player demoted from knight to sergeant: soldier again, a home, the notice.
    g_player = TARGET;
    g_characters[TARGET].rank = 4 * 1000000;
    g_characters[TARGET].job = JOB_OFFICER * 1000000;
    // Cleared so that the check below shows the demotion setting it to the home.
    g_characters[TARGET].link = 0;
    apply_promotion(DEMOTE, KING, TARGET);
    EXPECT_EQ(character_rank(g_characters[TARGET]), 3);
    EXPECT_EQ(character_job(g_characters[TARGET]), JOB_SOLDIER);
    // The demotion costs 30, from 565 to 535.
    EXPECT_EQ(relation_affinity(g_relations[TARGET][KING]), 535);
    EXPECT_EQ(g_characters[TARGET].link, g_characters[TARGET].home);
    // The notice names the rank he loses, Knight, not the Sergeant he becomes.
    EXPECT_EQ(logged("King様より伝令です「お前にKnightの任は務まらぬようなので降格する。」…との事です。"), 1);
    // A private is never demoted below private.
    g_characters[TARGET].rank = 1 * 1000000;
    apply_promotion(DEMOTE, KING, TARGET);
    EXPECT_EQ(character_rank(g_characters[TARGET]), 1);
}

TEST_F(PersonnelRules, RewardWorthGainAndTransfers) {
    // Worth: Gold / 200; an item of rarity 12 and value 0 is worth 100.
    EXPECT_EQ(reward_worth(1000), 5);
    constexpr int ITEM = 40;
    g_items[ITEM].type = 3;
    g_items[ITEM].rarity = 12;
    EXPECT_EQ(reward_worth(REWARD_ITEM_BASE + ITEM), 100);
    g_items[ITEM].rarity = 8;
    g_items[ITEM].value = 2000;
    EXPECT_EQ(reward_worth(REWARD_ITEM_BASE + ITEM), 40);
    EXPECT_EQ(reward_worth(REWARD_ITEM_BASE + 99), 0);  // no such item

    g_player = KING;
    g_characters[TARGET].superiors = KING * 10000;
    // The castle holds only half of the reward. Its Gold stops at 0 instead of going negative, and
    // the target still receives the full 1000.
    g_area_places[CASTLE].gold = 500;
    affinity(TARGET, KING, 500);
    affinity(KING, TARGET, 500);
    apply_reward_or_dismissal(KING, TARGET, 1000, REWARD_MODE_REWARD);
    EXPECT_EQ(g_area_places[CASTLE].gold, 0);
    EXPECT_EQ(g_characters[TARGET].gold, 1000);
    EXPECT_GT(relation_affinity(g_relations[TARGET][KING]), 500);
    EXPECT_EQ(player_favour_done(KING), 1);
    EXPECT_EQ(logged("Tomに1000Goldを与えました。"), 1);

    // An item no longer in the store is neither given nor paid for.
    g_items[ITEM].container = 0;
    // With container 0 the item is not in the store, so the order must neither use up the item nor
    // pay out Gold in its place.
    apply_reward_or_dismissal(KING, TARGET, REWARD_ITEM_BASE + ITEM, REWARD_MODE_REWARD);
    EXPECT_EQ(g_characters[TARGET].gold, 1000);
    EXPECT_EQ(g_items[ITEM].type, 3);

    // Bad gifts change nothing.
    const int before = g_relations[TARGET][KING];
    apply_reward_or_dismissal(KING, TARGET, -5, REWARD_MODE_REWARD);
    apply_reward_or_dismissal(KING, TARGET, REWARD_ITEM_BASE + 123456, REWARD_MODE_REWARD);
    apply_reward_or_dismissal(KING, TARGET, 1000, 7);
    // The whole relation value is compared, not just the affinity, so no digit of it may move. The
    // three calls try a negative amount, an item id far too large and an unknown mode.
    EXPECT_EQ(g_relations[TARGET][KING], before);
    EXPECT_EQ(g_characters[TARGET].gold, 1000);
}

TEST_F(PersonnelRules, DismissalEndsServiceAndMovesRetainers) {
    g_player = 1;
    g_characters[TARGET].superiors = KING * 10000;
    g_characters[TARGET].job = JOB_OFFICER * 1000000 + 300;
    g_characters[TARGET].rank = 5 * 1000000 + 9;
    g_characters[TARGET].merit_influence = 3000 * 10000 + 40;
    // The hundreds of level_job hold an earlier job, and that is what he returns to once
    // dismissed.
    g_character_origins[TARGET].level_job = 5 * 1000000 + JOB_ADVENTURER * 100;
    g_characters[RETAINER].superiors = TARGET * 10000;
    // The lower four digits name the lord who lent him, so he serves TARGET but belongs to
    // OTHER_LORD. RETAINER has zeros there and is TARGET's own man.
    g_characters[LENDER].superiors = TARGET * 10000 + OTHER_LORD;
    // OTHER_LORD gets a realm of his own, with a town where he and LENDER live, so that the lent
    // man's return differs visibly from a move to KING.
    g_characters[OTHER_LORD].job = JOB_MONARCH * 1000000;
    g_characters[OTHER_LORD].rank = RANK_KING * 1000000;
    make_place(TOWN, PLACE_KIND_TOWN, OTHER_LORD, OTHER_LORD, 1);
    for (int c : {OTHER_LORD, LENDER}) g_characters[c].home = 1000000 + TOWN * 10000 + 100;
    affinity(TARGET, KING, 900);
    affinity(KING, TARGET, 900);
    apply_reward_or_dismissal(KING, TARGET, 0, REWARD_MODE_DISMISS);
    // Both feelings start at 900, so a result of 400 at most shows that dismissal pulls down even
    // a close bond.
    EXPECT_LE(relation_affinity(g_relations[TARGET][KING]), 400);
    EXPECT_EQ(character_job(g_characters[TARGET]), JOB_ADVENTURER);
    EXPECT_EQ(g_characters[TARGET].superiors, 0);
    EXPECT_EQ(g_characters[TARGET].merit_influence, 0);
    // Rank 5 is wiped and only the lower digits, 9, remain. Merit and influence are both cleared.
    EXPECT_EQ(g_characters[TARGET].rank, 9);
    // A dismissed man's own vassals pass up to his former lord, while a lent one goes back to the
    // lender.
    EXPECT_EQ(g_characters[RETAINER].superiors, KING * 10000);
    EXPECT_EQ(g_characters[LENDER].superiors, OTHER_LORD * 10000);

    // The player leaving his lord: the line, and five-day digits untouched but the units 9.
    g_player = TARGET;
    g_proposal_cooldowns = 12340;
    // The dismissal above cleared his superior, so he needs a lord again before he can leave one.
    g_characters[TARGET].superiors = KING * 10000;
    // The lord is still the first argument, although here it is the vassal who acts.
    apply_reward_or_dismissal(KING, TARGET, 0, REWARD_MODE_LEAVE);
    EXPECT_EQ(g_proposal_cooldowns, 12349);
    EXPECT_EQ(logged("Kingの元から去りました。"), 1);
}

TEST_F(PersonnelRules, ARecruitOrderMakesAMissionOrAnOfficerJob) {
    g_player = KING;
    g_characters[RECRUITER].superiors = KING * 10000;
    set_place_resource(CASTLE, 25);
    set_place_order_count(CASTLE, 2);
    issue_recruit_order(KING, RECRUITER, TARGET);
    const int task = g_characters[RECRUITER].task;
    // Stops the test here if no task was made, because the number is used as an index below.
    ASSERT_GT(task, 0);
    EXPECT_EQ(task_kind(g_tasks[task]), TASK_KIND_PERSUADE);
    EXPECT_EQ(g_tasks[task].target, TARGET);
    EXPECT_EQ(g_characters[RECRUITER].policy_state / 10000, 1);
    // The mission costs 20 resource, 25 - 20 = 5, and leaves the order count at 2.
    EXPECT_EQ(get_place_resource(CASTLE), 5);
    EXPECT_EQ(logged("Rexに命令を出しました。"), 1);
    // His refusal fails the mission.
    apply_invitation_answer(0, TARGET, RECRUITER, 0);
    // A refused mission frees its task row, which a code of 0 marks.
    EXPECT_EQ(g_tasks[task].code, 0);

    // Recruiter 0 stands for the unnamed officer, so an officer job is made instead of a mission.
    issue_recruit_order(KING, 0, TARGET);
    EXPECT_EQ(logged("士官某に命令を出しました。"), 1);
    EXPECT_EQ(get_place_resource(CASTLE), 5);  // the unnamed officer takes an order instead
    EXPECT_EQ(get_place_order_count(CASTLE), 1);
}

}  // namespace
