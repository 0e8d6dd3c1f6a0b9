// Status counters of battle units: their ticks and the sleep roll.
#pragma once

// One frame of the unit's status counters; acting is the unit code holding the action lock
// (0 nobody), busy 1 while the unit itself is in an action or a reaction.
void tick_unit_statuses(int side, int slot, int acting, int busy);
// The sleep roll of an idle unit.
void roll_falling_asleep(int side, int slot);
