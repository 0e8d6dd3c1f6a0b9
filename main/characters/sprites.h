// Character sprites built from parts.
#pragma once

// Builds (or rebuilds) the 23 sprite frames of a character.
void build_character_sprites(int character);
// Builds the sprites of characters coming into view and frees those leaving it.
void refresh_visible_sprites();
