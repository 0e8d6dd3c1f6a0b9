// Life simulation: every character's timers on the game clock (needs, statuses,
// resting, hourly and daily upkeep, salaries and allowances).
#pragma once

// Hours of the absence limit: a post is too far at these distances in cells.
constexpr int POST_RANGE_OFFICER = 300;
constexpr int POST_RANGE_SOLDIER = 150;
constexpr int ALLOWANCE_GOLD = 1500;
constexpr int GOLD_FLOOR = 500;

// Once per world tick.
void simulate_characters_step();
// The 31-tick needs step; 1 when a food effect has just ended.
int apply_needs_effects(int character);
// The 121-tick status step.
void tick_status_effects(int character);
// The 121-tick rest step.
void rest_in_place(int character);
// The hourly needs and work step.
void update_needs_hourly(int character);
// The daily step.
void daily_character_upkeep(int character);
// The daily war count of a monarch (status slot 29).
void count_war_days(int monarch);
// Gold per pay day by rank.
int get_salary(int character);
// Pays the character's salary from the Gold of its home territory.
void pay_salary(int character);
// The allowance of trait 79 and the Gold floor of characters other than the player.
void pay_allowance(int character);
