#include "battle_objects/reaction_types.h"

#include "battle/battle_setup.h"
#include "battle/knockouts.h"
#include "battle/momentum.h"
#include "state/battle.h"
#include "state/battle_objects.h"

// PLACEHOLDER: run_element_aura_charge (type 31) of the reaction object types; no afterimages,
// motes or battle lines: the unit holds the action lock until the row's lifetime, then the
// row frees itself and knock_out_unit takes the unit out of the fight.
void run_element_aura_charge(int row) {
    if (row < 1 || row >= BATTLE_OBJECT_ROWS) return;
    BattleObjectRecord& o = g_battle_objects[row];
    const int owner = o.owner;
    if (BattleUnitRecord* u = find_battle_unit(owner); u != nullptr && o.frame >= 0 && o.frozen == 0)
        u->wait_counter = 30;
    if (o.frozen == 0) ++o.frame;
    if (o.frame < o.lifetime) return;
    o = BattleObjectRecord{};
    knock_out_unit(owner);
}

// PLACEHOLDER: run_knock_back (type 32) of the reaction object types; no pose, slide, banner
// or line: after four frames the unit stands on the new cell (pose), the old cell (value) is
// emptied when it still holds the unit, the actor is placed and the momentum recounted.
void run_knock_back(int row) {
    if (row < 1 || row >= BATTLE_OBJECT_ROWS) return;
    BattleObjectRecord& o = g_battle_objects[row];
    const int owner = o.owner;
    BattleUnitRecord* u = find_battle_unit(owner);
    if (u != nullptr && o.frame >= 0) u->wait_counter = 30;
    ++o.frame;
    if (o.frame < 4) return;
    const int from = o.value;
    const int to = o.pose;
    o = BattleObjectRecord{};
    if (u == nullptr || !is_battle_cell(to)) return;
    u->cell = to;
    g_battle_grid[to].occupant = owner;
    if (is_battle_cell(from) && g_battle_grid[from].occupant == owner) g_battle_grid[from].occupant = 0;
    place_unit_sprite(owner);
    recount_momentum(1);
}
