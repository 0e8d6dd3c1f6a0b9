// The conversation line composer: every line one character says to another outside a
// battle's own quips is composed here from a situation code, in the speaker's speech type
// and in the polite or plain register toward the listener.
//
// A composed line is the speaker's name, "@n「", the line and "」" in a caller's 256-byte
// buffer (Shift-JIS). Placeholders ("@m", "@k", "@p", "@a", "@w", "@i") are left in the
// line; the text box renderer expands them when it draws.
//
// Situations 0 .. 99 are composed from the table of lines_0_99.cpp; 100 .. 199 are handed
// to compose_line_100_199 and 200 .. 299 to compose_line_200_299 (conversation_lines.h),
// which build on the helpers below.
#pragma once

#include "characters/greetings.h"

constexpr int LINE_BUFFER_BYTES = 256;

// Face codes returned with a composed line; callers add a balloon style base (1 on the
// map, 11 on the party panel and in talk windows).
constexpr int LINE_FACE_PLAIN = 0;
constexpr int LINE_FACE_SHOUT = 1;

// Speech types (CharacterRecord.speech_type): 0 .. 17 are style x 2 + sex (the SPEECH_*
// styles of characters/greetings.h, sex 0 male, 1 female); the values below are special
// voices. 20 .. 22, 28 and above and negative values have no lines at all.
constexpr int SPEECH_PUZZLED = 9;  // style of speech types 18 and 19: "？" in every line
constexpr int SPEECH_TYPE_PUZZLED_MALE = 18;
constexpr int SPEECH_TYPE_PUZZLED_FEMALE = 19;
constexpr int SPEECH_TYPE_SINISTER = 23;   // a monster; speaks only in situation 28
constexpr int SPEECH_TYPE_SCORNFUL = 24;   // a monster; speaks only in situation 28, shouted
constexpr int SPEECH_TYPE_SILENT = 25;     // "…。" wherever a line depends on the voice
constexpr int SPEECH_TYPE_SHRIEKING = 26;  // a beast; speaks only in situation 28, shouted
constexpr int SPEECH_TYPE_ROARING = 27;    // a beast; speaks only in situation 28, shouted

// The voices of an ordinary voice column: speech types 0 .. 19 at indices 0 .. 19 and
// speech type 25 at index VOICE_SILENT. A column is `const char* column[VOICE_COUNT]`;
// a null entry is "no line".
constexpr int VOICE_COUNT = 21;
constexpr int VOICE_SILENT = 20;

// The index of a speech type in a voice column (0 .. 20), or -1 for a speech type
// without a line in ordinary columns (20 .. 24, 26 and above, negative).
int line_voice_index(int speech_type);

// The line of a speech type in a voice column, or nullptr when it has none.
const char* voice_column_line(const char* const column[VOICE_COUNT], int speech_type);

// The speaker's speech type, or -1 when the id is outside 1..2999 (no lines).
int speaker_speech_type(int speaker);

// The name row of a character id: the id itself for 1..2999, row 0 for anything else.
const char* character_name_of(int character);

// Appends text to the NUL-terminated line in buffer (LINE_BUFFER_BYTES bytes), stopping
// before a character that would not fit whole (a two-byte character is never split).
// A null text appends nothing. Returns the new length of the line.
int append_line_text(char* buffer, const char* text);

// Starts a composed line: writes the speaker's name (the name of row 0 for an id outside
// 1..2999) followed by "@n「" into buffer, replacing what it held.
void begin_composed_line(char* buffer, int speaker);

// Closes a composed line with "」".
void end_composed_line(char* buffer);

// Writes the whole composed line: name, "@n「", line (nothing for nullptr) and "」".
void write_composed_line(char* buffer, int speaker, const char* line);

// Fills the "@m" text with the speaker's name and the "@k" text with the speaker's form
// of address toward the listener (make_address_form). compose_line calls it for every
// situation before choosing a table.
void refresh_line_placeholders(int speaker, int listener);

// Composes the line of a situation into buffer (LINE_BUFFER_BYTES bytes, overwritten) and
// returns its face code. speaker: id 1..2999; listener: id, or 0 for no one (plain).
// Refreshes the "@m" and "@k" texts first. Situations outside 0..299 and situations
// without a row give the name, "@n「" and "」" with face LINE_FACE_PLAIN.
int compose_line(char* buffer, int speaker, int listener, int situation);

// 1 when the speaker must use the polite column toward the listener, else 0 (also for
// ids outside 1..2999, so 0 may be passed for no listener).
int is_polite_to(int speaker, int listener);

// The table of situations 0 .. 99 (lines_0_99.cpp), with the signature of compose_line:
// writes the whole composed line and returns its face code, without refreshing "@m" and
// "@k". A situation outside 0..99 composes the empty line.
int compose_line_0_99(char* buffer, int speaker, int listener, int situation);
