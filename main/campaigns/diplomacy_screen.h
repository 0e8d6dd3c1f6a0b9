// The diplomacy command screen of a ruler and the choosers it shares with the envoy advice:
// the target force and the store item given as a gift.
#pragma once

#include "field/scene/character_list.h"
#include "government/domain_commands.h"

// The modal panel of a proposal (0 gift, 1 alliance, 2 submission, 3 aid, 4 war, 5 truce)
// from the context's place: the player picks the target force, the envoy and the gift (or
// the Gold asked for aid), hears the official's view of the chance and orders the envoy. An
// order clears envoy and gift and keeps the target; the screen stays open until closed.
void show_diplomacy_screen(const DomainMenuContext& context, int proposal);
// The force list of the rulers a proposal of giver may go to, those it cannot apply to
// greyed, in the list state's current order. The chosen ruler, 0 when none.
int choose_diplomacy_target(int giver, ListState& state, int proposal);
// The item list of the place's store items that may be given. The chosen g_items row
// (1 .. 99999), 0 when none.
int choose_store_gift_item(int place);
