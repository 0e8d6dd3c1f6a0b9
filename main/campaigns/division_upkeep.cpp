#include "campaigns/division_upkeep.h"

// Weak bodies: the owning code's own definitions replace them at link time.

// PLACEHOLDER: the hourly update of all soldier units (recovery, needs, meals, desertion, wages); nothing yet.
void update_soldier_units_hourly() {}

// PLACEHOLDER: clears the division links of soldier units whose leader has no division task; nothing yet.
void clear_stale_division_links() {}
