// The field AI of divisions on the march.
#pragma once

// Weak members of the leader's party and carried soldier units: their number
// when below half of all of them, else 99 (99 also for an empty party).
int count_weakened_members(int leader);

// ---- needed by the AI tick
// The field AI of a division's leader or member on the march; 1 when it took the turn.
int run_division_field_ai(int character);

// ---- sorties and caravans of the lords' decision frame
struct LordDecisionContext;
void try_war_sortie(LordDecisionContext& context);
void try_supply_transport(LordDecisionContext& context);
void try_trade_caravan(LordDecisionContext& context);
void try_territory_sortie(int place);
void try_relief_sortie(int place);
