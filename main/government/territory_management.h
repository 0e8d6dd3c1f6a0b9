// The territory management screen: grants and seat moves of vassals.
#pragma once

// The territory management screen of the domain command menu, with the hall official (0 none) speaking.
void show_territory_management_screen(int official);
