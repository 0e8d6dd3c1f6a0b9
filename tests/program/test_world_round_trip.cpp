// A world left for the title and another begun or loaded in its place, on the sample world:
// the old world's pictures are freed, and a load gives back the tables the game reads as
// they stood before the save.
#include <gtest/gtest.h>

#include <vector>

#include "characters/sprites.h"
#include "frontend/save_fixture.h"
#include "frontend/save_load.h"
#include "kit_headless.h"
#include "program/world_setup.h"
#include "state/characters.h"

namespace {

using namespace save_test;

using WorldRoundTrip = SaveGameFolder;

// Builds the sprite frames of the first living characters, as walking among them does.
void build_sprites_of_the_living(int count) {
    for (int c = 1; c <= CHARACTER_LAST && count > 0; ++c) {
        if (g_characters[c].state <= 0) continue;
        build_character_sprites(c);
        --count;
    }
}

TEST_F(WorldRoundTrip, NewWorldsAndLoadsFreeTheOldWorldsPictures) {
    place_player();
    ASSERT_EQ(save_game(1), 1);
    // Two rounds of what the title offers: a new world, then the slot loaded; each with the
    // sprites of 40 people built. The picture count comes back to the same figure.
    std::vector<int> after_new, after_load;
    for (int round = 0; round < 2; ++round) {
        start_new_world();
        build_sprites_of_the_living(40);
        after_new.push_back(headless::live_graph_count());
        ASSERT_EQ(load_game(1), 1);
        build_sprites_of_the_living(40);
        after_load.push_back(headless::live_graph_count());
    }
    EXPECT_EQ(after_new[1], after_new[0]);
    EXPECT_EQ(after_load[1], after_load[0]);
}

}  // namespace
