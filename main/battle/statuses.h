// Status counters of battle units: their ticks, the statuses traits hold, the
// regeneration of HP, MP and ST, the status particles, and the sleep roll.
#pragma once

// One frame of the unit's status counters; acting is the unit code holding the action lock
// (0 nobody), busy 1 while the unit itself is in an action or a reaction. While nobody acts
// the statuses held by traits are renewed; at each regeneration tick (nobody acting, the
// battle's cycle 0) every counter ticks by its kind, poison and sickness hurt (never below
// 1 HP), Regene, regeneration traits and home ground heal (a third in unseen battles);
// every 61 frames of an idle unit of a shown battle its statuses show their particles.
void tick_unit_statuses(int side, int slot, int acting, int busy);
// The sleep roll of an idle unit: a sleepy character (sleepiness 200 and above) may fall
// asleep (Sleep 30, sleep drops and sound 30 in a shown battle).
void roll_falling_asleep(int side, int slot);

// The kinds of the status counters.
constexpr int STATUS_KIND_NOT_TICKED = 0;
constexpr int STATUS_KIND_AILMENT = 1;
constexpr int STATUS_KIND_TWO_SIDED = 2;
int status_kind(int status);
// The value of a counter of the kind after one tick.
int tick_status_value(int kind, int value);
