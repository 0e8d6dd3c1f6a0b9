// The developer test harness, shell side: the five-number window caption of the battle
// watchdog and the developer hot keys, and the test block read at the test-game start.
// The harness's game-rule parts live with the rules they drive: the field hot keys in
// field/scene/field_debug_keys.h, the battle watchdog and test-battle hooks in
// battle/battle_watchdog.h and battle/test_battle.h, the start modes in
// program/developer_starts.h.
#pragma once

// Developer switch words with a meaning of their own.
constexpr int DEV_START_MODE = 0;  // 0 title, 1 test game, 2 test battle
constexpr int DEV_HOT_KEYS = 1;    // 1: developer hot keys in the field and at the watchdog
constexpr int DEV_START_TITLE = 0;
constexpr int DEV_START_TEST_GAME = 1;
constexpr int DEV_START_TEST_BATTLE = 2;

// Sets the window caption to the five numbers in decimal separated by "/" (12/1/200/37/0).
void show_numbers_in_caption(int a, int b, int c, int d, int e);

// Reads savedata\save1\hdata00.dat into the test block (g_reserved_block, 3072 ints): a
// short file fills what it holds, a long one is cut. A missing file shows the notice
// "hdata00.datがありません" and leaves the block as it was. Returns 1 when the file was read.
int load_test_block();
