// The appearance editor: the pictures, sizes and colours of a character's sprite.
#pragma once

// The modal appearance editor on the character; rebuilds its sprites when it changes them.
void edit_appearance(int character);
