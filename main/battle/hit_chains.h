// Hit chains and combo bonuses: the hits a reacting unit takes in quick succession while
// the timing inputs are on. Units are named by their side row and slot.
#pragma once

// Counts a landed, unblocked hit (g_hit_results row `row`) into the unit's chain.
void record_chain_hit(int side, int slot, int row);
// Adds the hit's art to the unit's chain arts (one entry for consecutive hits of one art).
void add_chain_art(int side, int slot, int row);
// The repeat penalty of the hit and the one-time "：5Hit" and "：3種類" bonuses.
void award_chain_bonuses(int side, int slot, int row);
// Forgets the unit's running hit chain (chain arts, bonus words and chain_record); the
// damage taken stays. Nothing in an unseen battle.
void clear_chain_record(int side, int slot);
