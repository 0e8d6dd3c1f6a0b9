// Pay day and the daily and hourly upkeep of castles and towns.
#pragma once

// The pay day of days 10, 20 and 30: rebuilds the economy and the faction statistics, lets
// every castle and town collect its income, grow and be clamped, then pays every soldier
// unit. A garrison unit its place cannot pay is disbanded; an officer's unit stays unpaid.
void run_payday();
// One castle or town: income into its Gold (and 30000 / 20000 more for a place the player
// does not hold), rank progress, population growth and call-up capacity.
void collect_place_income(int place);
// One castle or town: Gold, Resource, rank progress, rank and the development values kept
// within their ranges and caps.
void clamp_place_values(int place);
// Every castle and town loses 5 Secur (0.05 shown), never below 0.
void decay_security_daily();
// Every castle and town gains 5 Resource, kept within 0..300.
void add_resource_hourly();
