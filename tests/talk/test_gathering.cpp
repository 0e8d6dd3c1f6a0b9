// Gathering and mining on a small area map: who qualifies for a rarity, the yield with its
// floor, the trait's floor and the bag's room, the practice, and the refusals.
#include <gtest/gtest.h>

#include "talk/gathering.h"
#include "talk/talk_fixture.h"

namespace {

using namespace talk_test;

constexpr int HERB_POINT = 61;  // material class 0: gathering
constexpr int ORE_POINT = 62;   // material class 2: mining
constexpr int GEM_POINT = 63;   // material class 4: mining
constexpr int POINT_CELL = cell_at(12, 10);

class Gathering : public TalkTest {
  protected:
    void SetUp() override {
        TalkTest::SetUp();
        for (int type : {HERB_POINT, ORE_POINT, GEM_POINT})
            items_test::define_type(type, ITEM_KIND_MATERIAL, 20);
        g_recipes[ORE_POINT].material_class = 2;
        g_recipes[GEM_POINT].material_class = 4;
        std::snprintf(g_item_type_names[HERB_POINT], ITEM_NAME_BYTES, "%s", "薬草");
        std::snprintf(g_item_type_names[GEM_POINT], ITEM_NAME_BYTES, "%s", "魔晶石");
    }
    // A stocked point of the type and rarity at POINT_CELL.
    static void point(int type, int rarity, int stock = 5) {
        g_item_types[type].rarity = rarity;
        g_area_cells[AREA][POINT_CELL].resource_point = type * 1000000 + stock * 1000 + 7;
    }
    static int check() { return check_party_skill(AREA, MAP_KIND_AREA, POINT_CELL, LEADER); }
    static int gather() { return gather_items(LEADER, AREA, POINT_CELL, MAP_KIND_AREA); }
    static int stock() { return g_area_cells[AREA][POINT_CELL].resource_point / 1000 % 1000; }
};

TEST_F(Gathering, RaritySetsTheLevelAPartyNeeds) {
    struct Case {
        int type, rarity, member_level, trait, member_hp, qualifies;
    };
    const Case cases[] = {
        {HERB_POINT, 0, 0, 0, 0, 1},
        {ORE_POINT, 2, 0, 0, 0, 1},  // below 3: free even at 0 HP
        {HERB_POINT, 3, 15, 0, 1, 1},
        {HERB_POINT, 3, 14, 0, 1, 0},
        {HERB_POINT, 3, 5, TRAIT_GATHERER, 1, 1},
        {HERB_POINT, 3, 4, TRAIT_GATHERER, 1, 0},
        {HERB_POINT, 3, 15, 0, 0, 0},  // at 0 HP he does not count
        {GEM_POINT, 3, 5, TRAIT_MINER, 1, 1},
        {GEM_POINT, 3, 5, TRAIT_GATHERER, 1, 0},
        {ORE_POINT, 6, 30, 0, 1, 1},
        {ORE_POINT, 6, 29, 0, 1, 0},
    };
    for (const Case& c : cases) {
        point(c.type, c.rarity);
        std::memset(g_traits[THIRD], 0, sizeof g_traits[THIRD]);
        g_traits[THIRD][12] = c.trait;
        const int skill = c.type == HERB_POINT ? SKILL_GATHERING : SKILL_MINING;
        g_character_growth[THIRD][SKILL_GATHERING] = g_character_growth[THIRD][SKILL_MINING] = 0;
        g_character_growth[THIRD][skill] = c.member_level * 100 + 99;
        g_character_stats[THIRD].current_hp = c.member_hp;
        EXPECT_EQ(check(), c.qualifies) << c.type << " rarity " << c.rarity << " level " << c.member_level;
    }
    // The same test on the world map and in an interior; points off their maps or without
    // an item type never qualify.
    g_item_types[HERB_POINT].rarity = 1;
    g_world_cells[5].resource_point = HERB_POINT * 1000000 + 1000;
    g_interior_cells[3][5].resource_point = HERB_POINT * 1000000 + 1000;
    EXPECT_EQ(check_party_skill(0, MAP_KIND_WORLD, 5, LEADER), 1);
    EXPECT_EQ(check_party_skill(3, MAP_KIND_INTERIOR, 5, LEADER), 1);
    g_world_cells[5].resource_point = g_interior_cells[3][5].resource_point = 0;
    EXPECT_EQ(check_party_skill(AREA, MAP_KIND_AREA, -1, LEADER), 0);
    EXPECT_EQ(check_party_skill(AREA, MAP_KIND_AREA, AREA_MAP_CELL_ROWS, LEADER), 0);
    EXPECT_EQ(check_party_skill(AREA_PLACE_ROWS, MAP_KIND_AREA, POINT_CELL, LEADER), 0);
    g_area_cells[AREA][POINT_CELL].resource_point = 600 * 1000000 + 1000;
    EXPECT_EQ(check(), 0);
}

TEST_F(Gathering, YieldRollsAndTheBonusForMembersAfterTheTrait) {
    // Rarity 1 gathering. The leader (Int 8: f = 4) rolls once and misses; the second has
    // the trait (f = 10), sets the flag and needs no progress toward it; the third (f = 0)
    // gets the bonus roll after him.
    point(HERB_POINT, 1);
    g_character_stats[LEADER].intelligence = 8;
    g_traits[SECOND][12] = TRAIT_GATHERER;
    std::vector<int> draws;
    headless::record_rand_ranges(&draws);
    //    leader: progress, practice x 2, roll | second: practice x 2, roll, bonus | third
    pin({0, 0, 0, 99, 0, 0, 0, 0, 0, 0, 0, 99, 10});
    EXPECT_EQ(gather(), 3);
    EXPECT_EQ(draws, (std::vector<int>{1024, 10, 10, 100, 10, 10, 100, 100, 1024, 10, 10, 100, 100}));
    EXPECT_EQ(bag_count(), 3);
    EXPECT_EQ(last_log(), "薬草を3個入手しました");
    EXPECT_EQ(last_log_colour(), COLOUR_GAIN);
    EXPECT_EQ(played(SE_GATHERED), 1);
    EXPECT_EQ(g_area_cells[AREA][POINT_CELL].resource_point, HERB_POINT * 1000000 + 7);
    for (int slot = 0; slot < 3; ++slot) {
        const ItemRecord& it = g_items[g_character_items[LEADER].shared_bag[slot]];
        EXPECT_EQ(it.type, HERB_POINT);
        EXPECT_FALSE(is_item_settled(it));
    }
    // Trait progress of R / 5 + 1 for every member who worked.
    EXPECT_EQ(g_character_growth[THIRD].trait_progress[0], TRAIT_GATHERER * 1000000 + 1000);
}

TEST_F(Gathering, FloorsAndTheBagsRoom) {
    struct Case {
        int bag, trait_member, roll, pieces;
    };
    const Case cases[] = {
        {0, 0, 99, 1},       // nobody's roll hits: still one piece
        {0, THIRD, 99, 2},   // the trait in the party: at least two
        {99, THIRD, 99, 1},  // ... unless one slot is left
        {98, 0, 0, 2},       // six hits, two fit
    };
    for (const Case& c : cases) {
        std::memset(&g_character_items[LEADER], 0, sizeof g_character_items[LEADER]);
        std::memset(g_items, 0, sizeof g_items);
        forget_item_row_hint();
        fill_bag(c.bag);
        for (int m : {LEADER, SECOND, THIRD}) {
            std::memset(g_traits[m], 0, sizeof g_traits[m]);
            g_character_stats[m].intelligence = 20;  // f = 10: a roll of 0 hits, and the bonus
        }
        if (c.trait_member > 0) g_traits[c.trait_member][12] = TRAIT_GATHERER;
        point(HERB_POINT, 1);
        kit_clear_rand_queue();
        for (int m : {LEADER, SECOND, THIRD}) {
            if (m != c.trait_member) headless::queue_rand(0);  // progress toward the trait
            for (int v : {0, 0, c.roll, c.roll}) headless::queue_rand(v);
        }
        EXPECT_EQ(gather(), c.pieces) << c.bag << " " << c.trait_member;
        EXPECT_EQ(bag_count(), c.bag + c.pieces);
    }

    // A full bag refuses before anything is practised or rolled; the stock stays.
    point(HERB_POINT, 1);
    std::vector<int> draws;
    headless::record_rand_ranges(&draws);
    EXPECT_EQ(gather(), 0);
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(last_log(), "共有袋に空きがありません。");
    EXPECT_EQ(last_log_colour(), COLOUR_FAILURE);
    EXPECT_EQ(played(SE_REFUSED), 1);
    EXPECT_EQ(stock(), 5);
}

TEST_F(Gathering, MiningQualificationPracticeAndRefusals) {
    // A rarity-3 mine: the third's mining 15 qualifies the party; the leader at 0 HP neither
    // rolls nor practises; the third's f = 15 is below 10 x R: no bonus roll.
    point(GEM_POINT, 3);
    g_character_growth[THIRD][SKILL_MINING] = 1500;
    g_character_stats[LEADER].current_hp = 0;
    std::vector<int> draws;
    headless::record_rand_ranges(&draws);
    pin({0, 0, 0, 99, 0, 0, 0, 99});
    EXPECT_EQ(gather(), 1);
    EXPECT_EQ(draws, (std::vector<int>{1024, 10, 10, 100, 1024, 10, 10, 100}));
    EXPECT_EQ(g_character_growth[LEADER][SKILL_MINING], 0);
    EXPECT_GT(g_character_growth[SECOND][SKILL_MINING], 0);
    EXPECT_EQ(g_character_growth[SECOND][SKILL_GATHERING], 0);
    EXPECT_EQ(last_log(), "魔晶石を1個入手しました");
    EXPECT_EQ(played(SE_MINED), 1);
    EXPECT_EQ(stock(), 0);

    // From the same start the gatherer's 125 % beats the normal 110 %; the leader, of
    // another growth type, qualifies the party now.
    g_character_stats[LEADER].current_hp = 120;
    g_characters[LEADER].job = GROWTH_SORCERER * 10000;
    g_character_growth[LEADER][SKILL_MINING] = 1500;
    g_character_growth[SECOND][SKILL_MINING] = g_character_growth[THIRD][SKILL_MINING] = 0;
    g_characters[SECOND].job = GROWTH_GATHERER * 10000;
    g_characters[THIRD].job = GROWTH_NORMAL * 10000;
    point(GEM_POINT, 3);
    pin({0, 0, 0, 99, 0, 0, 0, 99, 0, 0, 0, 99});
    gather();
    EXPECT_GT(g_character_growth[SECOND][SKILL_MINING], g_character_growth[THIRD][SKILL_MINING]);
    EXPECT_GT(g_character_growth[THIRD][SKILL_MINING], 0);

    // No practice for templates or from 50000.
    g_characters[SECOND].kind = CHARACTER_KIND_TEMPLATE;
    g_character_growth[THIRD][SKILL_MINING] = 50000;
    const int second_before = g_character_growth[SECOND][SKILL_MINING];
    point(GEM_POINT, 3);
    gather();
    EXPECT_EQ(g_character_growth[SECOND][SKILL_MINING], second_before);
    EXPECT_EQ(g_character_growth[THIRD][SKILL_MINING], 50000);

    // A point without stock, or a party that does not qualify, gets nothing and no message.
    const size_t lines = log_lines().size();
    point(GEM_POINT, 3, 0);
    EXPECT_EQ(gather(), 0);
    g_character_growth[LEADER][SKILL_MINING] = g_character_growth[THIRD][SKILL_MINING] = 1499;
    point(GEM_POINT, 3);
    EXPECT_EQ(gather(), 0);
    EXPECT_EQ(stock(), 5);
    EXPECT_EQ(log_lines().size(), lines);
    EXPECT_EQ(gather_items(0, AREA, POINT_CELL, MAP_KIND_AREA), 0);
}

}  // namespace
