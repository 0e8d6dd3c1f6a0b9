// Claiming rows of the battle object table. Creators fill a claimed row
// themselves (at least type, layer, frame and lifetime).
#pragma once

// The first free row from 1 up, every field cleared. When rows 1 .. 2999 are
// all in use the window caption becomes "over" and 0 is returned: row 0 is the
// sink that creators then fill, and the runtime never runs or draws it.
int alloc_battle_object();

// The row alloc_battle_object takes next, left as it is: the lowest free row, 0 when the
// table is full. A spawner that makes several rows takes them upward from here.
int next_free_battle_object();

// A new row holding a copy of every field of source (ran and frozen included),
// so a clone of a row that has run this frame waits for the next frame.
// 0 when the table is full (row 0 receives the copy); a source outside
// 0 .. 2999 gives a cleared row.
int clone_battle_object(int source);

// 1 when row names a live row 1 .. 2999 (type above 0); row 0, the sink, never counts.
bool is_live_battle_object(int row);
