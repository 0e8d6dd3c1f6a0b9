// The sortie set-up of divisions and the division panels it shares with the field menus.
#pragma once

// The 320 x 115 "Division" panel of the members of a leader's party. x -1 stands for 5 and
// -2 for 699; y -1 for 96 and -2 for 530.
void draw_division_member_status(int x, int leader, int y);

// The sortie set-up of a place: mode 0 a sortie, 1 a transport; the official (0 none) speaks.
// advice 1: the player proposes the order to his lord; 1 when the proposal was made, else 0.
int show_sortie_setup(int place, int official, int mode, int advice);

// ---- target list (used by the policy advice)
// The target place of a sortie from the home place (mode 0 sortie, 1 transport, 2 enemy
// places), 0 when none is chosen.
int choose_sortie_target(int home_place, int mode);
