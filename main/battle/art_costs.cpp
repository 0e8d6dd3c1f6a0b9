#include "battle/art_costs.h"

// PLACEHOLDER: get_art_cost of the battle's art cost rules; the art's own cost groups
// without the reductions of the character's traits.
int get_art_cost(int kind, int character, const ArtRecord& art) {
    (void)character;
    int cost = 0;
    switch (kind) {
        case ART_COST_MP: cost = art.mp_st_cost / 1000000; break;
        case ART_COST_ST: cost = art.mp_st_cost / 1000 % 1000; break;
        case ART_COST_EN: cost = art.en_ap_cost / 1000000; break;
        case ART_COST_AP: cost = art.en_ap_cost / 1000 % 1000; break;
        default: break;
    }
    return cost > 0 ? cost : 0;
}
