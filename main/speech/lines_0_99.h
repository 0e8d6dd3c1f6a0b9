// The conversation lines of situations 0 to 99: shop, inn, party, mock battle and quest
// lines in every voice, the advisor's help texts of the domain commands and the messages
// of the order screens. compose_line_0_99 (line_composer.h) composes them.
#pragma once

// Situations whose lines depend on the speaker's voice and on his politeness toward the
// listener; their lines are in two columns, plain and polite.
constexpr int POLITE_ROW_COUNT = 23;

// The line a speaker of this speech type says in the situation, from the polite column
// when polite is 1 (rows without a politeness column ignore it), or nullptr when the
// situation or the speech type has no line there. Lines are Shift-JIS, at most 108 bytes,
// with "@n" breaks and, in rows 3, 5 and 21, the "@p" amount.
const char* conversation_line_0_99(int situation, int speech_type, int polite);

// 1 when the situation's line depends on the speaker's politeness toward the listener.
int has_polite_column(int situation);
