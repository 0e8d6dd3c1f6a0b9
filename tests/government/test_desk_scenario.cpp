// On the sample world: the player, made lord of リーベの町, works at the desk of its hall (the
// command menu, its stand-ins, the call-up screen and troop management), then at the desk of
// a castle under siege; the two Infl questions and a pointer arrow on the field. Every
// screen is saved as a PNG under the build folder.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "field/model/allocators.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "field/scene/contact.h"
#include "field/scene/entering.h"
#include "field/scene/field_loop.h"
#include "field/scene/map_effects.h"
#include "government/call_up_list.h"
#include "government/domain_menu.h"
#include "government/infl_confirm.h"
#include "government/infl_price.h"
#include "government/soldier_units.h"
#include "government/store_lists.h"
#include "items/item_ops.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "state/talk.h"
#include "support/pump_script.h"
#include "support/sample_world.h"
#include "support/sample_world_field.h"

namespace {

using test_support::count_se;
using test_support::find_fixture;
using test_support::logged;
using test_support::PumpScript;

namespace fs = std::filesystem;

constexpr int TOWN = 52;  // リーベの町
constexpr int SWORDSMAN = 8;
constexpr int SWORDSMAN_NEXT = 40;
constexpr int HALL_KIND = 8;

// Input and checks by pump (one pump a frame), counted from install().

int count_garrison(int place) {
    int n = 0;
    for (int u = 1; u <= SOLDIER_UNIT_LAST; ++u)
        if (g_soldier_units[u].type_owner != 0 &&
            soldier_unit_owner(g_soldier_units[u]) == GARRISON_OWNER_BASE + place)
            ++n;
    return n;
}

int store_count(int place) {
    int n = 0;
    for (int i = 1; i <= ITEM_LAST_ROW; ++i)
        if (g_items[i].type != 0 && get_container_kind(g_items[i]) == CONTAINER_PLACE_STORE &&
            g_items[i].owner == place)
            ++n;
    return n;
}

// Stocks the place's store with every material of the type's equipment.
void stock_materials(int place, int unit_type) {
    MaterialListRecord list;
    collect_unit_type_materials(unit_type, list);
    for (const auto& e : list.entries) {
        if (e.item_type == 0) break;
        for (int n = 0; n < (e.count < 1 ? 1 : e.count); ++n)
            create_item(e.item_type, place, CREATE_ITEM_PLACE_STORE);
    }
}

// Makes the player the lord (job code post) of place and stands him beside the desk.
void stand_at_desk(int place, int post, int desk) {
    // He serves the place's ruler, so the ownership repairs keep him its lord.
    g_characters[1].superiors = g_area_places[place].ruler * 10000;
    g_characters[1].job = set_millions_part(g_characters[1].job, post);
    g_area_places[place].lord = 1;
    test_support::step_above(desk);
    g_area_places[place].lord = 1;
    g_characters[1].job = set_millions_part(g_characters[1].job, post);
}

class DeskScenario : public test_support::SampleWorldField {};

TEST_F(DeskScenario, TheLordWorksAtHisDesks) {
    // ---- the town: its hall, its desk and its official
    int hall = 0;
    for (int i = 1; i <= INTERIOR_LAST && hall == 0; ++i)
        if (g_interiors[i].parent == TOWN && g_interiors[i].building_kind == HALL_KIND) hall = i;
    ASSERT_GT(hall, 0);
    const int town_desk = find_fixture(1016000, MAP_KIND_INTERIOR, hall);
    ASSERT_GT(town_desk, 0);
    stand_at_desk(TOWN, JOB_LORD, town_desk);
    const int official = find_hall_official(IDENTITY_TOWN_OFFICIAL);
    ASSERT_GT(official, 0) << "entering the hall posts its official";

    // The treasury and the store, and a garrison of none.
    PlaceRecord& town = g_area_places[TOWN];
    town.gold = 100000;
    set_place_resource(TOWN, 40);
    set_place_call_up_capacity(TOWN, 3);
    for (int v : {PLACE_VALUE_INDUSTRY, PLACE_VALUE_MAGIC, PLACE_VALUE_COMMERCE, PLACE_VALUE_MEDICINE})
        set_place_value(TOWN, v, 9000);
    set_place_value(TOWN, PLACE_VALUE_SOLDIER_LEVEL, 800);  // whole SLv 8
    for (int u = 1; u <= SOLDIER_UNIT_LAST; ++u)
        if (g_soldier_units[u].type_owner != 0 &&
            soldier_unit_owner(g_soldier_units[u]) == GARRISON_OWNER_BASE + TOWN)
            delete_soldier_unit(u);
    for (int i = 1; i <= ITEM_LAST_ROW; ++i)
        if (g_items[i].type != 0 && get_container_kind(g_items[i]) == CONTAINER_PLACE_STORE &&
            g_items[i].owner == TOWN)
            delete_item(i);
    stock_materials(TOWN, SWORDSMAN);  // the next type's materials come before the promotion
    rebuild_place_stores();

    // Where 剣兵 and a type short of materials stand in the list.
    static CallUpEntry list[CALL_UP_LIST_ENTRIES];
    CallUpPager pager{0, 0};
    build_call_up_list(TOWN, list, pager);
    int sword_row = -1, short_row = -1;
    for (int i = 0; i < CALL_UP_PAGE_ROWS; ++i) {
        if (list[i].unit_type == SWORDSMAN) sword_row = i;
        if (short_row < 0 && list[i].unit_type != 0 && list[i].disabled == 1) short_row = i;
    }
    ASSERT_GE(sword_row, 0);
    ASSERT_GE(short_row, 0) << "a type whose materials are missing is listed disabled";
    for (int i = 1; list[i].unit_type != 0; ++i)
        EXPECT_LE(g_unit_types[list[i - 1].unit_type].level, g_unit_types[list[i].unit_type].level) << i;
    ASSERT_EQ(sword_row, 0);
    EXPECT_EQ(list[sword_row].disabled, 0);

    clear_message_log();
    headless::clear_sound_calls();
    const int gold = town.gold;
    const int stock = store_count(TOWN);
    int refused_greyed = 0;
    int stand_in_opened = 0;
    int raised = 0;

    PumpScript s;
    s.shot(out_ / "desk_town_menu.png");
    // "任命", "領地" and 援助 of 外交 are greyed for a lord: refused.
    s.key(KEY_INPUT_RIGHT)
        .keys(KEY_INPUT_DOWN, 2)
        .key(KEY_INPUT_RETURN)
        .key(KEY_INPUT_DOWN)
        .key(KEY_INPUT_RETURN);
    s.key(KEY_INPUT_RIGHT).key(KEY_INPUT_RETURN);
    s.call([&] { refused_greyed = count_se(SE_REFUSED); });
    // Back to 内政 ("魔法"), down past "動員" onto "商業", whose order screen opens; E closes
    // it (the one cancel so far) and the menu stays.
    s.keys(KEY_INPUT_LEFT, 2).keys(KEY_INPUT_DOWN, 4).key(KEY_INPUT_RETURN, 8).key(KEY_INPUT_E, 8);
    s.call([&] { stand_in_opened = count_se(SE_CANCEL); });
    // Left from 内政 reaches 軍事: "召集" below "出陣".
    s.key(KEY_INPUT_LEFT).key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 8);
    s.keys(KEY_INPUT_DOWN, short_row - sword_row).shot(out_ / "desk_call_up.png");
    s.keys(KEY_INPUT_UP, short_row - sword_row).key(KEY_INPUT_RETURN, 8).key(KEY_INPUT_RETURN, 8);
    s.call([&] { raised = count_garrison(TOWN); });
    s.key(KEY_INPUT_E, 8);
    // "整兵": the raised unit, lowered to level 3 to be trained, and the materials of 上級剣兵.
    s.call([&] {
        stock_materials(TOWN, SWORDSMAN_NEXT);
        for (int u = 1; u <= SOLDIER_UNIT_LAST; ++u)
            if (soldier_unit_owner(g_soldier_units[u]) == GARRISON_OWNER_BASE + TOWN)
                g_soldier_units[u].condition = set_soldier_unit_level(g_soldier_units[u].condition, 3);
    });
    s.key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 8).key(KEY_INPUT_RETURN, 8);
    s.shot(out_ / "desk_unit_promote.png");
    s.key(KEY_INPUT_DOWN).shot(out_ / "desk_unit_train.png");
    s.key(KEY_INPUT_RETURN, 8).key(KEY_INPUT_RETURN, 8);                    // trained
    s.key(KEY_INPUT_UP).key(KEY_INPUT_RETURN, 8).key(KEY_INPUT_RETURN, 8);  // promoted
    s.shot(out_ / "desk_unit_promoted.png");
    s.keys(KEY_INPUT_DOWN, 2).key(KEY_INPUT_RETURN, 8).key(KEY_INPUT_RETURN, 12);  // dismissed
    // Back in the menu: the lord loses his post and the menu closes by itself.
    s.call([] { g_characters[1].job = set_millions_part(g_characters[1].job, 0); }, 10);
    int trained_level = 0, promoted_type = 0;
    int unit_seen = 0;
    // Watch the unit while the screens run: its level after training, its type after promotion.
    s.install();
    auto scripted = s.events;
    const int base = headless::pump_count();
    headless::set_pump_callback([&, scripted, base](int absolute, int) {
        for (const auto& e : scripted)
            if (e.first == absolute - base) e.second();
        for (int u = 1; u <= SOLDIER_UNIT_LAST; ++u) {
            if (g_soldier_units[u].type_owner == 0 ||
                soldier_unit_owner(g_soldier_units[u]) != GARRISON_OWNER_BASE + TOWN)
                continue;
            unit_seen = u;
            if (soldier_unit_type(g_soldier_units[u]) == SWORDSMAN &&
                soldier_unit_level(g_soldier_units[u]) == 8)
                trained_level = 8;
            promoted_type = soldier_unit_type(g_soldier_units[u]);
        }
    });
    ASSERT_EQ(use_map_object(1, town_desk, 0), 1);
    headless::set_pump_callback(nullptr);
    EXPECT_FALSE(headless::frame_limit_hit());

    EXPECT_EQ(refused_greyed, 3);
    EXPECT_EQ(stand_in_opened, 1);
    EXPECT_EQ(raised, 1);
    EXPECT_GT(unit_seen, 0);
    // 3 x 40 for 剣兵, 40 / 5 for its training (level 3 -> SLv 8), 120 for 上級剣兵.
    EXPECT_EQ(town.gold, gold - 120 - 8 - 120);
    EXPECT_EQ(get_place_resource(TOWN), 40 - 10 - 5 - 5);
    EXPECT_EQ(get_place_call_up_capacity(TOWN), 2);
    EXPECT_EQ(trained_level, 8);
    EXPECT_EQ(promoted_type, SWORDSMAN_NEXT);
    EXPECT_GT(stock, 0);
    EXPECT_EQ(store_count(TOWN), 0);  // the materials of both are gone
    EXPECT_EQ(count_garrison(TOWN), 0);
    EXPECT_EQ(logged("兵がいません"), 1);
    EXPECT_EQ(count_se(79), 1);
    EXPECT_EQ(g_lord_menu_open, 0);

    // ---- a castle under siege
    int castle = 0, palace = 0, castle_desk = 0;
    for (int p = 50; p <= 299 && castle == 0; ++p) {
        if (g_area_places[p].kind != PLACE_KIND_SETTLEMENT) continue;
        const int desk = find_fixture(1015000, MAP_KIND_AREA, p);
        if (desk == 0) continue;
        castle = g_area_places[p].parent;
        palace = p;
        castle_desk = desk;
    }
    ASSERT_GT(castle_desk, 0);
    ASSERT_EQ(g_area_places[castle].kind, PLACE_KIND_CASTLE);
    g_area_places[TOWN].lord = 0;
    stand_at_desk(castle, JOB_CASTLE_LORD, castle_desk);
    ASSERT_EQ(get_location_place(g_characters[1].location), castle) << palace;
    const int castle_official = find_hall_official(10019);
    ASSERT_GT(castle_official, 0);
    g_place_economy[castle].under_siege = 1;
    headless::clear_sound_calls();
    clear_message_log();
    int sigh_lifetime = 0, refused = 0, sortie_opened = 0;
    PumpScript c;
    c.call([&] {
        for (int row = 1; row < SPEECH_BUBBLE_ROWS; ++row)
            if (g_speech_bubbles[row].speaker == 1) sigh_lifetime = g_speech_bubbles[row].lifetime;
    });
    c.at = 30;
    c.key(KEY_INPUT_DOWN).shot(out_ / "desk_castle_siege.png");
    c.key(KEY_INPUT_RETURN)
        .key(KEY_INPUT_RIGHT)
        .key(KEY_INPUT_RETURN)
        .key(KEY_INPUT_RIGHT)
        .key(KEY_INPUT_RETURN);
    c.key(KEY_INPUT_RIGHT).key(KEY_INPUT_RETURN).key(KEY_INPUT_RIGHT).key(KEY_INPUT_UP).key(KEY_INPUT_RETURN);
    c.call([&] {
        refused = count_se(SE_REFUSED);
        // The sortie set-up is open: its leader row is lit white for the keys.
        sortie_opened = headless::back_pixel(150, 137) == 0xFFFFFFu ? 1 : 0;
    });
    c.shot(out_ / "desk_castle_sortie.png").key(KEY_INPUT_ESCAPE, 8);
    c.install();
    ASSERT_EQ(use_map_object(1, castle_desk, 0), 1);
    headless::set_pump_callback(nullptr);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(sigh_lifetime, CASTLE_SIGH_LIFETIME);
    EXPECT_EQ(refused, 4);  // 農業, 人材, 勧告 and 売買 under siege
    EXPECT_EQ(sortie_opened, 1);
    EXPECT_EQ(g_characters[castle_official].activity_target, CASTLE_OFFICIAL_POST_CELL);
    EXPECT_EQ(g_lord_menu_open, 0);
    g_close_menus = 0;

    // ---- the two Infl questions
    g_characters[1].merit_influence = 777 * 10000 + 30;
    PumpScript a;
    a.at = 6;
    a.shot(out_ / "desk_infl_advice.png").key(KEY_INPUT_RETURN);
    a.install();
    EXPECT_EQ(ask_infl_confirm("この兵科を編成するよう進言を行いますか？", 80, INFL_MODE_ADVICE), 1);
    EXPECT_EQ(character_infl(g_characters[1]), 0);
    EXPECT_EQ(character_achiev(g_characters[1]), 777);
    g_characters[1].merit_influence = 777 * 10000 + 300;
    PumpScript o;
    o.at = 6;
    o.shot(out_ / "desk_infl_order.png").key(KEY_INPUT_RETURN);
    o.install();
    EXPECT_EQ(ask_infl_confirm("この命令を受けますか？", 100, INFL_MODE_ORDER), 1);
    EXPECT_EQ(character_infl(g_characters[1]), 300);
    headless::set_pump_callback(nullptr);

    // ---- a pointer arrow over the player on the castle's palace map
    const int slot = alloc_map_effect();
    ASSERT_GT(slot, 0);
    MapEffectRecord& arrow = g_map_effects[slot];
    arrow.kind = 5;
    arrow.alpha = 255;
    arrow.layer = 2;
    int map = 0, kind = 0, cell = 0;
    decode_location(g_characters[1].location, map, kind, cell);
    arrow.x = cell % AREA_MAP_WIDTH * 32;
    arrow.y = cell / AREA_MAP_WIDTH * 32 - 132;  // the arrow's point just above the walker's head
    for (int f = 0; f < 12; ++f) {
        draw_scene_background();
        draw_map_effects(arrow.layer, 0);
        ScreenFlip();
    }
    headless::save_back_png((out_ / "desk_pointer_arrow.png").string().c_str());
}

}  // namespace
