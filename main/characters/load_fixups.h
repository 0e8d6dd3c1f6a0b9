// The load-time fix-ups of characters: art slots and items follow their master rows,
// and world characters get the standing of their rank and a starting set of items.
#pragma once

// After the character files of a world are read: unimproved art slots and loose items
// take the names, descriptions and ints of their master rows.
void resync_names_from_masters();
// After a game is loaded or a new game starts: the master-bound ints of every art slot.
void resync_arts_with_masters();
// Achiev and Infl by rank and the starting items of the job.
void set_starting_rank_and_items(int character);
