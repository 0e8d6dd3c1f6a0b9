// Object types 215 to 237 and their impact effect 16.
#pragma once

void spawn_impact_effect_16(int x, int y, int colour, int size);
