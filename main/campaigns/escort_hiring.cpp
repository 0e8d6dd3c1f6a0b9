// Hiring an escort or mercenary unit: the fee paid and the unit made.
#include "campaigns/escorts.h"
#include "government/soldier_units.h"
#include "state/characters.h"

int hire_soldier_unit(int character, int unit_type) {
    if (!is_character_id(character)) return 0;
    const int cost = unit_type_row(unit_type).cost;
    CharacterRecord& c = g_characters[character];
    if (c.gold < cost) return 0;
    const int unit = create_soldier_unit(character, unit_type, UNIT_MODE_MERCENARY);
    if (unit == 0) return 0;
    const int gold = c.gold - cost;
    c.gold = gold < 0 ? 0 : (gold > 999999 ? 999999 : gold);
    return unit;
}
