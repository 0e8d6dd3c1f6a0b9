// The dialogue-line editor: a character's greeting and battle lines.
#pragma once

// The modal editor of the character's own lines.
void edit_dialogue_lines(int character);
