// Enhancement on a small fixture: the step every row takes for each kind of equipment, the
// reset that takes each of them back, the caps of Crt and GP, and the sound of a step by the
// material class.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "field/field_test_support.h"
#include "items/enhancement.h"
#include "items/item_ops.h"
#include "items_fixture.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/items.h"
#include "state/master.h"

namespace {

using namespace items_test;

constexpr int PAYER = 1;
constexpr int MEMBER = 2;

constexpr int SHIELD = 52, ARMOUR = 51, RING = 50, STAFF = 54;

class EnhancementSteps : public ::testing::Test {
  protected:
    void SetUp() override {
        clear_item_world();
        std::memset(g_parties, 0, sizeof g_parties);
        std::memset(g_recipes, 0, sizeof g_recipes);
        std::memset(g_traits, 0, sizeof g_traits);
        make_character(PAYER);
        make_character(MEMBER, PAYER);
        g_parties[PAYER].members[0] = PAYER;
        g_parties[PAYER].members[1] = MEMBER;
        g_characters[PAYER].gold = 999999;
        g_character_growth[MEMBER][SKILL_SMITHING] = 10 * 100;
        define_type(SHIELD, ITEM_KIND_SHIELD, 100);
        define_type(ARMOUR, ITEM_KIND_ARMOUR, 100);
        define_type(RING, ITEM_KIND_ACCESSORY, 100);
        define_type(STAFF, ITEM_KIND_STAFF, 100);
        for (int t : {SWORD, SHIELD, ARMOUR, RING, STAFF}) g_recipes[t].material_class = 7;  // no material
    }
    // A piece of LV 50 with every value at a round start.
    static int make_piece(int type) {
        const int item = create_item(type, PAYER, CREATE_ITEM_OWN);
        ItemRecord& it = g_items[item];
        it.level = 50 * 1000000;
        it.attack = 100 * 1000000 + 100 * 1000 + 100;
        it.defence = 100 * 1000000 + 100 * 1000;
        it.durability = 100 * 1000000 + 100 * 1000;
        it.guard = 100;
        return item;
    }
    static std::string values(int item) {
        const ItemRecord& it = g_items[item];
        char text[96];
        std::snprintf(text, sizeof text, "%d %d %d %d %d %d/%d %d", millions_part(it.attack),
                      thousands_group(it.attack), units_group(it.attack), millions_part(it.defence),
                      thousands_group(it.defence), get_durability_current(it), get_durability_max(it),
                      units_group(it.guard));
        return text;
    }
};

// One step of every open row: WAT Crt MAT PDF MDF EN(current/max) GP; the reset restores the
// start exactly.
TEST_F(EnhancementSteps, EachKindStepsEveryOpenRowAndTheResetTakesItBack) {
    struct Case {
        const char* what;
        int type;
        const char* after;
    } cases[] = {
        {"sword", SWORD, "103 101 103 101 101 105/105 105"},
        {"staff", STAFF, "103 101 103 101 101 105/105 105"},
        {"shield", SHIELD, "103 101 102 103 102 105/105 105"},
        {"armour", ARMOUR, "100 100 102 103 102 105/105 100"},
        {"accessory", RING, "100 100 102 101 101 105/105 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int item = make_piece(c.type);
        const std::string start = values(item);
        for (int row = ENHANCE_ROW_WAT; row <= ENHANCE_ROW_GP; ++row) {
            const bool open = is_enhancement_row_disabled(item, row) == 0;
            EXPECT_EQ(enhance_item(row, item, PAYER, MEMBER, ENHANCE_PARTY), open ? 1 : 0) << "row " << row;
        }
        EXPECT_EQ(values(item), c.after);
        reset_enhancements(item);
        EXPECT_EQ(values(item), start);
        EXPECT_EQ(get_enhancement_count(item), 0);
    }
}

// Crt stops at 300 and GP at 950, where their rows close.
TEST_F(EnhancementSteps, CrtAndGpCloseAtTheirCaps) {
    const int item = make_piece(SWORD);
    g_items[item].attack = 100 * 1000000 + 300 * 1000 + 100;
    g_items[item].guard = 948;
    EXPECT_EQ(is_enhancement_row_disabled(item, ENHANCE_ROW_CRT), 1);
    EXPECT_EQ(enhance_item(ENHANCE_ROW_CRT, item, PAYER, MEMBER, ENHANCE_PARTY), 0);
    ASSERT_EQ(enhance_item(ENHANCE_ROW_GP, item, PAYER, MEMBER, ENHANCE_PARTY), 1);
    EXPECT_EQ(units_group(g_items[item].guard), 950);
    EXPECT_EQ(is_enhancement_row_disabled(item, ENHANCE_ROW_GP), 1);
    EXPECT_EQ(enhance_item(ENHANCE_ROW_GP, item, PAYER, MEMBER, ENHANCE_PARTY), 0);
    // The capped step is counted and taken back in full.
    reset_enhancements(item);
    EXPECT_EQ(units_group(g_items[item].guard), 945);
}

// Classes 0..4 sound 120 (and need a material), 5 sounds 123, 6 sounds 121, others nothing.
TEST_F(EnhancementSteps, TheSoundOfAStepFollowsTheMaterialClass) {
    field_test::GameFolder folder;
    field_test::load_effects({120, 121, 123});
    const int volume = g_settings[SETTING_SE_VOLUME];
    g_settings[SETTING_SE_VOLUME] = 100;
    define_type(19, ITEM_KIND_MATERIAL, 5);  // the material of class 1 below count 10
    struct Case {
        int material_class, sound;
    } cases[] = {{1, 120}, {5, 123}, {6, 121}, {7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material_class);
        g_recipes[SWORD].material_class = c.material_class;
        const int item = make_piece(SWORD);
        if (c.material_class == 1) {
            ASSERT_GT(create_item(19, PAYER, CREATE_ITEM_OWN), 0);
        }
        headless::clear_sound_calls();
        ASSERT_EQ(enhance_item(ENHANCE_ROW_MAT, item, PAYER, MEMBER, ENHANCE_PARTY), 1);
        for (int sound : {120, 121, 123}) {
            int played = 0;
            for (const auto& call : headless::sound_calls())
                played += call.kind == headless::SoundCall::PLAY && call.handle == g_sound_effects[sound];
            EXPECT_EQ(played, sound == c.sound ? 1 : 0) << "sound " << sound;
        }
        delete_item(item);
    }
    for (int& h : g_sound_effects) h = -1;
    g_settings[SETTING_SE_VOLUME] = volume;
}

}  // namespace
