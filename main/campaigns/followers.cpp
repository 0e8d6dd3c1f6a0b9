#include "campaigns/followers.h"

// PLACEHOLDER: the rebuild of the follower lists.
void rebuild_follower_lists() {}
