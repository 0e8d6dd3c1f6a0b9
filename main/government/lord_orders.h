// Lords and territory grants: which castles and towns each order may name, the lord's
// appointment, dismissal, confiscation and resignation, grants, returns and seat moves,
// the territory counts and the policy a superior sets for a lord.
#pragma once

// Filters of the place chooser (order kinds).
constexpr int TERRITORY_PICK_APPOINT = 0;
constexpr int TERRITORY_PICK_DISMISS = 1;
constexpr int TERRITORY_PICK_GRANT = 2;
constexpr int TERRITORY_PICK_RETURN = 3;
constexpr int TERRITORY_PICK_CONFISCATE = 4;
constexpr int TERRITORY_PICK_MOVE = 5;
constexpr int TERRITORY_PICK_ADVICE = 6;
constexpr int TERRITORY_PICK_POLICY = 7;

// Kinds of apply_lord_appointment.
constexpr int LORD_ORDER_APPOINT = 0;
constexpr int LORD_ORDER_DISMISS = 1;
constexpr int LORD_ORDER_DIRECT_RULE = 2;
constexpr int LORD_ORDER_RESIGN = 3;

// Kinds of apply_territory_transfer.
constexpr int TRANSFER_GRANT = 0;
constexpr int TRANSFER_RETURN = 1;
constexpr int TRANSFER_MOVE_SEAT = 2;

// Lord policies (hundreds digit of policy_state).
constexpr int POLICY_DOMESTIC = 0;
constexpr int POLICY_ARMAMENT = 1;
constexpr int POLICY_WAR = 2;
constexpr int POLICY_HOLD_DAYS = 9;

// Slots of count_faction_territories.
constexpr int TERRITORY_COUNT_SLOTS = 10;
constexpr int TERRITORY_COUNT_JURISDICTION = 0;
constexpr int TERRITORY_COUNT_UNASSIGNED = 1;
constexpr int TERRITORY_COUNT_FORCE = 2;

// 1 when castle or town `place` may be named by `character` in an order of kind `order_kind`,
// `excluded` a place that may not be chosen (0 none); 0 greyed. Places outside rows 50..299
// or of other kinds are never pickable.
int is_territory_pickable(int character, int excluded, int order_kind, int place);
// Appoints, dismisses, confiscates or accepts a resignation (LORD_ORDER_*).
void apply_lord_appointment(int kind, int giver, int character, int place, int requested);
// Grants, returns or moves a seat (TRANSFER_*).
void apply_territory_transfer(int giver, int character, int place, int kind, int requested);
// Jurisdiction, unassigned and force-wide castle and town counts of rows 50..249.
void count_faction_territories(int counts[TERRITORY_COUNT_SLOTS], int character);
// The policy a superior chooses for the lord of `place`: the policy digit, a hold of 9 days
// and the target cleared. Nothing when the place has no lord.
void set_lord_policy(int place, int policy);
