// Hit, parry, block and critical tests, the skill an art is governed by and the terms the
// battle formulas share (traits, ST factor, leader command).
#pragma once

#include "state/items.h"

// The skill number (1..49) governing the art used with the item; 0 none.
int get_art_skill_index(int item, const ArtRecord& art, int character);
// The character's level x 100 in the art's governing skill (+1000 with the mastery trait);
// arts of kind 0 without a skill override give the level x 100.
int get_art_skill_level(int item, int character, int art_slot);
// The attribute bonus of the art's attribute mix for the character.
int get_art_stat_bonus(int character, int art_slot, int item);

// 0 (miss) or the hit chance used (1..200) of the user's art against the target (unit codes).
int roll_art_hit(int user, int target, int art_slot);
// 1 when the target parries the art (row holds the hit test); the target's action_item
// becomes its parrying item.
int try_parry(int target, int user, int art_slot, int row);
// 100 when not blocked, else the percent of the damage that passes (20..90).
int get_block_percent(int target, int user, int art_slot);
// 1 for a critical hit of the user's art on the target, else 0. (The item property roll of
// the same name takes an item and a quality.)
int roll_critical(int art_slot, int target, int user);

// ---------------------------------------------------------------- shared formula terms
// 1 when the trait is one of the character's 20 traits or one of its nine equipped items
// lists it (no group fallbacks).
int carries_trait(int character, int trait);
// 1 when find_trait answers anything but -1 (with the group fallbacks).
int has_trait(int character, int trait);
// 100 at 50 ST or more, else ST + 40.
int battle_st_factor(int character);
// The character in slot 0 of the side while it fights, else 0.
int fighting_leader(int side);
// 1 when the art needs a weapon: kind 1..29 but martial arts (14).
int is_weapon_art_kind(int kind);
// The user's art record of the slot, or nullptr.
const ArtRecord* unit_art(int unit_code, int art_slot);
// The character of a unit code, 0 when the code names no unit.
int unit_character(int unit_code);
