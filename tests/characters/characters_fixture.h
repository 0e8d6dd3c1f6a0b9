// Shared set-up of the character rule tests: clean character, item, party,
// place and clock tables, and small helpers to build characters and items.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "kit_headless.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/items.h"
#include "state/map_objects.h"
#include "state/talk.h"

namespace characters_test {

inline void clear_character_world() {
    headless::reset();
    // No quit or closing of menus left by an earlier test: the screens would return at once.
    g_quit_requested = 0;
    g_close_menus = 0;
    std::memset(g_characters, 0, sizeof g_characters);
    std::memset(g_traits, 0, sizeof g_traits);
    std::memset(g_parties, 0, sizeof g_parties);
    std::memset(g_character_stats, 0, sizeof g_character_stats);
    std::memset(g_character_items, 0, sizeof g_character_items);
    std::memset(g_character_growth, 0, sizeof g_character_growth);
    std::memset(g_character_origins, 0, sizeof g_character_origins);
    std::memset(g_followers, 0, sizeof g_followers);
    std::memset(g_arts, 0, sizeof g_arts);
    std::memset(g_art_chains, 0, sizeof g_art_chains);
    std::memset(g_art_types, 0, sizeof g_art_types);
    std::memset(g_items, 0, sizeof g_items);
    forget_item_row_hint();
    std::memset(g_area_places, 0, sizeof g_area_places);
    std::memset(g_interiors, 0, sizeof g_interiors);
    std::memset(g_map_objects, 0, sizeof g_map_objects);
    std::memset(g_tasks, 0, sizeof g_tasks);
    std::memset(g_rulers, 0, sizeof g_rulers);
    std::memset(g_story_flags, 0, sizeof g_story_flags);
    std::memset(g_developer_switches, 0, sizeof g_developer_switches);
    std::memset(g_unit_types, 0, sizeof g_unit_types);
    std::memset(g_soldier_units, 0, sizeof g_soldier_units);
    forget_unit_row_hint();
    // Only the rows the tests use of the large relation matrix.
    for (int c = 0; c < 40; ++c) std::memset(g_relations[c], 0, sizeof g_relations[c]);
    clear_message_log();
    g_player = 1;
    g_clock_hour = 12;
    g_clock_day = 1;
    g_clock_cycle31 = 1;
    g_clock_cycle121 = 1;
    g_new_day = 0;
    g_new_hour = 0;
    g_absence_warnings = 0;
}

// A person of level 1 with plain base values, leading its own party.
inline CharacterRecord& make_character(int c, int level = 1) {
    CharacterRecord& r = g_characters[c];
    std::memset(&r, 0, sizeof r);
    r.state = CHARACTER_STATE_NORMAL;
    r.level = level;
    r.base_hp = 100;
    r.base_mp = 40;
    r.base_st = 60;
    r.base_ap = 30;
    r.base_str = r.base_vit = r.base_dex = r.base_agi = r.base_mag = 10;
    r.base_cha = r.base_int = r.base_com = 10;
    r.party = c;
    r.age_sex = 20000000;
    g_parties[c].members[0] = c;
    g_parties[c].count = 1;
    std::snprintf(g_character_names[c], NAME_BYTES, "c%d", c);
    return r;
}

inline ItemRecord& make_item(int row, int kind) {
    ItemRecord& it = g_items[row];
    std::memset(&it, 0, sizeof it);
    it.type = 100 + row;
    it.kind = kind;
    return it;
}

// Status slot helpers (four two-digit counters per int, the first in the millions).
inline int status_of(int c, int slot) {
    static constexpr int D[4] = {1000000, 10000, 100, 1};
    return g_characters[c].status[slot / 4] / D[slot % 4] % 100;
}
inline void set_status_of(int c, int slot, int v) {
    static constexpr int D[4] = {1000000, 10000, 100, 1};
    int& w = g_characters[c].status[slot / 4];
    w += (v - w / D[slot % 4] % 100) * D[slot % 4];
}

inline int log_lines() {
    int n = 0;
    while (n < MESSAGE_LOG_LINES && std::strcmp(g_message_log[n], "0") != 0) ++n;
    return n;
}
inline bool log_has(const char* text) {
    for (int k = 0; k < MESSAGE_LOG_LINES; ++k)
        if (std::strcmp(g_message_log[k], text) == 0) return true;
    return false;
}

}  // namespace characters_test
