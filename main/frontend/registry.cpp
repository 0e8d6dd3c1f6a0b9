#include "frontend/registry.h"

// PLACEHOLDER: reading the registered-character index.
void load_registry_index() {}

// PLACEHOLDER: the origin snapshot of a character.
void snapshot_character(int character) {}
