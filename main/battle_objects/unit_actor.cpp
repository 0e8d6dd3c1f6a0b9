/*
 * Runs and draws the battle object rows that stand for a unit: its body sprite, shield, weapon,
 * weapon glint and gauge. Each frame the row is placed, drawn and then advanced, with permanent
 * rows cycling their idle phases and temporary copies moving towards their end. Drawing first
 * works out position, size, alpha and pose from the row, its unit and its character, then layers
 * the parts around the body. All parts take their offsets from one pose table indexed by weapon
 * class and pose. The pose is stored back in the row, so the look must be computed before any part
 * is drawn.
 */
#include "battle_objects/unit_actor.h"

#include "battle_objects/object_runtime.h"
#include "battle_objects/result_visuals.h"
#include "kit/kit.h"
#include "shell/draw.h"
#include "shell/run_state.h"
#include "shell/widgets.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/government.h"
#include "state/items.h"

namespace {

constexpr int SPRITE_FRAME_LAST = 22;
constexpr int ITEM_KIND_SHIELD = 15;
constexpr int EQUIP_R = 0;
constexpr int EQUIP_L = 1;
constexpr int GLINT_PICTURE_BASE = 119;
constexpr int IDLE_CYCLE_A = 30;  // phase_a runs 0 .. 29
constexpr int IDLE_CYCLE_B = 6;   // phase_b runs 0 .. 5
constexpr int GHOST_AFTERIMAGE_GLOW = 2858585;
constexpr int SLIME_PLAIN_UNIT_TYPE = 118;

// Pose-table ints read by the actor.
enum PoseInt {
    // These are column numbers within one pose entry and must match the table's layout; columns 4,
    // 7 and 10 are not read here.
    POSE_FRAME = 0,
    POSE_BODY_ANGLE = 1,
    POSE_WEAPON_X = 2,
    POSE_WEAPON_Y = 3,
    POSE_WEAPON_ANGLE = 5,
    POSE_WEAPON_UNDER = 6,
    POSE_BODY_DX = 8,
    POSE_BODY_DY = 9,
    POSE_SHIELD_ORDER = 11,
    POSE_SHIELD_X = 12,
    POSE_SHIELD_Y = 13,
    POSE_SHIELD_ANGLE = 14,
    POSE_SHIELD_MIRROR = 15,
    POSE_GLINT = 16,
    POSE_GLINT_X = 17,
    POSE_GLINT_Y = 18,
    POSE_GLINT_ANGLE = 19,
};

// Item 0 means an empty slot, and a row whose type is 0 is unused; both give null, as does an
// index outside the table.
const ItemRecord* item_at(int item) {
    if (item < 1 || item >= ITEM_ROWS || g_items[item].type == 0) return nullptr;
    return &g_items[item];
}

int item_kind(int item) {
    const ItemRecord* it = item_at(item);
    return it == nullptr ? 0 : it->kind;
}

// The result is the first index into the pose table, so kinds that share a class share all their
// poses: kinds 1, 2, 3, 5 and 7 use class 1. An empty hand (kind 0) and a shield (kind 15) fall to
// class 0.
int class_of_kind(int kind) {
    switch (kind) {
        case 1:
        case 2:
        case 3:
        case 5:
        case 7: return 1;
        case 6: return 2;
        case 4: return 3;
        case 8: return 4;
        default: return 0;
    }
}

// The item icon handle of an item, or -1.
int item_icon_handle(int item) {
    const ItemRecord* it = item_at(item);
    if (it == nullptr || it->icon < 0 || it->icon >= ITEM_ICON_COUNT) return -1;
    return g_item_icons[it->icon];
}

// The unit, its character and the action item of an actor row; false when the
// owner names no unit or the unit no character.
struct ActorParts {
    BattleUnitRecord* unit;
    CharacterRecord* character;
    int character_id;
    int weapon;  // the action item, 0 when the row is drawn without weapon
};

// On failure out is left untouched, so callers must test the result before they read it.
bool actor_parts(const BattleObjectRecord& o, ActorParts* out) {
    BattleUnitRecord* unit = find_battle_unit(o.owner);
    if (unit == nullptr || !is_character_id(unit->character)) return false;
    out->unit = unit;
    out->character_id = unit->character;
    out->character = &g_characters[unit->character];
    out->weapon = o.picture_end == 1 ? 0 : unit->action_item;
    return true;
}

int race_of(const CharacterRecord& c) { return millions_part(c.race); }

// The mirrored x of a part at percent px of the drawn width: the part of width
// `part` (percent of 48) placed from the other side.
int part_x(const BattleObjectRecord& o, int x, int px, int part) {
    // At scale 100 a part of width 28 at px 10 lies at x + 10, and mirrored at x +
    // ACTOR_FRAME_SIZE - 38. The part's own width is subtracted because x names its left edge on
    // either side.
    if (o.mirror == 1)
        return x + o.scale_x * ACTOR_FRAME_SIZE / 100 - o.scale_x * px / 100 - o.scale_x * part / 100;
    return x + o.scale_x * px / 100;
}

int part_angle(const BattleObjectRecord& o, int pose_angle) {
    // A nonzero row angle replaces the pose's angle and is used as it stands; only the pose's
    // angle is turned round for a mirrored row, 30 becoming 330.
    if (o.angle != 0) return o.angle;
    return o.mirror == 1 ? 360 - pose_angle : pose_angle;
}

// Alpha and scale come straight from the row, so the idle squash, pulse and fade that actor_look
// applies to the body do not reach the parts.
void draw_part(const BattleObjectRecord& o, int handle, int angle, int x, int y, int turn) {
    if (handle < 0 || o.alpha < 1) return;
    draw_graph_rotated(angle, o.blend, o.alpha, x, y, handle, turn, o.scale_x, o.scale_y, 0);
}

bool is_shield(int item) { return item_kind(item) == ITEM_KIND_SHIELD; }

}  // namespace

// Entries lie class by class in one flat run of ints. Null is returned for a class or pose out of
// range, and callers rely on that to skip drawing.
const int* actor_pose_entry(int weapon_class, int pose) {
    if (weapon_class < 0 || weapon_class >= ACTOR_WEAPON_CLASSES) return nullptr;
    if (pose < 0 || pose >= ACTOR_POSES_PER_CLASS) return nullptr;
    // The pose entries share the storage of the unit type animations, so the build must fail if
    // the classes, poses or columns grow past that table.
    static_assert(ACTOR_WEAPON_CLASSES * ACTOR_POSES_PER_CLASS * ACTOR_POSE_INTS <=
                  UNIT_TYPE_ROWS * UNIT_TYPE_ANIMATION_INTS);
    return &g_unit_type_animations[0][0] + (weapon_class * ACTOR_POSES_PER_CLASS + pose) * ACTOR_POSE_INTS;
}

int actor_weapon_class(int unit_code) {
    const BattleUnitRecord* unit = find_battle_unit(unit_code);
    if (unit == nullptr) return 0;
    const int weapon = unit->action_item;
    const int kind = item_kind(weapon);
    if (kind != ITEM_KIND_SHIELD) return class_of_kind(kind);
    if (!is_character_id(unit->character)) return 0;
    const CharacterRecord& c = g_characters[unit->character];
    // A unit acting with its shield keeps the stance of the item in its other hand. With a shield
    // or nothing there too, the class is 0.
    const int other = c.equipment[EQUIP_R] == weapon ? c.equipment[EQUIP_L] : c.equipment[EQUIP_R];
    return class_of_kind(item_kind(other));
}

void run_unit_actor(int row) {
    if (row < 1 || row >= BATTLE_OBJECT_ROWS) return;
    BattleObjectRecord& o = g_battle_objects[row];
    // A row with picture_start 1 follows the row it is linked to, as long as that row is live; the
    // position is taken before drawing so that both stay together in the same frame.
    if (o.picture_start == 1 && o.link >= 1 && o.link < BATTLE_OBJECT_ROWS &&
        g_battle_objects[o.link].type > 0) {
        o.x = g_battle_objects[o.link].x;
        o.y = g_battle_objects[o.link].y;
    }
    const bool permanent = o.lifetime == BATTLE_OBJECT_PERMANENT;
    // A hidden permanent actor stops here, so its idle phases stand still and it sheds no
    // afterimages until its alpha rises again.
    if (permanent && o.alpha <= 0) return;
    draw_unit_actor(row);
    if (permanent) {
        // The value before the step is kept because the afterimage test below belongs to the frame
        // just drawn.
        const int before = o.phase_b;
        o.phase_a = (o.phase_a + 1) % IDLE_CYCLE_A;
        o.phase_b = (o.phase_b + 1) % IDLE_CYCLE_B;
        ActorParts p{};
        // Phases 0 and 2 of the six-frame cycle each shed one afterimage, so a ghost leaves two
        // every six frames.
        if ((before == 0 || before == 2) && actor_parts(o, &p) && race_of(*p.character) == RACE_GHOST) {
            const int copy = spawn_glow_copy(GHOST_AFTERIMAGE_GLOW, row);
            if (copy > 0) {
                BattleObjectRecord& c = g_battle_objects[copy];
                c.layer = EFFECT_LAYER_UNDER;
                // GetRand includes its upper bound: alpha is 80 to 100, the lifetime 6 to 8 frames
                // and the shift -2 to 2 pixels on each axis.
                c.alpha = 80 + GetRand(20);
                c.lifetime = 6 + GetRand(3);
                c.vy = -1;
                c.x += GetRand(4) - 2;
                c.y += GetRand(4) - 2;
            }
        }
        return;
    }
    // A copy moves and grows while frozen too, so that it fades out on time.
    o.scale_x += o.scale_x_step;
    o.scale_y += o.scale_y_step;
    ++o.frame;
    o.x += o.vx;
    o.y += o.vy;
    // The row is freed once its counter reaches the lifetime. With a lifetime of 6, frames 0 to 5
    // are drawn, and the fade in actor_look gives frames 3, 4 and 5 alphas of 70, 40 and 20
    // percent.
    if (o.frame >= o.lifetime) o.type = 0;
}

// Works in order from the row's place through anchor, idle motion, fade and pose to the body
// offset. It also writes the row's pose, so it is more than a query. When valid stays false, the
// body fields are not filled and nothing should be drawn from them.
ActorLook actor_look(int row) {
    ActorLook look{};
    if (row < 1 || row >= BATTLE_OBJECT_ROWS) return look;
    BattleObjectRecord& o = g_battle_objects[row];
    ActorParts p{};
    if (!actor_parts(o, &p)) return look;
    const CharacterRecord& c = *p.character;
    const BattleUnitRecord& u = *p.unit;
    const int sx = o.scale_x, sy = o.scale_y;
    int x = o.x, y = o.y;
    int bw = sx, bh = sy, a = o.alpha;

    // Both anchors keep a scaled figure centred across. Anchor 1 also centres it in height, while
    // anchor 0 moves it further down: at scale 50 by 5/12 of the frame instead of 1/4. Any other
    // anchor leaves the point unshifted.
    if (o.anchor == 0) {
        x += (100 - sx) * ACTOR_FRAME_SIZE / 200;
        y += (100 - sy) * ACTOR_FRAME_SIZE / 120;
    } else if (o.anchor == 1) {
        x += (100 - sx) * ACTOR_FRAME_SIZE / 200;
        y += (100 - sy) * ACTOR_FRAME_SIZE / 200;
    }
    // Taken before the idle motion changes y, so the gauge stays still while the body bobs or
    // hops.
    look.gauge_y = y;
    if (race_of(c) == RACE_SLIME) look.gauge_y += (sy * ACTOR_FRAME_SIZE / 100 - ACTOR_FRAME_SIZE) / 2;

    // The body angle comes from class 0 whatever the unit wields, and from the pose the row had on
    // entry, before a hop or guard changes it below.
    const int* stand = actor_pose_entry(0, o.pose);
    int body_angle = o.angle != 0 ? o.angle : (stand != nullptr ? stand[POSE_BODY_ANGLE] : 0);

    // Idle motion of the character's kind.
    const int phi = o.phase_a;
    const int race = race_of(c);
    if (race == RACE_GHOST) {
        // The factor climbs from 100 to 130 at phase 15 and falls to 102 at phase 29. With the
        // translucent blend the divisor of 200 halves it, giving 50 to 65 percent.
        const int k = phi < 15 ? 100 + 2 * phi : 160 - 2 * phi;
        a = o.blend == BLEND_KIND_ALPHA_TRANS ? a * k / 200 : a * k / 100;
    } else if (race == RACE_SLIME) {
        // The slime flattens for half the cycle and recovers in the other. At phase 14 it is 3
        // pixels lower, 7 points wider and 7 points flatter, and phase 15 starts from the same
        // values, so the motion does not jump.
        if (phi < 15) {
            y += phi / 4;
            bw += phi / 2;
            bh -= phi / 2;
        } else {
            const int t = phi - 15;
            y += 3 - t / 4;
            bw += 7 - t / 2;
            bh += t / 2 - 7;
        }
        // An identity such as 10118 or 20118 keeps full alpha; other slimes are drawn at 80
        // percent.
        const bool plain_slime = c.kind == CHARACTER_KIND_TEMPLATE && c.identity >= 10000 &&
                                 c.identity % 10000 == SLIME_PLAIN_UNIT_TYPE;
        if (!plain_slime) a = a * 80 / 100;
    }
    // Copies fade out over their last three frames.
    if (o.lifetime == o.frame + 3) a = a * 70 / 100;
    if (o.lifetime == o.frame + 2) a = a * 40 / 100;
    if (o.lifetime == o.frame + 1) a = a * 20 / 100;
    const int hop = ten_thousands_pair(c.template_class);
    const bool idle = u.wait_counter < 20 && u.hold_timer == 0 && u.recoil_timer == 0;
    // Kind 1 hops all the time, kind 2 only while its unit is idle. The lift grows to 4 pixels at
    // phase 14, is 5 at phase 15 and shrinks to 1 at phase 29.
    if (hop == 1 || (hop == 2 && idle)) {
        if (phi < 15) {
            y -= phi / 3;
        } else {
            y += (phi - 15) / 3 - 5;
        }
        // Stored in the row rather than in the look, because the weapon, shield and glint read the
        // pose from there.
        if (hop == 2) o.pose = phi < 15 ? 1 : 2;
    }
    // Tested after the hop, so the guard pose wins when both apply.
    if (u.stance_flag > 0 && u.wait_counter == 0 && u.hold_timer == 0 && u.recoil_timer == 0)
        o.pose = is_shield(c.equipment[EQUIP_L]) ? ACTOR_POSE_SHIELD_GUARD : ACTOR_POSE_OPEN_GUARD;

    look.weapon_class = actor_weapon_class(o.owner);
    look.pose = o.pose;
    look.x = x;  // the parts' point, before the body offset
    look.y = y;
    const int* j = actor_pose_entry(look.weapon_class, o.pose);
    if (j == nullptr) return look;
    look.valid = true;
    if (o.mirror == 1) {
        x -= j[POSE_BODY_DX];
        body_angle = 360 - body_angle;
    } else {
        x += j[POSE_BODY_DX];
    }
    y += j[POSE_BODY_DY];
    look.body_x = x;
    look.body_y = y;
    look.width = bw;
    look.height = bh;
    look.alpha = a;
    look.angle = body_angle;
    // A frame outside 0 to 22 becomes -1, which leaves out the body sprite but still lets the
    // weapon and shield be drawn.
    look.sprite_frame = j[POSE_FRAME] >= 0 && j[POSE_FRAME] <= SPRITE_FRAME_LAST ? j[POSE_FRAME] : -1;
    look.character = p.character_id;
    return look;
}

// Only permanent rows have a gauge, so copies never show one. A running charge takes precedence
// over hit points, which appear only while not_acting is above 0. On false, out is not written.
bool actor_gauge(int row, ActorGauge* out) {
    if (row < 1 || row >= BATTLE_OBJECT_ROWS) return false;
    const BattleObjectRecord& o = g_battle_objects[row];
    ActorParts p{};
    if (o.lifetime != BATTLE_OBJECT_PERMANENT || !actor_parts(o, &p)) return false;
    const BattleUnitRecord& u = *p.unit;
    if (u.charge > 0) {
        *out = {true, millions_part(u.charge), thousands_group(u.charge)};
        return true;
    }
    if (u.not_acting <= 0) return false;
    const CharacterStatsRecord& s = g_character_stats[p.character_id];
    int value = s.current_hp;
    int maximum = s.max_hp;
    // Units other than the player with a maximum of 1000 or more hide their true size. 4000 of
    // 8000 shows a full bar, and only below 1000 does it fall: 250 of 8000 is drawn as 250 of
    // 1000.
    if (p.character_id != PLAYER_CHARACTER && s.max_hp >= 1000) {
        if (s.current_hp > 999) {
            value = s.max_hp;
        } else {
            maximum = 1000;
        }
    }
    *out = {false, value, maximum};
    return true;
}

void draw_unit_actor(int row) {
    if (row < 1 || row >= BATTLE_OBJECT_ROWS) return;
    const ActorLook look = actor_look(row);
    if (!look.valid) return;
    const BattleObjectRecord& o = g_battle_objects[row];
    set_object_brightness(o.colour);
    const int cls = look.weapon_class;
    // Cannot be null here: a valid look means actor_look found an entry for this same class and
    // pose, and its unit and character as well.
    const int* j = actor_pose_entry(cls, look.pose);
    ActorParts p{};
    actor_parts(o, &p);
    const bool parts = o.picture_end != 1;
    // When the action item is a shield it is left to draw_actor_shield, which would otherwise show
    // it a second time.
    const bool weapon_drawn = parts && !is_shield(p.weapon);
    // Parts beneath the body are drawn first and from the point without the body offset; those on
    // top come after the sprite and move with the body. Other order values leave the part out.
    if (parts && j[POSE_SHIELD_ORDER] == 2) draw_actor_shield(row, cls, look.x, look.y);
    if (weapon_drawn && j[POSE_WEAPON_UNDER] == 1) draw_actor_weapon(row, cls, look.x, look.y);

    if (look.sprite_frame >= 0 && look.alpha >= 1 && look.width > 0 && look.height > 0) {
        const int handle = g_character_sprites[look.character][look.sprite_frame];
        if (handle > 0)
            draw_graph_rotated(look.angle, o.blend, look.alpha, look.body_x, look.body_y, handle, o.mirror,
                               look.width, look.height, 0);
    }

    if (parts && j[POSE_SHIELD_ORDER] == 1) draw_actor_shield(row, cls, look.body_x, look.body_y);
    if (weapon_drawn && j[POSE_WEAPON_UNDER] == 0) draw_actor_weapon(row, cls, look.body_x, look.body_y);

    ActorGauge gauge{};
    if (!actor_gauge(row, &gauge)) return;
    if (gauge.charge) {
        draw_gauge(0, look.body_x + 9, look.gauge_y + 1, BLEND_KIND_ALPHA_TRANS, 32, 6, 255, 208, 41, 250, 1,
                   0, gauge.value, gauge.maximum);
    } else {
        draw_gauge(0, look.body_x + 9, look.gauge_y - 1, BLEND_KIND_ALPHA_TRANS, 32, 4, 220, 50, 250, 50, 1,
                   2, gauge.value, gauge.maximum);
    }
}

void draw_actor_weapon(int row, int weapon_class, int x, int y) {
    if (row < 1 || row >= BATTLE_OBJECT_ROWS) return;
    const BattleObjectRecord& o = g_battle_objects[row];
    const int* j = actor_pose_entry(weapon_class, o.pose);
    ActorParts p{};
    if (j == nullptr || !actor_parts(o, &p)) return;
    // Drawn before the icon so that the weapon covers the glint where they overlap.
    if (j[POSE_GLINT] > 0) draw_weapon_glint(weapon_class, row, x, y);
    if (item_kind(p.weapon) < 1) return;
    draw_part(o, item_icon_handle(p.weapon), part_angle(o, j[POSE_WEAPON_ANGLE]),
              part_x(o, x, j[POSE_WEAPON_X], 28), y + o.scale_y * j[POSE_WEAPON_Y] / 100, o.mirror);
}

void draw_actor_shield(int row, int weapon_class, int x, int y) {
    if (row < 1 || row >= BATTLE_OBJECT_ROWS) return;
    const BattleObjectRecord& o = g_battle_objects[row];
    const int* j = actor_pose_entry(weapon_class, o.pose);
    ActorParts p{};
    if (j == nullptr || !actor_parts(o, &p)) return;
    const CharacterRecord& c = *p.character;
    // The shield is looked up in the equipment, not the action item, so it shows while the unit
    // acts with its weapon. The left hand is tried first, and without a shield nothing is drawn.
    int shield = 0;
    if (is_shield(c.equipment[EQUIP_L])) {
        shield = c.equipment[EQUIP_L];
    } else if (is_shield(c.equipment[EQUIP_R])) {
        shield = c.equipment[EQUIP_R];
    } else {
        return;
    }
    // A mirrored pose on a mirrored row cancels out; the icon is flipped when exactly one of the
    // two is set.
    const int turn = (o.mirror + j[POSE_SHIELD_MIRROR]) == 1 ? 1 : 0;
    draw_part(o, item_icon_handle(shield), part_angle(o, j[POSE_SHIELD_ANGLE]),
              part_x(o, x, j[POSE_SHIELD_X], 28), y + o.scale_y * j[POSE_SHIELD_Y] / 100, turn);
}

void draw_weapon_glint(int weapon_class, int row, int x, int y) {
    if (row < 1 || row >= BATTLE_OBJECT_ROWS) return;
    const BattleObjectRecord& o = g_battle_objects[row];
    const int* j = actor_pose_entry(weapon_class, o.pose);
    ActorParts p{};
    if (j == nullptr || !actor_parts(o, &p)) return;
    if (item_kind(p.weapon) < 1) return;
    // Glints count from 1, so glint 1 is picture 120; 0 means the pose has none. The bound on the
    // picture keeps a large table value from reading past the effect pictures.
    const int picture = GLINT_PICTURE_BASE + j[POSE_GLINT];
    if (j[POSE_GLINT] < 1 || picture >= EFFECT_PICTURE_COUNT) return;
    draw_part(o, g_effect_pictures[picture], part_angle(o, j[POSE_GLINT_ANGLE]),
              part_x(o, x, j[POSE_GLINT_X], 18), y + o.scale_y * j[POSE_GLINT_Y] / 100, o.mirror);
}
