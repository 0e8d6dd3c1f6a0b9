#include "characters/character_sheet.h"

// Weak bodies: the owning code's own definitions replace them at link time.

// PLACEHOLDER: the modal character sheet; opens nothing yet.
void show_character_sheet(int character) { (void)character; }
