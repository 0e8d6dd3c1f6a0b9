#include "battle/timing_inputs.h"

#include "battle_objects/object_table.h"
#include "state/battle.h"
#include "state/battle_objects.h"

// PLACEHOLDER: show_charge_pose of the timing inputs; the charging unit shows no pose yet.
void show_charge_pose(int side, int slot) {
    (void)side;
    (void)slot;
}

// ---- services of the timing inputs used by the reaction objects and art scripts

// PLACEHOLDER: spawn_screen_tint of the timing inputs; one type-25 row with the look asked
// for, every older tint freed.
int spawn_screen_tint(int blend, int colour, int alpha, int frames, int pose, int pose_end, int flicker,
                      int link) {
    for (BattleObjectRecord& o : g_battle_objects)
        if (o.type == 25) o.type = 0;
    const int row = alloc_battle_object();
    BattleObjectRecord& o = g_battle_objects[row];
    o.type = 25;
    o.layer = EFFECT_LAYER_LOGIC;
    o.lifetime = frames;
    o.blend = blend;
    o.colour = colour;
    o.alpha = alpha;
    o.pose = pose;
    o.pose_end = pose_end;
    o.flicker = flicker;
    o.link = link;
    return row;
}

// PLACEHOLDER: spawn_hit_stop of the timing inputs; one type-36 row, every older hit stop freed.
int spawn_hit_stop(int creator, int frames) {
    for (BattleObjectRecord& o : g_battle_objects)
        if (o.type == 36) o.type = 0;
    const int row = alloc_battle_object();
    BattleObjectRecord& o = g_battle_objects[row];
    o.type = 36;
    o.layer = EFFECT_LAYER_LOGIC;
    o.lifetime = frames;
    o.parent = creator;
    return row;
}

// PLACEHOLDER: check_counter_input of the timing inputs; the right key of the unit's prompt
// counters at once and ends the prompt; any other press changes nothing yet.
int check_counter_input(int input, int unit_code) {
    static constexpr int KEYS[6] = {33, 32, 9, 7, 8, 10};
    BattleUnitRecord* u = find_battle_unit(unit_code);
    if (u == nullptr || u->counter_prompt < 1 || u->counter_prompt >= BATTLE_OBJECT_ROWS) return 0;
    BattleObjectRecord& prompt = g_battle_objects[u->counter_prompt];
    if (prompt.type != 35 || prompt.pose_end < 0 || prompt.pose_end > 5 || KEYS[prompt.pose_end] != input)
        return 0;
    perform_counter(unit_code, prompt.target, prompt.value);
    prompt.type = 0;
    u->counter_prompt = 0;
    return 1;
}

// PLACEHOLDER: perform_counter of the timing inputs; marks the unit as countering.
void perform_counter(int unit_code, int target, int art_slot) {
    (void)target;
    (void)art_slot;
    BattleUnitRecord* u = find_battle_unit(unit_code);
    if (u != nullptr) u->counter_mode = 1;
}

// PLACEHOLDER: open_chain_window of the timing inputs; no window until the inputs are built.
void open_chain_window(int unit_code, int row, int first, int last) {
    (void)unit_code;
    (void)row;
    (void)first;
    (void)last;
}

// PLACEHOLDER: close_chain_window of the timing inputs; clears the unit's window.
void close_chain_window(int cell, int side, int slot) {
    (void)cell;
    BattleUnitRecord* u = find_battle_unit(make_unit_code(side, slot));
    if (u == nullptr) return;
    u->chain_window = 0;
    u->chain_ring = 0;
}

// PLACEHOLDER: cancel_unit_reactions of the timing inputs; the unit's timers are cleared.
void cancel_unit_reactions(int row) {
    if (row < 1 || row >= BATTLE_OBJECT_ROWS) return;
    BattleUnitRecord* u = find_battle_unit(g_battle_objects[row].owner);
    if (u == nullptr) return;
    u->hold_timer = 0;
    u->recoil_timer = 0;
}

// PLACEHOLDER: judge_chain_input of the timing inputs; no chain input is judged yet.
void judge_chain_input(int unit_code, int slot) {
    (void)unit_code;
    (void)slot;
}
