#include "battle_objects/result_visuals.h"

#include "battle_objects/object_table.h"
#include "state/battle_objects.h"
#include "state/digits.h"

// PLACEHOLDER: spawn_glow_copy of the result and reaction visuals; the clone with its look,
// until the result visuals are built around it.
int spawn_glow_copy(int glow, int row) {
    const int look = millions_part(glow);
    if (look < 1 || row < 1 || row >= BATTLE_OBJECT_ROWS) return 0;
    const int copy = clone_battle_object(row);
    if (copy == 0) return 0;
    BattleObjectRecord& o = g_battle_objects[copy];
    o.frame = 0;
    o.anchor = 0;
    o.link = row;
    switch (look) {
        case 1: o.blend = 4, o.alpha = 80; break;
        case 2: o.blend = 5, o.alpha = 200; break;
        default: o.blend = 6, o.alpha = 100; break;
    }
    o.lifetime = 5;
    o.scale_x_step = 0;
    o.scale_y_step = 0;
    o.layer = EFFECT_LAYER_UNDER;
    o.colour = pack_colour(ten_thousands_pair(glow) * 3, hundreds_pair(glow) * 3, units_pair(glow) * 3);
    return copy;
}
