// Daily and hourly upkeep of the territories: Security, pay day, Resource.
#pragma once

// every castle and town loses 5 Security; nothing yet.
void decay_security_daily();
// the pay day of days 10, 20 and 30 (income and salaries); nothing yet.
void run_payday();
// every castle and town gains 5 Resource, at most 300; nothing yet.
void add_resource_hourly();
