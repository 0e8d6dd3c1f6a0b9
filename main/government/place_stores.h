// Store lists of places: per castle or town, the ids of the items stored there.
#pragma once

// Puts item into the first free of the 1000 slots of the place's store list;
// nothing when all are used or the place row is out of range. The item itself
// is not changed: the caller has already made it a store item of the place.
void add_to_place_store(int place, int item);
