// The art command panel of a shown battle.
#pragma once

#include "battle/art_costs.h"

// Which entries the five pages show, first to fourth.
constexpr int ART_PAGES = 5;
constexpr int ART_PAGE[ART_PAGES][4] = {
    {24, 25, 26, 27}, {0, 1, 2, 3}, {4, 5, 6, 7}, {16, 17, 18, 19}, {20, 21, 22, 23}};

// Fills the 30 entries from the character's art slots.
void build_art_panel(ArtCommandEntry* entries, int character);
// Draws the panel, the legends and the all-orders buttons; entry number + 1 of the button
// under the pointer, else 0.
int draw_battle_controls(int character, int cursor_cell, ArtCommandEntry* entries, int page);
// One art button; 1 when it is under the pointer (or selected under keyboard control).
int draw_art_button(int character, const char* text, ArtCommandEntry& entry, int cursor_cell, int x, int y,
                    int large, int acting_unit);
