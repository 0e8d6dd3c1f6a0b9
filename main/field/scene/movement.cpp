/*
 * Carries a step from the held keys to its effects on the party. read_step_input writes a target
 * cell and a countdown into the player's record, and step_map_actors passes every record with a
 * pending step to advance_step. That asks get_step_phase what the countdown means, shifts the
 * walker's picture and, on the last tick, calls move_party_to_cell for the locations, occupancy
 * and stamina. The countdown alone encodes direction and speed, so its value ranges must not
 * overlap. Locations, terrain and several counters are packed decimal numbers, and a write to one
 * part has to keep the others.
 */
#include "field/scene/movement.h"

#include <initializer_list>

#include "characters/map_actors.h"
#include "characters/trait_queries.h"
#include "field/model/location.h"
#include "field/model/passability.h"
#include "field/model/places.h"
#include "field/scene/contact.h"
#include "shell/input.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"
#include "world_ai/characters_by_map.h"

int g_auto_walk = 0;

namespace {

constexpr int TERRAIN_HEAVY = 8;  // slows every step; a dash cannot run over it
constexpr int HUNGER_SLOW = 400;
constexpr int SLEEPINESS_SLOW = 300;
constexpr int POSE_HOLD_TICKS = 30;
constexpr int WAIT_AFTER_STEP = 15;
constexpr int WAIT_AFTER_BUMP = 20;
constexpr int MARCH_PAUSE_TRAIT = 71;
constexpr int STAMINA_COUNTER_MAX = 75;

bool is_held_in_battle(const CharacterRecord& ch) { return millions_part(ch.march_state) > 0; }

bool is_on_march(const CharacterRecord& ch) { return ten_thousands_pair(ch.march_state) == 1; }

// -1 stands for a missing cell. It equals no terrain compared here, so such a cell counts as
// ordinary ground.
int terrain_at(int map, int kind, int cell) {
    const MapCell* c = find_map_cell(map, kind, cell);
    return c != nullptr ? millions_part(c->terrain) : -1;
}

// Held direction 1 up, 2 down, 3 left, 4 right; 0 none.
int held_direction() {
    // The first match wins, so two held directions never give a diagonal: up with left gives 1.
    // Arrows come before letters, and both before the pad.
    constexpr int keys[3][4] = {{KEYREC_UP, KEYREC_DOWN, KEYREC_LEFT, KEYREC_RIGHT},
                                {KEYREC_W, KEYREC_S, KEYREC_A, KEYREC_D}};
    for (int set = 0; set < 2; ++set)
        for (int d = 0; d < 4; ++d)
            if (key_pressed(keys[set][d], PRESS_EVERY_FRAME)) return d + 1;
    constexpr int pads[2][4] = {{PAD_UP, PAD_DOWN, PAD_LEFT, PAD_RIGHT},
                                {PAD_LSTICK_UP, PAD_LSTICK_DOWN, PAD_LSTICK_LEFT, PAD_LSTICK_RIGHT}};
    for (int set = 0; set < 2; ++set)
        for (int d = 0; d < 4; ++d)
            if (pad_pressed(PRESS_EVERY_FRAME, pads[set][d])) return d + 1;
    return 0;
}

bool dash_held() {
    return key_pressed(KEYREC_LSHIFT, PRESS_EVERY_FRAME) || pad_pressed(PRESS_EVERY_FRAME, PAD_A);
}

// True only for the twelve starting values, such as 9, 18, 27 and 36 for a walk. advance_step uses
// it to act once per step.
bool is_step_start(int counter) {
    for (int scale : {STEP_SCALE_WALK, STEP_SCALE_RUN, STEP_SCALE_SLOW})
        for (int d = 1; d <= 4; ++d)
            if (counter == d * scale) return true;
    return false;
}

}  // namespace

// Finds the step whose range holds the counter, then derives pose and shift from the ticks already
// run. Counter 17 lies in 10 to 18, so it is a walk down with one tick run. A counter in no range
// returns with valid false.
StepPhase get_step_phase(int counter) {
    StepPhase p{};
    int scale = 0, direction = 0;
    for (int s : {STEP_SCALE_WALK, STEP_SCALE_RUN, STEP_SCALE_SLOW}) {
        for (int d = 1; d <= 4; ++d) {
            const int start = d * s;
            // With 8 moving ticks and one closing tick the walk ranges fill 1 to 36 without
            // overlap (1-9, 10-18, 19-27, 28-36). A longer walk would run into the range of the
            // next direction.
            const int moving = s == STEP_SCALE_WALK ? 8 : (s == STEP_SCALE_RUN ? 2 : 16);
            if (counter <= start && counter >= start - moving) {
                scale = s;
                direction = d;
            }
        }
    }
    if (scale == 0) return p;
    p.valid = true;
    p.facing = direction - 1;
    const int start = direction * scale;
    const int back = start - counter;  // ticks already run
    const bool vertical = direction <= 2;
    // Frames of the three moving stretches and of the end, by direction.
    int frames[4];
    if (direction == 1) {
        frames[0] = 5, frames[1] = 4, frames[2] = 6, frames[3] = scale == STEP_SCALE_WALK ? 4 : 7;
    } else if (direction == 2) {
        frames[0] = 1, frames[1] = 0, frames[2] = 2, frames[3] = scale == STEP_SCALE_WALK ? 0 : 3;
    } else {
        frames[0] = 9, frames[1] = 8, frames[2] = 10, frames[3] = scale == STEP_SCALE_WALK ? 8 : 11;
    }
    int moving = 0, pixels = 0;
    // Moving ticks times pixels give 32 at each speed: 8 x 4, 2 x 16 and 16 x 2. Changing one
    // without the other leaves the walker off its cell.
    if (scale == STEP_SCALE_WALK) {
        moving = 8, pixels = 4;
        p.frame = back <= 2 ? frames[0] : (back <= 4 ? frames[1] : frames[2]);
    } else if (scale == STEP_SCALE_RUN) {
        moving = 2, pixels = 16;
        p.frame = back == 0 ? frames[0] : frames[2];
    } else {
        moving = 16, pixels = 2;
        p.frame = back <= 5 ? frames[0] : (back <= 9 ? frames[1] : frames[2]);
    }
    p.run = scale == STEP_SCALE_RUN;
    // The closing tick brings no shift, as the 32 pixels are already covered. A walk down started
    // at 18 closes at 10.
    if (back >= moving) {
        p.end = true;
        p.frame = frames[3];
        return p;
    }
    const int sign = (direction == 1 || direction == 3) ? -1 : 1;
    (vertical ? p.dy : p.dx) = sign * pixels;
    return p;
}

void read_step_input(int map_kind) {
    if (!is_character_id(g_player)) return;
    int d = held_direction();
    // During continuous walking a held direction steers instead of stopping it.
    if (d > 0 && g_auto_walk > 0) g_auto_walk = d;
    // Switching on takes the direction held now, so pressing this with no direction held leaves it
    // off. The stop key is read afterwards and wins when both are pressed.
    if (key_pressed(KEYREC_R, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_LB))
        g_auto_walk = g_auto_walk > 0 ? 0 : d;
    if (key_pressed(KEYREC_E, PRESS_EVERY_FRAME) || pad_pressed(PRESS_EVERY_FRAME, PAD_B)) g_auto_walk = 0;
    if (d == 0) d = g_auto_walk;
    if (d == 0) return;

    CharacterRecord& p = g_characters[g_player];
    // A request is accepted only when no step is pending. Otherwise a held key would restart the
    // countdown every frame.
    if (p.act_lock > 0 || p.step_cell > 0 || p.party != g_player || p.event_link > 0) return;
    int map = 0, kind = 0, cell = 0;
    decode_location(p.location, map, kind, cell);
    (void)map_kind;
    const int width = map_width(kind);
    int target = cell;
    switch (d) {
        case 1: target -= width; break;
        case 2: target += width; break;
        case 3: target -= 1; break;
        default: target += 1; break;
    }
    // A map kind without a width, or a target outside the map, drops the request.
    if (width == 0 || check_cell_index(target, kind) == -1) {
        p.step_cell = 0;
        p.step_phase = 0;
        return;
    }
    const int hunger = millions_part(p.needs);
    const int sleepiness = thousands_group(p.needs);
    const bool heavy = terrain_at(map, kind, target) == TERRAIN_HEAVY;
    const bool dash = dash_held();
    int scale = STEP_SCALE_WALK;
    // Hunger or sleepiness forces the slow scale even with dash held. On heavy ground dash gives a
    // walk: the slow case needs it released, and the run case needs other ground.
    if (sleepiness >= SLEEPINESS_SLOW || hunger >= HUNGER_SLOW || (heavy && !dash)) {
        scale = STEP_SCALE_SLOW;
    } else if (dash && ten_thousands_pair(p.march_state) == 0 && !heavy) {
        scale = STEP_SCALE_RUN;
    }
    p.step_cell = target;
    // Direction and speed share this one number: down (2) at a run is 2 x 90 = 180.
    p.step_phase = d * scale;
}

void step_map_actors() {
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        CharacterRecord& ch = g_characters[c];
        // A row with no lock, no step and no walker has nothing to do whatever its state: the
        // test reads the words of the step (one cache line) before the state's line.
        if (ch.act_lock == 0 && ch.step_cell <= 0 && (ch.map_object <= 0 || ch.map_object >= MAP_OBJECT_ROWS))
            continue;
        if (ch.state <= 0) continue;
        // Locks above 99 lose 100 per tick while no step countdown runs, and a lock of 1 is then
        // released. 201 goes to 101, 1 and 0.
        if (ch.act_lock == 1) {
            ch.act_lock = 0;
        } else if (ch.act_lock > 99 && ch.step_phase == 0) {
            ch.act_lock -= 100;
        }
        if (ch.step_cell > 0) {
            advance_step(c);
        } else if (ch.map_object > 0 && ch.map_object < MAP_OBJECT_ROWS) {
            // Without a pending step the walker returns to its resting offset, which clears the
            // shift left over from the last one.
            g_map_objects[ch.map_object].draw_offset = WALKER_IDLE_OFFSET;
        }
    }
}

void advance_step(int c) {
    if (!is_character_id(c)) return;
    CharacterRecord& ch = g_characters[c];
    // Members do not step by themselves; move_party_to_cell writes their location along with the
    // leader's.
    if (ch.party != c) return;
    CharacterStatsRecord& st = g_character_stats[c];
    int map = 0, kind = 0, cell = 0;
    decode_location(ch.location, map, kind, cell);
    const int target = ch.step_cell;
    // Read before the move, so it tells what stood on the target before this party entered it.
    const int object = get_cell_object(map, kind, target);
    const bool held = is_held_in_battle(ch);
    // A leader held in battle counts as blocked: the countdown runs and the pose changes, but
    // neither party nor picture moves.
    const bool blocked = is_cell_blocked(target, PASS_MODE_WALK, map, c, kind) == 1 || held;

    // A busy party loses the request altogether. The march pause set in move_party_to_cell takes
    // effect here.
    if (millions_part(ch.busy_countdown) > 0) {
        ch.step_cell = 0;
        ch.step_phase = 0;
        return;
    }
    st.countdowns = set_millions_part(st.countdowns, POSE_HOLD_TICKS);

    // The old value is kept because the counter changes below while pose, shift and door test
    // still need the tick being played. A request with counter 0 has no valid phase and completes
    // at once, without animation.
    const int before = ch.step_phase;
    const bool first_tick = before == 0 || is_step_start(before);
    const StepPhase phase = get_step_phase(before);
    // The closing tick has to zero the counter, not just lower it: a walk down closes at 10, and 9
    // would be read as the start of a walk up.
    if (phase.end || before == 0) ch.step_phase = 0;
    if (ch.step_phase > 0) --ch.step_phase;

    // The location stays the old cell until the countdown is over; until then only the picture
    // travels.
    if (ch.step_phase > 0) {
        st.step_hold_cell = cell;
    } else {
        if (!held) {
            // Counts steps straight back to the cell left last. Going A, B, A, B gives 0, 1, 2,
            // and any other target resets it.
            st.return_steps = st.last_left_cell == target ? st.return_steps + 1 : 0;
            st.last_left_cell = cell;
        }
        if (!blocked) {
            move_party_to_cell(ch.party, target, phase.run ? 1 : 0, 0);
            st.blocked_steps = 0;
        } else {
            ++st.blocked_steps;
        }
        if (millions_part(ch.activity) == ACTIVITY_WAITING) st.countdown = WAIT_AFTER_STEP;
        ch.step_cell = cell;
    }

    const int walker = ch.map_object;
    if (walker > 0 && walker < MAP_OBJECT_ROWS && phase.valid) {
        MapObjectRecord& o = g_map_objects[walker];
        if (ch.step_phase > 0 && !blocked) {
            // Each coordinate has three decimal digits in the packed offset. A negative value or
            // one above 999 would spill into its neighbour.
            auto clamp = [](int v) { return v < 0 ? 0 : (v > 999 ? 999 : v); };
            const int x = clamp(millions_part(o.draw_offset) + phase.dx);
            const int y = clamp(thousands_group(o.draw_offset) + phase.dy);
            o.draw_offset = x * 1000000 + y * 1000 + units_group(o.draw_offset);
        }
        // Pose goes into the millions and facing into the units; the middle group is kept.
        if (millions_part(ch.activity) != ACTIVITY_WAITING)
            o.picture = phase.frame * 1000000 + thousands_group(o.picture) * 1000 + phase.facing;
    }

    if (object >= 1 && object < MAP_OBJECT_EMPTY_ROW + 1 && object < MAP_OBJECT_ROWS) {
        const MapObjectRecord& o = g_map_objects[object];
        const int subtype = map_object_subtype(o);
        // A door is tried once per step, on its first tick, by the character who steps.
        if (first_tick && (subtype == 1 || subtype == 2 || subtype == 11 || subtype == 12))
            use_map_object(c, object, 0);
        // A computer-led party that meets a character collects a blocked step on each tick of the
        // attempt and waits before going on.
        if (c != g_player && map_object_class(o) == MAP_OBJECT_CHARACTER) {
            ++st.blocked_steps;
            st.countdown = WAIT_AFTER_BUMP;
        }
    }
    ch.talk_flags %= 1000000;
}

void move_party_to_cell(int leader, int cell, int ran, int no_cost) {
    if (!is_character_id(leader)) return;
    CharacterRecord& l = g_characters[leader];
    int map = 0, kind = 0, old_cell = 0;
    decode_location(l.location, map, kind, old_cell);
    // The old cell has to give up its count before the location is overwritten, as it is known
    // only from there.
    adjust_cell_occupancy(map, kind, old_cell, 0);
    int code = 0;
    // World locations are the bare cell number; the others put the map in front. Cell 345 of area
    // 12 is 1120345, and of interior 12 it is 10120345.
    switch (kind) {
        case MAP_KIND_WORLD: code = cell; break;
        case MAP_KIND_AREA: code = (map + 100) * 10000 + cell; break;
        default: code = (map + 1000) * 10000 + cell; break;
    }
    write_character_location(l.location, code);
    if (l.map_object > 0) set_actor_location(l.map_object, kind, cell, map);
    adjust_cell_occupancy(map, kind, cell, 1);

    int cost = 0;
    if (no_cost != 1) {
        // A walk indoors costs 1 and a run 2; heavy ground raises the base to 21, and the world
        // map triples the sum. A run over heavy ground there costs (21 + 1) x 3 = 66.
        cost = terrain_at(map, kind, cell) == TERRAIN_HEAVY ? 21 : 1;
        if (ran == 1) cost += 1;
        if (kind == MAP_KIND_WORLD) cost *= 3;
    }
    for (int slot = 0; slot < PARTY_SLOTS; ++slot) {
        const int m = g_parties[leader].members[slot];
        if (!is_character_id(m)) continue;
        CharacterRecord& member = g_characters[m];
        write_character_location(member.location, code);
        if (no_cost == 1) continue;
        int counter = thousands_group(member.step_counters) + cost;
        // Passing 75 resets the counter and takes one stamina point below; the excess is dropped.
        // 74 + 3 = 77 becomes 0, while exactly 75 costs nothing yet.
        if (counter > STAMINA_COUNTER_MAX) counter = 0;
        if (counter < 0) counter = STAMINA_COUNTER_MAX;
        member.step_counters = set_thousands_group(member.step_counters, counter);
        if (counter == 0) {
            CharacterStatsRecord& st = g_character_stats[m];
            int value = st.current_st - 1;
            if (value > st.max_st) value = st.max_st;
            if (value < 0) value = 0;
            st.current_st = value;
        }
    }

    if (is_on_march(l)) {
        const int units = g_followers[leader].count;
        // More followers lengthen the pause and the leader's com shortens it: 40 units and com 50
        // give 20 - 10 + 2 = 12, or 6 with the trait. The limits 1 and 50 apply after the halving.
        int pause = units / 2 - g_character_stats[leader].com / 5 + 2;
        if (find_trait_in_party(leader, MARCH_PAUSE_TRAIT) == 1) pause /= 2;
        if (pause < 1) pause = 1;
        if (pause > 50) pause = 50;
        l.busy_countdown = pause * 1000000 + l.busy_countdown % 1000000;
    }
}

void move_cell_occupancy(int from, int to) {
    int map = 0, kind = 0, cell = 0;
    // The second decode reuses the same variables, so the removal has to come before it.
    decode_location(from, map, kind, cell);
    adjust_cell_occupancy(map, kind, cell, 0);
    decode_location(to, map, kind, cell);
    adjust_cell_occupancy(map, kind, cell, 1);
}

void adjust_cell_occupancy(int map, int map_kind, int cell, int op) {
    if (op != 0 && op != 1) return;
    if (map_kind != MAP_KIND_WORLD && map_kind != MAP_KIND_AREA && map_kind != MAP_KIND_INTERIOR) return;
    MapCell* c = find_map_cell(map, map_kind, cell);
    if (c == nullptr) return;
    // The count sits in the last three digits of the terrain number. Only these are replaced, so
    // the terrain kind in the millions survives: 8000002 becomes 8000003 when a party enters.
    int count = c->terrain % 1000;
    count += op == 1 ? 1 : -1;
    if (count > 99) count = 99;
    if (count < 0) count = 0;
    c->terrain = c->terrain - c->terrain % 1000 + count;
}
