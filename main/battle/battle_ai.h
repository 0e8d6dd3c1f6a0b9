// The battle AI of a shown battle.
#pragma once

// Lets at most one unit not steered by the player start something; once per battle frame.
void run_battle_ai();
// Sets the reviver's revive_target to the fallen unit of the side it brings back.
void pick_ai_revive_target(int side, int slot);
// 1 when the unit's chain input was made by the AI.
int try_ai_chain_input(int side, int slot);
