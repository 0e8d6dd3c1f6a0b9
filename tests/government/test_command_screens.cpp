// The corps leader, territory management and aide screens driven by keys on a small world;
// each is saved as a PNG under the build folder.
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "economy_fixture.h"
#include "orders_fixture.h"
#include "government/aide_screen.h"
#include "government/aides.h"
#include "government/corps_leader_screen.h"
#include "government/lord_orders.h"
#include "government/territory_management.h"
#include "kit.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/vocabulary.h"
#include "state/talk.h"
#include "support/pump_script.h"

using namespace economy_test;
namespace fs = std::filesystem;

namespace {

using test_support::PumpScript;
using test_support::start_keyboard_script;

// Here the player is the monarch himself, with ids numbered apart from the rules tests; do not
// share constants between the two.
constexpr int KING = 1;  // the player
constexpr int OFFICIAL = 2;
constexpr int LORD = 3;
constexpr int KNIGHT = 4;

// Small realm for driving the real screens: KING sits in CASTLE and holds OTHER_CASTLE directly,
// LORD has TOWN, and KNIGHT is a free officer. Each screen call returns only once the script has
// closed it, so every script ends with KEY_INPUT_E. A frame limit hit means that the keys no
// longer match the menus.
class CommandScreens : public EconomyWorld {
  protected:
    void SetUp() override {
        EconomyWorld::SetUp();
        start_field_screens(KING);
        make_place(CASTLE, PLACE_KIND_CASTLE, KING, KING, 2);
        make_place(TOWN, PLACE_KIND_TOWN, KING, LORD, 1);
        make_place(OTHER_CASTLE, PLACE_KIND_CASTLE, KING, KING, 1);
        make_character(KING, JOB_MONARCH, 0, CASTLE);
        g_characters[KING].rank = RANK_KING * 1000000;
        // Has no job and no master and is of the temporary kind, so he serves as the official
        // whose id the screens take and does not appear in the lists as a vassal.
        make_character(OFFICIAL, 0, 0, CASTLE);
        g_characters[OFFICIAL].kind = CHARACTER_KIND_TEMPORARY;
        make_character(LORD, JOB_CASTLE_LORD, KING, TOWN);
        g_characters[LORD].rank = RANK_EARL * 1000000;
        make_character(KNIGHT, JOB_OFFICER, KING, CASTLE);
        g_characters[KNIGHT].rank = RANK_KNIGHT * 1000000;
        // Index 0 is a blank because ids start at 1.
        const char* names[] = {"", "King", "Scribe", "Lorenz", "Kay"};
        for (int c = 1; c <= 4; ++c) {
            std::strcpy(g_character_names[c], names[c]);
            g_characters[c].party = c;
            g_character_stats[c].current_hp = 10;
        }
        for (int a = 1; a <= 4; ++a)
            for (int b = 1; b <= 4; ++b) g_relations[a][b] = 500 * 1000000;
    }
    void TearDown() override { headless::set_pump_callback(nullptr); }
};

// LORD starts as castle lord and is the one target picked. The script opens the target list, takes
// its first entry, moves right to the appointment and confirms it; a different list order would
// appoint somebody else.
TEST_F(CommandScreens, TheCorpsLeaderScreenAppointsTheChosenLord) {
    PumpScript s;
    s.shot(fs::path("screens") / "corps_leader_empty.png")
        .key(KEY_INPUT_RETURN)
        .key(KEY_INPUT_RETURN, 10);  // 対象: Lorenz
    s.shot(fs::path("screens") / "corps_leader_target.png");
    s.key(KEY_INPUT_RIGHT).key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_RETURN, 10);  // 任命, はい
    s.shot(fs::path("screens") / "corps_leader_after.png").key(KEY_INPUT_E);
    start_keyboard_script(s);
    show_corps_leader_screen(OFFICIAL);
    // Checked first, since after a stalled script the state below says nothing about the
    // appointment.
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(character_job(g_characters[LORD]), JOB_CORPS_LEADER);
}

// Runs the same screen twice, with the player first as monarch and then as corps leader, because
// the buttons differ with the post.
TEST_F(CommandScreens, TerritoryManagementAsMonarchAndAsCorpsLeader) {
    int counts[TERRITORY_COUNT_SLOTS];
    count_faction_territories(counts, KING);
    // Three places: the seat CASTLE, TOWN under LORD and OTHER_CASTLE. Only the last is
    // unassigned, as a seat is not free to give away.
    EXPECT_EQ(counts[TERRITORY_COUNT_JURISDICTION], 3);
    EXPECT_EQ(counts[TERRITORY_COUNT_UNASSIGNED], 1);
    PumpScript s;
    s.shot(fs::path("screens") / "territory_monarch.png")
        .key(KEY_INPUT_RIGHT)
        .key(KEY_INPUT_RIGHT)
        .shot(fs::path("screens") / "territory_monarch_grant.png");
    // The first visit only moves the cursor for the pictures and leaves without an order, so the
    // world is unchanged for the second.
    s.key(KEY_INPUT_E);
    start_keyboard_script(s);
    show_territory_management_screen(OFFICIAL);
    EXPECT_FALSE(headless::frame_limit_hit());

    // As a corps leader: "返上" and a greyed "没収" that only refuses.
    g_player = LORD;
    g_characters[LORD].job = JOB_CORPS_LEADER * 1000000;
    headless::clear_sound_calls();
    PumpScript t;
    t.key(KEY_INPUT_RIGHT)
        .key(KEY_INPUT_RIGHT)
        .key(KEY_INPUT_RIGHT)
        .shot(fs::path("screens") / "territory_corps_leader.png");
    // Return lands on the greyed button. The refusal must leave the screen open, so a separate
    // KEY_INPUT_E closes it, and LORD must still hold TOWN afterwards.
    t.key(KEY_INPUT_RETURN).key(KEY_INPUT_E);
    start_keyboard_script(t);
    show_territory_management_screen(OFFICIAL);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(g_area_places[TOWN].lord, LORD);
}

TEST_F(CommandScreens, TheAideScreenLendsAVassal) {
    // A host for the loan is needed: LORD is raised to corps leader, which also takes him off the
    // list of men who can be lent, so Kay comes first.
    g_characters[LORD].job = JOB_CORPS_LEADER * 1000000;
    PumpScript s;
    s.shot(fs::path("screens") / "aide_screen.png");
    // 派遣: the first lendable vassal (Kay), then the host (Lorenz), はい.
    s.key(KEY_INPUT_RETURN).key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_RETURN, 10);
    s.shot(fs::path("screens") / "aide_screen_after.png").key(KEY_INPUT_E);
    start_keyboard_script(s);
    show_aide_screen(OFFICIAL);
    EXPECT_FALSE(headless::frame_limit_hit());
    // 30001: Kay now serves LORD, with KING kept as lender so that he can be recalled.
    EXPECT_EQ(g_characters[KNIGHT].superiors, LORD * 10000 + KING);
}

}  // namespace
