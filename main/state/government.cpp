#include "state/government.h"

PlaceEconomyRecord g_place_economy[PLACE_ECONOMY_ROWS];
FactionStatsRecord g_faction_stats[FACTION_STATS_ROWS];
int g_rulers[RULER_LIST_SIZE];
int g_place_interiors[PLACE_INTERIOR_ROWS][PLACE_INTERIOR_INTS];
int g_place_residents[PLACE_RESIDENT_ROWS][PLACE_RESIDENT_INTS];
int g_place_stores[PLACE_STORE_ROWS][PLACE_STORE_INTS];
OfficerJobRecord g_officer_jobs[OFFICER_JOB_ROWS];
SoldierUnitRecord g_soldier_units[SOLDIER_UNIT_ROWS];
int g_unit_free_hint = 1;
UnitTypeRecord g_unit_types[UNIT_TYPE_ROWS];
char g_unit_type_names[UNIT_TYPE_ROWS][UNIT_TYPE_NAME_BYTES];
int g_unit_type_animations[UNIT_TYPE_ROWS][UNIT_TYPE_ANIMATION_INTS];
