// The world population on a small hand-made world: garrison tiers, the search for a post
// (castles first), keeper families, the house count, the protagonist's placement, soldier
// unit deletion and the spawn cell of an area map.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "../characters/creation_fixture.h"
#include "placement_world.h"
#include "characters/random_characters.h"
#include "characters/starting_kit.h"
#include "field/model/place_hierarchy.h"
#include "frontend/registry.h"
#include "frontend/world_population.h"
#include "government/soldier_units.h"
#include "kit.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "talk/quest_boards.h"

namespace {

using namespace placement_test;

// The tests write a few rows straight into the global tables of places, interiors, characters and
// soldier units, call one step of the world's population and read the same tables back. SetUp
// clears the tables and lays out the common world first, since the tests share them; a test then
// adds or changes the rows it needs. populate_world is called on its own, while a single step such
// as place_special_characters is called between begin_creation_run and end_creation_run. Results
// are tied together by row numbers and packed codes: a character's home names a place or building
// and a cell in it, and a unit's type_owner names its type and its owner.
constexpr int CASTLE = 50;
constexpr int SETTLEMENT = 51;
constexpr int TOWN = 52;
constexpr int FREE_TOWN = 53;   // no ruler
constexpr int FAR_CASTLE = 54;  // another force, no lord
constexpr int HALL = 60;
constexpr int TAVERN = 61;
constexpr int FAMILY_HOUSE = 62;
constexpr int HOUSE_2 = 63;
constexpr int HOUSE_3 = 64;
constexpr int RULER = 30;
constexpr int OTHER_RULER = 31;
// Cells of a building's interior map, in the order in which its seats are handed out: the keeper
// of a family house gets the first, the spouse the second and the child the third.
constexpr int SEAT_1 = 100, SEAT_2 = 104, SEAT_3 = 108;
constexpr int SETTLEMENT_SEAT = 640;

// The common world: a force with a castle and a town, a town without a ruler, and a castle of
// another force without a lord. The buildings all stand in the town, so a test that needs one
// elsewhere adds it itself.
class WorldPopulation : public ::testing::Test {
  protected:
    void SetUp() override {
        creation_test::clear_creation_world();
        std::memset(g_relations, 0, sizeof g_relations);
        std::memset(g_place_economy, 0, sizeof g_place_economy);
        std::memset(g_place_interiors, 0, sizeof g_place_interiors);
        std::memset(g_registry_index, 0, sizeof g_registry_index);
        std::memset(g_world_cells, 0, sizeof(MapCell) * 2048);
        // A fixed random state makes the generated people the same on every run; the checks still
        // allow the whole range of ages.
        SeedRand(28);
        // After the kind come ruler, lord, rank and position. The positions decide the searches:
        // seen from the town at 110, the castle at 100 is 10 away, the free town at 300 is 190 and
        // the far castle at 500 is 390.
        place(CASTLE, PLACE_KIND_CASTLE, RULER, RULER, 2, 100);
        place(TOWN, PLACE_KIND_TOWN, RULER, 0, 2, 110);
        place(FREE_TOWN, PLACE_KIND_TOWN, 0, 0, 1, 300);
        place(FAR_CASTLE, PLACE_KIND_CASTLE, OTHER_RULER, 0, 3, 500);
        PlaceRecord& s = g_area_places[SETTLEMENT];
        s.kind = PLACE_KIND_SETTLEMENT;
        s.parent = CASTLE;
        // A members word packs two cells, the first times 10000 plus the second; the second is
        // left 0 here.
        s.members[0] = SETTLEMENT_SEAT * 10000;
        building(HALL, TOWN, BUILDING_TYPE_HALL);
        building(TAVERN, TOWN, BUILDING_TYPE_INN_TAVERN);
        // The only house marked for a family; the other two stay plain, which the keeper tests
        // rely on.
        building(FAMILY_HOUSE, TOWN, BUILDING_TYPE_HOUSE).household = HOUSEHOLD_FAMILY;
        building(HOUSE_2, TOWN, BUILDING_TYPE_HOUSE);
        building(HOUSE_3, TOWN, BUILDING_TYPE_HOUSE);
        // The ruler lives in the settlement, whose parent is his castle, and not in the castle's
        // own map. The population must still leave him as its lord.
        person(RULER, 45, 0, JOB_MONARCH, area_code(SETTLEMENT, SETTLEMENT_SEAT));
        person(OTHER_RULER, 50, 1, JOB_MONARCH, world_cell(500, 100));
        person(PLAYER_CHARACTER, 20, 0, JOB_ADVENTURER, area_code(TOWN, PLACE_SEAT));
    }

    // Fills a row as a top-level lodging with three seats and returns it, so that a test can
    // change a single field, such as a lord or a bad seat, in the same statement.
    static InteriorRecord& building(int row, int parent, int type) {
        InteriorRecord& b = g_interiors[row];
        b.kind = INTERIOR_KIND_LODGING;
        b.parent = parent;
        b.building_kind = type;
        // Cell numbers are column plus 64 times row, so the building stands at column 8, row 28 of
        // its parent's map.
        b.site = area_code(parent, 28 * 64 + 8);
        // Gives 1000104, which is seat 100 and seat 104; the third seat goes into the next word.
        b.members[0] = SEAT_1 * 10000 + SEAT_2;
        b.members[1] = SEAT_3 * 10000;
        for (int cell = 0; cell < INTERIOR_MAP_CELLS; ++cell)
            g_interior_cells[row][cell] = MapCell{{0, 0, 0}, 0, 14000000, 0, 0, 0};
        return b;
    }
    // A generated person of a fixed age and sex.
    static int generated(int age, int sex, int job, int home) {
        RandomCharacterTemplate t{sex, 0, 0, job, TEMPLATE_RANDOM, age, home, home};
        return create_random_character(&t);
    }
    // Lists the types of a place's garrison units in row order. type_owner is the type times 10000
    // plus the owner, and a garrison's owner is GARRISON_OWNER_BASE plus the place's row, so the
    // remainder finds the units and the quotient gives the type. On a table emptied beforehand,
    // front and back are the first and last unit added.
    static std::vector<int> garrison_types(int place) {
        std::vector<int> types;
        for (int u = 1; u <= SOLDIER_UNIT_LAST; ++u)
            if (g_soldier_units[u].type_owner % 10000 == GARRISON_OWNER_BASE + place)
                types.push_back(g_soldier_units[u].type_owner / 10000);
        return types;
    }
    static int count_of(const std::vector<int>& v, int x) {
        int n = 0;
        for (int e : v) n += e == x;
        return n;
    }
};

TEST_F(WorldPopulation, GarrisonTierFollowsRankAndCastle) {
    struct Case {
        int kind, rank, total, first_type, first_count, last_type, last_count;
    };
    // A castle gets the garrison of a town of higher rank: a castle of rank 2 matches a town of
    // rank 4, a castle of rank 4 a town of rank 6, and a castle of rank 6 a town of rank 9. The
    // counts of the first and last type need not add up to the total, as other types may stand
    // between them: 8 and 2 of 24 leave 14.
    const Case cases[] = {
        {PLACE_KIND_TOWN, 1, 16, 8, 8, 9, 8},      {PLACE_KIND_TOWN, 2, 16, 8, 8, 9, 8},
        {PLACE_KIND_CASTLE, 2, 24, 10, 8, 12, 2},  {PLACE_KIND_TOWN, 4, 24, 10, 8, 12, 2},
        {PLACE_KIND_CASTLE, 4, 24, 40, 8, 57, 2},  {PLACE_KIND_TOWN, 6, 24, 40, 8, 57, 2},
        {PLACE_KIND_CASTLE, 6, 35, 41, 12, 58, 3}, {PLACE_KIND_TOWN, 9, 35, 41, 12, 58, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " rank " << c.rank);
        // Each case needs an empty table, or the units of the case before would take up rows and
        // row 1 would not hold this garrison's first unit.
        std::memset(g_soldier_units, 0, sizeof g_soldier_units);
        // Goes with every wipe of the table: the search for a free row keeps a hint between calls,
        // and one from before the wipe would not fit the emptied rows.
        forget_unit_row_hint();
        g_area_places[TOWN].kind = c.kind;
        g_area_places[TOWN].rank = c.rank;
        rebuild_place_garrison(TOWN);
        const std::vector<int> types = garrison_types(TOWN);
        ASSERT_EQ(int(types.size()), c.total);
        EXPECT_EQ(types.front(), c.first_type);
        EXPECT_EQ(count_of(types, c.first_type), c.first_count);
        EXPECT_EQ(types.back(), c.last_type);
        EXPECT_EQ(count_of(types, c.last_type), c.last_count);
        EXPECT_EQ(g_soldier_units[1].condition, NEW_UNIT_CONDITION + 7);
    }
}

TEST_F(WorldPopulation, GarrisonRebuildReplacesOnlyThePlacesUnits) {
    // Three owners side by side: an old unit of the town itself, one of another place's garrison
    // and one that follows a character. Only the first may go.
    g_soldier_units[3].type_owner = 8 * 10000 + GARRISON_OWNER_BASE + TOWN;
    g_soldier_units[5].type_owner = 8 * 10000 + GARRISON_OWNER_BASE + CASTLE;
    g_soldier_units[6].type_owner = 20 * 10000 + RULER;
    g_followers[RULER].units[0] = 6;
    g_followers[RULER].count = 1;
    rebuild_place_garrison(TOWN);
    // 16 and not 17, so the town's old unit was removed before the new ones were added.
    EXPECT_EQ(int(garrison_types(TOWN).size()), 16);
    EXPECT_EQ(g_soldier_units[5].type_owner, 8 * 10000 + GARRISON_OWNER_BASE + CASTLE);
    EXPECT_EQ(g_soldier_units[6].type_owner, 20 * 10000 + RULER);
    EXPECT_EQ(g_followers[RULER].units[0], 6);

    // A full table leaves the garrison short; no unit is written into row 0.
    std::memset(g_soldier_units, 0, sizeof g_soldier_units);
    forget_unit_row_hint();
    // Fills all rows but the last three with units of another owner, so 3 of the 16 units wanted
    // find a row.
    for (int u = 1; u <= SOLDIER_UNIT_LAST - 3; ++u) g_soldier_units[u].type_owner = 99 * 10000 + 1;
    rebuild_place_garrison(TOWN);
    EXPECT_EQ(int(garrison_types(TOWN).size()), 3);
    // With no row left the call answers 0, which is also the number of the row that must stay
    // empty.
    EXPECT_EQ(add_garrison_unit(8, TOWN, 1), 0);
    EXPECT_EQ(g_soldier_units[0].type_owner, 0);

    // Bad input: unit types outside 1 .. 349, places outside the table, and places that are
    // no castle or town.
    std::memset(g_soldier_units, 0, sizeof g_soldier_units);
    forget_unit_row_hint();
    EXPECT_EQ(add_garrison_unit(0, TOWN, 1), 0);
    EXPECT_EQ(add_garrison_unit(350, TOWN, 1), 0);
    EXPECT_EQ(add_garrison_unit(8, AREA_PLACE_ROWS, 1), 0);
    rebuild_place_garrison(SETTLEMENT);
    rebuild_place_garrison(-1);
    rebuild_place_garrison(AREA_PLACE_ROWS + 5);
    // The first free row is still empty, so none of the six calls added a unit.
    EXPECT_EQ(g_soldier_units[1].type_owner, 0);
}

TEST_F(WorldPopulation, DeletingAUnitClearsItsFollowerSlot) {
    g_soldier_units[7] = {20 * 10000 + RULER, 50505010, 3, 4, 5, 6, 77};
    // Slots 2 and 4 are used, with gaps around them, to show that the slot is found by the unit's
    // number and that later slots do not move up when it is cleared.
    g_followers[RULER].units[2] = 7;
    g_followers[RULER].units[4] = 8;
    g_followers[RULER].count = 2;
    delete_soldier_unit(7);
    EXPECT_EQ(g_soldier_units[7].type_owner, 0);
    EXPECT_EQ(g_soldier_units[7].condition, 0);
    EXPECT_EQ(g_soldier_units[7].spare_5, 0);
    EXPECT_EQ(g_soldier_units[7].spare_6, 77);  // beyond the cleared words
    EXPECT_EQ(g_followers[RULER].units[2], 0);
    EXPECT_EQ(g_followers[RULER].units[4], 8);
    // The count goes down together with the slot, from 2 to 1; the two must agree.
    EXPECT_EQ(g_followers[RULER].count, 1);

    // A garrison unit is owned by a place and not by a character, so there is no follower slot to
    // clear and no count to lower.
    g_soldier_units[9].type_owner = 8 * 10000 + GARRISON_OWNER_BASE + TOWN;
    delete_soldier_unit(9);
    EXPECT_EQ(g_soldier_units[9].type_owner, 0);
    delete_soldier_unit(0);
    // SOLDIER_UNIT_ROWS is the first number past the table. It and row 0 are ignored, and the
    // ruler's count stays at 1.
    delete_soldier_unit(SOLDIER_UNIT_ROWS);
    EXPECT_EQ(g_followers[RULER].count, 1);
}

TEST_F(WorldPopulation, PostSearchPrefersCastlesForTheHighRanks) {
    // Seen from the town: a near town of the same force without a lord, the far castle of
    // another force without a lord, the lordless town without a ruler.
    place(55, PLACE_KIND_TOWN, RULER, 0, 1, 115);
    // The far castle is 390 away and town 55 only 5, yet the castle wins: for this category the
    // kind of place comes before the distance.
    EXPECT_EQ(find_place_for_category(TOWN, CATEGORY_CORPS_LEADER), FAR_CASTLE);
    EXPECT_EQ(find_place_for_category(TOWN, CATEGORY_CASTLE_LORD), FAR_CASTLE);
    // A plain lord has no such preference and gets the nearest place of a force that lacks a lord.
    EXPECT_EQ(find_place_for_category(TOWN, CATEGORY_LORD), 55);
    // A monarch needs a place without a ruler, which rules out the nearer places of both forces.
    EXPECT_EQ(find_place_for_category(TOWN, CATEGORY_MONARCH), FREE_TOWN);
    EXPECT_EQ(find_place_for_category(TOWN, CATEGORY_OFFICER), 55);
    EXPECT_EQ(find_place_for_category(TOWN, CATEGORY_SOLDIER), 55);
    // The castle whose lord lives in it never takes a lord; with no castle left a town does.
    g_area_places[FAR_CASTLE].lord = OTHER_RULER;
    // The lord's home has to lie in the castle as well; being entered as its lord is only half of
    // the condition set up here.
    g_characters[OTHER_RULER].home = area_code(FAR_CASTLE, PLACE_SEAT);
    EXPECT_EQ(find_place_for_category(TOWN, CATEGORY_CORPS_LEADER), 55);
    // A lordless castle without a ruler beats the nearer free town for a monarch.
    place(56, PLACE_KIND_CASTLE, 0, 0, 1, 900);
    EXPECT_EQ(find_place_for_category(TOWN, CATEGORY_MONARCH), 56);
    // Equal distances keep the first row; the given place is never the answer.
    place(57, PLACE_KIND_TOWN, RULER, 0, 1, 105);
    // Rows 55 at 115 and 57 at 105 are both 5 away from the town at 110, so the lower row is kept.
    EXPECT_EQ(find_place_for_category(TOWN, CATEGORY_LORD), 55);
    EXPECT_EQ(find_place_for_category(55, CATEGORY_SOLDIER), TOWN);
    // Adventurers get no post through this search, and 0 stands for no place.
    EXPECT_EQ(find_place_for_category(TOWN, CATEGORY_ADVENTURER), 0);
    // A place whose site is no world cell is never a candidate.
    place(58, PLACE_KIND_CASTLE, 0, 0, 1, 112).site = area_code(TOWN, 5);
    place(59, PLACE_KIND_CASTLE, 0, 0, 1, 112).site = -3;
    // At 112 both new castles would be nearer than row 56 at 900, so the unchanged answer shows
    // that both were passed over.
    EXPECT_EQ(find_place_for_category(TOWN, CATEGORY_MONARCH), 56);
}

TEST_F(WorldPopulation, SeatsBeyondTheirMapCountAsMissing) {
    // The first seat, 600, lies beyond the interior map; it must count as missing instead of being
    // used as a cell.
    building(73, TOWN, BUILDING_TYPE_ARMS).members[0] = 600 * 10000 + 1;
    begin_creation_run();
    // Character 0 asks for a new keeper, whose job follows from the keeper kind, here 0 for an
    // arms smith.
    install_building_keeper(0, 73, 0);
    const int keeper = g_interiors[73].lord;
    ASSERT_GT(keeper, 0);
    EXPECT_EQ(character_job(g_characters[keeper]), JOB_ARMS_SMITH);
    EXPECT_EQ(g_characters[keeper].home, g_interiors[73].site);  // in front of its door
    // Bad buildings and keeper kinds change nothing.
    for (int bad : {0, 49, INTERIOR_ROWS}) install_building_keeper(0, bad, 0);
    // 8 and -1 lie just outside the keeper kinds; 7, used for the houses below, is still accepted.
    install_building_keeper(0, HOUSE_2, 8);
    install_building_keeper(0, HOUSE_2, -1);
    EXPECT_EQ(g_interiors[HOUSE_2].lord, 0);
    EXPECT_EQ(g_interiors[0].lord, 0);
    end_creation_run();
}

TEST_F(WorldPopulation, KeeperOfAFamilyHouseGetsSpouseAndChild) {
    begin_creation_run();
    // 25 is the youngest age that brings a family, as the keeper of 24 further down gets none.
    // Home is 0 because installing the keeper sets it.
    const int keeper = generated(25, 0, JOB_COMMONER, 0);
    ASSERT_GT(keeper, 0);
    install_building_keeper(keeper, FAMILY_HOUSE, 7);
    EXPECT_EQ(g_interiors[FAMILY_HOUSE].lord, keeper);
    // A building's lord and ruler both name its keeper.
    EXPECT_EQ(g_interiors[FAMILY_HOUSE].ruler, keeper);
    EXPECT_EQ(g_characters[keeper].home, interior_code(FAMILY_HOUSE, SEAT_1));
    EXPECT_EQ(g_characters[keeper].location, g_characters[keeper].home);
    const int spouse = character_spouse(g_characters[keeper]);
    ASSERT_GT(spouse, 0);
    const CharacterRecord& s = g_characters[spouse];
    EXPECT_EQ(character_sex(s), 1);
    // The spouse is within five years of the keeper's 25, so between 20 and 30.
    EXPECT_GE(character_age(s), 20);
    EXPECT_LE(character_age(s), 30);
    EXPECT_EQ(character_job(s), JOB_COMMONER);
    // Marriage is entered on both sides, so each record must name the other.
    EXPECT_EQ(character_spouse(s), keeper);
    EXPECT_EQ(s.home, interior_code(FAMILY_HOUSE, SEAT_2));
    EXPECT_GT(s.map_object, 0);
    int child = 0;
    for (int c = FIRST_GENERATED_CHARACTER; c <= CHARACTER_LAST; ++c)
        if (g_characters[c].parents == keeper * 10000 + spouse) child = c;
    ASSERT_GT(child, 0);
    EXPECT_GE(character_age(g_characters[child]), 4);
    EXPECT_LE(character_age(g_characters[child]), 12);
    EXPECT_EQ(g_characters[child].home, interior_code(FAMILY_HOUSE, SEAT_3));

    // A young spouse is at least 18; a keeper of 24, a plain house and the protagonist get none.
    const int young = generated(20, 1, JOB_COMMONER, 0);
    // Called directly, the family is made even for a keeper of 20; the age limit that stops the
    // 24-year-old below applies when the keeper is installed.
    create_keeper_family(young, FAMILY_HOUSE);
    const int husband = character_spouse(g_characters[young]);
    ASSERT_GT(husband, 0);
    EXPECT_EQ(character_sex(g_characters[husband]), 0);
    // Five years below 20 would be 15, so the lower limit of 18 takes effect here.
    EXPECT_GE(character_age(g_characters[husband]), 18);
    // Each fails one condition only: the first is too young but gets the family house, the second
    // is old enough but gets a plain house.
    for (int who : {generated(24, 0, JOB_COMMONER, 0), generated(40, 0, JOB_COMMONER, 0)}) {
        const int house = character_age(g_characters[who]) == 24 ? FAMILY_HOUSE : HOUSE_2;
        install_building_keeper(who, house, 7);
        EXPECT_EQ(character_spouse(g_characters[who]), 0) << "age " << character_age(g_characters[who]);
    }
    // The age stands in the millions of age_sex. At 40 the protagonist is old enough, so the
    // missing spouse is due to who he is.
    g_characters[PLAYER_CHARACTER].age_sex = 40 * 1000000 + 70000;
    install_building_keeper(PLAYER_CHARACTER, FAMILY_HOUSE, 7);
    EXPECT_EQ(character_spouse(g_characters[PLAYER_CHARACTER]), 0);
    // The protagonist as keeper stands on a cell of his own and not on the first seat.
    EXPECT_EQ(g_characters[PLAYER_CHARACTER].home, interior_code(FAMILY_HOUSE, PROTAGONIST_KEEPER_CELL));
    end_creation_run();
}

TEST_F(WorldPopulation, PopulationFillsPostsAndLeavesTheLastHouseEmpty) {
    // A house of a place above row 299 and a house inside another building.
    building(70, 310, BUILDING_TYPE_HOUSE);
    building(71, TOWN, BUILDING_TYPE_HOUSE).parent_interior = FAMILY_HOUSE;
    g_interiors[71].kind = 2;
    // Row 0 means "none" throughout the tables, so a stray write through a missing place or
    // building would land there; the copies are compared at the end.
    const PlaceRecord row0_place = g_area_places[0];
    const InteriorRecord row0_interior = g_interiors[0];
    // A marker value in both directions, to tell whether the population starts the protagonist's
    // relations over.
    g_relations[PLAYER_CHARACTER][RULER] = 777;
    g_relations[RULER][PLAYER_CHARACTER] = 777;

    populate_world();

    // Three top-level houses and one upper floor: four counted, so all three get keepers.
    for (int b : {FAMILY_HOUSE, HOUSE_2, HOUSE_3}) EXPECT_GT(g_interiors[b].lord, 0) << b;
    EXPECT_EQ(g_interiors[70].lord, 0);
    EXPECT_EQ(g_interiors[71].lord, 0);
    EXPECT_GT(g_interiors[TAVERN].lord, 0);
    EXPECT_EQ(character_job(g_characters[g_interiors[TAVERN].lord]), JOB_TAVERN);

    // The town of the force gets a lord serving the ruler, seated in the hall.
    const int lord = g_area_places[TOWN].lord;
    ASSERT_GT(lord, 0);
    EXPECT_EQ(character_job(g_characters[lord]), JOB_LORD);
    EXPECT_EQ(character_master(g_characters[lord]), RULER);
    EXPECT_EQ(g_characters[lord].home, interior_code(HALL, SEAT_1));
    // Rank 2 gives 2 * 4000 + 40000 = 48000; a castle uses 6000 and 60000 instead.
    EXPECT_EQ(g_area_places[TOWN].gold, 2 * 4000 + 40000);
    EXPECT_EQ(g_place_economy[TOWN].officer_count, 3);
    int officers = 0;
    for (int c = FIRST_GENERATED_CHARACTER; c <= CHARACTER_LAST; ++c) {
        const CharacterRecord& ch = g_characters[c];
        const int job = character_job(ch);
        // An age_sex of 0 marks an unused row, which is left out before its job is looked at.
        if (ch.age_sex <= 0 || (job != JOB_OFFICER && job != JOB_SOLDIER)) continue;
        if (character_master(ch) != lord) continue;
        ++officers;
        // An interior code is 1000 plus the building's row, times 10000, plus the cell; dividing
        // leaves 1060 for the hall.
        EXPECT_EQ(ch.home / 10000, 1000 + HALL) << c;
    }
    EXPECT_EQ(officers, 2);
    // The ruler's castle keeps its lord; the town without a ruler gets a monarch, the far
    // castle a lord serving its ruler, each with a garrison.
    EXPECT_EQ(g_area_places[CASTLE].lord, RULER);
    const int monarch = g_area_places[FREE_TOWN].ruler;
    ASSERT_GT(monarch, 0);
    EXPECT_EQ(g_area_places[FREE_TOWN].lord, monarch);
    EXPECT_EQ(character_job(g_characters[monarch]), JOB_MONARCH);
    EXPECT_EQ(g_characters[monarch].home, area_code(FREE_TOWN, PLACE_SEAT));  // no hall
    EXPECT_EQ(character_job(g_characters[g_area_places[FAR_CASTLE].lord]), JOB_CASTLE_LORD);
    // The far castle has rank 3 and gets the same 24 units as a castle of rank 2.
    EXPECT_EQ(int(garrison_types(FAR_CASTLE).size()), 24);
    // The adventurer protagonist lodges in the tavern; his relations start over.
    EXPECT_EQ(g_characters[PLAYER_CHARACTER].home / 10000, 1000 + TAVERN);
    EXPECT_NE(g_relations[RULER][PLAYER_CHARACTER], 777);
    // Row 0 of the tables stays untouched.
    EXPECT_EQ(std::memcmp(&g_area_places[0], &row0_place, sizeof row0_place), 0);
    EXPECT_EQ(std::memcmp(&g_interiors[0], &row0_interior, sizeof row0_interior), 0);
    EXPECT_EQ(g_place_economy[0].officer_count, 0);
    EXPECT_EQ(g_place_economy[0].adventurer_count, 0);
    EXPECT_EQ(g_characters[0].state, 0);
}

TEST_F(WorldPopulation, LordsGoldStaysWithinItsBoundsForRanksAtTheIntsEnds) {
    // The lord's starting Gold grows with the place's rank; a rank from a damaged data file
    // near the int's ends gives the bound it lies beyond.
    struct Case {
        int place, character, rank, gold;
    };
    // Town ranks use 4000 and 40000, castle ranks 6000 and 60000, so castle rank 3 gives 78000.
    // Rank 100000000 times 4000 is far beyond a 32-bit int, yet the result must be the upper bound
    // 9999999 and not a wrapped number; the negative ranks must end at 0.
    for (const Case& k : {Case{TOWN, 0, 2, 2 * 4000 + 40000}, Case{CASTLE, RULER, 3, 3 * 6000 + 60000},
                          Case{TOWN, 0, 100000000, 9999999}, Case{CASTLE, RULER, INT32_MAX, 9999999},
                          Case{TOWN, 0, -100000000, 0}, Case{CASTLE, RULER, INT32_MIN, 0}}) {
        SCOPED_TRACE(k.rank);
        g_area_places[k.place].rank = k.rank;
        install_place_lord(k.character, k.place);
        EXPECT_EQ(g_area_places[k.place].gold, k.gold);
        // A lord is in place whether one was passed in, as the ruler for the castle, or character
        // 0 asked for a new one.
        EXPECT_GT(g_area_places[k.place].lord, 0);
    }
}

TEST_F(WorldPopulation, LastOfThreeTopLevelHousesStaysEmpty) {
    populate_world();
    EXPECT_GT(g_interiors[FAMILY_HOUSE].lord, 0);
    EXPECT_GT(g_interiors[HOUSE_2].lord, 0);
    // One keeper fewer than the houses counted: three houses give two keepers. In the test before,
    // the upper floor raised the count to four and the third house was filled too.
    EXPECT_EQ(g_interiors[HOUSE_3].lord, 0);
}

TEST_F(WorldPopulation, ProtagonistMonarchServesTheRulerOfALordlessCastle) {
    // His home is in the far castle, which has a ruler but no lord, so he starts as a monarch at a
    // place that already belongs to someone.
    CharacterRecord& hero = person(PLAYER_CHARACTER, 30, 0, JOB_MONARCH, area_code(FAR_CASTLE, PLACE_SEAT));
    begin_creation_run();
    place_special_characters(CATEGORY_MONARCH);
    end_creation_run();
    EXPECT_EQ(g_area_places[FAR_CASTLE].lord, PLAYER_CHARACTER);
    // The castle keeps its ruler; the protagonist steps down to castle lord and takes that ruler
    // as his master.
    EXPECT_EQ(g_area_places[FAR_CASTLE].ruler, OTHER_RULER);
    EXPECT_EQ(character_job(hero), JOB_CASTLE_LORD);
    EXPECT_EQ(character_growth_type(hero), 3);
    EXPECT_EQ(character_master(hero), OTHER_RULER);
    EXPECT_EQ(hero.home, area_code(FAR_CASTLE, PLACE_SEAT));  // no settlement: the place's seat
    EXPECT_EQ(hero.location, hero.home);
    EXPECT_GT(hero.map_object, 0);
    // The garrison comes with the new lord: a castle of rank 3 gets 24 units.
    EXPECT_EQ(int(garrison_types(FAR_CASTLE).size()), 24);
}

TEST_F(WorldPopulation, ProtagonistWithoutAPostBecomesATavernAdventurer) {
    // Every place with a ruler has a lord living in it.
    g_area_places[TOWN].lord = RULER;
    g_characters[RULER].home = area_code(TOWN, PLACE_SEAT);
    g_area_places[CASTLE].lord = 0;
    g_area_places[FAR_CASTLE].lord = OTHER_RULER;
    g_characters[OTHER_RULER].home = area_code(FAR_CASTLE, PLACE_SEAT);
    // The castle is left without a lord and also without a ruler. It is no post for a lord, who
    // needs a ruler to serve.
    place(CASTLE, PLACE_KIND_CASTLE, 0, 0, 1, 100);
    CharacterRecord& hero = person(PLAYER_CHARACTER, 30, 0, JOB_LORD, area_code(TOWN, 5));
    begin_creation_run();
    place_special_characters(CATEGORY_LORD);
    end_creation_run();
    EXPECT_EQ(character_job(hero), JOB_ADVENTURER);
    EXPECT_EQ(character_growth_type(hero), 3);
    EXPECT_EQ(hero.job % 10000, 12);
    // Having found no post he goes to the tavern of the town he lived in and gets its first seat.
    EXPECT_EQ(hero.home, interior_code(TAVERN, SEAT_1));
    EXPECT_EQ(hero.location, hero.home);
    // Rows 1 to 59 take in every place of this world, so no lordship was left behind by the failed
    // search.
    for (int p = 1; p < 60; ++p) EXPECT_NE(g_area_places[p].lord, PLAYER_CHARACTER) << p;
}

TEST_F(WorldPopulation, ProtagonistWithoutAHomePlaceTakesTheFirstCastleOrTown) {
    // Home 0 names no place. The castle in row 50 comes before the towns, so the tavern added
    // there is used and not the one in the town.
    CharacterRecord& hero = person(PLAYER_CHARACTER, 30, 0, JOB_ADVENTURER, 0);
    building(65, CASTLE, BUILDING_TYPE_TAVERN);
    begin_creation_run();
    place_special_characters(CATEGORY_ADVENTURER);
    end_creation_run();
    EXPECT_EQ(hero.home / 10000, 1000 + 65);
    EXPECT_EQ(g_place_economy[CASTLE].adventurer_count, 1);
    // The adventurer is counted at the place he was given, not at row 0, where his empty home
    // would have pointed.
    EXPECT_EQ(g_place_economy[0].adventurer_count, 0);
}

TEST_F(WorldPopulation, KeeperSearchTakesTheNearestFreeBuildingElsewhere) {
    building(66, FREE_TOWN, BUILDING_TYPE_ARMS);
    building(67, FAR_CASTLE, BUILDING_TYPE_ARMS);
    building(68, TOWN, BUILDING_TYPE_ARMS);
    building(69, CASTLE, BUILDING_TYPE_ARMS).lord = 5;
    // Four arms shops compete: the one in the castle is nearest but has a keeper, and the one in
    // the town is in the place given. Of the other two, the free town at 300 is nearer than the
    // far castle at 500.
    EXPECT_EQ(find_building_for_category(7, TOWN), 66);
    EXPECT_EQ(find_building_for_category(11, TOWN), 0);  // the only inn lies in the town itself
    EXPECT_EQ(find_building_for_category(12, CASTLE), TAVERN);
    EXPECT_EQ(find_building_for_category(14, CASTLE), FAMILY_HOUSE);
    // No building here suits category 6, and 0 reports that.
    EXPECT_EQ(find_building_for_category(6, CASTLE), 0);
}

TEST_F(WorldPopulation, CrowdedOfficersMoveToTheNearestPlaceWithRoom) {
    begin_creation_run();
    const int officer = generated(30, 0, JOB_OFFICER, interior_code(HALL, SEAT_1));
    // 10 is the most a place holds, so with 11 exactly one officer has to leave.
    g_place_economy[TOWN].officer_count = 11;
    // With a lord the far castle can take an officer. The free town is nearer but has neither lord
    // nor ruler, and it is not chosen.
    g_area_places[FAR_CASTLE].lord = OTHER_RULER;
    g_place_economy[CASTLE].officer_count = 10;  // full
    g_characters[officer].rank = 2 * 1000000;
    building(72, FAR_CASTLE, BUILDING_TYPE_BARRACKS);
    spread_crowded_characters();
    EXPECT_EQ(g_characters[officer].home, interior_code(72, SEAT_1));
    EXPECT_EQ(g_characters[officer].location, g_characters[officer].home);
    // Both counts follow the move: the town goes from 11 to 10 and the far castle from 0 to 1.
    EXPECT_EQ(g_place_economy[TOWN].officer_count, 10);
    EXPECT_EQ(g_place_economy[FAR_CASTLE].officer_count, 1);

    const int adventurer = generated(30, 0, JOB_ADVENTURER, interior_code(TAVERN, SEAT_2));
    // Every other castle and town is at the limit of 10, so the search must fail and leave the
    // adventurer where he is.
    for (int p : {CASTLE, FREE_TOWN, FAR_CASTLE}) g_place_economy[p].adventurer_count = 10;
    move_to_place_with_room(adventurer, TOWN, 1);
    EXPECT_EQ(g_characters[adventurer].home, interior_code(TAVERN, SEAT_2));  // nowhere has room
    end_creation_run();
}

TEST_F(WorldPopulation, SpawnCellIsFarFromTheArrivalAndKept) {
    constexpr int DUNGEON = 500;
    // Column 32, row 62, near the lower edge of the map, which leaves many cells far enough away.
    constexpr int ARRIVAL = 32 + 62 * 64;
    PlaceRecord& d = g_area_places[DUNGEON];
    d.kind = PLACE_KIND_DUNGEON;
    d.site = world_cell(200, 1);
    // The lower four digits are in use already; the spawn cell is stored above them and must leave
    // them as they are.
    d.members[0] = 1234;
    // The arrival cell is read from the link of the world cell the dungeon stands on, so site and
    // link must both be set.
    g_world_cells[d.site].link = area_code(DUNGEON, ARRIVAL);
    for (int cell = 0; cell < AREA_MAP_CELLS; ++cell)
        g_area_cells[DUNGEON][cell] = MapCell{{0, 0, 0}, 0, 14000000, 0, 0, 0};
    const int code = find_town_area_location(DUNGEON);
    const int cell = d.members[0] / 10000;
    EXPECT_EQ(d.members[0] % 10000, 1234);
    ASSERT_GT(cell, 0);
    EXPECT_EQ(code, area_code(DUNGEON, cell));
    const int dx = cell % 64 - ARRIVAL % 64, dy = cell / 64 - ARRIVAL / 64;
    // The distance is columns plus rows: from column 32, row 62 a cell at column 40, row 50 has 8
    // + 12 = 20 and is just far enough.
    EXPECT_GE((dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy), 20);
    // The second call must return the stored cell; a new random draw would move the spawn point
    // between visits.
    EXPECT_EQ(find_town_area_location(DUNGEON), code);

    // Fewer than two floor cells far enough: no spawn cell; bad rows give 0.
    constexpr int SMALL = 501;
    PlaceRecord& s = g_area_places[SMALL];
    s.kind = PLACE_KIND_DUNGEON;
    s.site = world_cell(210, 1);
    g_world_cells[s.site].link = area_code(SMALL, ARRIVAL);
    for (int c = 0; c < AREA_MAP_CELLS; ++c)
        g_area_cells[SMALL][c] = MapCell{{0, 0, 0}, 0, 20000000, 0, 0, 0};
    // Cell 300 is column 44, row 4, which is 12 + 58 = 70 from the arrival. It is far enough, but
    // one such cell is not sufficient.
    g_area_cells[SMALL][300].terrain = 1000000;
    // The place is valid but has no spawn cell, so the answer is its code with cell 0, unlike the
    // plain 0 for a bad row.
    EXPECT_EQ(find_town_area_location(SMALL), area_code(SMALL, 0));
    EXPECT_EQ(find_town_area_location(0), 0);
    EXPECT_EQ(find_town_area_location(AREA_PLACE_ROWS), 0);
}

}  // namespace
