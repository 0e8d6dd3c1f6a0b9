// The tables of territory government: the derived economy of every place,
// the faction statistics, the buildings, residents and store lists of every
// place, the jobs of unnamed officers, the soldier units and the unit types.
//
// Saved raw: g_officer_jobs (jdata00.dat, 1002 x 48 bytes) and
// g_soldier_units (world file cmdata00.dat and save file gdata00.dat,
// 40002 x 28 bytes). The unit types are master data read from data\endata00.dat
// (352 x 208 bytes) and data\endata01.dat / anip00.dat (names, animations);
// the other unit-type side tables (colours, skills, abilities) are declared
// in state/master.h. The economy, resident and store tables are rebuilt,
// never saved.
// All are little-endian ints from row 0, so each record is one file row.
#pragma once

#include <cstddef>
#include <type_traits>

#include "state/digits.h"

// ---------------------------------------------------------------- PlaceEconomyRecord
// 32 ints, 128 bytes; one row per area place.
struct PlaceEconomyRecord {
    int garrison_units;  // garrison soldier units at home (not set aside for a division)
    int hall_location;   // interior location of the place's hall (type 8 cell 302, type 11 cell 368); 0 none
    int income;          // Gold income of one pay day
    int expenses;        // Gold spent on one pay day (salaries and unit pay)
    int commerce_cap;    // cap of Comme
    int food_cap;        // cap of Food
    int industry_cap;    // cap of Ind
    int magic_cap;       // cap of Magic
    int medicine_cap;    // cap of Medic
    int soldier_level_cap;    // cap of SLv
    int territory_hp_cap;     // cap of THp
    int population_cap;       // cap of Popul
    int settlement_location;  // 1000000 + settlement row x 10000 + 2207 of a settlement of this place
    int officer_units;        // units of residents who belong to the place ruler's force
    int under_siege;          // 1 while a battle is fought over the place; kept by the recompute
    int border_threat;        // 1 when a hostile ruler's castle or town is near
    int officer_count;        // residents with job code 16 .. 21
    int adventurer_count;     // residents with job code 1
    int chest_count;          // dungeon places: chests on the area map at the last restock recount
    int unused_19;            // dungeon places: written by the dungeon respawn
    int spare_20[12];         // cleared by the recompute up to int 29; ints 30, 31 never touched
};
static_assert(sizeof(PlaceEconomyRecord) == 128);
static_assert(std::is_standard_layout_v<PlaceEconomyRecord>);
static_assert(offsetof(PlaceEconomyRecord, under_siege) == 14 * 4);
static_assert(offsetof(PlaceEconomyRecord, chest_count) == 18 * 4);
static_assert(offsetof(PlaceEconomyRecord, settlement_location) == 12 * 4);
static_assert(offsetof(PlaceEconomyRecord, adventurer_count) == 17 * 4);

constexpr int PLACE_ECONOMY_ROWS = 602;  // row = area place row (0 .. 599 used), 2 spare
constexpr int PLACE_ECONOMY_CLEARED_INTS = 30;

extern PlaceEconomyRecord g_place_economy[PLACE_ECONOMY_ROWS];

// ---------------------------------------------------------------- FactionStatsRecord
// 12 ints, 48 bytes; one row per character id, meaningful for rulers only.
struct FactionStatsRecord {
    int units;         // soldier units of the ruler's castles and towns
    int castles;       // castles he rules
    int towns;         // towns he rules
    int members;       // present characters whose force ruler he is
    int power;         // castles x 15 + towns x 12 + units
    int cleared_5[5];  // cleared with the row, carry nothing
    int spare_10[2];
};
static_assert(sizeof(FactionStatsRecord) == 48);

constexpr int FACTION_STATS_ROWS = 3002;  // one per character id
constexpr int RULER_LIST_SIZE = 250;
constexpr int PLACE_INTERIOR_ROWS = 602;  // row = area place row
constexpr int PLACE_INTERIOR_INTS = 22;   // ints 0 .. 19 interior rows ended by 0; 20, 21 spare
constexpr int PLACE_INTERIOR_LIMIT = 20;

extern FactionStatsRecord g_faction_stats[FACTION_STATS_ROWS];
extern int g_rulers[RULER_LIST_SIZE];  // ruler ids in ascending order, then zeros
extern int g_place_interiors[PLACE_INTERIOR_ROWS][PLACE_INTERIOR_INTS];

// ---------------------------------------------------------------- residents and stores
// g_place_residents: per area place, slots 0 .. 99 of resident walkers:
// (kind + 1) x 1000000 + (x + 500) x 1000 + (y + 500), the offset in pixels
// from the place's world cell; millions group 0 = free slot; ints 100, 101 spare.
constexpr int PLACE_RESIDENT_ROWS = 602;
constexpr int PLACE_RESIDENT_INTS = 102;
constexpr int PLACE_RESIDENT_SLOTS = 100;
constexpr int RESIDENT_KIND_POPULATION = 0;  // kinds 1 .. 5: commerce, food, industry, magic, medicine

// g_place_stores: per area place, slots 0 .. 999 hold the g_items rows stored
// at the place (container kind 8), packed from slot 0; slots 1000, 1001 spare.
constexpr int PLACE_STORE_ROWS = 602;
constexpr int PLACE_STORE_INTS = 1002;
constexpr int PLACE_STORE_SLOTS = 1000;

extern int g_place_residents[PLACE_RESIDENT_ROWS][PLACE_RESIDENT_INTS];
extern int g_place_stores[PLACE_STORE_ROWS][PLACE_STORE_INTS];

// ---------------------------------------------------------------- OfficerJobRecord
// 12 ints, 48 bytes.
struct OfficerJobRecord {
    int kind;         // job kind; 0 = free row
    int giver;        // lord who gave the order
    int place;        // area place whose order count the job uses
    int target;       // place to develop, character to persuade or ruler addressed
    int ticks;        // world ticks run so far; 0 at creation
    int giver_ruler;  // get_force_ruler(giver) at creation
    int gift;         // diplomacy: Gold below 100000 or 100000 + item row; else 0
    int unused_7[3];  // cleared at creation, no use
    int spare_10[2];
};
static_assert(sizeof(OfficerJobRecord) == 48);
static_assert(std::is_standard_layout_v<OfficerJobRecord>);
static_assert(offsetof(OfficerJobRecord, gift) == 24);

constexpr int OFFICER_JOB_ROWS = 1002;  // row 0 and rows 1000, 1001 unused
constexpr int OFFICER_JOB_LAST = 999;
constexpr int OFFICER_JOB_CLEARED_INTS = 10;
constexpr int OFFICER_JOB_TICKS = 1800;  // world ticks until a job completes
constexpr int OFFICER_STAND_IN_ID = 16;  // reserved character row of the unnamed officer

extern OfficerJobRecord g_officer_jobs[OFFICER_JOB_ROWS];

// ---------------------------------------------------------------- SoldierUnitRecord
// 7 ints, 28 bytes.
struct SoldierUnitRecord {
    int type_owner;  // unit type x 10000 + owner code (1 .. 4999 character, 5000 + place garrison); 0 = free
    int condition;   // HP/2 % x 1000000 + MP/2 % x 10000 + ST/2 % x 100 + level
    int needs;       // hunger x 1000000 + sleepiness x 10000 + food buff x 100
    int status;      // battle state x 1000000 + unit kind x 10000
    int division_leader;  // leader's character id x 10000 of the division it will leave with; 0 none
    int spare_5;          // cleared when a row is taken or freed
    int spare_6;
};
static_assert(sizeof(SoldierUnitRecord) == 28);
static_assert(std::is_standard_layout_v<SoldierUnitRecord>);

constexpr int SOLDIER_UNIT_ROWS = 40002;  // row 0 and rows 40000, 40001 stay empty
constexpr int SOLDIER_UNIT_LAST = 39999;
constexpr int SOLDIER_UNIT_CLEARED_INTS = 6;
constexpr int GARRISON_OWNER_BASE = 5000;     // owner code of a garrison: 5000 + place row
constexpr int NEW_UNIT_CONDITION = 50505000;  // full HP, MP and ST; + level

// Unit kinds (SoldierUnitRecord.status ten-thousands group).
constexpr int UNIT_KIND_REGULAR = 0;
constexpr int UNIT_KIND_ESCORT = 1;
constexpr int UNIT_KIND_MERCENARY = 2;

// Modes of create_soldier_unit.
constexpr int UNIT_MODE_FOLLOWER = 0;
constexpr int UNIT_MODE_GARRISON = 1;
constexpr int UNIT_MODE_MERCENARY = 3;

// Modes of can_raise_unit_type.
constexpr int RAISE_CHECK_NEW = 0;
constexpr int RAISE_CHECK_PROMOTE = 1;
constexpr int RAISE_CHECK_LISTED = 2;

extern SoldierUnitRecord g_soldier_units[SOLDIER_UNIT_ROWS];
// The lowest g_soldier_units row that may be free: every row from 1 below it holds a unit, so
// the search for a free row starts here. Whatever frees a row lowers it (note_unit_row_freed);
// whatever replaces the table whole, or writes its rows directly, calls forget_unit_row_hint,
// which sets the hint back to 1 and drops the index of units by owner below.
extern int g_unit_free_hint;
inline void note_unit_row_freed(int row) {
    if (row >= 1 && row < g_unit_free_hint) g_unit_free_hint = row;
}
void forget_unit_row_hint();

// Units by owner: the rows 1..SOLDIER_UNIT_LAST holding a unit (type_owner above 0), listed
// per owner code (type_owner % 10000) in no particular order. The index is built from the
// table on the first look-up after forget_unit_row_hint and kept in step by
// set_soldier_unit_type_owner, the one writer of type_owner besides whole-table replacement.
void set_soldier_unit_type_owner(int row, int type_owner);
// The owner's first listed row, or 0 when he has no unit; owner codes outside 1..9999 have none.
int first_unit_of_owner(int owner);
// The owner's next row after row (row must hold a unit of that owner), or 0 after his last.
int next_unit_of_owner(int row);

// Digit groups of SoldierUnitRecord.type_owner (unit type x 10000 + owner code).
inline int soldier_unit_type(const SoldierUnitRecord& u) {
    return get_packed_digit(u.type_owner, 10000, 0, 2);
}
inline int soldier_unit_owner(const SoldierUnitRecord& u) {
    return get_packed_digit(u.type_owner, 10000, 1, 2);
}
// Level 0..99 of SoldierUnitRecord.condition (its lowest pair), and the condition with the
// level replaced (kept within 0..99).
inline int soldier_unit_level(const SoldierUnitRecord& u) { return units_pair(u.condition); }
inline int set_soldier_unit_level(int condition, int level) {
    return condition - units_pair(condition) + (level < 0 ? 0 : level > 99 ? 99 : level);
}

// What an owner code names: a character (1..2999), the garrison of a castle or town (5000 +
// place row 50..299), or nothing (any other code, a stored value not to be trusted).
constexpr int UNIT_OWNER_NONE = 0;
constexpr int UNIT_OWNER_CHARACTER = 1;
constexpr int UNIT_OWNER_GARRISON = 2;
constexpr int GARRISON_FIRST_PLACE = 50;
constexpr int GARRISON_LAST_PLACE = 299;
constexpr int UNIT_OWNER_LAST_CHARACTER = 2999;
constexpr int unit_owner_kind(int owner_code) {
    if (owner_code >= 1 && owner_code <= UNIT_OWNER_LAST_CHARACTER) return UNIT_OWNER_CHARACTER;
    if (owner_code >= GARRISON_OWNER_BASE + GARRISON_FIRST_PLACE &&
        owner_code <= GARRISON_OWNER_BASE + GARRISON_LAST_PLACE)
        return UNIT_OWNER_GARRISON;
    return UNIT_OWNER_NONE;
}
// The place row of a garrison owner code (see unit_owner_kind).
constexpr int garrison_owner_place(int owner_code) { return owner_code - GARRISON_OWNER_BASE; }

// ---------------------------------------------------------------- UnitTypeRecord
// 52 ints, 208 bytes; row = unit type number, row 0 no type.
struct UnitTypeRecord {
    int unused_0;  // not read by the game
    int species;   // A x 1000000 + race x 10000 + B
    int level;     // level of made characters; SLv needed to raise or promote into it
    int base_hp;   // base values copied into the made character, in this order
    int base_mp;
    int base_st;
    int base_str;
    int base_vit;
    int base_dex;
    int base_agi;
    int base_mag;
    int base_cha;
    int base_ap;
    int base_int;
    int base_com;
    int unused_15;
    int equipment[9];  // item types for the slots R, L, B, A, A, A, E, E, E; 0 none
    int appearance;    // copied into CharacterRecord.appearance
    int element;       // element 0 .. 6; 99 = rolled per character
    int speech_type;   // copied into CharacterRecord.speech_type
    int ai_type;       // copied into CharacterRecord.ai_type
    int gold;          // Gold a made character carries, scaled by (80 + GetRand(40)) / 100
    int extra_word_1;  // first spoils entry (item type x 10000 + chance in 1/10000); copied into record word 64
    int extra_word_2;  // second spoils entry; copied into record word 65
    int unused_32;
    int portrait_scale;  // copied into CharacterRecord.portrait_scale
    int resist_kinds;    // copied into CharacterRecord.resist_kinds
    int resist_values;   // copied into CharacterRecord.resist_values
    int next_type;       // the type a unit is promoted into; 0 = cannot be promoted
    int cost;            // raising costs 3 x cost, promoting into it cost, training cost / 5
    int unit_class;      // UNIT_CLASS_SOLDIER, or 0, 2, 3 for other template classes
    int formation_role;  // 0, 1 or 2: battle entry order and formation cells
    int appearance2;     // copied into CharacterRecord.appearance2
    int personality;     // copied into CharacterRecord.personality
    int template_class;  // copied into CharacterRecord.template_class except its lowest four digits
    int unused_43[9];    // not read
};
static_assert(sizeof(UnitTypeRecord) == 208);
static_assert(std::is_standard_layout_v<UnitTypeRecord>);
static_assert(offsetof(UnitTypeRecord, equipment) == 64);
static_assert(offsetof(UnitTypeRecord, appearance) == 100);
static_assert(offsetof(UnitTypeRecord, portrait_scale) == 132);
static_assert(offsetof(UnitTypeRecord, next_type) == 144);
static_assert(offsetof(UnitTypeRecord, formation_role) == 156);
static_assert(offsetof(UnitTypeRecord, template_class) == 168);

constexpr int UNIT_TYPE_ROWS = 352;  // types 1 .. 349 listed; 2 spare
constexpr int UNIT_TYPE_LAST = 349;
constexpr int UNIT_TYPE_EQUIPMENT_SLOTS = 9;
constexpr int UNIT_TYPE_NAME_BYTES = 32;
constexpr int UNIT_TYPE_ANIMATION_INTS = 104;
constexpr int UNIT_CLASS_SOLDIER = 1;
constexpr int UNIT_CLASS_SPECIAL_MONSTER = 3;  // may be a generated dungeon's special monster

extern UnitTypeRecord g_unit_types[UNIT_TYPE_ROWS];
extern char g_unit_type_names[UNIT_TYPE_ROWS][UNIT_TYPE_NAME_BYTES];  // endata01.dat, Shift-JIS
extern int g_unit_type_animations[UNIT_TYPE_ROWS]
                                 [UNIT_TYPE_ANIMATION_INTS];  // anip00.dat, read as 32-int pose entries

// ---------------------------------------------------------------- MaterialListRecord
// A scratch list of materials: 100 entries, ended by the first entry with item type 0.
constexpr int MATERIAL_LIST_ENTRIES = 100;
struct MaterialListRecord {
    struct Entry {
        int item_type;  // material item type; 0 ends the list
        int count;      // amount needed
        int spare;
    } entries[MATERIAL_LIST_ENTRIES];
};
static_assert(sizeof(MaterialListRecord) == 1200);
