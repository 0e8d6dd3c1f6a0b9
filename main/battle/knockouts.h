// Knock-outs and knock-back of battle units.
#pragma once

// The knock-back roll of a unit hit by an art with pressure.
void roll_knockback(int side, int slot);
// The knock-out pass over both sides of the current battle.
void resolve_knockouts();

// Takes the unit (unit code) out of the fight.
void knock_out_unit(int unit_code);
