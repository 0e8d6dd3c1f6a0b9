// Campaign rows of the sample world: territories developed each in its own way (アルヴェン王国's
// three keep the plain values the tests of the first force's places count on), so that trade
// between two places is worth more or less than between two others, and the first and third
// forces allied, so that trade between them earns the allies' share and their divisions join each
// other's battles. Runs after author_world, over the rows it wrote.
#pragma once

#include "state/characters.h"
#include "state/field.h"
#include "world.h"

namespace world_writer {

struct DevelopmentDef {
    int place;
    int commerce, food, industry, magic, medical;  // hundredths, as the place record stores them
};

// clang-format off
inline constexpr DevelopmentDef CAMPAIGN_DEVELOPMENTS[] = {
    {54, 3200, 2000, 2800, 1600, 1400},  // ベルナ城: smiths and scholars
    {56, 3600, 1600, 2200,  900, 1100},  // ソルトの町: the salt trade
    {57, 3000, 2400, 3000, 1000, 1200},  // カルド城: the forges
    {59, 2800, 2200, 1800, 1800,  900},  // エルムの町: the mages' town
    {60, 1400, 3000, 1200,  500,  700},  // トト村
    {61, 1200, 2600,  800,  700,  600},  // ノルデ村: the lordless frontier
};
// clang-format on

inline void author_campaign_rows() {
    // Developments: each place's own Commerce, Food, Industry, Magic and Medical; Security and
    // the population stay as author_world set them.
    for (const DevelopmentDef& d : CAMPAIGN_DEVELOPMENTS) {
        PlaceRecord& r = g_area_places[d.place];
        r.commerce_food = d.commerce * 10000 + d.food;
        r.industry_magic = d.industry * 10000 + d.magic;
        r.medical_security = d.medical * 10000 + r.medical_security % 10000;
    }
    // アルヴェン王国 and カルド連合 are allies (ベルナ公国 and カルド連合 stay at war); their
    // affinity stays the neutral 500 the rulers' diplomacy starts from.
    for (auto [a, b] : {std::pair{RULER_A, RULER_C}, std::pair{RULER_C, RULER_A}})
        g_relations[a][b] = make_relation_cell(AFFINITY_NEUTRAL, FORCE_STATE_ALLIED, KIN_NONE);
}

}  // namespace world_writer
