// Territory economy: interiors of places, ownership, economy and faction statistics.
#pragma once

#include <cstdint>

struct PlaceEconomyRecord;

// Adds to a place's expenses: a unit's cost or a salary, negative when a unit leaves. Costs
// from a damaged data file can lie near the int's ends: the sum stops at them.
void add_place_expense(PlaceEconomyRecord& e, int64_t amount);
// A place's income less its expenses, within the int and never its lowest value (a shortfall
// is shown negated).
int place_net_income(const PlaceEconomyRecord& e);

// For every place, the list of the interiors that lie in it.
void rebuild_place_interiors();
// Repairs rulers and lords of castles and towns, copies them into their halls and barracks,
// sets the siege flags of places a running battle is fought over.
void refresh_territory_ownership();
// One castle or town: drops rulers and lords naming empty rows, fills a missing one from the
// other, disbands the garrison of a place nobody holds, hands a castle's owners to its settlements.
void repair_place_ownership(int place);
// Rebuilds g_place_economy for castles and towns and clamps the place statistics.
void recompute_territory_economy();
// Rebuilds the statistics of every ruler's force and the list of rulers.
void compute_faction_stats();
// Sets PlaceEconomyRecord.border_threat of one castle or town when a castle or town of
// another ruler is near and its ruler is disliked (affinity below 600) or at war with his.
void update_border_threat(int place);
// Adds the salaries of the residents serving a place's ruler to its expenses and counts its
// officers (job codes 16..21) and adventurers.
void tally_place_officers();
// Fills one ruler's row of g_faction_stats: members, castles, towns, units and power.
void compute_ruler_stats(int ruler);
