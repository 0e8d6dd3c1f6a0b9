// Where the "キャラ選択" menu of the player's party shows a slot's name: the menu remembers its
// cursor between calls, so a test that must pick one member clicks his name instead of
// counting key steps from a cursor it cannot see.
#pragma once

#include <cstring>

#include "battle/party_services.h"
#include "field/model/location.h"
#include "kit.h"
#include "shell/menus.h"
#include "shell/text_buffers.h"
#include "state/characters.h"

namespace items_test {

// A point inside the shown entry `shown_index` (0 first) of the menu as choose_party_member
// lays it out now.
inline void party_menu_point(int shown_index, int& px, int& py) {
    const int leader = g_characters[g_player].party;
    char names[PARTY_SLOTS][MENU_NAME_BYTES];
    for (int k = 0; k < PARTY_SLOTS; ++k) {
        std::memset(names[k], 0, MENU_NAME_BYTES);
        const int m = g_parties[leader].members[k];
        if (is_character_id(m))
            copy_text_bounded(names[k], MENU_NAME_BYTES, g_character_names[m], NAME_BYTES);
        else
            names[k][0] = '0';
    }
    int x = 0, y = 0;
    location_to_pixel(g_characters[g_player].location, x, y, 1);
    choose_party_member_position(x, y);
    const MenuLayout m = measure_menu("キャラ選択", names, PARTY_SLOTS, x, y);
    px = m.x + 25;
    py = m.y + (m.has_title ? 40 : 15) + 20 * shown_index + 5;
}

}  // namespace items_test
