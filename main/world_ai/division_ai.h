// The field AI of divisions on the march.
#pragma once

// Weak members of the leader's party and carried soldier units: their number
// when below half of all of them, else 99 (99 also for an empty party).
int count_weakened_members(int leader);

// ---- needed by the AI tick
// The field AI of a division's leader or member on the march; 1 when it took the turn.
int run_division_field_ai(int character);

// ---- needed by the attacks on territories
// The defence division of a besieged place, led by its garrison captain, composed and sent out.
void launch_defence_sortie(int captain, int place);
// The place raises a further division of its own when it can.
void try_territory_sortie(int place);
