// The rounds of unseen battles.
#pragma once

// Sets the row class (BattleUnitRecord.range_class) of a unit placed in an unseen battle.
void set_unit_range_class(int side, int slot);
