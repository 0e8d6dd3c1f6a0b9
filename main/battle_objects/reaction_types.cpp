/*
 * Runs the object rows that show how a unit reacts in battle: tints, afterimages, falls, knock
 * back, block break, speech, the counter prompt and the hit stop. Each handler is called with a
 * row number, finds its unit through owner, does its one-off work at frame 0, counts the frame and
 * frees the row at the end of its life. They meet in the shared object table: run_counter_prompt
 * starts a hit stop, a tint and a button as further rows, and run_hit_stop sets the frozen flag
 * that many other handlers test. Falls and knock backs change the unit or the grid only when their
 * animation ends.
 */
#include "battle_objects/reaction_types.h"

#include <cstdio>
#include <cstring>

#include "battle_objects/caption_banner.h"
#include "battle/battle_setup.h"
#include "battle/knockouts.h"
#include "battle/momentum.h"
#include "battle/timing_inputs.h"
#include "battle_objects/object_motion.h"
#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "battle_objects/result_visuals.h"
#include "characters/relations.h"
#include "kit/kit.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "shell/sound_effects.h"
#include "shell/window_frames.h"
#include "speech/address_forms.h"
#include "speech/battle_quips.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/items.h"

namespace {

constexpr int WHITE = 255255255;
constexpr int HOLD_WAIT = 30;
constexpr int POSE_HURT = 4;
constexpr int GLOW_AFTERIMAGE = 999999999;
constexpr int BALLOON_LINE_LAST = CHARACTER_LINE_COUNT - 1;
constexpr int KNOCK_BACK_FRAMES = 4;
constexpr int KNOCK_BACK_STEP = 8;
constexpr int HIT_STOP_CYCLE = 5;

// Row 0 is never valid, so 0 can serve as "no row" throughout.
bool valid_row(int row) { return row >= 1 && row < BATTLE_OBJECT_ROWS; }

// The live actor row of a unit, or 0.
int actor_of(const BattleUnitRecord* u) {
    // The type is checked as well as the range, because the unit may still name a row that no
    // longer holds an actor. Callers then need only test for 0.
    if (u == nullptr || !valid_row(u->actor) || g_battle_objects[u->actor].type != OBJECT_TYPE_ACTOR)
        return 0;
    return u->actor;
}

// Only the type is cleared. The other fields stay readable until the row is used again, and
// run_knock_back reads its cells from them after this call.
void free_row(BattleObjectRecord& o) { o.type = 0; }

void fade_actor(int actor, int step) {
    if (actor == 0) return;
    BattleObjectRecord& a = g_battle_objects[actor];
    // Stops at 0 instead of going negative: alpha 15 with step 20 becomes 0.
    a.alpha = a.alpha - step < 0 ? 0 : a.alpha - step;
}

void request_camera(int zoom, int focus) {
    BattleRecord* b = find_current_battle();
    if (b == nullptr) return;
    b->camera_zoom = zoom;
    b->camera_focus = focus;
}

// A banner for the unit's side: its character's name followed by the text.
void unit_banner(int unit_code, const char* text) {
    const BattleUnitRecord* u = find_battle_unit(unit_code);
    if (u == nullptr) return;
    char line[BANNER_TEXT_BYTES];
    // snprintf cuts a long name and text to the banner's buffer and still ends the string.
    std::snprintf(line, sizeof line, "%s%s", g_character_names[u->character], text);
    show_battle_banner(unit_code_side(unit_code), line, 3);
}

// A particle on layer 2, centred, with the look given; placed by the caller.
int new_particle(int picture, int lifetime, int width, int height, int blend, int alpha, int colour) {
    const int row = alloc_battle_object();
    BattleObjectRecord& p = g_battle_objects[row];
    p.type = OBJECT_TYPE_PARTICLE;
    p.layer = EFFECT_LAYER_OVER;
    p.anchor = 1;
    p.picture = picture;
    p.lifetime = lifetime;
    p.scale_x = width;
    p.scale_y = height;
    p.blend = blend;
    p.alpha = alpha;
    p.colour = colour;
    return row;
}

int picture_handle(int picture) {
    return picture >= 0 && picture < EFFECT_PICTURE_COUNT ? g_effect_pictures[picture] : -1;
}

// Afterimages of the actor for the fall: delays 0 .. count - 1.
void fall_afterimages(int actor, int count, int blend, int colour, bool rising) {
    for (int k = 0; k < count; ++k) {
        const int copy = spawn_glow_copy(GLOW_AFTERIMAGE, actor);
        if (copy == 0) continue;
        BattleObjectRecord& c = g_battle_objects[copy];
        // A negative frame delays each copy by one more frame, so with count 8 they start on
        // frames 0 to 7 and follow one another.
        c.frame = -k;
        c.layer = EFFECT_LAYER_OVER;
        c.lifetime = 6 + GetRand(4);
        c.blend = blend;
        c.alpha = 100;
        c.colour = colour;
        if (rising) c.vy = -1;
    }
}

void element_look(int element, int* colour, int* blend) {
    static constexpr int COLOURS[7] = {255255255, 255005005, 5005255,  5255005,
                                       255105005, 205255255, 105255005};
    // An element outside the table gives colour and blend 0 and keeps the array read in range.
    if (element < 0 || element > 6) {
        *colour = 0;
        *blend = 0;
        return;
    }
    *colour = COLOURS[element];
    *blend = element == 6 ? 6 : 5;
}

// The lines of the allies when a unit has fallen.
void fall_lines(int fallen, int killer) {
    const BattleUnitRecord* fu = find_battle_unit(fallen);
    const BattleUnitRecord* ku = find_battle_unit(killer);
    if (fu == nullptr) return;
    if (ku != nullptr && g_characters[ku->character].kind == CHARACTER_KIND_PERSON) {
        const int side = unit_code_side(killer);
        // Chance in thousandths. Each roll that succeeds lowers it by 100, so the odds run 300,
        // 200, 100 and then 0, and at most three allies get past the roll.
        int p = 300;
        for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
            const int member = make_unit_code(side, slot);
            const BattleUnitRecord* m = find_battle_unit(member);
            if (member == killer || m == nullptr || m->down_state != UNIT_FIGHTING) continue;
            if (GetRand(1000) >= p) continue;
            // Lowered before the affinity test, so an ally who passes the roll but likes the
            // killer too little still uses up one of the chances.
            p -= 100;
            if (g_characters[m->character].kind != CHARACTER_KIND_PERSON ||
                get_affinity(ku->character, m->character) > 399)
                trigger_battle_quip(member, QUIP_ALLY_SCORED, killer, 0);
        }
    }
    const int side = unit_code_side(fallen);
    int p = 300;
    for (int slot = 0; slot < BATTLE_SIDE_USED_SLOTS; ++slot) {
        const int member = make_unit_code(side, slot);
        const BattleUnitRecord* m = find_battle_unit(member);
        if (member == fallen || m == nullptr || m->down_state != UNIT_FIGHTING) continue;
        // Close allies speak without a roll and without lowering the odds for the rest; only the
        // others share the falling chance.
        if (get_affinity(fu->character, m->character) >= 700) {
            trigger_battle_quip(member, QUIP_ALLY_FELL, fallen, 0);
        } else if (GetRand(1000) < p) {
            p -= 100;
            trigger_battle_quip(member, QUIP_ALLY_FELL, fallen, 0);
        }
    }
}

// The open step of a balloon-like frame of lifetime l on frame f.
int open_step(int f, int l) {
    // The frame opens and closes over two frames at each end. For l = 10, frames 0 and 9 give 0,
    // frames 1 and 8 give 3, and frames 2 to 7 are fully open.
    if (f == 0 || f == l - 1) return 0;
    if (f == 1 || f == l - 2) return 3;
    return BALLOON_OPEN_STEP;
}

}  // namespace

void run_actor_tint(int row) {
    if (!valid_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (wait_object_delay(o)) return;
    const int actor = actor_of(find_battle_unit(o.owner));
    // Written again on every run, so the tint holds even if something else recolours the actor in
    // between.
    if (actor != 0) g_battle_objects[actor].colour = o.colour;
    if (o.frozen == 0) ++o.frame;
    if (o.frame >= o.lifetime) {
        free_row(o);
        // The actor returns to white, not to the colour it had before. If a second tint is still
        // running on it, that one puts its colour back on its next run.
        if (actor != 0) g_battle_objects[actor].colour = WHITE;
    }
}

void run_lunge_afterimages(int row) {
    if (!valid_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (wait_object_delay(o)) return;
    if (o.frame == 0) {
        play_object_sound(o);
        if (o.frozen != 0) return;
        const int p = alloc_battle_object();
        BattleObjectRecord& r = g_battle_objects[p];
        r.type = OBJECT_TYPE_PARTICLE;
        r.lifetime = o.lifetime;
        r.layer = EFFECT_LAYER_OVER;
        r.x = o.x;
        r.y = o.y;
        r.picture = o.picture;
        r.angle = o.angle;
        r.blend = o.blend;
        r.alpha = o.alpha;
        r.colour = o.colour;
        r.scale_x = r.scale_y = o.scale_x;
        r.anchor = 1;
        r.pose_end = 15;
        r.flicker = o.picture_start == 1 ? 5 : 2;
        // The leading particle's row is remembered here; all later runs steer it and clone it
        // through value.
        o.value = p;
    }
    if (o.frozen == 0 && valid_row(o.value) && g_battle_objects[o.value].type == OBJECT_TYPE_PARTICLE) {
        if (o.frame >= 1 && o.pose_end == 0) {
            // Cloned before the leader moves in this run, so the copy stays behind at the last
            // position. Its fade, flicker and motion are replaced, since the leader's would
            // otherwise carry over.
            const int copy = clone_battle_object(o.value);
            BattleObjectRecord& c = g_battle_objects[copy];
            c.frame = 0;
            c.lifetime = o.flicker + 8;
            c.pose = 0;
            c.pose_end = o.link == 1 ? 2 : 0;
            c.flicker = 0;
            c.motion = o.link == 1 ? 0 : 5;
        }
        BattleObjectRecord& r = g_battle_objects[o.value];
        const int period = o.pose, e = o.phase_a, dx = o.vx, dy = o.vy;
        const int half = period / 2;
        const bool mode2 = o.motion == 2;
        // One lap of a closed loop, passing under and then over. With period 20: phases 0 to 7 add
        // dx, 8 to 17 take it away, 18 and 19 add it again, which sums to zero; dy is added in
        // phases 6 to 9 and taken away in 16 to 19. Phase 20 moves nothing. The fixed offsets of
        // 5, 3 and 1 need a period long enough to keep the branches in order.
        if (e <= half - 5) {
            r.x += dx;
            r.layer = EFFECT_LAYER_UNDER;
        } else if (e <= half - 3) {
            r.x += dx;
            if (!mode2) r.y += dy;
            r.layer = EFFECT_LAYER_OVER;
        } else if (e <= half - 1) {
            r.x -= dx;
            if (!mode2) r.y += dy;
        } else if (e <= period - 5) {
            r.x -= dx;
        } else if (e <= period - 3) {
            r.x -= dx;
            if (!mode2) r.y -= dy;
            r.layer = EFFECT_LAYER_UNDER;
        } else if (e <= period - 1) {
            r.x += dx;
            if (!mode2) r.y -= dy;
        }
        // Motion 1 adds a drift of half dy to the loop. Motion 2 skips the loop's own dy and moves
        // by the full dy each frame, so the swing advances steadily.
        if (o.motion == 1) r.y += dy / 2;
        if (mode2) r.y += dy;
    }
    if (o.frozen == 0) {
        // The phase runs from 0 to pose inclusive, so a lap takes pose + 1 frames. It does not
        // advance on frame 0, which makes the first phase play twice.
        if (o.frame >= 1) o.phase_a = o.phase_a >= o.pose ? 0 : o.phase_a + 1;
        ++o.frame;
    }
    if (o.frame >= o.lifetime) free_row(o);
}

void run_element_aura_charge(int row) {
    if (!valid_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (wait_object_delay(o)) return;
    const int fallen = o.owner;
    BattleUnitRecord* u = find_battle_unit(fallen);
    if (u == nullptr) {
        free_row(o);
        return;
    }
    const int actor = actor_of(u);
    const bool running = o.frozen == 0;
    if (o.frame == 0 && running) trigger_battle_quip(fallen, QUIP_DOWN, o.target, 0);
    int colour = 0, blend = 0;
    element_look(g_characters[u->character].element, &colour, &blend);
    // The lifetime is set here on every run, whatever the creator gave: 16 frames for the plain
    // fall, 150 for the long one with camera, motes and burst.
    if (o.value != 1) {
        o.lifetime = 16;
        if (o.frame == 0 && running) {
            play_se(71, 1);
            if (actor != 0) fall_afterimages(actor, 8, blend, colour, true);
        }
        // From alpha 255, steps of 20 reach 0 on the thirteenth run, before the 16 frames are
        // over.
        if (running) fade_actor(actor, 20);
    } else {
        o.lifetime = 150;
        if (actor != 0) g_battle_objects[actor].pose = POSE_HURT;
        if (o.frame == 0 && running) {
            spawn_screen_tint(4, 5005005, 0, 140, 0, 4, 0, 255);
            if (actor != 0) request_camera(50, actor);
        }
        // phase_a starts counting after frame 10 and takes 31 frames to return to 0, so starting
        // from 0 the motes appear on frames 10, 41 and 72.
        if (running && actor != 0 && o.frame >= 10 && o.frame <= 99 && o.phase_a == 0) {
            int x = 0, y = 0;
            get_sprite_point(actor, &x, &y, 5);
            const int mote = new_particle(10, 20, 60, 60, blend, 240, colour);
            BattleObjectRecord& m = g_battle_objects[mote];
            m.x = x;
            m.y = y;
            m.angle = GetRand(360);
            m.scale_x_step = m.scale_y_step = 20;
            m.pose_end = 2;
            m.sound = 63;
        }
        if (running && actor != 0 && o.frame == 100) {
            play_se(70, 1);
            fall_afterimages(actor, 10, blend, colour, false);
            int x = 0, y = 0;
            get_sprite_point(actor, &x, &y, 5);
            const int flash = new_particle(1, 35, 60, 60, blend, 100, colour);
            g_battle_objects[flash].x = x;
            g_battle_objects[flash].y = y;
            g_battle_objects[flash].angle = GetRand(360);
            g_battle_objects[flash].scale_x_step = g_battle_objects[flash].scale_y_step = 10;
            g_battle_objects[flash].pose_end = 2;
            // One ray every 10 degrees, 36 in all, each with a smaller tinted copy.
            for (int angle = 0; angle < 360; angle += 10) {
                const int size = 100 + GetRand(120);
                const int ray = new_particle(11, 20 + GetRand(20), size, size, blend, 200, WHITE);
                BattleObjectRecord& r = g_battle_objects[ray];
                // Start delays of 0 to 8 frames keep the rays from appearing all at once.
                r.frame = -GetRand(8);
                place_object_at_sprite(actor, picture_handle(11), ray, 3, 3);
                r.motion = 5;
                move_object_by_angle(angle, ray, 0, 3 + GetRand(6));
                // Taken after the ray has been placed and set moving, so the copy shares its path;
                // only size, picture, alpha and colour are changed.
                const int copy = clone_battle_object(ray);
                BattleObjectRecord& c = g_battle_objects[copy];
                c.scale_x = c.scale_x / 4;
                c.scale_y = c.scale_y / 4;
                c.picture = 1;
                c.alpha = 60;
                c.colour = colour;
            }
        }
        if (running && o.frame >= 100) fade_actor(actor, 20);
    }
    // Held at the same value on each running frame, so it cannot run down while the fall is
    // playing.
    if (running) u->wait_counter = HOLD_WAIT;
    if (running) {
        ++o.frame;
        if (o.frame > 10) o.phase_a = o.phase_a >= 30 ? 0 : o.phase_a + 1;
    }
    if (o.frame >= o.lifetime) {
        // The unit is knocked out only now, so the whole animation plays while it still counts as
        // present. The allies' lines come last; fall_lines() passes over the fallen unit by its
        // code and any ally that is not fighting.
        free_row(o);
        knock_out_unit(fallen);
        fall_lines(fallen, o.target);
    }
}

void run_knock_back(int row) {
    if (!valid_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (wait_object_delay(o)) return;
    const int pushed = o.owner;
    BattleUnitRecord* u = find_battle_unit(pushed);
    if (u == nullptr) {
        free_row(o);
        return;
    }
    if (o.frame == 0 && o.frozen == 0) {
        if (o.pose_end == 1) trigger_battle_quip(pushed, QUIP_KNOCKED_BACK, o.target, 0);
        play_se(33, 1);
        unit_banner(pushed, "：knock back");
    }
    u->wait_counter = HOLD_WAIT;
    u->hold_timer = 10;
    const int actor = actor_of(u);
    if (actor != 0) {
        g_battle_objects[actor].pose = POSE_HURT;
        // Four frames of 8 give a slide of 32, to the right for side_flag 0 and to the left
        // otherwise.
        if (o.frame < KNOCK_BACK_FRAMES)
            g_battle_objects[actor].x += u->side_flag == 0 ? KNOCK_BACK_STEP : -KNOCK_BACK_STEP;
    }
    ++o.frame;
    if (o.frame < KNOCK_BACK_FRAMES) return;
    free_row(o);
    // Without a valid destination in pose, only the slide and the hurt pose are played and the
    // unit keeps its cell.
    if (!is_battle_cell(o.pose)) return;
    u->cell = o.pose;
    g_battle_grid[o.pose].occupant = pushed;
    // The old cell is emptied only while it still names this unit, so another that has moved in is
    // not erased. It must also differ from the new cell, or the occupant just written would be
    // lost.
    if (is_battle_cell(o.value) && o.value != o.pose && g_battle_grid[o.value].occupant == pushed)
        g_battle_grid[o.value].occupant = 0;
    // Comes after the cell change, because the sprite is placed for the unit's new cell and the
    // slide was only an approach to it.
    place_unit_sprite(pushed);
    recount_momentum(1);
}

void run_block_break(int row) {
    if (!valid_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (wait_object_delay(o)) return;
    BattleUnitRecord* u = find_battle_unit(o.owner);
    if (u == nullptr) {
        free_row(o);
        return;
    }
    const int actor = actor_of(u);
    if (o.frame == 0 && o.frozen == 0) {
        trigger_battle_quip(o.owner, QUIP_GUARD_BROKEN, o.target, 0);
        cancel_unit_reactions(row);
        play_se(34, 1);
        if (actor != 0) {
            // Twelve shards, 30 degrees apart. Each is cloned after it has been placed and set
            // moving, so the white copy travels with the coloured one.
            for (int angle = 0; angle < 360; angle += 30) {
                const int w = 30 + GetRand(30), h = 30 + GetRand(30);
                const int shard = new_particle(70, 10 + GetRand(4), w, h, o.blend, 240, o.colour);
                place_object_at_sprite(actor, picture_handle(70), shard, -7, 0);
                g_battle_objects[shard].motion = 2;
                move_object_by_angle(angle, shard, 0, 5 + GetRand(4));
                const int copy = clone_battle_object(shard);
                g_battle_objects[copy].picture = 69;
                g_battle_objects[copy].alpha = 200;
                g_battle_objects[copy].colour = WHITE;
            }
            const int flash = new_particle(49, 8 + GetRand(3), 20, 40, o.blend, 200, o.colour);
            BattleObjectRecord& f = g_battle_objects[flash];
            f.frame = -1;
            f.scale_x_step = 2;
            f.scale_y_step = 6;
            place_object_at_sprite(actor, picture_handle(49), flash, -7, 0);
            f.mirror = g_battle_objects[actor].mirror;
            f.pose_end = 2;
            // Cloned last, so that growth, mirror and fade carry over to the white layer on top.
            const int copy = clone_battle_object(flash);
            g_battle_objects[copy].picture = 48;
            g_battle_objects[copy].alpha = 240;
            g_battle_objects[copy].colour = WHITE;
        }
        unit_banner(o.owner, "：Block break");
    }
    if (o.value > 0 && actor != 0) g_battle_objects[actor].pose = POSE_HURT;
    // Both counters are written again on every run, so they begin to run down only once this row
    // has ended.
    u->not_acting = 10;
    u->hold_timer = 5;
    end_object_frame(o);
}

void run_speech_balloon(int row) {
    if (!valid_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (wait_object_delay(o)) return;
    const BattleUnitRecord* speaker = find_battle_unit(o.owner);
    if (speaker == nullptr || o.value < 0 || o.value > BALLOON_LINE_LAST) {
        free_row(o);
        return;
    }
    // A unit has one balloon at a time: a new one frees any older balloon of the same owner on its
    // first run.
    if (o.frame == 0)
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r)
            if (r != row && g_battle_objects[r].type == OBJECT_TYPE_BALLOON &&
                g_battle_objects[r].owner == o.owner)
                g_battle_objects[r].type = 0;
    const int s = speaker->character;
    const BattleUnitRecord* listener = find_battle_unit(o.target);
    // The text slots are shared globals, so they are filled again on each run, before the box is
    // drawn; another balloon may have written its own names in between. A missing listener is
    // passed on as character 0, and a pose outside the art slots gives an empty art name.
    std::snprintf(g_text_slot_m, TEXT_SLOT_BYTES, "%s", g_character_names[s]);
    make_address_form(s, listener != nullptr ? listener->character : 0);
    const ArtRecord* art = o.pose >= 0 && o.pose < ART_SLOTS ? &g_arts[s][o.pose] : nullptr;
    std::snprintf(g_text_slot_w, TEXT_SLOT_BYTES, "%s", art != nullptr ? g_art_names[s][o.pose] : "");
    const char* line = g_character_lines[s][o.value];
    const int face = millions_part(g_line_faces[s][o.value]);
    // strlen counts bytes, not characters, so a line in a multi-byte encoding reaches 30 with
    // fewer letters. Shorter lines are raised by 7.
    const int raise = std::strlen(line) < 30 ? 7 : 0;
    draw_text_box(15, o.y - raise, o.x, line, 30, 30, 30, g_font_medium, face + 1,
                  open_step(o.frame, o.lifetime));
    ++o.frame;
    // The second half of the balloon's life is spent on the higher layer: with lifetime 100, from
    // frame 50 on.
    if (o.frame >= o.lifetime / 2) o.layer = EFFECT_LAYER_OVER;
    if (o.frame >= o.lifetime) free_row(o);
}

void run_counter_prompt(int row) {
    if (!valid_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (wait_object_delay(o)) return;
    BattleUnitRecord* u = find_battle_unit(o.owner);
    if (u == nullptr) {
        free_row(o);
        return;
    }
    // Kept within 0 to 5 because it indexes KEYS below and, plus one, selects the button label.
    if (o.pose_end < 0) o.pose_end = 0;
    if (o.pose_end > 5) o.pose_end = 5;
    const int lifetime = o.lifetime;
    if (o.frame == 0) {
        play_se(35, 1);
        spawn_hit_stop(row, lifetime);
        const int tint = spawn_screen_tint(4, 5005005, 30, lifetime, 3, 4, 0, 255);
        // The tint must be exempt, or the hit stop started just above would freeze it along with
        // the rest.
        g_battle_objects[tint].unfreezable = 1;
        const int actor = actor_of(u);
        const int button = alloc_battle_object();
        BattleObjectRecord& b = g_battle_objects[button];
        b.type = OBJECT_TYPE_BUTTON;
        b.lifetime = lifetime;
        b.layer = EFFECT_LAYER_NUMBERS;
        if (actor != 0) {
            b.x = g_battle_objects[actor].x + (u->side_flag == 0 ? 42 : -42);
            b.y = g_battle_objects[actor].y + 10;
        }
        // The player sees labels 1 to 6. For other units 99 keeps the button row alive but draws
        // nothing.
        b.value = u->player_controlled == 1 ? o.pose_end + 1 : 99;
        b.colour = 35035035;
        o.link = button;
    }
    if (o.frame > 1 && u->player_controlled != 1) {
        static constexpr int KEYS[6] = {33, 32, 9, 7, 8, 10};
        const CharacterStatsRecord& s = g_character_stats[u->character];
        // Rolled again on each run from frame 2, so a longer prompt gives a better total chance.
        // With dex 100, agi 100 and level 20 the limit is 630, about 8 percent per run.
        if (GetRand(7680) <= (s.dex + s.agi) * 3 + g_characters[u->character].level + 10) {
            check_counter_input(KEYS[o.pose_end], o.owner);
            return;
        }
    }
    // Counted without testing frozen. This prompt has started a hit stop that freezes rows like
    // its own, and waiting for it would stretch the prompt far beyond its lifetime.
    ++o.frame;
    if (o.frame >= lifetime) {
        // Cleared only if the unit still names this row, so a newer prompt is not forgotten.
        if (u->counter_prompt == row) u->counter_prompt = 0;
        free_row(o);
    }
}

void run_hit_stop(int row) {
    if (!valid_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    // A negative frame works as a start delay: nothing is frozen and the phase stays at 0 until
    // frame 0.
    if (o.frame >= 0)
        for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
            BattleObjectRecord& other = g_battle_objects[r];
            // The others run only in phase 0, one frame in five, so the battle moves in slow
            // motion instead of standing still. A stop of 20 frames lets them run on frames 0, 5,
            // 10 and 15.
            if (other.type > 0 && other.type != OBJECT_TYPE_HIT_STOP && other.unfreezable == 0)
                other.frozen = o.phase_a != 0 ? 1 : 0;
        }
    ++o.frame;
    if (o.frame >= 1) o.phase_a = (o.phase_a + 1) % HIT_STOP_CYCLE;
    if (o.frame < o.lifetime) return;
    free_row(o);
    // The last phase may have left rows frozen, and nothing else here would release them. If
    // another hit stop is still live, it sets the flags again on its next run.
    for (int r = 1; r < BATTLE_OBJECT_ROWS; ++r) {
        BattleObjectRecord& other = g_battle_objects[r];
        if (other.type > 0 && other.unfreezable == 0) other.frozen = 0;
    }
}

const char* button_label(int value, int pad) {
    static const char* const KEYS[6] = {"Down", "Del", "↑", "←", "→", "↓"};
    static const char* const PADS[6] = {"RT", "LT", "Ｙ", "Ｘ", "Ｂ", "Ａ"};
    // Values start at 1, so 3 reads entry 2, "↑" or "Ｙ". Anything else, including 99, gives an
    // empty label and no read outside the tables.
    if (value < 1 || value > 6) return "";
    return pad != 0 ? PADS[value - 1] : KEYS[value - 1];
}

void run_button_prompt(int row) {
    if (!valid_row(row)) return;
    BattleObjectRecord& o = g_battle_objects[row];
    if (wait_object_delay(o)) return;
    const int lifetime = o.lifetime;
    const int pad = g_settings[SETTING_PAD_HELP] != SETTING_PAD_HELP_KEYS ? 1 : 0;
    if (o.value != 99) {
        const int step = open_step(o.frame, lifetime);
        // The first two keyboard labels are words and need the wider frame; the pad labels fit in
        // 20.
        const int w = pad == 0 && (o.value == 1 || o.value == 2) ? 30 : 20;
        if (o.phase_a == 1) {
            // The frame pulses, drawn a tenth larger on every second run and shifted back by half
            // the gain: width 30 becomes 33 and moves left by 1.
            const int wide = w * 11 / 10;
            draw_balloon_frame(step, 1, o.x - (wide - w) / 2, o.y - 1, wide, 22);
        } else {
            draw_balloon_frame(step, 1, o.x, o.y, w, 20);
        }
        // These are the frames for which open_step() reports the fully open size, so the label is
        // not drawn over a frame that is still opening or closing.
        if (o.frame >= 2 && o.frame <= lifetime - 3)
            draw_text(o.x + 5, o.y + 4, button_label(o.value, pad), colour_red(o.colour),
                      colour_green(o.colour), colour_blue(o.colour), g_font_small);
    }
    // Counts under a hit stop too, which keeps the button in step with the prompt that made it.
    ++o.frame;
    o.phase_a = o.phase_a == 0 ? 1 : 0;
    if (o.frame >= lifetime) free_row(o);
}
