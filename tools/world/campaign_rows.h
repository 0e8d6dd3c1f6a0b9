// Campaign rows of the sample world: アルヴェン王国 and カルド連合 allied, so that trade between
// their places earns the allies' share (trade values then differ by distance, by the places'
// developments and by alliance) and their divisions join each other's battles. Runs after
// author_world, over the rows it wrote.
#pragma once

#include <utility>

#include "state/characters.h"
#include "world.h"

namespace world_writer {

inline void author_campaign_rows() {
    // ベルナ公国 and カルド連合 stay at war; the allies' affinity stays the neutral 500 the
    // rulers' diplomacy starts from.
    for (auto [a, b] : {std::pair{RULER_A, RULER_C}, std::pair{RULER_C, RULER_A}})
        g_relations[a][b] = make_relation_cell(AFFINITY_NEUTRAL, FORCE_STATE_ALLIED, KIN_NONE);
}

}  // namespace world_writer
