// The party menu of the player's party.
#pragma once

// The modal party menu.
void run_party_menu();

// The modal gift menu of the player to the receiver.
void run_gift_menu(int receiver);
