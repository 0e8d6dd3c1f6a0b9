// Aides: lending vassals to other lords and calling them back.
#pragma once

// The aide screen of the domain command menu, with the hall official (0 none) speaking.
void show_aide_screen(int official);
