// One hour of development work on a castle or town: pay, raise the value, report, grow.
#pragma once

constexpr int DEVELOPMENT_GOLD_COST = 5000;      // work codes 1..5
constexpr int DEVELOPMENT_GOLD_COST_LOW = 2500;  // work codes 6..8
constexpr int DEVELOPMENT_RESOURCE_COST = 50;
constexpr int DEVELOPMENT_SECURITY_CAP = 3000;
constexpr int TRAIT_THRIFTY_DEVELOPER = 41;  // pays 70 % of the Gold
constexpr int TRAIT_DEVELOPER = 42;          // a better gain on every work

// Work codes carried in the thousands group of CharacterRecord.activity.
constexpr int WORK_COMMERCE = 1;
constexpr int WORK_SECURITY = 6;
constexpr int WORK_SOLDIER_LEVEL = 7;
constexpr int WORK_REPAIR = 8;

// The place value a work code raises (hundredths; THp whole) and its cap (Secur: 3000); 0 for a
// place outside 1..599 or a code outside 1..8.
int development_value(int place, int work);
int development_value_cap(int place, int work);
// Gold one hour of work code work costs a worker (trait 41 pays 70 %); 0 for a code outside 1..8.
int development_gold_cost(int worker, int work);

// One paid hour of the worker's work code at the castle or town he stands in. An unpaid hour
// aborts his development mission and keeps the code; any other place leaves everything alone.
void apply_development_work(int worker);
