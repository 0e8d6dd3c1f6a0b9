#include "frontend/world_population.h"

#include "characters/map_actors.h"
#include "state/characters.h"
#include "state/location_code.h"

// PLACEHOLDER: the garrison rebuild of a castle or town.
void rebuild_place_garrison(int place) {}

// PLACEHOLDER: populate_world of the world population. Until the population is built it
// clears the protagonist's relations both ways and stands him on his home with a walker;
// the registered characters and the generated population are not placed.
void populate_world() {
    for (int c = 2; c <= CHARACTER_LAST; ++c) {
        g_relations[PLAYER_CHARACTER][c] = 0;
        g_relations[c][PLAYER_CHARACTER] = 0;
    }
    CharacterRecord& hero = g_characters[PLAYER_CHARACTER];
    hero.location = hero.home;
    const int actor = create_map_actor(PLAYER_CHARACTER);
    if (actor > 0) {
        int map = 0, kind = 0, cell = 0;
        decode_location(hero.home, map, kind, cell);
        set_actor_location(actor, kind, cell, map);
    }
}
