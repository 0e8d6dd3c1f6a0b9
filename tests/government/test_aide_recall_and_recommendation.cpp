// The player lent out as an aide and called back by his lord without asking for it answers
// the order's question; the player recommending one of his vassals to his own lord says so
// in the log.
#include <string>
#include <vector>

#include "characters/relations.h"
#include "government/aides.h"
#include "orders_fixture.h"
#include "scripted_answers.h"

using namespace economy_test;

namespace {

class AideRecall : public OrdersWorld {
  protected:
    void SetUp() override {
        OrdersWorld::SetUp();
        make_place(CASTLE, PLACE_KIND_CASTLE, KING, KING, 2);
        make_place(TOWN, PLACE_KIND_TOWN, KING, LORD, 1);
        g_characters[LORD].job = JOB_CORPS_LEADER * 1000000;
        g_characters[LORD].home = 1000000 + TOWN * 10000 + 100;
        make_all_relations_neutral();
    }
};

TEST_F(AideRecall, ThePlayerRecalledFromHisHostAnswersTheOrder) {
    struct Case {
        const char* what;
        int answer;  // of the plain question (Infl below 50)
        bool back;
        int cooldown, affinity;
    };
    const Case cases[] = {
        {"accepts", 1, true, 0, 500},
        {"refuses", 0, false, 3, 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        g_player = AIDE;
        g_characters[AIDE].superiors = LORD * 10000 + KING;
        ScriptedAnswers answers;
        answers.yes_no = {c.answer};
        apply_aide_order(0, KING, AIDE, AIDE_ORDER_RECALL, 0);
        EXPECT_EQ(answers.notices,
                  std::vector<std::string>{
                      "King様から伝令です「与力先から帰還し我が元で働くように。」…とのことです。"});
        EXPECT_EQ(answers.questions, std::vector<std::string>{"この命令を受けますか？"});
        EXPECT_EQ(g_characters[AIDE].superiors, c.back ? KING * 10000 : LORD * 10000 + KING);
        EXPECT_EQ(logged("Kingの直臣に戻りました。"), c.back ? 1 : 0);
        EXPECT_EQ(g_proposal_cooldowns / 100 % 10, c.cooldown);
        EXPECT_EQ(affinity(AIDE, KING), c.affinity);
    }
}

TEST_F(AideRecall, ThePlayersRecommendationIsLogged) {
    // The player, a knight lent to the corps leader by the king, recommends his own vassal
    // to the king.
    g_player = KNIGHT;
    g_characters[KNIGHT].superiors = LORD * 10000 + KING;
    g_characters[SQUIRE].superiors = KNIGHT * 10000;
    ScriptedAnswers answers;
    apply_aide_order(0, KNIGHT, SQUIRE, AIDE_ORDER_RECOMMEND, 1);
    EXPECT_EQ(logged("SquireをKingの直臣として推挙しました。"), 1);
    EXPECT_EQ(g_characters[SQUIRE].superiors, KING * 10000);
    EXPECT_TRUE(answers.questions.empty());
}

}  // namespace
