/*
 * Builds the rows that show the outcome of a resolved hit, and supplies glow copies, a ray burst
 * and element colours to other effects. The hit functions get their record through hit_at, look up
 * the target's actor where they need a position, and fill rows taken from alloc_battle_object.
 * Nothing is drawn or moved here: type, start frame, lifetime and layer tell the row's handler
 * what to play later. An art must be resolved into its hit row before these functions are called
 * for it.
 */
#include "battle_objects/result_visuals.h"

#include <initializer_list>

#include "battle/damage.h"
#include "battle_objects/effect_common.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_table.h"
#include "kit/kit.h"
#include "shell/run_state.h"
#include "shell/sound_effects.h"
#include "speech/battle_quips.h"
#include "state/digits.h"

namespace {

// Indexed by element code 0 .. 6. Both readers check the code before indexing, and a pair code
// mixes only rows 1 .. 6.
constexpr int ELEMENT_RGB[7][3] = {{205, 205, 205}, {255, 5, 5},     {0, 128, 255}, {55, 255, 205},
                                   {200, 100, 80},  {195, 205, 235}, {115, 85, 245}};

// The gate for a hit row: a null result means the caller shows nothing. The pointer leads into
// g_hit_results itself, so it sees later changes to that row. A non-null result also proves that
// the target is a unit, which show_hit_reaction relies on when it writes the target's timers.
const HitResultRecord* hit_at(int hit_row) {
    if (hit_row < 0 || hit_row >= HIT_RESULT_ROWS) return nullptr;
    const HitResultRecord& h = g_hit_results[hit_row];
    if (find_battle_unit(h.target) == nullptr) return nullptr;
    return &h;
}

// Gives -1 outside the table, so a wrong index never reads past g_digit_pictures.
int digit_picture(int n) { return n >= 0 && n < DIGIT_PICTURE_COUNT ? g_digit_pictures[n] : -1; }

// The three support codes of a hit's support word.
void support_codes(int support, int codes[3]) {
    // Two decimal digits per code, and the lowest two digits of the word are not read: 21340500
    // gives 21, 34 and 5. The first code is not cut to two digits.
    codes[0] = support / 1000000;
    codes[1] = support / 10000 % 100;
    codes[2] = support / 100 % 100;
}

// A reaction row of the given type on the hit's target.
int make_reaction(int type, const HitResultRecord& h, int attacker, int motion, int start, int frames,
                  int colour) {
    const int row = alloc_battle_object();
    BattleObjectRecord& o = g_battle_objects[row];
    o.type = type;
    o.frame = start;
    o.lifetime = frames;
    o.layer = EFFECT_LAYER_LOGIC;
    // The roles turn round against the script row: the struck unit owns the reaction and the
    // attacker becomes its target.
    o.owner = h.target;
    o.target = attacker;
    o.motion = motion;
    o.alpha = 255;
    o.blend = 5;
    o.colour = colour;
    o.value = h.damage + h.effect1[1] + h.effect1[2];
    return row;
}

}  // namespace

int spawn_floating_number(int sprite, int value, int colour, int start_frame) {
    const int row = alloc_battle_object();
    BattleObjectRecord& o = g_battle_objects[row];
    o.type = OBJECT_TYPE_FLOATING_NUMBER;
    o.frame = start_frame;
    o.scale_x = o.scale_y = 90;
    o.value = value;
    o.lifetime = 40;
    o.layer = EFFECT_LAYER_NUMBERS;
    o.colour = colour;
    o.anchor = 1;
    // A sprite given as 10000 + a cell is not an object row, so no owner can be copied from it.
    if (is_object_row(sprite)) o.owner = g_battle_objects[sprite].owner;
    // The placement is measured with the picture of digit 0, whatever value the number shows.
    place_object_at_sprite(sprite, digit_picture(0), row, 0, 20);
    o.vy = -2;
    return row;
}

// Returns the damage row, or the last effect number if one was made. A mode other than 0 or 1
// leaves the damage white.
int show_result_numbers(int hit_row, int mode) {
    const HitResultRecord* h = hit_at(hit_row);
    if (h == nullptr) return 0;
    const int actor = unit_actor_row(h->target);
    if (actor == 0) return 0;
    int row = spawn_floating_number(actor, h->damage, COLOUR_WHITE, -3);
    // This reference stays on the damage row even though `row` is given new values in the loop
    // below.
    BattleObjectRecord& n = g_battle_objects[row];
    n.scale_x = n.scale_y = 100;
    if (mode == 1)
        n.colour = 205255205;
    else if (mode == 0)
        n.colour = h->result == 1 ? COLOUR_WHITE : 175175175;
    // Tested after the mode, so a critical replaces the green or grey chosen above.
    if (h->critical == 1) {
        n.scale_x = 150;
        n.scale_y = 140;
        n.colour = 255105105;
    }
    const int* effects[2] = {h->effect1, h->effect2};
    for (int k = 0; k < 2; ++k) {
        if (effects[k][0] != 1) continue;
        // The start frames -3, -6 and -8 stagger the damage, first effect and second effect, so
        // the numbers do not all appear at once.
        row = spawn_floating_number(actor, effects[k][1], COLOUR_WHITE, k == 0 ? -6 : -8);
        BattleObjectRecord& e = g_battle_objects[row];
        e.scale_x = e.scale_y = 100;
        // The first number drifts by 1 and the second by 2, which parts them; over a mirrored
        // actor the steps become -1 and -2.
        e.vx = k + 1;
        if (g_battle_objects[actor].mirror == 1) e.vx = -e.vx;
    }
    return row;
}

// Family 0 takes the damage path, chosen by the hit's result; other families take the support
// path, split by side_rule. The return value is 0 when the case makes no row, so callers must not
// take 0 for a failure.
int show_hit_reaction(int script_row, int attacker, int hit_row, int motion, int start_frame, int frames,
                      int colour) {
    const HitResultRecord* h = hit_at(hit_row);
    if (h == nullptr || !is_object_row(script_row)) return 0;
    const BattleObjectRecord& script = g_battle_objects[script_row];
    const ArtRecord* art = unit_art_record(attacker, script.art_slot);
    if (art == nullptr) return 0;
    BattleUnitRecord* target = find_battle_unit(h->target);
    const int actor = unit_actor_row(h->target);
    const int family = art_support_family(*art);
    int last = 0;
    if (family == 0) {
        // Only the damage path replaces a length of 0 or less; the support path uses `frames` as
        // it was given.
        if (frames <= 0) frames = get_hit_recoil_frames(attacker, h->target, hit_row);
        switch (h->result) {
            case 1:
                last = make_reaction(OBJECT_TYPE_HIT_RECOIL, *h, attacker, motion, start_frame, frames, 0);
                g_battle_objects[last].colour = get_element_colour(h->element);
                break;
            case 3:
                last = make_reaction(OBJECT_TYPE_BLOCK, *h, attacker, 0, start_frame, frames, colour);
                g_battle_objects[last].colour = get_element_colour(h->element);
                target->stagger_timer = 5;
                break;
            case 5:
                target->hold_timer = 5;
                last = make_reaction(OBJECT_TYPE_GUARD_BREAK, *h, attacker, motion, start_frame, frames, 0);
                g_battle_objects[last].colour = get_element_colour(h->element);
                break;
            // Results 2 and 4 end here without a row, because show_miss_or_parry handles them.
            default: break;
        }
        return last;
    }
    int codes[3];
    support_codes(h->support, codes);
    if (art->side_rule == 1) {
        if (family == 1) trigger_battle_quip(h->target, QUIP_HEAL_RECEIVED, attacker, script.art_slot);
        if (family == 2) trigger_battle_quip(h->target, QUIP_BOOST_RECEIVED, attacker, script.art_slot);
        if (actor != 0 && g_battle_objects[actor].alpha > 0) {
            // Two copies of the actor, the second starting two frames later, so that it trails the
            // first. A hidden actor (alpha 0) gets none.
            for (int start : {0, -2}) {
                // The clone brings the actor's own fields along, so those that must differ are
                // overwritten below; the link keeps the actor's row.
                last = clone_battle_object(actor);
                BattleObjectRecord& c = g_battle_objects[last];
                c.frame = start;
                c.anchor = 0;
                c.lifetime = frames;
                c.scale_x_step = c.scale_y_step = 0;
                c.blend = 5;
                c.alpha = 255;
                c.layer = EFFECT_LAYER_OVER;
                c.colour = colour;
                c.link = actor;
            }
        }
        // Stops at the first match, so the sound is asked for once even if several codes fit.
        // Support 5220000 splits into 5, 22 and 0, and the 22 starts it.
        for (int code : codes)
            if (code >= 21 && code <= 34) {
                play_se(31, SE_MODE_NORMAL);
                break;
            }
        return last;
    }
    trigger_battle_quip(h->target, QUIP_HINDERED, attacker, script.art_slot);
    for (int code : codes)
        if (code > 39) {
            play_se(30, SE_MODE_NORMAL);
            break;
        }
    // A white script colour would tint nothing, so no row is made and 0 is returned.
    if (script.colour != COLOUR_WHITE && actor != 0 && g_battle_objects[actor].alpha > 0) {
        last = alloc_battle_object();
        BattleObjectRecord& t = g_battle_objects[last];
        t.type = OBJECT_TYPE_ACTOR_TINT;
        t.lifetime = 16;
        t.layer = EFFECT_LAYER_LOGIC;
        t.colour = script.colour;
        t.owner = h->target;
    }
    return last;
}

// A miss can make two rows, the dodge and then the sign, and the later one is returned. Without an
// actor the sign is left out and the dodge row, if made, is returned.
int show_miss_or_parry(int script_row, int attacker, int hit_row, int start_frame, int colour) {
    const HitResultRecord* h = hit_at(hit_row);
    if (h == nullptr || !is_object_row(script_row)) return 0;
    if (h->result == 2) {
        int last = 0;
        const CharacterRecord* c = unit_character_record(h->target);
        // A unit with one of these four states cannot step aside: it gets the miss sign but no
        // dodge. A unit without a character record counts as free to move.
        const bool held =
            c != nullptr &&
            (character_status(*c, STATUS_PARALYSIS) > 0 || character_status(*c, STATUS_STUN) > 0 ||
             character_status(*c, STATUS_STONE) > 0 || character_status(*c, STATUS_HAIGHT) > 0);
        if (!held) {
            last = alloc_battle_object();
            BattleObjectRecord& d = g_battle_objects[last];
            d.type = OBJECT_TYPE_DODGE;
            d.frame = start_frame;
            d.lifetime = 10;
            d.layer = EFFECT_LAYER_LOGIC;
            d.owner = h->target;
            d.target = attacker;
            d.motion = 1;
        }
        const int actor = unit_actor_row(h->target);
        if (actor == 0) return last;
        last = alloc_battle_object();
        BattleObjectRecord& m = g_battle_objects[last];
        m.type = OBJECT_TYPE_MISS_SIGN;
        // Three frames behind the dodge: with start_frame 0 the sign starts at -3.
        m.frame = start_frame - 3;
        m.scale_x = m.scale_y = 100;
        m.lifetime = 30;
        m.layer = EFFECT_LAYER_NUMBERS;
        m.colour = COLOUR_WHITE;
        m.anchor = 1;
        m.owner = h->target;
        m.value = DIGIT_PICTURE_MISS;
        m.alpha = 255;
        place_object_at_sprite(actor, digit_picture(DIGIT_PICTURE_MISS), last, 0, 20);
        return last;
    }
    if (h->result != 4) return 0;
    const int row = alloc_battle_object();
    BattleObjectRecord& p = g_battle_objects[row];
    p.type = OBJECT_TYPE_PARRY;
    p.lifetime = 10;
    p.owner = h->target;
    p.target = attacker;
    p.frame = start_frame;
    p.colour = colour;
    p.layer = EFFECT_LAYER_LOGIC;
    p.motion = 0;
    p.alpha = 255;
    p.blend = 5;
    const ArtRecord* art = unit_art_record(attacker, g_battle_objects[script_row].art_slot);
    // The link serves as a flag here, not as the row number that the copies in this file store in
    // it.
    if (art != nullptr && art_power_style(*art) == 1) p.link = 1;
    return row;
}

void show_status_popups(int x, int hit_row, int y, int mirror) {
    const HitResultRecord* h = hit_at(hit_row);
    if (h == nullptr) return;
    int ax = 0, ay = 0;
    const int actor = unit_actor_row(h->target);
    if (actor != 0) get_sprite_point(actor, &ax, &ay, 0);
    const int* effects[2] = {h->effect1, h->effect2};
    for (const int* e : effects) {
        if (e[0] <= 0) continue;
        const int row = alloc_battle_object();
        BattleObjectRecord& p = g_battle_objects[row];
        p.type = OBJECT_TYPE_STATUS_POPUP;
        // Each coordinate falls back by itself: x 300 with y -1 gives 300 and the actor's y.
        // Without an actor the fallback is 0.
        p.x = x == -1 ? ax : x;
        p.y = y == -1 ? ay : y;
        p.frame = -1;
        p.lifetime = 30;
        p.layer = EFFECT_LAYER_LOGIC;
        p.mirror = mirror;
        // Kinds 25 and 26 belong to the user of the hit, although their fallback position is still
        // the target's actor.
        p.owner = e[0] == 25 || e[0] == 26 ? h->user : h->target;
        p.value = e[0];
        p.pose = e[2];
        p.pose_end = e[1];
    }
}

// For example 2104020 has look 2 and the pairs 10, 40 and 20, which gives an additive copy tinted
// (30, 120, 60). Looks above 3 are treated like 3.
int spawn_glow_copy(int glow, int row) {
    const int look = millions_part(glow);
    if (look < 1 || !is_object_row(row)) return 0;
    const int copy = clone_battle_object(row);
    BattleObjectRecord& o = g_battle_objects[copy];
    o.anchor = 0;
    o.link = row;
    switch (look) {
        case 1: o.blend = 4, o.alpha = 80; break;
        case 2: o.blend = 5, o.alpha = 200; break;
        default: o.blend = 6, o.alpha = 100; break;
    }
    // Short enough to form a trail when a caller makes a new copy every frame, as
    // begin_start_script does for arts with a glow.
    o.lifetime = 5;
    o.frame = 0;
    o.scale_x_step = 0;
    o.scale_y_step = 0;
    o.layer = EFFECT_LAYER_UNDER;
    o.colour = pack_colour(ten_thousands_pair(glow) * 3, hundreds_pair(glow) * 3, units_pair(glow) * 3);
    return copy;
}

int spawn_glow_copy_rgb(int row, int colour) {
    if (!is_object_row(row)) return 0;
    const int copy = clone_battle_object(row);
    BattleObjectRecord& o = g_battle_objects[copy];
    o.anchor = 0;
    o.scale_x_step = o.scale_y_step = 0;
    o.link = row;
    o.blend = 5;
    o.alpha = 100;
    o.lifetime = 6;
    o.frame = 0;
    o.layer = EFFECT_LAYER_UNDER;
    o.colour = colour;
    return copy;
}

int spawn_cell_burst(int cell, int start_frame, int frames, int unfreezable) {
    if (!is_battle_cell(cell)) return 0;
    int row = 0;
    for (int i = 0; i < 12; ++i) {
        row = alloc_battle_object();
        BattleObjectRecord& r = g_battle_objects[row];
        r.type = OBJECT_TYPE_ANIMATED_SPRITE;
        r.frame = start_frame;
        r.lifetime = frames;
        r.layer = EFFECT_LAYER_NUMBERS;
        r.picture = 43;
        r.scale_x = 50 + GetRand(80);
        r.scale_y = 100;
        // The rays stand 30 apart, so twelve fill the circle; the random part of about 8 either
        // way keeps them from looking regular.
        r.angle = 30 * i + GetRand(15) - 7;
        r.anchor = 2;
        r.blend = 5;
        r.alpha = 250;
        r.colour = COLOUR_WHITE;
        r.x = g_battle_grid[cell].x + 337;
        r.y = g_battle_grid[cell].y + 294;
        r.unfreezable = unfreezable;
        // Only the first ray carries the sound, otherwise it would start twelve times at once.
        if (i == 0) r.sound = 8;
    }
    return row;
}

// A pair takes the mean of each channel, rounded down: 25 mixes (0, 128, 255) and (195, 205, 235)
// into (97, 166, 245).
int get_element_colour(int element) {
    if (element >= 0 && element <= 6)
        return pack_colour(ELEMENT_RGB[element][0], ELEMENT_RGB[element][1], ELEMENT_RGB[element][2]);
    if (element == 90) return pack_colour(100, 255, 255);
    const int a = element / 10, b = element % 10;
    // Both digits are checked as well as the range, since codes such as 20 or 17 lie within 11 ..
    // 66 but name no pair.
    if (element >= 11 && element <= 66 && a >= 1 && a <= 6 && b >= 1 && b <= 6)
        return pack_colour((ELEMENT_RGB[a][0] + ELEMENT_RGB[b][0]) / 2,
                           (ELEMENT_RGB[a][1] + ELEMENT_RGB[b][1]) / 2,
                           (ELEMENT_RGB[a][2] + ELEMENT_RGB[b][2]) / 2);
    return 0;
}

// Adds to what the sums already hold, so the caller must set them first and pass three valid
// pointers.
void add_element_rgb(int element, int* r, int* g, int* b) {
    if (element < 0 || element > 6) return;
    *r += ELEMENT_RGB[element][0];
    *g += ELEMENT_RGB[element][1];
    *b += ELEMENT_RGB[element][2];
}
