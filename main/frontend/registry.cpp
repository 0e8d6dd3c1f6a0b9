#include "frontend/registry.h"

#include "shell/settings.h"
#include "state/characters.h"

// PLACEHOLDER: reading the registered-character index.
void load_registry_index() {}

// PLACEHOLDER: the origin snapshot of a character.
void snapshot_character(int character) {}

// PLACEHOLDER: find_registry_entry of the registered characters; the index is not read
// yet, so no registered character matches.
int find_registry_entry(int character) {
    (void)character;
    return 0;
}

// PLACEHOLDER: show_registered_characters of the registered characters screens; the list
// is not built yet, so it returns as left without a choice.
int show_registered_characters(int mode) {
    (void)mode;
    return 0;
}

// PLACEHOLDER: is_imported_character of the registry; the profile comparison alone.
int is_imported_character(int character) {
    if (!is_character_id(character)) return 0;
    if (character >= 2 && character < FIRST_GENERATED_CHARACTER) return 0;
    const CharacterRecord& c = g_characters[character];
    if (c.profile_id != g_profile[0]) return 1;
    return c.created_time % 10000 != g_profile[2] % 10000 ? 1 : 0;
}

// PLACEHOLDER: register_character of the registry; writes nothing until the registry is built.
void register_character(int character, int mode) {
    (void)character;
    (void)mode;
}
