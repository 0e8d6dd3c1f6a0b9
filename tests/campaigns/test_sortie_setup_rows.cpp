// The sortie set-up screen's rows and fields acted on through their own choosers: the officer
// and unit lists by keys, Food, Medical and Gold through the number input, the target picked
// on the world map by the pointer; the order then carries what was chosen. Saved as PNGs.
#include <cstring>
#include <filesystem>

#include "campaigns/sortie_setup.h"
#include "division_screens.h"
#include "field/model/location.h"
#include "kit.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/sound_effects.h"
#include "state/location_code.h"
#include "support/field_screens.h"
#include "support/pump_script.h"

using namespace division_test;
namespace fs = std::filesystem;

namespace {

using test_support::count_se;
using test_support::PumpScript;
using test_support::start_keyboard_script;

// World cells 100 apart, so that the labels of their pins never overlap.
constexpr int CASTLE_SITE = 300 * WORLD_MAP_WIDTH + 300;
constexpr int TOWN_SITE = 300 * WORLD_MAP_WIDTH + 420;
constexpr int RIVAL_SITE = 420 * WORLD_MAP_WIDTH + 300;

// Screen points of the fields' text lines and of the pins' labels.
constexpr int FOOD_Y = 486, MEDICAL_Y = 526, GOLD_Y = 561, TARGET_Y = 596;
int pin_x(int site) { return site % WORLD_MAP_WIDTH + 2; }
int pin_y(int site) { return site / WORLD_MAP_WIDTH + 20 + 2; }

class SortieSetupRows : public campaigns_test::DivisionScreens {
  protected:
    void SetUp() override {
        DivisionScreens::SetUp();
        name_people();
        std::strcpy(g_unit_type_names[FOOT], "Footman");
        std::strcpy(g_place_names[CASTLE], "Castle");
        std::strcpy(g_place_names[TOWN], "Town");
        std::strcpy(g_place_names[OTHER_CASTLE], "Rival Castle");
        pins_.pin(CASTLE, CASTLE_SITE);
        pins_.pin(TOWN, TOWN_SITE);
        pins_.pin(OTHER_CASTLE, RIVAL_SITE);
        g_characters[LORD].job = 19 * 1000000;
        g_characters[RIVAL].job = 19 * 1000000;
        // Otto outranks everyone: the first of the leader list, sorted by rank.
        g_characters[OFFICER].rank = 5 * 1000000;
    }
    int refused_ = 0, refused_later_ = 0;
};

TEST_F(SortieSetupRows, EveryRowAndFieldTakesItsChoiceIntoTheOrder) {
    g_characters[OFFICER_B].superiors = OFFICER * 10000;  // a member candidate under Otto
    const int first = add_unit(CASTLE, FOOT);
    const int second = add_unit(CASTLE, FOOT);
    headless::clear_sound_calls();
    PumpScript s;
    s.key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);  // the leader: Otto
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12);        // row 1 holds Squire, locked
    s.call([this] { refused_ = count_se(SE_REFUSED); }, 2);
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);  // row 2: Berta
    // Row 3: Berta is listed but busy; closing the list leaves the row empty.
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_E, 12);
    s.call([this] { refused_later_ = count_se(SE_REFUSED); }, 2);
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12);
    s.click(30, FOOD_Y).key(KEY_INPUT_C, 6).key(KEY_INPUT_RETURN, 12);
    s.click(30, MEDICAL_Y).key(KEY_INPUT_C, 6).key(KEY_INPUT_RETURN, 12);
    s.click(30, TARGET_Y);
    s.at += 20;
    s.shot(fs::path("screens") / "sortie_target_map.png");
    s.click(pin_x(RIVAL_SITE), pin_y(RIVAL_SITE)).away();
    s.shot(fs::path("screens") / "sortie_setup_chosen.png");
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);  // 出陣, はい
    start_keyboard_script(s);
    EXPECT_EQ(show_sortie_setup(CASTLE, 0, MARCH_MODE_DIVISION, 0), 0);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(refused_, 1) << "the locked row";
    EXPECT_EQ(refused_later_, 2) << "the busy candidate";

    const int row = g_characters[OFFICER].task;
    ASSERT_GT(row, 0);
    const TaskRecord& t = g_tasks[row];
    EXPECT_EQ(t.members[0], OFFICER);
    EXPECT_EQ(t.members[1], SQUIRE);
    EXPECT_EQ(t.members[2], OFFICER_B);
    EXPECT_EQ(t.members[3], 0);
    EXPECT_GT(g_characters[OFFICER_B].task, 0);
    EXPECT_EQ(t.aux2, 30) << "Food days";
    EXPECT_EQ(t.hunt_target, 30) << "Medical days";
    EXPECT_EQ(t.aux_id, OTHER_CASTLE);
    for (int u : {first, second}) EXPECT_EQ(g_soldier_units[u].division_leader / 10000, OFFICER) << u;
}

TEST_F(SortieSetupRows, ATransportCapsItsStoresAndCarriesAtMostThePlacesGold) {
    g_area_places[CASTLE].gold = 40000;
    PumpScript s;
    s.key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);  // the leader: Otto
    for (int y : {FOOD_Y, MEDICAL_Y, GOLD_Y}) s.click(30, y).key(KEY_INPUT_C, 6).key(KEY_INPUT_RETURN, 12);
    // The home place is no target of a transport: its pin is not offered.
    s.click(30, TARGET_Y).click(pin_x(CASTLE_SITE), pin_y(CASTLE_SITE)).key(KEY_INPUT_E, 12);
    s.click(30, TARGET_Y).click(pin_x(TOWN_SITE), pin_y(TOWN_SITE)).away();
    s.shot(fs::path("screens") / "sortie_transport_chosen.png");
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);
    start_keyboard_script(s);
    EXPECT_EQ(show_sortie_setup(CASTLE, 0, MARCH_MODE_TRANSPORT, 0), 0);
    EXPECT_FALSE(headless::frame_limit_hit());

    const int row = g_characters[OFFICER].task;
    ASSERT_GT(row, 0);
    const TaskRecord& t = g_tasks[row];
    EXPECT_EQ(t.aux3, MARCH_MODE_TRANSPORT);
    EXPECT_EQ(t.aux2, 10) << "Food days";
    EXPECT_EQ(t.hunt_target, 3) << "Medical days";
    EXPECT_EQ(t.aux4, 40000) << "Gold carried";
    EXPECT_EQ(t.aux_id, TOWN);
}

TEST_F(SortieSetupRows, ANewLeaderEmptiesTheMemberRows) {
    g_characters[OFFICER_B].superiors = OFFICER * 10000;
    PumpScript s;
    s.key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);                                          // Otto
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);  // Berta
    // Back on the leader row the list is closed without a choice: no leader, no members,
    // and the button refuses.
    s.key(KEY_INPUT_UP).key(KEY_INPUT_UP).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_E, 12);
    s.call([] { headless::clear_sound_calls(); }, 2);
    s.key(KEY_INPUT_UP).key(KEY_INPUT_RETURN, 12);
    s.call([this] { refused_ = count_se(SE_REFUSED); }, 2);
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);  // Otto again
    s.key(KEY_INPUT_UP).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);    // 出陣, はい
    start_keyboard_script(s);
    EXPECT_EQ(show_sortie_setup(CASTLE, 0, MARCH_MODE_DIVISION, 0), 0);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(refused_, 1);

    const int row = g_characters[OFFICER].task;
    ASSERT_GT(row, 0);
    EXPECT_EQ(g_tasks[row].members[1], SQUIRE) << "his own party member is back, locked";
    EXPECT_EQ(g_tasks[row].members[2], 0) << "Berta left with the first leader";
    EXPECT_EQ(g_characters[OFFICER_B].task, 0);
    EXPECT_EQ(g_tasks[row].aux_id, CASTLE) << "a division's target starts as its home";
}

}  // namespace
