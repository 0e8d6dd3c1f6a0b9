// Followers: the soldier units carried by characters.
#pragma once

// Rebuilds all of g_followers from g_soldier_units.
void rebuild_follower_lists();
// Closes the gaps in the character's 20 follower slots, keeping their order, and recounts.
void compact_follower_list(int character);
// compact_follower_list for every live character with followers.
void compact_all_follower_lists();
