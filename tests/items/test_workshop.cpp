// The workshop rules on small fixtures: production costs and refusals, enhancement costs,
// caps and the reset, and the ability transfer terms and pair test.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "field/field_test_support.h"
#include "items/ability_transfer.h"
#include "items/enhancement.h"
#include "items/item_ops.h"
#include "items/production.h"
#include "items/workshop.h"
#include "items_fixture.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "shell/vocabulary.h"
#include "state/master.h"

namespace {

using namespace items_test;

constexpr int CUSTOMER = 1;  // the player, leading his own party
constexpr int MEMBER = 2;    // in the player's party
constexpr int SMITH = 3;     // leads his own party
constexpr int PLACE = 60;

constexpr int RING = 50;    // kind 17, value 400
constexpr int ARMOUR = 51;  // kind 16
constexpr int SHIELD = 52;  // kind 15
constexpr int SPEAR = 53;   // kind 4, fire element type

class Workshop : public ::testing::Test {
  protected:
    void SetUp() override {
        clear_workshop_world();
        std::memset(g_place_stores, 0, sizeof g_place_stores);
        g_double_gains = 0;
        make_character(CUSTOMER);
        make_character(MEMBER, CUSTOMER);
        make_character(SMITH);
        g_parties[CUSTOMER].members[0] = CUSTOMER;
        g_parties[CUSTOMER].members[1] = MEMBER;
        g_parties[SMITH].members[0] = SMITH;
        define_type(RING, ITEM_KIND_ACCESSORY, 400);
        define_type(ARMOUR, ITEM_KIND_ARMOUR, 1000);
        define_type(SHIELD, ITEM_KIND_SHIELD, 1000);
        define_type(SPEAR, ITEM_KIND_SPEAR, 1000);
        g_item_types[SPEAR].attack_types = 1 * 1000000;  // fire
        g_area_places[PLACE].kind = PLACE_KIND_TOWN;
    }

    static void set_negotiation(int c, int level) { g_character_growth[c][SKILL_NEGOTIATION] = level * 100; }
};

// ---------------------------------------------------------------- production

TEST_F(Workshop, ProductionCostPerMode) {
    // value 500: half 250; an outside maker costs 250 x (100 - negotiation / 3) / 100.
    set_negotiation(CUSTOMER, 30);
    EXPECT_EQ(get_production_cost(CUSTOMER, SMITH, PRODUCTION_LIST_OWN, SWORD), 225);
    EXPECT_EQ(get_production_cost(CUSTOMER, SMITH, PRODUCTION_LIST_ORDER, SWORD), 225);
    EXPECT_EQ(get_production_cost(CUSTOMER, MEMBER, PRODUCTION_LIST_OWN, SWORD), 0);  // own party: free
    EXPECT_EQ(get_production_cost(CUSTOMER, PLACE, PRODUCTION_LIST_TERRITORY, SWORD), 250);
    EXPECT_EQ(get_production_cost(CUSTOMER, MEMBER, PRODUCTION_LIST_CHEST, SWORD), 0);
}

TEST_F(Workshop, ProduceItemPaysTakesMaterialsAndSkipsEquippedOnes) {
    // A long sword (11) from an ore and a sword; the customer's equipped sword is not taken.
    constexpr int LONG_SWORD = 11;
    define_type(LONG_SWORD, ITEM_KIND_SWORD, 500);
    g_recipes[LONG_SWORD].materials[0] = ORE * 1000000 + 1 * 1000;
    g_recipes[LONG_SWORD].materials[1] = SWORD * 1000000 + 1 * 1000;
    g_recipes[LONG_SWORD].materials[2] = 999 * 1000000 + 1 * 1000;  // outside the master: skipped
    g_recipes[LONG_SWORD].facility = 10;                            // smithing
    const int equipped = create_item(SWORD, CUSTOMER, CREATE_ITEM_OWN);
    g_characters[CUSTOMER].equipment[0] = equipped;
    const int spare = create_item(SWORD, CUSTOMER, CREATE_ITEM_OWN);
    const int ore = create_item(ORE, CUSTOMER, CREATE_ITEM_OWN);
    g_characters[CUSTOMER].gold = 1000;
    g_characters[SMITH].gold = 999990;  // room for 9 of his share of 62

    const int made = produce_item(CUSTOMER, SMITH, LONG_SWORD, PRODUCE_OWN_AND_BAG);
    ASSERT_NE(made, 0);
    EXPECT_EQ(g_items[made].type, LONG_SWORD);
    EXPECT_EQ(get_container_kind(g_items[made]), CONTAINER_OWN);
    EXPECT_EQ(g_items[equipped].type, SWORD);
    EXPECT_NE(g_items[spare].type, SWORD);
    EXPECT_NE(g_items[ore].type, ORE);
    EXPECT_EQ(find_items_of_type(CUSTOMER, SWORD, FIND_IN_OWN, FIND_COUNT_ALL), 1);
    EXPECT_EQ(find_items_of_type(CUSTOMER, ORE, FIND_IN_OWN, FIND_COUNT_ALL), 0);
    // 250 charged: a quarter (62) to the smith, who holds only 9 more; the payer keeps
    // the 53 the smith could not take.
    EXPECT_EQ(g_characters[SMITH].gold, 999999);
    EXPECT_EQ(g_characters[CUSTOMER].gold, 1000 - (250 - 62) - 9);
}

TEST_F(Workshop, ProduceItemRefusesWithoutTakingAnything) {
    g_recipes[SWORD].materials[0] = ORE * 1000000 + 1 * 1000;
    g_recipes[SWORD].facility = 10;
    const int ore = create_item(ORE, CUSTOMER, CREATE_ITEM_OWN);

    // The payer is short of the price (250 from an outside smith).
    g_characters[CUSTOMER].gold = 249;
    EXPECT_EQ(produce_item(CUSTOMER, SMITH, SWORD, PRODUCE_OWN_AND_BAG), 0);
    EXPECT_EQ(g_characters[CUSTOMER].gold, 249);
    EXPECT_EQ(g_characters[SMITH].gold, 0);
    EXPECT_EQ(g_items[ore].type, ORE);

    // The item table is full.
    g_characters[CUSTOMER].gold = 1000;
    for (int row = 1; row <= ITEM_LAST_ROW; ++row)
        if (g_items[row].type == 0) g_items[row].type = HERB;
    EXPECT_EQ(produce_item(CUSTOMER, SMITH, SWORD, PRODUCE_OWN_AND_BAG), 0);
    EXPECT_EQ(g_characters[CUSTOMER].gold, 1000);
    EXPECT_EQ(g_items[ore].type, ORE);
    for (int row = 1; row <= ITEM_LAST_ROW; ++row)
        if (g_items[row].type == HERB && g_items[row].container == 0) g_items[row].type = 0;
    forget_item_row_hint();

    // The customer's own items are full.
    fill_list(CUSTOMER, ITEM_LIST_OWN);
    EXPECT_EQ(produce_item(CUSTOMER, MEMBER, SWORD, PRODUCE_OWN_AND_BAG), 0);
    EXPECT_EQ(g_items[ore].type, ORE);

    // A territory short of half the value; an empty type row; mode 2 makes nothing.
    g_area_places[PLACE].gold = 249;
    EXPECT_EQ(produce_item(CUSTOMER, PLACE, SWORD, PRODUCE_PLACE), 0);
    EXPECT_EQ(g_area_places[PLACE].gold, 249);
    EXPECT_EQ(produce_item(CUSTOMER, SMITH, 77, PRODUCE_OWN_AND_BAG), 0);
    EXPECT_EQ(produce_item(CUSTOMER, SMITH, SWORD, PRODUCE_NOTHING), 0);
}

TEST_F(Workshop, TerritoryProductionUsesTheStoreOnly) {
    g_recipes[SWORD].materials[0] = ORE * 1000000 + 2 * 1000;
    g_recipes[SWORD].facility = 10;
    const int a = create_item(ORE, PLACE, CREATE_ITEM_PLACE_STORE);
    const int b = create_item(ORE, PLACE, CREATE_ITEM_PLACE_STORE);
    const int own = create_item(ORE, CUSTOMER, CREATE_ITEM_OWN);
    g_area_places[PLACE].gold = 1000;
    const int made = produce_item(CUSTOMER, PLACE, SWORD, PRODUCE_PLACE);
    ASSERT_NE(made, 0);
    EXPECT_EQ(get_container_kind(g_items[made]), CONTAINER_PLACE_STORE);
    EXPECT_EQ(g_area_places[PLACE].gold, 750);
    EXPECT_NE(g_items[a].type, ORE);
    EXPECT_NE(g_items[b].type, ORE);
    EXPECT_EQ(find_items_of_type(PLACE, ORE, FIND_IN_PLACE_STORE, FIND_COUNT_ALL), 0);
    EXPECT_EQ(g_items[own].type, ORE);
}

TEST_F(Workshop, TerritoryMakeRefusesBeforeTheQuestionWhenNothingCouldBeMade) {
    // The screen in territory mode: tab "武器" lists the sword (half its value is 250), the
    // first row is chosen and four steps right reach "作成". With 400 Gold the first sword is
    // made ("はい") and the second press finds 150; with the item table full the first press
    // fails. A refusal plays sound 99 and logs its line without asking "作成しますか？"; the
    // question would swallow the E that leaves.
    g_recipes[SWORD].facility = 10;
    const std::vector<int> open_and_choose = {KEY_INPUT_RETURN, KEY_INPUT_RETURN, KEY_INPUT_RIGHT,
                                              KEY_INPUT_RIGHT,  KEY_INPUT_RIGHT,  KEY_INPUT_RIGHT};
    struct Case {
        int place_gold;
        bool table_full;
        std::vector<int> make_presses;
        int gold_after;
        const char* line;
    };
    const Case cases[] = {
        {400,
         false,
         {KEY_INPUT_RETURN, KEY_INPUT_RETURN, KEY_INPUT_RETURN, KEY_INPUT_E},
         150,
         "資金が足りません。"},
        {1000, true, {KEY_INPUT_RETURN, KEY_INPUT_E}, 1000, "アイテムが一杯で作成できません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        headless::reset();
        field_test::GameFolder folder;
        field_test::load_effects({SE_CANCEL, SE_CONFIRM, SE_REFUSED});
        g_settings[SETTING_SE_VOLUME] = 100;
        g_quit_requested = 0;
        g_close_menus = 0;
        set_default_key_bindings();
        headless::set_frame_limit(400);
        clear_message_log();
        g_area_places[PLACE].gold = c.place_gold;
        for (int row = 1; row <= ITEM_LAST_ROW; ++row)
            if (c.table_full && g_items[row].type == 0) g_items[row].type = HERB;
        std::vector<int> presses = open_and_choose;
        presses.insert(presses.end(), c.make_presses.begin(), c.make_presses.end());
        const int base = headless::pump_count();
        headless::set_pump_callback([&](int pump, int) {
            const int at = pump - base;
            for (int key : presses) headless::set_key(key, false);
            const int k = at / 10 - 1;
            if (at % 10 == 0 && k >= 0 && k < static_cast<int>(presses.size()))
                headless::set_key(presses[k], true);
        });
        show_production_screen(CUSTOMER, PLACE, PRODUCTION_TERRITORY, PRODUCTION_CATEGORY_SMITHING);
        headless::set_pump_callback(nullptr);
        EXPECT_FALSE(headless::frame_limit_hit());
        bool logged = false;
        for (const auto& line : g_message_log) logged = logged || std::strcmp(line, c.line) == 0;
        EXPECT_TRUE(logged);
        int refused = 0;
        for (const auto& call : headless::sound_calls())
            if (call.kind == headless::SoundCall::PLAY && call.handle == g_sound_effects[SE_REFUSED])
                ++refused;
        EXPECT_EQ(refused, 1);
        EXPECT_EQ(g_area_places[PLACE].gold, c.gold_after);
        for (int row = 1; row <= ITEM_LAST_ROW; ++row)
            if (g_items[row].type == HERB && g_items[row].container == 0) g_items[row].type = 0;
        forget_item_row_hint();
    }
}

TEST_F(Workshop, ProductionListFiltersGreysAndSorts) {
    // Three smithing types, one of them without its ore; a class-0 type is never listed.
    define_type(11, ITEM_KIND_SWORD, 100);
    define_type(12, ITEM_KIND_SPEAR, 100);
    g_item_types[12].rarity = 3;
    for (int t : {SWORD, 11, 12}) g_recipes[t].facility = 10;
    g_recipes[12].materials[0] = ORE * 1000000 + 1 * 1000;
    ProductionListState state{};
    state.mode = PRODUCTION_LIST_OWN;
    static ProductionListEntry entries[PRODUCTION_LIST_CAPACITY];
    EXPECT_EQ(fill_production_list(MEMBER, state, 4, entries), 3);
    // Filter 4 sorts by rarity, rarer first: 12, then 10 and 11 in type order.
    EXPECT_EQ(entries[0].item_type, 12);
    EXPECT_EQ(entries[0].greyed, 1);
    EXPECT_EQ(entries[1].item_type, SWORD);
    EXPECT_EQ(entries[2].item_type, 11);
    // Sorting the same key twice reverses; equal keys keep their order.
    sort_production_list(entries, state, 3);
    EXPECT_EQ(entries[0].item_type, SWORD);
    EXPECT_EQ(entries[1].item_type, 11);
    EXPECT_EQ(entries[2].item_type, 12);
    EXPECT_EQ(fill_production_list(MEMBER, state, 8, entries), 0);  // no magic types
}

// ---------------------------------------------------------------- enhancement

class Enhancement : public Workshop {
  protected:
    int make_weapon(int wat, int lv) {
        const int item = create_item(SWORD, CUSTOMER, CREATE_ITEM_OWN);
        g_items[item].value = 1000;
        g_items[item].attack = wat * 1000000 + 10 * 1000 + 20;
        g_items[item].level = lv * 1000000;
        g_recipes[SWORD].material_class = 7;                    // no material
        g_recipes[SWORD].skill_levels = 50 * 1000000;           // smithing dominant
        g_character_growth[MEMBER][SKILL_SMITHING] = 50 * 100;  // limit 50
        g_character_growth[SMITH][SKILL_SMITHING] = 50 * 100;
        return item;
    }
};

TEST_F(Enhancement, CostStepsByModeAndCount) {
    const int item = make_weapon(100, 30);
    g_characters[CUSTOMER].gold = 100000;
    int cost = 0, material = 0, limit = 0;
    struct Case {
        int count, mode, negotiation, cost;
    } cases[] = {
        {0, ENHANCE_SMITH, 0, 100}, {1, ENHANCE_SMITH, 0, 125}, {4, ENHANCE_SMITH, 0, 200},
        {0, ENHANCE_SMITH, 30, 90}, {0, ENHANCE_PARTY, 0, 25},  {2, ENHANCE_PARTY, 0, 37},
    };
    for (const Case& c : cases) {
        g_items[item].level = 30 * 1000000 + c.count;
        set_negotiation(CUSTOMER, c.negotiation);
        const int maker = c.mode == ENHANCE_SMITH ? SMITH : MEMBER;
        EXPECT_EQ(get_enhancement_terms(item, CUSTOMER, maker, c.mode, cost, material, limit), 0);
        EXPECT_EQ(cost, c.cost) << "count " << c.count << " mode " << c.mode;
        EXPECT_EQ(limit, 50);
    }
}

TEST_F(Enhancement, RefusalsAndMaterials) {
    const int item = make_weapon(100, 30);
    int cost = 0, material = 0, limit = 0;
    g_characters[CUSTOMER].gold = 99;  // the first smith step costs 100
    EXPECT_EQ(get_enhancement_terms(item, CUSTOMER, SMITH, ENHANCE_SMITH, cost, material, limit), 1);
    EXPECT_EQ(enhance_item(ENHANCE_ROW_WAT, item, CUSTOMER, SMITH, ENHANCE_SMITH), 0);
    EXPECT_EQ(millions_part(g_items[item].attack), 100);
    g_characters[CUSTOMER].gold = 100000;
    g_items[item].level = 0;  // LV 0: never
    EXPECT_EQ(get_enhancement_terms(item, CUSTOMER, SMITH, ENHANCE_SMITH, cost, material, limit), 1);
    g_items[item].level = 80 * 1000000 + 50;  // the count has reached the maker's level
    EXPECT_EQ(get_enhancement_terms(item, CUSTOMER, SMITH, ENHANCE_SMITH, cost, material, limit), 1);
    g_character_growth[SMITH][SKILL_SMITHING] = 60 * 100;  // a better smith can
    EXPECT_EQ(get_enhancement_terms(item, CUSTOMER, SMITH, ENHANCE_SMITH, cost, material, limit), 0);
    g_items[item].level = 80 * 1000000 + 250;  // a stored count above 99 reads as 99
    EXPECT_EQ(get_enhancement_count(item), 99);

    // Material class 0: 28, then 191 from count 10 and 192 from 25; missing is refused.
    g_recipes[SWORD].material_class = 0;
    g_items[item].level = 30 * 1000000 + 9;
    EXPECT_EQ(get_enhancement_terms(item, CUSTOMER, SMITH, ENHANCE_SMITH, cost, material, limit), 1);
    EXPECT_EQ(material, 28);
    EXPECT_EQ(get_enhancement_material(0, 10), 191);
    EXPECT_EQ(get_enhancement_material(0, 25), 192);
    EXPECT_EQ(get_enhancement_material(1, 0), 19);
    EXPECT_EQ(get_enhancement_material(5, 0), 0);
    define_type(28, ITEM_KIND_MATERIAL, 5);
    const int mat = create_item(28, CUSTOMER, CREATE_ITEM_OWN);
    EXPECT_EQ(enhance_item(ENHANCE_ROW_MAT, item, CUSTOMER, SMITH, ENHANCE_SMITH), 1);
    EXPECT_EQ(g_items[mat].type, 0);
}

TEST_F(Enhancement, RowsByKind) {
    const int ring = create_item(RING, CUSTOMER, CREATE_ITEM_OWN);
    const int shield = create_item(SHIELD, CUSTOMER, CREATE_ITEM_OWN);
    for (int row = ENHANCE_ROW_WAT; row <= ENHANCE_ROW_GP; ++row)
        EXPECT_EQ(is_enhancement_row_disabled(shield, row), 0) << row;
    EXPECT_EQ(is_enhancement_row_disabled(ring, ENHANCE_ROW_WAT), 1);
    EXPECT_EQ(is_enhancement_row_disabled(ring, ENHANCE_ROW_CRT), 1);
    EXPECT_EQ(is_enhancement_row_disabled(ring, ENHANCE_ROW_GP), 1);
    EXPECT_EQ(is_enhancement_row_disabled(ring, ENHANCE_ROW_MDF), 0);
    g_items[shield].attack = 300 * 1000;  // Crt at its cap
    EXPECT_EQ(is_enhancement_row_disabled(shield, ENHANCE_ROW_CRT), 1);
}

TEST_F(Enhancement, CappedStepIsTakenBackInFull) {
    // WAT 998 steps to 999 (capped), and the reset takes the full 3 back: 996.
    const int item = make_weapon(998, 30);
    g_items[item].durability = 100 * 1000000 + 100 * 1000;
    g_characters[CUSTOMER].gold = 10000;
    g_characters[SMITH].gold = 0;
    ASSERT_EQ(enhance_item(ENHANCE_ROW_WAT, item, CUSTOMER, SMITH, ENHANCE_SMITH), 1);
    EXPECT_EQ(millions_part(g_items[item].attack), 999);
    EXPECT_EQ(g_characters[CUSTOMER].gold, 10000 - 100);
    EXPECT_EQ(g_characters[SMITH].gold, 20);  // a fifth
    ASSERT_EQ(enhance_item(ENHANCE_ROW_EN, item, CUSTOMER, SMITH, ENHANCE_SMITH), 1);
    EXPECT_EQ(get_durability_max(g_items[item]), 105);
    EXPECT_EQ(get_durability_current(g_items[item]), 105);
    EXPECT_EQ(get_enhancement_count(item), 2);
    EXPECT_EQ(get_enhancement_counter(item, ENHANCE_ROW_WAT), 1);
    EXPECT_EQ(get_enhancement_counter(item, ENHANCE_ROW_EN), 1);
    EXPECT_TRUE(is_item_enhanced(g_items[item]));

    reset_enhancements(item);
    EXPECT_EQ(millions_part(g_items[item].attack), 996);
    EXPECT_EQ(get_durability_max(g_items[item]), 100);
    EXPECT_EQ(get_durability_current(g_items[item]), 100);
    EXPECT_EQ(get_enhancement_count(item), 0);
    EXPECT_EQ(millions_part(g_items[item].level), 30);  // the LV stays
    EXPECT_EQ(g_items[item].enhance_counts_a, 0);
    EXPECT_EQ(g_items[item].enhance_counts_b, 0);
    EXPECT_FALSE(is_item_enhanced(g_items[item]));
}

TEST_F(Enhancement, TerritoryPaysFromThePlaceAndItsStore) {
    const int item = make_weapon(100, 30);
    g_recipes[SWORD].material_class = 0;
    define_type(28, ITEM_KIND_MATERIAL, 5);
    const int mat = create_item(28, PLACE, CREATE_ITEM_PLACE_STORE);
    g_area_places[PLACE].industry_magic = 40 * 1000000;  // smithing facility 40
    g_area_places[PLACE].gold = 100;
    ASSERT_EQ(enhance_item(ENHANCE_ROW_PDF, item, CUSTOMER, PLACE, ENHANCE_TERRITORY), 1);
    EXPECT_EQ(g_area_places[PLACE].gold, 0);
    EXPECT_EQ(g_items[mat].type, 0);
    EXPECT_EQ(g_place_stores[PLACE][0], 0);
    EXPECT_EQ(enhance_item(ENHANCE_ROW_PDF, item, CUSTOMER, PLACE, ENHANCE_TERRITORY), 0);  // no Gold left
}

// ---------------------------------------------------------------- ability transfer

class Transfer : public Workshop {
  protected:
    int base = 0, source = 0;
    void SetUp() override {
        Workshop::SetUp();
        base = create_item(SWORD, CUSTOMER, CREATE_ITEM_OWN);
        source = create_item(RING, CUSTOMER, CREATE_ITEM_OWN);
        g_items[source].bonus_hp = 50;
    }
};

TEST_F(Transfer, TermsOfTheExamples) {
    int gold = 0, level = 0;
    get_transfer_terms(1, source, CUSTOMER, SMITH, TRANSFER_MODE_SHOP, gold, level);
    EXPECT_EQ(level, 10);
    EXPECT_EQ(gold, 1000);
    get_transfer_terms(1, source, CUSTOMER, SMITH, TRANSFER_MODE_PARTY, gold, level);
    EXPECT_EQ(gold, 400);
    set_negotiation(CUSTOMER, 30);
    get_transfer_terms(1, source, CUSTOMER, SMITH, TRANSFER_MODE_SHOP, gold, level);
    EXPECT_EQ(gold, 900);
    // Trait 83: ten levels less, at least 5.
    g_traits[SMITH][0] = TRAIT_ENCHANTER;
    get_transfer_terms(1, source, CUSTOMER, SMITH, TRANSFER_MODE_PARTY, gold, level);
    EXPECT_EQ(level, 5);
    EXPECT_EQ(gold, 200);
    // A resistance: kind 3 (e 10, d 125) with value 40 adds 14.
    g_items[source].resist_kinds = 3 * 1000000;
    g_items[source].resist_values = 40 * 1000000;
    g_traits[SMITH][0] = 0;
    get_transfer_terms(18, source, CUSTOMER, SMITH, TRANSFER_MODE_PARTY, gold, level);
    EXPECT_EQ(level, 24);
    EXPECT_EQ(gold, 24 * 65);
    // An extra effect of id 2 with hit 50 and power 3: 10 + 9 - 3 + 5.
    g_items[source].extra_effect = 2 * 1000000 + 50 * 1000 + 3;
    get_transfer_terms(13, source, CUSTOMER, SMITH, TRANSFER_MODE_PARTY, gold, level);
    EXPECT_EQ(level, 21);
}

TEST_F(Transfer, PairTest) {
    EXPECT_EQ(can_transfer_from(base, source), 1);
    set_item_locked(g_items[source], 1);
    EXPECT_EQ(can_transfer_from(base, source), 0);
    set_item_locked(g_items[source], 0);
    g_recipes[RING].transfer_locks_b = 10000;  // bonuses locked
    EXPECT_EQ(can_transfer_from(base, source), 0);
    EXPECT_EQ(is_transfer_row_listed(base, source, 1), 0);

    // Only an element: refused for a fire type unless it is the compound fire (11).
    g_items[source].bonus_hp = 0;
    const int spear = create_item(SPEAR, CUSTOMER, CREATE_ITEM_OWN);
    g_items[source].attack_types = 2 * 1000000;
    EXPECT_EQ(can_transfer_from(spear, source), 0);
    EXPECT_EQ(can_transfer_from(base, source), 1);  // a sword type has no element
    g_items[source].attack_types = 11 * 1000000;
    EXPECT_EQ(can_transfer_from(spear, source), 1);
    // The pair test reads int 8's thousands digit for the element, the listing int 7's units.
    g_recipes[RING].transfer_locks_b = 1000;
    EXPECT_EQ(can_transfer_from(spear, source), 0);
    EXPECT_EQ(is_transfer_row_listed(spear, source, TRANSFER_ROW_ELEMENT), 1);

    // A trait the base's kind may carry.
    g_recipes[RING].transfer_locks_b = 11000;
    g_items[source].attack_types = 0;
    g_items[source].traits_art = 7 * 1000000;
    g_trait_types[7].equip_rule = 3;  // armour only
    EXPECT_EQ(can_transfer_from(base, source), 0);
    g_trait_types[7].equip_rule = 2;  // weapons
    EXPECT_EQ(can_transfer_from(base, source), 1);
    // Trait 1's lock digit (int 7's thousands) locks the pair only when it is 1.
    for (const auto& [digit, open] : {std::pair{0, 1}, {1, 0}, {2, 1}, {9, 1}}) {
        g_recipes[RING].transfer_locks_a = digit * 1000;
        EXPECT_EQ(can_transfer_from(base, source), open) << digit;
    }
    g_items[source].traits_art = 7 * 1000;  // now trait 2, with its digit in the hundreds
    g_recipes[RING].transfer_locks_a = 100;
    EXPECT_EQ(can_transfer_from(base, source), 0);
    g_recipes[RING].transfer_locks_a = 300;
    EXPECT_EQ(can_transfer_from(base, source), 1);
    g_recipes[RING].transfer_locks_a = 0;
    g_items[base].traits_art = 7 * 1000;  // the base carries it already
    EXPECT_EQ(can_transfer_from(base, source), 0);
}

TEST_F(Transfer, ApplyCopiesChargesAndDeletesTheSource) {
    g_characters[CUSTOMER].gold = 999;
    EXPECT_EQ(apply_transfer(CUSTOMER, SMITH, TRANSFER_MODE_SHOP, base, source, 1), 0);  // 1000 needed
    EXPECT_EQ(g_items[source].type, RING);
    EXPECT_EQ(g_items[base].bonus_hp, 0);
    EXPECT_EQ(g_characters[CUSTOMER].gold, 999);
    EXPECT_EQ(g_characters[SMITH].gold, 0);

    g_characters[CUSTOMER].gold = 1500;
    ASSERT_EQ(apply_transfer(CUSTOMER, SMITH, TRANSFER_MODE_SHOP, base, source, 1), 1);
    EXPECT_EQ(g_items[base].bonus_hp, 50);
    EXPECT_EQ(g_items[source].type, 0);
    EXPECT_EQ(g_characters[CUSTOMER].gold, 500);
    EXPECT_EQ(g_characters[SMITH].gold, 200);
    EXPECT_TRUE(is_item_enhanced(g_items[base]));

    // Trait 2 of a source replaces the base's first trait, not its second.
    g_characters[CUSTOMER].gold = 100000;
    const int second = create_item(RING, CUSTOMER, CREATE_ITEM_OWN);
    g_items[second].traits_art = 7 * 1000000 + 9 * 1000;
    g_trait_types[9].equip_rule = 1;
    g_items[base].traits_art = 4 * 1000000 + 5 * 1000;
    ASSERT_EQ(apply_transfer(CUSTOMER, SMITH, TRANSFER_MODE_PARTY, base, second, TRANSFER_ROW_TRAIT_2), 1);
    EXPECT_EQ(g_items[base].traits_art, 9 * 1000000 + 5 * 1000);

    // A resistance goes to the group of the same kind, else the first free one.
    const int third = create_item(RING, CUSTOMER, CREATE_ITEM_OWN);
    g_items[third].resist_kinds = 6 * 1000 + 2;
    g_items[third].resist_values = 30 * 1000 + 20;
    g_items[base].resist_kinds = 2 * 1000000;
    g_items[base].resist_values = 5 * 1000000;
    ASSERT_EQ(apply_transfer(CUSTOMER, SMITH, TRANSFER_MODE_PARTY, base, third, 20), 1);
    EXPECT_EQ(g_items[base].resist_values, 20 * 1000000);
    const int fourth = create_item(RING, CUSTOMER, CREATE_ITEM_OWN);
    g_items[fourth].resist_kinds = 6 * 1000;
    g_items[fourth].resist_values = 30 * 1000;
    ASSERT_EQ(apply_transfer(CUSTOMER, SMITH, TRANSFER_MODE_PARTY, base, fourth, 19), 1);
    EXPECT_EQ(g_items[base].resist_kinds, 2 * 1000000 + 6 * 1000);
    EXPECT_EQ(g_items[base].resist_values, 20 * 1000000 + 30 * 1000);
}

}  // namespace

namespace {

using namespace items_test;

TEST_F(Enhancement, TypedNameAndDescriptionKeepWholeCharactersWithinTheirLimits) {
    const int item = make_weapon(100, 30);
    // Row 0 takes the name (20 bytes), row 1 the description (60 bytes); E leaves.
    headless::queue_text_entry(reinterpret_cast<const char*>(u8"あいうえおかきくけこさし"));
    headless::queue_text_entry(std::string(70, 'x'));
    set_default_key_bindings();
    headless::set_mouse(-100, -100);
    headless::release_all_keys();
    const int base = headless::pump_count();
    headless::set_pump_callback([base](int pump, int) {
        const int at = pump - base;
        headless::set_key(KEY_INPUT_RETURN, at == 3 || at == 9);
        headless::set_key(KEY_INPUT_DOWN, at == 6);
        headless::set_key(KEY_INPUT_E, at == 12);
    });
    headless::set_frame_limit(200);
    show_enhancement_screen(CUSTOMER, SMITH, item, ENHANCE_SMITH);
    headless::set_pump_callback(nullptr);
    EXPECT_EQ(std::strlen(g_item_names[item]), 20u);  // ten two-byte characters
    EXPECT_EQ(std::strlen(g_item_descriptions[item]), 60u);
}

}  // namespace
