// The per-frame run of the battle object table: the layers, the depth-sorted
// actors, the dispatch by object type, and the steps every type handler shares.
#pragma once

struct BattleObjectRecord;

// Runs every live row (type above 0) of the layer that has not run this frame
// (ran 0), in row order from 1 to 2999. Layer 1 first clears ran on every row and
// repeats the scan while the previous scan ran a row, 10 scans at most; other
// layers are scanned once. Row 0 is the full table's sink and never runs.
void run_object_layer(int layer);

// Runs layer 0 back to front: the first 200 live layer-0 rows, each at most once and
// only while it has not run this frame, in ascending y as collected (the lower row
// first on equal y). A row created during the run waits for the next frame.
void run_layer0_by_depth();

// One row's run: the handler of its type, re-reading the type between the ranges
// 1 .. 99, 100 .. 199 and 200 and up; then the draw brightness back to white and ran
// set while the row is still live. Rows outside 1 .. 2999 are not run.
void run_object(int row);
// Test seam: when set, called with the row at the start of every run_object of a live row.
extern void (*g_object_run_trace)(int row);

void dispatch_object_types_1_99(int row);
// Type 160 (vanishing row) is handled here: it counts its frame while not frozen
// and is freed once the frame is above 2.
void dispatch_object_types_100_199(int row);
void dispatch_object_types_200_237(int row);

// ---------------------------------------------------------------- the handler contract
// A negative frame is a start delay: counts it up (while not frozen) and returns
// true, the handler doing nothing else this frame.
bool wait_object_delay(BattleObjectRecord& o);
// Plays the row's sound (1 .. 132) when the frame is 0 and the row is not frozen.
void play_object_sound(const BattleObjectRecord& o);
// The end of a run: frame + 1 unless frozen, then the row is freed once its frame
// has reached its lifetime.
void end_object_frame(BattleObjectRecord& o);

// A row of a type that has no handler. The action object of its owner (the unit's
// action_object) stands in for the art's script: it holds the unit (wait_counter
// 30), resolves the art once with execute_art at frame 20, releases the unit
// (action_done 1, chain window and ring cleared) and frees itself. Any other such
// row counts its frames and ends at its lifetime.
void run_unhandled_object(int row);

// The draw brightness from a RRRGGGBBB colour.
void set_object_brightness(int colour);
