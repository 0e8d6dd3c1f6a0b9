// The character list screen.
#pragma once

// Modal list of the present characters the player knows: mode 0 all of them, 1 those of the
// player's force, 2 the player's subordinates. A chosen entry opens the character sheet.
void open_character_list(int mode);
