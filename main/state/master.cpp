/*
 * Storage for the master tables, all zero until the start-up read fills them.
 */
#include "state/master.h"

TraitTypeRecord g_trait_types[TRAIT_TYPE_ROWS];
// Row n here and in the descriptions belongs to trait n of g_trait_types.
char g_trait_names[TRAIT_TYPE_ROWS][MASTER_NAME_BYTES];
char g_trait_descriptions[TRAIT_TYPE_ROWS][MASTER_DESCRIPTION_BYTES];
int g_unit_type_colours[UNIT_TYPE_SIDE_ROWS][UNIT_TYPE_COLOUR_INTS];
int g_unit_type_skills[UNIT_TYPE_SIDE_ROWS][UNIT_TYPE_SKILL_INTS];
int g_unit_type_abilities[UNIT_TYPE_SIDE_ROWS][UNIT_TYPE_ABILITY_INTS];
int g_spawn_tables[SPAWN_TABLE_ROWS][SPAWN_TABLE_INTS];
