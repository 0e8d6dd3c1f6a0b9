// A unit's entry onto the battlefield (object type 194) and the speech cue (type 195).
#pragma once

// Type 194: after its start delay brings the actor of the unit `owner` onto its grid cell.
void run_object_type_194(int row);
// Type 195: the speech cue of the unit `owner`; frees itself after 40 frames.
void run_object_type_195(int row);
