// The territory management screen "領地整理": appointing and dismissing lords, grants,
// returns, confiscations, seat moves and lord policies, with the place chooser on the world map.
#pragma once

#include "field/scene/character_list.h"

// The territory management screen of the domain command menu, with the hall official (0 none) speaking.
void show_territory_management_screen(int official);
// The world map with a pin on every castle and town, greyed unless `character` may name it
// in an order of `order_kind` (TERRITORY_PICK_*); the place row entered from the chosen cell, or 0.
int choose_territory_for_order(int character, int excluded_place, int order_kind);
// The player's vassals as recipients: kind 0 a lord's post (officers of rank 4 or more
// without a post), kind 1 a grant (corps leaders). The chosen id or 0.
int choose_order_recipient(int kind, ListState& state);
// "方針選択": sets the policy of the lords of places chosen on the map until cancelled.
void choose_lord_policy();
