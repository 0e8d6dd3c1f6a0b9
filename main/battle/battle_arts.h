// The battle art slots of a unit's character.
#pragma once

// Battle art slots filled at battle start.
constexpr int ART_SLOT_ITEM_RIGHT = 16;  // 17..19 the items of equipment slots 3..5
constexpr int ART_SLOT_ITEM_LEFT = 20;   // 21..23 the items of equipment slots 6..8
constexpr int ART_SLOT_RIGHT_HAND = 24;
constexpr int ART_SLOT_LEFT_HAND = 25;
constexpr int ART_SLOT_GUARD = 26;
constexpr int ART_SLOT_ESCAPE = 27;

// Master arts the battle slots are made of.
constexpr int ART_TYPE_UNARMED = 1;
constexpr int ART_TYPE_WEAPON_ATTACK = 2;
constexpr int ART_TYPE_SPEAR_ATTACK = 6;
constexpr int ART_TYPE_GUARD = 7;
constexpr int ART_TYPE_SHIELD_ATTACK = 9;
constexpr int ART_TYPE_SHOT = 82;
constexpr int ART_TYPE_BATTLE_ESCAPE = 92;
constexpr int ART_TYPE_TWO_HANDED_GRIP = 112;
constexpr int ART_TYPE_OFF_HAND_ATTACK = 155;
constexpr int ART_TYPE_UNARMED_LEFT = 177;

// Fills the battle art slots (16 .. 27) of the character of the unit (unit code) as it
// enters a battle and starts the cool-downs of slots 0 .. 29.
void build_battle_arts(int unit_code);
// Copies the art the item carries into the character's slot, bound to the item; nothing
// for no item or an item without an art.
void grant_item_art(int character, int slot, int item);
