// The developer starts of the program: the test game and the test battle (scene 100). A
// normal run never reaches them: start-up clears every developer switch, and only the
// developer option of main sets the start mode and the hot keys again.
#pragma once

// The developer option given on the command line, applied by run_game right after it
// clears the developer switches: mode DEV_START_TEST_GAME or DEV_START_TEST_BATTLE sets
// switch word 0 to it and word 1 (the hot keys) to 1; DEV_START_TITLE (the default) keeps
// the normal start.
void request_developer_start(int mode);
int requested_developer_start();
// Reads the command line of main: "--test-game" and "--test-battle" request the developer
// starts; anything else is refused. Returns false (after a usage line on stderr) for an
// argument it does not know.
bool parse_developer_option(int argc, const char* const* argv);

// Start mode 1: a new world with character 52 as the player and 53 .. 56 in his party, in
// the field on 1399-04-01 at 9:00, then the test block.
void start_test_game();
// Start mode 2: the world tables cleared, the item and character files read, and the scene
// set to SCENE_TEST_BATTLE.
void start_test_battle_mode();
// Scene 100: test characters of fixed unit types on both sides of battle row 1 (mode 1),
// then the battle starts and runs as scene 50.
void run_test_battle_scene();

constexpr int TEST_GAME_PLAYER = 52;
constexpr int TEST_GAME_FIRST_MEMBER = 53;
constexpr int TEST_GAME_LAST_MEMBER = 56;
constexpr int TEST_BATTLE_ROW = 1;
