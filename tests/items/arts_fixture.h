// Shared set-up of the art tests: clean character, party and art tables, a game folder
// with the sound effects the arts play, fonts and key bindings for the screens.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "field/field_test_support.h"
#include "items/arts.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/items.h"

namespace arts_test {

// Master rows of the fixture.
constexpr int HEAL = 41;        // light magic, one target, restores HP (support code 1), form 1
constexpr int PARTY_HEAL = 42;  // the same on the whole party (area 2)
constexpr int REVIVE = 43;      // revival and healing (codes 14 and 1), form 2
constexpr int PUNCH = 45;       // martial art, no item needed
constexpr int SLASH = 46;       // sword art: needs a sword in hand

inline ArtRecord make_art(int type, int weapon_kind, int mp, int st, int area, int support, int form) {
    ArtRecord a{};
    a.art_type = type;
    a.weapon_kind = weapon_kind;
    a.grade = 1;
    a.power = 30;
    a.hit = 90;
    a.mp_st_cost = mp * 1000000 + st * 1000;
    a.en_ap_cost = 50 * 1000000 + 10 * 1000;
    a.break_push = 100 * 1000 + 10;
    a.support_codes = support;
    a.area = area * 1000000;
    a.hits = 1;
    a.cool_time = 200;
    a.form = form;
    a.usability = 3 * 1000000;
    return a;
}

inline void define_master(int row, const ArtRecord& a, const char* name) {
    g_art_types[row] = a;
    std::snprintf(g_art_type_names[row], ART_NAME_BYTES, "%s", name);
    std::snprintf(g_art_type_descriptions[row], ART_DESCRIPTION_BYTES, "%s", "説明");
}

// Slot `slot` of the character takes master row `row`.
inline void give_art(int c, int slot, int row) {
    copy_art_record(g_art_type_names[row], &g_arts[c][slot], g_art_names[c][slot],
                    g_art_descriptions[c][slot], &g_art_types[row], g_art_type_descriptions[row]);
}

// A character of the party led by `leader` (himself when 0), with his current and maximum
// HP, MP and ST.
inline void make_member(int c, int leader, int hp, int mp = 100, int st = 100, int max_hp = 200) {
    g_characters[c].state = CHARACTER_STATE_NORMAL;
    g_characters[c].level = 10;
    g_characters[c].party = leader > 0 ? leader : c;
    std::snprintf(g_character_names[c], NAME_BYTES, "chara%d", c);
    CharacterStatsRecord& s = g_character_stats[c];
    s.current_hp = hp;
    s.max_hp = max_hp;
    s.current_mp = mp;
    s.max_mp = 200;
    s.current_st = st;
    s.max_st = 200;
    s.cha = 10;
    PartyRecord& p = g_parties[leader > 0 ? leader : c];
    for (int k = 0; k < PARTY_SLOTS; ++k) {
        if (p.members[k] == 0) {
            p.members[k] = c;
            p.count = k + 1;
            break;
        }
    }
}

class ArtsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        folder_ = std::make_unique<field_test::GameFolder>();
        field_test::clear_map_tables();
        std::memset(g_arts, 0, sizeof g_arts);
        std::memset(g_art_names, 0, sizeof g_art_names);
        std::memset(g_art_descriptions, 0, sizeof g_art_descriptions);
        std::memset(g_art_types, 0, sizeof g_art_types);
        std::memset(g_character_names, 0, sizeof g_character_names);
        std::memset(g_character_growth, 0, sizeof g_character_growth);
        std::memset(g_character_lines, 0, sizeof g_character_lines);
        std::memset(g_line_faces, 0, sizeof g_line_faces);
        std::memset(g_battles, 0, sizeof g_battles);
        std::memset(g_items, 0, sizeof g_items);
        forget_item_row_hint();
        clear_message_log();
        g_current_battle = 0;
        g_close_menus = 0;
        g_mouse_idle = 0;
        g_screen_mode = SCREEN_BLACK;
        g_last_frame_tick = 0;
        g_player = 1;
        set_default_key_bindings();
        headless::set_mouse(-100, -100);
        for (int w : SETTINGS_COLOUR_WORDS) g_settings[w] = SETTING_BUILT_IN_COLOUR;
        g_settings[SETTING_NO_POINTER_MOVE] = 1;
        g_font_main = CreateFontToHandle(nullptr, 14, 0, DX_FONTTYPE_ANTIALIASING);
        g_font_small = CreateFontToHandle(nullptr, 10, 1, DX_FONTTYPE_NORMAL);
        for (int& h : g_window_skins) h = -1;
        for (int& h : g_hud_pictures) h = -1;
        field_test::load_effects({0, 1, 2, 3, 15, 31, 38, 99});
        headless::set_frame_limit(3000);

        define_master(HEAL, make_art(HEAL, 34, 10, 0, 0, 1000000, 1001000), "ヒーリング");
        define_master(PARTY_HEAL, make_art(PARTY_HEAL, 34, 15, 0, 2, 1000000, 1001000), "ヒールオール");
        define_master(REVIVE, make_art(REVIVE, 34, 20, 0, 0, 14010000, 2001000), "リザレクション");
        define_master(PUNCH, make_art(PUNCH, 14, 0, 8, 0, 0, 0), "正拳突き");
        define_master(SLASH, make_art(SLASH, 1, 0, 10, 0, 0, 0), "疾風剣");
    }
    void TearDown() override { folder_.reset(); }

    // Number of plays of sound effect n recorded since the last clear.
    static int plays_of(int n) { return static_cast<int>(field_test::played_volumes(n).size()); }

    std::unique_ptr<field_test::GameFolder> folder_;
};

// Keys held down during exactly the pump given.
struct Press {
    int pump;
    int key;
};
inline void script_keys(std::vector<Press> presses) {
    headless::release_all_keys();
    headless::set_pump_callback([presses](int pump, int) {
        for (const Press& p : presses) {
            if (p.pump == pump) headless::set_key(p.key, true);
            if (p.pump + 1 == pump) headless::set_key(p.key, false);
        }
    });
}

// The number of the newest message log lines that hold text.
inline int log_lines() {
    int n = 0;
    for (int r = 0; r < MESSAGE_LOG_LINES; ++r)
        if (std::strcmp(g_message_log[r], "0") != 0 && g_message_log[r][0] != 0) ++n;
    return n;
}

}  // namespace arts_test
