// Followers: the soldier units a character has with him (g_followers, 20 slots and a count).
#pragma once

// Rebuilds all of g_followers from g_soldier_units: every used unit whose owner code is a
// character goes into his first empty slot, in row order; a unit finding 20 slots taken stays
// his but unlisted.
void rebuild_follower_lists();
// Closes the gaps in the character's 20 follower slots, keeping their order, and recounts.
void compact_follower_list(int character);
// compact_follower_list for every character 1 .. 2999 of state 1 .. 98 with a count above 0.
void compact_all_follower_lists();
