#include "battle/unseen_rounds.h"

#include "characters/derived_stats.h"
#include "state/battle.h"
#include "state/characters.h"

// PLACEHOLDER: set_unit_range_class of the unseen battle rounds; 1 for a ranged fighter, 2
// for one who also has support arts, else 0.
void set_unit_range_class(int side, int slot) {
    if (!is_battle_side_row(side) || !is_battle_slot(slot)) return;
    BattleUnitRecord& unit = g_battle_sides[side].slots[slot];
    if (!is_character_id(unit.character)) return;
    const CharacterStatsRecord& stats = g_character_stats[unit.character];
    unit.range_class = is_ranged_fighter(unit.character) == 1 ? 1 : 0;
    if (unit.range_class == 1 && (stats.art_kind_flags[0] > 0 || stats.art_kind_flags[1] > 0))
        unit.range_class = 2;
}
