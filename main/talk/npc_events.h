// Scenes between two characters played out on the map over a few seconds: a recruiter's
// visit, an envoy's visit and a robber-hunter's intimidation. Each scene is one row of
// g_npc_events (state/talk.h); its participants carry the row in the millions group of
// their event link while it runs.
#pragma once

// Ticks after which the scene rows end.
constexpr int RECRUIT_VISIT_END_TICK = 60;  // steps at ticks 0 .. 59
constexpr int ENVOY_VISIT_END_TICK = 160;   // steps at ticks 0 .. 159
constexpr int INTIMIDATION_END_TICK = 161;  // steps at ticks 0 .. 160

// Test seam: told of every line a scene says (situation, or -1 for a fixed text), before
// the bubble is made; nullptr by default.
extern void (*g_npc_event_line_trace)(int speaker, int listener, int situation);

// The first free row 1 .. 499 with ints 0 .. 19 cleared (ints 20, 21 untouched), or 0 when
// every row is running (no scene is made then).
int alloc_npc_event();

// One world tick: steps every running row 1 .. 499 by its type (rows of other types are left
// alone), then runs the scripted-event check once.
void tick_npc_events();

// One step of a row of that type. A row whose participant [0] or [1] has been erased (or
// whose row was taken by someone else after the scene started) ends at once with every
// link it set cleared.
void step_recruitment_visit(int row);
void step_envoy_visit(int row);
void step_intimidation(int row);

// Sets (row above 0) or clears (row 0) the event link of every participant of the row;
// ids of 0 and below and outside the character table are skipped. Clearing leaves a link
// that names another row as it is.
void link_npc_event_participants(int row, int linked);
