// The envoy boxes on screen: the player's 外交 menu by relation state, the confirmation of
// a proposal and a foreign envoy's question; each saved as a PNG under the build folder.
#include <filesystem>

#include "campaigns/diplomacy.h"
#include "campaigns/diplomacy_fixture.h"
#include "campaigns/envoys.h"
#include "kit.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/vocabulary.h"
#include "support/pump_script.h"

using namespace diplomacy_test;
namespace fs = std::filesystem;

namespace {

using test_support::PumpScript;

int fake_number(int, int, int) { return 5000; }

class EnvoyScreens : public DiplomacyWorld {
  protected:
    void SetUp() override {
        DiplomacyWorld::SetUp();
        saved_ = g_envoy_question_hooks;
        set_default_key_bindings();
        create_fonts();
        reset_vocabulary_tables();
        g_screen_mode = 0;
        g_quit_requested = 0;
        std::strcpy(g_force_names[RULER], "アルヴェン王国");
        std::strcpy(g_force_names[TARGET], "ベルナ公国");
        fs::create_directories("screens");
    }
    void TearDown() override {
        g_envoy_question_hooks = saved_;
        headless::set_pump_callback(nullptr);
        g_close_menus = 0;
    }
    EnvoyQuestionHooks saved_{};
};

TEST_F(EnvoyScreens, TheDiplomacyMenuByStateTheConfirmationAndAnEnvoysQuestion) {
    g_player = RULER;
    g_characters[RULER].gold = 9000;
    // The menu as it stands toward a neutral and a warring force, cancelled.
    for (int s : {FORCE_STATE_NEUTRAL, FORCE_STATE_WAR}) {
        set_state(RULER, TARGET, s);
        PumpScript script;
        script.shot(fs::path("screens") / (s == 0 ? "envoy_menu_neutral.png" : "envoy_menu_war.png"))
            .key(KEY_INPUT_ESCAPE);
        script.install();
        int gift = 0, proposal = 0;
        choose_player_proposal(RULER, TARGET, &gift, &proposal);
        EXPECT_EQ(proposal, -1);
        g_close_menus = 0;  // Escape asks every menu to close
        EXPECT_TRUE(
            fs::exists(fs::path("screens") / (s == 0 ? "envoy_menu_neutral.png" : "envoy_menu_war.png")));
    }

    // 同盟 with 5000 Gold, confirmed in the real box.
    set_state(RULER, TARGET, FORCE_STATE_NEUTRAL);
    g_envoy_question_hooks.number = fake_number;
    // 同盟 in the proposal menu, 金 in the untitled gift menu.
    g_envoy_question_hooks.menu = [](const char* title, const char(*)[32], const char(*)[128], int) {
        return title[0] == '0' ? 1 : 2;
    };
    PumpScript confirm;
    confirm.shot(fs::path("screens") / "envoy_confirm_alliance.png").key(KEY_INPUT_RETURN);
    confirm.install();
    int gift = 0, proposal = 0;
    choose_player_proposal(RULER, TARGET, &gift, &proposal);
    EXPECT_EQ(proposal, PROPOSAL_ALLIANCE);
    EXPECT_EQ(gift, 5000);
    g_envoy_question_hooks = saved_;

    // A truce envoy of アルヴェン王国 at the court of the player, who rules ベルナ公国.
    g_player = TARGET;
    set_state(RULER, TARGET, FORCE_STATE_WAR);
    g_characters[ENVOY].gold = 3000;
    issue_envoy_order(CASTLE_R, RULER, ENVOY, TARGET, 3000, PROPOSAL_TRUCE);
    // An empty scene behind the dimmed question, not the last box.
    DrawBox(0, 0, 1024, 768, 0, 1);
    ScreenFlip();
    PumpScript question;
    question.shot(fs::path("screens") / "envoy_question_truce.png").key(KEY_INPUT_ESCAPE);
    question.install();
    ask_player_envoy_proposal(ENVOY);
    EXPECT_EQ(state(RULER, TARGET), FORCE_STATE_WAR);  // declined
    EXPECT_TRUE(fs::exists(fs::path("screens") / "envoy_question_truce.png"));
}

}  // namespace
