// Row allocators of the fixed tables, and the random target picker of the
// battle grid.
//
// No table grows or shrinks: an allocator scans its rows upward from its
// first usable row, takes the first free one, clears a fixed prefix of it and
// returns its number. Row 0 is never handed out, so 0 means the table is full
// and the caller skips its action.
#pragma once

struct ArtRecord;

// g_battle_sides rows 1 .. 301; clears ints 0 .. 39 of slots 0 .. 24.
int alloc_battle_side();
// g_battles rows 1 .. 299; clears ints 0 .. 49.
int alloc_battle();
// g_characters rows 500 .. 2999 with state 0; the row is erased whole.
int alloc_character_row();
// g_items rows 1 .. 99999 with item type 0; clears nothing (the caller fills it).
int find_free_item_row();
// g_tasks rows 1 .. 9999; clears ints 0 .. 29.
int alloc_task();
// g_map_objects rows 1 .. 79998 with code 0, else the first row of class 999
// (a row given up); clears ints 0 .. 9.
int alloc_map_object();
// g_soldier_units rows 1 .. 39999 with type_owner 0: the lowest such row, from the hint
// g_unit_free_hint; clears nothing (the caller fills it).
int find_free_unit_row();
// The row find_free_unit_row gives, with ints 0 .. 3 cleared.
int alloc_soldier_unit_row();
// g_map_effects slots 1 .. 297; clears ints 0 .. 49.
int alloc_map_effect();

// A random grid cell 0 .. 49 for an art's target, or -1 when none qualifies.
// unit is the acting unit's code (side x 10000 + slot), cell its grid cell.
int pick_battle_target(int unit, int cell, const ArtRecord* art);
