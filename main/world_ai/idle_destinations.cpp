#include "world_ai/idle_destinations.h"

#include "state/characters.h"

// PLACEHOLDER: choose_idle_destination of the world AI; sends everybody home.
int choose_idle_destination(int character) {
    if (!is_character_id(character)) return 0;
    return g_characters[character].home;
}
