// The sortie set-up of divisions and the division panels it shares with the field menus.
#pragma once

// The 320 x 115 "Division" panel of the members of a leader's party. x -1 stands for 5 and
// -2 for 699; y -1 for 96 and -2 for 530.
void draw_division_member_status(int x, int leader, int y);
