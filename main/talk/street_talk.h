// Street talk: the castle command desks reached on foot.
#pragma once

// Opens the castle command menu when the object is a territory desk and the character
// is the player.
void try_open_castle_command_menu(int object, int character);

// The target of a lair (kind 5) or robber hunt (kind 133) task was beaten.
void defeat_hunt_target(int task);

// ---- robber confrontations (used by the intimidation scene)
// The member of the hunter's party who talks the robber round, or 0 when the roll fails.
int pick_party_persuader(int hunter);
// The robber gives himself up: he is erased and the robber-hunt task reaches its objective.
void settle_persuaded_robber(int task, int robber, int hunter, int mode);
// The robber refuses and a battle between him and the hunter starts.
void robber_fights_back(int mode, int hunter, int robber);
