// The party menu of the player's party.
#pragma once

// The modal party menu.
void run_party_menu();
