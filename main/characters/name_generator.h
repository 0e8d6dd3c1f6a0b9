// Generated names of the people made at random: Western names of katakana
// syllables with an ending by sex, Eastern names of a first and second part
// (men) or a given name with an optional suffix (women), cleaned of awkward
// sequences and at least two characters long.
#pragma once

// Name culture: the ten-thousands pair of CharacterRecord.race; 0 Western,
// any other value Eastern.
constexpr int NAME_CULTURE_WESTERN = 0;

// Longest name the clean-up keeps, in two-byte characters.
constexpr int NAME_MAX_CHARACTERS = 9;

// Builds the character's name and writes it as its name and its force's name.
void generate_character_name(int character);

// Each appends one entry of its table to a 32-byte Shift-JIS name buffer (an
// entry that would not fit is not appended). Mode 0 of append_kana_syllable
// draws a plain syllable with the rarer sounds mostly replaced by "ア"; mode 1
// may draw one of the tail syllables instead.
void append_kana_syllable(char* name, int mode);
void append_western_male_ending(char* name);
void append_western_female_ending(char* name);
void append_eastern_male_first_part(char* name);
// Re-draws while the drawn part equals the whole name so far (at most 100 draws).
void append_eastern_male_second_part(char* name);
void append_eastern_female_name(char* name);
// Re-draws while the drawn suffix equals the whole name so far (at most 100 draws).
void append_eastern_female_suffix(char* name);

// The clean-up of a raw name (at most its first nine characters, repeats and
// clashing long-sound marks dropped) into a 32-byte buffer. Used by
// generate_character_name before the fix-up to two characters.
void clean_generated_name(const char* raw, char* clean);

// Length of a Shift-JIS name in two-byte characters (bytes / 2).
int name_length_in_characters(const char* name);
