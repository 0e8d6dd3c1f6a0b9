#include "world_ai/npc_ai.h"

// Weak bodies: the owning code's own definitions replace them at link time.

// PLACEHOLDER: one AI pass over the characters; nothing yet.
void tick_npc_ai() {}

// ---------------------------------------------------------------- used by the daily routine

#include "state/characters.h"

// PLACEHOLDER: move_toward_location of the movement toward a location; takes no step and
// reports arrival only for a character already standing on an area-map or interior target.
int move_toward_location(int character, int target, int mode) {
    (void)mode;
    if (!is_character_id(character) || target < 1000000) return 0;
    return g_characters[character].location == target ? 1 : 0;
}

// PLACEHOLDER: try_raise_escort_on_the_way of the escorts of journeys; raises none.
int try_raise_escort_on_the_way(int character, int destination) {
    (void)character;
    (void)destination;
    return 0;
}
