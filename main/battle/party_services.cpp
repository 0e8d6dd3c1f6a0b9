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
        if (g_characters[m].age_sex % 1000 == gender) return 1;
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
