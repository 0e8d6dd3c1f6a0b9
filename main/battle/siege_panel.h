// The siege panel of a battle for a castle or town.
#pragma once

// Draws the name and THp of the place defended in the current battle (BattleRecord.home_place);
// nothing when the battle is not a siege or the place lies outside the places.
void draw_siege_panel();
