// The status window of one battle unit and the row of a character's status effects.
#pragma once

// Name shown for status counter k (0..28) at value v: the raised form from 51 on, else the
// lowered form; nullptr for counters that are never shown.
const char* status_effect_name(int k, int value);
// Length in pixels of the duration bar of counter k at value v (0..37).
int status_effect_bar_length(int k, int value);
// Draws the status window of unit `unit` (side x 10000 + slot) with its top edge at y; the
// combo line above it when timing inputs are on and the unit chains.
void draw_battle_unit_panel(int unit, int y);
// Draws up to ten boxes of the character's active status effects from (x, y), five a row.
void draw_status_effects(int character, int x, int y);
