#include "world_ai/division_ai.h"

#include "state/characters.h"
#include "state/government.h"

// PLACEHOLDER: count_weakened_members of the division field AI; counts the weak
// party members (HP at most half) and carried units (condition 25 or less)
// until the field AI of divisions is built.
int count_weakened_members(int leader) {
    if (leader <= 0 || leader >= CHARACTER_ROWS) return 99;
    int total = 0;
    int weak = 0;
    const PartyRecord& party = g_parties[leader];
    for (int i = 0; i < PARTY_SLOTS; ++i) {
        const int m = party.members[i];
        if (m <= 0 || m >= CHARACTER_ROWS) continue;
        ++total;
        const CharacterStatsRecord& s = g_character_stats[m];
        if (s.current_hp <= s.max_hp / 2) ++weak;
    }
    const FollowerListRecord& followers = g_followers[leader];
    for (int i = 0; i < FOLLOWER_SLOTS; ++i) {
        const int u = followers.units[i];
        if (u <= 0 || u >= SOLDIER_UNIT_ROWS) continue;
        ++total;
        if (g_soldier_units[u].condition / 1000000 <= 25) ++weak;
    }
    return weak < total / 2 ? weak : 99;
}

// ---- needed by the AI tick; the field AI's real body replaces this.
// PLACEHOLDER: run_division_field_ai of the division field AI; nothing yet.
int run_division_field_ai(int character) {
    (void)character;
    return 0;
}

// ---- sorties and caravans of the lords' decision frame; the field AI's real bodies replace these.
// PLACEHOLDER: try_war_sortie of the AI sorties; sends no division yet.
void try_war_sortie(LordDecisionContext& context) { (void)context; }
// PLACEHOLDER: try_supply_transport of the AI sorties; sends no transport yet.
void try_supply_transport(LordDecisionContext& context) { (void)context; }
// PLACEHOLDER: try_trade_caravan of the AI caravans; sends no caravan yet.
void try_trade_caravan(LordDecisionContext& context) { (void)context; }
// PLACEHOLDER: try_territory_sortie of the AI sorties; sends no division yet.
void try_territory_sortie(int place) { (void)place; }
// PLACEHOLDER: try_relief_sortie of the AI sorties; sends no division yet.
void try_relief_sortie(int place) { (void)place; }
