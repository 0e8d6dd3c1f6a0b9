#include "government/territory_economy.h"

// PLACEHOLDER: rebuilding the interior lists of places (territory economy).
void rebuild_place_interiors() {}

// PLACEHOLDER: the territory ownership refresh (territory economy).
void refresh_territory_ownership() {}

// PLACEHOLDER: the economy rebuild of castles and towns (territory economy).
void recompute_territory_economy() {}

// PLACEHOLDER: the faction statistics (territory economy).
void compute_faction_stats() {}
