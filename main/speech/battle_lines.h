// The character's own speech lines: the greeting and the battle lines, one
// slot of g_character_lines per situation.
#pragma once

// Writes the character's line for a situation: 0 the greeting, 1 .. 54 the
// battle line of its speech type with its balloon flag (the word's remainder
// kept); other situations and speech types without lines write nothing.
void fill_battle_line(int character, int situation);
// -1 runs fill_battle_line for situations 0 .. 79 in order; any other value
// runs it once. Note the argument order, the reverse of fill_battle_line.
void fill_battle_lines(int situation, int character);
