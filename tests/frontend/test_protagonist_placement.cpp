// Where the world population puts the protagonist of a monarch, officer, soldier or keeper job,
// and where crowded officers and adventurers move, on a small hand-made world.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../characters/creation_fixture.h"
#include "placement_world.h"
#include "characters/random_characters.h"
#include "characters/starting_kit.h"
#include "field/model/place_hierarchy.h"
#include "frontend/registry.h"
#include "frontend/world_population.h"
#include "kit.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"

namespace {

using namespace placement_test;

int interior_of(int code) { return code >= 10000000 ? (code - 10000000) / 10000 : 0; }

constexpr int CASTLE = 50;      // ruled and lorded by RULER, at x 100
constexpr int SETTLEMENT = 51;  // the castle's settlement
constexpr int TOWN = 52;        // ruled by RULER, no lord, at x 110
constexpr int FREE_TOWN = 53;   // no ruler, at x 300
constexpr int HALL = 60;        // TOWN's hall
constexpr int RULER = 30;
constexpr int SEAT = 100;
constexpr int SETTLEMENT_SEAT = 640;

class ProtagonistPlacement : public ::testing::Test {
  protected:
    void SetUp() override {
        creation_test::clear_creation_world();
        std::memset(g_relations, 0, sizeof g_relations);
        std::memset(g_place_economy, 0, sizeof g_place_economy);
        std::memset(g_place_interiors, 0, sizeof g_place_interiors);
        std::memset(g_registry_index, 0, sizeof g_registry_index);
        SeedRand(5);
        place(CASTLE, PLACE_KIND_CASTLE, RULER, RULER, 2, 100);
        place(TOWN, PLACE_KIND_TOWN, RULER, 0, 2, 110);
        place(FREE_TOWN, PLACE_KIND_TOWN, 0, 0, 2, 300);
        PlaceRecord& s = g_area_places[SETTLEMENT];
        s.kind = PLACE_KIND_SETTLEMENT;
        s.parent = CASTLE;
        s.members[0] = SETTLEMENT_SEAT * 10000;
        building(HALL, TOWN, BUILDING_TYPE_HALL);
        person(RULER, 45, 0, JOB_MONARCH, area_code(SETTLEMENT, SETTLEMENT_SEAT));
    }
    static InteriorRecord& building(int row, int parent, int type) {
        InteriorRecord& b = g_interiors[row];
        b.kind = INTERIOR_KIND_LODGING;
        b.parent = parent;
        b.building_kind = type;
        b.site = area_code(parent, 28 * 64 + 8);
        b.members[0] = SEAT * 10000;
        for (int cell = 0; cell < INTERIOR_MAP_CELLS; ++cell)
            g_interior_cells[row][cell] = MapCell{{0, 0, 0}, 0, 14000000, 0, 0, 0};
        int k = 0;
        while (g_place_interiors[parent][k] != 0) ++k;
        g_place_interiors[parent][k] = row;
        return b;
    }
    static CharacterRecord& place_hero(int job, int home, int category) {
        CharacterRecord& hero = person(PLAYER_CHARACTER, 30, 0, job, home);
        begin_creation_run();
        place_special_characters(category);
        end_creation_run();
        return hero;
    }
};

TEST_F(ProtagonistPlacement, MonarchOfAFreeTownBecomesItsRuler) {
    const CharacterRecord& hero = place_hero(JOB_MONARCH, area_code(FREE_TOWN, 5), CATEGORY_MONARCH);
    EXPECT_EQ(g_area_places[FREE_TOWN].ruler, PLAYER_CHARACTER);
    EXPECT_EQ(g_area_places[FREE_TOWN].lord, PLAYER_CHARACTER);
    EXPECT_EQ(character_job(hero), JOB_MONARCH);
    EXPECT_EQ(hero.job % 1000000, 3 * 10000 + 12);
    EXPECT_EQ(get_location_place(hero.home), FREE_TOWN);
    EXPECT_EQ(hero.location, hero.home);
    EXPECT_EQ(g_place_economy[FREE_TOWN].officer_count, 1);
}

TEST_F(ProtagonistPlacement, OfficersServeAtHomeOnlyWhereTheHomeHasALordAndARuler) {
    struct Case {
        const char* what;
        int job, category, home_place, town_lord;
        int serves_in, master;
    };
    const Case cases[] = {
        {"officer of a lorded town", JOB_OFFICER, CATEGORY_OFFICER, TOWN, RULER, TOWN, RULER},
        // The free town has no ruler: the nearest ruled place (the town, at 190 cells) takes him,
        // castles not coming first for officers.
        {"soldier of a free town", JOB_SOLDIER, CATEGORY_SOLDIER, FREE_TOWN, 0, TOWN, 0},
        {"officer of a lordless town", JOB_OFFICER, CATEGORY_OFFICER, TOWN, 0, CASTLE, RULER},
    };
    // The castle seats officers below rank 4 in its barracks, the others in its settlement.
    auto in_castle = [](int home) {
        return interior_of(home) == 62 ||
               (home >= 1000000 && home < 10000000 && (home - 1000000) / 10000 == SETTLEMENT);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        g_area_places[TOWN].lord = c.town_lord;
        building(62, CASTLE, BUILDING_TYPE_BARRACKS);
        const CharacterRecord& hero = place_hero(c.job, area_code(c.home_place, 5), c.category);
        EXPECT_EQ(character_job(hero), c.job);
        EXPECT_EQ(character_master(hero), c.master);
        if (c.serves_in == TOWN)
            EXPECT_EQ(interior_of(hero.home), HALL);
        else
            EXPECT_TRUE(in_castle(hero.home)) << hero.home;
        EXPECT_EQ(g_place_economy[c.serves_in].officer_count, 1);
        EXPECT_EQ(hero.location, hero.home);
    }
}

TEST_F(ProtagonistPlacement, KeeperTakesHisOwnFreeHomeBuildingElseTheNearestElsewhere) {
    // Each keeper job finds its building type in the free town when his home is no building.
    struct Kind {
        int job, category, type;
    };
    const Kind kinds[] = {
        {JOB_ARMS_SMITH, 7, BUILDING_TYPE_ARMS},
        {JOB_APOTHECARY, 8, 2},
        {JOB_MAGIC_SHOP, 9, 3},
        {JOB_GENERAL_STORE, 10, 4},
        {JOB_INN, 11, BUILDING_TYPE_INN},
        {JOB_TAVERN, 12, BUILDING_TYPE_INN_TAVERN},
        {JOB_TRAINER, 13, BUILDING_TYPE_TRAINING},
        {JOB_COMMONER, 14, BUILDING_TYPE_HOUSE},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE("category " + std::to_string(k.category));
        SetUp();
        building(70, TOWN, k.type);  // in his home place: never sought
        building(71, FREE_TOWN, k.type + 20);
        building(72, FREE_TOWN, k.type);
        const CharacterRecord& hero = place_hero(k.job, area_code(TOWN, 5), k.category);
        EXPECT_EQ(hero.home, interior_code(72, 463));
        EXPECT_EQ(g_interiors[72].lord, PLAYER_CHARACTER);
        EXPECT_EQ(g_interiors[72].ruler, PLAYER_CHARACTER);
        EXPECT_EQ(g_interiors[70].lord, 0);
    }

    // A home building without a keeper is his own, even in his home place.
    SetUp();
    building(70, TOWN, BUILDING_TYPE_ARMS);
    building(72, FREE_TOWN, BUILDING_TYPE_ARMS);
    const CharacterRecord& hero = place_hero(JOB_ARMS_SMITH, interior_code(70, 9), 7);
    EXPECT_EQ(hero.home, interior_code(70, 463));
    EXPECT_EQ(g_interiors[70].lord, PLAYER_CHARACTER);
    EXPECT_EQ(g_interiors[72].lord, 0);

    // Kept by somebody else: the nearest free one elsewhere.
    SetUp();
    building(70, TOWN, BUILDING_TYPE_ARMS).lord = RULER;
    building(72, FREE_TOWN, BUILDING_TYPE_ARMS);
    EXPECT_EQ(place_hero(JOB_ARMS_SMITH, interior_code(70, 9), 7).home, interior_code(72, 463));
    EXPECT_EQ(g_interiors[70].lord, RULER);
}

TEST_F(ProtagonistPlacement, CrowdedOfficersAndAdventurersMoveToTheNearestPlaceWithRoom) {
    g_area_places[TOWN].lord = RULER;
    building(61, FREE_TOWN, BUILDING_TYPE_TAVERN);
    begin_creation_run();
    // A senior officer of the crowded free town: the nearest place with a lord and room is the
    // town (its hall); once the town is full, the castle, where his rank seats him in the
    // settlement.
    RandomCharacterTemplate t{
        0, 0, 0, JOB_OFFICER, TEMPLATE_RANDOM, 30, area_code(FREE_TOWN, 7), area_code(FREE_TOWN, 7)};
    const int senior = create_random_character(&t);
    ASSERT_GE(senior, FIRST_GENERATED_CHARACTER);
    CharacterRecord& s = g_characters[senior];
    s.rank = 4 * 1000000;
    g_place_economy[FREE_TOWN].officer_count = 11;
    move_to_place_with_room(senior, FREE_TOWN, 0);
    EXPECT_EQ(s.home, interior_code(HALL, SEAT));
    EXPECT_EQ(g_place_economy[FREE_TOWN].officer_count, 10);
    EXPECT_EQ(g_place_economy[TOWN].officer_count, 1);
    g_place_economy[TOWN].officer_count = 10;  // full
    s.home = area_code(FREE_TOWN, 7);
    move_to_place_with_room(senior, FREE_TOWN, 0);
    EXPECT_EQ(s.home, area_code(SETTLEMENT, SETTLEMENT_SEAT));
    EXPECT_EQ(g_place_economy[CASTLE].officer_count, 1);

    // Adventurers: spread_crowded_characters moves one out of a place holding more than ten.
    s.job = JOB_ADVENTURER * 1000000;
    s.home = area_code(TOWN, 7);
    g_place_economy[TOWN].officer_count = 0;
    g_place_economy[TOWN].adventurer_count = 11;
    g_place_economy[CASTLE].adventurer_count = 10;
    spread_crowded_characters();
    EXPECT_EQ(s.home, interior_code(61, SEAT));
    EXPECT_EQ(s.location, s.home);
    EXPECT_EQ(g_place_economy[TOWN].adventurer_count, 10);
    EXPECT_EQ(g_place_economy[FREE_TOWN].adventurer_count, 1);
    end_creation_run();
}

}  // namespace
