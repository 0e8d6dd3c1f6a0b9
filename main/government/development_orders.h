// Development orders of territories.
#pragma once

// The player chooses a development work with the officer partner; mode 1 for an ordered work.
void choose_development_work(int player, int partner, int mode);
