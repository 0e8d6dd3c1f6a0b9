// Where the world population puts a registered character (the sample world's first registry
// slot) by the job it was registered with: a monarch takes a place with neither ruler nor
// lord, or lodges in his home town's tavern when there is none; a keeper takes a free shop
// of his kind elsewhere; the registered protagonist himself is not placed twice.
#include <gtest/gtest.h>

#include <filesystem>

#include "characters/starting_kit.h"
#include "field/model/place_hierarchy.h"
#include "frontend/registry.h"
#include "frontend/world_population.h"
#include "kit_headless.h"
#include "state/characters.h"
#include "state/field.h"
#include "support/sample_world.h"

namespace {

namespace fs = std::filesystem;
constexpr int SLOT = 1;

class RegisteredPlacement : public ::testing::Test {
  protected:
    test_support::SampleWorld world_;
    void SetUp() override {
        headless::reset();
        if (!world_.open(false)) GTEST_SKIP() << "no sample world under " << fs::current_path() / "game";
        load_registry_index();
        ASSERT_GT(g_registry_index[SLOT].serial, 0) << "the sample world registers a character in slot 1";
        for (int slot = SLOT + 1; slot <= REGISTRY_SLOTS; ++slot)
            g_registry_index[slot] = RegistryIndexEntry{};
        g_characters[PLAYER_CHARACTER].job = JOB_COMMONER * 1000000;  // no category of these tests
    }
    // The first castle or town with a ruler, and the free one (neither ruler nor lord).
    static int ruled_town() {
        for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p)
            if (g_area_places[p].kind == PLACE_KIND_TOWN && g_area_places[p].ruler != 0) return p;
        return 0;
    }
    static int free_place() {
        for (int p = FIRST_TERRITORY_PLACE; p <= LAST_TERRITORY_PLACE; ++p) {
            const PlaceRecord& r = g_area_places[p];
            if ((r.kind == PLACE_KIND_TOWN || r.kind == PLACE_KIND_CASTLE) && r.ruler == 0 && r.lord == 0)
                return p;
        }
        return 0;
    }
    // Places the slot as registered with `job` and home `home`; the row it was loaded into, or 0.
    static int place_slot(int job, int home, int category) {
        g_registry_index[SLOT].start_job = job * 1000000;
        g_registry_index[SLOT].home = home;
        begin_creation_run();
        place_special_characters(category);
        end_creation_run();
        for (int c = 2; c <= CHARACTER_LAST; ++c)
            if (g_characters[c].state > 0 && g_characters[c].serial == g_registry_index[SLOT].serial)
                return c;
        return 0;
    }
};

TEST_F(RegisteredPlacement, MonarchTakesThePlaceWithNeitherRulerNorLord) {
    const int town = ruled_town(), village = free_place();
    ASSERT_GT(town, 0);
    ASSERT_GT(village, 0);
    const int c = place_slot(JOB_MONARCH, 1000000 + town * 10000 + 5, CATEGORY_MONARCH);
    ASSERT_GT(c, 0);
    EXPECT_EQ(g_area_places[village].ruler, c);
    EXPECT_EQ(g_area_places[village].lord, c);
    EXPECT_EQ(character_job(g_characters[c]), JOB_MONARCH);
}

TEST_F(RegisteredPlacement, MonarchWithoutAFreePlaceLodgesInHisHomeTownsTavern) {
    const int town = ruled_town(), village = free_place();
    ASSERT_GT(village, 0);
    g_area_places[village].ruler = g_area_places[town].ruler;  // no free place is left
    const int c = place_slot(JOB_MONARCH, 1000000 + town * 10000 + 5, CATEGORY_MONARCH);
    ASSERT_GT(c, 0);
    const CharacterRecord& ch = g_characters[c];
    EXPECT_EQ(character_job(ch), JOB_ADVENTURER);
    ASSERT_GE(ch.home, 10000000);
    const int tavern = (ch.home - 10000000) / 10000;
    EXPECT_EQ(g_interiors[tavern].parent, town);
    EXPECT_TRUE(g_interiors[tavern].building_kind == 6 || g_interiors[tavern].building_kind == 14);
    EXPECT_EQ(ch.location, ch.home);
}

TEST_F(RegisteredPlacement, KeeperTakesAFreeShopOfHisKindOutsideHisHomeTown) {
    const int town = ruled_town();
    const int c = place_slot(JOB_ARMS_SMITH, 1000000 + town * 10000 + 5, CATEGORY_FIRST_KEEPER);
    ASSERT_GT(c, 0);
    const CharacterRecord& ch = g_characters[c];
    ASSERT_GE(ch.home, 10000000);
    const int shop = (ch.home - 10000000) / 10000;
    EXPECT_EQ(ch.home % 10000, g_interiors[shop].members[0] / 10000);  // the shop's first seat
    EXPECT_EQ(g_interiors[shop].building_kind, 1);
    EXPECT_NE(g_interiors[shop].parent, town);
    EXPECT_EQ(g_interiors[shop].lord, c);
    EXPECT_EQ(g_interiors[shop].ruler, c);
}

TEST_F(RegisteredPlacement, TheProtagonistsOwnEntryIsSkipped) {
    CharacterRecord& hero = g_characters[PLAYER_CHARACTER];
    const RegistryIndexEntry& e = g_registry_index[SLOT];
    hero.serial = e.serial;
    hero.profile_id = e.profile_id;
    hero.created_date = e.created_date;
    hero.created_time = e.created_time;
    const int village = free_place();
    EXPECT_EQ(place_slot(JOB_MONARCH, 1000000 + ruled_town() * 10000 + 5, CATEGORY_MONARCH), 0);
    EXPECT_EQ(g_area_places[village].ruler, 0);
}

}  // namespace
