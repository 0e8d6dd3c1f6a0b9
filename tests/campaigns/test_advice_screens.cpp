// The player's advice menus and advices driven by keys on a small world: the menus, the
// common flow's refusal and payment, development, recruitment, resignation, the policy and
// donations. The menus and questions are saved as PNGs under the build folder.
#include <cstring>
#include <filesystem>

#include "campaigns/advice.h"
#include "campaigns/advice_flow.h"
#include "campaigns/donations.h"
#include "government/economy_fixture.h"
#include "government/recruitment.h"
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
using test_support::logged;
using test_support::PumpScript;
using test_support::start_keyboard_script;

// Numbers 1 to 5 without a gap, because SetUp loops over them and uses them to index its table of
// names.
constexpr int PLAYER = 1;
constexpr int RULER = 2;
constexpr int LORD = 3;
constexpr int STRANGER = 4;
constexpr int OTHER_KING = 5;

// Builds a small world in which the player, an officer of the ruler, can succeed with his advices,
// so a test spoils just the condition it wants refused. The menus block until they close, so a
// test queues its keys in a PumpScript and starts it before the call, then checks the records, the
// message log and the sounds afterwards.
class AdviceScreens : public EconomyWorld {
  protected:
    void SetUp() override {
        EconomyWorld::SetUp();
        clear_tasks_and_jobs();
        std::memset(g_traits, 0, sizeof g_traits);
        test_support::start_field_screens();
        g_player = PLAYER;
        make_place(CASTLE, PLACE_KIND_CASTLE, RULER, RULER, 2);
        make_place(TOWN, PLACE_KIND_TOWN, OTHER_KING, OTHER_KING, 1);
        // With the resource of 60 this covers the dearest development in these tests, 5000 Gold
        // and 50 resource, so a refusal needs a test to lower one of them.
        g_area_places[CASTLE].gold = 6000;
        set_place_resource(CASTLE, 60);
        // A neighbour entry holds the place number times 1000000; this one makes the town border
        // the castle.
        g_area_places[CASTLE].neighbours[0] = TOWN * 1000000;
        make_character(PLAYER, JOB_OFFICER, RULER, CASTLE);
        make_character(RULER, JOB_MONARCH, 0, CASTLE);
        make_character(LORD, JOB_LORD, RULER, CASTLE);
        make_character(STRANGER, JOB_ADVENTURER, 0, TOWN);
        make_character(OTHER_KING, JOB_MONARCH, 0, TOWN);
        g_characters[PLAYER].rank = RANK_KNIGHT * 1000000;
        g_characters[RULER].rank = RANK_KING * 1000000;
        g_characters[OTHER_KING].rank = RANK_KING * 1000000;
        // Enough for the small advices, priced 50 to 400 here; the corps command at 5000 needs
        // more and its test raises it.
        set_character_infl(g_characters[PLAYER], 1000);
        g_characters[PLAYER].gold = 5000;
        // Strangers to each other: every price is its base.
        for (int a = 1; a <= 5; ++a)
            for (int b = 1; b <= 5; ++b) g_relations[a][b] = make_relation_cell(500, 0, 0);
        // The empty first name fills index 0, which no character of this world uses.
        const char* names[] = {"", "Hans", "King Ulrich", "Lord Berg", "Sven", "Otto"};
        for (int c = 1; c <= 5; ++c) {
            std::strcpy(g_character_names[c], names[c]);
            g_characters[c].party = c;
            g_character_stats[c].current_hp = 10;
        }
    }
    // Takes the key script off the pump, so keys left over from one test cannot reach the menus of
    // the next.
    void TearDown() override { headless::set_pump_callback(nullptr); }
};

// Walks through four submenus in one run. E leaves a submenu, and the script counts on the cursor
// staying on the entry just left, so a single DOWN reaches the next one.
TEST_F(AdviceScreens, TheMenusAsTheVassalOfARulerSeesThem) {
    PumpScript s;
    s.shot(fs::path("screens") / "advice_menu.png");
    s.key(KEY_INPUT_RETURN, 12).shot(fs::path("screens") / "advice_domestic.png").key(KEY_INPUT_E, 12);
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12).shot(fs::path("screens") / "advice_personnel.png");
    s.key(KEY_INPUT_E, 12);
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12).shot(fs::path("screens") / "advice_military.png");
    s.key(KEY_INPUT_E, 12);
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12).shot(fs::path("screens") / "advice_policy.png");
    // The first E leaves the policy submenu, the second the advice menu itself. Without the second
    // the call would keep waiting for a key.
    s.key(KEY_INPUT_E, 12).key(KEY_INPUT_E, 12);
    start_keyboard_script(s);
    EXPECT_EQ(show_advice_menu(PLAYER, RULER), 1);
    // A hit limit would mean the menu was still open after the script ran out, so the keys no
    // longer match the menu.
    EXPECT_FALSE(headless::frame_limit_hit());
    for (const char* png : {"advice_menu.png", "advice_domestic.png", "advice_personnel.png",
                            "advice_military.png", "advice_policy.png"})
        EXPECT_TRUE(fs::exists(fs::path("screens") / png)) << png;

    // An adviser without a master gets 0 at once.
    g_characters[PLAYER].superiors = 0;
    // No new script is started: this call has to return before it waits for a key.
    EXPECT_EQ(show_advice_menu(PLAYER, RULER), 0);
}

// Sends one advice, priced 100, through the three ends of the common flow: refused for want of
// Infl, declined, and paid. The Infl and the master are checked each time, since both must stay
// put unless the answer is yes.
TEST_F(AdviceScreens, TheCommonFlowRefusesWithoutInflAndPaysOnYes) {
    g_characters[PLAYER].superiors = LORD * 10000;  // his master serves the ruler he talks to
    set_character_infl(g_characters[PLAYER], 50);
    // Called without a script, as the refusal has to come before the question. He holds 50 and the
    // price is 100.
    advise_direct_vassalage(PLAYER, RULER);
    EXPECT_EQ(logged("必要なInflが足りません。"), 1);
    EXPECT_EQ(count_se(SE_ADVICE_WARNING), 1);
    EXPECT_EQ(character_infl(g_characters[PLAYER]), 50);
    EXPECT_EQ(character_master(g_characters[PLAYER]), LORD);

    // "いいえ" ends it without a price.
    set_character_infl(g_characters[PLAYER], 1000);
    PumpScript no;
    // E at the question counts as no, the same as choosing "いいえ".
    no.key(KEY_INPUT_E);
    start_keyboard_script(no);
    advise_direct_vassalage(PLAYER, RULER);
    EXPECT_EQ(character_infl(g_characters[PLAYER]), 1000);
    EXPECT_EQ(character_master(g_characters[PLAYER]), LORD);

    PumpScript yes;
    yes.shot(fs::path("screens") / "advice_confirm.png").key(KEY_INPUT_RETURN);
    start_keyboard_script(yes);
    advise_direct_vassalage(PLAYER, RULER);
    EXPECT_FALSE(headless::frame_limit_hit());
    // The affinity of 500 leaves the price at its base: 1000 - 100 = 900.
    EXPECT_EQ(character_infl(g_characters[PLAYER]), 900);
    EXPECT_EQ(logged("Inflを100消費しました。"), 1);
    EXPECT_EQ(character_master(g_characters[PLAYER]), RULER);
}

// Each refused row misses one requirement and meets the others, so its message names the cause.
// The first and last rows bracket the Gold and resource that kind 0 needs: 4999 is refused, 5000
// with 50 passes.
TEST_F(AdviceScreens, DevelopmentAdviceNeedsTerritoryGoldResourceAndInfl) {
    struct Row {
        int kind, gold, resource, infl;
        const char* refusal;  // nullptr: given
    } rows[] = {
        {0, 4999, 60, 1000, "領地のGoldが足りません。"},
        {5, 2500, 60, 1000, nullptr},  // security needs only 2500
        {0, 5000, 49, 1000, "領地のResが足りません。"},
        {7, 2500, 60, 10, "必要なInflが足りません。"},
        {0, 5000, 50, 1000, nullptr},
    };
    for (const Row& r : rows) {
        // An accepted row leaves a message, a task and spent Infl behind. Without this reset the
        // next row would count old messages or find the player already busy.
        clear_message_log();
        std::memset(g_tasks, 0, sizeof g_tasks);
        g_characters[PLAYER].task = 0;
        g_characters[PLAYER].policy_state = 0;
        g_area_places[CASTLE].gold = r.gold;
        set_place_resource(CASTLE, r.resource);
        set_character_infl(g_characters[PLAYER], r.infl);
        PumpScript s;
        // Answers yes to the question. In a refused row no question comes up, and the next row's
        // script replaces this one.
        s.key(KEY_INPUT_RETURN);
        start_keyboard_script(s);
        const int given = advise_development(PLAYER, RULER, r.kind);
        if (r.refusal != nullptr) {
            EXPECT_EQ(given, 0) << r.kind;
            EXPECT_EQ(logged(r.refusal), 1) << r.refusal;
            EXPECT_EQ(character_infl(g_characters[PLAYER]), r.infl);
            EXPECT_EQ(g_characters[PLAYER].task, 0);
        } else {
            EXPECT_EQ(given, 1) << r.kind;
            EXPECT_EQ(character_infl(g_characters[PLAYER]), r.infl - 50);
            const int task = g_characters[PLAYER].task;
            // An assertion that stops the test, because the task number is used as an index just
            // below.
            ASSERT_GT(task, 0) << r.kind;
            // Development orders are numbered from 101, so kind 5 becomes task kind 106.
            EXPECT_EQ(task_kind(g_tasks[task]), 101 + r.kind);
            // The order is booked for the superior who was advised, though the player carries it
            // out.
            EXPECT_EQ(g_tasks[task].client, RULER);
        }
    }
}

TEST_F(AdviceScreens, TheRecruitmentAdviceAsksAgainAfterNo) {
    // Checked first, because the keys below pick the top entry of the candidate list and would
    // mean something else in an empty one.
    ASSERT_EQ(is_recruit_candidate(RULER, STRANGER, nullptr), 1);
    PumpScript s;
    s.key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_E, 12);  // the candidate, "いいえ": the list again
    s.key(KEY_INPUT_RETURN, 12).shot(fs::path("screens") / "advice_recruit_confirm.png");
    s.key(KEY_INPUT_RETURN, 12);
    start_keyboard_script(s);
    advise_recruitment(PLAYER, RULER);
    EXPECT_FALSE(headless::frame_limit_hit());
    // 1000 - 50 = 950: the round that ended in no must not have cost another 50.
    EXPECT_EQ(character_infl(g_characters[PLAYER]), 950);  // paid once
    const int task = g_characters[PLAYER].task;
    ASSERT_GT(task, 0);
    EXPECT_EQ(g_tasks[task].target, STRANGER);

    // Too little Resource at the superior's seat: refused before the list.
    g_characters[PLAYER].task = 0;
    set_place_resource(CASTLE, 29);
    advise_recruitment(PLAYER, RULER);
    EXPECT_EQ(logged("領地のResが足りません。"), 1);
    EXPECT_EQ(character_infl(g_characters[PLAYER]), 950);
}

TEST_F(AdviceScreens, AnOfficerResignsAfterTheSecondQuestionWithoutInfl) {
    PumpScript s;
    s.shot(fs::path("screens") / "advice_resign.png").key(KEY_INPUT_RETURN, 12);
    start_keyboard_script(s);
    advise_resignation(PLAYER, RULER);
    EXPECT_FALSE(headless::frame_limit_hit());
    // The whole pair becomes 0, the master and any aide's link together.
    EXPECT_EQ(g_characters[PLAYER].superiors, 0);
    EXPECT_EQ(logged("Infl"), 0);
}

TEST_F(AdviceScreens, ThePolicyAdviceSetsTheRulersPolicy) {
    // A start value with a distinct digit in each position, to show which digits the advice
    // rewrites: 12345 becomes 12195.
    g_characters[RULER].policy_state = 12345;
    PumpScript s;
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);  // 軍備, はい
    start_keyboard_script(s);
    show_policy_advice_menu(PLAYER, RULER);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(g_characters[RULER].policy_state, 12195);
    EXPECT_EQ(g_characters[RULER].policy_target, 0);
    // Armament has the base 400 and an affinity of 500 leaves it unscaled: 1000 - 400 = 600.
    EXPECT_EQ(character_infl(g_characters[PLAYER]), 600);
}

// Runs four donations in a row on the same records, so each expected sum builds on the one before.
// The two amounts, 1999 and 2000, lie on either side of the point where favour begins.
TEST_F(AdviceScreens, DonationsOf1999And2000AndAPaymentIntoTheTerritory) {
    g_relations[RULER][PLAYER] = make_relation_cell(550, 0, 0);
    g_relations[PLAYER][RULER] = make_relation_cell(550, 0, 0);
    // 10000 asked, limited to the 1999 he holds: Gold and speech but no favour.
    g_characters[PLAYER].gold = 1999;
    PumpScript a;
    // C raises the amount asked to the largest, RETURN accepts it, and the RETURN after the
    // picture answers yes.
    a.key(KEY_INPUT_C).key(KEY_INPUT_RETURN, 12).shot(fs::path("screens") / "donation_question.png");
    a.key(KEY_INPUT_RETURN, 12);
    start_keyboard_script(a);
    donate_gold(DONATION_TO_SUPERIOR, PLAYER, RULER);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(g_characters[PLAYER].gold, 0);
    // 6000 + 1999 = 7999; the 2000 that follow bring it to 9999.
    EXPECT_EQ(g_area_places[CASTLE].gold, 7999);
    EXPECT_EQ(logged("1999を寄付しました。"), 1);
    EXPECT_EQ(relation_affinity(g_relations[RULER][PLAYER]), 550);
    EXPECT_EQ(character_fame(g_characters[PLAYER]), 0);

    // Refilled to exactly 2000, since the first donation emptied his purse and the amount is
    // limited to what he holds.
    g_characters[PLAYER].gold = 2000;
    PumpScript b;
    b.key(KEY_INPUT_C).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);
    start_keyboard_script(b);
    donate_gold(DONATION_TO_SUPERIOR, PLAYER, RULER);
    EXPECT_EQ(g_area_places[CASTLE].gold, 9999);
    EXPECT_EQ(relation_affinity(g_relations[RULER][PLAYER]), 551);
    EXPECT_GT(character_fame(g_characters[PLAYER]), 0);

    // Into the territory: the Gold only. Below 1000 nothing is asked.
    g_characters[PLAYER].gold = 3000;
    PumpScript c;
    // Without C the amount stays at 1000, which is what the message and the 3000 - 1000 = 2000
    // below expect.
    c.key(KEY_INPUT_RETURN, 12).shot(fs::path("screens") / "payment_question.png").key(KEY_INPUT_RETURN, 12);
    start_keyboard_script(c);
    donate_gold(DONATION_INTO_TERRITORY, PLAYER, RULER);
    EXPECT_EQ(logged("1000入金しました。"), 1);
    EXPECT_EQ(g_characters[PLAYER].gold, 2000);
    EXPECT_EQ(relation_affinity(g_relations[RULER][PLAYER]), 551);
    g_characters[PLAYER].gold = 999;
    PumpScript d;
    // This RETURN would accept a payment if a question opened, so the unchanged 999 shows that
    // none was made.
    d.key(KEY_INPUT_RETURN, 12);
    start_keyboard_script(d);
    donate_gold(DONATION_INTO_TERRITORY, PLAYER, RULER);
    EXPECT_EQ(g_characters[PLAYER].gold, 999);
}

TEST_F(AdviceScreens, TerritoryAdvicesRefuseWhenNoTerritoryQualifies) {
    // The ruler's only castle is his own seat (standing 2): nothing to move to, grant, take
    // from a lord or appoint to.
    struct Row {
        // The four advices share the signature of adviser and superior, so one table can drive
        // them.
        void (*advise)(int, int);
        const char* refusal;
    } rows[] = {
        {advise_seat_move, "移転できる領地がありません。"},
        {advise_territory_grant, "付与可能な領地がありません。"},
        {advise_lord_dismissal, "解任可能な領主がいません。"},
        {advise_appointment, "領主になれる領地がありません。"},
    };
    for (const Row& r : rows) {
        // Messages and sounds are both cleared per row, so the counts of 1 below belong to this
        // advice alone. No script is running: the refusals have to come without waiting for a key.
        clear_message_log();
        headless::clear_sound_calls();
        r.advise(PLAYER, RULER);
        EXPECT_EQ(logged(r.refusal), 1) << r.refusal;
        EXPECT_EQ(count_se(SE_ADVICE_WARNING), 1) << r.refusal;
        // Unchanged, as the refusal comes before the payment.
        EXPECT_EQ(character_infl(g_characters[PLAYER]), 1000);
    }
}

TEST_F(AdviceScreens, ALordAsksToCommandACorps) {
    // Sets the player up again as a lord. The same advice_appointment call that offers an officer
    // a territory asks for a corps when a lord makes it.
    make_character(PLAYER, JOB_LORD, RULER, CASTLE);
    // The castle has to name him as its lord too; his job alone would not tie him to a territory.
    g_area_places[CASTLE].lord = PLAYER;
    // Set after make_character and above the price of 5000, so that 1000 remains.
    set_character_infl(g_characters[PLAYER], 6000);
    PumpScript s;
    s.shot(fs::path("screens") / "advice_corps_leader.png").key(KEY_INPUT_RETURN, 12);
    start_keyboard_script(s);
    advise_appointment(PLAYER, RULER);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(character_infl(g_characters[PLAYER]), 1000);  // base 5000
    EXPECT_EQ(character_job(g_characters[PLAYER]), JOB_CORPS_LEADER);
}

TEST_F(AdviceScreens, TheCallUpAdviceNeedsInfl) {
    set_character_infl(g_characters[PLAYER], 49);
    advise_call_up(RULER, PLAYER);
    EXPECT_EQ(logged("必要なInflが足りません。"), 1);
    EXPECT_EQ(count_se(SE_ADVICE_WARNING), 1);
}

// The kind of the player's task: the development order an advice gave him.
int order_kind() {
    const int task = g_characters[PLAYER].task;
    // Without a task this gives 0, which no development order uses, so a check fails with a clear
    // number instead of reading a task record that is not his.
    return task > 0 ? task_kind(g_tasks[task]) : 0;
}

// The military menu sends each entry to its own advice: 召集 refused for want of Infl keeps
// the menu open, 訓練 and 補修 close it with their own development order.
TEST_F(AdviceScreens, MilitaryMenuEntries) {
    // With Infl again after the refusal, 訓練 and はい close the menu.
    set_character_infl(g_characters[PLAYER], 49);
    PumpScript s;
    // One DOWN reaches 召集, the second entry, where 49 Infl is too little.
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12);
    // Has to run from inside the script, because the menu call does not return between the refusal
    // and the next choice.
    s.call([] { set_character_infl(g_characters[PLAYER], 1000); });
    s.shot(fs::path("screens") / "advice_routes_military.png");
    // The refusal left the cursor on 召集, so one DOWN reaches 訓練; the second RETURN answers yes.
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);
    start_keyboard_script(s);
    EXPECT_EQ(show_military_advice_menu(PLAYER, RULER), 1);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(logged("必要なInflが足りません。"), 1);
    EXPECT_EQ(order_kind(), 101 + 6);  // training
    EXPECT_EQ(character_infl(g_characters[PLAYER]), 950);

    // 補修, the fourth entry.
    clear_tasks_and_jobs();
    g_characters[PLAYER].task = 0;
    PumpScript r;
    // A newly opened menu starts at its first entry, so three DOWNs are needed here instead of the
    // single steps above.
    r.keys(KEY_INPUT_DOWN, 3).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);
    start_keyboard_script(r);
    EXPECT_EQ(show_military_advice_menu(PLAYER, RULER), 1);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(order_kind(), 101 + 7);  // repair
}

// In the personnel menu (登用, 任命, 解任, 推挙, 与力派遣, 与力願い, 辞職願い) 任命 and 解任 meet
// their own refusals and 辞職願い ends the officer's service, and the menu with it.
TEST_F(AdviceScreens, PersonnelMenuEntries) {
    PumpScript s;
    s.shot(fs::path("screens") / "advice_routes_personnel.png");
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12);      // 任命: no territory to be lord of
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12);      // 解任: no lord to dismiss
    // Hidden entries take no step, so from 解任 the cursor passes 推挙, 与力派遣 and 与力願い and lands on
    // 辞職願い with the fourth DOWN.
    s.keys(KEY_INPUT_DOWN, 4).key(KEY_INPUT_RETURN, 12);  // 辞職願い
    s.key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);
    start_keyboard_script(s);
    show_personnel_advice_menu(PLAYER, RULER);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(logged("領主になれる領地がありません。"), 1);
    EXPECT_EQ(logged("解任可能な領主がいません。"), 1);
    // The two refusals left him in service; this comes from the resignation at the end.
    EXPECT_EQ(g_characters[PLAYER].superiors, 0);
    EXPECT_EQ(logged("消費しました。"), 0);  // none of the three costs Infl
}

}  // namespace
