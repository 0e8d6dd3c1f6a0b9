// Rewards, dismissal and leaving: the one operation that carries them out for every lord and
// subordinate, and the target filter of the player's reward screen.
#pragma once

constexpr int REWARD_MODE_REWARD = 0;
constexpr int REWARD_MODE_DISMISS = 1;
constexpr int REWARD_MODE_LEAVE = 2;

constexpr int REWARD_ITEM_BASE = 100000;  // a gift of 100000 + item row is that item
constexpr int REWARD_GOLD_MIN = 1000;
constexpr int REWARD_GOLD_MAX = 10000;

// The worth of a gift: a Gold amount / 200, or an item's value / 200 plus its rarity bonus
// (10, 30, 70, 100 for rarity 7, 8, 9, 10 and more). 0 for a gift that is neither.
int reward_worth(int gift);

// Mode 0: the lord rewards the subordinate with the gift (Gold from the lord's home
// territory, or an item of its store), raising the subordinate's affinity. Mode 1: the lord
// dismisses him; mode 2: he leaves the lord. Both end his service (origin job, no
// superiors, no Achiev or Infl, rank 0), hand his retainers to the lord (or their lender)
// and rebuild the organisation. A gift that is neither Gold nor an item row, or ids outside
// the character table, change nothing.
void apply_reward_or_dismissal(int lord, int subordinate, int gift, int mode);

// 1 when the character belongs on the reward screen's list: in use, alive, an ordinary or
// garrison character, and the player is his master or his lender.
int is_reward_target(int character);

// 1 when the reward screen may dismiss the character: an officer or soldier, not on a march,
// holding no task and not lent by another lord.
int can_dismiss_from_screen(int character);
