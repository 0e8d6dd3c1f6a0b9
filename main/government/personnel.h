// Promotions and demotions of vassals by their Achiev, and the lists the player's promotion
// and order-cancelling screens show.
#pragma once

#include "government/development_work.h"  // apply_development_work

constexpr int PROMOTION_NONE = 0;
constexpr int PROMOTION_DUE = 1;
constexpr int DEMOTION_DUE = 2;

constexpr int PROMOTE = 0;
constexpr int DEMOTE = 1;

// The Achiev at which a character of the rank is promoted (0 for a rank never promoted) and
// below which he is demoted (0 for a rank never demoted).
int promotion_threshold(int rank);
int demotion_floor(int rank);

// What the superior may do with the character: PROMOTION_DUE, DEMOTION_DUE or PROMOTION_NONE
// (a commoner, a king or emperor, or a vassal within a rank of a superior below king).
int check_promotion_due(int superior, int character);

// Carries out a promotion (PROMOTE) or demotion (DEMOTE): rank, affinity, officer or soldier
// job, a new home and destination for the demoted, the messages to and about the player.
void apply_promotion(int mode, int superior, int character);

// 1 when the character is one of the player's vassals the promotion list shows (present,
// an ordinary person, not a monarch); the row is greyed unless a promotion is due.
int is_promotion_listed(int character);
// 1 when the character is one of the player's vassals holding a task (the cancel-order list).
int is_cancel_order_listed(int character);
