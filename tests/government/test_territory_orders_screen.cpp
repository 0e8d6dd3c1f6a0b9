// The territory management screen's dismissal, seat move and back buttons, with places
// picked on the world map of a small world whose castles and towns have pins.
#include <cstring>
#include <utility>

#include "economy_fixture.h"
#include "orders_fixture.h"
#include "field/model/location.h"
#include "field/scene/field_menus.h"
#include "government/lord_orders.h"
#include "government/territory_management.h"
#include "kit.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/vocabulary.h"
#include "state/location_code.h"
#include "state/talk.h"
#include "support/pump_script.h"

using namespace economy_test;

namespace {

using test_support::PumpScript;

constexpr int KING = 1;  // the player
constexpr int OFFICIAL = 2;
constexpr int LORD = 3;
constexpr int HELD = CASTLE + 1;

class TerritoryOrdersScreen : public EconomyWorld {
  protected:
    void SetUp() override {
        EconomyWorld::SetUp();
        start_field_screens(KING);
        std::memset(g_world_cells, 0, sizeof g_world_cells);
        g_world_map_view[0] = g_world_map_view[1] = -1;
        make_place(CASTLE, PLACE_KIND_CASTLE, KING, KING, 2);
        make_place(TOWN, PLACE_KIND_TOWN, KING, LORD, 1);
        make_place(HELD, PLACE_KIND_CASTLE, KING, KING, 1);
        std::strcpy(g_place_names[HELD], "Held");
        pin(CASTLE, 200);
        pin(TOWN, 400);
        pin(HELD, 600);
        make_character(KING, JOB_MONARCH, 0, CASTLE);
        g_characters[KING].rank = RANK_KING * 1000000;
        make_character(OFFICIAL, 0, 0, CASTLE);
        g_characters[OFFICIAL].kind = CHARACTER_KIND_TEMPORARY;
        make_character(LORD, JOB_CASTLE_LORD, KING, TOWN);
        g_characters[LORD].rank = RANK_EARL * 1000000;
        const char* names[] = {"", "King", "Scribe", "Lorenz"};
        for (int c = 1; c <= 3; ++c) {
            std::strcpy(g_character_names[c], names[c]);
            g_character_stats[c].current_hp = 10;
        }
        for (int a = 1; a <= 3; ++a)
            for (int b = 1; b <= 3; ++b) g_relations[a][b] = 500 * 1000000;
    }
    void TearDown() override {
        headless::set_pump_callback(nullptr);
        headless::set_frame_limit(0);
    }
    // A known place on world cell (column, 300) whose entrance leads into it.
    static void pin(int place, int column) {
        const int cell = 300 * WORLD_MAP_WIDTH + column;
        g_area_places[place].site = cell;
        g_area_places[place].flags = 10000;
        g_world_cells[cell].link = make_location(MAP_KIND_AREA, 100, place);
    }
    // Clicks the label of a place's pin on the chooser.
    static void pick(PumpScript& s, int place) {
        const int x = g_area_places[place].site % WORLD_MAP_WIDTH;
        const int y = g_area_places[place].site / WORLD_MAP_WIDTH + 20;
        s.call(
            [x, y] {
                headless::set_mouse(x, y, 0);
                g_mouse_idle = 0;
            },
            6);
        s.click(x, y);
        s.at += 12;
    }
    // Plays the screen: the button `right_presses` steps to the right, HELD picked on the map,
    // はい, then E.
    static void pick_held_and_confirm(int right_presses) {
        PumpScript s;
        s.keys(KEY_INPUT_RIGHT, right_presses).key(KEY_INPUT_RETURN, 20);
        pick(s, HELD);
        s.call([] { g_mouse_idle = 1; });
        s.key(KEY_INPUT_RETURN, 30);  // はい
        s.key(KEY_INPUT_E, 20);
        play(s);
    }
    static void play(PumpScript& s) {
        s.install();
        g_mouse_idle = 1;
        show_territory_management_screen(OFFICIAL);
        EXPECT_FALSE(headless::frame_limit_hit());
        headless::set_pump_callback(nullptr);
        headless::set_frame_limit(0);
    }
};

TEST_F(TerritoryOrdersScreen, DismissalAndSeatMoveArePickedOnTheMap) {
    // 解任: the town's lord, "この領主を解任しますか？" はい; the screen stays open.
    {
        PumpScript s;
        s.key(KEY_INPUT_RIGHT).key(KEY_INPUT_RETURN, 20);
        pick(s, TOWN);
        s.call([] { g_mouse_idle = 1; });
        s.key(KEY_INPUT_RETURN, 30);  // はい
        s.key(KEY_INPUT_E, 20);
        play(s);
    }
    EXPECT_EQ(g_area_places[TOWN].lord, KING);
    EXPECT_EQ(logged("Lorenzの領主の職から解任しました。"), 1);

    // 移転: the town's lord, given his post back, into the castle the king holds: the town
    // passes to the king. The first chooser then opens again and is closed.
    g_area_places[TOWN].lord = LORD;
    g_characters[LORD].job = JOB_CASTLE_LORD * 1000000;
    {
        PumpScript s;
        s.keys(KEY_INPUT_RIGHT, 4).key(KEY_INPUT_RETURN, 20);
        pick(s, TOWN);
        pick(s, HELD);
        s.call([] { g_mouse_idle = 1; });
        s.key(KEY_INPUT_RETURN, 30);  // はい
        s.key(KEY_INPUT_E, 20);       // the first chooser again
        s.key(KEY_INPUT_E, 20);
        play(s);
    }
    EXPECT_EQ(g_area_places[HELD].lord, LORD);
    EXPECT_EQ(g_area_places[TOWN].lord, KING);

    // 戻る leaves at once.
    PumpScript s;
    s.keys(KEY_INPUT_RIGHT, 6).key(KEY_INPUT_RETURN, 20);
    play(s);
    EXPECT_EQ(g_close_menus, 0);
}

TEST_F(TerritoryOrdersScreen, ConfiscationGrantAndReturnArePickedOnTheMap) {
    // 没収 by the king: a castle his corps leader holds besides his seat.
    g_characters[LORD].job = JOB_CORPS_LEADER * 1000000;
    g_area_places[HELD].lord = LORD;
    pick_held_and_confirm(3);
    EXPECT_EQ(g_area_places[HELD].lord, KING);
    EXPECT_EQ(logged("Heldを直轄領にしました。"), 1);

    // 付与 by the king: the held castle, then the corps leader from the list.
    {
        PumpScript s;
        s.keys(KEY_INPUT_RIGHT, 2).key(KEY_INPUT_RETURN, 20);
        pick(s, HELD);
        s.call([] { g_mouse_idle = 1; });
        s.key(KEY_INPUT_RETURN, 20);  // Lorenz
        s.key(KEY_INPUT_RETURN, 30);  // はい
        s.key(KEY_INPUT_E, 20);       // the chooser again
        s.key(KEY_INPUT_E, 20);
        play(s);
    }
    EXPECT_EQ(g_area_places[HELD].lord, LORD);
    EXPECT_EQ(logged("HeldをLorenzに与えました。"), 1);

    // 返上 by the corps leader: the same castle back to the king.
    g_player = LORD;
    pick_held_and_confirm(2);
    EXPECT_EQ(g_area_places[HELD].lord, KING);
    EXPECT_EQ(logged("Heldを君主に返還しました。"), 1);
}

}  // namespace
