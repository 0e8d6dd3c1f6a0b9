// Campaign rows of the sample world: territories developed each in its own way, so that trade
// between two places is worth more or less than between two others; アルヴェン王国 and カルド連合
// allied, so that trade between their places earns the allies' share and their divisions join
// each other's battles; and ベルナ公国's seat trains its soldiers well beyond the towns' levels,
// so that its divisions can win a siege. Runs after author_world, over the rows it wrote.
#pragma once

#include <utility>

#include "state/characters.h"
#include "state/field.h"
#include "world.h"

namespace world_writer {

// ベルナ城 and the soldier level (SLv) its garrison is raised at by a new game.
inline constexpr int BERNA_CASTLE = 54;
inline constexpr int BERNA_CASTLE_SOLDIER_LEVEL = 30;  // the cap of a castle of its rank

struct DevelopmentDef {
    int place;
    int commerce, food, industry, magic, medical, security;  // hundredths, as the place stores them
};

// clang-format off
inline constexpr DevelopmentDef CAMPAIGN_DEVELOPMENTS[] = {
    {50, 3400, 2200, 2600, 1200, 1200, 2400},  // アルヴェン城: the capital
    {52, 3800, 1800, 2000, 1400, 1000, 2000},  // リーベの町: the market town
    {53, 1500, 3400, 1000,  600,  800, 1600},  // ミルナ村: fields
    {54, 3200, 2000, 2800, 1600, 1400, 2600},  // ベルナ城: smiths and scholars
    {56, 3600, 1600, 2200,  900, 1100, 1800},  // ソルトの町: the salt trade
    {57, 3000, 2400, 3000, 1000, 1200, 2400},  // カルド城: the forges
    {59, 2800, 2200, 1800, 1800,  900, 2000},  // エルムの町: the mages' town
    {60, 1400, 3000, 1200,  500,  700, 1400},  // トト村
    {61, 1200, 2600,  800,  700,  600, 1000},  // ノルデ村: the lordless frontier
};
// clang-format on

inline void author_campaign_rows() {
    // Developments: each place's own Commerce, Food, Industry, Magic, Medical and Security;
    // the population stays as author_world set it.
    for (const DevelopmentDef& d : CAMPAIGN_DEVELOPMENTS) {
        PlaceRecord& r = g_area_places[d.place];
        r.commerce_food = d.commerce * 10000 + d.food;
        r.industry_magic = d.industry * 10000 + d.magic;
        r.medical_security = d.medical * 10000 + d.security;
    }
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
