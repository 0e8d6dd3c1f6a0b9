#include "battle_objects/projectile_scripts.h"

#include "battle/art_execution.h"
#include "battle_objects/object_motion.h"
#include "state/battle.h"
#include "state/battle_objects.h"

// PLACEHOLDER: test_projectile_hit of the projectile scripts; on contact with the actor of
// the aimed cell the art is resolved once and link drops to 0, without the impact, the
// reactions and the numbers, until the projectile hit test is built.
void test_projectile_hit(int row, int kind, int size) {
    (void)kind;
    (void)size;
    if (row < 1 || row >= BATTLE_OBJECT_ROWS) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (o.link < 1 || !is_battle_cell(o.target)) return;
    const BattleUnitRecord* unit = find_battle_unit(g_battle_grid[o.target].occupant);
    if (unit == nullptr || unit->actor < 1 || unit->actor >= BATTLE_OBJECT_ROWS) return;
    if (unit->actor == row || g_battle_objects[unit->actor].type != OBJECT_TYPE_ACTOR) return;
    if (test_object_contact(row, unit->actor, 25, 25) != 1) return;
    execute_art(o.owner, o.target, o.art_slot, 1, o.chain_state);
    o.link = 0;
}
