#include "frontend/dialogue_editor.h"

// PLACEHOLDER: edit_dialogue_lines of the dialogue-line editor; until it is built the
// character's lines stay as they are and the call returns at once.
void edit_dialogue_lines(int character) { (void)character; }
