// A game saved in the middle of an hour, with the town's people about their day, goes on after a
// load exactly as the game that saved it: both run on to past the next hour from the same random
// state, and every table a save holds is then the same.
#include <gtest/gtest.h>

#include <string>

#include "field/scene/field_loop.h"
#include "field/scene/world_clock.h"
#include "frontend/save_hash.h"
#include "frontend/save_load.h"
#include "frontend/new_game.h"
#include "characters/character_tables.h"
#include "kit.h"
#include "program/world_setup.h"
#include "save_fixture.h"
#include "shell/run_state.h"

namespace {

using namespace save_test;

constexpr int TICKS_A_MINUTE = 31;

void run_minutes(int minutes) {
    for (int k = 0; k < minutes * TICKS_A_MINUTE; ++k) run_world_step();
}

// Runs the world until its clock first reads hour:minute.
void run_until(int hour, int minute) {
    while (g_clock_hour != hour || g_clock_minute != minute) run_world_step();
}

using SaveMidHour = SaveGameFolder;

TEST_F(SaveMidHour, AGameSavedInTheMiddleOfAnHourGoesOnAsTheSavedOne) {
    // A new game, set up as the new-game screen sets it up, the world's first character made
    // the protagonist.
    g_game_state = GameStateRecord{};
    start_new_world();
    SeedRand(11);
    copy_character(SCRATCH_CHARACTER, 1);
    set_up_new_game(0);
    run_until(12, 37);  // the people at work and at their meals
    for (int k = 0; k < 13; ++k) run_world_step();  // and within the minute
    ASSERT_EQ(save_game(1), 1);

    // On to 13:10, from a known random state. The load sets the walkers of people off the
    // player's map on their cells, as the running game does only at the hour: the tables are
    // compared once the hour has passed.
    SeedRand(5);
    run_minutes(33);
    const SaveTableHashes saved_game = hash_world_tables();

    start_new_world();
    ASSERT_EQ(load_game(1), 1);
    ASSERT_EQ(g_clock_hour * 100 + g_clock_minute, 1237);
    SeedRand(5);
    run_minutes(33);
    const SaveTableHashes loaded_game = hash_world_tables();
    for (int f = 0; f < SAVE_SLOT_FILE_COUNT; ++f)
        EXPECT_EQ(loaded_game.file[f], saved_game.file[f]) << saved_game.name[f];
}

}  // namespace
