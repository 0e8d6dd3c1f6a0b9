// The end of a battle: the victory test, spoils, write-back of every fighter, rewards, the
// settling of a defended siege and the freeing of the battle's rows.
#pragma once

// The victory test: 0 while undecided (or while a unit acts), else the result it has just
// written into the current battle (BATTLE_RESULT 1, 2 or 3).
int test_battle_result();
// Ends the battle of g_current_battle: spoils (none in a mock battle), quest kills, the
// zone thinned after a won encounter, every fighter written back, a shown battle's
// pictures, objects and banners freed and its scene, screen mode and music restored, a
// defended siege settled, a beaten hunt target recorded, the battle row freed and
// g_current_battle 0. Returns the battle's result (BATTLE_RESULT).
int end_battle();
// Writes back every fighter of both sides and the reserves that never entered, with
// reputation and affinity for the winners, and frees the unit slots.
void write_back_battle();
// One character leaves the battle: no longer held or joined; a template character updates
// its soldier unit or lair and is erased; anyone else loses the battle-only statuses and
// the item arts of slots 16..23.
void write_back_character(int character);
// The winner in the slot may raise the affinity of each other member of its side.
void share_win_affinity(int side, int slot);
