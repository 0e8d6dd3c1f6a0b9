// Two shops on the talk fixture's area map, made a town at noon, for the shopping and repair
// trip tests: a general store and an arms shop, each entered at DOOR with its keeper at home
// inside, and a customer of the world with 1000 Gold who leads his own party.
#pragma once

#include <cstring>

#include "field/model/location.h"
#include "items/items_fixture.h"
#include "state/characters.h"
#include "state/field.h"
#include "talk/talk_fixture.h"

namespace town_shops_test {

constexpr int CUSTOMER = 5;  // leads his own party
constexpr int KEEPER = 20;   // the general store's keeper
constexpr int SMITH = 21;    // the arms shop's keeper
constexpr int STORE = 40;    // interiors
constexpr int ARMS = 41;
constexpr int DOOR = 5 * INTERIOR_MAP_WIDTH + 10;  // the door cell of every building

inline int inside(int building, int cell) { return make_location(MAP_KIND_INTERIOR, cell, building); }

// Interior `row` on the area map, of the building kind `type`, with 100000 Gold; unless keeper
// is 0, the keeper is made with the job and stands at home in the building.
inline void shop_building(int row, int type, int keeper, int job) {
    g_interiors[row].parent = talk_test::AREA;
    g_interiors[row].building_kind = type;
    g_interiors[row].lord = keeper;
    g_interiors[row].members[0] = DOOR * 10000;
    g_interiors[row].gold = 100000;
    if (keeper == 0) return;
    items_test::make_character(keeper);
    g_characters[keeper].job = job * 1000000;
    g_characters[keeper].home = g_characters[keeper].location = inside(row, 3);
}

class TownShops : public talk_test::TalkTest {
  protected:
    int saved_hour_ = 0;

    // The store and the arms shop in the town's first two building slots; where the customer
    // stands is the test's to say.
    void SetUp() override {
        TalkTest::SetUp();
        saved_hour_ = g_clock_hour;
        g_clock_hour = 12;
        g_area_places[talk_test::AREA].kind = PLACE_KIND_TOWN;
        std::memset(g_place_interiors[talk_test::AREA], 0, sizeof g_place_interiors[talk_test::AREA]);
        g_place_interiors[talk_test::AREA][0] = STORE;
        g_place_interiors[talk_test::AREA][1] = ARMS;
        shop_building(STORE, 4, KEEPER, JOB_GENERAL_STORE);
        shop_building(ARMS, 1, SMITH, JOB_ARMS_SMITH);
        items_test::make_character(CUSTOMER);
        g_characters[CUSTOMER].gold = 1000;
    }
    void TearDown() override {
        g_clock_hour = saved_hour_;
        std::memset(g_place_interiors[talk_test::AREA], 0, sizeof g_place_interiors[talk_test::AREA]);
        TalkTest::TearDown();
    }
};

}  // namespace town_shops_test
