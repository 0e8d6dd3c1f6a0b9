// Place staff and dungeon wanderers: who is posted where, and the stationing of a character.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "characters/creatures.h"
#include "characters/map_actors.h"
#include "characters/place_staff.h"
#include "creation_fixture.h"
#include "government/stations.h"
#include "kit_headless.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/government.h"
#include "state/map_objects.h"

namespace {

// Checks who gets posted when a place is entered, by filling in a place record and its map cells,
// calling post_place_staff with a location and reading the staff back from the character table.
// The place record packs its posts into the members words, two cells to a word as high * 10000 +
// low. Staff are told apart from the player and the shopkeeper by their serial. The tests work on
// global tables, so SetUp rebuilds them, and several tests call post_place_staff repeatedly, where
// each call must first remove the staff of the one before.
constexpr int TOWN = 60;
constexpr int CASTLE = 61;
constexpr int SETTLEMENT = 62;
constexpr int DUNGEON = 320;
constexpr int HALL = 40;
constexpr int SHOP = 41;
constexpr int KEEPER = 5;
constexpr int WANDERER_TYPE = 90;

// A location packs the kind of map, the map number and the cell into one int: area(60, 500) is
// 1600500 and interior(40, 100) is 10400100. The cell has four digits, so it must stay below 10000
// or it would spill into the map number.
int area(int map, int cell) { return 1000000 + map * 10000 + cell; }
int interior(int map, int cell) { return 10000000 + map * 10000 + cell; }

// Comparing whole lists of posts checks type, cell and order at once, and also catches anyone
// posted in excess.
struct Post {
    int type;
    int location;
    bool operator==(const Post&) const = default;
};

class PlaceStaff : public ::testing::Test {
  protected:
    void SetUp() override {
        creation_test::clear_creation_world();
        for (int t :
             {18, 19, 20, 21, 22, 23, 24, 33, SUBSTITUTE_CLERK_TYPE, GATE_GUARD_TYPE, WANDERER_TYPE}) {
            // Staff are created from their unit type rows, so each type that a test expects needs
            // a usable row here; a new expected type has to be added to this list.
            g_unit_types[t].species = 1000000 + RACE_HUMAN * 10000;
            g_unit_types[t].level = 1;
            g_unit_types[t].base_hp = 50;
        }
        // The tests write links, tiles and terrain into these maps, and a leftover door or gate
        // link would move the gate guards.
        for (int m : {TOWN, CASTLE, SETTLEMENT, DUNGEON})
            std::memset(g_area_cells[m], 0, sizeof g_area_cells[m]);
        for (int m : {HALL, SHOP}) std::memset(g_interior_cells[m], 0, sizeof g_interior_cells[m]);
        // Row 1 is the player, which makes party 1 the player's party in the shop test.
        characters_test::make_character(1).location = area(TOWN, 500);
        g_player = 1;
    }

    // Every staff character: unit type and location, in row order.
    static std::vector<Post> posts() {
        std::vector<Post> out;
        for (int c = 1; c < CHARACTER_ROWS; ++c)
            if (g_characters[c].serial == STAFF_SERIAL)
                out.push_back({g_characters[c].identity - 10000, g_characters[c].location});
        return out;
    }
    // Rows start at 1, so 0 means that no staff member stands there.
    static int staff_at(int location) {
        for (int c = 1; c < CHARACTER_ROWS; ++c)
            if (g_characters[c].serial == STAFF_SERIAL && g_characters[c].location == location) return c;
        return 0;
    }
    static int facing(int c) { return map_object_facing(g_map_objects[g_characters[c].map_object]); }
};

TEST_F(PlaceStaff, GuardFacingByEdgeBand) {
    struct Case {
        int x, y, facing;
    };
    // The side bands win over the top and bottom: (5, 60) lies in both the left and the bottom
    // band and faces left. The cases 10 and 54 sit at the inner ends of their bands, and a cell in
    // no band faces up.
    const Case cases[] = {
        {30, 30, FACING_UP},  {30, 5, FACING_UP},    {30, 54, FACING_DOWN},  {30, 63, FACING_DOWN},
        {5, 60, FACING_LEFT}, {10, 30, FACING_LEFT}, {54, 60, FACING_RIGHT}, {63, 5, FACING_RIGHT},
    };
    for (const Case& c : cases) EXPECT_EQ(guard_facing(c.y * 64 + c.x), c.facing) << c.x << "," << c.y;
}

TEST_F(PlaceStaff, StationingSetsPostAndParty) {
    g_interiors[HALL].lord = 7;
    const int m = create_character_from_unit_type(19, 0);
    ASSERT_GT(m, 0);
    station_character(MAP_KIND_INTERIOR, 40, m, HALL);
    const CharacterRecord& c = g_characters[m];
    EXPECT_EQ(c.location, interior(HALL, 40));
    EXPECT_EQ(c.home, interior(HALL, 40));
    EXPECT_EQ(c.link, interior(HALL, 40));
    // The lord of the hall becomes the superior, stored in the ten thousands: lord 7 gives 70000.
    EXPECT_EQ(c.superiors, 7 * 10000);
    EXPECT_EQ(character_job(c), 20);
    EXPECT_EQ(c.serial, STAFF_SERIAL);
    // A stationed character leads a party of its own, numbered by its own row.
    EXPECT_EQ(c.party, m);
    EXPECT_EQ(g_parties[m].members[0], m);
    ASSERT_GT(c.map_object, 0);
    EXPECT_EQ(facing(m), FACING_DOWN);
    // The last three digits of a cell's terrain count the parties on it.
    EXPECT_EQ(g_interior_cells[HALL][40].terrain % 1000, 1);
}

TEST_F(PlaceStaff, TownGuardsAndReentry) {
    PlaceRecord& town = g_area_places[TOWN];
    town.kind = PLACE_KIND_TOWN;
    town.members[0] = 3805 * 10000 + 700;  // m1 bottom band, m2
    g_interiors[HALL].building_kind = 8;
    // This door comes first but leads to a building that is not of kind 8, so it must not draw the
    // gate guards.
    g_area_cells[TOWN][1000].link = interior(SHOP, 5);
    g_area_cells[TOWN][1200].link = interior(HALL, 5);
    g_area_cells[TOWN][1300].link = interior(HALL, 6);  // a second door: the first one counts
    post_place_staff(area(TOWN, 500));
    const std::vector<Post> first = posts();
    // The gate guards stand one row below the door at 1200, one cell to either side: 1200 + 64 - 1
    // = 1263 and 1200 + 64 + 1 = 1265. The list follows row order, so it also fixes the order of
    // posting.
    const std::vector<Post> want = {{GATE_GUARD_TYPE, area(TOWN, 1263)},
                                    {GATE_GUARD_TYPE, area(TOWN, 1265)},
                                    {GATE_GUARD_TYPE, area(TOWN, 3805)},
                                    {GATE_GUARD_TYPE, area(TOWN, 700)}};
    EXPECT_EQ(first, want);
    // Both post guards face as m1's cell says: the bottom band faces down.
    EXPECT_EQ(facing(staff_at(area(TOWN, 3805))), FACING_DOWN);
    // Cell 700 is x 60, y 10, which by itself would face right; facing down shows that m1's cell
    // decides for both.
    EXPECT_EQ(facing(staff_at(area(TOWN, 700))), FACING_DOWN);

    const int old_row = staff_at(area(TOWN, 700));
    g_characters[old_row].gold = 4242;  // marks the old character
    post_place_staff(area(TOWN, 500));
    EXPECT_EQ(posts(), want);
    // The new staff may take over the old rows, so the mark must be gone from every row, not just
    // from old_row.
    for (int c = 1; c < CHARACTER_ROWS; ++c) EXPECT_NE(g_characters[c].gold, 4242);

    // A world cell erases the staff, posts nobody and leaves no party counted on their cells.
    post_place_staff(1234);
    EXPECT_TRUE(posts().empty());
    int counted = 0;
    for (int c = 0; c < AREA_MAP_CELLS; ++c) counted += g_area_cells[TOWN][c].terrain % 1000;
    EXPECT_EQ(counted, 0);
}

TEST_F(PlaceStaff, CastleGateAndMissingGate) {
    PlaceRecord& castle = g_area_places[CASTLE];
    castle.kind = PLACE_KIND_CASTLE;
    // Without a gate cell the two gate guards have no post; m1 alone is posted.
    castle.members[0] = (20 * 64 + 5) * 10000;
    post_place_staff(area(CASTLE, 500));
    EXPECT_EQ(posts(), (std::vector<Post>{{GATE_GUARD_TYPE, area(CASTLE, 20 * 64 + 5)}}));
    EXPECT_EQ(facing(staff_at(area(CASTLE, 20 * 64 + 5))), FACING_LEFT);

    // The last gate cell (gate tile on layer 6 with a link) wins; a gate tile without a
    // link is no gate.
    castle.members[0] = 0;
    // Cell 2100 gets the tile but no link, so 2000 is the last real gate. Its guards stand one row
    // down and two cells to either side: 2000 + 64 - 2 = 2062 and 2000 + 64 + 2 = 2066.
    for (int g : {900, 2000, 2100}) g_area_cells[CASTLE][g].tiles[2] = GATE_TILE * 1000000;
    g_area_cells[CASTLE][900].link = 5000;
    g_area_cells[CASTLE][2000].link = 5001;
    post_place_staff(area(CASTLE, 500));
    EXPECT_EQ(posts(), (std::vector<Post>{{GATE_GUARD_TYPE, area(CASTLE, 2062)},
                                          {GATE_GUARD_TYPE, area(CASTLE, 2066)}}));
}

TEST_F(PlaceStaff, SettlementStaff) {
    PlaceRecord& s = g_area_places[SETTLEMENT];
    s.kind = PLACE_KIND_SETTLEMENT;
    s.members[0] = 1 * 10000 + 100;
    s.members[1] = 200 * 10000 + 300;
    s.members[2] = 400 * 10000 + 9999;  // m6 outside the map: skipped
    post_place_staff(area(SETTLEMENT, 10));
    // The staff take m2 to m5, and m1, cell 1, gets nobody. The last four cells appear in no
    // member word: settlement guards have fixed posts.
    const std::vector<Post> want = {{19, area(SETTLEMENT, 100)},
                                    {20, area(SETTLEMENT, 200)},
                                    {22, area(SETTLEMENT, 300)},
                                    {24, area(SETTLEMENT, 400)},
                                    {GATE_GUARD_TYPE, area(SETTLEMENT, 3805)},
                                    {GATE_GUARD_TYPE, area(SETTLEMENT, 3810)},
                                    {GATE_GUARD_TYPE, area(SETTLEMENT, 2589)},
                                    {GATE_GUARD_TYPE, area(SETTLEMENT, 2594)}};
    EXPECT_EQ(posts(), want);
    EXPECT_EQ(character_job(g_characters[staff_at(area(SETTLEMENT, 300))]), 11);
}

TEST_F(PlaceStaff, HallsAndShopClerk) {
    PlaceRecord& hall = g_interiors[HALL];
    hall.building_kind = 8;
    hall.members[0] = 1 * 10000 + 2;
    hall.members[1] = 3 * 10000 + 4;
    hall.members[2] = 5 * 10000 + 6;
    post_place_staff(interior(HALL, 100));
    // The members hold 1 to 6 in order, so each cell names its slot: m2 to m5 are manned, m1 and
    // m6 are not.
    EXPECT_EQ(posts(), (std::vector<Post>{{18, interior(HALL, 2)},
                                          {21, interior(HALL, 3)},
                                          {23, interior(HALL, 4)},
                                          {33, interior(HALL, 5)}}));
    hall.parent_interior = 7;  // an upper floor has no staff
    post_place_staff(interior(HALL, 100));
    EXPECT_TRUE(posts().empty());
    hall.parent_interior = 0;
    hall.building_kind = 11;
    post_place_staff(interior(HALL, 100));
    // Kind 11 mans m2 alone, although the other slots are still filled in.
    EXPECT_EQ(posts(), (std::vector<Post>{{18, interior(HALL, 2)}}));

    // A shop: the keeper standing inside serves; away, in the player's party or being the
    // player, a substitute clerk stands at m1.
    PlaceRecord& shop = g_interiors[SHOP];
    shop.building_kind = 3;
    shop.members[0] = 9 * 10000;
    shop.lord = KEEPER;
    characters_test::make_character(KEEPER).location = interior(SHOP, 20);
    const std::vector<Post> clerk = {{SUBSTITUTE_CLERK_TYPE, interior(SHOP, 9)}};
    post_place_staff(interior(SHOP, 100));
    EXPECT_TRUE(posts().empty());
    g_characters[KEEPER].party = 1;  // travels with the player
    post_place_staff(interior(SHOP, 100));
    EXPECT_EQ(posts(), clerk);
    // Back in a party of his own, the keeper now differs from the first case by his location
    // alone.
    g_characters[KEEPER].party = KEEPER;
    g_characters[KEEPER].location = area(TOWN, 20);
    post_place_staff(interior(SHOP, 100));
    EXPECT_EQ(posts(), clerk);
    shop.lord = 1;
    post_place_staff(interior(SHOP, 100));
    EXPECT_EQ(posts(), clerk);
    // A shop without a lord gets the clerk too.
    shop.lord = 0;
    post_place_staff(interior(SHOP, 100));
    EXPECT_EQ(posts(), clerk);
}

TEST_F(PlaceStaff, DungeonWanderer) {
    PlaceRecord& d = g_area_places[DUNGEON];
    d.kind = PLACE_KIND_DUNGEON;
    // Three numbers are packed here, and the wanderer comes from the last three digits.
    d.monsters = 7 * 1000000 + 5 * 1000 + WANDERER_TYPE;
    // The last three digits are 0, so no party is counted on any cell.
    for (int c = 0; c < AREA_MAP_CELLS; ++c) g_area_cells[DUNGEON][c].terrain = 1000000;
    // No wanderers left: never one (no draw is even made).
    std::vector<int> draws;
    headless::record_rand_ranges(&draws);
    post_place_staff(area(DUNGEON, 300));
    // Recording stops before the later calls, whose draws are not part of this check.
    headless::record_rand_ranges(nullptr);
    EXPECT_TRUE(posts().empty());
    EXPECT_TRUE(draws.empty());

    // The ten thousands of ecology hold the number of wanderers left, here 2.
    d.ecology = 2 * 10000;
    // A draw of 100 just fails and 99 just succeeds, which pins the limit from both sides.
    headless::queue_rand(100);  // the chance is 100 in 1001
    post_place_staff(area(DUNGEON, 300));
    EXPECT_TRUE(posts().empty());
    headless::queue_rand(99);
    post_place_staff(area(DUNGEON, 300));
    const std::vector<Post> p = posts();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].type, WANDERER_TYPE);
    // The wanderer's cell is not fixed by the test, so it is looked up from the post that was
    // found.
    const int w = staff_at(p[0].location);
    // The wanderer carries the count that was left when it appeared.
    EXPECT_EQ(g_characters[w].stay, 2);
    EXPECT_EQ(ten_thousands_pair(d.ecology), 2);  // not lowered by showing one
}

}  // namespace
