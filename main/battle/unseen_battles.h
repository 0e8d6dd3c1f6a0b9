// Battles between characters the player does not watch, world time during a shown battle,
// and reinforcements joining a running battle.
#pragma once

constexpr int UNSEEN_PASS_TICKS = 181;  // one pass of an unseen battle every 181 world ticks
constexpr int BATTLE_WORLD_TICKS = 31;  // world ticks of one game minute in a shown battle

// One world tick of the unseen battles (BATTLE_MODE_UNSEEN): each is made the current battle
// in turn; g_current_battle is left at 300, a row that is never handed out. A battle in which
// no unit has lost HP, fallen, risen, left or entered for 100 rounds in a row
// (BattleRecord.quiet_rounds), or no unit has fallen, risen, left or entered for 240 rounds
// in a row, about a game day (BattleRecord.settled_rounds), ends undecided
// (BATTLE_RESULT_NEITHER); the leaders of its two sides then get a march pause of 99 turns,
// in which neither seeks an enemy.
void run_unseen_battles();

// The party of reinforcement joins the running battle of fighter on fighter's side. The
// player's party makes the battle shown and enters it, unless a shown battle already runs:
// then it joins as reserves only.
void join_as_reinforcement(int reinforcement, int fighter);

// 1 when the battle of g_current_battle is to run unseen (BATTLE_MODE_UNSEEN), else 0.
int test_battle_flight();
// 1 when the enemies of side row s average at most a tenth of its strength.
int is_overwhelming_side(int side, int battle);
// 1 while a shown battle runs (the battle scene is up), else 0.
int is_shown_battle_running();
// One game minute of world time during a shown battle; the battle grid and
// g_current_battle are kept.
void pass_world_time_in_battle();
