// Inns, beds and sleep: the player's stay at an inn and in his own bed, the guest-bed
// search and inn price that other characters use too, and the hourly recovery of sleepers.
#pragma once

constexpr int BED_SUBTYPE_GUEST = 4;  // guest beds of inns (thousands group of the object code)
constexpr int INN_PRICE_PER_HEAD = 50;
constexpr int SLEEP_MODE_INN = 0;      // asleep at an inn (activity 3)
constexpr int SLEEP_MODE_RESTING = 1;  // resting (activity 4)
constexpr int SLEEP_MODE_BED = 2;      // asleep in a bed (activity 5)
constexpr int REST_POINTS_MAX = 999;

// The player's party stays at the innkeeper's inn: the price, the question, the hours, the
// payment to the innkeeper, the party put below a free guest bed and the hours passed.
// 1 when the party slept, 0 when not (short of Gold, declined, cancelled, or no free guest
// bed on the inn's map: that is refused before anything is paid).
int stay_at_inn(int innkeeper);

// The first guest bed (map-object rows 1 .. 79999) that is free or taken by owner and lies
// on map: kind 1 an area map (its own map or a map whose parent place is map), kind 2 an
// interior (its own map or a map whose parent interior is map); 0 for kind 0 or none. A bed
// taken by another leader is free again once he has left the bed's map.
int find_free_bed(int owner, int map, int kind);

// While one of these lives (the world tick holds one), find_free_bed gathers the guest-bed
// rows once and searches only them: every traveller looking for a bed in the same tick would
// otherwise scan the whole object table, and nothing makes a bed during a tick. The rows are
// still checked one by one, so a bed given up meanwhile is never handed out.
struct GuestBedScope {
    GuestBedScope();
    ~GuestBedScope();
    GuestBedScope(const GuestBedScope&) = delete;
    GuestBedScope& operator=(const GuestBedScope&) = delete;
};

// (filled slots of the leader's party row + 1) x 50 Gold.
int calc_inn_price(int leader);

// The player sleeps in his own bed object: hours, the party marked asleep, the sleeper below
// the bed, the hours passed. 1 when slept, 0 when cancelled or the bed is not a map object.
int sleep_in_bed(int sleeper, int bed);

// One hour of recovery of a character: mode 0 asleep at an inn, 1 resting, 2 asleep in a
// bed. HP, MP and ST come back by a rate of the leader's whereabouts, sleepiness falls, rest
// points (asleep) or Vit (resting) heal Injury; at an inn hunger is reset.
void apply_sleep_recovery(int character, int mode);
