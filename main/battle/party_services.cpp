#include "battle/party_services.h"

#include "state/characters.h"

// PLACEHOLDER: get_art_item of the battle code; finds no item yet, so weapon
// arts do not count as usable until that code is built.
int get_art_item(int slot, int character) {
    (void)slot;
    (void)character;
    return 0;
}

// PLACEHOLDER: has_party_member_of_gender of the party code; reads the party
// list of the character's leader.
int has_party_member_of_gender(int gender, int character) {
    if (!is_character_id(character)) return 0;
    int leader = g_characters[character].party;
    if (!is_character_id(leader)) return 0;
    for (int k = 0; k < PARTY_SLOTS; ++k) {
        int m = g_parties[leader].members[k];
        if (m == character || !is_character_id(m)) continue;
        if (character_sex(g_characters[m]) == gender) return 1;
    }
    return 0;
}

// PLACEHOLDER: store_soldier_unit_condition of the battle code.
void store_soldier_unit_condition(int character, int mode) {
    (void)character;
    (void)mode;
}

// PLACEHOLDER: send_defeated_party_home of the battle code.
void send_defeated_party_home(int leader) { (void)leader; }

// PLACEHOLDER: get_party_best_skill34 of the party code; reads the negotiation
// skill (growth int 34) of party slots 0..4 of the leader's party.
int get_party_best_skill34(int leader) {
    if (!is_character_id(leader)) return 0;
    int best = 0;
    for (int k = 0; k < 5; ++k) {
        int m = g_parties[leader].members[k];
        if (!is_character_id(m)) continue;
        int level = g_character_growth[m][34] / 100;
        if (level > best) best = level;
    }
    return best;
}
