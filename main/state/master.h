// Master tables read once at start-up from the data folder and never saved:
// trait types, the side tables of the unit types (sprite colours, skills and
// arts, ability levels) and the spawn tables of monster zones.
// (Item types, recipes and art types are in state/items.h; the unit types
// themselves and their animations are with their owners.)
#pragma once

constexpr int MASTER_NAME_BYTES = 32;
constexpr int MASTER_DESCRIPTION_BYTES = 64;

// ---------------------------------------------------------------- trait types
// sdata00.dat 402 x 88 bytes; names sdata01.dat, descriptions sdata02.dat.
constexpr int TRAIT_TYPE_ROWS = 402;  // traits 1 .. 399 in use
constexpr int TRAIT_TYPE_LAST = 399;
struct TraitTypeRecord {
    int reserved0;
    int grade;          // 1: 1 .. 10; cost in bonus points 5 x (grade + 8)
    int equip_rule;     // 2: 0 not an item trait, 1 any, 2 weapons, 3 armour, 4 shields, 5 accessories
    int category;       // 3: TRAIT_CATEGORY_*
    int book_excluded;  // 4: never written into a book; 2 = never offered by the editor, 1 = always
    int reserved5[17];

    int& operator[](int i) { return reinterpret_cast<int*>(this)[i]; }
    const int& operator[](int i) const { return reinterpret_cast<const int*>(this)[i]; }
};
static_assert(sizeof(TraitTypeRecord) == 88);

constexpr int TRAIT_CATEGORY_BATTLE = 0;    // trait slots 0 .. 2
constexpr int TRAIT_CATEGORY_POLITICS = 1;  // trait slots 6 .. 8
constexpr int TRAIT_CATEGORY_EXTRA = 2;     // trait slots 11 .. 13

extern TraitTypeRecord g_trait_types[TRAIT_TYPE_ROWS];
extern char g_trait_names[TRAIT_TYPE_ROWS][MASTER_NAME_BYTES];
extern char g_trait_descriptions[TRAIT_TYPE_ROWS][MASTER_DESCRIPTION_BYTES];

// ---------------------------------------------------------------- unit type side tables
// One row per unit type (352 rows, the rows of g_unit_types).
constexpr int UNIT_TYPE_SIDE_ROWS = 352;
// endata02.dat: ints 0 .. 13 the 14 sprite colours (RRRGGGBBB).
constexpr int UNIT_TYPE_COLOUR_INTS = 16;
// endata03.dat: ints 0 .. 9 trait ids, ints 10 .. 19 art master ids (0 none).
constexpr int UNIT_TYPE_SKILL_INTS = 22;
constexpr int UNIT_TYPE_TRAIT_FIRST = 0;
constexpr int UNIT_TYPE_ART_FIRST = 10;
constexpr int UNIT_TYPE_SKILL_ENTRIES = 10;
// endata05.dat: ints 0 .. 99 skill levels in whole points, indexed like the
// skill ints of g_character_growth.
constexpr int UNIT_TYPE_ABILITY_INTS = 102;

extern int g_unit_type_colours[UNIT_TYPE_SIDE_ROWS][UNIT_TYPE_COLOUR_INTS];
extern int g_unit_type_skills[UNIT_TYPE_SIDE_ROWS][UNIT_TYPE_SKILL_INTS];
extern int g_unit_type_abilities[UNIT_TYPE_SIDE_ROWS][UNIT_TYPE_ABILITY_INTS];

// ---------------------------------------------------------------- spawn tables
// endata04.dat, 302 rows of 22 ints: ints 0 .. 9 unit types (0 empty entry),
// int 10 + k the weight of entry k; entries 6, 7 and 8 appear only at night.
constexpr int SPAWN_TABLE_ROWS = 302;
constexpr int SPAWN_TABLE_INTS = 22;
constexpr int SPAWN_ENTRIES = 10;
constexpr int SPAWN_WEIGHT_FIRST = 10;

extern int g_spawn_tables[SPAWN_TABLE_ROWS][SPAWN_TABLE_INTS];
