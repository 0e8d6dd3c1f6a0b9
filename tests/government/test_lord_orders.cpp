// Lords' orders that reach the player or a defiant lord: dismissal, confiscation,
// resignation, return, grant and seat move, answered through scripted questions on a small
// world of one realm.
#include <cstring>
#include <string>
#include <vector>

#include "characters/relations.h"
#include "government/chain_of_command.h"
#include "government/lord_orders.h"
#include "orders_fixture.h"
#include "scripted_answers.h"
#include "state/talk.h"

using namespace economy_test;

namespace {

constexpr int HELD = CASTLE + 1;
constexpr int SECOND = CASTLE + 2;

class LordOrders : public OrdersWorld {
  protected:
    void SetUp() override {
        OrdersWorld::SetUp();
        g_characters[LORD].job = JOB_LORD * 1000000;
        g_characters[LORD].home = 1000000 + TOWN * 10000 + 100;
        std::strcpy(g_place_names[HELD], "Held");
        std::strcpy(g_place_names[SECOND], "Second");
        make_place(CASTLE, PLACE_KIND_CASTLE, KING, KING, 2);
        make_place(TOWN, PLACE_KIND_TOWN, KING, LORD, 1);
        make_place(HELD, PLACE_KIND_CASTLE, KING, KING, 1);
        make_place(SECOND, PLACE_KIND_CASTLE, KING, KING, 1);
        make_place(OTHER_CASTLE, PLACE_KIND_CASTLE, OTHER_KING, OTHER_KING, 2);
        make_all_relations_neutral();
    }
    // The knight as lord of the castle HELD, his seat.
    static void knight_holds_held() {
        g_area_places[HELD].lord = KNIGHT;
        g_characters[KNIGHT].job = JOB_LORD * 1000000;
        g_characters[KNIGHT].home = 1000000 + HELD * 10000 + 100;
    }
    static void set_achiev(int c, int achiev) {
        g_characters[c].merit_influence = achiev * 10000 + character_infl(g_characters[c]);
    }
};

TEST_F(LordOrders, ThePlayerDismissedAsLordLosesAffinityOnceOrTwiceOrRebels) {
    // Cha 30 against karma 40: a fall of 70 x 140 / 100 = 98, from 500 to 402, then to 304.
    struct Case {
        const char* name;
        int infl;
        std::vector<int> yes_no, infl_answers;
        int lord, job, affinity, asked;
    };
    const Case cases[] = {
        {"499, accepts: two falls", 499, {1}, {}, KING, JOB_OFFICER, 304, 1},
        {"499, refuses and will not rebel: dismissed all the same",
         499,
         {0, 0},
         {},
         KING,
         JOB_OFFICER,
         304,
         2},
        {"499, refuses and rebels", 499, {0, 1}, {}, KNIGHT, JOB_MONARCH, -1, 2},
        {"500, accepts: one fall", 500, {}, {1}, KING, JOB_OFFICER, 402, 1},
        {"500, pays to stay", 500, {}, {0}, KNIGHT, JOB_LORD, 500, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_player = KNIGHT;
        knight_holds_held();
        g_character_stats[KING].cha = 30;
        g_characters[KNIGHT].personality = 40 * 1000000;
        set_character_infl(g_characters[KNIGHT], c.infl);
        ScriptedAnswers answers;
        answers.yes_no = c.yes_no;
        answers.infl = c.infl_answers;
        apply_lord_appointment(LORD_ORDER_DISMISS, KING, KNIGHT, HELD, 0);
        EXPECT_EQ(answers.notices,
                  std::vector<std::string>{
                      "King様より伝令です「お前に領主の職は務まらぬようなので解任する。」…との事です。"});
        ASSERT_EQ(static_cast<int>(answers.questions.size()), c.asked);
        EXPECT_EQ(answers.questions[0], "この命令を受けますか？");
        if (c.infl >= 500) {
            EXPECT_EQ(answers.prices, std::vector<int>{500});
        }
        EXPECT_EQ(g_area_places[HELD].lord, c.lord);
        EXPECT_EQ(character_job(g_characters[KNIGHT]), c.job);
        if (c.affinity >= 0) {
            EXPECT_EQ(affinity(KING, KNIGHT), c.affinity);
            EXPECT_EQ(affinity(KNIGHT, KING), c.affinity);
        }
        EXPECT_EQ(logged("Heldの領主の任を解かれました。"), c.lord == KING ? 1 : 0);
    }
}

TEST_F(LordOrders, ADismissedLordIsReportedInThePlayersForceOrDefiesAndRebels) {
    g_player = KNIGHT;  // a vassal of the same king
    apply_lord_appointment(LORD_ORDER_DISMISS, KING, LORD, TOWN, 0);
    EXPECT_EQ(g_area_places[TOWN].lord, KING);
    EXPECT_EQ(character_job(g_characters[LORD]), JOB_OFFICER);
    EXPECT_EQ(logged("Lordが領主の職から解任されたようです。"), 1);

    // A proud lord: karma 50, ego 9, under a king of St 55 and karma 50 defies the order.
    SetUp();
    g_characters[LORD].personality = 50 * 1000000 + 9 * 10000;
    g_characters[KING].personality = 50 * 1000000;
    g_characters[KING].base_st = 55;
    apply_lord_appointment(LORD_ORDER_DISMISS, KING, LORD, TOWN, 0);
    EXPECT_EQ(logged("Lordは命令に背きました！"), 1);
    EXPECT_EQ(character_job(g_characters[LORD]), JOB_MONARCH);
    EXPECT_EQ(g_area_places[TOWN].lord, LORD);
    EXPECT_EQ(g_area_places[TOWN].ruler, LORD);
    EXPECT_EQ(logged("領主の職から解任"), 0);
}

TEST_F(LordOrders, AConfiscationAsksThePlayerAsMasterOrAsLord) {
    // As master: the knight leads a corps holding the town through the lord the king lent
    // him (price 100). As lord: the player holds the town in a non-player knight's corps
    // (price 500, no affinity change).
    struct Case {
        const char* name;
        bool player_is_master;
        int infl;
        std::vector<int> yes_no, infl_answers;
        bool taken, rebels;
        const char* log;
    };
    const Case cases[] = {
        {"master accepts", true, 100, {}, {1}, true, false, "Townは直轄領になりました。"},
        {"master pays to keep it", true, 100, {}, {0}, false, false, nullptr},
        {"master will not rebel", true, 99, {0, 0}, {}, true, false, "Townは直轄領になりました。"},
        {"lord accepts", false, 0, {1}, {}, true, false, "Townの領主の任を解かれました。"},
        {"lord pays to keep it", false, 500, {}, {0}, false, false, nullptr},
        {"lord rebels", false, 0, {0, 1}, {}, false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_character_stats[KING].cha = 30;  // Y = (50 - 30) x 100 / 100 = 20
        g_characters[KNIGHT].job = JOB_CORPS_LEADER * 1000000;
        g_characters[KNIGHT].home = 1000000 + SECOND * 10000 + 100;
        g_area_places[SECOND].lord = KNIGHT;
        g_characters[LORD].job = JOB_CASTLE_LORD * 1000000;
        g_characters[LORD].superiors = KNIGHT * 10000 + KING;
        g_player = c.player_is_master ? KNIGHT : LORD;
        set_character_infl(g_characters[g_player], c.infl);
        ScriptedAnswers answers;
        answers.yes_no = c.yes_no;
        answers.infl = c.infl_answers;
        apply_lord_appointment(LORD_ORDER_DIRECT_RULE, KING, LORD, TOWN, 0);
        EXPECT_EQ(answers.notices,
                  std::vector<std::string>{"King様からの命令です「Townを直轄領にする。」…との事。"});
        if (c.infl >= (c.player_is_master ? 100 : 500)) {
            EXPECT_EQ(answers.prices, std::vector<int>{c.player_is_master ? 100 : 500});
        }
        EXPECT_EQ(g_area_places[TOWN].lord, c.taken ? KING : LORD);
        if (c.log != nullptr) {
            EXPECT_EQ(logged(c.log), 1);
        }
        EXPECT_EQ(character_job(g_characters[g_player]) == JOB_MONARCH, c.rebels);
        if (c.taken) {
            EXPECT_EQ(g_characters[LORD].superiors, KING * 10000);
        }  // no longer lent
        const int master_affinity = c.taken && c.player_is_master ? 480 : 500;
        if (!c.rebels) {
            EXPECT_EQ(affinity(KNIGHT, KING), master_affinity);
        }
        if (!c.rebels) {
            EXPECT_EQ(affinity(LORD, KING), 500);
        }
    }
}

TEST_F(LordOrders, AResignationAskedOfThePlayerOrByHim) {
    for (int agreed : {1, 0}) {
        SCOPED_TRACE(agreed);
        SetUp();
        g_player = KING;
        ScriptedAnswers answers;
        answers.yes_no = {agreed};
        apply_lord_appointment(LORD_ORDER_RESIGN, KING, LORD, TOWN, 1);
        EXPECT_EQ(answers.questions,
                  std::vector<std::string>{
                      "Lordが領主の職を辞任したいと申し出てきました。　要求を聞き入れますか？"});
        EXPECT_EQ(g_area_places[TOWN].lord, agreed ? KING : LORD);
        EXPECT_EQ(character_job(g_characters[LORD]), agreed ? JOB_OFFICER : JOB_LORD);
        EXPECT_EQ(affinity(LORD, KING), agreed ? 475 : 400);
    }
    // The player resigning on his own request is not asked.
    SetUp();
    g_player = LORD;
    ScriptedAnswers answers;
    apply_lord_appointment(LORD_ORDER_RESIGN, KING, LORD, TOWN, 1);
    EXPECT_TRUE(answers.questions.empty());
    EXPECT_EQ(logged("領主の職を辞任しました。"), 1);
    EXPECT_EQ(g_area_places[TOWN].lord, KING);
    EXPECT_EQ(character_job(g_characters[LORD]), JOB_OFFICER);
    EXPECT_EQ(affinity(LORD, KING), 475);
}

TEST_F(LordOrders, ReturnsAndGrantsTellThePlayerWhatChanged) {
    // The knight, a corps leader, gives a castle he holds back to the king.
    g_player = KNIGHT;
    g_characters[KNIGHT].job = JOB_CORPS_LEADER * 1000000;
    g_characters[KNIGHT].home = 1000000 + SECOND * 10000 + 100;
    g_area_places[SECOND].lord = KNIGHT;
    g_area_places[HELD].lord = KNIGHT;
    set_achiev(KNIGHT, 100);
    apply_territory_transfer(KNIGHT, KING, HELD, TRANSFER_RETURN, 0);
    EXPECT_EQ(g_area_places[HELD].lord, KING);
    EXPECT_EQ(logged("Heldを君主に返還しました。"), 1);
    EXPECT_EQ(affinity(KING, KNIGHT), 525);
    EXPECT_GT(character_achiev(g_characters[KNIGHT]), 100);

    // The king grants it again: a place he holds himself changes lord.
    apply_territory_transfer(KING, KNIGHT, HELD, TRANSFER_GRANT, 0);
    EXPECT_EQ(g_area_places[HELD].lord, KNIGHT);
    EXPECT_EQ(logged("King様より伝令です「Heldを与える、かの地の運営をお前に一任する。」…との事です。"), 1);
    // On the knight's own request the town comes under his corps: its lord serves him, lent.
    apply_territory_transfer(KING, KNIGHT, TOWN, TRANSFER_GRANT, 1);
    EXPECT_EQ(logged("Townが我が軍団管轄になりました。"), 1);
    EXPECT_EQ(g_area_places[TOWN].lord, LORD);
    EXPECT_EQ(g_characters[LORD].superiors, KNIGHT * 10000 + KING);

    // The player as the lord of a granted place is told whom he serves now.
    SetUp();
    g_player = LORD;
    g_characters[KNIGHT].job = JOB_CORPS_LEADER * 1000000;
    apply_territory_transfer(KING, KNIGHT, TOWN, TRANSFER_GRANT, 0);
    EXPECT_EQ(
        logged("King様より伝令です「お前をKnightに下に付ける、かの者の指示に従うように。」…との事です。"), 1);
    EXPECT_EQ(g_characters[LORD].superiors, KNIGHT * 10000 + KING);
}

TEST_F(LordOrders, ThePlayerToldToMoveMayRefuseAtACost) {
    struct Case {
        const char* name;
        int infl;
        std::vector<int> yes_no, infl_answers;
        bool moves;
        int cooldown, affinity;
        bool merit_lost;
    };
    const Case cases[] = {
        {"accepts", 0, {1}, {}, true, 0, 500, false},
        {"49, refuses", 49, {0}, {}, false, 3, 480, true},
        {"50, pays", 50, {}, {0}, false, 3, 500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_player = KNIGHT;
        knight_holds_held();
        set_character_infl(g_characters[KNIGHT], c.infl);
        set_achiev(KNIGHT, 100);
        ScriptedAnswers answers;
        answers.yes_no = c.yes_no;
        answers.infl = c.infl_answers;
        apply_territory_transfer(KING, KNIGHT, SECOND, TRANSFER_MOVE_SEAT, 0);
        EXPECT_EQ(answers.notices,
                  std::vector<std::string>{"King様から伝令です「Secondへ移転せよ。」…との事です。"});
        if (c.infl >= 50) {
            EXPECT_EQ(answers.prices, std::vector<int>{50});
        }
        // Moving into a castle the king holds himself hands the old seat to the king.
        EXPECT_EQ(g_area_places[SECOND].lord, c.moves ? KNIGHT : KING);
        EXPECT_EQ(g_area_places[HELD].lord, c.moves ? KING : KNIGHT);
        EXPECT_EQ(logged("Secondに移転しました。"), c.moves ? 1 : 0);
        EXPECT_EQ(g_proposal_cooldowns / 100 % 10, c.cooldown);
        EXPECT_EQ(affinity(KNIGHT, KING), c.affinity);
        EXPECT_EQ(character_achiev(g_characters[KNIGHT]) < 100, c.merit_lost);
    }

    // The player seated where another lord is sent is told to move to that lord's seat.
    SetUp();
    g_player = KNIGHT;
    knight_holds_held();
    ScriptedAnswers answers;
    answers.yes_no = {1};
    apply_territory_transfer(KING, LORD, HELD, TRANSFER_MOVE_SEAT, 0);
    EXPECT_EQ(answers.notices,
              std::vector<std::string>{"King様から伝令です「Townへ移転せよ。」…との事です。"});
    EXPECT_EQ(g_area_places[HELD].lord, LORD);
    EXPECT_EQ(g_area_places[TOWN].lord, KNIGHT);
    EXPECT_EQ(logged("Townに移転しました。"), 1);
}

TEST_F(LordOrders, OnlyASuperiorsMoveIsReportedAsOne) {
    ScriptedAnswers answers;
    // The king, the player, moves his own seat, then moves a lord into his seat: nobody
    // above him moved and nobody is asked.
    g_player = KING;
    apply_territory_transfer(KING, KING, HELD, TRANSFER_MOVE_SEAT, 0);
    EXPECT_EQ(g_area_places[HELD].lord, KING);
    EXPECT_EQ(logged("上司が本拠を移転しました。"), 0);
    SetUp();
    g_player = KING;
    apply_territory_transfer(KING, LORD, CASTLE, TRANSFER_MOVE_SEAT, 0);
    EXPECT_EQ(g_area_places[TOWN].lord, KING);  // the seats exchanged
    EXPECT_TRUE(answers.questions.empty());
    EXPECT_TRUE(answers.notices.empty());
    EXPECT_EQ(logged("上司が本拠を移転しました。"), 0);

    // The knight living in the town sees his lord leave it.
    SetUp();
    g_player = KNIGHT;
    g_characters[KNIGHT].home = 1000000 + TOWN * 10000 + 100;
    apply_territory_transfer(KING, LORD, HELD, TRANSFER_MOVE_SEAT, 0);
    EXPECT_EQ(logged("上司が本拠を移転しました。"), 1);
    EXPECT_EQ(g_area_places[HELD].lord, LORD);
    EXPECT_EQ(g_area_places[TOWN].lord, KING);
    EXPECT_TRUE(answers.notices.empty());

    // Moving on his own request the player is only told where he lives now.
    SetUp();
    g_player = KNIGHT;
    knight_holds_held();
    apply_territory_transfer(KING, KNIGHT, SECOND, TRANSFER_MOVE_SEAT, 1);
    EXPECT_TRUE(answers.notices.empty());
    EXPECT_EQ(logged("Secondに移転しました。"), 1);
    EXPECT_EQ(g_area_places[SECOND].lord, KNIGHT);
}

TEST_F(LordOrders, ThePlayerTakesALordsPostOrderedOrAskedFor) {
    g_player = KNIGHT;
    set_character_infl(g_characters[KNIGHT], 100);
    {
        ScriptedAnswers answers;
        answers.infl = {1};
        apply_lord_appointment(LORD_ORDER_APPOINT, KING, KNIGHT, HELD, 0);
        EXPECT_EQ(answers.prices, std::vector<int>{100});
    }
    EXPECT_EQ(g_area_places[HELD].lord, KNIGHT);
    EXPECT_EQ(logged("Heldの領主になりました。"), 1);
    ScriptedAnswers answers;
    apply_lord_appointment(LORD_ORDER_APPOINT, KING, KNIGHT, SECOND, 1);
    EXPECT_TRUE(answers.questions.empty());
    EXPECT_EQ(g_area_places[SECOND].lord, KNIGHT);
    EXPECT_EQ(logged("Secondの領主になりました。"), 1);
}

}  // namespace
