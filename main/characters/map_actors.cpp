/*
 * Ties characters to walker rows in g_map_objects and maintains g_visible_map_objects, the list of
 * rows to draw. A walker is linked both ways, through the character's map_object and the row's
 * link; showing and hiding then change the list and leave the row in place. Scans of the list stop
 * at the first entry of 0 or less, so a removed walker is replaced by MAP_OBJECT_EMPTY_ROW instead
 * of 0. Showing and hiding do nothing while time is skipped, and reshow_party_leader_actors
 * rebuilds the walker entries afterwards.
 */
#include "characters/map_actors.h"

#include "characters/organisation.h"
#include "characters/sprites.h"
#include "field/model/allocators.h"
#include "field/model/location.h"
#include "field/scene/movement.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"
#include "world_ai/daily_routine.h"

namespace {

constexpr int RESTING_POSE_FRAME = 16;
// Indexed by facing. Left and right share frame 11 and differ only in the low digits of picture.
constexpr int FACING_FRAMES[4] = {7, 3, 11, 11};

bool is_actor_row(int row) { return row >= 1 && row < MAP_OBJECT_ROWS; }

int activity_of(int c) { return millions_part(g_characters[c].activity); }

// Appends row at the first free entry from `from` (0 or 79999 counts as free when
// reuse is set); returns the entry used, or -1 when the list is full.
int list_actor(int row, int from, bool reuse) {
    // A 0 written into the list would end it early for the scans.
    if (row <= 0) return -1;
    for (int i = from < 0 ? 0 : from; i < VISIBLE_MAP_OBJECT_INTS; ++i) {
        int entry = g_visible_map_objects[i];
        if (entry == 0 || (reuse && entry == MAP_OBJECT_EMPTY_ROW)) {
            g_visible_map_objects[i] = row;
            return i;
        }
    }
    return -1;
}

bool is_listed(int row) {
    for (int i = 0; i < VISIBLE_MAP_OBJECT_INTS && g_visible_map_objects[i] > 0; ++i)
        if (g_visible_map_objects[i] == row) return true;
    return false;
}

}  // namespace

int create_map_actor(int character) {
    if (!is_character_id(character)) return 0;
    CharacterRecord& ch = g_characters[character];
    // An existing walker is returned as it is; its location is not refreshed here.
    if (ch.map_object > 0) return ch.map_object;
    int map = 0, kind = 0, cell = 0;
    decode_location(ch.location, map, kind, cell);
    const int row = alloc_map_object();
    if (row == 0) return 0;
    set_actor_location(row, kind, cell, map);
    ch.map_object = row;
    MapObjectRecord& o = g_map_objects[row];
    o.code = MAP_OBJECT_CHARACTER * 1000000;
    // Drops the last three digits: 1234567 becomes 1234000.
    o.scale = ch.portrait_scale / 1000 * 1000;
    o.tint = MAP_OBJECT_OPAQUE_WHITE;
    o.link = character;
    // A facing held by set_character_facing shows as 1 in the millions of talk_flags, and such a
    // character is not turned to its idle direction.
    if (millions_part(ch.talk_flags) == 0) face_idle_direction(character);
    const int activity = activity_of(character);
    if (activity >= ACTIVITY_ASLEEP && activity <= ACTIVITY_EATING)
        o.picture = set_millions_part(o.picture, RESTING_POSE_FRAME);
    return row;
}

void set_actor_location(int actor, int map_kind, int cell, int map) {
    if (!is_actor_row(actor)) return;
    MapObjectRecord& o = g_map_objects[actor];
    o.draw_offset = WALKER_IDLE_OFFSET;
    // Map 12 with cell 345 gives 1120345 for an area and 10120345 for an interior. The cell must
    // stay below 10000 there, or it would spill into the map digits.
    switch (map_kind) {
        case MAP_KIND_WORLD: o.location = cell; break;
        case MAP_KIND_AREA: o.location = 1000000 + map * 10000 + cell; break;
        case MAP_KIND_INTERIOR: o.location = 10000000 + map * 10000 + cell; break;
        default: o.location = 0; break;
    }
}

void show_map_actor(int character) {
    if (g_time_skipping == 1 || !is_character_id(character)) return;
    CharacterRecord& ch = g_characters[character];
    if (is_same_map(ch.location, player_location()) == 1) {
        if (g_sprites_loaded[character] != 1) build_character_sprites(character);
        // An actor already in the list is not listed a second time.
        if (!is_listed(ch.map_object)) list_actor(ch.map_object, 0, false);
    }
    // Also runs when the character is on another map, so an unlisted walker still follows its
    // character.
    if (is_actor_row(ch.map_object)) g_map_objects[ch.map_object].location = ch.location;
}

void hide_map_actor(int character) {
    if (g_time_skipping == 1 || !is_character_id(character)) return;
    const CharacterRecord& ch = g_characters[character];
    int map = 0, kind = 0, cell = 0;
    decode_location(ch.location, map, kind, cell);
    // Reads the character's current location, so hiding has to come before the character is moved.
    adjust_cell_occupancy(map, kind, cell, 0);
    if (g_sprites_loaded[character] == 1 && is_in_player_party(character) != 1)
        free_character_sprites(character);
    const int row = ch.map_object;
    if (row <= 0) return;
    for (int i = 0; i < VISIBLE_MAP_OBJECT_INTS && g_visible_map_objects[i] > 0; ++i)
        if (g_visible_map_objects[i] == row) g_visible_map_objects[i] = MAP_OBJECT_EMPTY_ROW;
}

void hide_map_actor_keeping_cell(int character) {
    // The guard is repeated because hide_map_actor returns early while time is skipped; without it
    // the cell would be adjusted below although nothing had been taken off.
    if (g_time_skipping == 1 || !is_character_id(character)) return;
    hide_map_actor(character);
    int map = 0, kind = 0, cell = 0;
    decode_location(g_characters[character].location, map, kind, cell);
    adjust_cell_occupancy(map, kind, cell, 1);
}

void reshow_party_leader_actors() {
    for (int i = 0; i < VISIBLE_MAP_OBJECT_INTS && g_visible_map_objects[i] > 0; ++i) {
        const int row = g_visible_map_objects[i];
        if (row < MAP_OBJECT_ROWS && map_object_class(g_map_objects[row]) == MAP_OBJECT_CHARACTER)
            g_visible_map_objects[i] = MAP_OBJECT_EMPTY_ROW;
    }
    const int here = player_location();
    // Each search resumes after the last entry filled, as the earlier ones are already taken. This
    // avoids rescanning the list from the start for every leader.
    int next = 0;
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        const CharacterRecord& ch = g_characters[c];
        if (ch.state != CHARACTER_STATE_NORMAL || ch.kind == CHARACTER_KIND_GARRISON || ch.party != c)
            continue;
        if (is_same_map(ch.location, here) != 1) continue;
        int used = list_actor(ch.map_object, next, true);
        if (used >= 0) next = used + 1;
        if (g_sprites_loaded[c] != 1) build_character_sprites(c);
    }
}

void rebuild_all_map_actors() {
    // The walker rows of the old links are given back first, so a rebuild never leaks
    // rows of the map-object table.
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        CharacterRecord& ch = g_characters[c];
        const int row = ch.map_object;
        // The row must be a character's and link back to this one, so a stale map_object cannot
        // wipe a row that now serves something else.
        if (is_actor_row(row) && map_object_class(g_map_objects[row]) == MAP_OBJECT_CHARACTER &&
            g_map_objects[row].link == c) {
            for (int k = 0; k < MAP_OBJECT_CLEARED_INTS; ++k)
                reinterpret_cast<int*>(&g_map_objects[row])[k] = 0;
        }
        // Reset even when no row was cleared; otherwise create_map_actor would return the old row
        // and build nothing.
        ch.map_object = 0;
        ch.saved_blocked_steps = 0;
    }
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        const CharacterRecord& ch = g_characters[c];
        if (ch.state != CHARACTER_STATE_NORMAL) continue;
        if (ch.kind != CHARACTER_KIND_GARRISON) create_map_actor(c);
        if (ch.map_object > 0) g_character_stats[c].blocked_steps = 0;
    }
}

void set_character_facing(int facing, int character) {
    if (!is_character_id(character)) return;
    // 10007 means turn toward character 7.
    if (facing >= 10000) facing = face_toward(character, facing - 10000);
    CharacterRecord& ch = g_characters[character];
    if (is_actor_row(ch.map_object) && facing >= 0 && facing <= 3) {
        MapObjectRecord& o = g_map_objects[ch.map_object];
        // Facing 2 with a middle group of 5 gives 11005002: frame 11, the group kept, and the
        // facing in the units.
        o.picture = FACING_FRAMES[facing] * 1000000 + thousands_group(o.picture) * 1000 + facing;
    }
    // The flag is set even without a walker, so one created later keeps from turning idle. The
    // lower six digits stay.
    ch.talk_flags = 1000000 + ch.talk_flags % 1000000;
}

int face_toward(int character, int other) {
    if (!is_character_id(character) || !is_character_id(other)) return 0;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    location_to_pixel(g_characters[character].location, x1, y1, 0);
    location_to_pixel(g_characters[other].location, x2, y2, 0);
    // Any horizontal difference decides before the vertical one: a target slightly right and far
    // below still gives 3. Equal positions give 0.
    if (x1 < x2) return 3;
    if (x1 > x2) return 2;
    if (y1 < y2) return 1;
    return 0;
}
