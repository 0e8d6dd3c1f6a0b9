// Map actors of characters, the daily bed and chest pass, and the load-time fix-ups of
// art slots, items and the starting standing.
#include <gtest/gtest.h>

#include <cstring>

#include "characters/beds.h"
#include "characters/load_fixups.h"
#include "characters/map_actors.h"
#include "characters_fixture.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "state/map_objects.h"

namespace {

using namespace characters_test;

constexpr int TOWN = 60;
int area_code(int map, int cell) { return 1000000 + map * 10000 + cell; }
int interior_code(int map, int cell) { return 10000000 + map * 10000 + cell; }

class MapActors : public ::testing::Test {
  protected:
    void SetUp() override {
        clear_character_world();
        std::memset(g_visible_map_objects, 0, sizeof g_visible_map_objects);
        g_time_skipping = 0;
        make_character(1).location = area_code(TOWN, 100);
        make_character(2).location = area_code(TOWN, 100 + 64);
        make_character(3).location = area_code(TOWN, 101 + 64 * 5);
    }
};

TEST_F(MapActors, CreateFaceAndTurn) {
    g_characters[2].activity = ACTIVITY_ASLEEP * 1000000;
    g_characters[2].portrait_scale = 100100123;
    const int row = create_map_actor(2);
    ASSERT_GT(row, 0);
    EXPECT_EQ(create_map_actor(2), row);  // the same row, nothing changed
    const MapObjectRecord& o = g_map_objects[row];
    EXPECT_EQ(o.code, 2000000);
    EXPECT_EQ(o.draw_offset, WALKER_IDLE_OFFSET);
    EXPECT_EQ(o.location, g_characters[2].location);
    EXPECT_EQ(o.scale, 100100000);
    EXPECT_EQ(o.link, 2);
    EXPECT_EQ(millions_part(o.picture), 16);  // asleep: the resting pose

    const int a1 = create_map_actor(1);
    set_character_facing(FACE_CHARACTER + 2, 1);  // 2 stands directly below 1
    EXPECT_EQ(g_map_objects[a1].picture, 3 * 1000000 + 1);
    EXPECT_EQ(millions_part(g_characters[1].talk_flags), 1);
    set_character_facing(FACE_CHARACTER + 3, 1);  // one right and far below: right wins
    EXPECT_EQ(g_map_objects[a1].picture, 11 * 1000000 + 3);
    g_characters[1].talk_flags = 345;
    set_character_facing(7, 1);  // no such facing: pose kept, flag set
    EXPECT_EQ(g_map_objects[a1].picture, 11 * 1000000 + 3);
    EXPECT_EQ(g_characters[1].talk_flags, 1000345);
    set_character_facing(0, 1);
    EXPECT_EQ(g_map_objects[a1].picture, 7 * 1000000);
    EXPECT_EQ(face_toward(1, 1), 0);  // one cell: up
}

TEST_F(MapActors, ShowHideAndReshowKeepTheListSound) {
    g_player = 1;
    const int a1 = create_map_actor(1), a2 = create_map_actor(2);
    g_characters[2].party = 1;       // 2 follows the player
    g_visible_map_objects[0] = 500;  // a fixture
    g_sprites_loaded[1] = 1;
    g_sprites_loaded[2] = 1;
    show_map_actor(1);
    show_map_actor(1);  // listed once only
    show_map_actor(2);
    EXPECT_EQ(g_visible_map_objects[1], a1);
    EXPECT_EQ(g_visible_map_objects[2], a2);
    EXPECT_EQ(g_visible_map_objects[3], 0);
    hide_map_actor(2);
    hide_map_actor(2);
    EXPECT_EQ(g_visible_map_objects[2], MAP_OBJECT_EMPTY_ROW);
    EXPECT_EQ(g_visible_map_objects[3], 0);
    show_map_actor(2);
    EXPECT_EQ(g_visible_map_objects[3], a2);
    // After skipping time only leaders are listed again; the fixture stays.
    reshow_party_leader_actors();
    EXPECT_EQ(g_visible_map_objects[0], 500);
    int leaders = 0, members = 0;
    for (int i = 0; g_visible_map_objects[i] > 0; ++i) {
        leaders += g_visible_map_objects[i] == a1;
        members += g_visible_map_objects[i] == a2;
    }
    EXPECT_EQ(leaders, 1);
    EXPECT_EQ(members, 0);
    // While time is skipped nothing is shown or hidden, not even the location.
    g_time_skipping = 1;
    g_characters[1].location = area_code(TOWN, 7);
    show_map_actor(1);
    EXPECT_NE(g_map_objects[a1].location, g_characters[1].location);
    g_time_skipping = 0;
    for (int c : {1, 2}) g_sprites_loaded[c] = 0;
}

TEST_F(MapActors, RebuildGivesBackTheOldRows) {
    const int a1 = create_map_actor(1);
    create_map_actor(2);
    g_character_stats[1].blocked_steps = 9;
    g_characters[3].kind = CHARACTER_KIND_GARRISON;
    rebuild_all_map_actors();
    int walkers = 0;
    for (int row = 1; row < MAP_OBJECT_ROWS; ++row)
        if (map_object_class(g_map_objects[row]) == MAP_OBJECT_CHARACTER) ++walkers;
    EXPECT_EQ(walkers, 2);                      // 1 and 2 again, none left over, none for the garrison
    EXPECT_EQ(g_characters[1].map_object, a1);  // the freed row is taken again
    EXPECT_EQ(g_characters[3].map_object, 0);
    EXPECT_EQ(g_character_stats[1].blocked_steps, 0);
}

// ---------------------------------------------------------------- beds and chests
class Beds : public ::testing::Test {
  protected:
    void SetUp() override {
        clear_character_world();
        std::memset(g_interior_cells[HOUSE], 0, sizeof g_interior_cells[HOUSE]);
        std::memset(g_interior_cells[HALL], 0, sizeof g_interior_cells[HALL]);
        g_area_places[TOWN].kind = PLACE_KIND_TOWN;
        for (int i : {HOUSE, HALL}) {
            g_interiors[i].parent = TOWN;
            g_interiors[i].kind = 4;
        }
        g_interiors[HOUSE].building_kind = 0;
        g_interiors[HALL].building_kind = 8;
        g_interiors[HALL].ruler = 30;
        g_interiors[HOUSE].lord = PARENT;
        make_character(PARENT).home = interior_code(HOUSE, 300);
        make_character(30).job = JOB_MONARCH * 1000000;
        for (int c : {KID_A, KID_B}) {
            make_character(c).home = interior_code(HOUSE, 300);
            g_characters[c].parents = PARENT * 10000;
            g_relations[c][PARENT] = 500000000 + 1;  // kin
        }
        g_relations[PARENT][KID_A] = g_relations[PARENT][KID_B] = 500000000 + 1;
    }
    int bed(int cell, int map = HOUSE) {
        const int row = next_row_++;
        g_map_objects[row].code = 1018000;
        g_map_objects[row].location = interior_code(map, cell);
        return row;
    }
    int chest(int cell, int map = HOUSE) {
        const int row = next_row_++;
        g_map_objects[row].code = 1017000;
        g_map_objects[row].location = interior_code(map, cell);
        return row;
    }
    static constexpr int HOUSE = 70, HALL = 71, PARENT = 20, KID_A = 21, KID_B = 22;
    int next_row_ = 1;
};

TEST_F(Beds, SiblingsTakeTheBestBedsInIdOrderAndOwnedBedsAreNeverTaken) {
    const int far = bed(5 + 3 * 32);
    const int taken = bed(6 + 3 * 32);
    g_map_objects[taken].link = 99;
    const int near = bed(7 + 3 * 32);
    reassign_all_beds();
    EXPECT_EQ(g_character_stats[PARENT].bed, far);  // the owner chooses first
    EXPECT_EQ(g_character_stats[KID_A].bed, near);
    EXPECT_EQ(g_character_stats[KID_B].bed, 0);  // no free bed left
    EXPECT_EQ(g_map_objects[taken].link, 99);
    EXPECT_EQ(g_map_objects[near].link, KID_A);
    EXPECT_EQ(is_bed_unavailable(near, KID_B), 1);
    EXPECT_EQ(is_bed_unavailable(near, 0), 0);
}

TEST_F(Beds, ChestOnlyForTheOwnerOrHighRankAndWithinReach) {
    const int b1 = bed(3 + 3 * 32);
    const int b2 = bed(5 + 3 * 32);
    const int far_chest = chest(20 + 10 * 32);
    const int near_chest = chest(3 + 5 * 32);
    g_characters[KID_A].rank = 3 * 1000000;  // rank 3 without the house: bed, no chest
    reassign_all_beds();
    EXPECT_EQ(g_character_stats[PARENT].bed, b1);
    EXPECT_EQ(g_character_items[PARENT].chest_object, near_chest);
    EXPECT_EQ(g_map_objects[near_chest].link, PARENT);
    EXPECT_EQ(g_map_objects[far_chest].link, 0);
    EXPECT_EQ(g_character_stats[KID_A].bed, b2);
    EXPECT_EQ(g_character_items[KID_A].chest_object, 0);
}

// A character's chest is the first in row order of the chests linked to it before the pass
// (anywhere) and the free one it claims near its bed; a free chest on another map at the same
// cell is out of reach, and a chest claimed earlier in the pass is not claimed again.
TEST_F(Beds, ChestLinkedBeforeThePassOrClaimedWhicheverRowIsLower) {
    for (const bool linked_first : {true, false}) {
        std::memset(g_map_objects, 0, sizeof(MapObjectRecord) * 16);
        next_row_ = 1;
        for (int c : {PARENT, KID_A}) g_character_items[c].chest_object = 0;
        const int b1 = bed(3 + 3 * 32);
        const int b2 = bed(5 + 3 * 32);
        const int other_map = chest(3 + 3 * 32, HALL);
        int linked = linked_first ? chest(10, HALL) : 0;
        const int near1 = chest(3 + 4 * 32);
        const int near2 = chest(5 + 4 * 32);
        if (!linked_first) linked = chest(10, HALL);
        g_map_objects[linked].link = PARENT;
        g_characters[KID_A].rank = 4 * 1000000;
        reassign_all_beds();
        SCOPED_TRACE(linked_first);
        EXPECT_EQ(g_character_stats[PARENT].bed, b1);
        EXPECT_EQ(g_character_items[PARENT].chest_object, linked_first ? linked : near1);
        EXPECT_EQ(g_character_stats[KID_A].bed, b2);
        EXPECT_EQ(g_character_items[KID_A].chest_object, near2);
        EXPECT_EQ(g_map_objects[near1].link, PARENT);
        EXPECT_EQ(g_map_objects[near2].link, KID_A);
        EXPECT_EQ(g_map_objects[linked].link, PARENT);
        EXPECT_EQ(g_map_objects[other_map].link, 0);
    }
}

TEST_F(Beds, HallBandsForOfficersAndOthers) {
    const int left = bed(3 + 3 * 32, HALL);
    const int right = bed(24 + 3 * 32, HALL);
    make_character(40).job = JOB_OFFICER * 1000000;
    make_character(41).job = JOB_SOLDIER * 1000000;
    for (int c : {40, 41}) {
        g_characters[c].home = interior_code(HALL, 300);
        g_characters[c].superiors = 30 * 10000;
    }
    EXPECT_EQ(is_bed_unavailable(left, 40), 0);
    EXPECT_EQ(is_bed_unavailable(right, 40), 1);
    EXPECT_EQ(is_bed_unavailable(left, 41), 1);
    EXPECT_EQ(is_bed_unavailable(right, 41), 0);
    g_interiors[HALL].lord = 41;  // the hall's owner may use any bed
    EXPECT_EQ(is_bed_unavailable(left, 41), 0);
}

// Beds of two buildings of one town in alternating rows: each bed is judged by its own
// building, whichever building the bed before it stood in.
TEST_F(Beds, BedsOfTwoBuildingsInTurnsGoToTheirOwnPeople) {
    const int hall1 = bed(3 + 3 * 32, HALL);
    const int house1 = bed(5 + 3 * 32);
    const int hall2 = bed(4 + 3 * 32, HALL);
    const int house2 = bed(7 + 3 * 32);
    make_character(40).job = JOB_OFFICER * 1000000;
    g_characters[40].home = interior_code(HALL, 300);
    g_characters[40].superiors = 30 * 10000;
    reassign_all_beds();
    EXPECT_EQ(g_character_stats[PARENT].bed, house1);
    EXPECT_EQ(g_character_stats[KID_A].bed, house2);
    EXPECT_EQ(g_character_stats[KID_B].bed, 0);  // the hall's beds are not his
    EXPECT_EQ(g_character_stats[40].bed, hall1);
    EXPECT_EQ(g_map_objects[hall2].link, 0);
}

// ---------------------------------------------------------------- load fix-ups
TEST(LoadFixups, StartingStandingByRank) {
    clear_character_world();
    struct Case {
        int rank, before, after;
    };
    const Case cases[] = {{1, 1230004, 1230004}, {2, 0, 2500000},  {4, 0, 10000300},
                          {8, 0, 99992000},      {9, 0, 99999999}, {10, 0, 99999999}};
    for (const Case& c : cases) {
        CharacterRecord& ch = make_character(5);
        ch.job = 12 * 1000000;  // no items for this job
        ch.rank = c.rank * 1000000;
        ch.merit_influence = c.before;
        set_starting_rank_and_items(5);
        EXPECT_EQ(ch.merit_influence, c.after) << c.rank;
    }
}

TEST(LoadFixups, ArtSlotsFollowTheirMastersButImprovementsStay) {
    clear_character_world();
    make_character(5);
    ArtRecord& master = g_art_types[12];
    for (int k = 0; k < ART_COPIED_INTS; ++k) reinterpret_cast<int*>(&master)[k] = 1000 + k;
    master.art_type = 12;
    std::snprintf(g_art_type_names[12], ART_NAME_BYTES, "%s", "炎");
    ArtRecord& plain = g_arts[5][0];
    ArtRecord& improved = g_arts[5][1];
    for (ArtRecord* a : {&plain, &improved}) {
        std::memset(a, 0, sizeof *a);
        a->art_type = 12;
        a->power = 5;
    }
    improved.customised = 1;
    std::snprintf(g_art_names[5][1], ART_NAME_BYTES, "%s", "改");
    g_arts[5][2].art_type = 999;  // outside the masters: left alone
    resync_names_from_masters();
    EXPECT_EQ(plain.power, 1004);
    EXPECT_STREQ(g_art_names[5][0], "炎");
    EXPECT_EQ(improved.power, 5);
    EXPECT_STREQ(g_art_names[5][1], "改");
    resync_arts_with_masters();
    EXPECT_EQ(improved.weapon_kind, 1001);  // int 1 follows the master
    EXPECT_EQ(improved.support_codes, 1010);
    EXPECT_EQ(improved.power, 5);  // int 4 does not
    EXPECT_EQ(improved.customised, 1);
    EXPECT_EQ(g_arts[5][2].art_type, 999);
    std::memset(&g_arts[5], 0, sizeof g_arts[5]);
    std::memset(&master, 0, sizeof master);
}

}  // namespace
