// Speech bubbles over the characters of the map views and the party panel, and the
// confirmation wait that keeps the field drawn while the player reads one.
//
// The rows live in g_speech_bubbles / g_speech_bubble_texts (state/talk.h); row 0 is never
// used, so a caller that got no bubble (row 0) may pass it on: the helpers below ignore it
// and its lifetime reads as 0, which makes the following wait last one frame.
#pragma once

// Shows a bubble of the speaker (an id 1..2999) toward the listener (an id, or 0): the
// literal text (name, "@n「", text, "」") when line_id is -1, else the composed line of
// that speech situation (text is then ignored, callers pass "0"). balloon_kind (0 plain,
// 1 shout) is used for literal lines only. on_panel 1 puts it over the party status boxes
// even when the speaker has a walker. Returns the row 1..99, or 0 when no bubble is shown
// (speaker farther than 1024 px or on another map, already saying this composed line, no
// free row, or a panel bubble for someone outside member slots 0..5 of the player's party).
// Also leaves the speaker's name in the "@m" text and his form of address in "@k".
int add_speech_bubble(int speaker, int listener, const char* text, int balloon_kind, int line_id,
                      int on_panel);

// The random source of the spread that moves live bubbles out of a new one's way (uniform
// 0 .. max_value, like GetRand): a source of its own, so that the bubbles on the screen never
// change the game's random draws. A test seam.
extern int (*g_bubble_spread_rand)(int max_value);

// Draws and ages every live bubble whose panel flag equals on_panel, in view (BUBBLE_VIEW_*
// of state/talk.h). The map scene calls it with 0 and its map view, the party status boxes
// with 1 and BUBBLE_VIEW_PANEL.
void tick_speech_bubbles(int on_panel, int view);
// Draws (when its age is above 0 and its point is on the screen) and ages one row; the row
// is freed when its age reaches its lifetime. Rows outside 1..99 are ignored.
void tick_speech_bubble(int view, int row);

// Runs the field scene (map, bubbles, party boxes, player panel, minimap) for up to
// max_frames frames (at least one) or until the player confirms: 1 on a confirm (a bubble
// row above 0 is then moved on to its last three frames), 2 when the frames ran out, -1
// when the program is quitting.
int wait_for_confirm(int max_frames, int bubble);

// Writes to a row handed out by add_speech_bubble; every one does nothing for row 0 (no
// bubble) or a row outside 1..99.
// The lifetime of the row, 0 for row 0: the frames to pass to wait_for_confirm.
int speech_bubble_lifetime(int row);
// Sets the age (below 0 delays the bubble by that many frames).
void set_speech_bubble_age(int row, int age);
// Sets the lifetime in frames.
void set_speech_bubble_lifetime(int row, int lifetime);
// Frees the row at once.
void remove_speech_bubble(int row);
