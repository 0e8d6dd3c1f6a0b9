#include "battle/field_hud.h"

// PLACEHOLDER: the party status boxes of the field HUD; draws nothing yet.
int draw_party_status_boxes(int mode, int highlighted) { return 0; }
// PLACEHOLDER: the player's status panel of the field HUD; draws nothing yet.
void draw_player_status_panel(int* hover) {}
