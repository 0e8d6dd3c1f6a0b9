/*
 * Answers whether a garrison unit may be promoted or trained at a place and what training costs,
 * without changing anything. An empty unit row is refused first.
 */
#include "government/troop_rules.h"

#include "field/model/places.h"
#include "government/soldier_units.h"
#include "state/field.h"
#include "state/government.h"

namespace {

bool is_unit_row(int unit) { return unit >= 1 && unit <= SOLDIER_UNIT_LAST; }

}  // namespace

int can_promote_garrison_unit(int unit, int place) {
    if (!is_unit_row(unit) || g_soldier_units[unit].type_owner == 0) return 0;
    return can_raise_unit_type(soldier_unit_type(g_soldier_units[unit]), place, RAISE_CHECK_PROMOTE) == 1 ? 1
                                                                                                          : 0;
}

// Whole-number division: a cost of 99 gives 19 Gold.
int train_gold_cost(int unit_type) { return unit_type_row(unit_type).cost / TRAIN_COST_DIVISOR; }

int can_train_garrison_unit(int unit, int place) {
    if (!is_unit_row(unit) || g_soldier_units[unit].type_owner == 0) return 0;
    if (place < 1 || place > AREA_PLACE_LAST) return 0;
    const SoldierUnitRecord& u = g_soldier_units[unit];
    // The place's soldier level is held in hundredths and cut to a whole level: 1250 gives 12, so
    // a unit of level 11 may train and one of level 12 may not.
    const int slv = get_place_value(place, PLACE_VALUE_SOLDIER_LEVEL) / 100;
    if (soldier_unit_level(u) >= slv) return 0;
    if (g_area_places[place].gold < train_gold_cost(soldier_unit_type(u))) return 0;
    if (get_place_resource(place) < TROOP_RESOURCE_COST) return 0;
    return 1;
}
