#include "talk/quest_boards.h"

// Weak bodies: the owning code's own definitions replace them at link time.

// PLACEHOLDER: deletes the unassigned town quests and refills the quest boards; nothing yet.
void regenerate_town_quests() {}
