// The backdrop of a shown battle.
#pragma once

// Prepares the backdrop pictures and the terrain strip of the current battle; nothing in an
// unseen battle.
void load_battle_backdrop();
