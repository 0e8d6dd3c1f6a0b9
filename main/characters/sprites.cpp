#include "characters/sprites.h"

// PLACEHOLDER: build_character_sprites of the sprite builder.
void build_character_sprites(int character) { (void)character; }

// PLACEHOLDER: refresh_visible_sprites of the sprite builder.
void refresh_visible_sprites() {}
