// The battle AI of a shown battle.
#pragma once

// Lets at most one unit not steered by the player start something; once per battle frame.
void run_battle_ai();
