// A lord with too many vassals without a post recommends the humblest of them to his own
// lord, a monarch takes back the aides he lent to such a lord and the post of a corps leader
// too low for it and promotes who has earned it, and a vassal who dislikes his master may
// walk out on him.
#include <gtest/gtest.h>

#include "support/table_snapshot.h"

#include <cstring>
#include <vector>

#include "government/chain_of_command.h"
#include "kit_headless.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/government.h"
#include "world_ai/lord_decisions.h"
#include "world_ai/personnel_decisions.h"

using headless::queue_rand;
using headless::record_rand_ranges;

namespace {

// Rows of the character table that the fixture overwrites. Relations and superiors refer to people
// by these numbers, and a superior takes four digits, so the ids have to stay below 10000.
constexpr int RULER = 2970;
constexpr int LORD = 2971;
constexpr int HUMBLE = 2972;  // the lowest of the lord's vassals
constexpr int KNIGHT = 2973;
constexpr int KIN = 2974;     // lower still, but the lord's kin
constexpr int BUSY = 2975;    // lower still, but on a task
constexpr int NOBODY = 2999;  // stands for the player, not present
constexpr int CASTLE = 290;
constexpr int FIELD = 291;  // an area place that is neither castle nor town

using test_support::Snapshot;

class SpareVassals : public ::testing::Test {
  protected:
    Snapshot<CharacterRecord, CHARACTER_ROWS> characters{g_characters};
    Snapshot<CharacterStatsRecord, CHARACTER_ROWS> stats{g_character_stats};
    Snapshot<PlaceRecord, AREA_PLACE_ROWS> places{g_area_places};
    // Copied when the fixture object is built, before SetUp changes anything, and written back in
    // TearDown.
    GameStateRecord saved_state = g_game_state;
    int saved_player = g_player;
    int saved_hour = g_clock_hour;

    static constexpr int PEOPLE[] = {RULER, LORD, HUMBLE, KNIGHT, KIN, BUSY};

    void SetUp() override {
        headless::reset();
        // Takes everybody else out of the world first, so that the searches for vassals and aides
        // find only the people set up below.
        for (CharacterRecord& c : g_characters) c.state = 0;
        for (int c : PEOPLE) {
            g_characters[c] = CharacterRecord{};
            g_character_stats[c] = CharacterStatsRecord{};
            g_characters[c].state = CHARACTER_STATE_NORMAL;
            g_characters[c].party = c;
            g_characters[c].home = g_characters[c].location = at(CASTLE);
            g_character_stats[c].current_hp = 50;
        }
        // A neutral 500 in both directions, above the 450 below which a vassal may desert, and no
        // kinship.
        for (int c : PEOPLE)
            for (int o : PEOPLE) g_relations[c][o] = make_relation_cell(500, 0, 0);
        set_job(RULER, JOB_MONARCH, RANK_KING, 0, 10);
        set_job(LORD, JOB_LORD, RANK_BARON, RULER, 10);
        set_job(HUMBLE, JOB_SOLDIER, RANK_PRIVATE, LORD, 30);  // 15 + 30 = 45
        set_job(KNIGHT, JOB_OFFICER, RANK_KNIGHT, LORD, 1);    // 60 + 1 = 61
        set_job(KIN, JOB_OFFICER, RANK_PRIVATE, LORD, 1);
        set_job(BUSY, JOB_SOLDIER, RANK_PRIVATE, LORD, 1);
        // The third value marks kinship. With level 1 against HUMBLE's 30, KIN and BUSY would be
        // chosen first if kinship and the task did not protect them.
        g_relations[LORD][KIN] = make_relation_cell(500, 0, 6);
        g_characters[BUSY].task = 7;
        g_area_places[CASTLE] = PlaceRecord{};
        g_area_places[CASTLE].kind = PLACE_KIND_CASTLE;
        g_area_places[CASTLE].ruler = RULER;
        g_area_places[CASTLE].lord = LORD;
        g_area_places[FIELD] = PlaceRecord{};
        g_area_places[FIELD].kind = PLACE_KIND_SETTLEMENT;
        // The number of free vassals is a stored count, not taken from the four people here, so a
        // test can set it to either side of a limit. 11 is one above the limit for a lord.
        set_spare(LORD, 11);
        g_player = NOBODY;
        g_clock_hour = 10;
    }
    void TearDown() override {
        for (int c : PEOPLE)
            for (int o : PEOPLE) g_relations[c][o] = 0;
        g_game_state = saved_state;
        g_player = saved_player;
        g_clock_hour = saved_hour;
        headless::reset();
    }
    // Packs a place into a location number: CASTLE, 290, gives 1000000 + 2900000 + 100 = 3900100.
    static int at(int place) { return 1000000 + place * 10000 + 100; }
    // Overwrites the packed fields whole. The master goes above the last four digits of superiors,
    // which hold the lender of an aide, so LORD gives 29710000 and any earlier lender is cleared.
    // Add a lender after this call, not before.
    static void set_job(int c, int job, int rank, int master, int level) {
        g_characters[c].job = job * 1000000;
        g_characters[c].rank = rank * 1000000;
        g_characters[c].superiors = master * 10000;
        g_characters[c].level = level;
    }
    // Replaces one pair of digits in post_counts and keeps the other counts stored there.
    static void set_spare(int c, int n) {
        g_character_stats[c].post_counts = set_ten_thousands_pair(g_character_stats[c].post_counts, n);
    }
    static int master_of(int c) { return character_master(g_characters[c]); }
};

TEST_F(SpareVassals, TheHumblestFreeVassalWhoIsNoKinIsRecommendedToTheLordsLord) {
    recommend_spare_vassal(LORD);
    EXPECT_EQ(master_of(HUMBLE), RULER);
    // One call moves one vassal, so KNIGHT stays for now although he is free and no kin.
    for (int c : {KNIGHT, KIN, BUSY}) EXPECT_EQ(master_of(c), LORD) << c;

    // Once the humble one has gone, the knight is next; kin and the busy never. (The order
    // recounts the lord's vassals: the count of many more is put back for each call.)
    set_spare(LORD, 11);
    recommend_spare_vassal(LORD);
    EXPECT_EQ(master_of(KNIGHT), RULER);
    set_spare(LORD, 11);
    recommend_spare_vassal(LORD);
    EXPECT_EQ(master_of(KIN), LORD);
    EXPECT_EQ(master_of(BUSY), LORD);
}

TEST_F(SpareVassals, ARecommendationNeedsMoreFreeVassalsThanTheJobsLimit) {
    struct Case {
        int job, spare;
        bool recommended;
    };
    // Each limit is tested on both sides, since the count has to be above it: 10 for a lord and a
    // castle lord, 15 for a corps leader, 5 for an officer.
    const Case cases[] = {
        {JOB_LORD, 10, false},       {JOB_LORD, 11, true},          {JOB_CASTLE_LORD, 10, false},
        {JOB_CASTLE_LORD, 11, true}, {JOB_CORPS_LEADER, 15, false}, {JOB_CORPS_LEADER, 16, true},
        {JOB_OFFICER, 5, false},     {JOB_OFFICER, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job * 100 + c.spare);
        set_job(LORD, c.job, RANK_BARON, RULER, 10);
        // Brings HUMBLE back under LORD, as the case before may have handed him to RULER.
        set_job(HUMBLE, JOB_SOLDIER, RANK_PRIVATE, LORD, 30);
        set_spare(LORD, c.spare);
        recommend_spare_vassal(LORD);
        EXPECT_EQ(master_of(HUMBLE), c.recommended ? RULER : LORD);
    }
}

TEST_F(SpareVassals, NoRecommendationOnAMarchOutsideCastleAndTownOrOutOfHours) {
    struct Case {
        const char* what;
        int march_state, place, hour;
    };
    // Each case breaks one condition and keeps the others good. Hours 8 and 17 lie just outside
    // the working day, and the check at 16 below lies just inside it.
    const Case cases[] = {
        {"on a march", 1000000, CASTLE, 10},
        {"in the field", 0, FIELD, 10},
        {"before nine", 0, CASTLE, 8},
        {"after four", 0, CASTLE, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_characters[LORD].march_state = c.march_state;
        g_characters[LORD].location = at(c.place);
        g_clock_hour = c.hour;
        recommend_spare_vassal(LORD);
        EXPECT_EQ(master_of(HUMBLE), LORD);
    }
    // The same lord in a town, at home hours: he does recommend.
    g_characters[LORD].march_state = 0;
    // The place is the one that was refused above. Only its kind changes, so the kind is what
    // decides.
    g_area_places[FIELD].kind = PLACE_KIND_TOWN;
    g_characters[LORD].location = at(FIELD);
    g_clock_hour = 16;
    recommend_spare_vassal(LORD);
    EXPECT_EQ(master_of(HUMBLE), RULER);
}

TEST_F(SpareVassals, AVassalWhoDislikesHisMasterMayDesert) {
    struct Case {
        const char* what;
        int affinity, task, lender, hour;
        bool rolled;
    };
    // The first case is the one that may desert, and each other case differs from it in one value.
    // Affinity 449 is the highest that still leads to a roll.
    const Case cases[] = {
        {"disliked", 449, 0, 0, 10, true},      {"merely cool", 450, 0, 0, 10, false},
        {"on a task", 449, 7, 0, 10, false},    {"lent out as an aide", 449, 0, RULER, 10, false},
        {"out of hours", 449, 0, 0, 17, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_job(HUMBLE, JOB_SOLDIER, RANK_PRIVATE, LORD, 30);
        g_characters[HUMBLE].superiors = LORD * 10000 + c.lender;
        g_characters[HUMBLE].task = c.task;
        // The vassal's feeling for his master counts, so the cell is [HUMBLE][LORD] and not the
        // reverse.
        g_relations[HUMBLE][LORD] = make_relation_cell(c.affinity, 0, 0);
        g_clock_hour = c.hour;
        std::vector<int> rolls;
        record_rand_ranges(&rolls);
        queue_rand(5000);  // beats any threshold short of kinship's
        decide_desertion(HUMBLE);
        // Recording has to end before rolls goes out of scope, because the recorder holds a
        // pointer to this local vector.
        record_rand_ranges(nullptr);
        // A case that makes no roll leaves its queued number unused. Without the reset the next
        // case could draw it.
        headless::reset();
        EXPECT_EQ(!rolls.empty(), c.rolled);
        if (c.rolled) {
            // The recorded value is the range asked for in the first roll, not the number drawn.
            EXPECT_EQ(rolls.front(), 5000);
            EXPECT_NE(master_of(HUMBLE), LORD);
        } else {
            EXPECT_EQ(master_of(HUMBLE), LORD);
        }
    }
}

TEST_F(SpareVassals, AidesLentToALordWithTooManyFreeVassalsAreRecalled) {
    // HUMBLE and KNIGHT serve the lord as aides lent by the monarch.
    struct Case {
        const char* what;
        int lord_spare, hour;
        bool recalled;
    };
    const Case cases[] = {
        {"eleven free vassals", 11, 10, true},
        {"ten", 10, 10, false},
        {"out of hours", 11, 17, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_job(HUMBLE, JOB_OFFICER, RANK_PRIVATE, LORD, 30);
        set_job(KNIGHT, JOB_SOLDIER, RANK_KNIGHT, LORD, 1);  // no officer: never recalled
        // Puts the lender into the last four digits: 29710000 + 2970 = 29712970. This is what
        // makes HUMBLE an aide on loan and not the lord's own vassal.
        g_characters[HUMBLE].superiors += RULER;
        g_characters[KNIGHT].superiors += RULER;
        set_spare(LORD, c.lord_spare);
        g_clock_hour = c.hour;
        LordDecisionContext context{};
        context.actor = RULER;
        context.job = JOB_MONARCH;
        return_aides(context);
        // A recall makes the lender the master and clears the loan, so 29712970 becomes 29700000.
        // Comparing the whole number checks both at once.
        EXPECT_EQ(g_characters[HUMBLE].superiors, c.recalled ? RULER * 10000 : LORD * 10000 + RULER);
        EXPECT_EQ(g_characters[KNIGHT].superiors, LORD * 10000 + RULER);
    }
}

TEST_F(SpareVassals, AMonarchTakesTheCorpsFromALeaderBelowEarl) {
    struct Case {
        int rank;
        bool dismissed;
    };
    // Earl itself is enough to keep the corps. The rank just below it is the highest that loses
    // it.
    for (const Case& c : {Case{RANK_EARL - 1, true}, Case{RANK_EARL, false}}) {
        SCOPED_TRACE(c.rank);
        set_job(LORD, JOB_CORPS_LEADER, c.rank, RULER, 10);
        g_clock_hour = 10;
        LordDecisionContext context{};
        context.actor = RULER;
        context.home_place = CASTLE;
        context.force_ruler = RULER;
        context.job = JOB_MONARCH;
        // The member list has to be filled after set_job and before the decision, which works on
        // the people in the context.
        list_subordinates(context.members, RULER, CASTLE);
        decide_post_dismissals(context);
        EXPECT_EQ(character_job(g_characters[LORD]) != JOB_CORPS_LEADER, c.dismissed);
        // Losing the post does not cost him his master: he stays a vassal of RULER.
        EXPECT_EQ(character_master(g_characters[LORD]), RULER);
    }
}

TEST_F(SpareVassals, MembersWhoEarnedItArePromotedAndNobodyIsDemoted) {
    // Private 250 Achievement (due), private 249 (not yet), knight 100 (demotion due).
    set_job(HUMBLE, JOB_SOLDIER, RANK_PRIVATE, RULER, 1);
    set_job(KIN, JOB_SOLDIER, RANK_PRIVATE, RULER, 1);
    set_job(KNIGHT, JOB_OFFICER, RANK_KNIGHT, RULER, 1);
    // Achievement is held above the last four digits, so 250 is stored as 2500000. 250 is the
    // first value that earns the step up from private.
    g_characters[HUMBLE].merit_influence = 250 * 10000;
    g_characters[KIN].merit_influence = 249 * 10000;
    g_characters[KNIGHT].merit_influence = 100 * 10000;
    LordDecisionContext context{};
    context.actor = RULER;
    context.home_place = CASTLE;
    context.force_ruler = RULER;
    context.job = JOB_MONARCH;
    list_subordinates(context.members, RULER, CASTLE);
    // The member list is already complete, so the hour is the only thing that differs between the
    // two calls.
    g_clock_hour = 8;  // out of hours: nothing
    decide_promotions(context);
    EXPECT_EQ(character_rank(g_characters[HUMBLE]), RANK_PRIVATE);
    g_clock_hour = 9;
    decide_promotions(context);
    // One step up in one call.
    EXPECT_EQ(character_rank(g_characters[HUMBLE]), RANK_PRIVATE + 1);
    EXPECT_EQ(character_rank(g_characters[KIN]), RANK_PRIVATE);
    // The knight was in the same list and is below what his rank asks for, yet this decision
    // leaves him alone.
    EXPECT_EQ(character_rank(g_characters[KNIGHT]), RANK_KNIGHT);
}

}  // namespace
