// Aides: lending vassals to other lords, calling them back, sending them back, recommending
// a vassal to one's own lord and petitioning to become a lord's direct vassal.
#pragma once

// Kinds of apply_aide_order.
constexpr int AIDE_ORDER_DISPATCH = 0;
constexpr int AIDE_ORDER_RECALL = 1;
constexpr int AIDE_ORDER_RETURN = 2;
constexpr int AIDE_ORDER_RECOMMEND = 3;
constexpr int AIDE_ORDER_PETITION = 4;

// Kinds of the aide candidate lists.
constexpr int AIDE_PICK_LEND = 0;
constexpr int AIDE_PICK_HOST = 1;
constexpr int AIDE_PICK_RECALL = 2;
constexpr int AIDE_PICK_RETURN = 3;
constexpr int AIDE_PICK_FOR_HOST = 4;
constexpr int AIDE_PICK_SUCCESSOR = 5;

// Slots of count_subordinates.
constexpr int SUBORDINATES_ALL = 0;     // 配下: master is the lord
constexpr int SUBORDINATES_DIRECT = 1;  // 直臣: of those, not lent
constexpr int SUBORDINATES_LENT = 2;    // 与力: lent out by the lord

// 1 when character i belongs in list `kind` of lord c (a: the second character the kind
// compares with); *greyed is set to 1 when he is listed but cannot be chosen.
int is_aide_candidate(int c, int kind, int a, int i, int* greyed);
// Fills the three counts of lord c.
void count_subordinates(int counts[3], int c);
// Carries out an aide order (AIDE_ORDER_*). requested: the receiver asked for it himself.
void apply_aide_order(int host, int giver, int subordinate, int kind, int requested);
