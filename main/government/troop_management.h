// Troop management: the lord picks a garrison unit of his castle or town and promotes,
// trains or dismisses it on the unit's screen.
#pragma once

#include "field/scene/character_list.h"
#include "government/domain_commands.h"
#include "government/troop_rules.h"

constexpr int GARRISON_LIST_SHOWN = 1984;  // 62 pages of 32

// Fills entries[2000] with the place's garrison units (owner code 5000 + place) in unit row
// order, at most 1984; sets the last page (32 a page) and lowers the page to it. A place
// outside the garrison rows gives an empty list.
void list_garrison_units(int place, ListEntry* entries, ListState& pager);

// The list of the context's place garrison and the unit screen, in turn, until the list is
// cancelled; an empty garrison ends it with "兵がいません" (sound effect 96).
void show_troop_management(const DomainMenuContext& context);
// The screen of one garrison unit with its "昇格", "鍛錬" and "解雇" buttons; 1 when the unit
// was dismissed, else 0. The character made from the unit's type for its panels is erased
// on every way out.
int show_soldier_unit_screen(const DomainMenuContext& context, int unit);
// The unit's stat window at (245, 101) from the character made from its type (0: an empty
// window of values).
void draw_soldier_unit_panel(int unit, int character);
