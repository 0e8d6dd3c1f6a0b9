#include "battle/art_panel.h"

#include "state/characters.h"
#include "state/items.h"

// PLACEHOLDER: build_art_panel of the art command panel; stores each filled slot without
// its costs.
void build_art_panel(ArtCommandEntry* entries, int character) {
    for (int i = 0; i < ART_COMMAND_ENTRIES; ++i) {
        entries[i] = ArtCommandEntry{-1, -1, -1, -1, -1, -1, i};
        if (character > 0 && character < ART_CHARACTER_ROWS && g_arts[character][i].grade > 0)
            entries[i].slot = i;
    }
}

// PLACEHOLDER: draw_battle_controls of the art command panel; draws no buttons and reports
// none hovered.
int draw_battle_controls(int character, int cursor_cell, ArtCommandEntry* entries, int page) {
    (void)character;
    (void)cursor_cell;
    (void)entries;
    (void)page;
    return 0;
}
