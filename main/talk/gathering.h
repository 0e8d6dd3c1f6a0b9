// Gathering and mining at resource points, and the party skill test behind them.
//
// A resource point is the resource word of a map cell: item type x 1000000 + stock x 1000
// + other digits. Its item type's recipe decides the work: material class 2 or 4 makes it
// a mine (mining skill, trait 117), any other class a gathering point (gathering skill,
// trait 116). Its rarity R sets the skill a party needs.
#pragma once

constexpr int TRAIT_GATHERER = 116;
constexpr int TRAIT_MINER = 117;
constexpr int SKILL_PRACTICE_LIMIT = 50000;  // no practice from this skill value
constexpr int SE_GATHERED = 97;
constexpr int SE_MINED = 120;

// 1 when the item type's recipe makes its resource points mines.
bool is_mining_resource(int item_type);

// 1 when the leader's party may work the resource point of the cell (map kind 0 world,
// 1 area map, 2 interior): always for rarity below 3, else when a living member's
// gathering (mining) level, + 10 with trait 116 (117), reaches 5 x R. 0 for a cell off its
// map or a point whose item type is no type row.
int check_party_skill(int map, int kind, int cell, int leader);

// The leader's party works the resource point: each living member, in slot order, scores
// Int / 2 + his level (+ 10 with the trait, which sets the party's trait flag), makes
// progress toward the trait, practises, and rolls for a piece and, with the flag or a score
// of 10 x R, for a second. At least 1 piece, 2 with the flag, at most what the shared bag
// holds; they go unsettled into the leader's shared bag (SE 97 or 120 and
// "…を…個入手しました" for the player's party) and the point's stock becomes 0. A full bag
// refuses ("共有袋に空きがありません。") before anything is practised. Returns the pieces
// made; 0 when the party does not qualify, the bag is full or the point has no stock.
int gather_items(int leader, int map, int cell, int kind);
