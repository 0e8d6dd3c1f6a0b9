// What the diplomacy command screen decides: which forces a proposal may go to, which store
// items may be given, and what the hall official says of an order being composed.
#pragma once

#include "campaigns/diplomacy.h"
#include "field/scene/character_list.h"

constexpr int DIPLOMACY_MIN_RESOURCE = 30;  // the screen orders nothing below this Resource
constexpr int DIPLOMACY_TARGET_CAPACITY = 3000;
constexpr int GIFT_ITEM_CAPACITY = 1000;

// 1 when a proposal cannot apply to the faction state (0 neutral, 1 allied, 2 war) between
// the giver's ruler and the target: an alliance to an ally or an enemy, aid to anyone not
// allied, war on an enemy, a truce with anyone not at war. Gifts and submission never.
int is_diplomacy_target_greyed(int proposal, int state);
// Fills list[DIPLOMACY_TARGET_CAPACITY] with every present ruler (job 19, current HP above 0,
// neither a template nor a temporary character, not row 16) other than giver, greyed by the
// proposal toward the ruler of giver's force; the entry after the last is cleared. Returns
// the count.
int list_diplomacy_targets(ListEntry* list, int giver, int proposal);
// Fills list[GIFT_ITEM_CAPACITY] with the items of place's store that may be given: not held
// by an envoy, and neither food, consumables nor materials below rarity 5. Returns the count.
int list_store_gift_items(ListEntry* list, int place);

// The official's view of a chance: 101 for 0 or less, 100 for 1 .. 99, 99 for 100 and more.
int diplomacy_chance_situation(int chance);
// What the official says of the order being composed at place, and whether 決定 is refused
// (*disabled 1): 135 by default, 91 below 30 Resource, 169 without a free officer for an
// unnamed envoy, and with a target (and a gift where the proposal needs one) 101, 100 or 99
// by the chance of the proposal. An unnamed envoy is judged as row 16 pointed at the giver.
int decide_diplomacy_situation(int place, int giver, int target, int envoy, int gift, int proposal,
                               int* disabled);
