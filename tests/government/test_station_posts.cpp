// Posting staff: a post on the world map keeps the character's superiors, an area-map post
// puts him under the place's lord.
#include <gtest/gtest.h>

#include "../characters/creation_fixture.h"
#include "government/stations.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

TEST(StationPosts, WorldPostKeepsSuperiorsAreaPostTakesTheLord) {
    creation_test::clear_creation_world();
    characters_test::make_character(1);
    g_player = 1;
    CharacterRecord& c = characters_test::make_character(50);
    c.superiors = 30 * 10000 + 31;
    station_character(0, 5000, 50, 0);
    EXPECT_EQ(c.location, 5000);
    EXPECT_EQ(c.superiors, 30 * 10000 + 31);

    g_area_places[60].lord = 7;
    station_character(1, 500, 50, 60);
    EXPECT_EQ(c.superiors, 7 * 10000);
}

}  // namespace
