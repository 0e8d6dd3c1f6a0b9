#include "battle/party_services.h"

#include <cstring>

#include "field/scene/field_menus.h"
#include "shell/menus.h"
#include "state/characters.h"
#include "state/field.h"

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

// PLACEHOLDER: choose_party_member of the party code; the names of the ten slots of the
// player's party in a menu beside the player's walker.
int choose_party_member() {
    const int leader = is_character_id(g_player) ? g_characters[g_player].party : 0;
    if (!is_character_id(leader)) return -1;
    char names[PARTY_SLOTS][MENU_NAME_BYTES];
    for (int k = 0; k < PARTY_SLOTS; ++k) {
        const int m = g_parties[leader].members[k];
        std::memset(names[k], 0, MENU_NAME_BYTES);
        if (is_character_id(m))
            std::memcpy(names[k], g_character_names[m], MENU_NAME_BYTES - 1);
        else
            names[k][0] = '0';
    }
    int x = 0, y = 0;
    get_popup_position(&x, &y);
    static int cursor = 0;
    const int chosen = choose_from_menu("キャラ選択", names, nullptr, PARTY_SLOTS, x, y, &cursor);
    if (chosen < 1 || chosen > PARTY_SLOTS) return -1;
    const int m = g_parties[leader].members[chosen - 1];
    return is_character_id(m) ? m : -1;
}
