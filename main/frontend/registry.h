// The registered-character folder and the origin snapshot of characters.
#pragma once

// Empties g_registry_index and reads the first file of each registered-character folder.
void load_registry_index();
// Fills the character's g_character_origins row as the record of the character as created.
void snapshot_character(int character);
// The row 1 .. 100 of g_registry_index whose serial, profile id, creation date and
// creation time all equal the character's; 0 when none matches.
int find_registry_entry(int character);

// Modes of show_registered_characters.
constexpr int REGISTRY_LIST_BROWSE = 0;  // browse and manage the registered characters
constexpr int REGISTRY_LIST_START = 1;   // choose one to start a game with
// The registered characters list. Returns 1 when a protagonist was chosen (mode
// REGISTRY_LIST_START: imported into SCRATCH_CHARACTER), else 0.
int show_registered_characters(int mode);

// 1 for a character brought in from the registry of another profile: rows 2..499 never
// are; others are when their profile id or the last two two-digit groups of their
// creation time differ from the current profile's.
int is_imported_character(int character);
// Asks whether to register the character and on yes writes it to a registry folder.
void register_character(int character, int mode);
