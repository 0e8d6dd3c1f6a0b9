// The character sheet: the modal screen that shows one character at once, and for the
// player's own people also changes equipment, seals traits and arts, improves arts and
// opens the editors.
#pragma once

// Opens the modal sheet of the character and returns when it is closed. Changes the
// character's tables through its commands and may set g_close_menus.
void show_character_sheet(int character);

// The cursor after a step: -1 / +1 move within the column (trait and art slots 0..16 form
// one column, equipment slots 17..25 another, both wrapping), -10 / +10 change the column.
int move_sheet_cursor(int cursor, int step);

// Read-only state of the sheet for the character at the cursor: 1 when nothing may be
// changed there (not the player's character, a locked item, an imported character's
// hand slot while a hand holds an item).
int is_sheet_read_only(int character, int cursor, int imported);
