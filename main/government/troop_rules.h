// What the unit screen's buttons allow for a garrison unit.
#pragma once

constexpr int TROOP_RESOURCE_COST = 5;  // promoting or training a unit costs 5 Resource
constexpr int TRAIN_COST_DIVISOR = 5;   // training costs the type's cost / 5 Gold

// 1 when the unit can be promoted at the place: its type has a next type the place can
// raise now (its SLv, equipment, the next type's cost in Gold, 5 Resource, the materials).
int can_promote_garrison_unit(int unit, int place);
// 1 when the unit can be trained at the place: its level is below the place's whole SLv,
// the Gold at least the type's cost / 5 and the Resource at least 5.
int can_train_garrison_unit(int unit, int place);
// The Gold that training a unit of the type costs: cost / 5.
int train_gold_cost(int unit_type);
