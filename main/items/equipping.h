// Equipping, taking off, discarding and asking for items, and the item action menu.
//
// Equipment slots are numbered 0..8 here (R, L, B, A, A, A, E, E, E: the record ints
// 35..43 of CharacterRecord.equipment). An equipped item stays in its owner's own items.
#pragma once

constexpr int EQUIP_SLOT_RIGHT = 0;
constexpr int EQUIP_SLOT_LEFT = 1;
constexpr int EQUIP_SLOT_FIRST_ITEM = 6;  // 6..8: the E slots
constexpr int ITEM_ART_SLOT = 20;         // the art slot holding the art of the item in hand
constexpr int BOOK_TYPE_SKILL = 244;
constexpr int BOOK_TYPE_ABILITY = 246;
constexpr int LINE_ASK_FOR_ITEM = 5;

// Whether the item may go into equipment slot 0..8: its kind fits the slot, and for an E
// slot it is a consumable granting an art that is usable in battle (usability 1 or 3).
bool item_fits_equipment_slot(int item, int slot);
// 1 when the item is two-handed.
bool is_two_handed_item(int item);

// Puts the item into equipment slot 0..8 of the character: a one-handed item in a hand slot
// empties each hand holding a two-handed item, a two-handed item empties both hands; the
// item leaves any other slot holding it; what was in the slot stays in the own items. The
// derived stats are recomputed keeping current values. The caller makes sure the item fits.
// Returns 1; 0 (nothing changed) for a slot outside 0..8 or an invalid character or item.
int equip_item(int item, int character, int slot);

// Removes the item from all nine equipment slots of the character and recomputes the
// character's derived stats.
void unequip_item(int item, int character);

// Empties every slot of the character holding the item, deletes the item and recomputes
// the character's derived stats.
void discard_item(int character, int item);

// The buyer (the player's character) buys an own item of the seller (a member of his
// party) at the trade price: the seller names the price, the player confirms. The seller
// receives only what he can hold below 999999 Gold; the buyer pays that much. Returns 1
// when bought, 0 when refused (full own items, too little Gold, the answer no, or the item
// is not an unlocked own item of the seller).
int ask_for_item(int buyer, int seller, int item);

// The action menu of an item of the character (the player's character or a member of his
// party): take, share, use, ask for, eat, repair, read, lock, details, discard. The art the
// item grants sits in art slot 20 while the menu is open and is cleared on every exit.
void run_item_action_menu(int character, int item);

// Entries of the item action menu, in menu order.
enum ItemAction : int {
    ITEM_ACTION_TAKE = 0,
    ITEM_ACTION_SHARE,
    ITEM_ACTION_USE,
    ITEM_ACTION_ASK,
    ITEM_ACTION_EAT,
    ITEM_ACTION_REPAIR,
    ITEM_ACTION_READ,
    ITEM_ACTION_LOCK,
    ITEM_ACTION_DETAILS,
    ITEM_ACTION_DISCARD,
    ITEM_ACTION_COUNT
};
// Which entries the menu offers for the item of the character now (offered[a] for each
// ItemAction); art slot 20 must already hold the item's art for "使用".
void get_item_actions(int character, int item, bool offered[ITEM_ACTION_COUNT]);
