// The corps leader screen "任命・解任" of the domain command menu.
#pragma once

#include "field/scene/character_list.h"

// The corps leader screen, with the hall official (0 none) speaking.
void show_corps_leader_screen(int official);
// The player's lords and corps leaders; the chosen id or 0.
int choose_corps_leader_candidate(ListState& state);
