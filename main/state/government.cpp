/*
 * Holds the storage of the government tables and a lookup from owner code to soldier unit rows.
 * The lookup is built lazily: first_unit_of_owner and next_unit_of_owner rescan the unit table
 * when the index is stale. After that, set_soldier_unit_type_owner moves single rows between
 * lists. Code that writes type_owner directly must call forget_unit_row_hint, or the lists
 * disagree with the table.
 */
#include "state/government.h"

#include <algorithm>
#include <iterator>

PlaceEconomyRecord g_place_economy[PLACE_ECONOMY_ROWS];
FactionStatsRecord g_faction_stats[FACTION_STATS_ROWS];
int g_rulers[RULER_LIST_SIZE];
int g_place_interiors[PLACE_INTERIOR_ROWS][PLACE_INTERIOR_INTS];
int g_place_residents[PLACE_RESIDENT_ROWS][PLACE_RESIDENT_INTS];
int g_place_stores[PLACE_STORE_ROWS][PLACE_STORE_INTS];
OfficerJobRecord g_officer_jobs[OFFICER_JOB_ROWS];
SoldierUnitRecord g_soldier_units[SOLDIER_UNIT_ROWS];
int g_unit_free_hint = 1;

namespace {

constexpr int UNIT_OWNER_CODES = 10000;

// Doubly linked lists of unit rows per owner code, in no particular order (a garrison taking in
// a column's units would otherwise pay for a search per unit). listed_owner is the owner code
// a row is listed under (0: not listed).
struct UnitOwnerIndex {
    bool stale = true;
    int head[UNIT_OWNER_CODES];
    int tail[UNIT_OWNER_CODES];
    int next[SOLDIER_UNIT_ROWS];
    int prev[SOLDIER_UNIT_ROWS];
    int listed_owner[SOLDIER_UNIT_ROWS];
};
UnitOwnerIndex g_unit_owner_index;

// 125050 gives owner code 5050; zero and negative values give 0, which is not listed.
int owner_code_of(int type_owner) { return type_owner > 0 ? type_owner % UNIT_OWNER_CODES : 0; }

void unlink_unit(UnitOwnerIndex& x, int row) {
    const int owner = x.listed_owner[row];
    if (owner == 0) return;
    // Row 0 is never listed, so 0 can mark a list's end; without a neighbour, the owner's head or
    // tail is patched instead.
    const int before = x.prev[row];
    const int after = x.next[row];
    (before != 0 ? x.next[before] : x.head[owner]) = after;
    (after != 0 ? x.prev[after] : x.tail[owner]) = before;
    x.next[row] = x.prev[row] = x.listed_owner[row] = 0;
}

// Lists the row last under owner.
void link_unit(UnitOwnerIndex& x, int row, int owner) {
    if (owner == 0) return;
    const int before = x.tail[owner];
    x.prev[row] = before;
    x.next[row] = 0;
    (before != 0 ? x.next[before] : x.head[owner]) = row;
    x.tail[owner] = row;
    x.listed_owner[row] = owner;
}

UnitOwnerIndex& fresh_unit_owner_index() {
    UnitOwnerIndex& x = g_unit_owner_index;
    if (!x.stale) return x;
    std::fill(std::begin(x.head), std::end(x.head), 0);
    std::fill(std::begin(x.tail), std::end(x.tail), 0);
    std::fill(std::begin(x.next), std::end(x.next), 0);
    std::fill(std::begin(x.prev), std::end(x.prev), 0);
    std::fill(std::begin(x.listed_owner), std::end(x.listed_owner), 0);
    for (int row = 1; row <= SOLDIER_UNIT_LAST; ++row)
        link_unit(x, row, owner_code_of(g_soldier_units[row].type_owner));
    x.stale = false;
    return x;
}

}  // namespace

void forget_unit_row_hint() {
    g_unit_free_hint = 1;
    g_unit_owner_index.stale = true;
}

void set_soldier_unit_type_owner(int row, int type_owner) {
    if (row < 0 || row >= SOLDIER_UNIT_ROWS) return;
    const int old_owner = owner_code_of(g_soldier_units[row].type_owner);
    g_soldier_units[row].type_owner = type_owner;
    UnitOwnerIndex& x = g_unit_owner_index;
    // A stale index needs no update, since its rebuild reads the value just stored; row 0 and the
    // spare rows are not indexed.
    if (x.stale || row < 1 || row > SOLDIER_UNIT_LAST) return;
    const int owner = owner_code_of(type_owner);
    // A change of type alone, such as 125050 to 135050, keeps the row's place in its list.
    if (owner == old_owner && x.listed_owner[row] == owner) return;
    unlink_unit(x, row);
    link_unit(x, row, owner);
}

int first_unit_of_owner(int owner) {
    if (owner < 1 || owner >= UNIT_OWNER_CODES) return 0;
    return fresh_unit_owner_index().head[owner];
}

int next_unit_of_owner(int row) {
    if (row < 1 || row > SOLDIER_UNIT_LAST) return 0;
    // Giving a row to another owner puts it last there with no next row, so a loop that reassigns
    // units must fetch the next row first.
    return fresh_unit_owner_index().next[row];
}
UnitTypeRecord g_unit_types[UNIT_TYPE_ROWS];
char g_unit_type_names[UNIT_TYPE_ROWS][UNIT_TYPE_NAME_BYTES];
int g_unit_type_animations[UNIT_TYPE_ROWS][UNIT_TYPE_ANIMATION_INTS];
