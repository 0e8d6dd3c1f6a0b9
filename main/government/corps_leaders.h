// Corps leaders: appointing and dismissing them.
#pragma once

// The corps leader screen of the domain command menu, with the hall official (0 none) speaking.
void show_corps_leader_screen(int official);
