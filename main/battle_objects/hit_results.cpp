/*
 * Turns rows of g_hit_results into what the player sees. A walk asks hit_results_end before each
 * row and passes it to show_hit_result, which makes a miss or parry sign, or a reaction followed
 * by popups and numbers. The script row supplies the attacker, the colour and, on request, the
 * popup point, so it must stand in the right place before a row is shown.
 */
#include "battle_objects/hit_results.h"

#include "battle_objects/effect_common.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/result_visuals.h"
#include "state/battle_objects.h"

int show_hit_result(int script_row, int h, const HitResultLook& look) {
    const BattleObjectRecord& o = g_battle_objects[script_row];
    if (!is_shown_hit(g_hit_results[h].result))
        return show_miss_or_parry(script_row, o.owner, h, look.miss_delay, o.colour);
    const int reaction =
        show_hit_reaction(script_row, o.owner, h, look.motion, look.delay, look.frames, o.colour);
    // The reaction row is checked before use, since its pose is written here directly. For a
    // recoil, pose 1 leaves out the actor copies.
    if (is_object_row(reaction) &&
        (look.plain_reaction ||
         (look.plain_recoil && g_battle_objects[reaction].type == OBJECT_TYPE_HIT_RECOIL)))
        g_battle_objects[reaction].pose = 1;
    if (look.popups) {
        if (look.popups_at_row)
            show_status_popups(o.x, h, o.y, look.popup_mirror);
        else
            show_status_popups(look.popup_x, h, look.popup_y, look.popup_mirror);
    }
    if (look.numbers) show_result_numbers(h, 0);
    return reaction;
}

bool hit_results_end(const HitResultLook& look, int h) {
    // The bound comes first, so row HIT_RESULT_ROWS is not read. With neither stop flag the walk
    // covers the whole table, empty rows included.
    if (h >= HIT_RESULT_ROWS) return true;
    const int target = g_hit_results[h].target;
    if (look.stop_below_one) return target < 1;
    return look.stop_at_empty && target == 0;
}

void show_hit_results(int script_row, const HitResultLook& look) {
    for (int h = 0; !hit_results_end(look, h); ++h) show_hit_result(script_row, h, look);
}

void show_results_at_targets(int script_row, int mirror) {
    HitResultLook look;
    look.popups_at_row = true;
    look.popup_mirror = mirror;
    show_hit_results(script_row, look, [script_row](int h, HitResultLook&) {
        const int actor = unit_actor_row(g_hit_results[h].target);
        // Runs before the row is shown, so the popups read the moved point. Without an actor the
        // script row stays at the previous target.
        if (actor != 0) place_object_at_sprite(actor, effect_picture_handle(1), script_row, 0, 0);
    });
}

int show_support_result(int script_row, int h) {
    const HitResultRecord& r = g_hit_results[h];
    if (r.result != 1) return 0;
    const BattleObjectRecord& o = g_battle_objects[script_row];
    const int reaction = show_hit_reaction(script_row, o.owner, h, 1, 0, -1, o.colour);
    if (r.damage > 0) show_result_numbers(h, 1);
    return reaction;
}
