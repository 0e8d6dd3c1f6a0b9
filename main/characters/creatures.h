// Characters made from a unit type: monsters, soldiers of troops, guards,
// staff, training dummies and every other character that is not a person of
// the world.
#pragma once

constexpr int UNIT_TYPE_ELEMENT_ROLLED = 99;
constexpr int CREATURE_AGE_SEX = 999999000;  // age 999, span 999, male
constexpr int CREATURE_FORMATION_CELL = 10;

// Makes a full character row from unit type 1 .. 351 at the given level (0:
// the type's own level), with current HP, MP, ST and AP at their maxima. It
// is not placed anywhere and leads no party. Returns the new id (500 .. 2999),
// or 0 when no row is free or the unit type is not a row of the table.
int create_character_from_unit_type(int unit_type, int level);
