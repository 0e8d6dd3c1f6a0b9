// Result and reaction visuals shared by the effects: glow copies of sprites.
#pragma once

// A five-frame afterimage clone of row behind it (layer 3), by the glow code
// k x 1000000 + RR x 10000 + GG x 100 + BB: look k 1 alpha blend, 2 additive,
// 3 subtractive; the tint is (RR x 3, GG x 3, BB x 3). Returns the clone, 0 and
// nothing made when k is below 1.
int spawn_glow_copy(int glow, int row);
