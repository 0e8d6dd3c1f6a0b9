// The lords' decisions on their home place: development orders, purchases for the territory
// store, promotion and training of the garrison, raising new garrison units by class quotas,
// and the daily orders to subordinates (patrol, summons, fugitive hunt).
#pragma once

#include "world_ai/lord_decisions.h"

// Mode 0 the general order (repair, Security, the other kinds by priority), mode 1 repair and
// training only.
void decide_development(int mode, LordDecisionContext& context);
// Gives development work of kind 0 .. 7 when Gold and the kind's limit allow; 1 when given.
int order_development_kind(LordDecisionContext& context, int kind);

// At 9 o'clock: buys the staple item types for the territory store.
void decide_store_purchases(LordDecisionContext& context);
// Buys items of the type up to its limit (3, 10 or 30 unlocked copies in the store).
void buy_store_item_type(int item_type, LordDecisionContext& context);

// At 9 o'clock: promotes and trains the garrison units of the home place.
void decide_unit_upgrades(LordDecisionContext& context);

// The working record of decide_unit_raising: the units of classes 0 .. 3 the home place and
// its people hold, and the chosen type of each of the nine unit lines (0 none).
constexpr int UNIT_LINE_COUNT = 9;
constexpr int UNIT_CLASS_COUNT = 4;
struct UnitRaisePlan {
    int class_counts[UNIT_CLASS_COUNT];
    int line_types[UNIT_LINE_COUNT];
};

// Raises new garrison units by the class quotas when every gate passes.
void decide_unit_raising(LordDecisionContext& context);
// Chooses the nine line types of the plan for the place.
void choose_unit_lines(UnitRaisePlan& plan, int place);
// Raises one unit of the class: 1 raised, 0 not raised, 2 stop raising.
int raise_unit_of_class(UnitRaisePlan& plan, LordDecisionContext& context, int unit_class);

// At 9 o'clock: a patrol, a summons and a fugitive hunt.
void give_daily_orders(LordDecisionContext& context);
void order_patrol(LordDecisionContext& context);
void order_summons(LordDecisionContext& context);
void order_fugitive_arrest(LordDecisionContext& context);
// A lord of the same or an allied force within 200 cells, chosen at random; 0 none.
int pick_summons_target(const LordDecisionContext& context);
// A castle or town within 128 cells other than home, chosen at random; 0 when fewer than two.
int pick_nearby_place(const LordDecisionContext& context);
