// Monster zones: the regrowth of the monster populations.
#pragma once

// the per-tick regrowth of the monster populations of the zones; nothing yet.
void regrow_monster_populations();
