// The production list on a small fixture: which types each filter code lists, which rows are
// greyed for want of Gold, what the held count counts, and the sort by name, kind and count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "field/field_test_support.h"
#include "items/item_ops.h"
#include "items/production.h"
#include "items_fixture.h"
#include "shell/message_log.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/government.h"
#include "state/items.h"

namespace {

using namespace items_test;

constexpr int PLAYER = 1;
constexpr int MEMBER = 2;  // in the player's party
constexpr int SMITH = 3;   // leads his own party
constexpr int PLACE = 60;

class ProductionLists : public ::testing::Test {
  protected:
    void SetUp() override {
        clear_item_world();
        std::memset(g_parties, 0, sizeof g_parties);
        std::memset(g_recipes, 0, sizeof g_recipes);
        std::memset(g_place_stores, 0, sizeof g_place_stores);
        make_character(PLAYER);
        make_character(MEMBER, PLAYER);
        make_character(SMITH);
        g_parties[PLAYER].members[0] = PLAYER;
        g_parties[PLAYER].members[1] = MEMBER;
        g_parties[SMITH].members[0] = SMITH;
        g_area_places[PLACE].kind = PLACE_KIND_TOWN;
    }
    // A type of the kind made by the recipe class (0: never made).
    static void define_product(int type, int kind, int cls, int value = 100) {
        define_type(type, kind, value);
        g_recipes[type].facility = cls * 10;
    }
    static std::vector<int> listed(int maker_or_place, int mode, int filter) {
        ProductionListState state{};
        state.mode = mode;
        static ProductionListEntry entries[PRODUCTION_LIST_CAPACITY];
        const int n = fill_production_list(maker_or_place, state, filter, entries);
        std::vector<int> types;
        for (int k = 0; k < n; ++k) types.push_back(entries[k].item_type);
        std::sort(types.begin(), types.end());
        return types;
    }
};

TEST_F(ProductionLists, EachFilterCodeListsItsKindsAndClasses) {
    // Types 101..113: kind and recipe class (1 smithing, 2 magic, 3 medicine, 4 cooking).
    define_product(101, ITEM_KIND_SWORD, 1);
    define_product(102, ITEM_KIND_ARMOUR, 1);
    define_product(103, ITEM_KIND_ACCESSORY, 2);
    define_product(104, ITEM_KIND_CONSUMABLE, 3);
    define_product(105, ITEM_KIND_OTHER, 2);
    define_product(106, ITEM_KIND_FOOD, 4);
    define_product(107, ITEM_KIND_CONSUMABLE, 1);
    define_product(108, ITEM_KIND_SHIELD, 2);
    define_product(109, ITEM_KIND_ARMOUR, 2);
    define_product(110, ITEM_KIND_ACCESSORY, 1);
    define_product(111, ITEM_KIND_CONSUMABLE, 2);
    define_product(112, ITEM_KIND_SWORD, 0);  // no recipe class: never listed
    define_product(113, ITEM_KIND_SWORD, 1);
    g_item_types[113].rarity = 0;                // rarity 0: never listed
    define_product(114, ITEM_KIND_MATERIAL, 1);  // no filter takes materials
    const std::vector<int> expected[14] = {
        {101, 108}, {102, 109}, {103, 110}, {104, 107, 111}, {101},      {102}, {110},
        {107},      {108},      {109},      {103},           {105, 111}, {104}, {106},
    };
    for (int filter = 0; filter < 14; ++filter)
        EXPECT_EQ(listed(MEMBER, PRODUCTION_LIST_OWN, filter), expected[filter]) << "filter " << filter;
    EXPECT_TRUE(listed(MEMBER, PRODUCTION_LIST_OWN, 14).empty());
    EXPECT_TRUE(listed(MEMBER, PRODUCTION_LIST_OWN, -1).empty());
}

// Rows the payer cannot afford are listed greyed: the player against an outside maker's price,
// a territory against half the value; a maker of the player's own party costs nothing. The held
// count is the player's own items and bag, or the place's store.
TEST_F(ProductionLists, GreyedForWantOfGoldAndTheHeldCount) {
    define_product(101, ITEM_KIND_SWORD, 1, 1000);  // half 500
    struct Case {
        const char* what;
        int mode, maker_or_place, player_gold, place_gold;
        int greyed;
    } cases[] = {
        {"outside maker, 499 Gold", PRODUCTION_LIST_OWN, SMITH, 499, 0, 1},
        {"outside maker, 500 Gold", PRODUCTION_LIST_OWN, SMITH, 500, 0, 0},
        {"order, 499 Gold", PRODUCTION_LIST_ORDER, SMITH, 499, 0, 1},
        {"own party, no Gold", PRODUCTION_LIST_OWN, MEMBER, 0, 0, 0},
        {"territory, 499 Gold", PRODUCTION_LIST_TERRITORY, PLACE, 999999, 499, 1},
        {"territory, 500 Gold", PRODUCTION_LIST_TERRITORY, PLACE, 0, 500, 0},
    };
    const int own = create_item(101, PLAYER, CREATE_ITEM_OWN);
    const int bag = create_item(101, PLAYER, CREATE_ITEM_SHARED_BAG);
    create_item(101, MEMBER, CREATE_ITEM_OWN);  // the member's own: not counted
    const int stored = create_item(101, PLACE, CREATE_ITEM_PLACE_STORE);
    ASSERT_GT(own, 0);
    ASSERT_GT(bag, 0);
    ASSERT_GT(stored, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_characters[PLAYER].gold = c.player_gold;
        g_area_places[PLACE].gold = c.place_gold;
        ProductionListState state{};
        state.mode = c.mode;
        static ProductionListEntry entries[PRODUCTION_LIST_CAPACITY];
        ASSERT_EQ(fill_production_list(c.maker_or_place, state, 0, entries), 1);
        EXPECT_EQ(entries[0].greyed, c.greyed);
        EXPECT_EQ(entries[0].held, c.mode == PRODUCTION_LIST_TERRITORY ? 1 : 2);
    }
}

TEST_F(ProductionLists, SortsByNameKindAndHeldCount) {
    define_type(101, ITEM_KIND_ARMOUR, 10);
    define_type(102, ITEM_KIND_SWORD, 10);
    define_type(103, ITEM_KIND_ACCESSORY, 10);
    std::snprintf(g_item_type_names[101], ITEM_NAME_BYTES, "b");
    std::snprintf(g_item_type_names[102], ITEM_NAME_BYTES, "c");
    std::snprintf(g_item_type_names[103], ITEM_NAME_BYTES, "a");
    static ProductionListEntry entries[PRODUCTION_LIST_CAPACITY];
    std::memset(entries, 0, sizeof entries);
    entries[0] = {101, 0, 5};
    entries[1] = {102, 0, 9};
    entries[2] = {103, 0, 1};
    ProductionListState state{};
    auto order = [&] {
        std::string out;
        for (int k = 0; k < 3; ++k) out += std::to_string(entries[k].item_type) + " ";
        return out;
    };
    struct Step {
        int key;
        const char* order;
    } steps[] = {
        {1, "103 101 102 "},                       // names a, b, c
        {1, "102 101 103 "},                       // the same key again reverses
        {4, "103 101 102 "},                       // a new key keeps the direction: the smaller count first
        {4, "102 101 103 "}, {2, "102 101 103 "},  // kinds 1, 16, 17
        {0, "102 101 103 "},                       // a key below 1 does nothing
    };
    for (const Step& s : steps) {
        sort_production_list(entries, state, s.key);
        EXPECT_EQ(order(), s.order) << "key " << s.key;
    }
    EXPECT_EQ(entries[3].item_type, 0);
}

// The product's sound follows its recipe class; the player as customer also reads where the
// product went, the player as maker of someone else's order only hears it.
TEST_F(ProductionLists, TheSoundOfAProductFollowsItsClass) {
    field_test::GameFolder folder;
    const int sounds[4] = {120, 121, 123, 124};
    field_test::load_effects({120, 121, 123, 124});
    const int volume = g_settings[SETTING_SE_VOLUME];
    g_settings[SETTING_SE_VOLUME] = 100;
    struct Case {
        int cls, customer, maker, sound;
        bool logged;
    } cases[] = {
        {1, PLAYER, MEMBER, 120, true}, {2, PLAYER, MEMBER, 124, true}, {3, PLAYER, MEMBER, 123, true},
        {4, PLAYER, MEMBER, 121, true}, {3, SMITH, PLAYER, 123, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        define_product(101, c.cls == 4 ? ITEM_KIND_FOOD : ITEM_KIND_CONSUMABLE, c.cls);
        g_characters[c.customer].gold = 1000;
        headless::clear_sound_calls();
        clear_message_log();
        const int made = produce_item(c.customer, c.maker, 101, PRODUCE_OWN_AND_BAG);
        ASSERT_GT(made, 0);
        for (int sound : sounds) {
            int played = 0;
            for (const auto& call : headless::sound_calls())
                played += call.kind == headless::SoundCall::PLAY && call.handle == g_sound_effects[sound];
            EXPECT_EQ(played, sound == c.sound ? 1 : 0) << "sound " << sound;
        }
        EXPECT_EQ(std::strcmp(g_message_log[0], "0") != 0, c.logged);
        delete_item(made);
    }
    for (int& h : g_sound_effects) h = -1;
    g_settings[SETTING_SE_VOLUME] = volume;
}

}  // namespace
