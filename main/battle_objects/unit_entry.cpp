/*
 * Two handlers that run once per frame and keep their progress in the row's own frame counter: one
 * brings a unit onto its cell, the other stages a spoken line. The entry picks one of three styles
 * from the character's race and writes position, pose, scale and alpha straight into the unit's
 * separate actor row, using its own row as scratch space. Each style finishes by jumping the
 * counter to 100, so the closing frames and the freeing of the row are shared.
 */
#include "battle_objects/unit_entry.h"

#include "battle/battle_setup.h"
#include "battle_objects/effect_common.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/script_steps.h"
#include "shell/sound_effects.h"
#include "speech/battle_quips.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"

namespace {

constexpr int ENTRY_WAIT = 30;
constexpr int WALK_SPEED = 20;
constexpr int ARRIVED = 100;
constexpr int IDLE_FRAME = 103;
constexpr int SE_WALK_IN = 97;
constexpr int SE_ARRIVE = 75;
constexpr int POSE_WALK = 2;
constexpr int POSE_ARRIVE = 5;
constexpr int CUE_ZOOM = 50;
constexpr int CUE_LINE_FRAME = 8;

enum EntryStyle { WALK, GROW, FADE };

int raise_to(int value, int step, int limit) {
    value += step;
    return value > limit ? limit : value;
}

// The walk's arrival cue (frame 100), also reached on arrival.
void arrive(int unit_code, BattleObjectRecord& actor, int opacity) {
    place_unit_sprite(unit_code);
    actor.pose = POSE_ARRIVE;
    actor.alpha = opacity;
}

// The line against the first unit of a disliked race on the other side, if any.
void speak_against_disliked_race(int unit_code, const BattleUnitRecord& u, const CharacterRecord& ch) {
    // The low two digits of race name the disliked race and the part above a million is the
    // character's own race: 3000005 is race 3 disliking race 5. A result of 0 means no dislike and
    // no line.
    const int disliked = ch.race % 100;
    const BattleRecord* b = find_current_battle();
    if (disliked < 1 || b == nullptr) return;
    const int side = u.side_flag == 0 ? b->side1 : b->side0;
    if (side < 1 || side >= BATTLE_SIDE_ROWS) return;
    for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
        const int c = g_battle_sides[side].slots[slot].character;
        if (c < 1 || c >= CHARACTER_ROWS || g_characters[c].race / 1000000 != disliked) continue;
        trigger_battle_quip(unit_code, QUIP_TROUBLESOME_FOE, make_unit_code(side, slot), 0);
        // Stops at the first match, so several foes of that race still draw a single line.
        return;
    }
}

}  // namespace

int entry_opacity(int portrait_scale) {
    const int look = portrait_scale % 1000;
    return look == 0 ? 255 : look == 1 || look == 2 ? 100 : 0;
}

void run_object_type_194(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    BattleUnitRecord* u = find_battle_unit(o.owner);
    const CharacterRecord* ch = unit_character_record(o.owner);
    if (u == nullptr || ch == nullptr) {
        o.type = 0;
        return;
    }
    u->wait_counter = ENTRY_WAIT;
    // A negative frame is the start delay: a row created at -3 spends three unfrozen calls here
    // and plays frame 0 on the fourth.
    if (o.frame < 0) {
        if (o.frozen == 0) ++o.frame;
        return;
    }
    if (o.frozen != 0) return;
    const int actor_row = script_actor(o.owner);
    const int race = ch->race / 1000000;
    const EntryStyle style = race == RACE_SLIME ? GROW : race == RACE_GHOST ? FADE : WALK;
    const int v = entry_opacity(ch->portrait_scale);
    // Without an actor the counter below still advances, so the row ends on its own.
    if (actor_row != 0) {
        BattleObjectRecord& a = g_battle_objects[actor_row];
        const int f = o.frame;
        if (style == WALK) {
            if (f == 0) {
                play_se(SE_WALK_IN, 1);
                o.x = a.x;
                o.y = a.y;
                // This row becomes the moving point: it starts at the actor's position, steps
                // towards the packed ground point, and the actor copies its coordinates every
                // frame.
                o.goal = pack_object_goal(actor_ground_x(a), actor_ground_y(a));
                aim_object_at_point(row, 0, WALK_SPEED);
            } else if (f >= 1 && f <= 99) {
                a.pose = POSE_WALK;
                step_object_to_point(row, o.vx, o.vy, 0);
                a.x = o.x;
                a.y = o.y;
                // A fifth of the final opacity per frame: 255 rises by 51 and is full after at
                // most five steps.
                a.alpha = raise_to(a.alpha, v / 5, v);
                if (a.x == actor_ground_x(a) && a.y == actor_ground_y(a)) {
                    play_se(SE_ARRIVE, 1);
                    // The increment at the end makes this 101, so the frame 100 branch does not
                    // repeat the arrival. That branch serves a walk that has not matched the
                    // ground point by frame 99.
                    o.frame = ARRIVED;
                    arrive(o.owner, a, v);
                }
            } else if (f == ARRIVED) {
                arrive(o.owner, a, v);
            }
        } else if (f == 0) {
            if (style == GROW) {
                // The pose fields of this row hold the actor's full scale while the actor itself
                // is shrunk to 10; frame 10 restores it from them.
                o.pose = a.scale_x;
                o.pose_end = a.scale_y;
                a.scale_x = a.scale_y = 10;
            }
            a.alpha = 0;
        } else if (f >= 1 && f <= 9) {
            if (style == GROW) {
                // Nine steps of 10 lead from 10 to 100; a larger full scale is reached by the jump
                // at frame 10.
                a.scale_x = raise_to(a.scale_x, 10, o.pose);
                a.scale_y = raise_to(a.scale_y, 10, o.pose_end);
            }
            a.alpha = raise_to(a.alpha, style == GROW ? v / 2 : v / 10, v);
        } else if (f == 10) {
            if (style == GROW) {
                a.scale_x = o.pose;
                a.scale_y = o.pose_end;
            }
            o.frame = ARRIVED;
            place_unit_sprite(o.owner);
            a.alpha = v;
        }
        // Tests the row's counter, not f, because the branches above may have changed it. 103 is
        // the last frame before the row is freed.
        if (o.frame == IDLE_FRAME) a.pose = 0;
    }
    ++o.frame;
    if (o.frame >= ENTRY_LAST_FRAME) {
        o.type = 0;
        speak_against_disliked_race(o.owner, *u, *ch);
    }
}

void run_object_type_195(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (o.frame < 0) {
        if (o.frozen == 0) ++o.frame;
        return;
    }
    if (o.frozen != 0) return;
    const int actor = script_actor(o.owner);
    if (o.frame == 0 && actor != 0) request_script_camera(CUE_ZOOM, actor);
    if (o.frame == CUE_LINE_FRAME) trigger_battle_quip(o.owner, o.value, o.target, 0);
    // Only the two opening events pose the speaker; each of the first two poses stays for two
    // frames before the next replaces it.
    if ((o.value == QUIP_CHALLENGE || o.value == QUIP_ANSWER) && actor != 0) {
        if (o.frame == 8) g_battle_objects[actor].pose = 8;
        if (o.frame == 10) g_battle_objects[actor].pose = 7;
        if (o.frame == 12) g_battle_objects[actor].pose = 12;
    }
    ++o.frame;
    if (o.frame >= SPEECH_CUE_FRAMES) o.type = 0;
}
