// Eating, items left on the maps in chests, and treasure chests.
//
// A dropped item lies in a chest map object (class 1, subtype 50, code 1050000 + its lock
// value) whose link is the item; the item's container is CONTAINER_ON_MAP with the object
// as owner. A chest's extra int packs the trap kind (millions, 99 = still to be chosen),
// the level spread (ten-thousands pair) and the item category (hundreds pair) used when
// the chest is filled.
#pragma once

constexpr int CHEST_SUBTYPE = 50;
constexpr int CHEST_CODE = 1050000;       // class 1, subtype 50; the lock value is added
constexpr int CHEST_PICTURE = 333000000;  // picture 333
constexpr int CHEST_LOCK_BASE = 900;      // a locked chest's lock value starts here
constexpr int CHEST_LOCK_MAX = 999;       // and never reaches the next subtype
constexpr int CHEST_TRAP_UNCHOSEN = 99;   // trap kind still to be chosen when filled
constexpr int CHEST_CATEGORY_LAST = 42;   // highest item category a chest may name
constexpr int TRAIT_SMALL_EATER = 108;    // eats 70 % and gets the Vit status
constexpr int FOOD_BUFF_KIND_LAST = 50;
constexpr int HUNGER_MAX = 600;
constexpr int SE_EATING = 106;
constexpr int LINE_EATING = 107;

// How eat_item sounds for a character outside the player's party near the player.
constexpr int EAT_SOUND_DIRECT = 0;      // the sound effect plays at once
constexpr int EAT_SOUND_MAP_EFFECT = 1;  // a delayed sound map effect at the eater's location
// any other value: silent for characters outside the player's party

// The character eats one portion of a food item: hunger relief (70 % with trait 108, which
// also sets the Vit status to 70), MP and ST restored within 0..max, the food buff, the
// eating sound and line, a log line for a bag food eaten by another member of the player's
// party, one portion used up (the item deleted after its last). Returns 1; 0 when the
// character or the item row is not valid (nothing happens).
int eat_item(int character, int item, int context);

// Puts the item into a new chest object at the location (locked: 1 gives it a lock value
// from level); a blocked cell moves it to the first free neighbour (up, down, left, right,
// then the diagonals; never across a row end or the map's edge), then to the nearest free
// cell. Returns the location code used; 0 when no object row is free, the location or the
// item is not valid, or no free cell was found (the item is then deleted).
int drop_item_on_map(int item, int location, int locked, int level);

// Drops the item at the free cell nearest to cell_hint (above 0), or at a random free cell
// of the map without a hint. No free cell, or another map kind: the item is deleted and 0
// returned. Otherwise the result of drop_item_on_map at that cell.
int drop_item_at_random_cell(int cell_hint, int map, int map_kind, int item, int locked, int level);

// Creates the random item of a treasure chest from its depth and its extra digits and
// links it to the chest (the item lies in the chest: CONTAINER_ON_MAP, owner the chest).
// Nothing when the chest names a category above 42 or no item can be made.
void fill_treasure_chest(int object);

// Chooses the trap kind 0..10 of a chest (4..6 become 2 below rarity 4) into the millions
// of its extra int; the lower digits stay.
void set_chest_trap(int object, int rarity);
