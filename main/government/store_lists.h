// The store lists of castles and towns: per place, the ids of the items kept in its store
// (container kind 8, owner the place). The lists are an index rebuilt from the item table;
// the item table decides what is in a store.
#pragma once

// Rebuilds every list from the item table: places 50..299 list their store items in
// ascending item id order, at most 1000 each; every other row 0..299 is emptied.
void rebuild_place_stores();
// Rebuilds the place stores and g_used_item_index (rebuild_used_item_index) in one walk of
// the item table: the same lists the two rebuilds make one after the other.
void rebuild_item_indexes();
// Closes the gaps of one place's list (slots 0..999), keeping the order; nothing for a row
// outside the table.
void compact_place_store(int place);
// Puts item into the first free of the 1000 slots of the place's list; nothing when all
// are used or the place row is out of range. The item itself is not changed: the caller
// has already made it a store item of the place.
void add_to_place_store(int place, int item);
// 1 when the item is a store item of the place (type set, container kind 8, owner the
// place): the test every reader of a list makes, as a list may still hold items that left.
int is_store_item_of(int item, int place);
// The modal list of the items in the store list of a place (a browser over the grid of
// item names).
void show_place_store_list(int place);
