// Battles between characters the player does not watch, and the transitions around a shown
// battle.
#pragma once

// One world tick of the unseen battles (BATTLE_MODE_UNSEEN): each is made the current battle
// in turn; g_current_battle is left at 300, a row that is never handed out.
void run_unseen_battles();

// The party of reinforcement joins the running battle of fighter on fighter's side.
void join_as_reinforcement(int reinforcement, int fighter);

// 1 when the battle of g_current_battle is to run unseen (BATTLE_MODE_UNSEEN), else 0.
int test_battle_flight();
// The fade of the screen before (direction 0) and after (1) a shown battle.
void fade_battle_screen(int direction);
// The shutter over the battle view: 0 opens it, 1 closes it.
void run_battle_shutter(int direction);
// One game minute of world time during a shown battle; the battle grid and
// g_current_battle are kept.
void pass_world_time_in_battle();
