// Force rulers, superiors, stances and enemy marchers nearby.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "field/model/forces.h"
#include "field/model/location.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

class ForceQueries : public ::testing::Test {
  protected:
    void SetUp() override {
        std::memset(g_characters, 0, sizeof g_characters);
        std::memset(g_area_places, 0, sizeof g_area_places);
    }
    void TearDown() override {
        for (auto [a, b] : touched_) g_relations[a][b] = 0;
    }
    static void set_master(int c, int master, int direct = 0) {
        g_characters[c].superiors = master * 10000 + direct;
    }
    static void make_monarch(int c) { g_characters[c].job = JOB_MONARCH * 1000000; }
    void set_state(int a, int b, int state) {
        g_relations[a][b] = 500000000 + state * 1000;
        touched_.push_back({a, b});
    }
    std::vector<std::pair<int, int>> touched_;
};

TEST_F(ForceQueries, RulerWalk) {
    make_monarch(10);
    EXPECT_EQ(get_force_ruler(10), 10);
    EXPECT_EQ(get_force_ruler(11), 0);  // no master, not a monarch
    set_master(12, 10);
    set_master(13, 12, 12);
    EXPECT_EQ(get_force_ruler(13), 10);
    EXPECT_EQ(get_force_ruler(-1), 0);
    EXPECT_EQ(get_force_ruler(3000), 0);

    // A chain of 13 links: from 100's master (101) ten moves reach 111.
    for (int c = 100; c < 113; ++c) set_master(c, c + 1);
    EXPECT_EQ(get_force_ruler(100), 111);
    EXPECT_EQ(get_force_ruler(102), 113);
    // A loop ends after the tenth move on a member of the loop.
    set_master(200, 201);
    set_master(201, 200);
    int r = get_force_ruler(200);
    EXPECT_TRUE(r == 200 || r == 201);
    // A master link beyond the table is no master.
    g_characters[300].superiors = 5000 * 10000;
    EXPECT_EQ(get_force_ruler(300), 0);
    make_monarch(300);
    EXPECT_EQ(get_force_ruler(300), 300);
    set_master(301, 302);
    g_characters[302].superiors = 9999 * 10000;
    EXPECT_EQ(get_force_ruler(301), 302);
}

TEST_F(ForceQueries, SuperiorsAndMasters) {
    set_master(5, 7, 6);
    EXPECT_EQ(get_nearest_superior(5), 6);
    set_master(5, 7, 0);
    EXPECT_EQ(get_nearest_superior(5), 7);
    set_master(5, 0, 0);
    EXPECT_EQ(get_nearest_superior(5), 0);

    EXPECT_EQ(get_character_master(5), 5);
    set_master(5, 7);
    EXPECT_EQ(get_character_master(5), 7);
    g_characters[5].job = JOB_CORPS_LEADER * 1000000;
    EXPECT_EQ(get_character_master(5), 5);
    g_characters[5].job = JOB_MONARCH * 1000000;
    EXPECT_EQ(get_character_master(5), 5);
}

TEST_F(ForceQueries, StanceRulesInOrder) {
    // Two forces: ruler 10 (ranked) with member 11, ruler 20 with member 21.
    make_monarch(10);
    make_monarch(20);
    g_characters[10].rank = 9000000;
    g_characters[20].rank = 9000000;
    set_master(11, 10);
    set_master(21, 20);
    set_state(20, 10, FORCE_STATE_WAR);

    // 1: the same character.
    EXPECT_EQ(get_character_stance(11, 11), STANCE_FRIENDLY);
    // 2: b stays at a spot event (stay 2): a person by race, others hostile.
    g_characters[21].stay = 2;
    g_characters[21].race = 2000000;
    g_characters[11].race = 2000000;
    EXPECT_EQ(get_character_stance(11, 21), STANCE_FRIENDLY);
    g_characters[11].race = 1000000;
    EXPECT_EQ(get_character_stance(11, 21), STANCE_HOSTILE);
    g_characters[21].stay = 0;
    // A template facing an event figure of its own force: hostile, unless both
    // stand at the event, when the force rules decide.
    set_master(12, 10);
    g_characters[12].stay = 2;
    g_characters[11].kind = CHARACTER_KIND_TEMPLATE;
    EXPECT_EQ(get_character_stance(11, 12), STANCE_HOSTILE);
    g_characters[11].stay = 2;
    EXPECT_EQ(get_character_stance(11, 12), STANCE_FRIENDLY);
    g_characters[11].stay = 0;
    g_characters[12].stay = 0;
    // 3: a template facing exactly one monster-class character.
    g_characters[12].template_class = 1000000;
    EXPECT_EQ(get_character_stance(11, 12), STANCE_HOSTILE);
    g_characters[11].template_class = 1000000;
    EXPECT_EQ(get_character_stance(11, 12), STANCE_FRIENDLY);  // both monsters, same force
    g_characters[11].kind = CHARACTER_KIND_PERSON;
    g_characters[11].template_class = 0;
    EXPECT_EQ(get_character_stance(11, 12), STANCE_FRIENDLY);  // rule 3 is for templates only
    // 4: no force on one side.
    EXPECT_EQ(get_character_stance(11, 30), STANCE_NEUTRAL);
    EXPECT_EQ(get_character_stance(30, 11), STANCE_NEUTRAL);
    // 5: the same force, whatever the matrix says elsewhere.
    set_state(10, 10, FORCE_STATE_WAR);
    EXPECT_EQ(get_character_stance(11, 10), STANCE_FRIENDLY);
    // 7: the state of g_relations[Rb][Ra].
    EXPECT_EQ(get_character_stance(11, 21), STANCE_HOSTILE);
    EXPECT_EQ(get_character_stance(21, 11), STANCE_NEUTRAL);  // [10][20] is neutral
    set_state(20, 10, FORCE_STATE_ALLIED);
    EXPECT_EQ(get_character_stance(11, 21), STANCE_ALLIED);
    // 6: a rankless ruler speaks for the ruler of the place he guards.
    make_monarch(40);
    g_characters[40].served_place = 77;
    g_area_places[77].ruler = 50;
    set_state(20, 50, FORCE_STATE_WAR);
    EXPECT_EQ(get_character_stance(40, 21), STANCE_HOSTILE);
    g_characters[40].served_place = 9999;  // a place beyond the table has no ruler
    EXPECT_EQ(get_character_stance(40, 21), STANCE_NEUTRAL);
}

// The plain walk and a list of the hostile columns taken for the question agree; returns the
// answer.
int hostile_near_both_ways(int character, int code) {
    HostileColumns columns;
    columns.character = character;
    const int listed = is_hostile_near(columns, code);
    EXPECT_EQ(listed, is_hostile_near(character, code));
    return listed;
}

TEST_F(ForceQueries, HostileMarchersNearALocation) {
    make_monarch(10);
    make_monarch(20);
    set_master(21, 20);
    set_state(10, 20, FORCE_STATE_WAR);
    const int here = make_location(1, 64 * 10 + 10, 60);
    g_characters[21].state = 1;
    g_characters[21].location = make_location(1, 64 * 10 + 22, 60);  // 12 cells away
    EXPECT_EQ(hostile_near_both_ways(10, here), 0);                  // standing still
    g_characters[21].march_state = 10000;
    EXPECT_EQ(hostile_near_both_ways(10, here), 1);
    g_characters[21].location = make_location(1, 64 * 10 + 23, 60);  // 13 cells
    EXPECT_EQ(hostile_near_both_ways(10, here), 0);
    g_characters[21].location = make_location(1, 64 * 10 + 10, 61);  // another map
    EXPECT_EQ(hostile_near_both_ways(10, here), 0);
    g_characters[21].location = here;
    g_characters[21].state = 99;  // gone
    EXPECT_EQ(hostile_near_both_ways(10, here), 0);
    g_characters[21].state = 1;
    set_master(21, 10);  // same force
    EXPECT_EQ(hostile_near_both_ways(10, here), 0);

    // Peace with the marcher's ruler: only a war with him makes the column hostile, not a war
    // with a third ruler.
    set_master(21, 20);
    EXPECT_EQ(hostile_near_both_ways(10, here), 1);
    set_state(10, 20, FORCE_STATE_NEUTRAL);
    EXPECT_EQ(hostile_near_both_ways(10, here), 0);
    set_state(10, 30, FORCE_STATE_WAR);
    EXPECT_EQ(hostile_near_both_ways(10, here), 0);
    set_master(21, 30);
    make_monarch(30);
    EXPECT_EQ(hostile_near_both_ways(10, here), 1);
}

// One list answers for several places; it is taken at the first question, so a column that
// sets out afterwards is seen only by a new list.
TEST_F(ForceQueries, OneListOfHostileColumnsAnswersForSeveralPlaces) {
    make_monarch(10);
    make_monarch(20);
    set_master(21, 20);
    set_master(22, 20);
    set_state(10, 20, FORCE_STATE_WAR);
    const int west = make_location(1, 64 * 10 + 10, 60);
    const int east = make_location(1, 64 * 10 + 50, 60);
    const int far = make_location(1, 64 * 60 + 30, 60);
    for (int c : {21, 22}) g_characters[c].state = 1;
    g_characters[21].location = west;
    g_characters[21].march_state = 10000;
    g_characters[22].location = east;
    HostileColumns columns;
    columns.character = 10;
    EXPECT_EQ(is_hostile_near(columns, west), 1);
    EXPECT_EQ(is_hostile_near(columns, east), 0);  // 22 stands still
    EXPECT_EQ(is_hostile_near(columns, far), 0);
    g_characters[22].march_state = 10000;
    EXPECT_EQ(is_hostile_near(columns, east), 0);  // listed before 22 set out
    EXPECT_EQ(hostile_near_both_ways(10, east), 1);
}

}  // namespace
