// Reserves of the two sides of a battle, and the seating of reserves and summons in unit
// slots.
//
// A character waits in reserve for the current battle while its battle_join names the
// battle (millions group) and march digit (millions of march_state) is 2; its available
// soldier units (condition HP group above 0, state millions 0) wait with it while its march
// digit is 1 or 2. Candidate lists end at the first value below 1; an entered character
// becomes RESERVE_ENTERED_CHARACTER and an entered soldier unit RESERVE_ENTERED_SOLDIER.
#pragma once

constexpr int RESERVE_CHARACTER_CANDIDATES = 3000;
constexpr int RESERVE_SOLDIER_CANDIDATES = 1000;
constexpr int RESERVE_ENTERED_CHARACTER = 9999;
constexpr int RESERVE_ENTERED_SOLDIER = 99999;

// Passes of place_side_reserves: melee fighters on the front cells, ranged fighters, anyone.
constexpr int RESERVE_PASS_MELEE = 0;
constexpr int RESERVE_PASS_RANGED = 1;
constexpr int RESERVE_PASS_ANY = 2;

// Modes of enter_unit_slot.
constexpr int ENTER_SLOT_RESERVE = 0;
constexpr int ENTER_SLOT_SUMMON = 1;

// Recounts BattleRecord.reserves of the current battle.
void count_battle_reserves();
// Lets waiting reserves enter the current battle; once per battle frame (nothing while a
// unit of a shown battle holds the action lock).
void bring_in_reserves();
// Seats reserves of the side row in its free cells, front column first; free_slots is the
// number of slots 1..24 that are empty or fallen.
void place_side_reserves(int side, int free_slots);
// Seats the first listed character that fits the pass; 1 when one entered.
int enter_reserve_character(int side, int* characters, int cell, int pass);
// Seats the first listed soldier unit that fits the pass, through a temporary character;
// 1 when one entered.
int enter_reserve_soldier(int side, int* soldiers, int cell, int pass);
// Fills the candidate lists of the side row (characters: 3000 entries, soldiers: 1000),
// each ended by a 0.
void collect_reserve_candidates(int* characters, int side, int* soldiers);
// The first slot 1..24 of the side row that is empty or holds a fallen unit; -1 when none.
int find_reserve_slot(int side);
// Seats character c in the slot of the side row (mode ENTER_SLOT_*), writing back and
// freeing the fighter it replaces; cell is taken over when it holds this slot's unit.
void enter_unit_slot(int side, int slot, int c, int cell, int mode);
// The summon of the art in art_slot of the unit (unit code): a new character for the
// unit's side by the art's id (196 a darker copy of the enemy leader, 204 unit type 109,
// 205 unit type 32). Nothing when no row or no slot is free.
void summon_unit(int unit_code, int art_slot, int cell);
