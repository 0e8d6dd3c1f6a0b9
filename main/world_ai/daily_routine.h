// The daily routine of the world's characters: sleep, meals, the idle walk and facing.
//
// Each routine is one step of a character's AI turn and acts for a party leader, setting
// or moving his whole party; a result of 1 means the routine took the turn.
#pragma once

// Cells of a settlement's hall (its area map): the lord's seat, the 22 other seats in the
// order they are taken, and the entry cell one walks to from elsewhere.
constexpr int HALL_LORD_SEAT = 990;
constexpr int HALL_SEAT_COUNT = 22;
constexpr int HALL_SEATS[HALL_SEAT_COUNT] = {1783, 1784, 1785, 1786, 1787, 1849, 1850, 1851,
                                             1912, 1976, 2040, 2104, 2168, 2232, 2296, 1916,
                                             1980, 2044, 2108, 2172, 2236, 2300};
constexpr int HALL_ENTRY_CELL = 3871;

constexpr int SLEEPINESS_BEDTIME = 180;  // sleepy enough for bed at any hour
constexpr int SLEEPINESS_AWAKE = 30;     // a sleeper at or below wakes outside his night
constexpr int HUNGER_PECKISH = 90;       // at or below nobody eats
constexpr int HUNGER_MEAL_ANY_HOUR = 180;
constexpr int HUNGER_OWN_FOOD = 280;  // eats from his own food at or above
constexpr int INN_PAYING_GOLD = 300;  // a guest with more pays for the night
constexpr int TAVERN_MEAL_GOLD = 50;
constexpr int LODGING_RANGE_CELLS = 48;  // castles and towns sought on the world map
constexpr int MEAL_REST_TICKS = 300;     // ai_wait after a meal

// While one of these lives (the world tick holds one, and so do a wait and the fast-forward
// ticks of a frame), the home-meal seat search gathers the meal-tile cells of each home map
// once and tries only them, in cell order: a whole home map would otherwise be read on every
// hungry leader's turn. The gathered cells are kept from scope to scope; every code that lays
// tiles (the dungeon writers, loading a game, a new world) calls note_map_tiles_changed(),
// and the cells are gathered again.
struct MealSeatScope {
    MealSeatScope();
    ~MealSeatScope();
    MealSeatScope(const MealSeatScope&) = delete;
    MealSeatScope& operator=(const MealSeatScope&) = delete;
};

// Map cells were written (tiles, terrain or links): the meal-tile cells and the maps linking
// into each map are gathered again when next asked.
void note_map_tiles_changed();

// When set, the first reuse within a scope of a map's gathered meal-tile cells is checked
// against a fresh gathering, and a difference stops the program with a message naming the
// map: the replay check runs with it, so a tile laid without a report shows at once.
extern bool g_meal_seat_verify;

// 1 when the hour lies in the night of a character of that age: up to 12 from 22 to 6,
// up to 64 from 0 to 6, older from 23 to 5.
int is_asleep_hour(int age, int hour);
// 1 at the meal hours of a party leader: 6 to 8, 12 to 14 and 18 to 21.
int is_meal_hour(int hour);

// Bedtime of a party leader (a person other than the player, not walking a planned step,
// not holding a division row): sleepiness 180, an injury or the night of his age. On a
// march the party camps (activity 3) and the turn goes on; a sleeper is kept asleep (or
// woken); away from home or without a bed he seeks lodging; otherwise he lies down below
// his bed when it is within a cell, or walks to it. 1 when it took the turn.
int go_to_sleep(int character);

// Gives every member of the leader's party the activity kind, then wakes the party again
// (activity 0) unless the leader's sleepiness is above 30, it is his night or he is injured;
// a party holding a division row is always woken. 1 when the party sleeps on, 0 when it
// was woken or the character leads no party of his own.
int set_party_activity(int kind, int leader);

// A night away from one's bed: on the world map the nearest castle or town within 48 cells
// (entered from its entrance); in an inn a free guest bed (claimed) or a free cell, where
// the party lies down and the leader pays the night once, if he has above 300 Gold (at
// most what he has); in a place the way to its inn; where there is none, the party sleeps
// where it stands.
void find_lodging(int character);

// The first of the place's buildings whose type is `type` (inns and taverns also match
// the inn-tavern, 14); 0 when none or the place row is not one.
int find_building_of_kind(int place, int type);

// A meal of a person when hunger is above 90 and either 180 or more, or a meal hour for a
// party leader. A leader other than the player, idle or resting, off the world map, eats
// in the hall on a settlement, at a tavern or at home elsewhere (not in a dungeon); 1 when
// that took the turn. Otherwise, and when none of those served, his own food; result 0.
int consider_meal(int character);

// The hall meal at the character's home settlement: the lord at seat 990, the others at
// the first free hall seat, reached through the entry cell; 1 while busy with it, 0 away
// from the home place or with no free seat.
int eat_at_hall(int character, int home_map);
// The meal at home: on the home cell when it is a seat, else at the first free, unreserved
// seat of the home map (columns 2 to 11, rows 9 to 14 in an official hall); 1 while busy
// with it, 0 away from the home place or when no seat is free.
int eat_at_home(int character);
// The paid meal (50 Gold a head) at the tavern, inn-tavern or inn of the castle or town the
// character visits, served in front of the counter; 1 while busy with it, 0 at hours 0 to
// 6, below 50 Gold, for a member of another's party, outside castles and towns, or at home.
int eat_at_tavern(int character);
// Sits down to eat: faces a table beside him, eats a free meal (served 1: by the keeper of
// the map) and, at 7 to 9, packs lunch when the shared bag has room and under 6 foods;
// ai_wait 300.
void eat_at_table(int character, int served);
// 1 when the seat cell of the building is not for the character (by building type and
// whether he owns it), else 0.
int is_seat_reserved(int interior, int cell, int character);

// Eats from his own provisions at hunger 280 (the player also below half ST): on a march
// the march Food stock, otherwise the cheapest settled food of the leader's shared bag, or
// of his own items (the player by the automatic meal option: 1 the dearest, 2 the cheapest,
// 0 the first). 1 when he ate.
int eat_own_food(int character);

// The idle walk of a party leader: keepers to their posts while on duty, otherwise to an
// idle destination (kept in `link` until reached or dropped by siege, night, a blocking
// object or a crowd); 1 while walking, 0 when he stands at it (and turns about).
int run_idle_routine(int character);

// Turns an idle character (not the player, facing not held): toward a table beside him,
// down when a chair stands beside him, else a random way.
void face_idle_direction(int character);

// Test seam: called with (character, target, mode) before every walk the routine starts.
extern void (*g_daily_walk_trace)(int character, int target, int mode);
