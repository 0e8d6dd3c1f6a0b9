// The development order screen of the domain command menu and the hall official's "内政": the
// screen with its panel, the executor list and the talk menu's choice of work.
#pragma once

#include "government/domain_commands.h"

struct ListState;

// The talk menu's "内政" with the official: mode 0 lets the player choose a work ("内政選択")
// and work an hour himself, repeating until the menus close; mode 1 opens the work of the
// development mission the character holds. Returns 0.
int choose_development_work(int character, int official, int mode);

// The development order screen for a kind 0..7. Mode 0 (order): the context's commander
// orders a vassal or the unnamed officer at the context's place, as often as he likes. Mode 1
// (own work): the player, at the place he stands in, works one hour himself (the context is
// filled by the screen). Returns 1 when the player finished an hour of own work, else 0.
int show_development_order_screen(const DomainMenuContext& context, int official, int kind, int mode);

// The screen's panel: the work, its value and gauge, Res and Gold with their costs, and the
// executor (0: "士官某").
void draw_development_order_panel(int place, int executor, int kind);

// The executor list of an order of kind (0..7 development, 20 recruitment, 21 envoy): mode 0
// the commander's vassals at the context's place, mode 1 the player's party. Returns the
// chosen character, 0 when the list was cancelled. The list state keeps its page and order
// between calls.
int choose_order_executor(const DomainMenuContext& context, int kind, int mode, ListState& list);
