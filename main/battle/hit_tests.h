// Hit, parry, block and critical tests and the skill an art is governed by.
#pragma once

#include "state/items.h"

// The skill number (1..49) governing the art used with the item; 0 none.
int get_art_skill_index(int item, const ArtRecord& art, int character);
// The character's level x 100 in the art's governing skill (+1000 with the mastery trait).
int get_art_skill_level(int item, int character, int art_slot);

// The attribute bonus of the art in the character's slot by its attribute mix.
int get_art_stat_bonus(int character, int art_slot, int item);
