// Paging and cursor wraps of the character and soldier lists on small fixtures: a list one
// entry longer than a page has two pages, "Next" wraps, and the cursor on a page of one row
// stays on it; a refused row sounds and keeps the screen open.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "field/scene/character_list.h"
#include "field/scene/soldier_list.h"
#include "kit.h"
#include "kit_headless.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "state/characters.h"
#include "state/government.h"

namespace {

// Key presses eight pumps apart from pump 2 (one pump a frame).
void script(const std::vector<int>& keys) {
    headless::release_all_keys();
    headless::set_mouse(-100, -100, 0);
    g_last_frame_tick = 0;
    const int base = headless::pump_count();
    headless::set_pump_callback([keys, base](int absolute, int) {
        const int pump = absolute - base;
        for (size_t k = 0; k < keys.size(); ++k) {
            const int at = 2 + 8 * static_cast<int>(k);
            if (pump == at) headless::set_key(keys[k], true);
            if (pump == at + 1) headless::set_key(keys[k], false);
        }
    });
    headless::set_frame_limit(headless::flip_count() + 8 * static_cast<int>(keys.size()) + 200);
}

class ListPaging : public ::testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        set_default_key_bindings();
        g_quit_requested = 0;
        g_close_menus = 0;
        g_scene = SCENE_FIELD;
        g_screen_mode = SCREEN_BLACK;
    }
    void TearDown() override { headless::set_pump_callback(nullptr); }
};

TEST_F(ListPaging, ThirtyFiveCharactersMakeTwoPagesThatWrap) {
    static ListEntry entries[CHARACTER_LIST_CAPACITY];
    for (ListEntry& e : entries) e = ListEntry{0, 0};
    for (int i = 0; i < 35; ++i) {
        const int id = 100 + i;
        g_characters[id].state = CHARACTER_STATE_NORMAL;
        g_characters[id].party = id;
        std::snprintf(g_character_names[id], NAME_BYTES, "C%d", i);
        entries[i] = ListEntry{id, 0};
    }
    ListState state{};
    int cursor = 5;
    // Next to page 2 (one row): down keeps the cursor on that row; Next wraps to page 1.
    script({KEY_INPUT_C, KEY_INPUT_DOWN, KEY_INPUT_UP, KEY_INPUT_C, KEY_INPUT_C, KEY_INPUT_RETURN});
    const int chosen = show_character_list(state, cursor, entries);
    EXPECT_EQ(state.last_page, 1);
    EXPECT_EQ(state.last_column_set, CHARACTER_LIST_LAST_COLUMN_SET);
    EXPECT_EQ(state.page, 1);
    EXPECT_EQ(cursor, 0);
    EXPECT_EQ(chosen, 134);

    // 34 entries: one page; Next stays on it. A disabled row is refused and the list stays.
    entries[34] = ListEntry{0, 0};
    entries[0].disabled = 1;
    state = ListState{};
    cursor = 0;
    script({KEY_INPUT_C, KEY_INPUT_RETURN, KEY_INPUT_DOWN, KEY_INPUT_RETURN});
    EXPECT_EQ(show_character_list(state, cursor, entries), 101);
    EXPECT_EQ(state.last_page, 0);
    EXPECT_EQ(state.page, 0);
    EXPECT_FALSE(headless::frame_limit_hit());
}

TEST_F(ListPaging, ThirtyThreeSoldiersAndTheCursorOnALoneRow) {
    static ListEntry entries[SOLDIER_LIST_CAPACITY];
    for (ListEntry& e : entries) e = ListEntry{0, 0};
    g_unit_types[5].base_hp = 100;
    for (int i = 0; i < 33; ++i) {
        g_soldier_units[200 + i].type_owner = 5 * 10000 + 5060;
        g_soldier_units[200 + i].condition = NEW_UNIT_CONDITION + 1;
        entries[i] = ListEntry{200 + i, 0};
    }
    ListState state{};
    int cursor = 0;
    script({KEY_INPUT_C, KEY_INPUT_DOWN, KEY_INPUT_UP, KEY_INPUT_UP, KEY_INPUT_RETURN});
    EXPECT_EQ(show_soldier_list(entries, state, cursor), 232);
    EXPECT_EQ(state.last_page, 1);
    EXPECT_EQ(cursor, 0);

    // ESC closes the list and asks every screen below to close; the cursor is written back.
    cursor = 7;
    state.page = 0;
    script({KEY_INPUT_DOWN, KEY_INPUT_ESCAPE});
    EXPECT_EQ(show_soldier_list(entries, state, cursor), 0);
    EXPECT_EQ(cursor, 8);
    EXPECT_EQ(g_close_menus, 1);
}

}  // namespace
