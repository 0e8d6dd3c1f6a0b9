// The own-items screen, the shared bag of the player's party, the moves between the two,
// and the ownership lottery that settles who of a party gets an item of its shared bag.
#pragma once

// Modes of run_own_items_screen.
constexpr int OWN_ITEMS_BROWSE = 0;       // every entry opens the item action menu
constexpr int OWN_ITEMS_FOR_SLOT = 1;     // items fitting equipment slot `slot` (0..8)
constexpr int OWN_ITEMS_PICK = 2;         // any but task items
constexpr int OWN_ITEMS_VIEW = 3;         // nothing can be chosen
constexpr int OWN_ITEMS_PANEL = 4;        // any but task items, one panel of two
constexpr int OWN_ITEMS_DAMAGED = 5;      // equipment below its max durability
constexpr int OWN_ITEMS_WORKSHOP = 6;     // settled equipment
constexpr int OWN_ITEMS_TRANSFER = 7;     // settled equipment that can give properties to other_item
constexpr int OWN_ITEMS_ENHANCE = 8;      // settled equipment but accessories
constexpr int OWN_ITEMS_SWITCH = 999999;  // answer: switch to the other panel (modes 4..8)
constexpr int OWN_ITEMS_HOVER = 15300;    // hover code of entry k: 15300 + k

// Entry states of the list.
constexpr int OWN_ENTRY_SELECTABLE = 0;
constexpr int OWN_ENTRY_GREYED = 1;
constexpr int OWN_ENTRY_IN_SLOT = 2;  // the item already in the slot being chosen

constexpr int SE_LOTTERY_WON = 95;
constexpr int LINE_LOTTERY_WON = 4;

// The modal list of a character's 30 own items. Sorts the list in place on entry (kind
// ascending, rarity descending, type ascending; equal items keep their order). Returns the
// chosen item, 0 when cancelled, 999999 when switching panels (modes 4..8); stores the
// cursor (0..29) on every return.
int run_own_items_screen(int character, int mode, int slot, int other_item, int* cursor);

// The stable sort of the character's own items done on entry of the screen.
void sort_own_items(int character);
// The state of an own item in a mode (OWN_ENTRY_*); greyed for an empty or invalid entry.
int get_own_item_state(int character, int mode, int slot, int other_item, int item);

// The shared bag of the player's party: the bag's list and the player's own items, switched
// with Tab. A party of one settles every bag item at once.
void run_shared_bag_screen();

// The bag of the character's party leader to the character's own items; 1 when moved.
int take_from_shared_bag(int character, int item);
// The character's own items to the bag of his party leader; 1 when moved.
int put_in_shared_bag(int character, int item);

// Settles who of the leader's party gets an unsettled bag item: the members who join roll
// dice (the player's character with a bonus), the highest roll wins (ties to the earlier
// member), and the winner takes the item (or, with full own items, the player leaves it in
// the bag and anyone else sells it for half its value). silent 1 joins the player without
// asking and logs no dice. Returns the winner, 0 when nobody joined or the item is not an
// unsettled item of the leader's bag.
int run_ownership_lottery(int item, int leader, int silent);

// 1 when a member other than the player joins the lottery for the item, else 0.
int wants_lottery_item(int character, int item);

// Runs the lottery, silently for the player, for every unsettled item of the leader's bag
// (asking the player first when he is the leader). Returns the number of lotteries run.
int confirm_all_shared_items(int leader);

// What choosing an item of the bag's list does: an unsettled item offers its lottery, a
// settled one opens the item action menu for the player's character.
void pick_shared_bag_item(int item);
