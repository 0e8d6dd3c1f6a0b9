// The battle art slots of a unit's character.
#pragma once

// Fills the battle art slots (16 .. 27) of the character of the unit (unit code) as it
// enters a battle.
void build_battle_arts(int unit_code);
