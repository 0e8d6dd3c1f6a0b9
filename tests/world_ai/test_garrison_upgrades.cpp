// The morning upgrades of a garrison: each unit whose type has a next type the place can
// afford is promoted, each unit below the place's soldier level is trained, and the whole
// round stops as soon as the frame's budget falls below 100 or the Gold below 25000.
#include <gtest/gtest.h>

#include "support/table_snapshot.h"

#include <cstring>
#include <vector>

#include "field/model/places.h"
#include "government/soldier_units.h"
#include "kit_headless.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "world_ai/development_decisions.h"
#include "world_ai/lord_decisions.h"

namespace {

using test_support::Snapshot;

// Runs decide_unit_upgrades on a castle with four recruits and checks how many were promoted and
// trained and what is left of the budget and the Gold. SetUp builds a world with just two soldier
// types, garrison() raises the units and make_context() hands the lord his budget. The tables are
// global and are saved when the fixture is constructed, so SetUp can be repeated for every case
// without overwriting the saved values.
constexpr int LORD = 2975;
constexpr int HOME = 286;
constexpr int RECRUIT = 8;  // promoted into VETERAN
constexpr int VETERAN = 10;

class GarrisonUpgrades : public ::testing::Test {
  protected:
    Snapshot<CharacterRecord, CHARACTER_ROWS> characters{g_characters};
    Snapshot<PlaceRecord, AREA_PLACE_ROWS> places{g_area_places};
    Snapshot<PlaceEconomyRecord, PLACE_ECONOMY_ROWS> economy{g_place_economy};
    Snapshot<SoldierUnitRecord, SOLDIER_UNIT_ROWS> units{g_soldier_units};
    Snapshot<UnitTypeRecord, UNIT_TYPE_ROWS> unit_types{g_unit_types};
    // Single values are kept as plain copies, which TearDown writes back; the tables above are
    // held by Snapshot members.
    GameStateRecord saved_state = g_game_state;
    int saved_player = g_player;
    LordDecisionContext context{};

    void SetUp() override {
        headless::reset();
        g_characters[LORD] = CharacterRecord{};
        g_characters[LORD].state = CHARACTER_STATE_NORMAL;
        g_player = 0;
        // With every other type blank, the recruit's next_type is the only promotion there is.
        for (int t = 1; t < UNIT_TYPE_ROWS; ++t) g_unit_types[t] = UnitTypeRecord{};
        g_unit_types[RECRUIT].unit_class = g_unit_types[VETERAN].unit_class = UNIT_CLASS_SOLDIER;
        g_unit_types[RECRUIT].cost = 500;
        g_unit_types[RECRUIT].next_type = VETERAN;
        // A promotion is charged at the price of the new type: four of them take 4000 Gold, not
        // four times the recruit's 500.
        g_unit_types[VETERAN].cost = 1000;
        g_area_places[HOME] = PlaceRecord{};
        g_area_places[HOME].kind = PLACE_KIND_CASTLE;
        g_area_places[HOME].lord = g_area_places[HOME].ruler = LORD;
        g_area_places[HOME].resource = 900 * 1000000;
        std::memset(g_soldier_units, 0, sizeof g_soldier_units);
        // The unit table was wiped directly, so the row remembered by the unit code no longer fits
        // it and is dropped too.
        forget_unit_row_hint();
        g_clock_hour = 9;
    }
    void TearDown() override {
        g_game_state = saved_state;
        g_player = saved_player;
        headless::reset();
    }
    // `count` garrison units of the type at the soldier level `slv`, raised before the
    // level is set so that they start at level 0.
    static std::vector<int> garrison(int count, int type, int slv) {
        std::vector<int> rows;
        for (int k = 0; k < count; ++k) rows.push_back(create_soldier_unit(HOME, type, UNIT_MODE_GARRISON));
        // Levels are stored in hundredths: slv 3 is written as 300, and trained units then read
        // level 3.
        set_place_value(HOME, PLACE_VALUE_SOLDIER_LEVEL, 100 * slv);
        return rows;
    }
    void make_context(int budget) {
        context = LordDecisionContext{};
        context.actor = LORD;
        context.home_place = HOME;
        context.job = JOB_CASTLE_LORD;
        context.res_budget = budget;
    }
};

TEST_F(GarrisonUpgrades, PromotionsAndTrainingStopWhenBudgetOrGoldRunsLow) {
    struct Case {
        const char* what;
        int hour, budget, gold, slv;
        int promoted, trained, budget_after, gold_after;
    };
    // A promotion costs 5 budget and 1000 Gold, a training 5 and 200. With a budget of 105, one
    // promotion leaves 100, which still allows the training; that leaves 95 and ends the round at
    // 98800 Gold. With 27000 Gold, the third promotion starts at exactly 25000 and the fourth is
    // refused at 24000.
    const Case cases[] = {
        {"every unit promoted", 9, 300, 100000, 0, 4, 0, 280, 96000},
        {"promoted, then trained at the new type's price", 9, 300, 100000, 3, 4, 4, 260, 95200},
        {"the budget runs low after the third", 9, 110, 100000, 0, 3, 0, 95, 97000},
        {"training ends the round", 9, 105, 100000, 3, 1, 1, 95, 98800},
        {"the Gold runs low after the third", 9, 300, 27000, 0, 3, 0, 285, 24000},
        {"not at ten", 10, 300, 100000, 3, 0, 0, 300, 100000},
        {"budget short", 9, 99, 100000, 3, 0, 0, 99, 100000},
        {"Gold short", 9, 300, 24999, 3, 0, 0, 300, 24999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const std::vector<int> rows = garrison(4, RECRUIT, c.slv);
        // Set after the units are raised, so the expected sums start from exactly this amount.
        g_area_places[HOME].gold = c.gold;
        g_clock_hour = c.hour;
        make_context(c.budget);
        decide_unit_upgrades(context);
        int promoted = 0, trained = 0;
        for (int u : rows) {
            promoted += soldier_unit_type(g_soldier_units[u]) == VETERAN ? 1 : 0;
            // Untrained units are at level 0, which would equal an slv of 0; the first condition
            // keeps them from being counted as trained.
            trained += c.slv > 0 && soldier_unit_level(g_soldier_units[u]) == c.slv ? 1 : 0;
        }
        EXPECT_EQ(promoted, c.promoted);
        EXPECT_EQ(trained, c.trained);
        EXPECT_EQ(context.res_budget, c.budget_after);
        EXPECT_EQ(g_area_places[HOME].gold, c.gold_after);
    }
}

}  // namespace
