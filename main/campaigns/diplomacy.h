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

// The target ruler's chance 0..100 of accepting the envoy's proposal with the gift.
int calc_diplomacy_chance(int envoy, int target_ruler, int gift, int proposal);
// Applies the outcome of a proposal the target ruler accepted (1) or refused (0).
void answer_diplomacy_proposal(int envoy, int envoy_ruler, int target_ruler, int proposal, int gift, int accepted);

// ---- proposals and envoy orders
// Proposal codes of the diplomacy.
constexpr int PROPOSAL_GIFT = 0;
constexpr int PROPOSAL_ALLIANCE = 1;
constexpr int PROPOSAL_SUBMISSION = 2;
constexpr int PROPOSAL_AID = 3;
constexpr int PROPOSAL_WAR = 4;
constexpr int PROPOSAL_TRUCE = 5;
// Orders an envoy (0: an unnamed officer) of giver's force from place to carry the proposal
// with the gift (or, for aid, the Gold asked) to the target ruler.
void issue_envoy_order(int place, int giver, int envoy, int target_ruler, int gift, int proposal);
