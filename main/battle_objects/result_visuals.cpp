#include "battle_objects/result_visuals.h"

#include "battle_objects/object_table.h"
#include "state/battle.h"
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

// ---- result displays used by the art scripts and the status effects

// PLACEHOLDER: spawn_floating_number of the result visuals; a type-6 number row over the
// sprite that nothing draws until the number type is built.
int spawn_floating_number(int sprite, int value, int colour, int start_frame) {
    const int row = alloc_battle_object();
    BattleObjectRecord& o = g_battle_objects[row];
    o.type = 6;
    o.frame = start_frame;
    o.value = value;
    o.colour = colour;
    o.lifetime = 40;
    o.layer = EFFECT_LAYER_NUMBERS;
    o.anchor = 1;
    o.scale_x = o.scale_y = 90;
    o.vy = -2;
    if (sprite >= 1 && sprite < BATTLE_OBJECT_ROWS) o.owner = g_battle_objects[sprite].owner;
    return row;
}

// PLACEHOLDER: show_hit_reaction of the result visuals; no reaction yet.
int show_hit_reaction(int script, int attacker, int hit_row, int motion, int start_frame, int frames, int colour) {
    (void)script, (void)attacker, (void)hit_row, (void)motion, (void)start_frame, (void)frames, (void)colour;
    return 0;
}

// PLACEHOLDER: show_status_popups of the result visuals; no popups yet.
void show_status_popups(int x, int hit_row, int y, int mirror) { (void)x, (void)hit_row, (void)y, (void)mirror; }

// PLACEHOLDER: show_result_numbers of the result visuals; the damage as a white number over
// the target's actor.
int show_result_numbers(int hit_row, int mode) {
    (void)mode;
    if (hit_row < 0 || hit_row >= HIT_RESULT_ROWS) return 0;
    const BattleUnitRecord* t = find_battle_unit(g_hit_results[hit_row].target);
    if (t == nullptr) return 0;
    return spawn_floating_number(t->actor, g_hit_results[hit_row].damage, 255255255, -3);
}

// PLACEHOLDER: show_miss_or_parry of the result visuals; no sign yet.
int show_miss_or_parry(int script, int attacker, int hit_row, int start_frame, int colour) {
    (void)script, (void)attacker, (void)hit_row, (void)start_frame, (void)colour;
    return 0;
}
