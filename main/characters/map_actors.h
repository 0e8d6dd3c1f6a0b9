// Map actors (walkers) of characters.
#pragma once

// World set-up: forgets every actor link and creates actors for all present characters.
void rebuild_all_map_actors();
