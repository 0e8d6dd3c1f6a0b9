// The default greeting (speech line slot 0) of a character, by job and speech type.
#pragma once

constexpr int GREETING_JOB_GROUPS = 13;
constexpr int GREETING_SPEECH_TYPES = 18;  // speech style x 2 + sex
constexpr int GREETING_MAX_BYTES = 50;

// The greeting texts, [job group][speech type] (Shift-JIS, "@n" a line break).
extern const char* const GREETING_LINES[GREETING_JOB_GROUPS][GREETING_SPEECH_TYPES];

// The job group of a job code (0 .. 12), or -1 for a job without greetings.
int greeting_job_group(int job);

// Writes the greeting of the character's job and speech type into its line
// slot 0; a job or speech type without a greeting leaves the slot as it was.
// The face group of line 0 is cleared in every case.
void make_greeting_line(int character);

// Speech styles (CharacterRecord.speech_type = style x 2 + sex).
constexpr int SPEECH_NORMAL = 0;
constexpr int SPEECH_ROUGH = 1;
constexpr int SPEECH_POLITE = 2;
constexpr int SPEECH_COOL = 3;
constexpr int SPEECH_TACITURN = 4;
constexpr int SPEECH_NOBLE = 5;
constexpr int SPEECH_CHILD = 6;
constexpr int SPEECH_ELDER = 7;
constexpr int SPEECH_WARRIOR = 8;
