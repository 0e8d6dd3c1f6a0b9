// Relations between characters (affinity, the state between rulers, kinship),
// graded changes of reputation (Fame, Evil, Achiev, Infl), the family set-up
// of a new world and the return of a defeated character to his bed or home.
//
// g_relations[r][c] is r's view of c: affinity x 1000000 + state x 1000 + kin
// (state/characters.h has the codes and the cell helpers).
#pragma once

// Reputation types, the last argument of change_reputation.
constexpr int REPUTATION_OWN = 0;     // the character's own deed
constexpr int REPUTATION_HALF = 1;    // a half share
constexpr int REPUTATION_MASTER = 2;  // the master's share, never told

// Sub-fields of set_relation_subfield.
constexpr int RELATION_FIELD_AFFINITY = 0;
constexpr int RELATION_FIELD_STATE = 1;
constexpr int RELATION_FIELD_KIN = 2;

// Reputation values run 0 .. 9999.
constexpr int REPUTATION_MAX = 9999;

// Developer switch that doubles the player's reputation changes.
constexpr int DEV_SWITCH_DOUBLE_REPUTATION = 40;

// Affinity of cell [from][to]; 500 when either id is not a character or
// either character is not a person.
int get_affinity(int from, int to);
// Adds delta to the affinity of cell [b][a], kept within 0 .. 999, and writes
// the result into [b][a] and [a][b], each keeping its state and kin.
void add_affinity(int a, int b, int delta);
// The ordinary affinity change between b and a: scaled by the band of the
// current affinity, written both ways, bounded to lo .. hi, never left at 500.
void change_affinity(int delta, int a, int b, int lo, int hi);
// `character` makes an impression on `other` by his charm.
void raise_affinity_by_charm(int character, int other, int amount);
// Sets one sub-field (RELATION_FIELD_*) of cells [b][a] and [a][b].
void set_relation_subfield(int a, int b, int field, int value);
// Graded change of Fame, Evil, Achiev and Infl (grades -6 .. 10) of a deed of
// the reputation type `type` (REPUTATION_*).
void change_reputation(int character, int fame_grade, int evil_grade, int merit_grade, int type);
// Achiev takes the value of the character's Rank; Infl stays.
void set_achiev_by_rank(int character);
// Rewrites every kin digit of the matrix from the parent and spouse fields.
void build_family_relations();
// Joins the family groups of a and b: everybody related to one becomes a
// relative of the other.
void link_relatives(int a, int b);
// What a defeat costs a character and where he wakes up: keep_stats 0 cuts
// HP, MP and ST to a tenth and injures him; a party leader goes to his bed
// (or home) with his party.
void send_home_after_defeat(int character, int keep_stats);
