// The field HUD of the party: the party status boxes along the top edge and the player's
// status panel along the bottom edge, drawn by the field and by every modal screen over it.
#pragma once

// Draws the status boxes of party slots 0..5 of the player's party (the followers panel of
// the leader when he leads soldier units, and the speech bubbles attached to the panel).
// Mode 0: the boxes react to the pointer, and highlighted (10000 + slot, or 0) marks one
// box regardless of it; other modes only draw. Returns 10000 + slot of the last box hovered
// or highlighted, else 0.
int draw_party_status_boxes(int mode, int highlighted);
// One 165 x 90 box of a character at (x, y); 1 when drawn hovered or highlighted (mode 0).
int draw_party_status_box(int character, int x, int y, int mode, int highlighted);
// Draws the player's panel; sets *hover to 99999 while the "ALL" link of the message log is
// under the pointer and leaves it unchanged otherwise.
void draw_player_status_panel(int* hover);
// The danger level (0 ..) of a location code: 0 safe, 1 .. 4 caution, 5 and above danger;
// -1 when the code names no map the tables hold.
int location_danger_level(int location);
// The date and time line of the player panel ("Mo. 4/ 1  AM 09:05").
void format_panel_clock(char* out, int size, int month, int day, int hour, int minute);
