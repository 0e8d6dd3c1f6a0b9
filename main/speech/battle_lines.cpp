#include "speech/battle_lines.h"

#include "characters/greetings.h"

// PLACEHOLDER: fill_battle_line of the speech lines; writes the greeting of
// situation 0 and none of the battle lines 1 .. 54 yet.
void fill_battle_line(int character, int situation) {
    if (situation == 0) make_greeting_line(character);
}

// PLACEHOLDER: fill_battle_lines of the speech lines; leaves the line unchanged until the
// battle lines are built.
void fill_battle_lines(int slot, int character) {
    (void)slot;
    (void)character;
}
