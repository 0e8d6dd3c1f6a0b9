#include "world_ai/territory_stock.h"

// PLACEHOLDER: stock_territory of the warehouse stocking; stocks nothing yet.
void stock_territory(LordDecisionContext& context) { (void)context; }
