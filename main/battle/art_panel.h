// The art command panel of the battle scene.
#pragma once

// One art command entry; entry i belongs to art slot i.
struct ArtCommandEntry {
    int slot;  // the art slot when it holds an art, else -1
    int mp_cost;
    int st_cost;
    int wear_cost;
    int ap_cost;
    int not_selectable;  // 1 while the button is greyed
    int index;
};
constexpr int ART_COMMAND_ENTRIES = 30;

// Fills the 30 entries from the character's art slots.
void build_art_panel(ArtCommandEntry* entries, int character);
// Draws the art buttons, the legends and the order buttons; entry number + 1 of the button
// under the pointer, else 0.
int draw_battle_controls(int character, int cursor_cell, ArtCommandEntry* entries, int page);
