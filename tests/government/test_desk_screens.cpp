// The call-up screen's proposal to the lord and the unit screen's temporary character, on a
// small world with the screens driven by keys.
#include <functional>
#include <utility>
#include <vector>

#include "economy_fixture.h"
#include "government/call_up_screen.h"
#include "government/soldier_units.h"
#include "government/troop_management.h"
#include "kit.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/sound_effects.h"
#include "shell/vocabulary.h"
#include "support/field_screens.h"

using namespace economy_test;

namespace {

constexpr int SWORD = 8;
constexpr int VETERAN = 40;
constexpr int LORD = 2;

// Key presses and checks by pump, counted from the call.
void script(std::vector<std::pair<int, std::function<void()>>> events) {
    headless::release_all_keys();
    headless::set_mouse(-100, -100, 0);
    g_last_frame_tick = 0;
    const int base = headless::pump_count();
    headless::set_pump_callback([events, base](int pump, int) {
        for (const auto& e : events)
            if (e.first == pump - base) e.second();
    });
    headless::set_frame_limit(headless::flip_count() + 400);
}
std::pair<int, std::function<void()>> press(int pump, int key) {
    return {pump, [key] { headless::set_key(key, true); }};
}
std::pair<int, std::function<void()>> release(int pump, int key) {
    return {pump, [key] { headless::set_key(key, false); }};
}

int made_characters(int unit_type) {
    int n = 0;
    for (int c = 1; c <= CHARACTER_LAST; ++c)
        if (g_characters[c].state != 0 && g_characters[c].identity == 10000 + unit_type) ++n;
    return n;
}

class DeskScreens : public EconomyWorld {
  protected:
    void SetUp() override {
        EconomyWorld::SetUp();
        test_support::start_field_screens();
        make_place(CASTLE, PLACE_KIND_CASTLE, LORD, LORD, 2);
        g_area_places[CASTLE].gold = 1000;
        set_place_resource(CASTLE, 20);
        set_place_call_up_capacity(CASTLE, 5);
        set_place_value(CASTLE, PLACE_VALUE_SOLDIER_LEVEL, 900);
        for (int t : {SWORD, VETERAN}) {
            UnitTypeRecord& u = g_unit_types[t];
            u.level = t == SWORD ? 2 : 8;
            u.cost = 40;
            u.unit_class = UNIT_CLASS_SOLDIER;
            u.base_hp = 100;
        }
        g_unit_types[SWORD].next_type = VETERAN;
        std::strcpy(g_unit_type_names[SWORD], "剣兵");
        std::strcpy(g_unit_type_names[VETERAN], "上級剣兵");
        make_character(1, 0, LORD, CASTLE);
        make_character(LORD, JOB_LORD, 0, CASTLE);
        g_relations[1][LORD] = make_relation_cell(500, 0, 0);  // the price is the base, 50
        g_characters[1].merit_influence = 10 * 10000 + 100;
    }
    void TearDown() override { headless::set_pump_callback(nullptr); }
};

TEST_F(DeskScreens, AProposalPaysInflOnlyForARaiseThatHappens) {
    // Chosen and agreed: the unit is raised, the Infl paid and the line logged.
    script({press(4, KEY_INPUT_RETURN), release(5, KEY_INPUT_RETURN), press(12, KEY_INPUT_RETURN),
            release(13, KEY_INPUT_RETURN)});
    EXPECT_EQ(show_call_up_screen(CASTLE, CALL_UP_MODE_ADVICE), 1);
    EXPECT_EQ(character_infl(g_characters[1]), 50);
    EXPECT_EQ(logged("剣兵新たに編成されました。"), 1);
    EXPECT_EQ(g_place_economy[CASTLE].garrison_units, 1);

    // The treasury is emptied while the question is open: the raise fails, the Infl comes
    // back, nothing is logged and the screen stays open until closed.
    clear_message_log();
    script({press(4, KEY_INPUT_RETURN),
            release(5, KEY_INPUT_RETURN),
            {10, [] { g_area_places[CASTLE].gold = 0; }},
            press(12, KEY_INPUT_RETURN),
            release(13, KEY_INPUT_RETURN),
            press(20, KEY_INPUT_E),
            release(21, KEY_INPUT_E)});
    EXPECT_EQ(show_call_up_screen(CASTLE, CALL_UP_MODE_ADVICE), 0);
    EXPECT_EQ(character_infl(g_characters[1]), 50);
    EXPECT_EQ(logged("新たに編成されました。"), 0);
    EXPECT_EQ(g_place_economy[CASTLE].garrison_units, 1);

    // A full unit table: nothing is asked and nothing paid.
    g_area_places[CASTLE].gold = 1000;
    for (int u = 1; u <= SOLDIER_UNIT_LAST; ++u)
        if (g_soldier_units[u].type_owner == 0) g_soldier_units[u].type_owner = 1;
    script({press(4, KEY_INPUT_RETURN), release(5, KEY_INPUT_RETURN), press(12, KEY_INPUT_E),
            release(13, KEY_INPUT_E)});
    EXPECT_EQ(show_call_up_screen(CASTLE, CALL_UP_MODE_ADVICE), 0);
    EXPECT_EQ(character_infl(g_characters[1]), 50);
    EXPECT_EQ(logged("これ以上兵を増やせません。"), 1);
    EXPECT_FALSE(headless::frame_limit_hit());
}

TEST_F(DeskScreens, TheCallUpScreenIsRefusedAtItsLimits) {
    const int flips = headless::flip_count();
    g_place_economy[CASTLE].garrison_units = 100;
    EXPECT_EQ(show_call_up_screen(CASTLE, CALL_UP_MODE_LORD), 0);
    EXPECT_EQ(logged("これ以上兵を増やせません。"), 1);
    g_place_economy[CASTLE].garrison_units = 0;
    set_place_call_up_capacity(CASTLE, 0);
    EXPECT_EQ(show_call_up_screen(CASTLE, CALL_UP_MODE_LORD), 0);
    EXPECT_EQ(logged("召集可能人数が０です。"), 1);
    EXPECT_EQ(headless::flip_count(), flips);  // no frame was drawn
}

TEST_F(DeskScreens, TheUnitScreensCharacterIsErasedOnEveryWayOut) {
    const int unit = create_soldier_unit(CASTLE, SWORD, UNIT_MODE_GARRISON);
    const DomainMenuContext context{CASTLE, LORD, 0, 0};
    ASSERT_EQ(made_characters(SWORD), 0);
    int while_open = 0;
    // The scene changes under the screen.
    script({{4, [&] { while_open = made_characters(SWORD); }}, {6, [] { g_scene = 0; }}});
    EXPECT_EQ(show_soldier_unit_screen(context, unit), 0);
    EXPECT_EQ(while_open, 1);
    EXPECT_EQ(made_characters(SWORD), 0);
    // Closed by E after a promotion: the character was remade from the new type.
    g_scene = SCENE_FIELD;
    script({press(4, KEY_INPUT_RETURN),
            release(5, KEY_INPUT_RETURN),
            press(12, KEY_INPUT_RETURN),
            release(13, KEY_INPUT_RETURN),
            {18, [&] { while_open = made_characters(VETERAN); }},
            press(20, KEY_INPUT_E),
            release(21, KEY_INPUT_E)});
    EXPECT_EQ(show_soldier_unit_screen(context, unit), 0);
    EXPECT_EQ(soldier_unit_type(g_soldier_units[unit]), VETERAN);
    EXPECT_EQ(while_open, 1);
    EXPECT_EQ(made_characters(SWORD) + made_characters(VETERAN), 0);
    // Dismissed: the unit is gone and the screen says so.
    script({press(4, KEY_INPUT_UP), release(5, KEY_INPUT_UP), press(12, KEY_INPUT_RETURN),
            release(13, KEY_INPUT_RETURN), press(20, KEY_INPUT_RETURN), release(21, KEY_INPUT_RETURN)});
    EXPECT_EQ(show_soldier_unit_screen(context, unit), 1);
    EXPECT_EQ(g_soldier_units[unit].type_owner, 0);
    EXPECT_EQ(made_characters(VETERAN), 0);
    // No free character row: the panels show an empty character and row 0 stays as it was.
    const int second = create_soldier_unit(CASTLE, SWORD, UNIT_MODE_GARRISON);
    for (int c = 1; c <= CHARACTER_LAST; ++c)
        if (g_characters[c].state == 0) g_characters[c].state = 1;
    g_characters[0].identity = 4242;
    script({press(4, KEY_INPUT_E), release(5, KEY_INPUT_E)});
    EXPECT_EQ(show_soldier_unit_screen(context, second), 0);
    EXPECT_EQ(g_characters[0].identity, 4242);
    EXPECT_FALSE(headless::frame_limit_hit());
}

}  // namespace
