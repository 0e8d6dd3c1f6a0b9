// The art command panel of a shown battle and the usability test of an art.
#pragma once

// One art command entry per art slot 0..29.
struct ArtCommandEntry {
    int slot;  // the art slot when it holds an art, else -1
    int mp_cost;
    int st_cost;
    int en_cost;
    int ap_cost;
    int not_selectable;  // 1 while the button is greyed; rewritten at each draw
    int index;
};
static_assert(sizeof(ArtCommandEntry) == 7 * 4);
constexpr int ART_COMMAND_ENTRIES = 30;

// Which entries the five pages show, first to fourth.
constexpr int ART_PAGES = 5;
constexpr int ART_PAGE[ART_PAGES][4] = {
    {24, 25, 26, 27}, {0, 1, 2, 3}, {4, 5, 6, 7}, {16, 17, 18, 19}, {20, 21, 22, 23}};

// Answers of test_art_unusable.
constexpr int ART_TEST_USABLE = 0;
constexpr int ART_TEST_REFUSED = 1;
constexpr int ART_TEST_CHARGE_AP = 2;  // a charge art the unit lacks the AP for (mode 0)

// Modes of test_art_unusable.
constexpr int ART_TEST_FULL = 0;
constexpr int ART_TEST_NO_COSTS = 1;     // no cost, weapon and target-side checks
constexpr int ART_TEST_NO_COOLDOWN = 2;  // no cool-down and charge checks

// Fills the 30 entries from the character's art slots.
void build_art_panel(ArtCommandEntry* entries, int character);
// Draws the panel, the legends and the all-orders buttons; entry number + 1 of the button
// under the pointer, else 0.
int draw_battle_controls(int character, int cursor_cell, ArtCommandEntry* entries, int page);
// One art button; 1 when it is under the pointer (or selected under keyboard control).
int draw_art_button(int character, const char* text, ArtCommandEntry& entry, int cursor_cell, int x, int y,
                    int large, int acting_unit);
// 0 usable, 1 not usable, 2 a charge art the unit lacks the AP for (mode 0 only).
int test_art_unusable(int unit_code, int cell, int art_slot, int mode);
