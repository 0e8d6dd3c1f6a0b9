// The end of a battle.
#pragma once

// Ends the battle of g_current_battle: every fighter is released, the battle's objects, side
// rows and battle row are freed, a shown battle restores the scene and screen mode it
// interrupted, and g_current_battle becomes 0. Returns the battle's result (BATTLE_RESULT).
int end_battle();
// The victory test: 0 while undecided (or while a unit acts), else the result it has just
// written into the current battle (BATTLE_RESULT 1, 2 or 3).
int test_battle_result();
