#include "government/territory_upkeep.h"

// Weak bodies: the owning code's own definitions replace them at link time.

// PLACEHOLDER: every castle and town loses 5 Security; nothing yet.
void decay_security_daily() {}

// PLACEHOLDER: the pay day of days 10, 20 and 30 (income and salaries); nothing yet.
void run_payday() {}

// PLACEHOLDER: every castle and town gains 5 Resource, at most 300; nothing yet.
void add_resource_hourly() {}
