// The reactions of a unit to a hit: recoil (type 5), dodge (7), block (9) and parry (10).
#include "battle/timing_inputs.h"
#include "battle_objects/effect_common.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/object_types_4_19.h"
#include "battle_objects/result_visuals.h"
#include "battle_objects/unit_actor.h"
#include "kit/kit.h"
#include "shell/run_state.h"
#include "speech/battle_quips.h"

namespace {

// Pictures outside 0 .. EFFECT_PICTURE_COUNT - 1 give -1, so that the table is not read past its
// ends.
int effect_handle(int picture) {
    return picture >= 0 && picture < EFFECT_PICTURE_COUNT ? g_effect_pictures[picture] : -1;
}

// The shared start of a reaction: at frame 0 (not frozen) the unit's quip and the end
// of its older reactions. False when the row names no unit: it is then freed.
bool begin_reaction(int row, int quip_event) {
    BattleObjectRecord& r = g_battle_objects[row];
    // The unit is looked up on every run, before the callers wait for their delay. A true result
    // is what lets them dereference find_battle_unit without a test of their own.
    if (find_battle_unit(r.owner) == nullptr) {
        r.type = 0;
        return false;
    }
    if (r.frame == 0 && r.frozen == 0) {
        trigger_battle_quip(r.owner, quip_event, r.target, 0);
        cancel_unit_reactions(row);
    }
    return true;
}

// Moves the actor by pixels backwards (right while it faces left, mirror 0).
void push_back(int actor, int pixels) {
    BattleObjectRecord& a = g_battle_objects[actor];
    // A negative count moves the actor forwards: run_block pushes by 2 and later by -2, which
    // cancel out as long as mirror stays the same.
    a.x += a.mirror == 0 ? pixels : -pixels;
}

// Makes a particle row placed dx, dy from the actor's sprite and returns it. Lifetime, scale,
// blend and colour are left to the caller, who must set them on the returned row.
int particle_at(int actor, int picture, int dx, int dy) {
    const int row = alloc_battle_object();
    BattleObjectRecord& p = g_battle_objects[row];
    p.type = OBJECT_TYPE_PARTICLE;
    p.layer = EFFECT_LAYER_OVER;
    p.anchor = 1;
    p.picture = picture;
    place_object_at_sprite(actor, effect_handle(picture), row, dx, dy);
    return row;
}

// Shows the hit as six-frame copies of the actor. A white reaction gets two copies; a coloured one
// gets a single copy and a tint row for the unit that carries the colour.
void recoil_copies(int row, int actor) {
    const BattleObjectRecord& r = g_battle_objects[row];
    const bool tinted = r.colour != COLOUR_WHITE;
    for (int k = 0; k < (tinted ? 1 : 2); ++k) {
        const int copy = clone_battle_object(actor);
        BattleObjectRecord& c = g_battle_objects[copy];
        c.frame = 0;
        c.anchor = 0;
        c.blend = r.blend;
        c.alpha = r.alpha;
        c.lifetime = 6;
        c.layer = EFFECT_LAYER_OVER;
        c.scale_x_step = c.scale_y_step = 0;
        // The actor copies are white in both cases; any other colour goes into the tint row below.
        c.colour = tinted ? COLOUR_WHITE : r.colour;
        c.link = actor;
    }
    if (!tinted) return;
    const int t = alloc_battle_object();
    BattleObjectRecord& tint = g_battle_objects[t];
    tint.type = OBJECT_TYPE_ACTOR_TINT;
    tint.lifetime = 6;
    tint.layer = EFFECT_LAYER_LOGIC;
    tint.colour = r.colour;
    tint.owner = r.owner;
}

// The burst at the point of contact. Link 1 gives a streak and 12 sparks with a white core each
// (25 rows); any other link gives two flashes and 8 larger sparks (10 rows).
void parry_sparks(int row, int actor) {
    const BattleObjectRecord r = g_battle_objects[row];
    const int mirror = g_battle_objects[actor].mirror;
    // Sparks fly ahead of the actor: GetRand(3) yields 0 .. 3, so vx is -4 .. -1 while it faces
    // left (mirror 0) and 1 .. 4 otherwise.
    auto spark_vx = [&] { return mirror == 0 ? -(1 + GetRand(3)) : 1 + GetRand(3); };
    if (r.link == 1) {
        const int streak = particle_at(actor, 10, -14, 5);
        BattleObjectRecord& s = g_battle_objects[streak];
        s.frame = -1;
        s.lifetime = 8;
        s.scale_x = 10;
        s.scale_y = 40;
        s.scale_x_step = 5;
        s.scale_y_step = 10;
        s.blend = 6;
        s.alpha = 80;
        s.colour = COLOUR_WHITE;
        s.pose_end = 2;
        s.sound = 21;
        for (int i = 0; i < 12; ++i) {
            const int p = particle_at(actor, 9, -14, 5);
            BattleObjectRecord& sp = g_battle_objects[p];
            sp.lifetime = 8 + GetRand(4);
            sp.scale_x = sp.scale_y = 5 + GetRand(10);
            sp.blend = 5;
            sp.alpha = 120;
            sp.colour = r.colour;
            sp.motion = 1;
            sp.pose_end = 5;
            sp.vx = spark_vx();
            sp.vy = GetRand(4) - 2;
            // Cloned after the speed is set, so that the white core flies along with its spark.
            // Its size is halved in whole numbers: 5 .. 15 becomes 2 .. 7.
            const int c = clone_battle_object(p);
            g_battle_objects[c].scale_x = g_battle_objects[c].scale_y = sp.scale_x / 2;
            g_battle_objects[c].alpha = 200;
            g_battle_objects[c].colour = COLOUR_WHITE;
        }
        return;
    }
    // The first flash is the large one in the reaction's colour (30, alpha 200), the second a
    // fainter white one of half the size.
    for (int k = 0; k < 2; ++k) {
        const int f = particle_at(actor, 12, -14, 4);
        BattleObjectRecord& p = g_battle_objects[f];
        p.frame = -1;
        p.lifetime = 8;
        p.scale_x = p.scale_y = k == 0 ? 30 : 15;
        p.angle = GetRand(360);
        p.scale_x_step = p.scale_y_step = 3;
        p.blend = r.blend;
        p.alpha = k == 0 ? 200 : 100;
        p.colour = k == 0 ? r.colour : COLOUR_WHITE;
        p.pose_end = 2;
    }
    for (int i = 0; i < 8; ++i) {
        const int p = particle_at(actor, 11, -14, 5);
        BattleObjectRecord& sp = g_battle_objects[p];
        sp.lifetime = 8 + GetRand(4);
        sp.scale_x = sp.scale_y = 40 + GetRand(30);
        sp.blend = 5;
        sp.alpha = 240;
        sp.colour = r.colour;
        sp.motion = 1;
        sp.pose_end = 5;
        sp.vx = spark_vx();
        sp.vy = GetRand(4) - 2;
        // One spark carries the sound for the whole burst; on every spark it would be requested
        // eight times.
        if (i == 0) sp.sound = 7;
    }
}

}  // namespace

void run_hit_recoil(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& r = g_battle_objects[row];
    if (!begin_reaction(row, QUIP_HIT)) return;
    BattleUnitRecord& u = *find_battle_unit(r.owner);
    const int actor = unit_actor_row(r.owner);
    // Set ahead of the delay, so the unit is held while the recoil still waits. With lifetime 20,
    // frame -10 gives 35 and frame 19 gives 6.
    u.hold_flag = r.lifetime - r.frame + 5;
    if (wait_object_delay(r)) return;
    // Past the delay both timers are written again on every run, frozen or not, so they cannot run
    // down while the recoil lasts.
    u.hold_timer = 5;
    u.not_acting = 10;
    if (actor != 0 && r.value > 0) g_battle_objects[actor].pose = ACTOR_POSE_GUARD;
    if (actor != 0 && r.frozen == 0) {
        BattleObjectRecord& a = g_battle_objects[actor];
        const int f = r.frame;
        // A non-zero pose on the reaction row suppresses the copies; show_hit_result sets it to 1
        // for the plain looks.
        if (f == 0 && r.pose == 0) recoil_copies(row, actor);
        switch (r.motion) {
            case 1:
                // Two frames back and two forwards, one pixel each, so the actor is where it
                // started after frame 3.
                if (f <= 1)
                    push_back(actor, 1);
                else if (f <= 3)
                    push_back(actor, -1);
                break;
            // phase_a flips on each unfrozen frame, so the actor shakes 2 pixels right and left;
            // an even number of frames brings it back.
            case 2: a.x += r.phase_a == 0 ? 2 : -2; break;
            case 3: {
                // A toss: with lifetime 20 the actor rises 14 a frame for 10 frames, falls for 10
                // and turns 20 x 18 = 360 degrees. An even lifetime is needed to land at the
                // starting height.
                a.y += f < r.lifetime / 2 ? -14 : 14;
                a.angle += a.mirror == 1 ? -18 : 18;
                if (a.angle < 0) a.angle += 360;
                if (a.angle > 360) a.angle -= 360;
                // The last frame straightens the actor whatever turn it has reached, and keeps its
                // final y in flicker.
                if (f == r.lifetime - 1) {
                    a.angle = 0;
                    a.flicker = a.y;
                }
                break;
            }
            default: break;
        }
        r.phase_a = 1 - r.phase_a;
    }
    end_object_frame(r);
}

void run_dodge(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& r = g_battle_objects[row];
    if (!begin_reaction(row, QUIP_DODGE)) return;
    if (wait_object_delay(r)) return;
    BattleUnitRecord& u = *find_battle_unit(r.owner);
    // Both timers are renewed even while the row is frozen; only the pose below waits for it to
    // run.
    u.wait_counter = 5;
    u.recoil_timer = 5;
    const int actor = unit_actor_row(r.owner);
    if (r.frozen == 0) {
        // Motion -1 counts as 1 and so takes the dodge pose; other motions leave the actor's pose
        // alone.
        if (r.frame == 0 && r.motion == -1) r.motion = 1;
        if (actor != 0 && r.motion == 1) g_battle_objects[actor].pose = 5;
    }
    end_object_frame(r);
}

void run_block(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& r = g_battle_objects[row];
    if (!begin_reaction(row, QUIP_BLOCK)) return;
    if (wait_object_delay(r)) return;
    BattleUnitRecord& u = *find_battle_unit(r.owner);
    u.not_acting = 10;
    u.stagger_timer = 5;
    const int actor = unit_actor_row(r.owner);
    if (actor != 0 && r.frozen == 0) {
        if (r.frame == 0) {
            // The pose depends on whether the character holds a shield on the left; it is chosen
            // once, at frame 0.
            g_battle_objects[actor].pose =
                holds_shield_left(unit_character_record(r.owner)) ? ACTOR_POSE_SHIELD_GUARD : ACTOR_POSE_OPEN_GUARD;
            const int p = particle_at(actor, 49, -7, 0);
            BattleObjectRecord& s = g_battle_objects[p];
            s.frame = -1;
            s.lifetime = 8 + GetRand(3);
            s.scale_x_step = 2;
            s.scale_y_step = 6;
            s.scale_x = 20;
            s.scale_y = 40;
            s.blend = r.blend;
            s.alpha = 200;
            s.colour = r.colour;
            s.mirror = g_battle_objects[actor].mirror;
            s.pose_end = 2;
            // Cloned once the coloured flash is complete, so the white picture 48 shares its
            // place, size and lifetime.
            const int c = clone_battle_object(p);
            g_battle_objects[c].picture = 48;
            g_battle_objects[c].alpha = 240;
            g_battle_objects[c].colour = COLOUR_WHITE;
            push_back(actor, 2);
        }
        // Takes back the 2 pixels of frame 0. A block that ends before frame 2 would leave the
        // actor displaced.
        if (r.frame == 2) push_back(actor, -2);
    }
    end_object_frame(r);
}

void run_parry(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& r = g_battle_objects[row];
    if (!begin_reaction(row, QUIP_DODGE)) return;
    if (wait_object_delay(r)) return;
    BattleUnitRecord& u = *find_battle_unit(r.owner);
    u.wait_counter = 5;
    u.recoil_timer = 5;
    const int actor = unit_actor_row(r.owner);
    const ItemRecord* item = item_row(u.action_item);
    // Without an actor or a valid action item nothing is drawn, but the timers above are set and
    // the row still runs to its end.
    if (actor != 0 && item != nullptr) {
        BattleObjectRecord& a = g_battle_objects[actor];
        const bool weapon = item->kind >= 1 && item->kind <= 14;
        // A parry with anything but kinds 1 .. 14 holds the shield pose on every run, also while
        // frozen.
        if (!weapon) a.pose = ACTOR_POSE_SHIELD_GUARD;
        if (r.frozen == 0) {
            if (weapon && (r.frame == 0 || r.frame == 2)) {
                if (r.frame == 0) a.pose = 10;
                // The step uses the mirror just flipped. From mirror 0, frame 0 gives mirror 1 and
                // x + 2, frame 2 gives mirror 0 and x - 2, so the actor ends as it began.
                a.mirror = 1 - a.mirror;
                a.x += a.mirror == 1 ? 2 : -2;
            }
            if (r.frame == 3) {
                if (weapon) {
                    a.pose = 11;
                    const int t = alloc_battle_object();
                    BattleObjectRecord& trail = g_battle_objects[t];
                    trail.type = OBJECT_TYPE_PHASED_PICTURE;
                    trail.picture = 103;
                    trail.lifetime = r.lifetime - 2;
                    trail.layer = EFFECT_LAYER_OVER;
                    trail.scale_x = trail.scale_y = 25;
                    trail.blend = 5;
                    trail.alpha = 240;
                    trail.colour = r.colour;
                    trail.anchor = 1;
                    // The trail is mirrored against the actor, and its two angles are mirror
                    // images (130 + 230 = 360). By frame 3 the actor has its first mirror back.
                    trail.mirror = a.mirror == 0 ? 1 : 0;
                    trail.angle = a.mirror == 0 ? 130 : 230;
                    place_object_at_sprite(actor, effect_handle(103), t, -19, 12);
                }
                // Both kinds of parry throw sparks at frame 3; only the weapon has the trail.
                parry_sparks(row, actor);
            }
        }
    }
    end_object_frame(r);
}
