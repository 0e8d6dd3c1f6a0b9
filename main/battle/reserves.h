// Reserves of the two sides of a battle.
#pragma once

// Recounts BattleRecord.reserves of the current battle.
void count_battle_reserves();
// Lets waiting reserves enter the current battle; once per battle frame.
void bring_in_reserves();
