// Diplomacy between forces: the chance that a ruler accepts a proposal, the worth of a gift,
// what an accepted proposal changes, declarations of war, the end of alliances and
// submission.
//
// A force is named by its ruler; the relation state between two forces (neutral, allied,
// war) is kept in g_relations between the two rulers and always written both ways.
#pragma once

#include "campaigns/envoys.h"
#include "government/domain_commands.h"

// Proposal codes, shared by the envoy missions (task kind 120 + code), the envoy visits and
// the unnamed officers' diplomacy jobs (kind 20 + code).
constexpr int PROPOSAL_GIFT = 0;
constexpr int PROPOSAL_ALLIANCE = 1;
constexpr int PROPOSAL_SUBMISSION = 2;
constexpr int PROPOSAL_AID = 3;
constexpr int PROPOSAL_WAR = 4;
constexpr int PROPOSAL_TRUCE = 5;
constexpr int PROPOSAL_COUNT = 6;

// A gift is one int: 1 .. 99999 Gold, or GIFT_ITEM_BASE + an item row.
constexpr int GIFT_ITEM_BASE = 100000;
constexpr int GIFT_GOLD_MAX = 99999;

// The chance a war proposal always has.
constexpr int DIPLOMACY_CHANCE_WAR = 99999;

// Traits that help an envoy and a ruler in diplomacy.
constexpr int TRAIT_DIPLOMAT = 44;
constexpr int TRAIT_RENOWN = 78;

// The chance 0 .. 100 that target_ruler accepts the proposal the envoy brings with the gift
// (DIPLOMACY_CHANCE_WAR for war). Chances below 50 are 0, and for the player's own envoy
// anything below 100 is 0. An item gift counts its item type's base value.
int calc_diplomacy_chance(int envoy, int target_ruler, int gift, int proposal);
// The affinity a gift from giver is worth to receiver: gift is Gold or GIFT_ITEM_BASE + item.
int calc_gift_value(int gift, int giver, int receiver);
// How much third forces weigh against an alliance of ruler_a with ruler_b: 500 when a ruler
// hostile to ruler_a is allied with ruler_b, 100 when one is only friendly with ruler_b and
// stronger than ruler_a, else 0 (the largest met).
int calc_third_party_weight(int ruler_a, int ruler_b);
// An accepted proposal: the gift is handed over, the relation changes with its messages and
// the envoy is rewarded.
void apply_diplomacy_outcome(int envoy, int target_ruler, int proposal, int gift);
// How every other ruler takes an alliance (1) or a war (4) of ruler with target_ruler; other
// proposals change nothing. Logged only when ruler heads the player's force.
void apply_third_party_reactions(int ruler, int target_ruler, int proposal);
// The attacker's force goes to war with the ruler's force (an alliance is broken first). An
// attacker without a force only turns the ruler's people against himself.
void start_war(int attacker, int target_ruler);
// breaking_ruler ends his alliance with partner_ruler: the two are at war.
void break_alliance(int partner_ruler, int breaking_ruler);
// target_ruler and his force submit to demanding_ruler as his vassal.
void accept_submission(int target_ruler, int demanding_ruler);
// 1 when the talk menu offers diplomacy from character toward other, else 0.
int can_talk_diplomacy(int character, int other);
// 1 when other is the character's master or the ruler of his force, else 0.
int is_master_or_ruler(int character, int other);

