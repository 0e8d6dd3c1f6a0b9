// The registered characters screens: the list of the 100 registry slots (to browse them or
// to choose a protagonist) and the registered sheet of one slot, which shows the character
// as a new game gets it and lets an editor-made one have its starting level, picture and
// lines changed, or deletes any registered character.
#pragma once

#include "state/characters.h"

constexpr int REGISTRY_LIST_COLUMN = 25;  // entries per column of the list

// Fills names[0 .. 100] (32 bytes each) and flags[0 .. 100] from the slot files: the name is
// the slot's bkdata01.dat, the flag 1 when its bkdata02.dat marks an editor-made character.
// Index 0 and slots whose files are missing keep dashes and 0; the missing files are
// reported in one notice.
void load_registered_list(char (*names)[NAME_BYTES], int* flags);

// The list cursor (entry 0 .. 99) after a step: dy -1 / +1 within the column (wrapping),
// dx -1 / +1 to the next column (the first and last columns wrap into each other).
int move_registered_list_cursor(int entry, int dx, int dy);

// Commands of the registered sheet, in cursor order.
constexpr int SHEET_COMMAND_LEVEL = 0;
constexpr int SHEET_COMMAND_PICTURE = 1;
constexpr int SHEET_COMMAND_LINES = 2;
constexpr int SHEET_COMMAND_SAVE = 99;
constexpr int SHEET_COMMAND_DELETE = 100;
// The sheet command after a step up (-1) or down (+1) through 0, 1, 2, 99, 100, wrapping.
int move_registered_sheet_cursor(int command, int dy);

// The registered sheet of slot 1 .. 100 in SCRATCH_CHARACTER; the row, its item rows and its
// sprite handles are always released when it closes.
void show_registered_character_sheet(int slot);

// Name tables of the sheet (30 entries each, "－－－" where a number has no name).
const char* registered_job_name(int job);
const char* registered_speech_name(int speech_type);
const char* registered_growth_name(int growth_type);
const char* registered_condition_name(int resist_kind);
