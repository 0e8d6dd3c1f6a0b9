// Development orders of territories.
#pragma once

#include "government/domain_commands.h"

// The player chooses a development work with the officer partner; mode 1 for an ordered work.
void choose_development_work(int player, int partner, int mode);

// The development order screen of a domain command (kinds 0..5 development, 6 training, 7
// repairs), for the place and commander of the context.
void show_development_order_screen(const DomainMenuContext& context, int official, int kind, int mode);
