// A unit's entry onto the battlefield (object type 194) and the speech cue (type 195).
#pragma once

constexpr int ENTRY_LAST_FRAME = 104;  // an entry row is freed when its frame reaches this
constexpr int SPEECH_CUE_FRAMES = 40;

// The opacity an entering unit ends at, by the look digits (the low three digits of its
// character's portrait_scale): 0 gives 255, 1 and 2 give 100, anything else 0.
int entry_opacity(int portrait_scale);

// Type 194, one frame of the entry of the unit `owner`: its wait is held at 30 on every
// call (start delay and frozen frames included); after the start delay the actor walks
// in from its start point to its cell point (slimes grow out of the cell, ghosts fade
// in), ends at the opacity of its look digits and is placed on its cell; at frame 104 the
// row is freed and the unit may speak its line against a disliked race of the other side.
void run_object_type_194(int row);
// Type 195: the speaker `owner` gets the close-up at frame 0 and says the line of quip
// event `value` to the unit whose code is in `target` at frame 8 (opening events 17 and
// 18 with poses at frames 8, 10 and 12); freed at frame 40.
void run_object_type_195(int row);
