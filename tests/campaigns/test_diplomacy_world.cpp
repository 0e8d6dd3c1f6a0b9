// War and peace on the sample world: the chances between アルヴェン王国 and ベルナ公国; an attack on エルムの町 declares war on カルド連合 and
// starts a siege; the player, ruling アルヴェン王国, proposes an alliance with 5000 Gold to
// ベアトリス in an envoy visit, refused and then accepted; a truce envoy of カルド連合 asks him
// and a war envoy is taken without a question; his attack on an ungarrisoned トト村 takes it
// and ends カルド連合.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "campaigns/attacks.h"
#include "campaigns/diplomacy.h"
#include "campaigns/envoys.h"
#include "field/model/places.h"
#include "kit_headless.h"
#include "shell/message_log.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/talk.h"
#include "support/sample_world.h"
#include "talk/npc_events.h"
#include "field/model/place_hierarchy.h"

namespace {

constexpr int BERNA_CASTLE = 54;
constexpr int KARDO_CASTLE = 57;
constexpr int ELM = 59;   // エルムの町
constexpr int TOTO = 60;  // トト村
constexpr int RULER_A = 30;
constexpr int RULER_B = 31;  // ベアトリス
constexpr int RULER_C = 32;

std::vector<std::string> g_questions;
int g_yes = 0;
int menu(const char* title, const char (*)[32], const char (*)[128], int) { return title[0] == '0' ? 1 : 2; }
int number(int, int, int) { return 5000; }
int yes_no(const char* text, int) {
    g_questions.push_back(text);
    return g_yes;
}
int no_item(int) { return 0; }

int state(int a, int b) { return relation_state(g_relations[a][b]); }
void set_state(int a, int b, int s) {
    for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}})
        g_relations[x][y] = make_relation_cell(relation_affinity(g_relations[x][y]), s, 0);
}
bool logged(const char* text) {
    for (int row = 0; row < MESSAGE_LOG_LINES; ++row)
        if (std::strstr(g_message_log[row], text) != nullptr) return true;
    return false;
}
void clear_battles() {
    std::memset(g_battles, 0, sizeof g_battles);
    std::memset(g_battle_sides, 0, sizeof g_battle_sides);
    g_current_battle = 0;
}

TEST(DiplomacyWorld, SiegeAllianceEnvoysAndTheFallOfKardo) {
    test_support::SampleWorld world;
    if (!world.open(false)) GTEST_SKIP() << "no sample world in this build";
    const EnvoyQuestionHooks boxes = g_envoy_question_hooks;
    g_envoy_question_hooks = {&menu, &number, &yes_no, &no_item};
    clear_message_log();

    // Chances between アルヴェン王国 and ベルナ公国, computed by hand from the sample world as
    // it is written: アルベルト (Cha 22, Int 16, karma 60, trait 78) sends himself to ベアトリス
    // (karma 70); affinity 500 both ways, no fame, evil or Negotiation; 3 territories and
    // strength 56 against 2 and 55; 72000 Gold at each seat; カルド連合 is no enemy of his.
    // N = 4 x (22 + 16) + 5 x 22 = 262, + 20 + 20 for trait 78 as ruler and as envoy, - 10
    // for the karma gap, + 20 for one territory more (not for aid) = 312.
    struct Chance {
        int gift, proposal, state, expected;
    };
    const Chance chances[] = {
        {1000, PROPOSAL_GIFT, FORCE_STATE_NEUTRAL, 100},      // 312 + 5 - 50
        {30000, PROPOSAL_ALLIANCE, FORCE_STATE_NEUTRAL, 62},  // 312 + 150 - 400
        {25000, PROPOSAL_ALLIANCE, FORCE_STATE_NEUTRAL, 0},   // 312 + 125 - 400 = 37
        {0, PROPOSAL_SUBMISSION, FORCE_STATE_NEUTRAL, 0},     // 312 + 10 + 1 - 1300
        {10000, PROPOSAL_AID, FORCE_STATE_ALLIED, 0},         // 62000 left is less than 82000
        {50000, PROPOSAL_TRUCE, FORCE_STATE_WAR, 0},          // 312 - 200 + 500 + 10 - 980
        {0, PROPOSAL_WAR, FORCE_STATE_NEUTRAL, DIPLOMACY_CHANCE_WAR},
    };
    for (const Chance& c : chances) {
        SCOPED_TRACE(c.proposal * 1000000 + c.gift);
        set_state(RULER_A, RULER_B, c.state);
        EXPECT_EQ(calc_diplomacy_chance(RULER_A, RULER_B, c.gift, c.proposal), c.expected);
    }
    // The same 62 is 0 for the player's own envoy.
    set_state(RULER_A, RULER_B, FORCE_STATE_NEUTRAL);
    const int player = g_player;
    g_player = RULER_A;
    EXPECT_EQ(calc_diplomacy_chance(RULER_A, RULER_B, 30000, PROPOSAL_ALLIANCE), 0);
    g_player = player;

    // Guard types at エルムの町 (SLv 2): smithing 20 arms the best captain (29, a musket);
    // smithing 4 only the spear captain (26), whose gear needs 2.
    EXPECT_EQ(choose_guard_type(ELM), 29);
    const int industry = g_area_places[ELM].industry_magic;
    g_area_places[ELM].industry_magic = 400 * 10000 + industry % 10000;
    EXPECT_EQ(choose_guard_type(ELM), 26);
    g_area_places[ELM].industry_magic = industry;

    // A lord of アルヴェン王国 attacks the garrisoned エルムの町: war and a siege battle.
    set_state(RULER_A, RULER_C, FORCE_STATE_NEUTRAL);
    g_place_economy[ELM].garrison_units = 1;
    set_place_value(ELM, PLACE_VALUE_THP, 500);
    attack_territory(RULER_A, ELM);
    EXPECT_EQ(state(RULER_A, RULER_C), FORCE_STATE_WAR);
    EXPECT_EQ(g_place_economy[ELM].under_siege, 1);
    int captain = 0;
    for (int c = FIRST_GENERATED_CHARACTER; c <= CHARACTER_LAST && captain == 0; ++c)
        if (g_characters[c].kind == CHARACTER_KIND_GARRISON && g_characters[c].served_place == ELM)
            captain = c;
    ASSERT_NE(captain, 0);
    EXPECT_EQ(g_characters[captain].identity, 10000 + choose_guard_type(ELM));
    EXPECT_EQ(g_characters[captain].level, get_place_soldier_level(ELM));
    bool siege = false;
    for (int b = 1; b < BATTLE_ROWS; ++b) siege = siege || g_battles[b].kind == 4;
    EXPECT_TRUE(siege);
    clear_battles();

    // The player rules アルヴェン王国 and proposes an alliance to ベアトリス in person.
    g_player = RULER_A;
    set_state(RULER_A, RULER_B, FORCE_STATE_NEUTRAL);
    g_characters[RULER_A].gold = 20000;
    g_character_stats[RULER_A].cha = 0;  // his own chance is 0: only a roll of 0 accepts
    const int berna_gold = g_area_places[BERNA_CASTLE].gold;
    for (int roll : {1, 0}) {
        SCOPED_TRACE(roll);
        g_yes = 1;
        g_close_menus = 0;
        handle_envoy_arrival(RULER_A, RULER_B);
        const int row = character_event_row(g_characters[RULER_A]);
        ASSERT_GT(row, 0);
        EXPECT_EQ(g_npc_events[row].kind, 2001000);
        EXPECT_EQ(g_npc_events[row].gift, 5000);
        for (int t = 0; t < 150; ++t) tick_npc_events();
        headless::queue_rand(roll);
        for (int t = 150; t <= 160 && g_npc_events[row].kind != 0; ++t) tick_npc_events();
        EXPECT_EQ(g_npc_events[row].kind, 0);
    }
    EXPECT_EQ(g_questions.front(), "外交内容：同盟　金5000　よろしいですか？");
    EXPECT_TRUE(logged("両国の関係が悪化しました。"));
    EXPECT_EQ(state(RULER_A, RULER_B), FORCE_STATE_ALLIED);
    EXPECT_EQ(state(RULER_B, RULER_A), FORCE_STATE_ALLIED);
    EXPECT_EQ(g_characters[RULER_A].gold, 15000);
    EXPECT_EQ(g_area_places[BERNA_CASTLE].gold, berna_gold + 5000);
    EXPECT_TRUE(logged("ベルナ公国と我が国は同盟を結びました。"));

    // カルド連合, at war, sends its ruler with a truce: the player is asked and accepts.
    g_questions.clear();
    g_characters[RULER_C].task = 0;
    issue_envoy_order(KARDO_CASTLE, RULER_C, RULER_C, RULER_A, 0, PROPOSAL_TRUCE);
    ask_player_envoy_proposal(RULER_C);
    ASSERT_EQ(g_questions.size(), 1u);
    EXPECT_EQ(g_questions[0],
              "カルド連合より我が国へ休戦の使者がきました、休戦協定を結びますか？（贈物：金0）");
    EXPECT_EQ(state(RULER_A, RULER_C), FORCE_STATE_NEUTRAL);
    // A war envoy is taken without a question.
    issue_envoy_order(KARDO_CASTLE, RULER_C, RULER_C, RULER_A, 0, PROPOSAL_WAR);
    ask_player_envoy_proposal(RULER_C);
    EXPECT_EQ(g_questions.size(), 1u);
    EXPECT_EQ(state(RULER_A, RULER_C), FORCE_STATE_WAR);
    EXPECT_TRUE(logged("カルド連合は我が国に宣戦布告してきました！"));

    // カルド連合 keeps only トト村, its garrison gone: the player's attack takes it at once.
    for (int place : {KARDO_CASTLE, ELM}) g_area_places[place].ruler = g_area_places[place].lord = RULER_B;
    g_place_economy[TOTO].garrison_units = 0;
    attack_territory(RULER_A, TOTO);
    EXPECT_EQ(g_area_places[TOTO].ruler, RULER_A);
    EXPECT_EQ(get_place_thp(TOTO), 1000);
    EXPECT_TRUE(logged("トト村がアルヴェン王国の支配下となりました"));
    EXPECT_TRUE(logged("カルド連合は滅亡しました。"));

    g_envoy_question_hooks = boxes;
    g_close_menus = 0;
    clear_battles();
}

}  // namespace
