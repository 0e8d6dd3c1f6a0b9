// The sortie set-up of divisions and the division panels it shares with the field menus.
#pragma once

// The 320 x 115 "Division" panel of the members of a leader's party. x -1 stands for 5 and
// -2 for 699; y -1 for 96 and -2 for 530.
void draw_division_member_status(int x, int leader, int y);

// The sortie set-up of a place: mode 0 a sortie, 1 a transport; the official (0 none) speaks.
void show_sortie_setup(int place, int official, int mode, int unused);
