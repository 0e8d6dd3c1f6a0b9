#include "shell/test_harness.h"

// PLACEHOLDER: the developer test battle (test characters from fixed unit types, battle
// row 1 in developer mode 1); reached only with developer switch word 0 = 2.
void run_test_battle_scene() {}
