// The ability transfer's rules on a small fixture: the requirement and rate of every kind of
// row, which bases take an art, a trait or an extra effect, and what a transfer of an extra
// effect, an element, an art or a resistance writes into the base and the log.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "items/ability_transfer.h"
#include "items/item_ops.h"
#include "items_fixture.h"
#include "shell/message_log.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/items.h"
#include "state/master.h"

namespace {

using namespace items_test;

constexpr int CUSTOMER = 1;  // the player
constexpr int SMITH = 3;

constexpr int RING = 50;    // kind 17
constexpr int ARMOUR = 51;  // kind 16
constexpr int SHIELD = 52;  // kind 15
constexpr int SPEAR = 53;   // kind 4

class TransferRules : public ::testing::Test {
  protected:
    int source = 0;
    void SetUp() override {
        clear_workshop_world();
        clear_message_log();
        make_character(CUSTOMER);
        make_character(SMITH);
        g_parties[CUSTOMER].members[0] = CUSTOMER;
        g_parties[SMITH].members[0] = SMITH;
        define_type(RING, ITEM_KIND_ACCESSORY, 400);
        define_type(ARMOUR, ITEM_KIND_ARMOUR, 1000);
        define_type(SHIELD, ITEM_KIND_SHIELD, 1000);
        define_type(SPEAR, ITEM_KIND_SPEAR, 1000);
        source = create_item(RING, CUSTOMER, CREATE_ITEM_OWN);
        g_characters[CUSTOMER].gold = 999999;
        std::memcpy(saved_extra_, g_extra_effect_names[2], sizeof saved_extra_);
        std::memcpy(saved_element_, g_element_names[22], sizeof saved_element_);
        std::memcpy(saved_art_, g_art_type_names[9], sizeof saved_art_);
    }
    void TearDown() override {
        std::memcpy(g_extra_effect_names[2], saved_extra_, sizeof saved_extra_);
        std::memcpy(g_element_names[22], saved_element_, sizeof saved_element_);
        std::memcpy(g_art_type_names[9], saved_art_, sizeof saved_art_);
    }
    // The newest line of the message log.
    static const char* last_log_line() {
        const char* last = "";
        for (int r = 0; r < MESSAGE_LOG_LINES; ++r)
            if (std::strcmp(g_message_log[r], "0") != 0) last = g_message_log[r];
        return last;
    }
    int make(int type) { return create_item(type, CUSTOMER, CREATE_ITEM_OWN); }
    // A bare source: nothing but what the case sets.
    int bare_source() {
        const int s = make(RING);
        g_items[s].bonus_hp = 0;
        return s;
    }

  private:
    char saved_extra_[VOCABULARY_NAME_BYTES] = {};
    char saved_element_[VOCABULARY_NAME_BYTES] = {};
    char saved_art_[ART_NAME_BYTES] = {};
};

// In shop mode without negotiation the rate is d itself: Gold = e x d, level = e.
TEST_F(TransferRules, RequirementAndRateOfEachKindOfRow) {
    g_trait_types[7].grade = 2;
    g_art_types[9].grade = 3;
    struct Case {
        const char* what;
        int row;
        int extra_effect, attack_types, traits_art, resist_kinds, resist_values;
        int e, d;
    } cases[] = {
        // Extra effects: id, hit and power in the groups; ids 2..24 add power x 3 - 3 + (hit - 30) / 4.
        {"id 1 by power", 13, 1 * 1000000 + 50 * 1000 + 40, 0, 0, 0, 0, 24, 100},
        {"id 2 plain", 13, 2 * 1000000 + 30 * 1000 + 1, 0, 0, 0, 0, 10, 100},
        {"id 2 hit 27 truncates", 13, 2 * 1000000 + 27 * 1000 + 1, 0, 0, 0, 0, 10, 100},
        {"id 2 hit 10 power 2", 13, 2 * 1000000 + 10 * 1000 + 2, 0, 0, 0, 0, 8, 100},
        {"id 3", 13, 3 * 1000000 + 30 * 1000 + 1, 0, 0, 0, 0, 20, 150},
        {"id 5", 13, 5 * 1000000 + 30 * 1000 + 1, 0, 0, 0, 0, 25, 170},
        {"id 13", 13, 13 * 1000000 + 30 * 1000 + 1, 0, 0, 0, 0, 15, 125},
        {"id 16", 13, 16 * 1000000 + 30 * 1000 + 1, 0, 0, 0, 0, 15, 100},
        {"id 24", 13, 24 * 1000000 + 70 * 1000 + 1, 0, 0, 0, 0, 25, 125},
        {"id 25 by power, no hit term", 13, 25 * 1000000 + 90 * 1000 + 10, 0, 0, 0, 0, 40, 200},
        {"id 26", 13, 26 * 1000000 + 90 * 1000 + 10, 0, 0, 0, 0, 35, 250},
        {"id 27 unknown", 13, 27 * 1000000, 0, 0, 0, 0, 5, 100},
        // Elements: plain and compound.
        {"element 3", 14, 0, 3 * 1000000, 0, 0, 0, 20, 100},
        {"element 33", 14, 0, 33 * 1000000, 0, 0, 0, 50, 150},
        // Traits and arts by their grades.
        {"trait 1 grade 2", 15, 0, 0, 7 * 1000000, 0, 0, 15, 150},
        {"trait 2 grade 2", 16, 0, 0, 7 * 1000, 0, 0, 15, 150},
        {"art grade 3", 17, 0, 0, 9, 0, 0, 20, 150},
        // Resistances: kind terms plus value x 35 / 100, in each of the three groups.
        {"all", 18, 0, 0, 0, 1 * 1000000, 20 * 1000000, 37, 200},
        {"poison", 18, 0, 0, 0, 2 * 1000000, 40 * 1000000, 19, 100},
        {"petrify, group 2", 19, 0, 0, 0, 5 * 1000, 10 * 1000, 23, 150},
        {"silence, group 3", 20, 0, 0, 0, 8, 1, 15, 125},
        {"blind, group 3", 20, 0, 0, 0, 6, 3, 11, 100},
        {"kind 17 unknown", 18, 0, 0, 0, 17 * 1000000, 0, 5, 100},
        // Rows outside 1..20.
        {"row 0", 0, 0, 0, 0, 0, 0, 5, 100},
        {"row 21", 21, 0, 0, 0, 0, 0, 5, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemRecord& s = g_items[source];
        s.bonus_hp = 0;
        s.extra_effect = c.extra_effect;
        s.attack_types = c.attack_types;
        s.traits_art = c.traits_art;
        s.resist_kinds = c.resist_kinds;
        s.resist_values = c.resist_values;
        int gold = 0, level = 0;
        get_transfer_terms(c.row, source, CUSTOMER, SMITH, TRANSFER_MODE_SHOP, gold, level);
        EXPECT_EQ(level, c.e);
        EXPECT_EQ(gold, c.e * c.d);
    }
}

// Which bases accept a trait, an art or an extra effect as the source's only property.
TEST_F(TransferRules, PairTestByTheBasesKind) {
    const int sword = make(SWORD), spear = make(SPEAR), shield = make(SHIELD), armour = make(ARMOUR),
              ring = make(RING);
    const int bases[5] = {sword, spear, shield, armour, ring};
    auto accepted = [&](int s) {
        std::string out;
        for (int b : bases) out += can_transfer_from(b, s) == 1 ? '1' : '0';
        return out;
    };
    // A trait by its equip rule: 1 any, 2 weapons, 3 armour, 4 shields, 5 accessories, 0 none.
    const int trait_source = bare_source();
    g_items[trait_source].traits_art = 7 * 1000000;
    const char* by_trait_rule[6] = {"00000", "11111", "11000", "00010", "00100", "00001"};
    for (int rule = 0; rule <= 5; ++rule) {
        g_trait_types[7].equip_rule = rule;
        EXPECT_EQ(accepted(trait_source), by_trait_rule[rule]) << "trait rule " << rule;
    }
    // An art by the millions group of its item rule, never onto armour, and only when the
    // rule's hundreds pair is 1.
    const int art_source = bare_source();
    g_items[art_source].traits_art = 9;
    struct ArtCase {
        int item_rule;
        const char* accepted;
    } art_cases[] = {
        {1 * 1000000 + 100, "11101"}, {2 * 1000000 + 100, "11000"}, {4 * 1000000 + 100, "00100"},
        {5 * 1000000 + 100, "00001"}, {3 * 1000000 + 100, "00000"}, {1 * 1000000 + 200, "00000"},
        {1 * 1000000, "00000"},
    };
    for (const ArtCase& c : art_cases) {
        g_art_types[9].item_rule = c.item_rule;
        EXPECT_EQ(accepted(art_source), c.accepted) << "item rule " << c.item_rule;
    }
    g_art_types[9].item_rule = 1 * 1000000 + 100;
    g_items[sword].traits_art = 9;  // the base has the art already
    EXPECT_EQ(can_transfer_from(sword, art_source), 0);
    g_recipes[RING].transfer_locks_a = 10;  // the art's lock digit
    EXPECT_EQ(accepted(art_source), "00000");
    g_recipes[RING].transfer_locks_a = 0;

    // An extra effect onto hand items (kinds 1..15) whose type has none.
    const int extra_source = bare_source();
    g_items[extra_source].extra_effect = 2 * 1000000 + 30 * 1000 + 1;
    EXPECT_EQ(accepted(extra_source), "11100");
    g_item_types[SPEAR].extra_effect = 3 * 1000000;
    EXPECT_EQ(accepted(extra_source), "10100");
    g_recipes[RING].transfer_locks_a = 1;  // the pair test reads the units digit of int 7
    EXPECT_EQ(accepted(extra_source), "00000");
    g_recipes[RING].transfer_locks_a = 0;

    // Resistances onto anything, unless locked.
    const int resist_source = bare_source();
    g_items[resist_source].resist_kinds = 2 * 1000000;
    g_items[resist_source].resist_values = 10 * 1000000;
    EXPECT_EQ(accepted(resist_source), "11111");
    g_recipes[RING].transfer_locks_a = 10000;
    EXPECT_EQ(accepted(resist_source), "00000");
    g_recipes[RING].transfer_locks_a = 0;

    // A source without any property, a task item, an unsettled one, an empty row.
    const int empty = bare_source();
    EXPECT_EQ(accepted(empty), "00000");
    set_item_settled(g_items[resist_source], 0);
    EXPECT_EQ(accepted(resist_source), "00000");
    EXPECT_EQ(can_transfer_from(sword, 0), 0);
    EXPECT_EQ(can_transfer_from(0, trait_source), 0);
}

// The listing of the extra effect and the art depends on the base.
TEST_F(TransferRules, ListingOfTheExtraEffectAndTheArtByTheBase) {
    const int sword = make(SWORD), armour = make(ARMOUR);
    g_items[source].bonus_hp = 0;
    g_items[source].extra_effect = 1 * 1000000 + 50 * 1000 + 20;  // id 1 needs an element on the base
    g_items[source].traits_art = 9;
    EXPECT_EQ(is_transfer_row_listed(sword, source, TRANSFER_ROW_EXTRA_EFFECT), 0);
    g_items[sword].attack_types = 2 * 1000000;
    EXPECT_EQ(is_transfer_row_listed(sword, source, TRANSFER_ROW_EXTRA_EFFECT), 1);
    EXPECT_EQ(is_transfer_row_listed(0, source, TRANSFER_ROW_EXTRA_EFFECT), 0);
    g_items[source].extra_effect = 2 * 1000000;
    EXPECT_EQ(is_transfer_row_listed(0, source, TRANSFER_ROW_EXTRA_EFFECT), 1);
    EXPECT_EQ(is_transfer_row_listed(sword, source, TRANSFER_ROW_ART), 1);
    EXPECT_EQ(is_transfer_row_listed(armour, source, TRANSFER_ROW_ART), 0);
    EXPECT_EQ(is_transfer_row_listed(0, source, TRANSFER_ROW_ART), 1);
    for (int row : {0, 21}) EXPECT_EQ(is_transfer_row_listed(sword, source, row), 0) << row;
}

// Each kind of row writes its own field of the base and nothing else; the log names what moved.
TEST_F(TransferRules, ApplyWritesTheRowsFieldAndLogsItsWording) {
    std::snprintf(g_extra_effect_names[2], VOCABULARY_NAME_BYTES, "毒");
    std::snprintf(g_element_names[22], VOCABULARY_NAME_BYTES, "氷氷");
    std::snprintf(g_art_type_names[9], ART_NAME_BYTES, "剛撃");
    g_art_types[9].item_rule = 1 * 1000000 + 100;
    const int base = make(SWORD);
    std::snprintf(g_item_names[base], ITEM_NAME_BYTES, "剣");
    g_items[base].attack_types = 1 * 1000000 + 5 * 1000 + 6;
    g_items[base].traits_art = 4 * 1000000 + 5 * 1000 + 3;
    struct Case {
        int row;
        int extra_effect, attack_types, traits_art;
        const char* popup;
        int base_extra, base_attack_types, base_traits_art;
    } cases[] = {
        {13, 2 * 1000000 + 40 * 1000 + 2, 0, 0, "毒", 2 * 1000000 + 40 * 1000 + 2, 1 * 1000000 + 5 * 1000 + 6,
         4 * 1000000 + 5 * 1000 + 3},
        {14, 0, 22 * 1000000 + 7 * 1000 + 8, 0, "氷氷", 2 * 1000000 + 40 * 1000 + 2,
         22 * 1000000 + 5 * 1000 + 6, 4 * 1000000 + 5 * 1000 + 3},
        {17, 0, 0, 6 * 1000000 + 8 * 1000 + 9, "剛撃", 2 * 1000000 + 40 * 1000 + 2,
         22 * 1000000 + 5 * 1000 + 6, 4 * 1000000 + 5 * 1000 + 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const int s = bare_source();
        std::snprintf(g_item_names[s], ITEM_NAME_BYTES, "指輪");
        g_items[s].extra_effect = c.extra_effect;
        g_items[s].attack_types = c.attack_types;
        g_items[s].traits_art = c.traits_art;
        char popup[64];
        format_transfer_row(c.row, s, popup);
        EXPECT_STREQ(popup, c.popup);
        const int gold = g_characters[CUSTOMER].gold;
        ASSERT_EQ(apply_transfer(CUSTOMER, SMITH, TRANSFER_MODE_PARTY, base, s, c.row), 1);
        EXPECT_EQ(g_items[base].extra_effect, c.base_extra);
        EXPECT_EQ(g_items[base].attack_types, c.base_attack_types);
        EXPECT_EQ(g_items[base].traits_art, c.base_traits_art);
        EXPECT_EQ(g_items[s].type, 0);
        EXPECT_LT(g_characters[CUSTOMER].gold, gold);
        EXPECT_EQ(g_characters[SMITH].gold, 0);  // party mode pays nobody
        const std::string line = std::string("剣に") + c.popup + "を付与しました。指輪は消滅しました。";
        EXPECT_STREQ(last_log_line(), line.c_str());
    }
}

// A resistance goes to the group holding its kind, else the first empty group, else the group
// of the row's own position; the log names the resistance without its value.
TEST_F(TransferRules, ResistanceIntoAFullBaseTakesTheRowsPosition) {
    const int base = make(SWORD);
    std::snprintf(g_item_names[base], ITEM_NAME_BYTES, "剣");
    g_items[base].resist_kinds = 2 * 1000000 + 3 * 1000 + 4;
    g_items[base].resist_values = 11 * 1000000 + 12 * 1000 + 13;
    const int s = bare_source();
    std::snprintf(g_item_names[s], ITEM_NAME_BYTES, "指輪");
    g_items[s].resist_kinds = 9 * 1000000 + 10 * 1000 + 11;
    g_items[s].resist_values = 31 * 1000000 + 32 * 1000 + 33;
    char popup[64];
    format_transfer_row(19, s, popup);
    EXPECT_STREQ(popup, "混乱耐性+32");
    ASSERT_EQ(apply_transfer(CUSTOMER, SMITH, TRANSFER_MODE_PARTY, base, s, 19), 1);
    EXPECT_EQ(g_items[base].resist_kinds, 2 * 1000000 + 10 * 1000 + 4);
    EXPECT_EQ(g_items[base].resist_values, 11 * 1000000 + 32 * 1000 + 13);
    EXPECT_STREQ(last_log_line(), "剣に混乱耐性を付与しました。指輪は消滅しました。");
}

// Refusals change nothing: the same item as base and source, a row the source does not offer,
// a customer or smith who is nobody.
TEST_F(TransferRules, ApplyRefusesWithoutChangingAnything) {
    const int base = make(SWORD);
    g_items[source].bonus_hp = 50;
    EXPECT_EQ(apply_transfer(CUSTOMER, SMITH, TRANSFER_MODE_PARTY, source, source, 1), 0);
    EXPECT_EQ(apply_transfer(CUSTOMER, SMITH, TRANSFER_MODE_PARTY, base, source, 2), 0);  // no MP bonus
    EXPECT_EQ(apply_transfer(0, SMITH, TRANSFER_MODE_PARTY, base, source, 1), 0);
    EXPECT_EQ(apply_transfer(CUSTOMER, 0, TRANSFER_MODE_PARTY, base, source, 1), 0);
    EXPECT_EQ(g_items[source].type, RING);
    EXPECT_EQ(g_items[base].bonus_hp, 0);
    EXPECT_EQ(g_characters[CUSTOMER].gold, 999999);
    EXPECT_FALSE(is_item_enhanced(g_items[base]));
}

}  // namespace
