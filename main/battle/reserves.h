// Reserves of the two sides of a battle.
#pragma once

// Recounts BattleRecord.reserves of the current battle.
void count_battle_reserves();
