// The field HUD of the party: the party status boxes and the player's status panel.
#pragma once

// Draws the status boxes of up to 6 members of the player's party (and the speech bubbles
// attached to that panel); returns 10000 + member index of the box under the pointer, or 0.
// The modal boxes call it with (1, 0).
int draw_party_status_boxes(int mode, int highlighted);
// Draws the player's panel; sets *hover to 99999 while the "ALL" link of the message log
// is under the pointer.
void draw_player_status_panel(int* hover);

// The siege panel of a battle for a castle or town (the home place's name and THp); nothing
// in other battles.
void draw_siege_panel();
