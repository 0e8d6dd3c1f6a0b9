// On the sample world: the player, lord of リーベの町, composes a sortie on the set-up screen
// with its automatic set-up and orders it; 19 Resource refuses 出陣 in both modes; then, as
// a ruler, he opens the diplomacy screen. The screens are saved as PNGs under the build folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "campaigns/diplomacy.h"
#include "campaigns/diplomacy_lists.h"
#include "campaigns/diplomacy_screen.h"
#include "campaigns/sortie_setup.h"
#include "characters/place_staff.h"
#include "field/model/places.h"
#include "government/domain_menu.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/run_state.h"
#include "shell/message_log.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/location_code.h"
#include "state/talk.h"
#include "support/pump_script.h"
#include "support/sample_world.h"
#include "support/sample_world_field.h"

namespace {

using test_support::count_se;
using test_support::logged;
using test_support::PumpScript;

namespace fs = std::filesystem;

constexpr int TOWN = 52;      // リーベの町
constexpr int KING = 30;      // アルベルト
constexpr int HALL_KIND = 8;  // building kind of a town hall

class CommandWorld : public test_support::SampleWorldField {
  protected:
    void SetUp() override {
        SampleWorldField::SetUp();
        g_close_menus = 0;
        clear_message_log();
    }
    void TearDown() override {
        g_close_menus = 0;
        SampleWorldField::TearDown();
    }
};

TEST_F(CommandWorld, TheLordSetsOutAndTheRulerOpensDiplomacy) {
    // The player is the lord of the town and stands in it.
    g_characters[1].superiors = g_area_places[TOWN].ruler * 10000;
    g_characters[1].job = set_millions_part(g_characters[1].job, JOB_LORD);
    g_area_places[TOWN].lord = 1;
    g_characters[1].location = make_location(MAP_KIND_AREA, 30 * AREA_MAP_WIDTH + 30, TOWN);
    g_area_places[TOWN].gold = 500000;
    int garrison = 0;
    for (int u = 1; u <= SOLDIER_UNIT_LAST; ++u)
        if (g_soldier_units[u].type_owner > 0 &&
            soldier_unit_owner(g_soldier_units[u]) == GARRISON_OWNER_BASE + TOWN &&
            g_soldier_units[u].division_leader / 10000 == 0 && g_soldier_units[u].condition / 1000000 >= 50)
            ++garrison;
    ASSERT_GT(garrison, 0) << "the town has a garrison";
    // The town hall's staff is posted as when the lord enters the hall to use its desk, so
    // that its official speaks on the screens.
    int hall = 0;
    for (int i = 1; i <= INTERIOR_LAST && hall == 0; ++i)
        if (g_interiors[i].parent == TOWN && g_interiors[i].building_kind == HALL_KIND) hall = i;
    ASSERT_GT(hall, 0);
    post_place_staff(make_location(MAP_KIND_INTERIOR, 0, hall));
    const int official = find_hall_official(IDENTITY_TOWN_OFFICIAL);
    ASSERT_GT(official, 0) << "the hall has its official";

    // 19 Resource: 出陣 only refuses, as a sortie and as a transport.
    set_place_resource(TOWN, 19);
    for (int mode : {0, 1}) {
        headless::clear_sound_calls();
        PumpScript s;
        s.key(KEY_INPUT_V).key(KEY_INPUT_RETURN, 10);
        s.shot(out_ / (mode == 0 ? "command_sortie_setup.png" : "command_transport_setup.png"));
        s.key(KEY_INPUT_UP).key(KEY_INPUT_RETURN).key(KEY_INPUT_E);
        s.install();
        EXPECT_EQ(show_sortie_setup(TOWN, official, mode, 0), 0);
        EXPECT_FALSE(headless::frame_limit_hit());
        EXPECT_EQ(count_se(SE_REFUSED), 1) << mode;
    }

    // With Resource: the automatic set-up leads the player's own division, and the order
    // makes his leader row with the garrison promised to him.
    set_place_resource(TOWN, 100);
    PumpScript s;
    s.key(KEY_INPUT_V).key(KEY_INPUT_RETURN, 10);
    s.key(KEY_INPUT_UP).key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_RETURN, 10);
    s.install();
    EXPECT_EQ(show_sortie_setup(TOWN, official, 0, 0), 0);
    EXPECT_FALSE(headless::frame_limit_hit());
    const int row = g_characters[1].task;
    ASSERT_GT(row, 0);
    EXPECT_EQ(g_tasks[row].code / 1000000, TASK_KIND_DIVISION_LEADER);
    EXPECT_EQ(g_tasks[row].members[0], 1);
    int promised = 0;
    for (int u = 1; u <= SOLDIER_UNIT_LAST; ++u)
        if (g_soldier_units[u].type_owner > 0 && g_soldier_units[u].division_leader / 10000 == 1) ++promised;
    const int expected = garrison < max_division_units(1) ? garrison : max_division_units(1);
    EXPECT_EQ(promised, expected);
    EXPECT_EQ(get_place_resource(TOWN), 80);

    // As a ruler: the alliance list greys allies and enemies; a target is chosen and shown.
    g_characters[1].superiors = 0;
    g_characters[1].job = set_millions_part(g_characters[1].job, JOB_MONARCH);
    g_area_places[TOWN].ruler = 1;
    const DomainMenuContext context{TOWN, 1, official, MAP_KIND_AREA};
    PumpScript d;
    d.key(KEY_INPUT_RETURN, 10).shot(out_ / "command_diplomacy_targets.png").key(KEY_INPUT_RETURN, 10);
    d.shot(out_ / "command_diplomacy.png").key(KEY_INPUT_E);
    d.install();
    show_diplomacy_screen(context, PROPOSAL_ALLIANCE);
    EXPECT_FALSE(headless::frame_limit_hit());

    // The official's view toward アルベルト, judged for the unnamed officer: war is sure (99),
    // a gift to a ruler who hates the giver fails (101), and some affinity gives a chance
    // between (100).
    ListEntry items[GIFT_ITEM_CAPACITY + 1];
    ASSERT_GT(list_store_gift_items(items, TOWN), 0) << "the town store holds an item to give";
    const int item = items[0].id;
    const int gift = GIFT_ITEM_BASE + item;
    int disabled = -1;
    EXPECT_EQ(decide_diplomacy_situation(TOWN, 1, KING, 0, 0, PROPOSAL_WAR, &disabled), 99);
    EXPECT_EQ(disabled, 0);
    g_relations[1][KING] = make_relation_cell(0, 0, 0);
    EXPECT_EQ(decide_diplomacy_situation(TOWN, 1, KING, 0, gift, PROPOSAL_GIFT, &disabled), 101);
    EXPECT_EQ(disabled, 0);
    int between = 0;
    for (int w = 0; w <= 1000 && between == 0; w += 5) {
        g_relations[1][KING] = make_relation_cell(w, 0, 0);
        if (decide_diplomacy_situation(TOWN, 1, KING, 0, gift, PROPOSAL_GIFT, nullptr) == 100) between = w;
    }
    EXPECT_GT(between, 0) << "some affinity gives a chance between 1 and 99";

    // 進物 sent with the store's first item by 士官某: the item leaves the store with him.
    PumpScript g;
    g.key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_RETURN, 10);                      // 対象: the first ruler
    g.keys(KEY_INPUT_RIGHT, 2).key(KEY_INPUT_RETURN, 10);                       // 贈物
    g.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_RETURN, 10);  // アイテム, the first
    g.shot(out_ / "command_diplomacy_gift.png");
    g.key(KEY_INPUT_RIGHT).key(KEY_INPUT_RETURN, 10).key(KEY_INPUT_E);  // 決定
    g.install();
    headless::clear_sound_calls();
    show_diplomacy_screen(context, PROPOSAL_GIFT);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(count_se(SE_REFUSED), 0);
    EXPECT_EQ(logged("士官某に命令を出しました。"), 1);
    ListEntry left[GIFT_ITEM_CAPACITY + 1];
    list_store_gift_items(left, TOWN);
    EXPECT_NE(left[0].id, item) << "the given item is no longer offered";
}

}  // namespace
