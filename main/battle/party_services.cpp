#include "battle/party_services.h"

#include <algorithm>
#include <cstring>

#include "characters/character_tables.h"
#include "characters/derived_stats.h"
#include "characters/map_actors.h"
#include "characters/organisation.h"
#include "characters/relations.h"
#include "field/model/location.h"
#include "field/model/passability.h"
#include "shell/text_buffers.h"
#include "shell/message_log.h"
#include "talk/character_events.h"
#include "talk/tasks.h"
#include "field/scene/field_menus.h"
#include "field/scene/movement.h"
#include "government/soldier_units.h"
#include "items/arts.h"
#include "shell/numbers.h"
#include "shell/menus.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "world_ai/characters_by_map.h"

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

namespace {
constexpr int LEAVE_LINE = 126;
constexpr int LEAVE_BUBBLE_FRAMES = 150;

// The free cell nearest to a cell other than the cell itself (where the old leader stands):
// the map's nearest-free search run from each of the four neighbours; 0 when none.
int free_cell_beside(int map, int kind, int cell) {
    const int width = map_width(kind);
    if (width <= 0) return 0;
    int best = 0, best_distance = 0;
    for (int step : {1, -1, width, -width}) {
        if (cell + step < 0) continue;
        const int found = nearest_free_cell(map, kind, cell + step);
        if (found <= 0 || found == cell) continue;
        const int d = cell_distance(cell, kind, found);
        if (best == 0 || d < best_distance) {
            best = found;
            best_distance = d;
        }
    }
    return best;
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

int has_party_member_of_gender(int gender, int character) {
    if (gender != 0 && gender != 1) return 0;
    if (!is_character_id(character)) return 0;
    const int leader = g_characters[character].party;
    if (!is_character_id(leader)) return 0;
    for (int k = 0; k < PARTY_SLOTS; ++k) {
        const int m = g_parties[leader].members[k];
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

void send_defeated_party_home(int leader) {
    if (!is_character_id(leader) || is_in_player_party(leader) == 1) return;
    int members[PARTY_SLOTS];
    std::memcpy(members, g_parties[leader].members, sizeof members);
    for (int m : members) {
        if (!is_character_id(m)) continue;
        send_home_after_defeat(m, 0);
        const int task = g_characters[m].task;
        if (task > 0) abort_task(task, 2);
    }
}

int get_party_best_skill34(int leader) {
    if (!is_character_id(leader)) return 0;
    int best = 0;
    for (int k = 0; k < 5; ++k) {
        const int m = g_parties[leader].members[k];
        if (!is_character_id(m)) continue;
        best = std::max(best, g_character_growth[m][34] / 100);
    }
    return best;
}

int choose_party_member() {
    const int leader = is_character_id(g_player) ? g_characters[g_player].party : 0;
    if (!is_character_id(leader)) return -1;
    char names[PARTY_SLOTS][MENU_NAME_BYTES];
    for (int k = 0; k < PARTY_SLOTS; ++k) {
        const int m = g_parties[leader].members[k];
        std::memset(names[k], 0, MENU_NAME_BYTES);
        if (is_character_id(m)) {
            copy_text_bounded(names[k], MENU_NAME_BYTES, g_character_names[m], NAME_BYTES);
            if (names[k][0] == '\0' || std::strcmp(names[k], "0") == 0)
                copy_text_bounded(names[k], MENU_NAME_BYTES, "－");
        } else {
            names[k][0] = '0';
        }
    }
    int x = 0, y = 0;
    location_to_pixel(g_characters[g_player].location, x, y, 1);
    choose_party_member_position(x, y);
    static int cursor = 0;
    const int chosen = choose_from_menu("キャラ選択", names, nullptr, PARTY_SLOTS, x, y, &cursor);
    if (chosen < 1 || chosen > PARTY_SLOTS) return -1;
    const int m = g_parties[leader].members[chosen - 1];
    return is_character_id(m) ? m : -1;
}

void choose_party_member_position(int& x, int& y) {
    x += 96;
    if (x < 192) x += 64;
    if (x > 832) x -= 256;
    y -= 32;
    if (y < 288) y += 96;
    if (y > 448) y -= 96;
}

void leave_party(int c, int mode) {
    if (!is_character_id(c)) return;
    CharacterRecord& ch = g_characters[c];
    const int leader = ch.party;
    if (!is_character_id(leader) || leader == c) return;
    PartyRecord& party = g_parties[leader];
    int slot = -1;
    for (int k = 0; k < PARTY_SLOTS && slot < 0; ++k)
        if (party.members[k] == c) slot = k;
    // A member missing from its leader's list is left as it is.
    if (slot < 0) return;
    ch.step_cell = 0;
    if ((mode == 0 || mode == 2) && is_in_player_party(c) == 1) {
        char line[128];
        concat_string("がＰＴから抜けました。", line, g_character_names[c], sizeof line);
        add_log_message(0, line);
    }
    party.members[slot] = 0;
    party.count = std::max(0, party.count - 1);
    ch.party = c;
    g_parties[c].members[0] = c;
    if (g_parties[c].count < 1) g_parties[c].count = 1;
    refresh_party_stat_bonuses(leader);
    refresh_party_stat_bonuses(c);
    int map = 0, kind = 0, cell = 0;
    decode_location(g_characters[leader].location, map, kind, cell);
    const int free_cell = free_cell_beside(map, kind, cell);
    if (free_cell > 0) write_character_location(ch.location, make_location(kind, free_cell, map));
    // He now leads a party of his own: the cell he stands on counts it, as every party is
    // counted on its cell (the unnamed officer and a party held off the maps never are).
    if (c != OFFICER_STAND_IN_ID && !is_held_off_the_maps(ch)) {
        decode_location(ch.location, map, kind, cell);
        adjust_cell_occupancy(map, kind, cell, 1);
    }
    show_map_actor(c);
    set_character_facing(FACE_CHARACTER + c, leader);
    set_character_facing(FACE_CHARACTER + leader, c);
    if (mode == 0 && is_character_id(g_player) &&
        location_distance(ch.location, g_characters[g_player].location) <= 128)
        add_speech_bubble(c, leader, "0", LEAVE_BUBBLE_FRAMES, LEAVE_LINE, 0);
}

void disband_party(int leader) {
    if (!is_character_id(leader)) return;
    for (int k = 1; k < PARTY_SLOTS; ++k) {
        const int m = g_parties[leader].members[k];
        if (is_character_id(m)) leave_party(m, 0);
    }
}
