// The shooting art scripts 146 to 154 and their impact effects 8 to 12.
#pragma once

void spawn_impact_effect_8(int size, int x, int y, int colour);
void spawn_impact_effect_9(int row, int size, int x, int y, int colour);
void spawn_impact_effect_10(int size, int x, int y, int colour);
void spawn_impact_effect_11(int row, int size, int x, int y, int colour);
void spawn_impact_effect_12(int x, int y, int size);
