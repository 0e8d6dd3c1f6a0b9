// Corps leaders dismissed or resigning, and aides lent, recalled, returned, recommended and
// petitioned for, as the player receives those orders through scripted questions.
#include <cstring>
#include <string>
#include <vector>

#include "characters/relations.h"
#include "government/aides.h"
#include "government/chain_of_command.h"
#include "government/corps_leaders.h"
#include "orders_fixture.h"
#include "scripted_answers.h"
#include "state/talk.h"

using namespace economy_test;

namespace {

constexpr int HELD = CASTLE + 1;

class PersonnelOrders : public OrdersWorld {
  protected:
    void SetUp() override {
        OrdersWorld::SetUp();
        make_place(CASTLE, PLACE_KIND_CASTLE, KING, KING, 2);
        make_place(TOWN, PLACE_KIND_TOWN, KING, LORD, 1);
        make_place(HELD, PLACE_KIND_CASTLE, KING, KNIGHT, 1);
        make_place(OTHER_CASTLE, PLACE_KIND_CASTLE, OTHER_KING, OTHER_KING, 2);
        // LORD leads a corps from his town; KNIGHT holds a castle in it.
        g_characters[LORD].job = JOB_CORPS_LEADER * 1000000;
        g_characters[LORD].home = 1000000 + TOWN * 10000 + 100;
        g_characters[KNIGHT].job = JOB_LORD * 1000000;
        g_characters[KNIGHT].superiors = LORD * 10000;
        g_characters[KNIGHT].home = 1000000 + HELD * 10000 + 100;
        make_all_relations_neutral();
    }
    static void set_achiev(int c, int achiev) {
        g_characters[c].merit_influence = achiev * 10000 + character_infl(g_characters[c]);
    }
};

TEST_F(PersonnelOrders, ACorpsLeaderDismissedGivesUpHisCorpsUnlessHeRebels) {
    // The king, the player, dismisses him: from 900 the fall of 100 (Cha 0, karma 0) is
    // scaled to 25 and held at 650, then the common end takes 30 x 75 % more.
    g_player = KING;
    g_relations[KING][LORD] = g_relations[LORD][KING] = 900 * 1000000;
    apply_corps_leader_change(KING, LORD, CORPS_CHANGE_ORDER);
    EXPECT_EQ(logged("Lordを軍団長の職から解任しました。"), 1);
    EXPECT_EQ(affinity(KING, LORD), 628);
    EXPECT_EQ(affinity(LORD, KING), 628);
    EXPECT_EQ(character_job(g_characters[LORD]), JOB_CASTLE_LORD);  // his seat is a town
    EXPECT_EQ(g_area_places[TOWN].lord, LORD);
    EXPECT_EQ(g_area_places[HELD].lord, KING);

    // A proud leader (karma 50, ego 9) under a king of St 55 and karma 50 defies it.
    SetUp();
    g_player = KING;
    g_characters[LORD].personality = 50 * 1000000 + 9 * 10000;
    g_characters[KING].personality = 50 * 1000000;
    g_characters[KING].base_st = 55;
    apply_corps_leader_change(KING, LORD, CORPS_CHANGE_ORDER);
    EXPECT_EQ(logged("Lordは命令に背きました！"), 1);
    EXPECT_EQ(logged("解任しました"), 0);
    EXPECT_EQ(character_job(g_characters[LORD]), JOB_MONARCH);
    EXPECT_EQ(g_area_places[HELD].lord, KNIGHT);
    EXPECT_EQ(g_area_places[TOWN].ruler, LORD);
}

TEST_F(PersonnelOrders, ThePlayerDismissedAsCorpsLeaderCanOnlyAvoidItByRebelling) {
    struct Case {
        const char* name;
        std::vector<int> answers;
        bool dismissed;
    };
    const Case cases[] = {
        {"accepts", {1}, true},
        {"refuses but will not rebel", {0, 0}, true},
        {"rebels", {0, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_player = LORD;
        ScriptedAnswers answers;
        answers.yes_no = c.answers;
        apply_corps_leader_change(KING, LORD, CORPS_CHANGE_ORDER);
        ASSERT_EQ(answers.questions.size(), c.answers.size());
        EXPECT_EQ(answers.questions[0],
                  "King様より伝令です「お前に軍団長の職は務まらぬようなので解任する。」…との事です。"
                  "解任命令を受けますか？");
        EXPECT_EQ(logged("軍団長を解任されました。"), c.dismissed ? 1 : 0);
        EXPECT_EQ(character_job(g_characters[LORD]), c.dismissed ? JOB_CASTLE_LORD : JOB_MONARCH);
        EXPECT_EQ(g_area_places[HELD].lord, c.dismissed ? KING : KNIGHT);
    }
}

TEST_F(PersonnelOrders, CorpsLeaderPostsTheKingGivesOrRefuses) {
    // Ordered to lead a corps, the player is told so.
    g_player = KNIGHT;
    apply_corps_leader_change(KING, KNIGHT, CORPS_CHANGE_ORDER);
    EXPECT_EQ(character_job(g_characters[KNIGHT]), JOB_CORPS_LEADER);
    EXPECT_EQ(logged("King様より伝令です「軍団長に任命する、今後も一層の活躍を期待している。」…との事です。"),
              1);
    // The king, the player, refuses a resignation: 100 affinity less, the corps stays.
    g_player = KING;
    ScriptedAnswers answers;
    apply_corps_leader_change(KING, LORD, CORPS_CHANGE_REQUEST);
    EXPECT_EQ(
        answers.questions,
        std::vector<std::string>{"Lordが軍団長の職を辞任したいと申し出てきました。　要求を聞き入れますか？"});
    EXPECT_EQ(affinity(LORD, KING), 400);
    EXPECT_EQ(character_job(g_characters[LORD]), JOB_CORPS_LEADER);
    EXPECT_EQ(g_area_places[HELD].lord, KNIGHT);
}

TEST_F(PersonnelOrders, ThePlayerSentAsAnAideMayRefuseAtACost) {
    struct Case {
        const char* name;
        int infl;
        std::vector<int> yes_no, infl_answers;
        bool goes;
        int affinity;
        bool merit_lost;
    };
    const Case cases[] = {
        {"accepts", 0, {1}, {}, true, 500, false},
        {"49, refuses", 49, {0}, {}, false, 480, true},
        {"50, pays", 50, {}, {0}, false, 500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        g_player = AIDE;
        set_character_infl(g_characters[AIDE], c.infl);
        set_achiev(AIDE, 100);
        ScriptedAnswers answers;
        answers.yes_no = c.yes_no;
        answers.infl = c.infl_answers;
        apply_aide_order(LORD, KING, AIDE, AIDE_ORDER_DISPATCH, 0);
        EXPECT_EQ(
            answers.notices,
            std::vector<std::string>{"King様から伝令です「与力としてLordの元で働くように。」…との事です。"});
        if (c.infl >= 50) {
            EXPECT_EQ(answers.prices, std::vector<int>{50});
        }
        EXPECT_EQ(g_characters[AIDE].superiors, c.goes ? LORD * 10000 + KING : KING * 10000);
        EXPECT_EQ(logged("Lordの与力になりました。"), c.goes ? 1 : 0);
        EXPECT_EQ(g_proposal_cooldowns / 100 % 10, c.goes ? 0 : 3);
        EXPECT_EQ(affinity(AIDE, KING), c.affinity);
        EXPECT_EQ(character_achiev(g_characters[AIDE]) < 100, c.merit_lost);
    }
}

TEST_F(PersonnelOrders, AideOrdersTellThePlayerAsHostLenderOrAide) {
    // Host: told of the aide coming, on the king's order or on his own request.
    g_player = LORD;
    apply_aide_order(LORD, KING, AIDE, AIDE_ORDER_DISPATCH, 0);
    EXPECT_EQ(logged("King様から伝令です「与力としてAideを派遣する。」…との事です。"), 1);
    apply_aide_order(LORD, KING, SQUIRE, AIDE_ORDER_DISPATCH, 1);
    EXPECT_EQ(logged("Squireが与力になりました。"), 1);
    EXPECT_EQ(g_characters[SQUIRE].superiors, LORD * 10000 + KING);

    // Host asked to send the aide back: a refusal keeps him, an acceptance lets him go.
    for (int agreed : {0, 1}) {
        SCOPED_TRACE(agreed);
        ScriptedAnswers answers;
        answers.yes_no = {agreed};
        apply_aide_order(0, KING, AIDE, AIDE_ORDER_RECALL, 0);
        EXPECT_EQ(
            answers.notices,
            std::vector<std::string>{"King様から伝令です「与力のAideを我が元へ帰還させよ。」…との事です。"});
        EXPECT_EQ(g_characters[AIDE].superiors, agreed ? KING * 10000 : LORD * 10000 + KING);
        EXPECT_EQ(logged("Aideは与力元へ帰還しました。"), agreed);
    }

    // Lender: told when the host sends his aide back.
    g_player = KING;
    apply_aide_order(0, LORD, SQUIRE, AIDE_ORDER_RETURN, 0);
    EXPECT_EQ(logged("Squireを与力元へ返還しました。"), 0);  // the host is not the player
    EXPECT_EQ(logged("Squireが与力先より返還されました。"), 1);
    EXPECT_EQ(g_characters[SQUIRE].superiors, KING * 10000);

    // Aide: sent back by his host, recalled on his own request without a question.
    g_player = AIDE;
    g_characters[AIDE].superiors = LORD * 10000 + KING;
    {
        ScriptedAnswers answers;
        answers.yes_no = {1};
        apply_aide_order(0, LORD, AIDE, AIDE_ORDER_RETURN, 0);
        EXPECT_EQ(answers.notices.size(), 1u);
    }
    EXPECT_EQ(g_characters[AIDE].superiors, KING * 10000);
    EXPECT_EQ(logged("Kingの直臣に戻りました。"), 1);
    g_characters[AIDE].superiors = LORD * 10000 + KING;
    ScriptedAnswers answers;
    apply_aide_order(0, KING, AIDE, AIDE_ORDER_RECALL, 1);
    EXPECT_TRUE(answers.questions.empty());
    EXPECT_EQ(logged("Kingの直臣に戻りました。"), 2);
    EXPECT_EQ(g_characters[AIDE].superiors, KING * 10000);
    apply_aide_order(0, KING, AIDE, AIDE_ORDER_DISPATCH, 0);  // no host: nothing
    EXPECT_EQ(g_characters[AIDE].superiors, KING * 10000);
}

TEST_F(PersonnelOrders, RecommendationsAndPetitionsAskThePlayer) {
    // The knight, lent to the corps leader by the king, recommends the player: the player
    // would serve the king, who lent the knight, not the corps leader.
    g_characters[KNIGHT].superiors = LORD * 10000 + KING;
    g_characters[AIDE].superiors = KNIGHT * 10000;
    g_player = AIDE;
    for (int agreed : {0, 1}) {
        SCOPED_TRACE(agreed);
        g_proposal_cooldowns = 0;
        ScriptedAnswers answers;
        answers.yes_no = {agreed};
        apply_aide_order(0, KNIGHT, AIDE, AIDE_ORDER_RECOMMEND, 0);
        EXPECT_EQ(answers.questions, std::vector<std::string>{"この推薦を受けますか？"});
        EXPECT_EQ(g_characters[AIDE].superiors, agreed ? KING * 10000 : KNIGHT * 10000);
        EXPECT_EQ(g_proposal_cooldowns, agreed ? 0 : 300);
        EXPECT_EQ(logged("Kingの直臣になりました。"), agreed);
    }
    // The king, the player, asked to take the squire: a refusal sets the tens digit.
    g_player = KING;
    g_characters[SQUIRE].superiors = KNIGHT * 10000;
    for (int agreed : {0, 1}) {
        SCOPED_TRACE(agreed);
        g_proposal_cooldowns = 0;
        ScriptedAnswers answers;
        answers.yes_no = {agreed};
        apply_aide_order(0, KNIGHT, SQUIRE, AIDE_ORDER_RECOMMEND, 0);
        EXPECT_EQ(answers.notices,
                  std::vector<std::string>{"Knight殿がSquireを直臣として推挙したいとの事です。"});
        EXPECT_EQ(g_characters[SQUIRE].superiors, agreed ? KING * 10000 : KNIGHT * 10000);
        EXPECT_EQ(g_proposal_cooldowns, agreed ? 0 : 30);
        EXPECT_EQ(logged("Squireが直臣になりました。"), agreed);
    }
    // A petition to the king, the player: a refusal costs 30 affinity (scaled) and the tens digit.
    for (int agreed : {0, 1}) {
        SCOPED_TRACE(agreed);
        g_proposal_cooldowns = 0;
        g_characters[AIDE].superiors = KNIGHT * 10000;
        g_relations[AIDE][KING] = g_relations[KING][AIDE] = 500 * 1000000;
        ScriptedAnswers answers;
        answers.yes_no = {agreed};
        apply_aide_order(0, AIDE, KING, AIDE_ORDER_PETITION, 1);
        EXPECT_EQ(answers.questions, std::vector<std::string>{"願いを聞き入れますか？"});
        EXPECT_EQ(g_characters[AIDE].superiors, agreed ? KING * 10000 : KNIGHT * 10000);
        EXPECT_EQ(g_proposal_cooldowns, agreed ? 0 : 30);
        EXPECT_EQ(affinity(AIDE, KING), agreed ? 500 : 470);
        EXPECT_EQ(logged("Aideが直臣になりました。"), agreed);
    }
}

TEST_F(PersonnelOrders, HostsForAnAideOfACorpsLeaderOrOfALord) {
    // Vassals of the king the player may ask for as his aides: a lord only when the player
    // leads a corps; one of higher rank than the player greyed.
    g_characters[SQUIRE].rank = RANK_EARL * 1000000;
    g_characters[KNIGHT].superiors = KING * 10000;
    int greyed = 0;
    g_characters[AIDE].job = JOB_CASTLE_LORD * 1000000;
    EXPECT_EQ(is_aide_candidate(KING, AIDE_PICK_FOR_HOST, LORD, AIDE, &greyed), 1);  // LORD leads a corps
    EXPECT_EQ(greyed, 0);
    g_characters[LORD].job = JOB_OFFICER * 1000000;
    EXPECT_EQ(is_aide_candidate(KING, AIDE_PICK_FOR_HOST, LORD, AIDE, &greyed), 0);
    EXPECT_EQ(is_aide_candidate(KING, AIDE_PICK_FOR_HOST, LORD, SQUIRE, &greyed), 1);
    EXPECT_EQ(greyed, 1);
}

}  // namespace
