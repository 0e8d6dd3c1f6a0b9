/*
 * Plays arts that strike once, driven by a table with one entry per object type. run_member holds
 * the user, turns it to the target, resolves the art on the strike frame and calls the entry's
 * visual for each result equal to 1. The visuals make rows of their own around the target's actor
 * and take their colour from the calling row. The light column can also start a type 85 row, which
 * fades a hidden target back in. The two lookup functions read the same table, so a timing changed
 * there reaches their callers as well.
 */
#include "battle_objects/strike_arts_62_99.h"

#include "battle/battle_setup.h"
#include "battle/timing_inputs.h"
#include "battle_objects/effect_common.h"
#include "battle_objects/hit_results.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/result_visuals.h"
#include "battle_objects/script_steps.h"
#include "kit/kit.h"
#include "speech/battle_quips.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/items.h"

namespace {

constexpr int TYPE_RETURN = 85;
// At 25 alpha a frame, a unit is fully visible on the 11th frame (10 * 25 = 250), so 15 leaves a
// short rest before the end.
constexpr int RETURN_LIFE = 15;

BattleObjectRecord& obj(int row) { return g_battle_objects[row]; }

// One member: its life, quip event, whether frame 0 brings close-up and aura, the strike
// frame, whether the camera closes on the target at the strike, its default colour (-1:
// the element's) and its hit visual (null: type 94's flash).
struct StrikeMember {
    int type, life, quip;
    bool close_up;
    int strike;
    bool camera;
    int fallback;
    void (*visual)(int row, int target);
};

// Declared ahead because the table below takes its address.
void flash_94(int row, int target);

// The order matters: the run functions below pick their entry by position, not by type. The entry
// of 63 wraps its visual because spawn_target_sparkles takes the target first and the row second.
constexpr StrikeMember MEMBERS[] = {
    {62, 40, 9, true, 20, true, -1, spawn_twin_trail_hit},
    {63, 40, 9, true, 20, true, -1, [](int row, int target) { spawn_target_sparkles(target, row); }},
    {68, 40, 11, true, 20, true, -1, spawn_rising_bars_hit},
    {84, 70, 9, true, 20, false, -1, spawn_light_column_hit},
    {90, 20, 11, false, 1, true, 186063233, spawn_spin_flash_hit},
    {94, 20, 11, false, 1, true, 255055255, flash_94},
};

const StrikeMember* member_of(int type) {
    for (const StrikeMember& m : MEMBERS)
        if (m.type == type) return &m;
    return nullptr;
}

// Type 94 puts every flash on the unit standing on the aimed cell; an empty cell shows none.
void flash_94(int row, int) {
    // The target passed in is ignored, so an art with several results puts several flashes on the
    // same unit.
    const int t = actor_on_cell(obj(row).target);
    if (t == 0) return;
    const int flash = art_particle_on(t, 85, 12, 50, 50, 250, obj(row).colour, 0, 8);
    BattleObjectRecord& f = obj(flash);
    f.angle = GetRand(360);
    f.scale_x_step = f.scale_y_step = 5;
    f.spin = 18;
    // Copied last, so that the white copy starts from the angle, growth and spin set above. It
    // also carries the sound.
    obj(art_copy(flash, 84, 150, COLOUR_WHITE)).sound = 69;
}

// One frame of a strike. A frozen row skips every step and keeps its frame, so a strike due during
// a freeze happens once the row runs again.
void run_member(int row, const StrikeMember& m) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = obj(row);
    BattleUnitRecord* u = find_battle_unit(o.owner);
    const ArtRecord* art = script_art(o);
    // Without its user or its art the row cannot go on; type 0 gives it up.
    if (u == nullptr || art == nullptr) {
        o.type = 0;
        return;
    }
    // Set before the strike because the visuals read the colour from this row.
    o.colour = script_colour(art, m.fallback);
    if (wait_object_delay(o)) return;
    const bool running = o.frozen == 0;
    const int actor = script_actor(o.owner);
    if (running) {
        // Renewed on each running frame, so the user's wait does not run out while the art plays.
        u->wait_counter = SCRIPT_HOLD_WAIT;
        if (actor != 0) spawn_glow_copy(art->glow, actor);
    }
    if (running && o.frame == 0) {
        art_quip(o, m.quip);
        if (m.close_up) {
            if (actor != 0) request_script_camera(50, actor);
            spawn_art_aura(row, 24, 30, 30);
        }
        face_script_target(o.owner, o.target);
        if (m.type == 84) spawn_screen_tint(4, 5005005, 10, 70, 3, 4, 0, 255);
    }
    if (running && o.frame == m.strike) {
        const int t = actor_on_cell(o.target);
        if (m.camera && t != 0) request_script_camera(50, t);
        // Has to come before the loop, which reads the hit results this call leaves in
        // g_hit_results.
        resolve_script_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
        for (int i = 0; i < HIT_RESULT_ROWS; ++i) {
            const HitResultRecord& r = g_hit_results[i];
            // Other results get neither the visual nor show_support_result.
            if (r.result != 1) continue;
            m.visual(row, r.target);
            show_support_result(row, i);
        }
    }
    if (running) ++obj(row).frame;
    // The frame has already been advanced, so a life of 40 plays frames 0 to 39.
    if (obj(row).frame >= m.life) obj(row).type = 0;
}

// The sparks and their white cores that rise from the target (sparkles and the light column).
void spawn_rising_sparks(int t, int colour) {
    // Makes 18 sparks of size 5 to 10, each with a core, so one call takes up to 36 object rows.
    for (int n = 0; n < 18; ++n) {
        const int size = 5 + GetRand(5);
        const int s = art_particle_on(t, 1, 30, size, size, 240, colour, -3, 20);
        BattleObjectRecord& p = obj(s);
        // Start frames from 0 down to -9 spread the sparks over time.
        p.frame = -GetRand(9);
        p.x += GetRand(40) - 20;
        p.y += GetRand(20) - 10;
        p.pose = 1;
        p.vx = GetRand(2) - 1;
        // Negative y is up: a spark rises 1 to 3 px a frame and drifts at most 1 px sideways.
        p.vy = -1 - GetRand(2);
        // Copied after the offset and speed are set, so the core travels inside its spark. Half
        // size rounds down: 7 gives 3.
        const int c = art_copy(s, 9, 240, COLOUR_WHITE);
        obj(c).scale_x = obj(c).scale_y = size / 2;
    }
}

}  // namespace

// Returns 0 for a type that is not in the table; no entry has a life or strike frame of 0, so the
// two cannot be confused.
int single_strike_life(int type) {
    const StrikeMember* m = member_of(type);
    return m == nullptr ? 0 : m->life;
}

int single_strike_frame(int type) {
    const StrikeMember* m = member_of(type);
    return m == nullptr ? 0 : m->strike;
}

void run_single_strike_62(int row) { run_member(row, MEMBERS[0]); }
void run_single_strike_63(int row) { run_member(row, MEMBERS[1]); }
void run_single_strike_68(int row) { run_member(row, MEMBERS[2]); }
void run_single_strike_84(int row) { run_member(row, MEMBERS[3]); }
void run_quick_strike_90(int row) { run_member(row, MEMBERS[4]); }
void run_quick_strike_94(int row) { run_member(row, MEMBERS[5]); }

void spawn_twin_trail_hit(int row, int target) {
    const int t = script_actor(target);
    if (t == 0) return;
    for (int i = 0; i < 2; ++i) {
        const int r = alloc_battle_object();
        BattleObjectRecord& p = obj(r);
        p.type = OBJECT_TYPE_ORBIT;
        // The second trail starts 5 frames after the first and moves the opposite way, so the two
        // cross. Only the first has a sound.
        p.frame = -5 * i;
        p.lifetime = 36;
        p.layer = EFFECT_LAYER_LOGIC;
        p.picture = 1;
        p.scale_x = p.scale_y = 15;
        p.blend = 5;
        p.alpha = 240;
        p.colour = obj(row).colour;
        p.pose = 12;
        p.motion = 1;
        place_object_at_sprite(t, effect_picture_handle(1), r, i == 0 ? 5 : 9, -10);
        if (obj(t).mirror == 1) p.x += 10;
        p.vx = i == 0 ? 6 : -6;
        p.vy = 2;
        if (i == 0) p.sound = 46;
    }
}

void spawn_target_sparkles(int target, int row) {
    const int t = script_actor(target);
    // The row is checked as well, since its colour and art are read below.
    if (t == 0 || !is_object_row(row)) return;
    const BattleObjectRecord& o = obj(row);
    spawn_rising_sparks(t, o.colour);
    const ArtRecord* art = script_art(o);
    for (int k = 0; k < 8; ++k) {
        const int r = art_particle_on(t, 10, 18, 20, 10, 200, o.colour, -3, 20);
        BattleObjectRecord& p = obj(r);
        // One ring every 2 frames, the last 14 frames after the first. They lie under the unit and
        // widen twice as fast as they grow tall.
        p.frame = -2 * k;
        p.layer = EFFECT_LAYER_UNDER;
        p.scale_x_step = 4;
        p.scale_y_step = 2;
        // The first ring alone sounds, and the choice depends on the art: type 121 uses 31,
        // anything else or a missing art 47.
        if (k == 0) p.sound = art != nullptr && art->art_type == 121 ? 31 : 47;
    }
}

void spawn_rising_bars_hit(int row, int target) {
    const int t = script_actor(target);
    if (t == 0) return;
    for (int i = 0; i < 20; ++i) {
        const int r = art_particle_on(t, 47, 14, 50, 15, 200, obj(row).colour, 0, 24);
        // Integer division starts the bars in pairs: 0 and 1 at once, 2 and 3 a frame later, 18
        // and 19 after 9 frames. Each sits 3 px higher than the one before.
        obj(r).frame = -(i / 2);
        obj(r).y -= 3 * i;
        if (i == 0) obj(r).sound = 31;
    }
}

void spawn_light_column_hit(int row, int target) {
    const int t = script_actor(target);
    if (t == 0) return;
    const int colour = obj(row).colour;
    spawn_rising_sparks(t, colour);
    for (int k = 0; k < 15; ++k) {
        const int r = art_particle_on(t, 1, 18, 20, 10, 120, colour, -3, 20);
        obj(r).frame = -2 * k;
        obj(r).layer = EFFECT_LAYER_UNDER;
        obj(r).scale_x_step = 5;
        obj(r).scale_y_step = 2;
    }
    for (int j = 0; j < 30; ++j) {
        // The shorter life cancels the later start, so the column builds upwards but vanishes as
        // one: piece 0 waits 5 frames and lives 40, piece 29 waits 19 and lives 26, both ending at
        // 45.
        const int r = art_particle_on(t, 1, 40 - j / 2, 90, 20, 80, colour, -3, 20);
        obj(r).frame = -(j / 2) - 5;
        obj(r).pose_end = 25;
        obj(r).y -= 4 * j;
        if (j == 0) obj(r).sound = 64;
    }
    // A target with no alpha left is invisible, so a second row brings it back.
    if (obj(t).alpha <= 0) {
        const int r = alloc_battle_object();
        BattleObjectRecord& b = obj(r);
        b.type = TYPE_RETURN;
        b.frame = -5;
        b.lifetime = RETURN_LIFE;
        b.layer = EFFECT_LAYER_LOGIC;
        // Type 85 fades its owner in, so the struck unit goes here and the art's user goes in
        // target.
        b.owner = target;
        b.target = obj(row).owner;
    }
}

void spawn_spin_flash_hit(int row, int target) {
    const int t = script_actor(target);
    if (t == 0) return;
    // Eight discs, each 3 px above the last. The coloured one lies under the unit and its fainter
    // copy over it, so the flash seems to circle the figure.
    for (int n = 0; n < 8; ++n) {
        const int r = art_particle_on(t, 19, 16, 80, 80, 100, obj(row).colour, 0, 16);
        BattleObjectRecord& p = obj(r);
        p.layer = EFFECT_LAYER_UNDER;
        p.angle = GetRand(360);
        p.pose = 1;
        p.flicker = 3;
        p.y -= 3 * n;
        const int c = art_copy(r, 19, 50, -1);
        obj(c).layer = EFFECT_LAYER_OVER;
        if (n == 0) obj(c).sound = 31;
    }
}

// Fades one unit back in, then puts its sprite in place. The delay is waited out before the unit
// is looked up, so a unit gone by then just ends the row.
void run_faded_unit_return_85(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = obj(row);
    if (wait_object_delay(o)) return;
    BattleUnitRecord* u = find_battle_unit(o.owner);
    const int actor = script_actor(o.owner);
    if (u == nullptr || actor == 0) {
        o.type = 0;
        return;
    }
    if (o.frozen != 0) return;
    BattleObjectRecord& a = obj(actor);
    if (o.frame == 0) {
        // Starts from exactly 0, even if the alpha changed during the delay.
        a.alpha = 0;
        // The cell is checked first, because its number is used to work out the sprite the camera
        // closes on.
        if (is_battle_cell(u->cell)) request_script_camera(50, SPRITE_CELL_BASE + u->cell);
        const int r = art_particle_on(actor, 1, 12, 50, 50, 200, COLOUR_WHITE, -3, 20);
        obj(r).scale_x_step = obj(r).scale_y_step = 5;
    }
    u->wait_counter = SCRIPT_HOLD_WAIT;
    a.pose = 0;
    // Capped at 255: after 250 the next step would give 275.
    a.alpha = a.alpha + 25 > 255 ? 255 : a.alpha + 25;
    ++o.frame;
    if (o.frame >= RETURN_LIFE) {
        // Done on the last frame, after the fade, and before the row is given up.
        place_unit_sprite(o.owner);
        o.type = 0;
    }
}
