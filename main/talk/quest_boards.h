// The quest boards of the towns.
#pragma once

// deletes the unassigned town quests and refills the quest boards; nothing yet.
void regenerate_town_quests();
