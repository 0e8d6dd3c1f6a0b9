// Followers: the soldier units carried by characters.
#pragma once

// Rebuilds all of g_followers from g_soldier_units.
void rebuild_follower_lists();
