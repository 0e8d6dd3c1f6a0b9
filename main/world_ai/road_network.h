// The world road network: roads as lists of world cells joining the entrances of places,
// the road step of travellers on the world map and the search over the places' neighbour
// lists that finds which roads lead from one place to another.
#pragma once

#include "state/world_ai.h"

// Road packed positions: road x 1000000 + position x 1000.
constexpr int ROAD_SCAN_POSITIONS = 198;  // positions 0..197 for the scans by cell
constexpr int ROAD_PLACE_SEARCH_DEPTH = 20;
constexpr int ROAD_SEARCH_HIT_BUDGET = 10000;
constexpr int ROAD_SEARCH_VISIT_BUDGET = 100000;  // places visited before the search settles

// The next world cell for the character travelling from `from` toward `to`, using and
// refreshing its cached road position and goal; 0 when none.
int step_on_roads(int character, int from, int to);
// road x 1000000 + position x 1000 of the first road holding the cell at positions 0..197,
// -1 when none.
int find_road_of_cell(int cell);
// Scans roads 0..399 for one holding both cells (stops after it); see road_network.cpp for
// the values left when none does.
void find_shared_road(int from, int to, int& road_a, int& pos_a, int& road_b, int& pos_b);
// The cell of `road` one position from `pos` toward goal_pos (derived from how the two
// roads meet when goal_pos is -1).
int next_road_cell(int goal_road, int goal_pos, int road, int pos);
// The g_roads cell at road packed / 1000000, position packed / 1000 % 1000 (0 when off).
int road_cell_at(int packed);
// Finds the chain of places from the place at from's road end to the one at to's road end
// and chooses the road to take (1), else 0. buffer: ROAD_SEARCH_BUFFER_INTS ints.
int search_road_network(int* buffer, int from, int to, int& road_a, int& pos_a, int& road_b, int& pos_b);
// The depth-first search over the neighbour lists: the chain with the fewest steps, the
// first found on ties, within depth 20, twice the start-goal distance, 10000 goal hits and
// 100000 places visited (the best chain found so far stands when a budget runs out).
// Branches that could only give a chain as long as the best one are not entered. Neighbour
// numbers outside 1..599 are passed over. 1 when a budget ended it, else -1.
int search_place_graph(int* buffer, int place, int goal, int depth);
// The road to take from the best chain of the buffer.
void choose_road_from_path(int* buffer, int from, int to, int& road_a, int& pos_a, int& road_b, int& pos_b);
