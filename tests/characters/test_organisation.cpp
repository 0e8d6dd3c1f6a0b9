#include "characters/organisation.h"
#include "characters/derived_stats.h"
#include "field/model/place_hierarchy.h"
#include "shell/numbers.h"
#include "state/field.h"
#include "state/world_ai.h"
#include "characters_fixture.h"

using namespace characters_test;

namespace {

constexpr int AREA = 1000000;
int area_code(int place, int cell) { return AREA + place * 10000 + cell; }

class CharOrganisation : public ::testing::Test {
  protected:
    void SetUp() override {
        clear_character_world();
        // Monarch 2 rules castle 50 and lives there.
        CharacterRecord& m = make_character(2);
        m.job = JOB_MONARCH * 1000000;
        m.rank = 9 * 1000000;
        m.home = area_code(50, 100);
        m.location = m.home;
        place(50, PLACE_KIND_CASTLE, 2, 2, 1000);
    }
    void place(int row, int kind, int ruler, int lord, int site) {
        g_area_places[row].kind = kind;
        g_area_places[row].ruler = ruler;
        g_area_places[row].lord = lord;
        g_area_places[row].site = site;
        // Two free street cells on the place's map, where a home can be drawn.
        for (int i = 0; i < 2; ++i) {
            const int cell = 30 * 64 + 30 + i;
            g_area_cells[row][cell].tiles[0] = 180 * 1000000;
            g_area_cells[row][cell].terrain = 14 * 1000000;
            g_area_route_nodes[row].cells[i] = cell;
        }
    }
};

TEST_F(CharOrganisation, LordWithoutTheLordshipBecomesOfficer) {
    place(51, PLACE_KIND_TOWN, 2, 4, 2000);
    CharacterRecord& lord = make_character(3);
    lord.job = JOB_LORD * 1000000 + 123456;
    lord.rank = 5 * 1000000;
    lord.superiors = 2 * 10000;
    lord.home = area_code(51, 10);
    check_superiors_and_post(3);
    EXPECT_EQ(lord.job, JOB_OFFICER * 1000000 + 123456);
    EXPECT_EQ(lord.superiors, 2 * 10000);
}

TEST_F(CharOrganisation, DroppedMasterMakesWayForTheDirectSuperior) {
    CharacterRecord& other = make_character(5);  // monarch of another force
    other.job = JOB_MONARCH * 1000000;
    other.rank = 9 * 1000000;
    CharacterRecord& fallen = make_character(6);  // of force 2, but without rank
    fallen.superiors = 2 * 10000;
    CharacterRecord& sergeant = make_character(4);  // of force 2, ranked
    sergeant.rank = 3 * 1000000;
    sergeant.superiors = 2 * 10000;
    CharacterRecord& c = make_character(7);
    c.job = JOB_OFFICER * 1000000;
    c.rank = 2 * 1000000;
    c.home = area_code(50, 11);

    // The direct superior of the same force becomes the master.
    c.superiors = 6 * 10000 + 4;
    check_superiors_and_post(7);
    EXPECT_EQ(c.superiors, 4 * 10000);
    EXPECT_EQ(millions_part(c.rank), 2);

    // A direct superior of another force is dropped as well, and with no
    // master left the rank goes.
    c.superiors = 6 * 10000 + 5;
    check_superiors_and_post(7);
    EXPECT_EQ(c.superiors, 0);
    EXPECT_EQ(millions_part(c.rank), 0);
    EXPECT_EQ(millions_part(c.job), JOB_ADVENTURER);
}

TEST_F(CharOrganisation, NearestCastleOfTheForceWithTheLowerRowOnTies) {
    place(60, PLACE_KIND_CASTLE, 2, 0, 5000);
    place(61, PLACE_KIND_CASTLE, 2, 0, 5000 + 40);
    place(62, PLACE_KIND_CASTLE, 2, 0, 5000 - 40);  // as near as 61, higher row
    place(63, PLACE_KIND_CASTLE, 9, 0, 5000);       // another force
    g_area_places[50].site = 9000;
    g_area_places[50].lord = 0;
    CharacterRecord& c = make_character(8);
    c.job = JOB_ADVENTURER * 1000000;
    c.superiors = 0;
    c.location = 5000 + 3;  // on the world map
    c.home = 0;
    // Without a force the old home stays valid; give c the force of 2.
    c.superiors = 2 * 10000;
    g_characters[2].home = 0;  // the master's home no longer pins the choice
    EXPECT_EQ(check_home(8), 60);
    EXPECT_EQ(get_location_place(c.home), 60);
    c.location = 5000 + 39;  // now 61 (1 px) beats 60 (36)
    c.home = 0;
    EXPECT_EQ(check_home(8), 61);
    c.location = 5000;  // 61 and 62 equally near, 60 nearest
    c.home = area_code(61, 5);
    g_area_places[61].ruler = 9;  // home no longer of the force
    EXPECT_EQ(check_home(8), 60);
    // 61 and 62 equally near with 60 gone to another force: the lower row.
    g_area_places[61].ruler = 2;
    g_area_places[60].ruler = 9;
    c.home = area_code(60, 5);
    EXPECT_EQ(check_home(8), 61);
}

TEST_F(CharOrganisation, SoldierHomeInASettlementIsReplaced) {
    place(70, PLACE_KIND_SETTLEMENT, 2, 2, 3000);
    CharacterRecord& s = make_character(9);
    s.job = JOB_SOLDIER * 1000000;
    s.rank = 1 * 1000000;
    s.superiors = 2 * 10000;
    s.home = area_code(70, 200);
    s.link = 555;
    EXPECT_EQ(check_home(9), 50);  // its master's place
    EXPECT_EQ(get_location_place(s.home), 50);
    EXPECT_EQ(s.link, 0);
}

TEST_F(CharOrganisation, PartyMembershipFollowsTheFirstMember) {
    CharacterRecord& a = make_character(10);
    CharacterRecord& b = make_character(11);
    a.location = 4321;  // a world cell
    b.party = 10;
    b.location = area_code(50, 1);
    g_parties[11].members[0] = 11;
    check_party_membership(11);
    EXPECT_EQ(g_parties[10].members[1], 11);
    EXPECT_EQ(b.location, 4321);
    EXPECT_EQ(g_parties[11].members[0], 0);  // no longer a list of its own

    // Two slots holding one item: the later slot is emptied.
    b.equipment[0] = 33;
    b.equipment[4] = 33;
    check_party_membership(11);
    EXPECT_EQ(b.equipment[0], 33);
    EXPECT_EQ(b.equipment[4], 0);

    // The list is compacted and every member takes the leader's state and location.
    g_parties[10].members[1] = 0;
    g_parties[10].members[5] = 11;
    a.state = CHARACTER_STATE_AT_WORK;
    rebuild_party(10);
    EXPECT_EQ(g_parties[10].members[1], 11);
    EXPECT_EQ(g_parties[10].members[5], 0);
    EXPECT_EQ(g_parties[10].count, 2);
    EXPECT_EQ(b.state, CHARACTER_STATE_AT_WORK);

    // A leader id outside the table is treated as none.
    CharacterRecord& c = make_character(12);
    c.party = 70000;
    check_party_membership(12);
    EXPECT_EQ(c.party, 12);
}

TEST_F(CharOrganisation, RefreshCountsPosts) {
    place(51, PLACE_KIND_TOWN, 2, 3, 2000);
    CharacterRecord& lord = make_character(3);
    lord.job = JOB_LORD * 1000000;
    lord.rank = 5 * 1000000;
    lord.superiors = 2 * 10000;
    lord.home = area_code(51, 10);
    lord.location = lord.home;
    for (int c = 4; c <= 5; ++c) {
        CharacterRecord& o = make_character(c);
        o.job = JOB_OFFICER * 1000000;
        o.rank = 1 * 1000000;
        o.superiors = 2 * 10000;
        o.home = area_code(50, 20 + c);
        o.location = o.home;
        o.gold = 2000000;
    }
    refresh_organisation();
    const int counts = g_character_stats[2].post_counts;
    EXPECT_EQ(millions_part(counts), 3);
    EXPECT_EQ(ten_thousands_pair(counts), 2);
    EXPECT_EQ(hundreds_pair(counts), 2);  // rules 50 and 51
    EXPECT_EQ(units_pair(counts), 2);     // 50's lord is 2; 51's lord answers to 2
    EXPECT_EQ(millions_part(lord.job), JOB_LORD);
    EXPECT_EQ(g_characters[4].gold, 999999);
}

// The refresh looks up each character's party traits (174, 175) once and keeps the answers
// while it runs: a leader whose lift comes from an item held in two slots (one copy dropped
// on the way) gains it when the refresh lists a woman in his party. Once the refresh is over
// the answers are not kept: a trait given afterwards counts at once.
TEST_F(CharOrganisation, PartyTraitsDuringAndAfterTheRefresh) {
    constexpr int FEMALE = 20000001;
    make_item(40, 16).traits_art = 174 * 1000000;
    CharacterRecord& leader = make_character(10);
    leader.equipment[2] = 40;
    leader.equipment[6] = 40;
    CharacterRecord& member = make_character(11);
    member.age_sex = FEMALE;
    member.party = 10;  // not in the list yet
    compute_all_derived_stats(0);
    ASSERT_EQ(g_character_stats[10].max_ap, 30);

    refresh_organisation(true);
    EXPECT_EQ(g_parties[10].members[1], 11);
    EXPECT_EQ(leader.equipment[6], 0);
    EXPECT_EQ(g_character_stats[10].max_ap, 70);
    EXPECT_EQ(g_character_stats[11].max_ap, 30);

    g_traits[11][0] = 175;
    rebuild_party(10);
    EXPECT_EQ(g_character_stats[11].max_ap, 70);
}

TEST_F(CharOrganisation, PlayerPartyAndLight) {
    CharacterRecord& p = make_character(1);
    CharacterRecord& m = make_character(3);
    m.party = 1;
    g_parties[1].members[1] = 3;
    EXPECT_EQ(is_in_player_party(3), 1);
    EXPECT_EQ(is_in_player_party(2), 0);
    // A soldier of a unit owned by the player walking in another party.
    CharacterRecord& s = make_character(4);
    s.kind = CHARACTER_KIND_TEMPLATE;
    s.profile_id = 8;
    g_soldier_units[8].type_owner = 3 * 10000 + 1;
    make_character(5);
    s.party = 5;
    g_parties[5].members[1] = 4;
    EXPECT_EQ(is_in_player_party(5), 1);

    // Alone at night on the world map without light: 64.
    g_clock_hour = 23;
    p.location = 1234;
    make_character(1).location = 1234;
    EXPECT_EQ(get_party_light_radius(1, 0), 64);
    p.party = 1;
    g_parties[1].members[1] = 3;
    p.buffs = 5 * 1000000;  // a torch
    EXPECT_EQ(get_party_light_radius(3, 0), 256);
    p.location = area_code(50, 1);
    EXPECT_EQ(get_party_light_radius(1, 0), 288);
    EXPECT_EQ(get_party_light_radius(1, 1), 5);
    EXPECT_EQ(get_party_light_radius(2, 0), 0);
}

TEST_F(CharOrganisation, DismissalAndLordJobs) {
    CharacterRecord& c = make_character(3);
    c.job = JOB_CASTLE_LORD * 1000000 + 777;
    c.rank = 6 * 1000000 + 5;
    c.merit_influence = 50 * 10000 + 20;
    g_character_origins[3].level_job = 5 * 1000000 + 4 * 100;  // made as a magic shop owner
    g_area_places[50].lord = 3;
    dismiss_from_post(3);
    EXPECT_EQ(c.job, JOB_MAGIC_SHOP * 1000000 + 777);
    EXPECT_EQ(c.rank, 5);
    EXPECT_EQ(c.merit_influence, 0);
    EXPECT_EQ(g_area_places[50].lord, 0);
    EXPECT_EQ(g_area_places[50].ruler, 2);

    g_character_origins[3].level_job = 20 * 100;  // made as an officer: adventurer
    c.job = JOB_OFFICER * 1000000;
    dismiss_from_post(3);
    EXPECT_EQ(millions_part(c.job), JOB_ADVENTURER);

    place(51, PLACE_KIND_TOWN, 2, 3, 2000);
    c.job = JOB_CASTLE_LORD * 1000000;
    c.location = area_code(51, 3);
    update_lord_post(3);
    EXPECT_EQ(millions_part(c.job), JOB_LORD);
    c.location = area_code(50, 3);
    update_lord_post(3);
    EXPECT_EQ(millions_part(c.job), JOB_CASTLE_LORD);
}

}  // namespace
