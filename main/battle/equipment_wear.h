// Wear of the items that arts are used with, armour wear from damage and the frames of an
// art's hit interval.
#pragma once

// Weapon wear after the art in the unit's art slot was used in battle.
void wear_battle_weapon(int side, int slot, int art_slot);
// One use outside battle of the art in the character's slot wears the item it uses; a
// use-up item whose durability reaches 0 is deleted.
void wear_art_item(int character, int slot);
// Armour wear of the unit that took the damage.
void wear_armour_from_damage(int damage, int unit_code);
// Frames of one hit interval of the art for the unit, at least 5.
int get_art_action_frames(int unit_code, int art_slot);
