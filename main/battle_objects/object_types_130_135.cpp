/*
 * Runs melee arts as battle-object rows called again for each frame: even types start an art and
 * hold its user, odd types carry out one hit. The starts share run_melee_start and differ in
 * colour, plan and whether the user is moved to the target. A hit opens a chain window at frame 0,
 * moves the user and spawns swings or streaks, then near its end resolves the hit and passes
 * show_art_results a callback that draws the impact. Timing compares the row's frame with its
 * lifetime; progress between calls lives in the row and the user's actor, since the ArtScript is
 * rebuilt on entry.
 */
#include "battle_objects/object_types_130_135.h"

#include <initializer_list>

#include "battle/timing_inputs.h"
#include "battle_objects/art_script_frame.h"
#include "battle_objects/effect_common.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_table.h"
#include "battle_objects/result_visuals.h"
#include "battle_objects/script_steps.h"
#include "battle_objects/weapon_strike.h"
#include "items/item_tables.h"
#include "kit/kit.h"
#include "shell/sound_effects.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/items.h"

namespace {

constexpr int ADD = 5;
constexpr int SUB = 6;
constexpr int CENTRE = 1;
constexpr int BOTTOM = 2;
constexpr int SWING_TYPE = 15;
// Written without its leading zeros because a C++ literal that begins with 0 is read as octal.
constexpr int CYAN = 255255;  // 000255255
constexpr int IMPACT_ANGLE = 110;

// GetRand(n) returns 0 to n inclusive, so both ends can come up: rand_between(10, 14) gives 10,
// 11, 12, 13 or 14. Pass an a no greater than b.
int rand_between(int a, int b) { return a + GetRand(b - a); }
BattleObjectRecord& obj(int row) { return g_battle_objects[row]; }
int smaller(int a, int b) { return a < b ? a : b; }

// The weapon's swing size and the sound of the sweep it leaves.
void swing_look(int weapon_kind, int* size, int* sound) {
    *size = weapon_kind == ITEM_KIND_SHORT_SWORD ? 20 : weapon_kind == ITEM_KIND_GREAT_SWORD ? 30 : 25;
    // A kind outside the listed ones gets sound 0, as size falls back to 25 above, so both outputs
    // are set whatever the weapon kind.
    switch (weapon_kind) {
        case ITEM_KIND_SWORD:
        case ITEM_KIND_SPEAR: *sound = 4; break;
        case ITEM_KIND_SHORT_SWORD:
        case ITEM_KIND_STAFF: *sound = 36; break;
        case ITEM_KIND_GREAT_SWORD:
        case ITEM_KIND_AXE: *sound = 77; break;
        default: *sound = 0; break;
    }
}

// The swing is a row of its own that takes its colour and owner from the art. start goes into its
// frame counter, and a caller passes a negative one to place a swing later than another.
int spawn_melee_swing(const ArtScript& s, int start, int lifetime, int style) {
    int size = 0, sound = 0;
    swing_look(unit_weapon_kind(s.o->owner), &size, &sound);
    const int row = alloc_battle_object();
    BattleObjectRecord& w = obj(row);
    w.type = SWING_TYPE;
    w.frame = start;
    w.lifetime = lifetime;
    w.layer = EFFECT_LAYER_LOGIC;
    w.picture = 103;
    w.scale_x = w.scale_y = size;
    w.blend = ADD;
    w.alpha = 250;
    w.colour = s.o->colour;
    w.motion = style;
    w.pose = 0;
    w.sound = sound;
    w.owner = s.o->owner;
    return row;
}

// enter_art_start fills s and can refuse the call, in which case s must not be used further. The
// user is placed before the hits are scheduled, and finish_art_start closes the frame.
void run_melee_start(int row, int colour, const ArtStartPlan& plan, bool beside_target) {
    ArtScript s{};
    if (!enter_art_start(row, colour, &s)) return;
    hold_art_user(s, true);
    // Frame 0 alone, so the user is moved once; actor row 0 means that there is no actor to move.
    if (beside_target && s.running && s.o->frame == 0 && s.actor != 0) {
        const int c = s.u->character;
        // A character outside the table gives handle -1 instead of an index past its end.
        const int handle = c >= 1 && c < CHARACTER_ROWS ? g_character_sprites[c][0] : -1;
        place_object_at_sprite(art_target_sprite(s.o->target), handle, s.actor, -30, 1);
        // The ground height has to follow the move, or it would still describe the place the user
        // came from.
        actor_ground_y(obj(s.actor)) = obj(s.actor).y;
    }
    schedule_art_hits(s, plan);
    finish_art_start(s);
}

// ---------------------------------------------------------------- 131

void weapon_impact(const ArtScript& s, int, int target, int, int) {
    // The impact gets the opposite of the user's mirror flag, 1 for a user at 0 and 0 for a user
    // at 1. Without an actor it is 0.
    const int m = s.actor != 0 ? 1 - obj(s.actor).mirror : 0;
    const int colour = s.o->colour;
    switch (unit_weapon_kind(s.o->owner)) {
        case ITEM_KIND_SWORD:
        case ITEM_KIND_SPEAR: spawn_slash_impact(IMPACT_ANGLE, target, 0, 12, 60, 60, colour, m, 6); break;
        case ITEM_KIND_SHORT_SWORD:
            spawn_slash_impact(IMPACT_ANGLE, target, 0, 12, 45, 45, colour, m, 79);
            break;
        case ITEM_KIND_GREAT_SWORD: spawn_cut_impact(IMPACT_ANGLE, target, 0, 60, 70, colour, m, 80); break;
        case ITEM_KIND_AXE: spawn_cut_impact(IMPACT_ANGLE, target, 0, 60, 60, colour, m, 78); break;
        case ITEM_KIND_STAFF: spawn_small_slash_impact(target, 0, 70, 70, colour, IMPACT_ANGLE, m, 81); break;
        default: break;
    }
}

// ---------------------------------------------------------------- 133

void speed_lines(const ArtScript& s) {
    if (s.actor == 0) return;
    const bool left = obj(s.actor).mirror == 0;
    struct Line {
        int dx, dy, angle, width, height, start, sound;
    };
    // The first two lines sit to the sides of the user and begin at frame 0; the two above and
    // below begin at -4 and so lag behind. One row has a nonzero sound, so a set of four asks for
    // a single sound.
    static constexpr Line LINES[4] = {{12, 0, 180, 40, 10, 0, 4},
                                      {-12, 0, 0, 40, 10, 0, 0},
                                      {0, -6, 90, 6, 34, -4, 0},
                                      {0, 6, 270, 10, 34, -4, 0}};
    for (const Line& l : LINES) {
        const int p = make_art_particle(104, 6, EFFECT_LAYER_OVER, l.width, l.height, CENTRE, ADD, 200,
                                        ART_WHITE, 0, 0);
        BattleObjectRecord& q = obj(p);
        q.frame = l.start;
        q.pose = 1;
        q.pose_end = 2;
        q.angle = l.angle;
        q.sound = l.sound;
        q.picture_start = left ? 103103000 : 105105000;
        q.picture_end = left ? 105105000 : 103103000;
        place_object_at_sprite(s.actor, effect_picture_handle(104), p, 0, -18);
        // The offsets go on after the placement, which sets the position from the actor; added
        // earlier they would be lost.
        q.x += l.dx;
        q.y += l.dy;
    }
}

void burst_impact(const ArtScript& s, int, int, int x, int y) {
    const int colour = s.o->colour;
    const int flash = make_art_particle(1, 18, EFFECT_LAYER_OVER, 60, 60, CENTRE, ADD, 240, colour, x, y);
    obj(flash).pose = 3;
    obj(flash).pose_end = 2;
    const int copy = copy_art_particle(flash, 12, 120, ART_WHITE, 50);
    obj(copy).scale_x = obj(copy).scale_y = 120;
    for (int k = 0; k < 12; ++k) {
        // Separate statements fix the order of the random draws; inside one argument list C++
        // leaves that order open.
        const int width = rand_between(100, 120);
        const int life = rand_between(10, 14);
        const int alpha = rand_between(150, 250);
        const int ray = make_art_particle(113, life, EFFECT_LAYER_OVER, k % 2 == 1 ? width / 3 : width, 400,
                                          BOTTOM, ADD, alpha, colour, x, y);
        BattleObjectRecord& r = obj(ray);
        r.frame = -GetRand(3);
        // Twelve steps of 30 degrees go round the circle, each with a jitter of 5 either way: k =
        // 3 gives 85 to 95. Odd rays are a third as wide, so thick and thin ones alternate.
        r.angle = -5 + 30 * k + GetRand(10);
        r.picture_end = 114000;
        if (GetRand(256) > 127) r.layer = EFFECT_LAYER_UNDER;
    }
    for (int k = 0; k < 16; ++k) {
        const int life = rand_between(10, 14);
        const int width = rand_between(50, 75);
        const int height = rand_between(50, 75);
        const int mote =
            make_art_particle(70, life, EFFECT_LAYER_OVER, width, height, CENTRE, ADD, 240, colour, x, y);
        obj(mote).motion = 2;
        const int angle = GetRand(360);
        move_object_by_angle(angle, mote, 0, rand_between(5, 15));
        copy_art_particle(mote, 69, 160, ART_WHITE);
    }
    const int ring = make_art_particle(10, 10, EFFECT_LAYER_OVER, 0, 0, CENTRE, SUB, 100, ART_WHITE, x, y);
    // One draw serves both axes, so the ring stays round; the same holds for its growth on the
    // next line.
    obj(ring).scale_x = obj(ring).scale_y = rand_between(70, 80);
    obj(ring).scale_x_step = obj(ring).scale_y_step = rand_between(20, 30);
}

// ---------------------------------------------------------------- 135

bool is_counter(const BattleObjectRecord& o) { return o.pose_end == 1; }

void counter_impact(const ArtScript& s, int, int, int x, int y) {
    const bool counter = is_counter(*s.o);
    const int flash = make_art_particle(1, 12, EFFECT_LAYER_OVER, 40, 40, CENTRE, counter ? SUB : ADD, 240,
                                        counter ? CYAN : s.o->colour, x, y);
    obj(flash).pose = 3;
    obj(flash).pose_end = 5;
    // The flash names this hit row as its parent, which is the row counter_look passes to
    // recolour_child_particles one step later.
    obj(flash).parent = s.row;
    const int copy = copy_art_particle(flash, 19, 120, ART_WHITE, counter ? 13 : 6);
    obj(copy).scale_x = obj(copy).scale_y = 36;
}

// The counter look after a struck counter hit: a white flash, a glow over every occupied
// unit slot of both sides and the hit's particles turned subtractive and white.
void counter_look(const ArtScript& s) {
    spawn_screen_tint(4, ART_WHITE, 255, 12, 0, 10, 2, 255);
    const BattleRecord* b = find_current_battle();
    // Without a battle both sides are 0 and the range test below skips them, so no unit slot is
    // read.
    for (int side : {b != nullptr ? b->side0 : 0, b != nullptr ? b->side1 : 0}) {
        if (side < 1 || side >= BATTLE_SIDE_ROWS) continue;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
            if (g_battle_sides[side].slots[slot].character <= 0) continue;
            const int actor = script_actor(make_unit_code(side, slot));
            if (actor == 0) continue;
            const int glow = spawn_glow_copy(pack_digits(4, 100, 1, 0, 0, 0), actor);
            if (!is_object_row(glow)) continue;
            obj(glow).layer = EFFECT_LAYER_OVER;
            obj(glow).alpha = 255;
            obj(glow).lifetime = 12;
        }
    }
    recolour_child_particles(s.row, SUB, ART_WHITE);
}

// Runs one frame after counter_look, too late for its recolouring, so the blend is chosen here
// from the same counter flag. The angles mirror each other by facing: 282 is 360 - 78 and 14 is
// 360 - 346.
void sweep(const ArtScript& s) {
    if (s.actor == 0) return;
    const bool right = obj(s.actor).mirror == 1;
    const int blend = is_counter(*s.o) ? SUB : ADD;
    const int streak =
        make_art_particle(96, 10, EFFECT_LAYER_OVER, 10, 50, BOTTOM, blend, 240, s.o->colour, 0, 0);
    BattleObjectRecord& t = obj(streak);
    t.scale_y_step = 30;
    t.pose_end = 25;
    t.flicker = 6;
    t.parent = s.row;
    t.angle = right ? 282 : 78;
    place_object_at_sprite(s.actor, effect_picture_handle(96), streak, 7, 9);
    copy_art_particle(streak, 95, 120, ART_WHITE, 82);
    const int cut =
        make_art_particle(47, 10, EFFECT_LAYER_OVER, 6, 20, CENTRE, blend, 240, s.o->colour, 0, 0);
    BattleObjectRecord& c = obj(cut);
    c.scale_x_step = 2;
    c.scale_y_step = 10;
    c.pose_end = 2;
    c.parent = s.row;
    c.angle = right ? 14 : 346;
    place_object_at_sprite(s.actor, effect_picture_handle(47), cut, 7, 9);
    copy_art_particle(cut, 46, 120, ART_WHITE);
}

}  // namespace

void run_object_type_130(int row) { run_melee_start(row, COLOUR_130, ART_PLAN_130, false); }
void run_object_type_132(int row) { run_melee_start(row, COLOUR_132, ART_PLAN_132, false); }
void run_object_type_134(int row) { run_melee_start(row, COLOUR_132, ART_PLAN_134, true); }

void run_object_type_131(int row) {
    ArtScript s{};
    if (!enter_art_hit(row, &s)) return;
    const BattleObjectRecord& o = *s.o;
    const int l = o.lifetime;
    // Half the hit's length but at most 20: a lifetime of 30 gives 15, one of 60 gives 20.
    if (s.running && o.frame == 0) open_chain_window(o.owner, row, 0, smaller(l / 2, 20));
    if (s.running && o.frame == 1) {
        if (s.actor != 0) obj(s.actor).y += 1;
        face_art_target(s);
        spawn_melee_swing(s, 0, 6, 0);
        // With a lifetime of 20 the first swing runs 6 frames from 0, while this one starts at
        // frame -10 with a lifetime of 10, which puts it in the second half of the hit.
        spawn_melee_swing(s, -(l / 2), l / 2, 1);
    }
    // The flips at 5 and 7 cancel out and bring the user back to his facing, provided the hit
    // lasts at least 8 frames.
    if (s.running && s.actor != 0 && (o.frame == 5 || o.frame == 7)) {
        if (o.frame == 5) obj(s.actor).pose = 8;
        obj(s.actor).mirror = 1 - obj(s.actor).mirror;
    }
    if (s.running && o.frame == l - 1) {
        apply_hit_camera(s);
        resolve_art_hit(s);
        show_art_results(s, {1, 0, 5, true, 0, false}, weapon_impact);
    }
    finish_art_hit(s);
}

void run_object_type_133(int row) {
    ArtScript s{};
    if (!enter_art_hit(row, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int l = o.lifetime, h = l / 2;
    if (s.running && o.frame == 0) open_chain_window(o.owner, row, 0, smaller(h, 20));
    if (s.running && o.frame == 1 && s.actor != 0) {
        obj(s.actor).pose = 1;
        actor_hide_weapon(obj(s.actor)) = 1;
    }
    // phase_a counts 0 to 4 and first moves on leaving frame 1. Starting from 0, with a lifetime
    // of 30 the lines appear at frames 1, 6 and 11, and stop before the swing at 15.
    if (s.running && o.frame >= 1 && o.frame <= h - 1 && o.phase_a == 0) speed_lines(s);
    if (s.running && o.frame == h) {
        if (s.actor != 0) {
            obj(s.actor).y += 1;
            // Undoes the hiding of frame 1, so the weapon is back for the swing spawned below.
            actor_hide_weapon(obj(s.actor)) = 0;
        }
        face_art_target(s);
        spawn_melee_swing(s, 0, h, 0);
    }
    if (s.running && o.frame == l - 1) {
        apply_hit_camera(s);
        spawn_screen_tint(SUB, ART_WHITE, 150, 10, 0, 0, 0, 255);
        resolve_art_hit(s);
        show_art_results(s, {1, 0, 5, true, 0, false}, burst_impact);
    }
    // This hit counts its own frames because phase_a has to advance with them; while the script is
    // not running both stand still.
    if (s.running) {
        ++o.frame;
        if (o.frame > 1) o.phase_a = (o.phase_a + 1) % 5;
    }
    if (o.frame >= l) o.type = 0;
}

void run_object_type_135(int row) {
    ArtScript s{};
    if (!enter_art_hit(row, &s)) return;
    BattleObjectRecord& o = *s.o;
    const int l = o.lifetime;
    const int f = o.frame;
    if (s.running && f == 0) {
        open_chain_window(o.owner, row, 0, smaller(l / 2, 20));
        // The hit row's own pose_end serves as the counter flag. It is fixed here at frame 0, so a
        // later change of counter_mode cannot split the look of the impact and the sweep.
        o.pose_end = s.u->counter_mode == 1 ? 1 : 0;
        face_art_target(s);
    }
    if (s.running && f == 1 && s.actor != 0) {
        play_se(5, 0);
        BattleObjectRecord& a = obj(s.actor);
        a.pose = 5;
        // Steps back against the facing and then turns. Starting at x 100 with mirror 0: 108 here,
        // then 104, 102 and 98 over the last three frames, the middle one including the 2 pixels
        // given back at the strike.
        a.x += a.mirror == 0 ? 8 : -8;
        a.mirror = 1 - a.mirror;
    }
    if (s.running && f >= l - 3 && f <= l - 1 && s.actor != 0) {
        BattleObjectRecord& a = obj(s.actor);
        a.pose = 25;
        a.x += a.mirror == 1 ? -4 : 4;
    }
    if (s.running && f == l - 2) {
        if (s.actor != 0) obj(s.actor).x += obj(s.actor).mirror == 1 ? 2 : -2;
        resolve_art_hit(s);
        // show_art_results stands first in the condition because it must run for ordinary hits
        // too; testing is_counter before it would skip their display.
        if (show_art_results(s, {1, 0, 6, true, 4, false}, counter_impact) > 0 && is_counter(o))
            counter_look(s);
    }
    if (s.running && f == l - 1) sweep(s);
    finish_art_hit(s);
}
