// The developer test harness: the test battle (scene 100).
#pragma once

// Sets up the developer test battle and starts it (it then runs as SCENE_BATTLE).
void run_test_battle_scene();
