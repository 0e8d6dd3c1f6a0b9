/*
 * Plays five long art scripts (types 64, 73, 79, 86, 97) and two helper objects (65, 87), one
 * frame of one row per call. Each timeline call goes through run_timeline: begin_timeline checks
 * the row and does the shared steps, the type's event function spawns rows and resolves hits by
 * frame number, and end_timeline advances the frame. Progress lives in the row itself, in frame,
 * phase_a, phase_b and pose_end, so a script resumes from its row alone. Types 73 and 86 also
 * change units or the art record, which clean_up_art_timeline puts back and which needs the row's
 * type still set.
 */
#include "battle_objects/art_timelines.h"

#include <initializer_list>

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
#include "shell/sound_effects.h"
#include "speech/battle_quips.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/items.h"

namespace {

constexpr int WHITE = COLOUR_WHITE;
constexpr int DARK = 5005005;
constexpr int TYPE_AURA = 58;
constexpr int TYPE_PILLAR = 65;
constexpr int TYPE_BLADE = 87;
constexpr int AREA_ALL = 3;

// There is no bounds check here, so row numbers from outside must pass is_object_row first, as the
// run functions and the clean-up do.
BattleObjectRecord& obj(int row) { return g_battle_objects[row]; }

// The steps every timeline shares: end frame, last brace frame, quip frames (events 0
// and 16), the frame of the wide view, the aura's lifetime, the opening tint's frames and
// the one resolution (0: the member resolves on its own beat).
struct TimelineSpec {
    // The row is freed when its frame reaches end, so the last frame with events is end - 1. The
    // resolution frame is repeated as a literal in the event function (315, 383, 260), and both
    // must change together. Except for type 97, brace_until is the frame before the last blow.
    int type, end, brace_until, quip_a, quip_b, zoom_at, aura_life, tint, resolution;
};
constexpr TimelineSpec TIMELINES[] = {
    {64, 360, 314, 30, 280, 140, 330, 300, 315}, {73, 440, 382, 70, 370, 140, 380, 410, 383},
    {79, 325, 259, 30, 240, 140, 300, 410, 260}, {86, 350, 309, 30, 250, 120, 300, 410, 0},
    {97, 295, 295, 30, 230, 120, 250, 180, 0},
};
// Returns null for a type without a table row; begin_timeline counts on this to reject rows that
// are not timelines.
const TimelineSpec* timeline_of(int type) {
    for (const TimelineSpec& s : TIMELINES)
        if (s.type == type) return &s;
    return nullptr;
}

// What a timeline works with this frame.
struct Timeline {
    BattleObjectRecord* o;
    BattleUnitRecord* u;
    ArtRecord* art;
    // 0 means the unit has no actor row, so code that touches the actor has to test it first.
    int actor;
    // The frame being played, copied before end_timeline advances o.frame; the event functions
    // compare against this copy.
    int f;
    bool running;
};

// False stops the call: a bad row, a lost owner or art, or a delay still running. True with
// running false means the row is frozen: the events are skipped, and end_timeline changes no
// counter but still tests for the end.
bool begin_timeline(int row, Timeline* t) {
    if (!is_object_row(row)) return false;
    BattleObjectRecord& o = obj(row);
    const TimelineSpec* s = timeline_of(o.type);
    BattleUnitRecord* u = find_battle_unit(o.owner);
    ArtRecord* art = u == nullptr ? nullptr : unit_art_record(o.owner, o.art_slot);
    // The clean-up reads o.type to decide what to restore, so it has to run before the type is
    // zeroed.
    if (s == nullptr || u == nullptr || art == nullptr) {
        clean_up_art_timeline(row);
        o.type = 0;
        return false;
    }
    o.colour = script_colour(art, -1);
    if (o.frame < 0) {
        // The rising burst's ring counter runs from the first call, its delay included.
        if (o.type == 64 && o.frozen == 0) o.phase_a = (o.phase_a + 1) % 9;
        // The call ends here whatever the wait did to the frame, so the events of frame 0 play on
        // a later call.
        wait_object_delay(o);
        return false;
    }
    t->o = &o;
    t->u = u;
    t->art = art;
    t->actor = script_actor(o.owner);
    t->f = o.frame;
    t->running = o.frozen == 0;
    if (!t->running) return true;
    const int f = o.frame;
    // Written again on each running frame, before the events. The order matters for type 73, whose
    // sinking frames then replace it with STORM_SUNK_WAIT.
    u->wait_counter = SCRIPT_HOLD_WAIT;
    if (t->actor != 0) spawn_glow_copy(art->glow, t->actor);
    if (f <= s->brace_until) brace_art_targets(row);
    if (f == 0 && t->actor != 0) request_script_camera(50, t->actor);
    if (f == s->quip_a) art_quip(o, QUIP_ART_START);
    if (f == s->quip_b) art_quip(o, 16);
    if (f == s->zoom_at) request_script_camera(100, 0);
    if (f == 1) {
        const int aura = alloc_battle_object();
        BattleObjectRecord& a = obj(aura);
        a.type = TYPE_AURA;
        a.frame = -10;
        a.lifetime = s->aura_life;
        a.layer = EFFECT_LAYER_LOGIC;
        a.colour = o.colour;
        a.owner = o.owner;
        // The parent link lets move_children find the aura when the storm sinks and raises the
        // units. Type 64 leaves it at 0, unattached.
        a.parent = o.type == 64 ? 0 : row;
    }
    if (f == 20) spawn_screen_tint(4, DARK, 0, s->tint, 3, 4, 0, 255);
    return true;
}

// The frame advance, the counters of the type and the end.
void end_timeline(int row, const Timeline& t) {
    BattleObjectRecord& o = obj(row);
    // The events may have ended the row; a zeroed type must not be advanced or looked up again.
    if (o.type == 0) return;
    const TimelineSpec* s = timeline_of(o.type);
    if (t.running) {
        ++o.frame;
        // Some counters test the new frame and some the old one, which decides their first beat.
        // With phase_b starting at 0, type 73 has it at 0 on frame 200 and then on 216, 232, 248
        // and 264. Type 86 already steps it on reaching 160, so it is 1 there and first returns to
        // 0 on 168. Changing a comparison or its limit moves the lightning or the hits.
        const int n = o.frame;  // the new frame
        switch (o.type) {
            case 64: o.phase_a = (o.phase_a + 1) % 9; break;
            case 73:
                if (t.f > 160) o.phase_a = (o.phase_a + 1) % 9;
                if (t.f >= 200) o.phase_b = (o.phase_b + 1) % 16;
                break;
            case 79:
                if (n > 140) o.phase_a = (o.phase_a + 1) % 5;
                if (n >= 200) o.phase_b = (o.phase_b + 1) % 16;
                break;
            case 86:
                if (n > 140) o.phase_a = (o.phase_a + 1) % 2;
                if (n >= 160) o.phase_b = (o.phase_b + 1) % 9;
                break;
            case 97:
                if (n > 130) o.phase_a = (o.phase_a + 1) % 3;
                if (n >= 160) o.phase_b = (o.phase_b + 1) % 9;
                break;
            default: break;
        }
    }
    if (s != nullptr && o.frame >= s->end) o.type = 0;
}

int particle(int picture, int life, int sx, int sy, int alpha, int colour, int x, int y) {
    return art_particle(picture, life, sx, sy, alpha, colour, x, y);
}

void growth(int row, int gx, int gy) {
    obj(row).scale_x_step = gx;
    obj(row).scale_y_step = gy;
}

void looks(int row, int pose, int pose_end, int flicker) {
    obj(row).pose = pose;
    obj(row).pose_end = pose_end;
    obj(row).flicker = flicker;
}

// ------------------------------------------------------------- type 64

void rising_burst_events(int row, const Timeline& t) {
    BattleObjectRecord& o = *t.o;
    const int f = t.f;
    // Without a valid target cell the row keeps the position it was spawned with, and the effects
    // gather there.
    if (f == 0 && is_battle_cell(o.target)) {
        place_object_at_sprite(SPRITE_CELL_BASE + o.target, effect_picture_handle(1), row, -3, 20);
        // Replaces the height that came from the target's sprite, so the target only affects the
        // horizontal position.
        o.y = 414;
    }
    // Two orbiting rows per frame for 30 frames, one from each side with opposite vx. The second
    // has frame -1, so it starts a frame later.
    if (f >= 145 && f <= 174) {
        for (int i = 0; i < 2; ++i) {
            const int r = alloc_battle_object();
            BattleObjectRecord& p = obj(r);
            p.type = OBJECT_TYPE_ORBIT;
            p.frame = -i;
            p.lifetime = 120;
            p.layer = EFFECT_LAYER_LOGIC;
            p.picture = 14;
            p.scale_x = p.scale_y = 100 + GetRand(50);
            p.angle = GetRand(360);
            p.blend = 5;
            p.alpha = 30;
            p.colour = WHITE;
            p.pose = f - 113;
            p.pose_end = 1;
            p.x = i == 0 ? o.x - 63 : o.x + 32;
            // Integer division lifts the start point in steps of 5 every five frames: frame 152
            // gives 7 / 5 = 1, so 5 higher, and frame 174 gives 25 higher.
            p.y = o.y - 5 * ((f - 145) / 5);
            p.vx = i == 0 ? 8 : -8;
            p.vy = -2;
            if (f == 145 && i == 0) p.sound = 54;
        }
    }
    // phase_a returns to 0 every ninth running call. For type 64 it also counts during the start
    // delay, so the exact frames of these rings depend on that delay.
    if (f >= 145 && f <= 229 && o.phase_a == 0) {
        const int r = particle(48, 13, 100, 40, 100, WHITE, o.x, o.y);
        obj(r).layer = EFFECT_LAYER_UNDER;
        const int gx = 50 + GetRand(5);
        growth(r, gx, 20 + GetRand(5));
    }
    if (f == 230) {
        play_se(51, 1);
        for (int k = 0; k < 3; ++k) {
            const int r = alloc_battle_object();
            BattleObjectRecord& p = obj(r);
            p.type = TYPE_PILLAR;
            // A pillar bursts 10 frames before its end, at its own frame 80. Spawned on frame 230,
            // that falls around frame 310, just ahead of the resolution at 315.
            p.lifetime = 90;
            p.layer = EFFECT_LAYER_LOGIC;
            p.colour = o.colour;
            p.scale_x = p.scale_y = 100;
            p.x = o.x + (k == 0 ? 0 : k == 1 ? -70 : 70);
            p.y = o.y + (k == 0 ? -60 : -10);
            if (k > 0) {
                p.angle = k == 1 ? 345 : 15;
                p.scale_x = 50 + GetRand(20);
                p.scale_y = 70 + GetRand(10);
            }
        }
    }
    if (f == 245) spawn_screen_tint(5, WHITE, 150, 100, 3, 4, 0, 255);
    if (f == 250) spawn_screen_tint(4, DARK, 0, 300, 3, 4, 0, 255);
    if (f == 310) spawn_screen_tint(5, WHITE, 150, 25, 3, 4, 0, 255);
    if (f == 313) spawn_screen_tint(6, 155155155, 250, 25, 3, 4, 0, 255);
    if (f == 315) {
        for (int k = 0; k < 5; ++k) {
            const int r = particle(78, 16, 100, 100, 200, o.colour, o.x, o.y);
            // Negative start frames stagger the five flashes by one frame each, from 0 to -4.
            obj(r).frame = -k;
            obj(r).angle = GetRand(360);
            growth(r, 60, 60);
        }
        resolve_timeline(row);
    }
}

// ------------------------------------------------------------- type 73

// Every fighting unit of both sides.
template <typename Each>
void for_each_standing_unit(Each each) {
    const BattleRecord* b = find_current_battle();
    if (b == nullptr) return;
    for (int side : {b->side0, b->side1}) {
        if (!is_battle_side_row(side)) continue;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
            BattleUnitRecord& u = g_battle_sides[side].slots[slot];
            // Empty slots and units that are down are passed over, so the storm neither moves them
            // nor touches their wait counter.
            if (u.character != 0 && u.down_state == 0) each(make_unit_code(side, slot), u);
        }
    }
}

void move_children(int row, int dy) {
    // The scan starts at row 1 because 0 as a parent means no parent. The type test is needed
    // since rows are freed by zeroing the type alone, which can leave an old parent number behind.
    for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
        if (r != row && g_battle_objects[r].type > 0 && g_battle_objects[r].parent == row)
            g_battle_objects[r].y += dy;
}

void lightning_sparks(int x, int y, bool tall, int colour) {
    for (int n = 0; n < 6; ++n) {
        // The draws are taken one by one: the order of a call's arguments is the compiler's.
        const int w = 70 + GetRand(30);
        const int h = tall ? 200 + GetRand(100) : 50 + GetRand(100);
        const int r = particle(33, 10, w, h, 240, colour, x, y);
        obj(r).frame = -GetRand(5);
        obj(r).angle = 120 + GetRand(120);
        obj(r).anchor = 2;
        looks(r, 3, 25, 2);
    }
}

// The units sink and fade on frames 120 to 139, clouds and lightning fill the empty field, and the
// units rise again on 340 to 359. The strike on the target is built from frame 370 and resolves on
// 383. The sinking and rising must cover the same number of frames, or the timeline's children end
// at another height.
void storm_events(int row, const Timeline& t) {
    BattleObjectRecord& o = *t.o;
    const int f = t.f;
    const int colour = o.colour;
    if (f >= 120 && f <= 139) {
        for_each_standing_unit([](int code, BattleUnitRecord& u) {
            if (const int a = script_actor(code)) {
                BattleObjectRecord& actor = obj(a);
                // Clamped to 0 .. 255. From 255 the actor is at 5 after ten frames and at 0 after
                // eleven, well inside the 20 frames of sinking.
                actor.alpha = actor.alpha - 25 < 0 ? 0 : actor.alpha - 25 > 255 ? 255 : actor.alpha - 25;
                actor.y += STORM_SINK;
                // On an actor row flicker follows the height: frame 340 sets it equal to y. It
                // therefore has to move by the same amount whenever y does.
                actor.flicker += STORM_SINK;
            }
            // Set for units without an actor as well, since the wait belongs to the unit and not
            // to its picture.
            u.wait_counter = STORM_SUNK_WAIT;
        });
        move_children(row, STORM_SINK);
    }
    const auto cloud = [&](int x, bool sound) {
        const int sx = 120 + GetRand(50);
        const int sy = 120 + GetRand(50);
        const int r = particle(14, 120, sx, sy, 100, WHITE, x, 224 + GetRand(30));
        obj(r).angle = GetRand(360);
        obj(r).pose = 1;
        obj(r).vx = -5;
        // The tag marks the clouds so that frame 315 can find them among all particles. It takes
        // the place of a parent row.
        obj(r).parent = CLOUD_TAG;
        if (sound) obj(r).sound = 55;
    };
    if (f == 160)
        for (int i = 0; i < 10; ++i) cloud(285 + 50 * i, i == 0);
    // New clouds enter at x = 797 every nine frames, on 161, 170 and so on up to 314. At 5 to the
    // left per frame the previous one has moved 45 by then, close to the spacing of 50 in the
    // first row.
    if (f >= 161 && f <= 319 && o.phase_a == 0) cloud(797, false);
    if (f >= 200 && f <= 279 && o.phase_b == 0) {
        const int x0 = 317 + GetRand(460);
        const int bx = 150 + GetRand(50);
        const int bolt = particle(93, 8, bx, 200 + GetRand(150), 220, colour, x0, 197);
        obj(bolt).layer = EFFECT_LAYER_UNDER;
        obj(bolt).angle = 170 + GetRand(20);
        obj(bolt).anchor = 2;
        obj(bolt).mirror = GetRand(100) > 50 ? 1 : 0;
        looks(bolt, 3, 25, 3);
        obj(art_copy(bolt, 92, 240, WHITE)).sound = 56;
        const int flash = particle(1, 15, 80, 80, 120, colour, x0, 177);
        growth(flash, 50, 50);
        lightning_sparks(x0, 197, false, colour);
    }
    if (f == 300) {
        for (int k = 0; k < 8; ++k) {
            const int r = particle(1, 20, 80, 80, 80, colour, 537, 177);
            obj(r).frame = -k;
            growth(r, 100, 100);
            if (k == 0) obj(r).sound = 56;
        }
        lightning_sparks(537, 197, true, colour);
    }
    if (f == 315) {
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
            BattleObjectRecord& c = obj(r);
            if (c.type != OBJECT_TYPE_PARTICLE || c.parent != CLOUD_TAG) continue;
            // Leaves each cloud three frames of life while it moves upwards. The last cloud is
            // spawned on frame 314, so the sweep on 315 catches them all.
            c.frame = c.lifetime - 3;
            c.vy = -10;
        }
    }
    if (f >= 340 && f <= 359) {
        const bool first = f == 340;
        for_each_standing_unit([first](int code, BattleUnitRecord& u) {
            const int a = script_actor(code);
            if (first) {
                // The sprite is first put at its normal place and then lowered by the full 20
                // steps, so the 20 steps up end exactly on that place. Starting from the current y
                // instead would keep any drift gathered since frame 139.
                place_unit_sprite(code);
                if (a != 0) {
                    obj(a).y += 20 * STORM_SINK;
                    obj(a).flicker = obj(a).y;
                }
            }
            if (a != 0) {
                BattleObjectRecord& actor = obj(a);
                actor.alpha = actor.alpha + 25 > 255 ? 255 : actor.alpha + 25;
                actor.y -= STORM_SINK;
                actor.flicker -= STORM_SINK;
            }
            u.wait_counter = SCRIPT_HOLD_WAIT;
        });
        move_children(row, -STORM_SINK);
    }
    if (f >= 370 && f <= 400 && is_battle_cell(o.target)) {
        // The row is placed on the target again on each of these frames; the flash and the spark
        // take only its x and use fixed heights.
        place_object_at_sprite(SPRITE_CELL_BASE + o.target, effect_picture_handle(1), row, 0, 0);
        const int flash = particle(1, 15, 80, 80, 80, colour, o.x, 177);
        const int gx = 30 + GetRand(10);
        growth(flash, gx, 15 + GetRand(5));
        if (f == 370) obj(flash).sound = 57;
        const int sx = 70 + GetRand(30);
        const int spark = particle(33, 8, sx, 160 + GetRand(100), 240, colour, o.x, 197);
        obj(spark).frame = -GetRand(5);
        obj(spark).angle = 100 + GetRand(160);
        obj(spark).anchor = 2;
        looks(spark, 3, 25, 2);
    }
    // The whole strike is spawned on one frame and timed by negative start frames. The bolt waits
    // 10 frames and shows around 380, the burst waits 13 and meets the resolution on 383, and the
    // ring follows one frame later. Moving the resolution means moving these delays too.
    if (f == 370 && is_battle_cell(o.target)) {
        const int cell = SPRITE_CELL_BASE + o.target;
        for (int k = 0; k < 6; ++k) {
            const int r = art_particle_on(cell, 94, 13, 100, 40, 50, WHITE, 0, 0);
            obj(r).frame = -5 * k;
            obj(r).layer = EFFECT_LAYER_UNDER;
            const int gx = 20 + GetRand(5);
            growth(r, gx, 5 + GetRand(5));
        }
        const int bolt = art_particle_on(cell, 96, 25, 150, 180, 240, colour, 0, -300);
        obj(bolt).frame = -10;
        obj(bolt).angle = 180;
        obj(bolt).anchor = 2;
        looks(bolt, 33, 25, 3);
        art_copy(bolt, 95, 200, WHITE);
        const int burst = art_particle_on(cell, 1, 23, 250, 250, 240, colour, 0, -10);
        obj(burst).frame = -13;
        looks(burst, 3, 5, 2);
        const int core = art_copy(burst, 32, 200, WHITE);
        obj(core).scale_x = obj(core).scale_y = 100;
        const int ring = art_particle_on(cell, 10, 15, 150, 150, 200, colour, 0, -10);
        obj(ring).frame = -14;
        growth(ring, 50, 50);
        obj(ring).sound = 53;
        const int ring2 = art_particle_on(cell, 10, 14, 150, 150, 200, colour, 0, 0);
        obj(ring2).frame = -30;
        growth(ring2, 2, 2);
        obj(ring2).flicker = 5;
        for (int k = 0; k < 40; ++k) {
            const int sx = 50 + GetRand(100);
            const int r = art_particle_on(cell, 38, 8, sx, 50 + GetRand(100), 230, WHITE, 0, -10);
            BattleObjectRecord& p = obj(r);
            // The shards leave in groups of four: k = 0 to 3 wait 20 to 30 frames, and k = 36 to
            // 39 wait 29 to 39.
            p.frame = -20 - k / 4 - GetRand(10);
            p.angle = 45 * k + GetRand(10);
            p.anchor = 2;
            p.pose_end = 0;
            p.flicker = 2;
            p.picture_start = 37 * 1000000;
            p.picture_end = 39 * 1000000;
            move_object_by_angle(GetRand(360), r, 3, 10);
            const int c = art_copy(r, 41, 180, colour);
            obj(c).picture_start = 40 * 1000000;
            obj(c).picture_end = 42 * 1000000;
        }
    }
    if (f == 382) spawn_screen_tint(5, WHITE, 255, 20, 3, 4, 0, 255);
    if (f == 383) {
        play_se(42, 1);
        resolve_timeline(row);
    }
    if (f == 384) spawn_screen_tint(4, DARK, 0, 30, 3, 4, 0, 255);
}

// ------------------------------------------------------------- type 79

void rock_pillar_events(int row, const Timeline& t) {
    BattleObjectRecord& o = *t.o;
    const int f = t.f;
    const int colour = o.colour;
    if (f == 139) spawn_screen_tint(4, WHITE, 220, 120, 3, 4, 0, 255);
    // With phase_a starting at 0, a pillar rises every fifth frame from 140 to 195, twelve in all.
    if (f >= 140 && f <= 199 && o.phase_a == 0) {
        if (f == 140) play_se(55, 1);
        const int x = 327 + GetRand(370), y = 494 - GetRand(190);
        const int s = 30 + GetRand(70);
        // The lifetime shrinks as the frame grows, so all pillars vanish together around frame
        // 240: one from frame 140 lives 100 frames, one from 195 lives 45.
        const int column = particle(96, 240 - f, s, 200, 200, colour, x, y);
        obj(column).anchor = 2;
        looks(column, 23, 2, 3);
        obj(art_copy(column, 95, 150, WHITE)).sound = 61;
        // The sizes at the foot follow the column's width in whole numbers: s = 65 gives b = 45
        // and c = 22, so a base of 45 x 15 and a core of 22 x 7.
        const int b = s * 70 / 100, c = b / 2;
        const int base = particle(32, 240 - f, b, b / 3, 200, colour, x, y);
        looks(base, 0, 2, 5);
        const int core = art_copy(base, 9, 240, WHITE);
        obj(core).scale_x = c;
        obj(core).scale_y = c / 3;
        for (int k = 0; k < 8; ++k) {
            const int size = 20 + GetRand(40);
            const int rock = particle(34, 12 + GetRand(6), size, size, 255, 181143074, x, y);
            obj(rock).angle = GetRand(360);
            obj(rock).blend = 4;
            obj(rock).motion = 1;
            obj(rock).pose_end = 0;
            const int angle = 270 + GetRand(180);
            move_object_by_angle(angle, rock, 2, 5 + GetRand(5));
        }
    }
    if (f == 230) {
        play_se(41, 1);
        spawn_screen_tint(4, WHITE, 255, 20, 11, 12, 1, 255);
    }
    if (f >= 248 && f <= 279) {
        if (f == 248) play_se(42, 1);
        // The first frame throws 15 rocks from all over the field; the 31 frames after it add two
        // each from the lower edge.
        const int rocks = f == 248 ? 15 : 2;
        for (int k = 0; k < rocks; ++k) {
            const int x = 272 + GetRand(480);
            const int y = f == 248 ? 204 + GetRand(360) : 564 + GetRand(30);
            const int size = 50 + GetRand(50);
            const int rock = particle(GetRand(100) > 50 ? 34 : 98, 60, size, size, 255, colour, x, y);
            obj(rock).angle = GetRand(360);
            obj(rock).blend = 4;
            obj(rock).pose_end = 15;
            obj(rock).vy = -10 - GetRand(30);
        }
        const int lx = 30 + GetRand(70);
        const int light = particle(96, 10, lx, 250, 200, colour, 272 + GetRand(480), 564);
        obj(light).anchor = 2;
        looks(light, 23, 25, 3);
        art_copy(light, 95, 150, WHITE);
    }
    if (f == 249) spawn_screen_tint(4, colour, 200, 60, 0, 12, 0, 255);
    if (f == 260) resolve_timeline(row);
}

// ------------------------------------------------------------- type 86

void spawn_blade(int row, const Timeline& t, bool great) {
    const BattleObjectRecord& o = *t.o;
    const bool mirrored = t.actor != 0 && obj(t.actor).mirror == 1;
    const int r = alloc_battle_object();
    BattleObjectRecord& b = obj(r);
    b.type = TYPE_BLADE;
    b.layer = EFFECT_LAYER_LOGIC;
    b.colour = o.colour;
    b.x = mirrored ? 457 : 597;
    b.y = 374;
    b.owner = o.owner;
    (void)row;
    if (great) {
        b.lifetime = 100;
        b.scale_x = b.scale_y = 350;
        b.value = 1;
        b.angle = mirrored ? 90 : 270;
        return;
    }
    b.lifetime = 40;
    b.scale_x = b.scale_y = 20 + GetRand(50);
    if (!mirrored) {
        b.x += GetRand(150);
        b.angle = 290 - GetRand(40);
        // The angle picks the side of the height offset. An angle of 280 puts the blade between y
        // = 374 and 524, one of 260 between 224 and 374.
        b.y += b.angle >= 270 ? GetRand(150) : -GetRand(150);
    } else {
        b.x -= GetRand(150);
        b.angle = 60 + GetRand(60);
        b.y += b.angle < 90 ? GetRand(150) : -GetRand(150);
    }
    // About half of the small blades get pose 1, which keeps their streak silent in
    // run_blade_trace_87.
    if (GetRand(100) < 50) b.pose = 1;
}

// The blade rain's final blow: the art strikes every occupied cell at 25 points more per
// hit beyond the first; its area and the user's power are put back at once.
void final_blow_86(int row, const Timeline& t) {
    BattleObjectRecord& o = *t.o;
    // Read from the art again because pose_end has been counted down by the earlier beats.
    const int hits = art_script_hits(t.art);
    const int saved = t.art->area;
    o.goal = saved;  // kept for the clean-up of a blow cut short
    o.link = 1;
    // Only the millions part is replaced and the lower six digits stay: 1002003 becomes 3002003.
    // The record belongs to the unit's art and outlasts this script, so it must not keep this
    // value.
    t.art->area = AREA_ALL * 1000000 + saved % 1000000;
    // Five hits give 100 and a single hit gives 0. This replaces the -25 that blade_rain_events
    // set for the earlier beats.
    t.u->power_adjust = 25 * hits - 25;
    resolve_script_art(o.owner, o.target, o.art_slot, 0, o.chain_state);
    t.art->area = saved;
    obj(row).link = 0;
    t.u->power_adjust = 0;
    t.u->chain_window = t.u->chain_ring = 0;
    HitResultLook look;
    look.motion = 2;
    look.popups_at_row = true;
    look.popup_mirror = o.mirror;
    show_hit_results(row, look);
    // Takes the last hit off the count, leaving 0, so the beat on frame 312 cannot strike again.
    --obj(row).pose_end;
}

void blade_rain_events(int row, const Timeline& t) {
    BattleObjectRecord& o = *t.o;
    const int f = t.f;
    if (f == 0) {
        // Stays on the unit through the beats until final_blow_86 sets its own value. If the
        // script ends before that, clean_up_art_timeline clears it.
        t.u->power_adjust = -25;
        o.pose_end = art_script_hits(t.art);
    }
    if (f >= 140 && f <= 299 && o.phase_a == 0) spawn_blade(row, t, false);
    if (f == 240) spawn_blade(row, t, true);
    // The beats fall on 168, 177, 186 and so on while more than one hit is left; the last is kept
    // for final_blow_86. An art of four hits strikes on 168, 177, 186 and 310, and an art of one
    // hit only on 310.
    if (f >= 160 && f <= 319 && o.phase_b == 0 && o.pose_end > 1) {
        resolve_timeline(row);
        --obj(row).pose_end;
    }
    if (f == 310) final_blow_86(row, t);
    if (f == 320) spawn_screen_tint(4, WHITE, 255, 15, 11, 12, 1, 255);
}

// ------------------------------------------------------------- type 97

int beam(int x, int y, int picture, int life, int sx, int sy, int gx, int gy, int angle, int layer,
         int colour) {
    const int r = particle(picture, life, sx, sy, 240, colour, x, y);
    obj(r).angle = angle;
    obj(r).anchor = 2;
    obj(r).layer = layer;
    growth(r, gx, gy);
    return r;
}

void charged_beam_events(int row, const Timeline& t) {
    BattleObjectRecord& o = *t.o;
    const int f = t.f;
    const int colour = o.colour;
    if (f == 0) {
        // pose_end counts the hits still to come. The beats below use all but one, and frame 285
        // takes the last.
        o.pose_end = art_script_hits(t.art);
        if (is_battle_cell(o.target))
            place_object_at_sprite(SPRITE_CELL_BASE + o.target, effect_picture_handle(32), row, -3, 20);
        o.y = 394;
    }
    if (f == 130 || f == 140 || f == 150) play_se(17, 1);
    if (((f >= 130 && f <= 154) || (f >= 170 && f <= 229)) && o.phase_a == 0) {
        const int life = 10 + GetRand(6);
        const int sx = 20 + GetRand(80);
        const int r = particle(33, life, sx, 30 + GetRand(150), 240, colour, o.x, o.y);
        obj(r).frame = -GetRand(3);
        obj(r).angle = GetRand(360);
        obj(r).anchor = 2;
        looks(r, 3, 5, 2);
        art_copy(r, 33, 120, WHITE);
    }
    if (f == 170) {
        play_se(61, 1);
        const int ring = particle(10, 18, 30, 30, 150, WHITE, o.x, o.y);
        growth(ring, 40, 40);
        obj(ring).blend = 6;
        const int core = particle(32, 68, 60, 60, 240, WHITE, o.x, o.y);
        obj(core).blend = 6;
        looks(core, 3, 5, 2);
        const int c2 = art_copy(core, 32, 240, colour);
        obj(c2).blend = 5;
        obj(c2).scale_x = obj(c2).scale_y = 42;
        const int c3 = art_copy(c2, 32, 200, WHITE);
        obj(c3).scale_x = obj(c3).scale_y = 29;
    }
    // The heaviest stretch for the object table: each of these 55 frames spawns eight streaks and
    // two pairs of glows, twelve rows, with a further burst every third frame.
    if (f >= 175 && f <= 229) {
        if (o.phase_a == 0) {
            const bool own = GetRand(100) >= 50;
            const int r = particle(78, 15, 30, 30, 120, own ? colour : 255255055, o.x, o.y);
            obj(r).angle = GetRand(360);
            const int gx = 50 + GetRand(10);
            growth(r, gx, 30 + GetRand(10));
            obj(r).blend = own ? 5 : 6;
        }
        for (int k = 0; k < 8; ++k) {
            const int size = 25 + GetRand(25);
            const int r = particle(108, 12 + GetRand(4), size, size, 250, colour, o.x, o.y);
            obj(r).frame = -GetRand(3);
            obj(r).angle = GetRand(360);
            growth(r, 4, 4);
            move_object_by_angle(-1, r, 0, 20 + GetRand(20));
        }
        for (int k = 0; k < 2; ++k) {
            const int size = 5 + GetRand(15);
            const int r = particle(1, 25 + GetRand(4), size, size, 240, colour, o.x, o.y);
            obj(r).frame = -GetRand(3);
            obj(r).angle = GetRand(360);
            growth(r, 2, 2);
            obj(r).flicker = 2;
            move_object_by_angle(-1, r, 0, 15 + GetRand(10));
            const int c = art_copy(r, 1, 240, WHITE);
            obj(c).blend = 6;
            // A core a fifth as wide, rounded down: size 20 gives 4 and size 9 gives 1.
            obj(c).scale_x = obj(c).scale_y = size * 20 / 100;
        }
    }
    // phase_b is also 0 on frame 168, but the window opens later, so the first beat is 177 and the
    // next 186. Three hits therefore land on 177, 186 and 285.
    if (f >= 175 && f <= 269 && o.phase_b == 0 && o.pose_end > 1) {
        resolve_timeline(row);
        --obj(row).pose_end;
    }
    if (f == 180) spawn_screen_tint(6, WHITE, 200, 110, 0, 0, 0, 255);
    if (f == 230) {
        play_se(63, 1);
        for (int j = 0; j < 2; ++j) {
            const int r = particle(96, 20, 50, 25, 240, colour, o.x, o.y);
            obj(r).angle = j == 0 ? 90 : 270;
            obj(r).anchor = 2;
            obj(r).layer = EFFECT_LAYER_NUMBERS;
            growth(r, 0, 20);
            looks(r, 3, 25, 0);
            const int c = art_copy(r, 96, 200, WHITE);
            // Each copy is half as wide as the one before, rounded down: 50, then 25, then 12.
            obj(c).scale_x = obj(r).scale_x * 50 / 100;
            const int c2 = art_copy(c, 96, 250, -1);
            obj(c2).blend = 6;
            obj(c2).scale_x = obj(c).scale_x * 50 / 100;
        }
    }
    if (f == 245) play_se(42, 1);
    if (f == 255) {
        for (int j = 0; j < 2; ++j) {
            const int r = particle(109, 30, 900, 15, 240, colour, o.x, o.y - 2 * j);
            obj(r).angle = j == 0 ? 0 : 180;
            obj(r).anchor = 2;
            growth(r, 0, 40);
            const int c = art_copy(r, 109, 150, WHITE);
            // The copies get thinner in whole numbers: a height of 15 gives 7, and a quarter of
            // that gives 1.
            obj(c).scale_y = obj(r).scale_y * 50 / 100;
            const int c2 = art_copy(c, 110, 250, 255255155);
            obj(c2).blend = 6;
            obj(c2).scale_y = obj(c).scale_y * 25 / 100;
        }
    }
    if (f == 270) {
        for (int j = 0; j < 2; ++j) {
            const int r = beam(o.x, o.y - 2 * j, 109, 20, 900, 15, 0, 50, j == 0 ? 0 : 180,
                               EFFECT_LAYER_NUMBERS, colour);
            art_copy(r, 110, 200, WHITE);
        }
    }
    // The last hit does not test pose_end, so an art with a single hit resolves here and nowhere
    // else.
    if (f == 285) {
        resolve_timeline(row);
        --obj(row).pose_end;
    }
}

template <typename Events>
void run_timeline(int row, Events events) {
    Timeline t;
    // end_timeline runs only after a successful begin, because it reads the Timeline that
    // begin_timeline fills in.
    if (!begin_timeline(row, &t)) return;
    if (t.running) events(row, t);
    end_timeline(row, t);
}

}  // namespace

// The frame at which the row is freed, counted without its start delay; 0 for a type that is not a
// timeline.
int art_timeline_end(int type) {
    const TimelineSpec* s = timeline_of(type);
    return s == nullptr ? 0 : s->end;
}

// For types 86 and 97 this is the last blow, not the first beat. Their table entry is 0, so the
// two frames are given here and must match the tests in blade_rain_events and charged_beam_events.
int art_timeline_resolution(int type) {
    if (type == 86) return 310;
    if (type == 97) return 285;
    const TimelineSpec* s = timeline_of(type);
    return s == nullptr ? 0 : s->resolution;
}

void run_rising_burst_64(int row) { run_timeline(row, rising_burst_events); }
void run_thunderstorm_73(int row) { run_timeline(row, storm_events); }
void run_rock_pillars_79(int row) { run_timeline(row, rock_pillar_events); }
void run_blade_rain_86(int row) { run_timeline(row, blade_rain_events); }
void run_charged_beams_97(int row) { run_timeline(row, charged_beam_events); }

void run_light_pillar_65(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = obj(row);
    if (wait_object_delay(o)) return;
    if (o.frozen != 0) return;
    const int L = o.lifetime, f = o.frame;
    int w = 0, h = 0;
    const int handle = effect_picture_handle(87);
    // The picture's size sets the spread of the sparks. Without a valid handle both sizes stay 0,
    // and the sparks lose their sideways spread.
    if (handle >= 0) GetGraphSize(handle, &w, &h);
    const int sx = o.scale_x, sy = o.scale_y;
    // The size as drawn, in whole numbers: a picture 300 wide at scale 50 gives px = 150, so the
    // sparks fall within 75 on either side of o.x.
    const int px = sx * w / 100, py = sy * h / 100;
    if (f <= L - 16) {
        const int sparks = f == 0 ? 10 : 3;
        for (int k = 0; k < sparks; ++k) {
            const int size = w / 10 + GetRand(w / 8);
            const int x = o.x + GetRand(px) - px / 2;
            const int r = particle(14, 25, size, size, 60, WHITE, x, o.y + GetRand(50) - 25);
            obj(r).angle = GetRand(360);
            growth(r, 2, 2);
        }
    }
    if (f == 15) {
        play_se(49, 1);
        // Starting on frame 15 with a life of L - 20, the column ends about five frames after the
        // burst at L - 10. For L = 90 that is frame 85 against 80.
        const int column = particle(87, L - 20, sx, sy, 250, o.colour, o.x, o.y);
        obj(column).angle = o.angle;
        obj(column).anchor = 2;
        obj(column).pose = 3;
        // The pillar's own value and pose fields hold the two column rows until frame 19 clones
        // them.
        o.value = column;
        o.pose = art_copy(column, 86, 250, WHITE);
    }
    if (f == 19) {
        for (int part : {o.value, o.pose}) {
            // Four frames have passed since these numbers were stored, so the row is checked to be
            // a particle still before it is cloned.
            if (!is_object_row(part) || obj(part).type != OBJECT_TYPE_PARTICLE) continue;
            const int c = clone_battle_object(part);
            obj(c).frame = 0;
            obj(c).lifetime = 10;
            obj(c).pose = 0;
            obj(c).alpha = 100;
        }
    }
    // The burst comes 10 frames before the row ends, so its particles outlive the pillar and
    // finish by themselves.
    if (f == L - 10) {
        for (int j = 0; j < 30; ++j) {
            const int life = 18 + GetRand(10);
            // This sx hides the pillar's scale inside the loop only; the ring further down uses
            // the pillar's own sx again.
            const int sx = 50 + GetRand(150);
            const int r = particle(89, life, sx, 50 + GetRand(150), 250, o.colour, o.x, o.y - h * 30 / 100);
            obj(r).motion = 2;
            obj(r).pose_end = 0;
            const int angle = GetRand(360);
            move_object_by_angle(angle, r, 2, 15 + GetRand(20));
            const int c = art_copy(r, 88, 250, WHITE);
            obj(c).scale_x = obj(r).scale_x * 75 / 100;
            obj(c).scale_y = obj(r).scale_y * 75 / 100;
            if (j == 0) obj(c).sound = 50;
        }
        const int top = o.y - py * 30 / 100;
        for (int k = 0; k < 15; ++k) {
            const int size = 30 + GetRand(30);
            const int life = 12 + GetRand(5);
            const int x = o.x + GetRand(px) - px / 2;
            const int r = particle(14, life, size, size, 150, WHITE, x, top + GetRand(py) - py / 2);
            obj(r).angle = GetRand(360);
            growth(r, 5, 5);
        }
        const int ring = particle(10, 16, sx / 4, sx / 4, 240, o.colour, o.x, top);
        obj(ring).angle = GetRand(360);
        growth(ring, 50, 50);
        art_copy(ring, 10, 100, WHITE);
    }
    ++o.frame;
    if (o.frame >= L) o.type = 0;
}

void run_blade_trace_87(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = obj(row);
    if (wait_object_delay(o)) return;
    if (o.frozen != 0) return;
    const int L = o.lifetime, f = o.frame, s = o.scale_x, v = o.value;
    // The main parts are created at once on frame 0 and timed by negative start frames; afterwards
    // the row only counts down, and for value 1 adds sparks and a ring.
    if (f == 0) {
        const int half = v == 1 ? 2 : 1;
        // A scale of 40 gives a trace of 14 x 50. The great blade's 350 gives 122 x 437, halved to
        // 61 x 218.
        const int trace = particle(85, L, s * 35 / 100 / half, s * 125 / 100 / half, 200, o.colour, o.x, o.y);
        obj(trace).angle = o.angle + 90;
        looks(trace, 3, 16, 1);
        art_copy(trace, 84, 200, WHITE);
        // The delay d and the life l belong together. A great blade of 100 frames shows its glow
        // from 30 for 65 frames, and the streak from 35 for 60, so both end at 95. For a small one
        // of 40 frames both end at 30.
        const int d = v == 1 ? -30 : -10, l = v == 1 ? L - 35 : L - 20;
        const int gs = v == 1 ? s * 130 / 100 * 70 / 100 : s * 130 / 100;
        const int glow = particle(1, l, gs, gs, 240, o.colour, o.x, o.y);
        obj(glow).frame = d;
        looks(glow, 3, 5, 5);
        const int gc = art_copy(glow, 9, 240, WHITE);
        obj(gc).scale_x = obj(gc).scale_y = gs * 40 / 100;
        const int streak = particle(96, l - 5, s, 400, 240, o.colour, o.x, o.y);
        obj(streak).frame = d - 5;
        obj(streak).angle = o.angle;
        obj(streak).anchor = 2;
        looks(streak, 3, 25, 3);
        const int sc = art_copy(streak, 95, 240, WHITE);
        // Small blades sound only with pose 0; the great blade has its own sound whatever its
        // pose.
        obj(sc).sound = v == 0 && o.pose == 0 ? 72 : v == 1 ? 65 : 0;
    }
    if (v == 1 && f >= 5 && f <= 19) {
        for (int k = 0; k < 3; ++k) {
            const int sx = 30 + GetRand(80);
            const int r = particle(0, 12, sx, 70 + GetRand(130), 220, o.colour, o.x, o.y);
            obj(r).frame = -GetRand(3);
            obj(r).angle = GetRand(360);
            obj(r).anchor = 2;
            looks(r, 3, 25, 1);
            if (f == 5 && k == 0) obj(r).sound = 89;
        }
    }
    if (v == 1 && f == 28) {
        const int r = particle(47, 15, 25, 100, 200, WHITE, o.x, o.y);
        growth(r, 10, 25);
    }
    ++o.frame;
    if (o.frame >= L) o.type = 0;
}

// Puts back what a cut-off timeline changed outside its own row. It does not free the row:
// begin_timeline zeroes the type afterwards, and the other types need nothing here.
void clean_up_art_timeline(int row) {
    if (!is_object_row(row)) return;
    BattleObjectRecord& o = obj(row);
    // Before frame 120 the storm has moved no unit, so there is nothing to restore. From then on
    // each standing unit is placed anew, made opaque and released from its wait.
    if (o.type == 73 && o.frame >= 120) {
        for_each_standing_unit([](int code, BattleUnitRecord& u) {
            place_unit_sprite(code);
            if (const int a = script_actor(code)) obj(a).alpha = 255;
            u.wait_counter = 0;
        });
    }
    if (o.type == 86) {
        BattleUnitRecord* u = find_battle_unit(o.owner);
        if (u != nullptr) u->power_adjust = 0;
        // link is 1 only while final_blow_86 has the widened area in place. Clearing it keeps a
        // second call from writing the saved area over the record again.
        if (o.link == 1) {
            if (ArtRecord* art = unit_art_record(o.owner, o.art_slot)) art->area = o.goal;
            o.link = 0;
        }
    }
}
