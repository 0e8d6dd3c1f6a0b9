// Gold paid from one holder to another.
//
// A character holds 0..999999 Gold and a place 0..9999999. A payment never makes Gold
// vanish: when the receiver cannot hold the whole amount, only what it can still hold is
// taken from the payer (the payer keeps the rest).
#pragma once

constexpr int CHARACTER_GOLD_MAX = 999999;
constexpr int PLACE_GOLD_MAX = 9999999;

// The part of `amount` that can move: cut to what the payer holds and to the room the
// receiver has below receiver_max; never below 0.
int payable_gold(int amount, int payer_gold, int receiver_gold, int receiver_max);

// Moves up to `amount` Gold from character payer to character payee by the rule above and
// returns the Gold moved (0 for ids outside 1..2999 or a payer paying himself).
int pay_gold(int payer, int payee, int amount);
