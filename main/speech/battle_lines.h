// The character's own speech lines: the greeting and the battle lines, one
// slot of g_character_lines per situation.
#pragma once

// Writes the character's line for a situation: 0 the greeting, 1 .. 54 the
// battle lines in its speech type; 55 and above write nothing.
void fill_battle_line(int character, int situation);
// Writes the character's line of one slot (0 the greeting, 1 .. 54 a battle line) afresh
// from its speech type.
void fill_battle_lines(int slot, int character);
