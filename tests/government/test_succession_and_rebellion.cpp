// An heir takes the retiree's post with the rank it needs at least; the player asked to
// rebel against his monarch declares his own realm only when he says yes.
#include <cstring>
#include <string>
#include <vector>

#include "characters/relations.h"
#include "government/chain_of_command.h"
#include "orders_fixture.h"
#include "scripted_answers.h"

using namespace economy_test;

namespace {

class SuccessionAndRebellion : public OrdersWorld {
  protected:
    void SetUp() override {
        OrdersWorld::SetUp();
        make_place(CASTLE, PLACE_KIND_CASTLE, KING, KING, 2);
        make_place(TOWN, PLACE_KIND_TOWN, KING, LORD, 1);
        make_place(OTHER_CASTLE, PLACE_KIND_CASTLE, OTHER_KING, OTHER_KING, 2);
        make_all_relations_neutral();
    }
};

TEST_F(SuccessionAndRebellion, TheHeirGetsTheRankThePostNeeds) {
    struct Case {
        const char* what;
        int post, heir_rank, rank_after;
    };
    const Case cases[] = {
        {"a lord's heir, raised to knight", JOB_LORD, RANK_CORPORAL, RANK_KNIGHT},
        {"a castle lord's heir, above the floor", JOB_CASTLE_LORD, RANK_BARON, RANK_BARON},
        {"a corps leader's heir, raised to earl", JOB_CORPS_LEADER, RANK_SERGEANT, RANK_EARL},
        {"a corps leader's heir, a duke already", JOB_CORPS_LEADER, RANK_DUKE, RANK_DUKE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // LORD retires in favour of his vassal KNIGHT, who lives at his seat.
        set_character_job(g_characters[LORD], c.post);
        g_characters[LORD].home = g_characters[KNIGHT].home = 1000000 + TOWN * 10000 + 100;
        g_characters[KNIGHT].superiors = LORD * 10000;
        set_character_rank(g_characters[KNIGHT], c.heir_rank);
        g_characters[KNIGHT].merit_influence = 1 * 10000;  // an Achiev no rank gives
        offer_succession(LORD, KNIGHT);
        EXPECT_EQ(character_job(g_characters[KNIGHT]), c.post);
        EXPECT_EQ(character_rank(g_characters[KNIGHT]), c.rank_after);
        // The Achiev follows the rank only when the rank was raised.
        EXPECT_EQ(character_achiev(g_characters[KNIGHT]) != 1, c.rank_after != c.heir_rank);
        EXPECT_EQ(g_characters[KNIGHT].superiors, KING * 10000);
        EXPECT_EQ(g_characters[LORD].superiors, KNIGHT * 10000);
        EXPECT_EQ(g_area_places[TOWN].lord, KNIGHT);
    }
}

TEST_F(SuccessionAndRebellion, ThePlayerRebelsOnlyWhenHeSaysYes) {
    g_player = LORD;
    set_character_job(g_characters[LORD], JOB_LORD);
    g_characters[LORD].home = 1000000 + TOWN * 10000 + 100;
    for (int yes : {0, 1}) {
        SCOPED_TRACE(yes);
        ScriptedAnswers answers;
        answers.yes_no = {yes};
        EXPECT_EQ(ask_player_rebellion(), yes);
        EXPECT_EQ(answers.questions,
                  std::vector<std::string>{"君主に謀反を起こし独立する事になりますがよろしいですか？"});
        EXPECT_EQ(character_job(g_characters[LORD]), yes ? JOB_MONARCH : JOB_LORD);
        EXPECT_EQ(g_characters[LORD].superiors, yes ? 0 : KING * 10000);
        EXPECT_EQ(g_area_places[TOWN].ruler, yes ? LORD : KING);
        EXPECT_EQ(relation_state(g_relations[KING][LORD]), yes ? FORCE_STATE_WAR : 0);
        EXPECT_EQ(logged("Realmから独立し君主になりました！"), yes);
    }
    EXPECT_EQ(g_message_log_stamps[0][LOG_STAMP_COLOUR], 155255155);
}

}  // namespace
