// Beds, chests and the load-time fix-ups of characters.
#pragma once

// After the character files of a world are read: art slots and items take their master rows.
void resync_names_from_masters();
// Achiev and Infl floors by Rank and the starting items of the job.
void set_starting_rank_and_items(int character);
