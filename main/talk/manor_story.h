// The haunted manor (area maps 304 and 305): the ghost's warning, its comment on the key
// item, and the ghost lord who asks to be defeated. Each scene runs modally when due and
// records itself in the story flags.
#pragma once

// Map 304, cell 3473 or 3474, once: a ghost fades in on 3281, warns, vanishes.
void warn_manor_intruder();
// Map 305 with an unlocked item of type 238 held, once: a ghost two rows below comments.
void greet_key_bearer();
// Map 304, cell 741, until won: the ghost lord's lines and a battle without escape.
void challenge_manor_ghost();
