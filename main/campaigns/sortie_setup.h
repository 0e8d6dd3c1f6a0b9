// The sortie set-up of divisions and transport columns: the rules that normalise a set-up,
// list its candidates and targets and decide whether it may be ordered, the set-up screen
// itself and the division panels it shares with the field menus.
#pragma once

#include "campaigns/divisions.h"

// Items of the set-up screen: rows 0 .. 20 of the record, then the fields and the button.
constexpr int SORTIE_ITEM_FOOD = 21;
constexpr int SORTIE_ITEM_MEDICAL = 22;
constexpr int SORTIE_ITEM_GOLD = 23;
constexpr int SORTIE_ITEM_TARGET = 24;
constexpr int SORTIE_ITEM_BUTTON = 25;
constexpr int SORTIE_ITEMS = 26;

constexpr int SORTIE_MIN_RESOURCE = 20;        // the place must hold this much Resource to order
constexpr int SORTIE_PLAYER_REACH_CELLS = 80;  // the player may join from this far (world cells)
constexpr int SORTIE_TARGET_REACH_CELLS = 200;
constexpr int SORTIE_TARGET_LIMIT = 600;
constexpr int SORTIE_ADVICE_PRICE = 200;  // base Infl price of proposing a sortie

// ---------------------------------------------------------------- rules
// Normalises the record (mode 0 sortie, 1 transport): recounts head_count and unit_count,
// drops members whose master is none of the officers, empties and locks the member rows
// without a leader or in a transport, locks the unit rows beyond the leader's maximum and
// puts the leader's own party members (party slots 1 .. 4) into their member rows, locked.
void refresh_sortie_setup(SortieSetupRecord& setup, int mode);
// 0 not a candidate, 1 free, 2 busy (not leading his own party, or holding a task), for a
// character of home_place as leader (role 0) or member (role 1).
int sortie_candidate_status(int home_place, int character, int role);
// Fills the unit list of the set-up (the home place's garrison units in row order, at most
// SORTIE_UNIT_LIST_CAPACITY, the entry after the last cleared) with those already in the
// set-up, weakened below half strength or promised to a division flagged unavailable.
// Returns the number of entries.
int list_sortie_units(ListEntry* list, int home_place, const SortieSetupRecord& setup);
// The castles and towns (places 50 .. 599) under 200 world cells from home_place that a
// set-up of the mode may target: 0 own force's places and enemies at war, 1 the same without
// the home place, 2 enemies at war only, any other mode all of them. Writes their rows into
// places (at most SORTIE_TARGET_LIMIT, the entry after the last 0) and returns the count.
int list_sortie_targets(int* places, int home_place, int mode);
// 1 when "出陣" may be pressed: the home place's Gold covers the cost, it holds at least 20
// Resource (whatever the mode), a leader is set, and a target is set unless the player leads.
int is_sortie_order_enabled(const SortieSetupRecord& setup, int home_place, int mode);
// The days the Food of the set-up lasts at three rations a head and day (heads 0: one head).
int sortie_food_days_covered(const SortieSetupRecord& setup);
// The help line (talk situation) of the explaining officer for a selected item; 0 none.
int sortie_help_situation(int item, int mode);
// The next selected item from item after a step of -1 or +1 through 0 .. 25, wrapping; in
// sortie mode the Gold field is skipped.
int step_sortie_item(int item, int step, int mode);

// ---------------------------------------------------------------- screen
// The set-up screen of home_place: mode 0 sortie, 1 transport; speaker is the explaining
// official (0 none); advice 1 when the player proposes the sortie to the place's lord at a
// price in Infl. Returns 1 when a proposal was made, else 0.
int show_sortie_setup(int home_place, int speaker, int mode, int advice);
// Lets the player choose a leader (role 0) or member (role 1) from the candidate list, sorted
// by rank; 0 when the list is closed without a choice.
int choose_sortie_officer(SortieSetupRecord& setup, int home_place, int role);
// Lets the player choose a garrison unit of home_place from list[SORTIE_UNIT_LIST_CAPACITY];
// 0 when closed. Without any garrison unit it says "兵がいません" and answers 0.
int choose_sortie_unit(int home_place, const SortieSetupRecord& setup, ListEntry* list);
// Lets the player pick a target on the world map among list_sortie_targets; the map number
// of the picked cell's area or interior link, 0 when none or closed.
int choose_sortie_target(int home_place, int mode);

// The 320 x 115 "Division" panel of the members of a leader's party (party slots 0 .. 4 with
// level, HP, MP and ST) and the leader's followers panel below it. x -1 stands for 5 and
// -2 for 699; y -1 for 96 and -2 for 530.
void draw_division_member_status(int x, int leader, int y);
