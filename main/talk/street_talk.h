// Street talk: the castle command desks reached on foot.
#pragma once

// Opens the castle command menu when the object is a territory desk and the character
// is the player.
void try_open_castle_command_menu(int object, int character);
