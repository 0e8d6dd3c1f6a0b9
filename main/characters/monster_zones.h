// Monster zones: the wild populations of the world regions and area places, the random
// encounters they give walking party leaders, and their thinning and regrowth.
#pragma once

constexpr int DANGER_REGION_SIZE = 32;      // world cells a side
constexpr int DANGER_REGIONS_PER_ROW = 32;  // regions in a row of the world
constexpr int ENCOUNTER_BUDGET = 600;       // each monster made costs 100
constexpr int MONSTER_COST = 100;
constexpr int ENCOUNTER_ATTEMPTS = 10;
constexpr int FORCED_FIRST_ROLL = 49999;  // beats every GetRand(20000)
constexpr int FORCE_ENCOUNTER_STATUS = 99;
constexpr int DEV_SWITCH_ENEMY = 21;  // 1 stops unforced encounters, 2 those of the player's party
constexpr int GHOST_AFFINITY_TRAIT = 176;
constexpr int WORLD_REGION_MONSTER_CAP = 30;
constexpr int PLACE_MONSTER_CAP = 10;
constexpr int WORLD_REGION_REST_DAYS = 3;
constexpr int PLACE_REST_DAYS = 15;
constexpr int WANDERER_CAP = 3;
constexpr int THINNED_SECURITY_GAIN = 25;  // Security x 100
constexpr int SECURITY_CAP = 3000;

// 1 when monsters live at the location (a world cell, or an area-map cell without a link),
// else 0. For a world cell region, population_row and terrain are written; for an area-map
// cell population_row and terrain only; a linked cell or interior writes nothing.
int get_monster_zone(int location, int& region, int& population_row, int& terrain);

// The world region of a world cell (0 .. 735).
int world_region_of_cell(int cell);

// Rolls for a random encounter after party leader character finished a step (forced 1: the
// developer hot-key). Makes up to six monsters of the zone's population into one party and
// hands it to start_encounter_battle; a wiped-out player's party ends in the game over.
void roll_random_encounter(int character, int forced);

// After an encounter won by side 0: the zone of character loses one monster (a world region
// at 0 pauses 3 days and its first castle or town gains 25 Security; a place at 0 pauses 15
// days); quests are re-evaluated when the character is in the player's party.
void thin_zone_monsters(int character);

// On the first tick of a day: the pauses count down and the populations grow back (world
// regions by 1 up to 30, area places about every other day up to 10, wanderers up to 3).
void regrow_monster_populations();
