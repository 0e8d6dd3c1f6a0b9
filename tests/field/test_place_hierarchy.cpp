// Walks up the place hierarchy, seats and neighbours, lodging, homes,
// standings and keepers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "characters/kinship_queries.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

class PlaceHierarchy : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(g_area_places, 0, sizeof g_area_places);
        std::memset(g_interiors, 0, sizeof g_interiors);
        std::memset(g_characters, 0, sizeof g_characters);
        g_player = 0;
    }
    void TearDown() override {
        for (int c : kin_rows_) std::memset(g_relations[c], 0, sizeof g_relations[c]);
    }
    void set_kin(int a, int b, int kin) {
        g_relations[a][b] = 500000000 + kin;
        kin_rows_.push_back(a);
    }
    static void make_monarch(int c) { g_characters[c].job = JOB_MONARCH * 1000000; }
    std::vector<int> kin_rows_;
};

TEST_F(PlaceHierarchy, WalksToTheTopPlace) {
    g_area_places[61].parent = 60;
    g_area_places[62].parent = 61;
    EXPECT_EQ(get_top_place(1, 62), 60);
    EXPECT_EQ(get_top_place(1, 60), 60);
    EXPECT_EQ(get_top_place(0, 62), 62);
    EXPECT_EQ(get_top_place(5, 62), 62);
    EXPECT_EQ(get_location_place(make_location(1, 10, 62)), 60);
    EXPECT_EQ(get_location_place(12345), 0);

    // An upper floor: parent interior 20, whose owning place is 62.
    g_interiors[20].parent = 62;
    g_interiors[21].parent_interior = 20;
    EXPECT_EQ(get_location_place(make_location(2, 5, 21)), 60);
    EXPECT_EQ(get_top_place(2, 21), 60);
    int row = 21, kind = 2;
    EXPECT_EQ(climb_to_top_place(row, kind), 1);
    EXPECT_EQ(row, 60);
    EXPECT_EQ(kind, 1);

    // An interior that belongs to nothing.
    EXPECT_EQ(get_location_place(make_location(2, 5, 30)), 0);
    EXPECT_EQ(get_top_place(2, 30), 30);
    row = 30;
    kind = 2;
    EXPECT_EQ(climb_to_top_place(row, kind), 0);
    EXPECT_EQ(row, 30);
    EXPECT_EQ(kind, 2);
    row = 5;
    kind = 0;
    EXPECT_EQ(climb_to_top_place(row, kind), 0);

    int place = -1, interior = -1, cell = -1;
    decode_location_place(make_location(2, 7, 21), place, interior, cell);
    EXPECT_EQ(place, 60);
    EXPECT_EQ(interior, 21);
    EXPECT_EQ(cell, 7);
    decode_location_place(make_location(2, 7, 30), place, interior, cell);
    EXPECT_EQ(place, 0);  // an ownerless interior lies in no area place
    place = interior = cell = -1;
    decode_location_place(make_location(1, 9, 62), place, interior, cell);
    EXPECT_EQ(place, 62);
    EXPECT_EQ(interior, -1);
    EXPECT_EQ(cell, 9);
    decode_location_place(77, place, interior, cell);
    EXPECT_EQ(place, 62);  // world locations write nothing
}

// The memo answers as get_location_place for every kind of location, whichever cell of a map
// is asked and when two maps share a slot of the memo.
TEST_F(PlaceHierarchy, TheLocationMemoAnswersAsTheWalk) {
    g_area_places[61].parent = 60;
    g_area_places[62].parent = 61;
    g_area_places[317].parent = 60;  // its map shares a slot with 61's (256 apart)
    g_interiors[20].parent = 62;
    g_interiors[21].parent_interior = 20;
    g_interiors[276].parent = 70;  // shares a slot with interior 20
    const int codes[] = {make_location(1, 10, 62),
                         make_location(1, 11, 62),
                         make_location(1, 3, 61),
                         make_location(1, 3, 317),
                         make_location(1, 4, 61),
                         make_location(2, 5, 21),
                         make_location(2, 6, 20),
                         make_location(2, 6, 276),
                         make_location(2, 7, 20),
                         make_location(2, 5, 30),
                         12345,
                         0,
                         -5,
                         make_location(1, 0, 5000),
                         make_location(1, 10, 62)};
    LocationPlaceMemo memo;
    for (int code : codes) EXPECT_EQ(memo.place_of(code), get_location_place(code)) << code;
}

TEST_F(PlaceHierarchy, LoopsAndBadLinksEndTheWalk) {
    g_area_places[70].parent = 71;
    g_area_places[71].parent = 70;
    // Ten steps from 70 end on 70 again.
    EXPECT_EQ(get_top_place(1, 70), 70);
    EXPECT_EQ(get_top_place(1, 71), 71);
    EXPECT_EQ(get_location_place(make_location(1, 0, 70)), 70);
    int row = 70, kind = 1;
    EXPECT_EQ(climb_to_top_place(row, kind), 1);
    EXPECT_EQ(row, 70);

    // Interiors looping on each other never reach a place.
    g_interiors[40].parent_interior = 41;
    g_interiors[41].parent_interior = 40;
    EXPECT_EQ(get_location_place(make_location(2, 0, 40)), 0);

    // Links and rows beyond the tables stop the walk inside them.
    g_area_places[80].parent = 5000;
    EXPECT_EQ(get_top_place(1, 80), 80);
    g_interiors[42].parent = -3;
    g_interiors[42].parent_interior = 99999;
    EXPECT_EQ(get_top_place(2, 42), 42);
    EXPECT_EQ(get_top_place(1, 602), 0);
    EXPECT_EQ(get_top_place(2, -1), 0);
    EXPECT_EQ(get_location_place(9999999), 0);  // area map 899
    EXPECT_EQ(get_location_place(29999999), 0);
}

TEST_F(PlaceHierarchy, SeatsNeighboursAndInts) {
    g_area_places[60].members[0] = 1234 * 10000 + 88;
    g_area_places[60].members[2] = 4030 * 10000 + 0;
    EXPECT_EQ(place_has_member(60, 1, 1234), 1);
    EXPECT_EQ(place_has_member(60, 1, 88), 1);
    EXPECT_EQ(place_has_member(60, 1, 4030), 1);
    EXPECT_EQ(place_has_member(60, 1, 4031), 0);
    EXPECT_EQ(place_has_member(60, 1, 0), 1);  // an empty half matches cell 0
    EXPECT_EQ(place_has_member(60, 0, 1234), 0);
    g_interiors[60].members[1] = 17 * 10000 + 18;
    EXPECT_EQ(place_has_member(60, 2, 18), 1);
    EXPECT_EQ(place_has_member(60, 2, 1234), 0);

    g_area_places[60].neighbours[1] = 61062063;
    g_area_places[60].neighbours[2] = 64;
    EXPECT_EQ(place_has_code(60, 62), 1);
    EXPECT_EQ(place_has_code(60, 61), 1);
    EXPECT_EQ(place_has_code(60, 64), 1);
    EXPECT_EQ(place_has_code(60, 65), 0);
    EXPECT_EQ(place_has_code(0, 5), 0);
    EXPECT_EQ(place_has_code(5, 0), 0);

    g_area_places[60].site = 4321;
    g_interiors[60].building_kind = 8;
    EXPECT_EQ(get_place_int(60, 1, 6), 4321);
    EXPECT_EQ(get_place_int(60, 2, 19), 8);
    EXPECT_EQ(get_place_int(60, 7, 19), 8);
    EXPECT_EQ(get_place_int(60, 0, 6), 0);
    EXPECT_EQ(get_place_int(60, 1, 42), 0);
    EXPECT_EQ(get_place_int(9000, 1, 6), 0);

    g_area_places[90].kind = PLACE_KIND_SETTLEMENT;
    EXPECT_EQ(find_child_place_kind2(90), 90);
    g_area_places[120].kind = PLACE_KIND_SETTLEMENT;
    g_area_places[120].parent = 60;
    g_area_places[130].kind = PLACE_KIND_SETTLEMENT;
    g_area_places[130].parent = 60;
    EXPECT_EQ(find_child_place_kind2(60), 120);
    EXPECT_EQ(find_child_place_kind2(61), 0);
}

TEST_F(PlaceHierarchy, LodgingBuildingScoresAndTies) {
    const int who = 600;
    auto building = [](int row, int owner, int kind_of_building) {
        g_interiors[row].kind = INTERIOR_KIND_LODGING;
        g_interiors[row].parent = 60;
        g_interiors[row].lord = owner;
        g_interiors[row].building_kind = kind_of_building;
    };
    EXPECT_EQ(choose_lodging_building(who, 60), 0);
    building(100, 700, 0);  // score 0
    building(101, 701, 0);  // sibling: 30
    building(102, 702, 0);  // 30 again: keeps 101
    set_kin(who, 701, 3);
    set_kin(who, 702, 6);
    EXPECT_EQ(choose_lodging_building(who, 60), 101);
    building(103, 703, 14);  // spouse (90) in an inn with tavern (+20)
    set_kin(who, 703, 5);
    EXPECT_EQ(choose_lodging_building(who, 60), 103);
    building(49, who, 0);  // below the rows examined
    EXPECT_EQ(choose_lodging_building(who, 60), 103);
    building(104, who, 0);  // his own building is taken at once
    EXPECT_EQ(choose_lodging_building(who, 60), 104);
    g_interiors[104].lord = 0;

    // A ranked member of the force takes the barracks of his ruler at once.
    make_monarch(10);
    g_characters[who].superiors = 10 * 10000;
    g_characters[who].rank = 2000000;
    building(99, 0, 11);
    g_interiors[99].ruler = 10;
    EXPECT_EQ(choose_lodging_building(who, 60), 99);
    g_characters[who].rank = 0;
    EXPECT_EQ(choose_lodging_building(who, 60), 103);
}

// Inside a LodgingIndexScope the lodgings come from the index: the same answers as the full
// read, owners and kinds of building written during the scope are seen at once, and a
// replaced interior table is read again after note_interiors_replaced.
TEST_F(PlaceHierarchy, LodgingIndexAnswersAsTheFullRead) {
    const int who = 600;
    auto building = [](int row, int place, int owner, int kind_of_building) {
        g_interiors[row].kind = INTERIOR_KIND_LODGING;
        g_interiors[row].parent = place;
        g_interiors[row].lord = owner;
        g_interiors[row].building_kind = kind_of_building;
    };
    building(100, 60, 700, 0);
    building(101, 61, 701, 0);
    building(102, 60, 702, 6);  // +20: the best of place 60
    building(103, 0, 703, 0);   // a lodging under no place
    building(104, 60, who, 0);
    g_interiors[104].kind = 3;  // not a lodging: his own, yet never chosen
    building(1199, 61, 0, 14);  // the last row: the best of place 61
    const int places[] = {0, 60, 61, 62, 600, -1};
    std::vector<int> full;
    for (int p : places) full.push_back(choose_lodging_building(who, p));
    EXPECT_EQ(full, (std::vector<int>{103, 102, 1199, 0, 0, 0}));
    {
        const LodgingIndexScope lodgings;
        std::vector<int> indexed;
        for (int p : places) indexed.push_back(choose_lodging_building(who, p));
        EXPECT_EQ(indexed, full);

        g_interiors[100].lord = who;  // owners change while the world runs
        EXPECT_EQ(choose_lodging_building(who, 60), 100);
        g_interiors[100].lord = 700;
        g_interiors[101].building_kind = 14;  // ties with 1199: the earlier row wins
        EXPECT_EQ(choose_lodging_building(who, 61), 101);

        // A loaded table moves building 104 (now a lodging) to place 61.
        building(104, 61, who, 0);
        note_interiors_replaced();
        EXPECT_EQ(choose_lodging_building(who, 61), 104);
        EXPECT_EQ(choose_lodging_building(who, 60), 102);
        {
            const LodgingIndexScope nested;
            EXPECT_EQ(choose_lodging_building(who, 61), 104);
        }
        EXPECT_EQ(choose_lodging_building(who, 61), 104);
    }
    // Outside any scope the table is read whole again.
    g_interiors[104].parent = 62;
    EXPECT_EQ(choose_lodging_building(who, 62), 104);
}

TEST_F(PlaceHierarchy, HomeLocations) {
    const int who = 600;
    make_monarch(10);
    g_characters[who].superiors = 10 * 10000;
    g_area_places[90].kind = PLACE_KIND_SETTLEMENT;
    g_area_places[90].ruler = 10;
    const int in_90 = make_location(1, 100, 90);

    // Area map: the lord, or a ranked member of the ruling force living on it.
    g_characters[who].home = make_location(1, 5, 90);
    EXPECT_EQ(is_home_location(who, in_90), 0);
    g_characters[who].rank = 4000000;
    EXPECT_EQ(is_home_location(who, in_90), 1);
    g_characters[who].rank = 3000000;
    g_area_places[90].lord = who;
    EXPECT_EQ(is_home_location(who, in_90), 1);
    EXPECT_EQ(is_home_location(who, make_location(1, 100, 91)), 0);  // another place
    EXPECT_EQ(is_home_location(who, 500), 0);                        // world cell

    // Interiors by building kind; floor 31 lies above building 30.
    g_interiors[30].parent = 90;
    g_interiors[31].parent_interior = 30;
    g_interiors[32].parent = 90;
    g_interiors[30].lord = 700;
    g_characters[who].home = make_location(2, 3, 30);
    g_interiors[30].building_kind = 0;
    EXPECT_EQ(is_home_location(who, make_location(2, 9, 31)), 0);  // not his and not kin
    g_characters[700].parents = who * 10000;                       // he is the owner's parent
    EXPECT_EQ(is_home_location(who, make_location(2, 9, 31)), 1);
    EXPECT_EQ(is_home_location(who, make_location(2, 9, 30)), 1);
    g_interiors[30].building_kind = 11;
    EXPECT_EQ(is_home_location(who, make_location(2, 9, 31)), 0);
    g_interiors[30].ruler = 10;
    EXPECT_EQ(is_home_location(who, make_location(2, 9, 31)), 1);
    g_interiors[30].building_kind = 13;
    EXPECT_EQ(is_home_location(who, make_location(2, 9, 31)), 0);
    g_interiors[30].building_kind = 9;
    EXPECT_EQ(is_home_location(who, make_location(2, 9, 31)), 0);
    // A home on an area map never makes an interior home.
    g_interiors[32].building_kind = 0;
    g_interiors[32].lord = who;
    g_characters[who].home = make_location(1, 5, 90);
    EXPECT_EQ(is_home_location(who, make_location(2, 9, 32)), 0);
}

TEST_F(PlaceHierarchy, FreeBeds) {
    const int who = 600;
    make_monarch(10);
    g_characters[who].superiors = 10 * 10000;
    g_characters[who].rank = 4000000;
    g_area_places[90].kind = PLACE_KIND_SETTLEMENT;
    g_area_places[90].ruler = 10;
    EXPECT_EQ(may_use_free_bed(who, make_location(1, 1, 90)), 1);
    g_characters[who].rank = 3000000;
    EXPECT_EQ(may_use_free_bed(who, make_location(1, 1, 90)), 0);

    g_interiors[30].lord = 700;
    g_interiors[30].building_kind = 8;
    EXPECT_EQ(may_use_free_bed(who, make_location(2, 1, 30)), 0);
    g_characters[700].superiors = 10 * 10000;
    EXPECT_EQ(may_use_free_bed(who, make_location(2, 1, 30)), 1);
    // Two characters without a force count as one force.
    EXPECT_EQ(may_use_free_bed(800, make_location(2, 1, 31)), 0);  // no owner
    g_interiors[31].lord = 801;
    g_interiors[31].building_kind = 11;
    EXPECT_EQ(may_use_free_bed(800, make_location(2, 1, 31)), 1);
    g_interiors[31].building_kind = 0;
    EXPECT_EQ(may_use_free_bed(800, make_location(2, 1, 31)), 0);
    g_characters[801].spouses = 800 * 10000;
    EXPECT_EQ(may_use_free_bed(800, make_location(2, 1, 31)), 1);
    EXPECT_EQ(may_use_free_bed(800, 77), 0);
}

TEST_F(PlaceHierarchy, PlayerPlaces) {
    g_player = 1;
    g_area_places[60].kind = PLACE_KIND_TOWN;
    g_area_places[60].lord = 1;
    g_area_places[61].parent = 60;
    g_interiors[5].parent = 60;
    EXPECT_EQ(is_player_place(make_location(1, 0, 60), 1), 1);
    EXPECT_EQ(is_player_place(make_location(1, 0, 61), 1), 1);  // one step to the parent
    EXPECT_EQ(is_player_place(make_location(2, 0, 5), 1), 1);
    EXPECT_EQ(is_player_place(make_location(2, 0, 6), 1), 0);  // ownerless interior
    EXPECT_EQ(is_player_place(100, 1), 0);
    EXPECT_EQ(is_player_place(make_location(1, 0, 60), 3), 0);
    g_area_places[60].lord = 2;
    EXPECT_EQ(is_player_place(make_location(1, 0, 60), 1), 0);
    g_characters[1].home = make_location(2, 0, 5);
    EXPECT_EQ(is_player_place(make_location(1, 0, 61), 2), 1);
    g_area_places[60].kind = PLACE_KIND_SETTLEMENT;
    EXPECT_EQ(is_player_place(make_location(1, 0, 61), 2), 0);
}

TEST_F(PlaceHierarchy, StandingTowardAPlace) {
    make_monarch(10);
    const int lord = 20;
    g_area_places[60].ruler = 10;
    g_area_places[60].lord = lord;
    g_area_places[61].ruler = 10;
    g_characters[lord].superiors = 10 * 10000;
    g_characters[lord].home = make_location(1, 0, 60);

    EXPECT_EQ(get_place_standing(99, 60), -1);  // another force, even as recorded lord
    g_area_places[62].ruler = 77;
    g_area_places[62].lord = lord;
    EXPECT_EQ(get_place_standing(lord, 62), -1);
    EXPECT_EQ(get_place_standing(lord, 60), 2);
    g_characters[lord].home = make_location(1, 0, 61);
    EXPECT_EQ(get_place_standing(lord, 60), 3);
    g_characters[21].superiors = 10 * 10000;
    EXPECT_EQ(get_place_standing(21, 60), 5);  // the lord is not his vassal
    g_characters[lord].job = JOB_LORD * 1000000;
    EXPECT_EQ(get_place_standing(10, 60), 1);
    g_characters[lord].job = 0;
    EXPECT_EQ(get_place_standing(10, 60), 6);
    g_characters[lord].home = make_location(1, 0, 60);
    EXPECT_EQ(get_place_standing(10, 60), 4);
}

TEST_F(PlaceHierarchy, PlaceKeepers) {
    const int owner = 700;
    g_interiors[30].lord = owner;
    g_characters[owner].location = make_location(2, 4, 30);
    g_characters[owner].party = owner;
    EXPECT_EQ(get_place_keeper(2, 30), owner);

    // The owner walks in the player's party on the player's map: staff serve.
    g_player = 1;
    g_characters[owner].party = 1;
    g_characters[1].location = make_location(2, 9, 30);
    EXPECT_EQ(get_place_keeper(2, 30), 0);
    g_characters[900].identity = 10059;
    g_characters[900].serial = 99999999;
    g_characters[800].identity = 10059;  // not staff
    EXPECT_EQ(get_place_keeper(2, 30), 900);
    // Away from the player's map he serves again, but never in a lord's hall.
    g_characters[1].location = 5;
    EXPECT_EQ(get_place_keeper(2, 30), owner);
    g_interiors[30].building_kind = 8;
    EXPECT_EQ(get_place_keeper(2, 30), 0);
    g_characters[901].identity = 10023;
    g_characters[901].serial = 99999999;
    EXPECT_EQ(get_place_keeper(2, 30), 901);

    g_area_places[90].kind = PLACE_KIND_SETTLEMENT;
    EXPECT_EQ(get_place_keeper(1, 90), 0);
    g_characters[902].identity = 10022;
    g_characters[902].serial = 99999999;
    EXPECT_EQ(get_place_keeper(1, 90), 902);
}

}  // namespace
