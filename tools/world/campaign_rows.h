// Campaign rows of the sample world: アルヴェン王国 and カルド連合 allied, so that trade between
// their places earns the allies' share (trade values then differ by distance, by the places'
// developments and by alliance) and their divisions join each other's battles; and ベルナ公国's
// seat trains its soldiers well beyond the towns' levels, so that its divisions can win a siege.
// Runs after author_world, over the rows it wrote.
#pragma once

#include <utility>

#include "state/characters.h"
#include "world.h"

namespace world_writer {

// ベルナ城 and the soldier level (SLv) its garrison is raised at by a new game.
inline constexpr int BERNA_CASTLE = 54;
inline constexpr int BERNA_CASTLE_SOLDIER_LEVEL = 30;  // the cap of a castle of its rank

inline void author_campaign_rows() {
    // ベルナ公国 and カルド連合 stay at war; the allies' affinity stays the neutral 500 the
    // rulers' diplomacy starts from.
    for (auto [a, b] : {std::pair{RULER_A, RULER_C}, std::pair{RULER_C, RULER_A}})
        g_relations[a][b] = make_relation_cell(AFFINITY_NEUTRAL, FORCE_STATE_ALLIED, KIN_NONE);
    // A town's sixteen soldiers of level 1 or 2, led by their captain and joined by the town's
    // own division, beat any division of the castles' level-2 soldiers that reaches them (tired
    // from the battles on the road), and a defended town keeps its garrison: no place could
    // change hands. ベルナ城's soldiers of level 30 break a town's garrison, and a second
    // attack on the emptied town takes it.
    g_area_places[BERNA_CASTLE].soldier_level = BERNA_CASTLE_SOLDIER_LEVEL * 100 * 10000;
}

}  // namespace world_writer
