#include "battle_objects/unit_entry.h"

#include "battle_objects/object_runtime.h"
#include "state/battle.h"
#include "state/battle_objects.h"

namespace {
constexpr int SPEECH_CUE_FRAMES = 40;
}

// PLACEHOLDER: run_object_type_194, the entry of a unit; after its delay the actor simply
// appears at its home point (x in pose_end, y in flicker) and the row frees itself.
void run_object_type_194(int row) {
    if (row < 1 || row >= BATTLE_OBJECT_ROWS) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (wait_object_delay(o)) return;
    if (o.frozen != 0) return;
    const BattleUnitRecord* unit = find_battle_unit(o.owner);
    if (unit != nullptr && unit->actor >= 1 && unit->actor < BATTLE_OBJECT_ROWS) {
        BattleObjectRecord& actor = g_battle_objects[unit->actor];
        if (actor.type == OBJECT_TYPE_ACTOR) {
            actor.x = actor.pose_end;
            actor.y = actor.flicker;
            actor.fx = actor.x * 100;
            actor.fy = actor.y * 100;
            actor.alpha = 255;
        }
    }
    o.type = 0;
}

// PLACEHOLDER: run_object_type_195, the speech cue; says nothing and frees itself after
// 40 frames.
void run_object_type_195(int row) {
    if (row < 1 || row >= BATTLE_OBJECT_ROWS) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (wait_object_delay(o)) return;
    if (o.frozen == 0) ++o.frame;
    if (o.frame >= SPEECH_CUE_FRAMES) o.type = 0;
}
