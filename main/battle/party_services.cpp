#include "battle/party_services.h"

#include <algorithm>
#include <cstring>

#include "characters/character_tables.h"
#include "field/scene/field_menus.h"
#include "government/soldier_units.h"
#include "items/arts.h"
#include "shell/numbers.h"
#include "shell/menus.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"

namespace {

// The g_items row when it is a live row of the table, else 0: an item deleted outside
// battle still named by an art counts as no item.
int live_item(int item) { return item >= 1 && item < ITEM_ROWS && g_items[item].type != 0 ? item : 0; }

// Whether an item of kind k (1 or more) and type serves an art of kind a.
bool item_fits_art(int k, int type, int a) {
    if (k < 1) return false;
    if (k == a) return true;
    switch (a) {
        case 5: return type == 268 || type == 269;
        case 25: return k == 15;
        case 26: return k != 6 && k != 8 && k != 15;
        case 27: return k == 6 || k == 8;
        case 28: return k == 1 || k == 2 || k == 3;
        case 29: return k != 15;
        default: return false;
    }
}

}  // namespace

int get_art_item(int slot, int character) {
    if (!is_character_id(character) || slot < 0 || slot >= ART_SLOTS) return 0;
    const ArtRecord& art = g_arts[character][slot];
    if (art.item > 0) return live_item(art.item);
    const int right = live_item(g_characters[character].equipment[0]);
    const int left = live_item(g_characters[character].equipment[1]);
    if ((slot == 24 || slot == 25) && is_weapon_art(art)) {
        // Art 112 is the empty hand beside a two-handed weapon: it uses the other hand's item.
        const bool other = art.art_type == 112;
        return (slot == 24) != other ? right : left;
    }
    for (int item : {right, left})
        if (item != 0 && item_fits_art(g_items[item].kind, g_items[item].type, art.weapon_kind)) return item;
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

void store_soldier_unit_condition(int character, int keep) {
    if (!is_character_id(character)) return;
    const int unit = g_characters[character].profile_id;
    if (unit < 1 || unit > SOLDIER_UNIT_LAST || g_soldier_units[unit].type_owner <= 0) return;
    const CharacterStatsRecord& s = g_character_stats[character];
    if (keep == 0 && s.current_hp <= 0) {
        delete_soldier_unit(unit);
        erase_character(character);
        return;
    }
    // Half-percentages rounded up, at least 1 (2 %) while anything is left; a group holds
    // two digits, so a value above its maximum is kept at 99.
    auto half_percent = [](int current, int maximum) {
        int percent = ceil_percent(current, maximum);
        if (percent < 2 && current > 0) percent = 2;
        return std::min(percent / 2, 99);
    };
    int& condition = g_soldier_units[unit].condition;
    condition =
        pack_digits(4, 100, half_percent(s.current_hp, s.max_hp), half_percent(s.current_mp, s.max_mp),
                    half_percent(s.current_st, s.max_st), units_pair(condition));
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
