// Diplomacy between forces.
#pragma once

#include "government/domain_commands.h"

// The character's force goes to war with the ruler's force.
void start_war(int character, int ruler);

// The affinity value of a gift from giver to receiver: gift is a Gold amount, or 100000 +
// an item row.
int calc_gift_value(int gift, int giver, int receiver);
// 1 when the character may talk diplomacy with the ruler, else 0.
int can_talk_diplomacy(int character, int ruler);

// The diplomacy proposal of an envoy to a ruler.
void handle_envoy_arrival(int envoy, int ruler);

// The ruler's diplomacy screen for a proposal (0 gift, 1 alliance, 2 surrender demand, 3 aid,
// 4 war, 5 truce), using the context's place and commander.
void show_diplomacy_screen(const DomainMenuContext& context, int proposal);

// The target ruler's chance 0..100 of accepting the envoy's proposal with the gift.
int calc_diplomacy_chance(int envoy, int target_ruler, int gift, int proposal);
// Applies the outcome of a proposal the target ruler accepted (1) or refused (0).
void answer_diplomacy_proposal(int envoy, int envoy_ruler, int target_ruler, int proposal, int gift, int accepted);

// ---- gift chooser
// The item of the territory's store the player picks as a gift (a g_items row), 0 when none.
int choose_store_gift_item(int place);

// ---- envoys and third forces used by the rulers' AI
// Orders the envoy mission of the proposal from place's giver to the target ruler (envoy 0 =
// an unnamed officer; gift in Gold or 100000 + item row).
void issue_envoy_order(int place, int giver, int envoy, int target_ruler, int gift, int proposal);
// The weight third forces add to an alliance between the two rulers: 0, 100 or 500.
int calc_third_party_weight(int ruler_a, int ruler_b);
