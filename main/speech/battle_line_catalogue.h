// The built-in battle lines: a text and a balloon flag for each battle
// situation 1 .. 54 and each speech type that has lines (0 .. 17, 23 .. 27).
#pragma once

constexpr int BATTLE_LINE_SITUATIONS = 54;  // situations 1 .. 54, line numbers alike
constexpr int BATTLE_LINE_COLUMNS = 23;

// Texts indexed [column][situation - 1]; each at most 52 bytes.
extern const char* const BATTLE_LINE_TEXTS[BATTLE_LINE_COLUMNS][BATTLE_LINE_SITUATIONS];
// Balloon flags 0 or 1 indexed [situation - 1][column].
extern const unsigned char BATTLE_LINE_FLAGS[BATTLE_LINE_SITUATIONS][BATTLE_LINE_COLUMNS];

// Column of a speech type; -1 for a speech type without battle lines.
inline int battle_line_column(int speech_type) {
    if (speech_type >= 0 && speech_type <= 17) return speech_type;
    if (speech_type >= 23 && speech_type <= 27) return speech_type - 5;
    return -1;
}
