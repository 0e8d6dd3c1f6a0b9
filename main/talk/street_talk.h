// Street talk: the castle command desks reached on foot.
#pragma once

// Opens the castle command menu when the object is a territory desk and the character
// is the player.
void try_open_castle_command_menu(int object, int character);

// The target of a lair (kind 5) or robber hunt (kind 133) task was beaten.
void defeat_hunt_target(int task);
