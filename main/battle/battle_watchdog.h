// The battle watchdog: frees a shown battle whose objects hold their scripts too long.
#pragma once

constexpr int BATTLE_STALL_LIMIT = 200;  // frames in a row with some object holding
// The art the developer key BACK puts into art slot 29 of the player's character.
constexpr int WATCHDOG_TEST_ART = 1;
constexpr int WATCHDOG_TEST_SLOT = 29;

// Once per frame of a shown battle, after the objects have run. Counts the frames in a row
// during which some battle object holds its script (in the current battle's stall
// counter); at BATTLE_STALL_LIMIT frames it writes the local second, 1, the counter, the
// first holding row and 0 into the window caption and releases every hold. A frame without
// any hold resets the counter. With the developer hot keys on, BACK also orders the test
// art of slot 29 for the player, and the slot is emptied again once nobody acts.
void watch_battle_stall();
