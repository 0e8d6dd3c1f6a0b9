// The workshop's choosers on the sample world, driven through their loops with scripted keys:
// who works ("キャラ選択"), which item (own items, Tab to the shared bag) and, for the
// territory, which piece of the store, for the ability transfer and the enhancement. The
// screens are saved as PNGs under the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <vector>
#include <string>

#include "characters/derived_stats.h"
#include "government/store_lists.h"
#include "items/ability_transfer.h"
#include "items/enhancement.h"
#include "items/item_ops.h"
#include "items/item_tables.h"
#include "items/own_items.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/master.h"
#include "party_menu_point.h"
#include "support/pump_script.h"
#include "support/sample_world.h"
#include "town_screens_fixture.h"

namespace {

constexpr int TOWN = 52;      // リーベの町
constexpr int MEMBER = 2990;  // a free row of the sample world
constexpr int SWORD = 1, HERB = 4, RING = 60;

using test_support::count_se;
using test_support::PumpScript;

class WorkshopChoosers : public items_test::EmptyHandedInTown {
  protected:
    static void add_member() { items_test::add_bare_member(MEMBER, "ミナ"); }
    // A settled piece in the party's shared bag.
    static int bag_item(int type) {
        const int item = create_item(type, 1, CREATE_ITEM_SHARED_BAG);
        if (item > 0) set_item_settled(g_items[item], 1);
        return item;
    }
};

// "キャラ選択" picks the member as the magician: the HP bonus of a ring in the shared bag moves
// onto the player's own sword only because the member has the magic level the player lacks.
// "決定" refuses while the Gold is short; the menu stays after the screen until it is cancelled.
TEST_F(WorkshopChoosers, TheMakerMenuAndTheBagViewLeadToATransferByTheChosenMember) {
    add_member();
    const int sword = create_item(SWORD, 1, CREATE_ITEM_OWN);
    const int ring = bag_item(RING);
    const int herb = bag_item(HERB);  // not equipment: greyed in the bag view
    ASSERT_GT(sword, 0);
    ASSERT_GT(ring, 0);
    ASSERT_GT(herb, 0);
    g_items[ring].bonus_hp = 50;  // level 10, 400 Gold in party mode
    g_character_growth[1][SKILL_MAGIC] = 0;
    g_character_growth[MEMBER][SKILL_MAGIC] = 10 * 100;
    g_characters[1].gold = 399;
    const int member_magic = g_character_growth[MEMBER][SKILL_MAGIC];

    PumpScript script;
    script.shot(shot("transfer_maker_menu.png")).key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12);
    // "ベース": the own items list, the sword first.
    script.key(KEY_INPUT_RETURN, 12).shot(shot("transfer_base_list.png")).key(KEY_INPUT_RETURN, 12);
    // "付与元": Tab to the bag, where the ring is open and the herb greyed.
    script.key(KEY_INPUT_RIGHT).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_TAB, 12);
    script.shot(shot("transfer_source_bag.png")).key(KEY_INPUT_RETURN, 12);
    // "能力": HP+50; "決定" is refused with 399 Gold, then asks and はい with 400.
    script.key(KEY_INPUT_RIGHT).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);
    script.key(KEY_INPUT_RIGHT).shot(shot("transfer_short_of_gold.png")).key(KEY_INPUT_RETURN, 12);
    script.call([] { g_characters[1].gold = 400; });
    script.key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12).shot(shot("transfer_done.png"));
    // E leaves the screen, the menu shows again, E cancels it.
    script.key(KEY_INPUT_E, 12).key(KEY_INPUT_E, 12);
    test_support::start_keyboard_script(script);
    headless::clear_sound_calls();
    choose_transfer_maker();
    EXPECT_FALSE(headless::frame_limit_hit());

    EXPECT_EQ(g_items[sword].bonus_hp, 50);
    EXPECT_EQ(g_items[ring].type, 0);
    EXPECT_EQ(g_items[herb].type, HERB);
    EXPECT_EQ(g_characters[1].gold, 0);
    EXPECT_GT(g_character_growth[MEMBER][SKILL_MAGIC], member_magic);
    EXPECT_EQ(g_character_growth[1][SKILL_MAGIC], 0);
    EXPECT_EQ(count_se(SE_REFUSED), 1);
    EXPECT_EQ(test_support::logged("を付与しました。"), 1);
}

// Alone, the player is his own magician and the screen opens at once; a source picked for one
// base is dropped when a new base cannot take anything from it; ESC closes every menu.
TEST_F(WorkshopChoosers, AloneThePlayerWorksHimselfAndANewBaseDropsAnUnfitSource) {
    const int sword = create_item(SWORD, 1, CREATE_ITEM_OWN);
    const int ring = create_item(RING, 1, CREATE_ITEM_OWN);
    ASSERT_GT(sword, 0);
    ASSERT_GT(ring, 0);
    // The ring's only property is a trait weapons may carry: it fits the sword, not itself a
    // ring base.
    g_items[ring].bonus_hp = 0;
    g_items[ring].resist_values = 0;
    g_items[ring].attack_types = 0;
    g_items[ring].extra_effect = 0;
    constexpr int TRAIT = 7;
    const int saved_rule = g_trait_types[TRAIT].equip_rule;
    g_trait_types[TRAIT].equip_rule = 2;
    g_items[ring].traits_art = TRAIT * 1000000;
    const int other_ring = create_item(RING, 1, CREATE_ITEM_OWN);
    ASSERT_GT(other_ring, 0);
    g_items[other_ring].traits_art = 0;
    ASSERT_EQ(can_transfer_from(sword, ring), 1);
    ASSERT_EQ(can_transfer_from(other_ring, ring), 0);
    sort_own_items(1);
    // The own list in kind order: the sword, then the two rings.
    const int first_ring = g_character_items[1].own[1];
    const int second_ring = g_character_items[1].own[2];
    ASSERT_TRUE((first_ring == ring && second_ring == other_ring) ||
                (first_ring == other_ring && second_ring == ring));

    PumpScript script;
    // "ベース": the sword; "付与元": the trait ring (the sword itself is greyed).
    script.key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);
    script.key(KEY_INPUT_RIGHT).key(KEY_INPUT_RETURN, 12);
    script.keys(KEY_INPUT_DOWN, first_ring == ring ? 1 : 2).key(KEY_INPUT_RETURN, 12);
    script.shot(shot("transfer_trait_source.png"));
    // "ベース" again: the other ring, which cannot take the trait; the source goes.
    script.key(KEY_INPUT_LEFT).key(KEY_INPUT_RETURN, 12);
    script.keys(KEY_INPUT_DOWN, first_ring == other_ring ? 1 : 2).key(KEY_INPUT_RETURN, 12);
    script.shot(shot("transfer_source_dropped.png"));
    script.key(KEY_INPUT_ESCAPE, 12);
    test_support::start_keyboard_script(script);
    headless::clear_sound_calls();
    g_close_menus = 0;
    choose_transfer_maker();
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(g_close_menus, 1);
    g_close_menus = 0;
    g_trait_types[TRAIT].equip_rule = saved_rule;
    EXPECT_EQ(g_items[ring].type, RING);
    EXPECT_EQ(g_items[sword].traits_art, 0);
    EXPECT_EQ(count_se(SE_REFUSED), 0);
}

// The transfer screen by the pointer, opened with its base and source: a click on "能力"
// opens the popup, a click on "決定" asks, "ALL" of the player panel opens the message log
// with the transfer's line, and a right click leaves.
TEST_F(WorkshopChoosers, TheTransferScreenByThePointer) {
    const int sword = create_item(SWORD, 1, CREATE_ITEM_OWN);
    const int ring = create_item(RING, 1, CREATE_ITEM_OWN);
    ASSERT_GT(sword, 0);
    ASSERT_GT(ring, 0);
    g_items[ring].bonus_mp = 20;  // MP+20: level 10, 400 Gold in party mode
    g_character_growth[1][SKILL_MAGIC] = 10 * 100;
    g_characters[1].gold = 400;
    PumpScript script;
    script.click(546, 444).away().key(KEY_INPUT_RETURN, 12);  // "能力": MP+20
    script.click(621, 444).away().key(KEY_INPUT_RETURN, 12);  // "決定", はい
    script.click(832, 664).away().shot(shot("transfer_message_log.png")).key(KEY_INPUT_E, 12);
    script.call([] { headless::set_mouse(300, 600, MOUSE_INPUT_RIGHT); });
    script.call([] { headless::set_mouse(300, 600, 0); }, 8);
    test_support::start_keyboard_script(script);
    headless::clear_sound_calls();
    run_ability_transfer_screen(1, 1, TRANSFER_MODE_PARTY, sword, ring);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(g_items[sword].bonus_mp, 20);
    EXPECT_EQ(g_characters[1].gold, 0);
    EXPECT_EQ(test_support::logged("ＭＰ＋20を付与しました。"), 1);
    EXPECT_EQ(count_se(SE_CANCEL), 2);  // the log closed by E, the screen by the right click
    EXPECT_EQ(g_close_menus, 0);
}

// The enhancement's maker menu, then Tab to the shared bag and a step of WAT on a sword there
// by the member; the list shows again after the screen until it is cancelled.
TEST_F(WorkshopChoosers, EnhancementByTheChosenMemberOfAPieceInTheBag) {
    add_member();
    const int sword = bag_item(SWORD);
    ASSERT_GT(sword, 0);
    g_items[sword].level = std::max(1, millions_part(g_items[sword].level)) * 1000000;
    g_characters[1].gold = 100000;
    g_character_growth[MEMBER][SKILL_SMITHING] = 10 * 100;  // below his cap
    int cost = 0, material = 0, limit = 0;
    get_enhancement_terms(sword, 1, MEMBER, ENHANCE_PARTY, cost, material, limit);
    if (material > 0) {
        ASSERT_GT(create_item(material, 1, CREATE_ITEM_OWN), 0);
    }
    ASSERT_EQ(get_enhancement_terms(sword, 1, MEMBER, ENHANCE_PARTY, cost, material, limit), 0);
    const int wat = millions_part(g_items[sword].attack);
    const int smithing_before = g_character_growth[MEMBER][SKILL_SMITHING];

    PumpScript script;
    int px = 0, py = 0;
    items_test::party_menu_point(1, px, py);
    script.click(px, py).away();  // the member
    script.shot(shot("enhance_own_items.png")).key(KEY_INPUT_TAB, 12);
    script.shot(shot("enhance_bag.png")).key(KEY_INPUT_RETURN, 12);
    script.key(KEY_INPUT_DOWN).key(KEY_INPUT_DOWN).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);
    script.shot(shot("enhance_bag_sword.png"));
    // E leaves the screen, E the bag list, E the maker menu.
    script.key(KEY_INPUT_E, 12).key(KEY_INPUT_E, 12).key(KEY_INPUT_E, 12);
    test_support::start_keyboard_script(script);
    choose_enhancement_maker();
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(millions_part(g_items[sword].attack), std::min(999, wat + 3));
    EXPECT_EQ(get_enhancement_count(sword), 1);
    EXPECT_EQ(g_characters[1].gold, 100000 - cost);
    EXPECT_GT(g_character_growth[MEMBER][SKILL_SMITHING], smithing_before);
    EXPECT_EQ(g_close_menus, 0);
}

// The enhancement screen by the pointer: a click on "WAT" and はい takes a step, a click on
// "初期化" and はい takes it back (the Gold stays spent), a click on a row the payer cannot
// afford is refused without a question, and a right click asks "中止しますか？".
TEST_F(WorkshopChoosers, TheEnhancementScreenByThePointer) {
    add_member();
    const int sword = create_item(SWORD, 1, CREATE_ITEM_OWN);
    ASSERT_GT(sword, 0);
    g_items[sword].level = std::max(1, millions_part(g_items[sword].level)) * 1000000;
    g_characters[1].gold = 100000;
    g_character_growth[MEMBER][SKILL_SMITHING] = 10 * 100;
    int cost = 0, material = 0, limit = 0;
    get_enhancement_terms(sword, 1, MEMBER, ENHANCE_PARTY, cost, material, limit);
    if (material > 0) {
        ASSERT_GT(create_item(material, 1, CREATE_ITEM_OWN), 0);
        ASSERT_GT(create_item(material, 1, CREATE_ITEM_OWN), 0);
    }
    ASSERT_EQ(get_enhancement_terms(sword, 1, MEMBER, ENHANCE_PARTY, cost, material, limit), 0);
    const int wat = millions_part(g_items[sword].attack);
    int wat_after_step = 0, gold_after_step = 0;

    PumpScript script;
    script.click(40, 212).away().key(KEY_INPUT_RETURN, 12);
    script.call([&] {
        wat_after_step = millions_part(g_items[sword].attack);
        gold_after_step = g_characters[1].gold;
    });
    script.click(40, 422).away().shot(shot("enhance_reset_question.png")).key(KEY_INPUT_RETURN, 12);
    script.call([] { g_characters[1].gold = 0; });
    script.click(40, 212).away();
    script.call([] { headless::set_mouse(300, 600, MOUSE_INPUT_RIGHT); });
    script.call([] { headless::set_mouse(300, 600, 0); }, 8);
    script.away().key(KEY_INPUT_RETURN, 12);
    test_support::start_keyboard_script(script);
    headless::clear_sound_calls();
    show_enhancement_screen(1, MEMBER, sword, ENHANCE_PARTY);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(wat_after_step, std::min(999, wat + 3));
    EXPECT_EQ(gold_after_step, 100000 - cost);
    EXPECT_EQ(millions_part(g_items[sword].attack), wat);
    EXPECT_EQ(get_enhancement_count(sword), 0);
    EXPECT_EQ(count_se(SE_REFUSED), 1);
    EXPECT_EQ(g_close_menus, 0);

    // ESC leaves at once and closes every menu.
    PumpScript escape;
    escape.key(KEY_INPUT_ESCAPE, 12);
    test_support::start_keyboard_script(escape);
    show_enhancement_screen(1, MEMBER, sword, ENHANCE_PARTY);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(g_close_menus, 1);
    g_close_menus = 0;
}

// "改造": only the equipment of the place's store is listed; the territory pays the step and
// the list shows again until it is cancelled.
TEST_F(WorkshopChoosers, ModificationListsTheStoresEquipmentAndTheTerritoryPays) {
    // The store starts empty: the test knows every entry.
    rebuild_place_stores();
    const std::vector<int> ids(std::begin(g_place_stores[TOWN]), std::end(g_place_stores[TOWN]));
    for (int id : ids)  // deleting may compact the list: its entries are taken first
        if (id > 0) delete_item(id);
    const int herb = create_item(HERB, TOWN, CREATE_ITEM_PLACE_STORE);
    const int sword = create_item(SWORD, TOWN, CREATE_ITEM_PLACE_STORE);
    ASSERT_GT(herb, 0);
    ASSERT_GT(sword, 0);
    g_items[sword].level = std::max(1, millions_part(g_items[sword].level)) * 1000000;
    PlaceRecord& place = g_area_places[TOWN];
    place.gold = 100000;
    place.industry_magic = 50 * 1000000 + 50 * 100;  // smithing and magic facilities 50
    rebuild_place_stores();
    int cost = 0, material = 0, limit = 0;
    get_enhancement_terms(sword, 1, TOWN, ENHANCE_TERRITORY, cost, material, limit);
    if (material > 0) {
        ASSERT_GT(create_item(material, TOWN, CREATE_ITEM_PLACE_STORE), 0);
    }
    ASSERT_EQ(get_enhancement_terms(sword, 1, TOWN, ENHANCE_TERRITORY, cost, material, limit), 0);
    const int pdf = millions_part(g_items[sword].defence);
    const int player_gold = g_characters[1].gold;

    PumpScript script;
    // The list holds the sword alone.
    script.shot(shot("modification_list.png")).key(KEY_INPUT_RETURN, 12);
    script.keys(KEY_INPUT_DOWN, 5).key(KEY_INPUT_RETURN, 12).key(KEY_INPUT_RETURN, 12);
    script.shot(shot("modification_screen.png"));
    script.key(KEY_INPUT_E, 12).key(KEY_INPUT_E, 12);
    test_support::start_keyboard_script(script);
    show_modification_screen(TOWN);
    EXPECT_FALSE(headless::frame_limit_hit());
    EXPECT_EQ(millions_part(g_items[sword].defence), std::min(999, pdf + 1));
    EXPECT_EQ(place.gold, 100000 - cost);
    EXPECT_EQ(g_characters[1].gold, player_gold);
    EXPECT_EQ(g_items[herb].type, HERB);
    EXPECT_EQ(get_enhancement_count(herb), 0);

    // A place outside the table opens nothing.
    show_modification_screen(0);
    show_modification_screen(AREA_PLACE_ROWS);
}

}  // namespace
