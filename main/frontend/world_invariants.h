// Consistency checks over the running world's tables: what must hold after every game day,
// whatever the world did. The replay and soak programs run them after each day; each check
// lists what breaks it in readable lines (the first few of them) and counts them all.
#pragma once

#include <string>
#include <vector>

struct InvariantViolations {
    static constexpr int KEPT_LINES = 8;  // lines kept; the count goes on past them
    int count = 0;
    std::vector<std::string> lines;
    bool ok() const { return count == 0; }
    // Counts one violation and keeps its line while fewer than KEPT_LINES are kept.
    void add(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Takes over other's count and lines, each line prefixed with `what`.
    void merge(const char* what, const InvariantViolations& other);
    // "N violations: line; line; ..." or "ok".
    std::string summary() const;
};

// Every item row listed in a character's own items, shared bag, shop stock or provisions
// (food and medical stock) is a live item in that container kind, owned by that character,
// and listed once; the list counts stay within their slots.
InvariantViolations check_item_lists();
// No character is a member of two parties, and every member's party field names the party
// that lists him.
InvariantViolations check_party_membership();
// Every walker (map object of class 2) names a living character whose walker it is and who
// stands on the walker's map; every character's walker row is a walker naming him.
InvariantViolations check_walkers();
// The party count of every cell (low digits of its terrain) equals the party leaders whose
// location is that cell, as a load counts them.
InvariantViolations check_cell_occupancy();
// Whether character c is a party leader a cell counts: on a map cell of the tables, not held
// off the maps by a battle, not the unnamed officer.
bool is_counted_on_a_cell(int c);
// The party count the cell of `location` holds (-1 for a location outside the tables), and
// the party leaders standing on it as check_cell_occupancy counts them (at most 99).
int counted_parties_on(int location);
int parties_standing_on(int location);
// Gold of characters (0 .. 999999) and places (0 .. 9999999), and each place's resource
// stock (0 .. 999), within their bounds.
InvariantViolations check_gold_and_stocks();
// Every character's derived stats are what a load would compute for him (the load computes
// them afresh, so a stats row that lags behind its inputs makes a loaded game go another way):
// his stats row, record, arts and soldier unit stay the same when computed as a load computes
// him (compute_loaded_stats).
InvariantViolations check_derived_stats();

// All of the above; each line prefixed with the check's name.
InvariantViolations check_world_invariants();
