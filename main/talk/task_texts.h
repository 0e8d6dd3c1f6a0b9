// Titles and descriptions of task rows, composed from the kind and fields of the row.
#pragma once

// Composing buffer of the task texts: long enough for any composition before it is cut to
// the 31 bytes of a title or the 127 bytes of a text.
constexpr int TASK_COMPOSE_BYTES = 256;

// Writes the row's title (g_task_titles) and description (g_task_texts, "@n" breaks lines)
// for its kind; kinds without a template, and development orders and division rows of a
// place that is neither a castle nor a town, keep what they had (those two keep their text
// only). Texts are cut on whole Shift-JIS characters. Nothing for a row outside 1 .. 9999.
void build_task_texts(int task);

// Appends to a TASK_COMPOSE_BYTES buffer the 32-byte name kept in row `row` of a name table
// of `rows` rows; nothing for a row outside the table. Names without a terminator are read
// up to their 32 bytes.
void append_table_name(char* text, const char (*names)[32], int rows, int row);
// Appends a literal text to a TASK_COMPOSE_BYTES buffer.
void append_task_text(char* text, const char* part);
