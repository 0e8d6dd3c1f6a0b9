// Sorties, supply transports and caravans decided by lords and rulers without a screen, and
// the field AI of divisions on the march.
#pragma once

#include "state/characters.h"
#include "state/digits.h"

struct LordDecisionContext;

// march_pause: the millions group of CharacterStatsRecord.ai_state (0 .. 99), the turns the
// search for an enemy (and the encounter check) rests.
inline int march_pause(const CharacterStatsRecord& s) { return millions_part(s.ai_state); }
inline void set_march_pause(CharacterStatsRecord& s, int turns) {
    s.ai_state = set_millions_part(s.ai_state, turns < 0 ? 0 : (turns > 99 ? 99 : turns));
}
// The wait counter of a march leader: millions group of CharacterRecord int 96.
inline int march_wait_counter(const CharacterRecord& c) { return millions_part(c.busy_countdown); }

constexpr int MARCH_TARGET_ENTRIES = 50;
// One entry of the march target list: character id (0 ends the list) and distance in cells.
struct MarchTarget {
    int id;
    int distance;
};

// ---- decisions of the lords' frame (nothing while the actor's hourly latch is set)
// A division against the place of the actor's policy target (garrison 25, Resource 20,
// Gold 15000, hours 7 to 16).
void try_war_sortie(LordDecisionContext& context);
// A transport of units (and Gold for a poor one) to the neediest frontier territory of the
// force (hours 9 to 17, Resource 20, garrison 25 or 35 on a frontier, Gold 30000).
void try_supply_transport(LordDecisionContext& context);
// A caravan to the best trading partner (hours 9 to 12, Gold 2000 .. 19999, budget 150).
void try_trade_caravan(LordDecisionContext& context);
// The territory of the force with the highest need of Gold and units, 0 when none needs.
int pick_needy_territory(const LordDecisionContext& context);
// The best trading partner by its trade value scaled by 80 .. 120 %, 0 when none.
int pick_trade_destination(const LordDecisionContext& context);

// ---- sorties of a place
// A division of the place defending it (Resource 20), paid by its lord.
void try_territory_sortie(int place);
// A division to the first friendly or allied neighbour with enemies at its gate.
void try_relief_sortie(int place);
// The place's units led by leader leave at once, without a cost test, to defend it.
void launch_defence_sortie(int leader, int place);

// ---- the field AI
// The field AI of a march leader: medicine, retreat, supplies, enemies and allies, the
// territory attack and the march to the target. 1 when it got past its idle tests.
int run_division_field_ai(int character);
// Walks toward the entrance of his home place, there ends the march. Always 1.
int march_home(int character);
// Walks to the nearest friendly castle or town and buys the Food and Medical the march lacks;
// 1 while busy, 0 when there is nothing to do.
int seek_supplies(int character);
// Fills list (50 entries) with the party leaders the march may meet, in id order.
void list_march_targets(MarchTarget* list, int leader);
// 1 when the character leads a side of a battle that is not a mock battle.
int is_battle_side_leader(int character);
// Weak members of the leader's party and carried soldier units: their number
// when below half of all of them, else 99 (99 also for an empty party).
int count_weakened_members(int leader);
// Members above half HP and not injured, plus carried units of condition 26 or more.
int count_fighting_strength(int leader);
