// The call-up list: the unit types a castle or town can raise, and what raising costs it.
#pragma once

#include "state/government.h"

constexpr int CALL_UP_LIST_ENTRIES = 350;
constexpr int CALL_UP_PAGE_ROWS = 32;
constexpr int CALL_UP_SHOWN_ENTRIES = 200;  // the table draws entries below this index only
constexpr int CALL_UP_LEVEL_LAST = 60;      // types of level 0 or above 60 are never listed
constexpr int CALL_UP_RESOURCE_BASE = 10;   // Resource a raise needs: level / 5 + 10
constexpr int GARRISON_UNIT_LIMIT = 100;    // a garrison of this many units raises no more

// One entry of the call-up list.
struct CallUpEntry {
    int unit_type;  // 0 = empty entry
    int disabled;   // 1 = listed but not raisable now
    int spare[10];
};
static_assert(sizeof(CallUpEntry) == 12 * 4);

// The page shown and the last page (32 entries a page).
struct CallUpPager {
    int page;
    int last_page;
};
static_assert(sizeof(CallUpPager) == 2 * 4);

// The Resource a place needs to raise a type of the level: level / 5 + 10.
int call_up_resource_needed(int level);
// Fills list[350] with the types the place can field, by level 1..60 and then type number:
// soldier types that the place's SLv allows (types 8 and 9 always) and whose equipment the
// place can make. An entry is disabled when the type cannot be raised now (Gold 3 x cost,
// materials in the store) or the place's Resource is below call_up_resource_needed. Sets the
// last page and lowers the page to it. A place out of range gives an empty list.
void build_call_up_list(int place, CallUpEntry* list, CallUpPager& pager);
// The call-up list is refused outright: 1 for a garrison of 100 units or more, 2 for a
// call-up capacity of 0, 3 for a place out of range, else 0.
int call_up_refusal(int place);
// The stock of a material for the cost window: the unlocked items of the type with container
// code 8 in the place's store list, up to its first empty slot.
int count_store_material(int place, int item_type);
