// The diplomacy command screen and its choosers.
#pragma once

#include "field/scene/character_list.h"

// The ruler the giver picks from the force list for a proposal (0 gift .. 5 truce), rows
// greyed where the proposal cannot apply; 0 when none is chosen.
int choose_diplomacy_target(int giver, ListState& state, int proposal);
