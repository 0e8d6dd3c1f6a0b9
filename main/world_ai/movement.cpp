#include "world_ai/movement.h"

#include "state/characters.h"

// PLACEHOLDER: move_toward_location of the movement toward a location; takes no step and
// reports arrival only for a character already standing on an area-map or interior target.
int move_toward_location(int character, int target, int mode) {
    (void)mode;
    if (!is_character_id(character) || target < 1000000) return 0;
    return g_characters[character].location == target ? 1 : 0;
}
