// Object types 191 to 214 and their impact effects 14 and 15.
#pragma once

void spawn_impact_effect_14(int size, int x, int y, int colour);
void spawn_impact_effect_15(int x, int y, int colour, int size);
