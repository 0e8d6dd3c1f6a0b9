// World population: the people, posts and garrisons a new game starts with.
//
// A new world holds its castles, towns and buildings and a few hundred fixed characters;
// populate_world fills the empty posts with generated people (rows 500 and up) and places
// the protagonist (row 1) and the registered characters into posts that match their jobs.
#pragma once

// Placement categories of place_special_characters and the searches; each stands for one
// job code (POPULATION_CATEGORY_JOBS).
constexpr int CATEGORY_MONARCH = 0;
constexpr int CATEGORY_CORPS_LEADER = 1;
constexpr int CATEGORY_CASTLE_LORD = 2;
constexpr int CATEGORY_LORD = 3;
constexpr int CATEGORY_OFFICER = 4;
constexpr int CATEGORY_SOLDIER = 5;
constexpr int CATEGORY_ADVENTURER = 6;
constexpr int CATEGORY_FIRST_KEEPER = 7;  // 7 .. 14: keepers of kinds 0 .. 7
constexpr int CATEGORY_LAST = 14;
constexpr int POPULATION_CATEGORY_JOBS[CATEGORY_LAST + 1] = {19, 18, 17, 16, 20, 21, 1, 2,
                                                             3,  4,  5,  6,  9,  15, 0};

// Keeper kinds of install_building_keeper (category - 7) and the job each gives.
constexpr int KEEPER_KIND_COUNT = 8;
constexpr int KEEPER_KIND_JOBS[KEEPER_KIND_COUNT] = {2, 3, 4, 5, 6, 9, 15, 0};
constexpr int KEEPER_KINDS_WITH_STOCK = 6;  // kinds 0 .. 5 keep a shop

// The building types (PlaceRecord.building_kind of an interior) the population reads.
constexpr int BUILDING_TYPE_HOUSE = 0;
constexpr int BUILDING_TYPE_ARMS = 1;
constexpr int BUILDING_TYPE_APOTHECARY = 2;
constexpr int BUILDING_TYPE_MAGIC = 3;
constexpr int BUILDING_TYPE_STORE = 4;
constexpr int BUILDING_TYPE_INN = 5;
constexpr int BUILDING_TYPE_TAVERN = 6;
constexpr int BUILDING_TYPE_HALL = 8;
constexpr int BUILDING_TYPE_TRAINING = 10;
constexpr int BUILDING_TYPE_BARRACKS = 11;
constexpr int BUILDING_TYPE_INN_TAVERN = 14;
constexpr int HOUSEHOLD_FAMILY = 15;          // PlaceRecord.household of a family house
constexpr int PROTAGONIST_KEEPER_CELL = 463;  // the protagonist keeper's cell in his building

// Zeroes the protagonist's relations both ways, then fills every castle and town with a
// lord (or monarch), officers, adventurers and a garrison, gives every top-level building
// its keeper (with a spouse and a child in family houses) and places the protagonist and
// the registered characters. Runs once per new game with the protagonist in row 1.
void populate_world();

// Makes the character (0: a new one) lord of a castle or town, or its monarch when it has
// no ruler; sets the place's Gold, seats the lord, rebuilds the garrison and counts him
// as an officer. Nothing for a row that is no castle or town 50 .. 299.
void install_place_lord(int character, int place);
// Makes the character (0: a new officer or soldier) an officer serving the place's lord,
// lodged in its hall, barracks or settlement.
void install_officer(int character, int place);
// Lodges the character (0: a new adventurer) in the place's first tavern.
void install_adventurer(int character, int place);
// Makes the character (0: a new one; 1: the protagonist, at cell 463) keeper of the
// building; keeper kinds 0 .. 5 get their shop stocked, keepers older than 24 of a family
// house (other than the protagonist) a spouse and a child. Nothing for a bad building or
// kind.
void install_building_keeper(int character, int building, int keeper_kind);
// A spouse of the other sex (at the building's second seat) and a child (third seat) for
// the keeper of a family house.
void create_keeper_family(int owner, int building);
// Deletes the garrison units of a castle or town and creates the garrison of its tier
// (rank, plus 1 for a castle) at the place's soldier level.
void rebuild_place_garrison(int place);
// One garrison unit of the place in full condition; returns its row, 0 when the table is
// full or the unit type or place is out of range.
int add_garrison_unit(int unit_type, int place, int level);
// Places the protagonist and the registered characters of one category (0 .. 14).
void place_special_characters(int category);
// The castle or town other than `place` nearest to it that can take a character of the
// category (0 .. 5); castles win over towns for categories 0 .. 2. 0 when none.
int find_place_for_category(int place, int category);
// Turns the character into an adventurer lodged at the first seat of the place's first
// tavern.
void make_tavern_adventurer(int place, int character);
// The free top-level building outside `place` nearest to it whose type fits the keeper
// category (7 .. 14); 0 when none.
int find_building_for_category(int category, int place);
// Moves generated officers, soldiers and adventurers out of places holding more than 10.
void spread_crowded_characters();
// Moves the character to the nearest other castle or town with room: mode 0 an officer or
// soldier (place with a ruler and lord and at most 9 officers), mode 1 an adventurer (at
// most 9 adventurers). Nothing when none has room.
void move_to_place_with_room(int character, int place, int mode);
