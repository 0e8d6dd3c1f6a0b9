// One ruler's row of the faction statistics, filled on its own.
#include "economy_fixture.h"
#include "government/territory_economy.h"

using namespace economy_test;

namespace {

class RulerStats : public EconomyWorld {};

TEST_F(RulerStats, OneRulersRowMatchesTheFullPassAndCountsMembersByTheirMastersForce) {
    make_place(CASTLE, PLACE_KIND_CASTLE, 10, 10, 1);
    make_place(TOWN, PLACE_KIND_TOWN, 10, 11, 1);
    make_place(299, PLACE_KIND_TOWN, 10, 10, 1);  // the last row of castles and towns
    make_place(300, PLACE_KIND_TOWN, 10, 10, 1);  // beyond them: not counted
    make_place(OTHER_CASTLE, PLACE_KIND_CASTLE, 20, 20, 1);
    make_character(10, JOB_MONARCH, 0, CASTLE);
    make_character(11, JOB_LORD, 10, TOWN);
    make_character(12, JOB_OFFICER, 11, TOWN);
    make_character(13, JOB_OFFICER, 20, OTHER_CASTLE);
    g_characters[13].superiors = 20 * 10000 + 11;  // lent by the lord: he serves the other ruler
    make_character(14, JOB_OFFICER, 10, CASTLE);
    g_characters[14].state = 99;  // departed
    make_character(20, JOB_MONARCH, 0, OTHER_CASTLE);
    g_soldier_units[1].type_owner = 8 * 10000 + GARRISON_OWNER_BASE + TOWN;
    g_soldier_units[2].type_owner = 8 * 10000 + 11;
    recompute_territory_economy();
    compute_faction_stats();
    const FactionStatsRecord full = g_faction_stats[10];

    g_faction_stats[10] = FactionStatsRecord{};
    compute_ruler_stats(10);
    const FactionStatsRecord& f = g_faction_stats[10];
    EXPECT_EQ(f.castles, 1);
    EXPECT_EQ(f.towns, 2);
    EXPECT_EQ(f.units, 2);
    EXPECT_EQ(f.members, 3);
    EXPECT_EQ(f.members, full.members);
    EXPECT_EQ(f.power, 15 + 2 * 12 + 2);
    EXPECT_EQ(f.castles, full.castles);
    EXPECT_EQ(f.towns, full.towns);
    EXPECT_EQ(f.power, full.power);

    g_faction_stats[20] = FactionStatsRecord{};
    compute_ruler_stats(20);
    EXPECT_EQ(g_faction_stats[20].members, 2);
    EXPECT_EQ(g_faction_stats[20].castles, 1);

    // Rows outside the character table are left alone.
    compute_ruler_stats(0);
    compute_ruler_stats(CHARACTER_LAST + 1);
    EXPECT_EQ(g_faction_stats[0].members, 0);
}

}  // namespace
