// Residents of castles and towns: the small walking figures (map objects of class 3) round a
// place's world cell, whose number follows its population, commerce, food, industry, magic
// and medicine.
//
// g_place_residents holds the slots of every area place: a slot is (kind + 1) x 1000000 +
// x x 1000 + y, the millions group 0 for a free slot, x and y the figure's pixel offset
// from the place's world cell plus 500. The table is not saved; respawn_all_residents
// brings it back in line with the figures of a loaded game.
#pragma once

#include "state/government.h"

constexpr int RESIDENT_SLOTS = PLACE_RESIDENT_SLOTS;
constexpr int RESIDENT_KINDS = 6;
constexpr int RESIDENT_KIND_COMMERCE = 1;
constexpr int RESIDENT_KIND_FOOD = 2;
constexpr int RESIDENT_KIND_INDUSTRY = 3;
constexpr int RESIDENT_KIND_MAGIC = 4;
constexpr int RESIDENT_KIND_MEDICINE = 5;
constexpr int RESIDENT_MAX_PER_CALL = 6;
constexpr int RESIDENT_TRIES = 10000;
constexpr int RESIDENT_OUTER_RING_RANK = 5;

// The number of figures a kind of resident aims at: the value (Popul, or the development
// value in hundredths) / 1500 + 1. 0 for a kind outside 0 .. 5 or a place outside the table.
int resident_target(int place, int kind);

// Lays the slot positions out round `cell` (the place's world cell): four jittered points
// for each usable neighbour cell (the eight around it; from rank 5 also the sixteen of the
// outer ring), in a fixed order. A neighbour is usable when it lies on the world map, in
// the same row band (no wrap over the left or right edge) and its terrain kind is 1, 2, 3,
// 4 or 17. Slots keep their taken marks. Returns the number of slots laid out (0 .. 96).
int lay_out_resident_slots(int place, int cell);

// Creates a castle's or town's residents afresh: clears its slots and its figures on the
// world map, lays the slots out and makes the figures of every kind.
void spawn_place_residents(int place);

// Gives a place the figures its values ask for beyond those it has (at most six more of
// each kind a call); figures above a fallen target are kept.
void top_up_place_residents(int place);

// top_up_place_residents for every castle and town (rows 50 .. 299), after first bringing
// the slots of any place whose figures do not match its table (a loaded game) in line.
void respawn_all_residents();

// Makes up to n (kept within 1 .. 6) figures of the kind on free slots below last_slot + 1:
// random slots first (up to 10000 tries), then the first free slots upward.
void spawn_residents_of_kind(int place, int cell, int last_slot, int n, int kind);

// One figure on the slot (x and y are its offsets plus 500) standing on the place's world
// cell. Nothing, and the slot stays free, when no map object row is free.
void create_resident_walker(int x, int place, int cell, int slot, int y, int kind);
