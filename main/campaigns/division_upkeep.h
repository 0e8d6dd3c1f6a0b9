// Hourly upkeep of soldier units (recovery, hunger, sleep, meals, desertion, death, wages)
// and of the promises of units to divisions.
#pragma once

// The hourly pass over every soldier unit, run at the start of each game hour.
void update_soldier_units_hourly();
// One meal for a unit with a character owner: a mercenary feeds himself; others eat from the
// owner's Food stock or the cheapest settled food of his shared bag, or go hungry. told is the
// pass's report flag (1 a meal announced, 2 hunger reported), updated.
void feed_soldier_unit(int& told, int unit);
// Clears the promise of every unit whose leader no longer holds a task of kind 180 .. 189.
void clear_stale_division_links();
