// The recruitment, promotion, cancel-order and reward screens driven by keys on a small
// world; each is saved as a PNG under the build folder.
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "economy_fixture.h"
#include "government/personnel.h"
#include "government/promotion_screen.h"
#include "government/recruitment.h"
#include "government/recruitment_screen.h"
#include "government/reward_screen.h"
#include "government/rewards.h"
#include "items/item_tables.h"
#include "kit.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/sound_effects.h"
#include "shell/vocabulary.h"
#include "state/talk.h"
#include "support/field_screens.h"
#include "support/pump_script.h"

using namespace economy_test;
namespace fs = std::filesystem;

namespace {

using test_support::count_se;
using test_support::find_fixture;
using test_support::logged;
using test_support::PumpScript;
using test_support::start_keyboard_script;

constexpr int LORD = 1;  // the player
constexpr int OFFICIAL = 2;
constexpr int KNIGHT = 3;
constexpr int PRIVATE = 4;
constexpr int STRANGER = 5;
constexpr int OTHER_KING = 6;

class PersonnelScreens : public EconomyWorld {
  protected:
    void SetUp() override {
        EconomyWorld::SetUp();
        clear_tasks_and_jobs();
        test_support::start_field_screens();
        // Reading the registry index from the test's folder finds no registered characters
        // and says so in a notice; the screen is wiped so that a question drawn over the
        // frozen screen does not show that notice behind it.
        DrawBox(0, 0, 1024, 768, GetColor(0, 0, 0), TRUE);
        g_player = LORD;
        make_place(CASTLE, PLACE_KIND_CASTLE, LORD, LORD, 2);
        make_place(TOWN, PLACE_KIND_TOWN, OTHER_KING, OTHER_KING, 1);
        g_area_places[CASTLE].gold = 3000;
        set_place_resource(CASTLE, 40);
        set_place_order_count(CASTLE, 2);
        make_character(LORD, JOB_MONARCH, 0, CASTLE);
        g_characters[LORD].rank = RANK_KING * 1000000;
        make_character(OFFICIAL, 0, 0, CASTLE);
        g_characters[OFFICIAL].kind = CHARACTER_KIND_TEMPORARY;  // hall staff, nobody's to recruit
        make_character(KNIGHT, JOB_OFFICER, LORD, CASTLE);
        g_characters[KNIGHT].rank = RANK_KNIGHT * 1000000;
        g_character_stats[KNIGHT].cha = 120;
        make_character(PRIVATE, JOB_SOLDIER, LORD, CASTLE);
        g_characters[PRIVATE].rank = RANK_PRIVATE * 1000000;
        g_characters[PRIVATE].merit_influence = 300 * 10000;
        make_character(OTHER_KING, JOB_MONARCH, 0, TOWN);
        make_character(STRANGER, JOB_ADVENTURER, 0, TOWN);
        const char* names[] = {"", "Lord", "Scribe", "Kay", "Pip", "Sven", "Otto"};
        for (int c = 1; c <= 6; ++c) {
            std::strcpy(g_character_names[c], names[c]);
            g_characters[c].party = c;
            g_character_stats[c].current_hp = 10;
        }
        // The town neighbours the castle: its code lies among the castle's links.
        g_area_places[CASTLE].neighbours[0] = TOWN * 1000000;
        std::strcpy(g_rank_names[RANK_PRIVATE], "二等兵");
        std::strcpy(g_rank_names[RANK_CORPORAL], "伍長");
        g_relations[STRANGER][LORD] = 500 * 1000000;
        g_relations[KNIGHT][STRANGER] = 500 * 1000000;
        g_relations[LORD][STRANGER] = 500 * 1000000;
    }
    void TearDown() override { headless::set_pump_callback(nullptr); }
};

TEST_F(PersonnelScreens, TheRecruitmentScreenOrdersAnOfficerOrAVassal) {
    ASSERT_EQ(is_recruit_candidate(LORD, STRANGER, nullptr), 1) << "the neighbour's adventurer is listed";
    EXPECT_EQ(is_recruit_candidate(LORD, OTHER_KING, nullptr), 0);  // a monarch is not
    EXPECT_EQ(is_recruit_candidate(LORD, KNIGHT, nullptr), 0);      // nor one's own
    const DomainMenuContext context{CASTLE, LORD, OFFICIAL, 1};
    PumpScript s;
    s.shot(fs::path("screens") / "recruit_empty.png")
        .key(KEY_INPUT_RETURN)
        .key(KEY_INPUT_RETURN, 10);  // 対象: the one row
    s.shot(fs::path("screens") / "recruit_officer.png");
    // The executor: Kay, a knight.
    s.key(KEY_INPUT_RIGHT)
        .key(KEY_INPUT_RETURN)
        .key(KEY_INPUT_RETURN, 10)
        .shot(fs::path("screens") / "recruit_vassal.png");
    s.key(KEY_INPUT_RIGHT).key(KEY_INPUT_RETURN, 10);  // 決定
    s.key(KEY_INPUT_E);
    start_keyboard_script(s);
    EXPECT_EQ(show_recruitment_screen(context), 0);
    EXPECT_FALSE(headless::frame_limit_hit());
    const int task = g_characters[KNIGHT].task;
    ASSERT_GT(task, 0);
    EXPECT_EQ(g_tasks[task].target, STRANGER);
    EXPECT_EQ(get_place_resource(CASTLE), 20);

    // With too little Resource 決定 is refused; Escape closes every menu.
    set_place_resource(CASTLE, 10);
    PumpScript t;
    t.key(KEY_INPUT_RETURN).key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_RIGHT).key(KEY_INPUT_RIGHT);
    t.key(KEY_INPUT_RETURN).shot(fs::path("screens") / "recruit_no_resource.png").key(KEY_INPUT_ESCAPE);
    start_keyboard_script(t);
    show_recruitment_screen(context);
    EXPECT_EQ(get_place_resource(CASTLE), 10);  // refused: nothing ordered
    EXPECT_EQ(get_place_order_count(CASTLE), 2);
    EXPECT_EQ(g_close_menus, 1);
}

TEST_F(PersonnelScreens, ThePlayerRefusingAnInvitationKeepsTheAIAwayFiveDays) {
    g_player = STRANGER;
    g_proposal_cooldowns = 12345;
    // Between the question and its answers the frozen screen behind stays dark.
    int lit = 0;
    PumpScript s;
    s.shot(fs::path("screens") / "invitation_question.png")
        .call([&lit] {
            for (int x = 200; x < 824; ++x)
                for (int y = 378; y < 387; ++y)
                    if ((headless::back_pixel(x, y) & 0xff) > 60) ++lit;
        })
        .key(KEY_INPUT_E);
    start_keyboard_script(s);
    ask_player_invitation(KNIGHT);
    EXPECT_EQ(lit, 0) << "something is drawn between the question and its answers";
    EXPECT_EQ(g_proposal_cooldowns, 52345);
    EXPECT_EQ(g_characters[STRANGER].superiors, 0);
    EXPECT_FALSE(headless::frame_limit_hit());
}

TEST_F(PersonnelScreens, PromotionAndCancelListsPromoteAndCancel) {
    // No vassal on a task: the message and nothing else.
    show_cancel_order_screen();
    EXPECT_EQ(logged("任務中の配下がいません。"), 1);

    // The private is due (300 Achiev); the knight is greyed. Rows sort by Achiev.
    PumpScript s;
    s.shot(fs::path("screens") / "promotion_list.png").key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_RETURN, 10);
    s.key(KEY_INPUT_E, 10);
    start_keyboard_script(s);
    show_promotion_screen();
    EXPECT_EQ(character_rank(g_characters[PRIVATE]), RANK_CORPORAL);
    EXPECT_EQ(logged("Pipは伍長に昇格しました。"), 1);

    issue_recruit_order(LORD, KNIGHT, STRANGER);
    const int task = g_characters[KNIGHT].task;
    ASSERT_GT(task, 0);
    PumpScript t;
    t.shot(fs::path("screens") / "cancel_list.png").key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_RETURN, 10);
    start_keyboard_script(t);
    show_cancel_order_screen();  // the only row: the screen ends after the cancel
    EXPECT_EQ(g_characters[KNIGHT].task, 0);
    EXPECT_EQ(g_tasks[task].code, 0);
    EXPECT_FALSE(headless::frame_limit_hit());
}

TEST_F(PersonnelScreens, TheRewardScreenGivesGoldAnItemAndDismisses) {
    constexpr int ITEM = 70;
    g_items[ITEM].type = 5;
    g_items[ITEM].value = 4000;
    g_items[ITEM].owner = CASTLE;
    set_item_container(g_items[ITEM], CONTAINER_PLACE_STORE, 0);
    std::strcpy(g_item_names[ITEM], "銀の剣");
    g_characters[KNIGHT].personality = 50 * 1000000;
    g_characters[LORD].personality = 50 * 1000000;
    g_relations[KNIGHT][LORD] = 600 * 1000000;
    g_relations[LORD][KNIGHT] = 600 * 1000000;
    g_characters[PRIVATE].superiors = KNIGHT * 10000;

    PumpScript s;
    // 対象: Kay (the first row sorted by task), 賞罰 → 金, 10000 entered: lowered to 3000.
    s.key(KEY_INPUT_RETURN).key(KEY_INPUT_RETURN, 10);
    s.key(KEY_INPUT_RIGHT).key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_RETURN, 10);
    s.call([] { g_area_places[CASTLE].gold = 3000; });
    s.key(KEY_INPUT_C);  // the most, 10000
    s.key(KEY_INPUT_RETURN, 10).shot(fs::path("screens") / "reward_gold.png");
    s.call([] { g_area_places[CASTLE].gold = 2000; });  // spent meanwhile: paid as 2000
    s.key(KEY_INPUT_RIGHT).key(KEY_INPUT_RETURN, 10);
    // The item: 対象 again, 賞罰 → アイテム, the store's first item, 決定.
    s.key(KEY_INPUT_LEFT).key(KEY_INPUT_LEFT).key(KEY_INPUT_RETURN).key(KEY_INPUT_RETURN, 10);
    s.key(KEY_INPUT_RIGHT).key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 10);
    s.key(KEY_INPUT_RETURN, 10);
    s.shot(fs::path("screens") / "reward_item.png").key(KEY_INPUT_RIGHT).key(KEY_INPUT_RETURN, 10);
    // Dismissal: 対象, 賞罰 → 解雇, 決定, はい.
    s.key(KEY_INPUT_LEFT).key(KEY_INPUT_LEFT).key(KEY_INPUT_RETURN).key(KEY_INPUT_RETURN, 10);
    s.key(KEY_INPUT_RIGHT).key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_DOWN).key(KEY_INPUT_DOWN);
    s.key(KEY_INPUT_RETURN, 10).shot(fs::path("screens") / "reward_dismiss.png");
    s.key(KEY_INPUT_RIGHT).key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_RETURN, 10);
    s.key(KEY_INPUT_E);
    start_keyboard_script(s);
    show_reward_screen();
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(logged("Kayに2000Goldを与えました。"), 1);
    EXPECT_EQ(g_area_places[CASTLE].gold, 0);
    EXPECT_EQ(logged("Kayに銀の剣を与えました。"), 1);
    EXPECT_EQ(g_items[ITEM].owner, KNIGHT);
    EXPECT_EQ(logged("Kayを解雇しました。"), 1);
    EXPECT_EQ(g_characters[KNIGHT].superiors, 0);
    EXPECT_LE(relation_affinity(g_relations[KNIGHT][LORD]), 400);
    EXPECT_EQ(character_master(g_characters[PRIVATE]), LORD);
}

}  // namespace
