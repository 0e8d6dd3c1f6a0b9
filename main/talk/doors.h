// Doors, chests and locks.
#pragma once

// Opens a door map object or refuses.
void open_locked_door(int object, int character);

// Opens a treasure chest and takes its item, or refuses.
void open_chest(int character, int object);
