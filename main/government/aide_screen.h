// The aide screen "与力派遣・帰還" of the domain command menu, with retirement.
#pragma once

#include "field/scene/character_list.h"

// The aide screen, with the hall official (0 none) speaking.
void show_aide_screen(int official);
// The list of kind AIDE_PICK_* of lord `lord` (other: the character the kind compares with);
// the chosen id or 0.
int choose_aide_candidate(int lord, int kind, int other, ListState& state);
