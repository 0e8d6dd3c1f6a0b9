// Property rolls: the random deviations that make a new weapon, shield,
// armour, accessory or food instance unique.
//
// Every roll is a chance followed by a random walk away from the item type's
// value; the crafter bonuses of g_roll_bonuses raise the chances per group.
// The order of the GetRand calls is fixed: one seed always gives one item.
// Only roll_item_properties calls these.
#pragma once

#include "items/item_value.h"

// ---------------------------------------------------------------- the engine

// 1 when GetRand(range) < (g_roll_bonuses[bonus] + quality + 100) x weight / 100.
int roll_chance(int bonus, int range, int weight, int quality);

// A random walk from start: each step subtracts GetRand(down) when
// GetRand(512) is 256 or less and otherwise adds GetRand(up) (nothing for a
// bound below 1); after each step it goes on while GetRand(range) <= 10 x q
// and fewer than limit steps were made. The first step always happens.
int walk_value(int start, int down, int up, int range, int limit, int q);

// ---------------------------------------------------------------- rollers

// Weapons and shields (kinds 1..15), armour (16) and accessories (17): every
// member roll of the class in its order. reset 1 (production) raises the
// chance of the attack-type walks.
void roll_weapon_properties(int item, int quality, int reset);
void roll_armour_properties(int item, int quality, int reset);
void roll_accessory_properties(int item, int quality, int reset);
// Food (kind 19): hunger relief, MP, ST, buff duration and buff kind.
void roll_food_properties(int item, int quality);

// ---------------------------------------------------------------- member rolls
// Each takes its chance by the item's class and writes only its own digit
// groups; a written three-digit group never leaves 0..999. Nothing for an
// item row out of range.

void roll_weapon_attack(int item, int quality);            // WAt
void roll_critical(int item, int quality);                 // Crt
void roll_magic_attack(int item, int quality);             // MAt
void roll_physical_defence(int item, int quality);         // PDf
void roll_magic_defence(int item, int quality);            // MDf
void roll_weight(int item, int quality);                   // weight group
void roll_durability(int item, int quality);               // current and maximum uses
void roll_resistances(int item, int quality);              // up to three kinds and values
void roll_stat_bonuses(int item, int quality);             // ints 10..21
void roll_attack_types(int item, int quality, int reset);  // element and shares
void roll_extra_effect(int item, int quality);             // kind, hit and power
void roll_block(int item, int quality);                    // Blck and the block kinds
void roll_guard(int item, int quality);                    // Gard and GP
void roll_item_traits(int item, int quality);              // trait 1 and trait 2
void roll_item_art(int item, int quality);                 // granted art

// A resistance kind 1..15 drawn by its weight, at most `tries` draws; 0 when
// none is accepted (always 0 for tries below 1).
int pick_resistance_kind(int tries);
