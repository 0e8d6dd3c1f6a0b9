#include "frontend/appearance_editor.h"

// PLACEHOLDER: edit_appearance of the appearance editor; until it is built the character's
// looks stay as they are and the call returns at once.
void edit_appearance(int character) { (void)character; }
