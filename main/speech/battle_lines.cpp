/*
 * Copies catalogue lines into a character's own line slots according to its speech type and sets
 * the matching balloon flag; situation 0 goes to the greeting code instead.
 */
#include "speech/battle_lines.h"

#include <cstring>

#include "characters/greetings.h"
#include "speech/battle_line_catalogue.h"
#include "state/characters.h"

namespace {
constexpr int ALL_SITUATIONS = 80;  // the fill-all pass; 55 .. 79 have no line
}

void fill_battle_line(int character, int situation) {
    if (character < 0 || character >= CHARACTER_ROWS) return;
    if (situation == 0) {
        make_greeting_line(character);
        return;
    }
    if (situation < 1 || situation > BATTLE_LINE_SITUATIONS) return;
    const int column = battle_line_column(g_characters[character].speech_type);
    if (column < 0) return;
    const char* text = BATTLE_LINE_TEXTS[column][situation - 1];
    const int flag = BATTLE_LINE_FLAGS[situation - 1][column];
    int& word = g_line_faces[character][situation];
    // Only the part from the millions up is replaced: flag 1 turns 345 into 1000345, and flag 0
    // turns it back.
    word = flag * 1000000 + word % 1000000;
    char* line = g_character_lines[character][situation];
    // strncpy zero-fills the rest of the slot, so nothing of a longer old line remains, but it
    // adds no terminator when the text fills the space.
    std::strncpy(line, text, CHARACTER_LINE_BYTES - 1);
    line[CHARACTER_LINE_BYTES - 1] = '\0';
}

void fill_battle_lines(int situation, int character) {
    if (situation != -1) {
        fill_battle_line(character, situation);
        return;
    }
    for (int s = 0; s < ALL_SITUATIONS; ++s) fill_battle_line(character, s);
}
