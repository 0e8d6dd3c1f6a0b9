// The costs of an art for the character who uses it.
#pragma once

#include "state/items.h"

// Cost kinds of get_art_cost.
constexpr int ART_COST_MP = 0;
constexpr int ART_COST_ST = 1;
constexpr int ART_COST_EN = 2;
constexpr int ART_COST_AP = 3;

// The cost of kind 0 MP, 1 ST, 2 EN (item wear) or 3 AP that the character pays for the
// art; other kinds cost 0. Never below 0.
int get_art_cost(int kind, int character, const ArtRecord& art);
