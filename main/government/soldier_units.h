// Soldier units: creating, deleting, raising, promoting and training unit rows, and the
// materials a unit type's equipment needs.
#pragma once

#include "state/government.h"

// The unit type row of a type number; types outside 1..349 read as an empty row.
const UnitTypeRecord& unit_type_row(int unit_type);

// A new unit in the first free row 1..39999; 0 when none is free. Mode UNIT_MODE_FOLLOWER
// (owner a character: listed in his first free follower slot, level the type's level),
// UNIT_MODE_MERCENARY (the same, kind mercenary) or UNIT_MODE_GARRISON (owner a place row:
// level the place's whole SLv). The unit starts with full HP, MP and ST.
int create_soldier_unit(int owner, int unit_type, int mode);
// Frees a soldier unit row and takes it out of its owner's follower list.
void delete_soldier_unit(int unit);

// 1 when the place may raise (RAISE_CHECK_NEW) or list (RAISE_CHECK_LISTED) the type, or
// promote a unit of the type into its next type (RAISE_CHECK_PROMOTE): soldier class, Gold
// and Resource for the first two modes, the place's SLv (types 8 and 9 need none), every
// equipment item makeable by the place and, for modes 0 and 1, the materials in its store.
int can_raise_unit_type(int unit_type, int place, int mode);
// Fills list with the materials of the type's nine equipment recipes, each once.
void collect_unit_type_materials(int unit_type, MaterialListRecord& list);
// Adds the ingredients of one item type's recipe to list; count is the number of entries
// in use and is updated. At most 100 entries.
void add_recipe_materials(int item_type, MaterialListRecord& list, int& count);
// Deletes from the place's store the materials of one item type's recipe; missing items
// are skipped.
void consume_recipe_materials(int item_type, int place);

// Raises a garrison unit of the type at the place and pays for it (3 x cost, 10 Resource,
// the materials, one call-up capacity). Nothing when the place's Gold is short; a full
// unit table is reported to the player when the place is his.
void raise_garrison_unit(int unit_type, int place);
// Promotes the unit into its type's next type, the place paying the next type's cost, 5
// Resource and the materials. Nothing when the unit or the next type is missing or the Gold
// is short.
void promote_soldier_unit(int unit, int place);
// Trains the unit to the place's whole SLv for cost / 5 Gold and 5 Resource; nothing when
// the Gold is short.
void train_soldier_unit(int unit, int place);
