// The hourly ownership refresh of castles and towns.
#include <gtest/gtest.h>

#include <cstring>

#include "government/territory_economy.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"

namespace {

// The first three are rows of g_area_places, the last two rows of g_interiors.
constexpr int CASTLE = 60;
constexpr int SETTLEMENT = 61;
constexpr int TOWN = 70;
constexpr int HALL = 80;
constexpr int BARRACKS = 81;

// Leaves a castle with a settlement and two interiors under it, and a town standing alone. Nobody
// owns anything yet, so a test sets just the ruler and lord it is about. Characters 10 to 12 are
// present, 13 has departed, and other rows, such as 14, are empty.
class TerritoryOwnership : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(g_area_places, 0, sizeof g_area_places);
        std::memset(g_interiors, 0, sizeof g_interiors);
        std::memset(g_characters, 0, sizeof g_characters);
        std::memset(g_soldier_units, 0, sizeof g_soldier_units);
        // The unit rows were wiped directly, so a row hint from an earlier test must not outlive
        // them.
        forget_unit_row_hint();
        std::memset(g_place_economy, 0, sizeof g_place_economy);
        std::memset(g_battles, 0, sizeof g_battles);
        for (int c : {10, 11, 12}) g_characters[c].state = 1;
        g_characters[13].state = 99;  // departed
        g_area_places[CASTLE].kind = PLACE_KIND_CASTLE;
        g_area_places[SETTLEMENT].kind = PLACE_KIND_SETTLEMENT;
        g_area_places[SETTLEMENT].parent = CASTLE;
        g_area_places[TOWN].kind = PLACE_KIND_TOWN;
        g_interiors[HALL].parent = CASTLE;
        g_interiors[HALL].building_kind = 8;
        g_interiors[BARRACKS].parent = CASTLE;
        g_interiors[BARRACKS].building_kind = 11;
    }
};

TEST_F(TerritoryOwnership, MissingOwnersFilledFromEachOtherAndHandedDown) {
    g_area_places[CASTLE].ruler = 10;  // no lord: the ruler holds it himself
    // State 99 still counts as an owner; only a row with state 0 loses the place.
    g_area_places[TOWN].lord = 13;     // departed lord, no ruler: he stays and rules
    // A stale flag: no battle row names the castle, so the refresh has to clear it.
    g_place_economy[CASTLE].under_siege = 1;
    refresh_territory_ownership();
    EXPECT_EQ(g_area_places[CASTLE].lord, 10);
    EXPECT_EQ(g_area_places[SETTLEMENT].ruler, 10);
    EXPECT_EQ(g_area_places[SETTLEMENT].lord, 10);
    EXPECT_EQ(g_area_places[TOWN].ruler, 13);
    EXPECT_EQ(g_place_economy[CASTLE].under_siege, 0);
}

TEST_F(TerritoryOwnership, HallsTakeTheLordAndBarracksTheRuler) {
    g_area_places[CASTLE].ruler = 10;
    // Ruler and lord differ so that the result shows which of them each building took.
    g_area_places[CASTLE].lord = 11;
    refresh_territory_ownership();
    EXPECT_EQ(g_interiors[HALL].ruler, 10);
    EXPECT_EQ(g_interiors[HALL].lord, 11);
    EXPECT_EQ(g_interiors[BARRACKS].ruler, 10);
    EXPECT_EQ(g_interiors[BARRACKS].lord, 10);
}

TEST_F(TerritoryOwnership, AnUnheldPlaceLosesItsGarrisonAndGold) {
    g_area_places[TOWN].ruler = 12;
    g_area_places[TOWN].lord = 14;  // an empty row
    g_characters[12].state = 0;     // the ruler's row emptied too
    g_area_places[TOWN].gold = 500;
    // The owner part is GARRISON_OWNER_BASE plus the place row. Unit 7 goes with the unheld town;
    // unit 8 is the counter-check, as the castle has a ruler.
    g_soldier_units[7].type_owner = 3 * 10000 + GARRISON_OWNER_BASE + TOWN;
    g_soldier_units[8].type_owner = 3 * 10000 + GARRISON_OWNER_BASE + CASTLE;
    g_area_places[CASTLE].ruler = 10;
    refresh_territory_ownership();
    EXPECT_EQ(g_area_places[TOWN].ruler, 0);
    EXPECT_EQ(g_area_places[TOWN].lord, 0);
    EXPECT_EQ(g_area_places[TOWN].gold, 0);
    EXPECT_EQ(g_soldier_units[7].type_owner, 0);
    EXPECT_NE(g_soldier_units[8].type_owner, 0);
}

TEST_F(TerritoryOwnership, RunningBattleFlagsTheSiegedPlace) {
    g_area_places[TOWN].ruler = 10;
    // The place is the millions part: 70001000 / 1000000 = 70, the town.
    g_battles[5].home_place = TOWN * 1000000 + 1 * 1000;
    refresh_territory_ownership();
    EXPECT_EQ(g_place_economy[TOWN].under_siege, 1);
    EXPECT_EQ(g_place_economy[CASTLE].under_siege, 0);
}

}  // namespace
