// The dialogue-line editor: a character's greeting and battle lines.
#pragma once

// The modal editor of the character's own lines; every change is written into the
// character's line tables at once.
void edit_dialogue_lines(int character);

// Entries of the editor (0 .. 54), in screen order.
constexpr int DIALOGUE_ENTRY_COUNT = 55;
// The g_character_lines slot edited by an entry (0 for an entry outside 0 .. 54).
int dialogue_entry_slot(int entry);
// The art type whose name "@w" shows in the preview of an entry.
int dialogue_entry_art_type(int entry);
// The cursor after a step of -1, +1, -23 or +23, with the editor's wraps.
int move_dialogue_cursor(int cursor, int step);
// Sets the text slots "@m", "@k", "@e" and "@w" for the preview of the entry.
void set_dialogue_preview_slots(int character, int entry);
// Switches the balloon style (millions digit of g_line_faces, 0 or 1) of a line slot.
void toggle_line_balloon(int character, int slot);
