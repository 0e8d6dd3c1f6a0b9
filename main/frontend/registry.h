// The registered-character folder and the origin snapshot of characters.
#pragma once

// Empties g_registry_index and reads the first file of each registered-character folder.
void load_registry_index();
// Fills the character's g_character_origins row as the record of the character as created.
void snapshot_character(int character);
