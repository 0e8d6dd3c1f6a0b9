// Divisions: the sortie set-up record, the order and departure of divisions, transport
// columns and caravans, their costs, the march provisions and the readiness tests, and the
// automatic composition of a division.
#pragma once

#include "field/scene/character_list.h"

// ---------------------------------------------------------------- SortieSetupRecord
// A working record of whoever composes a sortie; never saved, cleared before use. Each row
// holds a value and a lock (1: fixed, not to be changed on the set-up screen; rows 0 .. 20).
constexpr int SETUP_ROWS = 40;
constexpr int SETUP_LEADER = 0;
constexpr int SETUP_FIRST_MEMBER = 1;  // rows 1 .. 4: further officers
constexpr int SETUP_LAST_MEMBER = 4;
constexpr int SETUP_FIRST_UNIT = 5;  // rows 5 .. 20: g_soldier_units rows
constexpr int SETUP_LAST_UNIT = 20;
constexpr int SETUP_FOOD_DAYS = 30;  // Food in days (30 rations a day)
constexpr int SETUP_MEDICAL_DAYS = 31;
constexpr int SETUP_HEAD_COUNT = 32;  // filled rows 0 .. 20
constexpr int SETUP_UNIT_COUNT = 33;  // filled unit rows
constexpr int SETUP_TARGET_PLACE = 34;
constexpr int SETUP_CARGO_GOLD = 35;

struct SortieSetupRecord {
    int value[SETUP_ROWS];
    int locked[SETUP_ROWS];
};
static_assert(sizeof(SortieSetupRecord) == 80 * 4);

// March modes (TaskRecord.aux3 of a 180 row).
constexpr int MARCH_MODE_DIVISION = 0;
constexpr int MARCH_MODE_TRANSPORT = 1;
constexpr int MARCH_MODE_CARAVAN = 2;

// Provisions kinds of create_provisions_item.
constexpr int PROVISIONS_FOOD = 0;
constexpr int PROVISIONS_MEDICAL = 1;
constexpr int FOOD_ITEM_TYPE = 58;
constexpr int MEDICAL_ITEM_TYPE = 59;
constexpr int RATIONS_PER_DAY = 30;

constexpr int PACK_UNIT_TYPE = 85;            // a caravan's pack unit
constexpr int CARAVAN_DEPARTURE_COST = 2000;  // Gold
constexpr int CARAVAN_PACK_UNITS = 5;
constexpr int MAX_DIVISION_UNITS = 16;

// The division fields of a TaskRecord row (kinds 180 .. 185) under their names.
//   value       target_state: 180/181 1 when the target is the home place; 182 .. 185 the
//               faction state of the leader's ruler toward the target's ruler at departure
//   aux_code    division_leader (180, 181), cargo_gold (184, 185)
//   aux_id      sortie_target (180, 181)
//   aux2        food_days (180)
//   hunt_target medical_days (180)
//   aux3        march_mode (180)
//   aux4        planned_cargo_gold (180, transport)
//   members     division_members (180): the leader, then the four member slots

// 1 for a garrison captain made from unit types 25 .. 29 (kind 3, identity 10025 .. 10029).
int is_garrison_captain(int character);

// The departure cost of a set-up in Gold: Food days x 200 + Medical days x 300, each
// officer (rank + 5) x 50 below rank 4, else (rank + 6) x 50, each unit a tenth of its
// type's cost; a third for a transport, then 70 % when the payer is not the player.
int calc_sortie_cost(const SortieSetupRecord& setup, int payer, int mode);
// The Resource an order costs: 15 a transport, 50 a caravan, 20 anything else.
int get_sortie_order_cost(int mode);
// Writes the order of a composed set-up: pays the Resource of home_place, makes the leader's
// 180 row and a 181 row for each member leading a party, promises the units to the leader
// and tells the player. Nothing (no Resource paid) when the leader row cannot be made.
void issue_sortie_order(const SortieSetupRecord& setup, int home_place, int mode);
// Sets the leader's division out: gathers people and promised units, stocks provisions,
// pays the Gold of the place the leader stands in and makes the march row. start_cell >= 0
// is a world cell to start from, else the entrance of the home place. Short of Gold the
// division is dissolved (end_march how 0) and nothing else happens.
void depart_division(int leader, int start_cell);
// A Food (kind 0, amount in days) or Medical (kind 1, amount in doses) stock item of the
// place's quality held by holder as his march stock; 0 when the item table is full.
int create_provisions_item(int place, int holder, int kind, int amount);
// 1 when every member of the character's division that leads a party waits at the
// assembly point (state 2); the character himself only with include_self. 1 with no division.
int are_division_members_ready(int character, int include_self);
// From a 180 or 181 row: 1 when the player is one of its division's members and the others
// are ready, else 0.
int is_player_division_ready(int task_row);

// ---------------------------------------------------------------- composition
// Candidate lists hold (character, busy) as ListEntry {id, disabled}; an id of 0 ends them.
constexpr int SORTIE_CANDIDATE_CAPACITY = 3000;
constexpr int SORTIE_UNIT_LIST_CAPACITY = 2000;
constexpr int SORTIE_UNIT_TAKEN = 99999;

// The units an officer may lead, 0 .. 16.
int max_division_units(int character);
// Fills setup for home_place: part 0 officers and units, 1 officers only, 2 units only; mode
// is the march mode. The setup's target place is read and kept.
void auto_compose_division(int part, int home_place, SortieSetupRecord& setup, int mode);
// The best candidate of list (role 0 as a leader, 1 as a member): order 0 the highest score,
// 1 the lowest, another value the first scored one; 0 when none.
int pick_sortie_officer(const ListEntry* list, const SortieSetupRecord& setup, int role, int order);
// The index in list (unit rows, ended by an entry below 1; SORTIE_UNIT_TAKEN skipped) of the
// best full-strength unit of the class, or -1.
int pick_sortie_unit(const int* list, int unit_class);

// Fills list[3000] with the sortie candidates of home_place for role 0 (leader) or 1
// (member), busy ones flagged; returns the number of entries. Defined with the sortie set-up.
int list_sortie_candidates(ListEntry* list, int home_place, const SortieSetupRecord& setup, int role);
