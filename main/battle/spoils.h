// The spoils of a battle: Gold and items the winners take from the losers.
#pragma once

// By the current battle's result: the first side's spoils from the second (result 1), or
// the second's from the first (result 2); nothing for result 3.
void take_battle_spoils();
// The winning side row W takes Gold and items from the losing side row L; nothing unless
// W's leader is a person. In an attack battle half the Gold goes to the place of the
// leader's home; the rest is shared among W's members who are not creatures.
void collect_spoils(int winner_side, int loser_side);
// What leader takes from the loser c: all Gold of a creature, a tenth of anyone else's
// (with the column's Gold of a transport or caravan); the item drops; in an attack battle
// also loot from c's shared bag and unequipped own items. t72, t73, t137: the winners'
// party traits. Returns the Gold taken.
int take_gold_from_loser(int leader, int loser, int t72, int t73, int t137);
// One drop roll: chance out of 9999 of a new item of item_type into the leader's shared
// bag (its properties rolled at the loser's level). 1 when it dropped, else 0.
int roll_item_drop(int loser, int leader, int item_type, int chance);
// One loot roll by the item's rarity: the item moves from its owner's own items or shared
// bag into the leader's shared bag.
void loot_item(int item, int leader, int t73);
