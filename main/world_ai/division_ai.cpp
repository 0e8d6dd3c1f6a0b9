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

// ---- needed by the attacks on territories

// PLACEHOLDER: launch_defence_sortie of the division AI; sends out no defence division yet.
void launch_defence_sortie(int captain, int place) {
    (void)captain;
    (void)place;
}

// PLACEHOLDER: try_territory_sortie of the division AI; raises no division yet.
void try_territory_sortie(int place) { (void)place; }
