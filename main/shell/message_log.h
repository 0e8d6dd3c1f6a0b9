// The message log: the last 70 coloured lines of game events, stamped with the game date
// and time. The field shows the newest ten in its bottom panel; a modal window shows all.
// The log is saved with a game and emptied with the world.
#pragma once

constexpr int MESSAGE_LOG_ROWS = 72;  // rows 70 and 71 reserved
constexpr int MESSAGE_LOG_LINES = 70;
constexpr int MESSAGE_LOG_BYTES = 128;
constexpr int MESSAGE_LOG_STAMP_INTS = 12;
constexpr int MESSAGE_LOG_PANEL_LINES = 10;

// Stamp ints.
constexpr int LOG_STAMP_MONTH = 0;
constexpr int LOG_STAMP_DAY = 1;
constexpr int LOG_STAMP_HOUR = 2;
constexpr int LOG_STAMP_MINUTE = 3;
constexpr int LOG_STAMP_COLOUR = 4;  // RRRGGGBBB

// Colour kinds of add_log_message.
constexpr int LOG_KIND_EVENT = 0;    // 255,255,255
constexpr int LOG_KIND_FAILURE = 1;  // 255,155,155
constexpr int LOG_KIND_GAIN = 2;     // 155,155,255
constexpr int LOG_KIND_DUTY = 3;     // 155,255,155

// A line whose text is exactly "0" is free; used lines are rows 0 .. n - 1, oldest first.
extern char g_message_log[MESSAGE_LOG_ROWS][MESSAGE_LOG_BYTES];
extern int g_message_log_stamps[MESSAGE_LOG_ROWS][MESSAGE_LOG_STAMP_INTS];

// Empties the log: every line "0", every stamp 0.
void clear_message_log();
// Appends a line in the colour of kind, stamped with the game clock; when all 70 lines are
// used the oldest drops off. A text longer than 127 bytes is cut at a character boundary.
void add_log_message(int kind, const char* text);
// " 4/ 1 09:05": the stamp text of a line (buf holds at least 16 bytes).
void format_log_stamp(int row, char* buf);
// Draws the newest ten lines in the field's bottom panel.
void draw_log_panel();
// The modal log window; returns when it is closed or the program quits.
void show_message_log();
