// Self-equipping on the sample world: after every person's forced re-equipping no worn item
// scores lower than the one it replaced, and items the player locked stay where they were.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "items/item_ops.h"
#include "items/item_tables.h"
#include "kit_headless.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "support/sample_world.h"
#include "world_ai/self_equipping.h"

namespace {

constexpr int SLOT_CLASSES[EQUIPMENT_SLOT_COUNT] = {0, 4, 1, 2, 2, 2, 3, 3, 3};

// The score of the item worn in slot index k (0 for none or refused).
int worn_score(int c, int k) {
    const int item = g_characters[c].equipment[k];
    if (!is_item_row(item) || g_items[item].type == 0) return 0;
    int score = 0;
    if (score_item(g_items[item], c, item, item, SLOT_CLASSES[k], score) == 0) return 0;
    return score;
}

bool is_person(int c) {
    const CharacterRecord& ch = g_characters[c];
    return ch.state != CHARACTER_STATE_EMPTY && ch.kind == CHARACTER_KIND_PERSON && c != g_player;
}

TEST(SelfEquippingSampleWorld, NoWornItemScoresLowerAndLockedItemsStay) {
    headless::reset();
    test_support::SampleWorld world;
    if (!world.enter()) GTEST_FAIL() << "no sample world under " << world.game();
    test_support::SampleWorld::load(test_support::LOAD_MASTER_DATA | test_support::LOAD_NEW_WORLD);

    // Every person also gets a dozen items of the sample world's equipment and consumable
    // types, a different dozen for each.
    std::vector<int> types;
    for (int t = 1; t < ITEM_TYPE_ROWS; ++t) {
        const int kind = g_item_types[t].kind;
        if (g_item_types[t].type == t && (is_equipment_kind(kind) || kind == ITEM_KIND_CONSUMABLE))
            types.push_back(t);
    }
    ASSERT_GT(types.size(), 10u);
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        if (!is_person(c)) continue;
        for (int n = 0; n < 12; ++n) create_item(types[(c * 7 + n) % types.size()], c, CREATE_ITEM_OWN);
    }

    // Lock every other own item of every third person, worn or not.
    struct Locked {
        int item, container, owner, slot;
    };
    std::vector<Locked> locked;
    int persons = 0;
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        if (!is_person(c)) continue;
        ++persons;
        if (c % 3 != 0) continue;
        for (int k = 0; k < OWN_ITEM_SLOTS; k += 2) {
            const int item = g_character_items[c].own[k];
            if (!is_item_row(item)) break;
            set_item_locked(g_items[item], 1);
            int slot = 0;
            for (int s = 0; s < EQUIPMENT_SLOT_COUNT; ++s)
                if (g_characters[c].equipment[s] == item) slot = s + 1;
            locked.push_back({item, g_items[item].container, g_items[item].owner, slot});
        }
    }
    ASSERT_GT(persons, 50);
    ASSERT_FALSE(locked.empty());

    int changed = 0;
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        if (!is_person(c)) continue;
        int before[EQUIPMENT_SLOT_COUNT];
        int worn[EQUIPMENT_SLOT_COUNT];
        for (int k = 0; k < EQUIPMENT_SLOT_COUNT; ++k) before[k] = worn_score(c, k);
        std::memcpy(worn, g_characters[c].equipment, sizeof worn);
        equip_best_items(c, 1);
        for (int k = 0; k < EQUIPMENT_SLOT_COUNT; ++k) {
            if (g_characters[c].equipment[k] == worn[k]) continue;
            ++changed;
            // A two-handed weapon taken into the right hand empties the left one.
            if (k == 1 && g_characters[c].equipment[1] == 0 && g_characters[c].equipment[0] != worn[0])
                continue;
            EXPECT_GE(worn_score(c, k), before[k]) << "character " << c << " slot " << k + 35;
        }
    }
    EXPECT_GT(changed, 0);
    for (const Locked& l : locked) {
        EXPECT_EQ(g_items[l.item].container, l.container) << l.item;
        EXPECT_EQ(g_items[l.item].owner, l.owner) << l.item;
        if (l.slot > 0) {
            EXPECT_EQ(g_characters[l.owner].equipment[l.slot - 1], l.item) << l.item;
        }
    }
    g_scene = 0;
}

}  // namespace
