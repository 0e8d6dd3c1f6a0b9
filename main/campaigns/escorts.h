// Escort soldiers and mercenaries.
#pragma once

// The mercenary menu when the partner offers mercenaries, else the escort menu.
void show_escort_menu(int character, int partner);
