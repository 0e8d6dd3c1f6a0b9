// Passing time and rest: running the world for game hours without control, the rest
// command and the renewal of gathering points.
#pragma once

constexpr int TICKS_PER_GAME_HOUR = 1860;
constexpr int PASS_TIME_FRAME_PERIOD = 311;  // one dimmed field frame every 311 world ticks
constexpr int HOURS_MENU_ENTRIES = 30;       // 24 hour entries and 6 hidden ones
constexpr int MAX_REST_HOURS = 24;

// Runs the world for hours game hours at full speed, showing a dimmed frozen field frame
// every 311 ticks. A cancelled frame asks "中断しますか？" when the current hour ends.
// Returns 1 when the player broke off (or broke off and an event then stopped the hours),
// else 0; 0 at once on a quit request. Nothing for hours below 1. g_time_skipping and
// g_stop_pass_time are 0 on every return.
int pass_time(int hours);

// The hours menu: 1 .. 24 hours, or 0 when cancelled.
int choose_hours(const char* title);

// The field rest command: the player's party leader asks for the hours and the party
// rests them (members carry the resting mark meanwhile). 1 when the party rested, else 0.
int take_rest();

// Makes every gathering point of the world map and of area maps 50 .. 599 available again.
void refresh_resource_points();
