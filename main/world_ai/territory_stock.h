// Lords stocking the territory warehouse.
#pragma once

struct LordDecisionContext;

// The warehouse stocking step of a lord's decision frame.
void stock_territory(LordDecisionContext& context);
