// The own-items screen and the shared bag of the player's party.
#pragma once

// The modal list of a character's own items (mode 0 browses); the chosen item, 0 when
// cancelled, 999999 to switch panels.
int run_own_items_screen(int character, int mode, int slot, int other_item, int* cursor);

// The shared bag of the player's party.
void run_shared_bag_screen();
