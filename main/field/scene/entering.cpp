/*
 * Switches the field to the map of a location code and moves characters between such codes.
 * move_character_to changes the character's own record first; for the player's party it then calls
 * enter_location, while for others it only shows or hides the walker. enter_location plays the
 * departing shutter under the old screen mode, sets the new mode, music and location, and rebuilds
 * objects, walls, effects and route marks. Blocked leaders are moved and the player's leader is
 * turned only once the objects and walls they are judged by have been rebuilt.
 */
#include "field/scene/entering.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "battle/field_hud.h"
#include "characters/map_actors.h"
#include "characters/organisation.h"
#include "characters/place_staff.h"
#include "characters/sprites.h"
#include "field/model/location.h"
#include "field/model/passability.h"
#include "field/model/places.h"
#include "field/scene/field_loop.h"
#include "field/scene/map_changes.h"
#include "field/scene/map_effects.h"
#include "field/scene/map_objects.h"
#include "field/scene/map_views.h"
#include "field/scene/minimaps.h"
#include "field/scene/movement.h"
#include "frontend/dungeon_sites.h"
#include "government/residents.h"
#include "kit.h"
#include "shell/bgm.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"
#include "state/talk.h"
#include "state/world_ai.h"
#include "talk/hunt_targets.h"
#include "talk/spot_events.h"
#include "world_ai/characters_by_map.h"

namespace {

constexpr int BANNER_FROZEN_FRAMES = 12;
constexpr int ARRIVAL_FROZEN_FRAMES = 10;
constexpr int SCROLL_STEPS = 24;
constexpr int SCROLL_LAST_FRAME = 25;
constexpr int VIEW_TOP = 96;
constexpr int VIEW_BOTTOM = 640;
constexpr int SCROLL_END_WAIT_MS = 400;

// Views the record as a row of ints, so k counts ints, not bytes. A field inserted into
// MapEffectRecord shifts these positions without a compile error.
int& effect_int(int row, int k) { return reinterpret_cast<int*>(&g_map_effects[row])[k]; }

// Both effects have fixed slots that are zeroed first, so a second region entered while a banner
// still runs replaces it. Int 20 carries the location code.
void set_region_banner(int code) {
    for (int k = 0; k < MAP_EFFECT_CLEARED_INTS; ++k) effect_int(MAP_EFFECT_PLACE_BANNER_SLOT, k) = 0;
    MapEffectRecord& banner = g_map_effects[MAP_EFFECT_PLACE_BANNER_SLOT];
    banner.kind = 9;
    banner.frame = 0;
    banner.layer = 5;
    banner.lifetime = 50;
    effect_int(MAP_EFFECT_PLACE_BANNER_SLOT, 19) = 1;
    effect_int(MAP_EFFECT_PLACE_BANNER_SLOT, 20) = code;
    effect_int(MAP_EFFECT_PLACE_BANNER_SLOT, 41) = 1;

    for (int k = 0; k < MAP_EFFECT_CLEARED_INTS; ++k) effect_int(MAP_EFFECT_REGION_FADE_SLOT, k) = 0;
    MapEffectRecord& fade = g_map_effects[MAP_EFFECT_REGION_FADE_SLOT];
    fade.kind = 10;
    fade.frame = 0;
    fade.layer = 5;
    fade.lifetime = 30;
    for (int k : {19, 22, 27, 41}) effect_int(MAP_EFFECT_REGION_FADE_SLOT, k) = 1;
    effect_int(MAP_EFFECT_REGION_FADE_SLOT, 21) = 0;
}

// Needs the map kind from before the change, so enter_location calls it ahead of writing
// g_player_map_kind. A move from one area to another leaves the music alone.
void play_music_for(int old_kind, int new_kind, int code) {
    if (old_kind == MAP_KIND_WORLD) {
        play_location_bgm(code, BGM_MODE_FULL, 1);
        g_bgm_channels[BGM_CHANNEL_BATTLE].position = 0;
    } else if (old_kind == MAP_KIND_AREA) {
        if (new_kind == MAP_KIND_WORLD) play_location_bgm(code, BGM_MODE_FULL, 1);
        if (new_kind == MAP_KIND_INTERIOR) play_location_bgm(code, BGM_MODE_FULL, 0);
    } else {
        play_location_bgm(code, BGM_MODE_FULL, 0);
    }
}

// The first visible object other than the walker itself that stands on the cell.
int object_on_cell(int code, int own_walker) {
    // The list ends at its first entry of 0 or less.
    for (int i = 0; i < VISIBLE_MAP_OBJECT_INTS && g_visible_map_objects[i] > 0; ++i) {
        const int row = g_visible_map_objects[i];
        if (row == own_walker || row >= MAP_OBJECT_ROWS) continue;
        if (g_map_objects[row].code != 0 && g_map_objects[row].location == code) return row;
    }
    return 0;
}

void write_object_cell(int row) {
    int map = 0, kind = 0, cell = 0;
    decode_location(g_map_objects[row].location, map, kind, cell);
    MapCell* c = find_map_cell(map, kind, cell);
    if (c != nullptr) c->object = row;
}

// Picks the fixture subtypes that rebuild_cell_walls writes in its second pass, where they win
// over other objects on the cell. Of 0 to 21, only 4, 5, 13 and 18 stay in the first.
bool is_wall_subtype(int subtype) {
    switch (subtype) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
        case 12:
        case 14:
        case 15:
        case 16:
        case 17:
        case 19:
        case 20:
        case 21: return true;
        default: return subtype >= 50 && subtype <= 69;
    }
}

// Resets each cell to the wall mark or 0 from its terrain. Object rows stored earlier are lost, so
// they must be written again afterwards.
void derive_walls(MapCell* cells, int count) {
    for (int i = 0; i < count; ++i)
        cells[i].object = is_wall_terrain(millions_part(cells[i].terrain)) &&
                                  millions_part(cells[i].terrain) < TERRAIN_KIND_COUNT
                              ? WALL_OBJECT
                              : 0;
}

}  // namespace

// Draws frames of its own and returns only when the arrival is over. g_entering_location is 1
// meanwhile and goes back to 0 on both ways out.
void enter_location(int code, int skip_scroll) {
    g_entering_location = 1;
    if (code == -1) code = is_character_id(g_player) ? g_characters[g_player].location : 0;
    int map = 0, kind = 0, cell = 0;
    decode_location(code, map, kind, cell);
    // Map 12 of kind 1 has the region code 12001000; entering it again while it is current changes
    // nothing. The world map is exempt and is set up anew each time.
    if (kind != MAP_KIND_WORLD && g_current_region == map * 1000000 + kind * 1000) {
        g_entering_location = 0;
        return;
    }
    const int player = is_character_id(g_player) ? g_player : 0;
    const int leader =
        player > 0 && is_character_id(g_characters[player].party) ? g_characters[player].party : player;
    const int walker = leader > 0 ? g_characters[leader].map_object : 0;
    const bool has_walker = walker > 0 && walker < MAP_OBJECT_ROWS;
    if (leader > 0) {
        // The party stays on its cell, which keeps counting it.
        hide_map_actor_keeping_cell(leader);
    }

    if (skip_scroll == 0) {
        // Must run before g_screen_mode changes, because the departing shutter draws by the mode
        // being left.
        play_arrival_scroll(0);
    } else {
        g_arrival_scroll = SCROLL_STEPS;
    }
    for (SpeechBubbleRecord& b : g_speech_bubbles) b.speaker = 0;

    int pose_frame = 0, pose_low = 1;
    // Keeps the walker's pose across the refreshes below, which it is written back after: 3000002
    // gives frame 3 and low group 2. With frame 0 the low group becomes 1.
    if (has_walker) {
        pose_frame = millions_part(g_map_objects[walker].picture);
        pose_low = units_group(g_map_objects[walker].picture);
        if (pose_frame == 0) pose_low = 1;
    }

    switch (kind) {
        case MAP_KIND_WORLD:
            g_screen_mode = SCREEN_WORLD_MAP;
            g_current_area_map = 0;
            g_current_interior = 0;
            break;
        case MAP_KIND_AREA:
            g_current_area_map = map;
            g_current_interior = 0;
            g_screen_mode = SCREEN_AREA_MAP;
            break;
        default:
            g_current_interior = map;
            g_screen_mode = SCREEN_INTERIOR;
            break;
    }
    // run_field_frames gives up at once outside SCENE_FIELD, so this must precede the frozen
    // frames below.
    g_scene = SCENE_FIELD;

    play_music_for(g_player_map_kind, kind, code);
    g_player_location = code;
    g_player_map_kind = kind;
    post_place_staff(code);

    const int region_kind = thousands_group(g_current_region);
    const int region_map = millions_part(g_current_region);
    // Compares with the region being left, so g_current_region may be written only afterwards.
    // Moves within the world map show no banner.
    if (kind != region_kind || (kind != MAP_KIND_WORLD && map != region_map)) {
        g_region_fade = 1;
        set_region_banner(code);
        run_field_frames(BANNER_FROZEN_FRAMES, 0, 1);
    }
    g_current_region = map * 1000000 + kind * 1000;

    update_map_objects();
    refresh_organisation();
    refresh_visible_sprites();
    center_camera_on(leader, kind == MAP_KIND_WORLD ? 0 : 1);

    if (has_walker) g_map_objects[walker].picture = pose_frame * 1000000 + pose_low;

    respawn_all_residents();
    rebuild_map_object_list(code);
    clear_arrival_movement(map, kind);
    rebuild_cell_walls();
    rebuild_map_effects();
    mark_route_cells(kind, map);
    // Comes after clear_arrival_movement, which may have moved the leader to another cell.
    if (leader > 0) set_arrival_facing(leader);
    run_spot_event();

    if (kind != MAP_KIND_WORLD) {
        run_field_frames(ARRIVAL_FROZEN_FRAMES, 0, 1);
    } else if (skip_scroll == 0) {
        play_arrival_scroll(1);
    }
    g_entering_location = 0;
}

// For the player's party the shown map follows the move. Another party's walker appears or
// vanishes only when it crosses into or out of the map on screen.
void move_character_to(int character, int code) {
    if (code < 1 || !is_character_id(character)) return;
    CharacterRecord& ch = g_characters[character];
    const int here = g_player_location;
    const bool was_here = is_same_map(ch.location, here) == 1;
    // Needs the old location, so it runs before write_character_location replaces it.
    move_cell_occupancy(ch.location, code);
    if (millions_part(ch.activity) == ACTIVITY_AUTO_TRAVEL) {
        set_character_activity(ch, 0);
        ch.activity_target = 0;
    }
    ch.step_cell = 0;
    write_character_location(ch.location, code);
    g_character_stats[character].blocked_steps = 0;
    // Drops the millions part and keeps the rest: 3000250 becomes 250.
    ch.step_counters %= 1000000;
    rebuild_party(character);
    update_hunt_targets();

    if (is_in_player_party(character) == 1) {
        enter_location(-1, 0);
    } else {
        const bool is_here = is_same_map(ch.location, g_player_location) == 1;
        if (is_here && !was_here) show_map_actor(character);
        // The party stands on the cell it just moved to, which keeps counting it.
        if (!is_here && was_here) hide_map_actor_keeping_cell(character);
    }
    // enter_location returns early when the party stays within one area or interior; this call
    // still gives the walker its new cell and facing.
    if (ch.map_object > 0) set_arrival_facing(character);
}

// Builds the cell objects in layers, the last write winning: terrain walls, then map objects in
// two passes. If row 90 of a non-fixture class and row 40 of a blocking fixture share a cell, pass
// 1 writes 90, pass 2 writes 40, and 40 stays.
void rebuild_cell_walls() {
    for (int cell = 0; cell < WORLD_MAP_CELLS; ++cell) {
        MapCell& c = g_world_cells[cell];
        // The barrier is removed and the terrain derived again before derive_walls reads that
        // terrain.
        if (units_group(c.tiles[2]) == TILE_BARRIER) {
            c.tiles[2] -= TILE_BARRIER;
            set_cell_terrain_kind(cell);
        }
    }
    derive_walls(g_world_cells, WORLD_MAP_CELLS);
    for (int m = 1; m <= AREA_PLACE_LAST; ++m) derive_walls(g_area_cells[m], AREA_MAP_CELLS);
    for (int m = 1; m <= INTERIOR_LAST; ++m) derive_walls(g_interior_cells[m], INTERIOR_MAP_CELLS);

    for (int pass = 1; pass <= 2; ++pass) {
        for (int row = 1; row < MAP_OBJECT_EMPTY_ROW + 1 && row < MAP_OBJECT_ROWS; ++row) {
            const MapObjectRecord& o = g_map_objects[row];
            const int cls = map_object_class(o);
            const int subtype = map_object_subtype(o);
            if (cls < 1 || cls > 997 || cls == MAP_OBJECT_CHARACTER) continue;
            if (cls == MAP_OBJECT_BLOCKING_FIXTURE && subtype == 13) continue;
            const bool second =
                cls == MAP_OBJECT_BLOCKING_FIXTURE || (cls == MAP_OBJECT_FIXTURE && is_wall_subtype(subtype));
            if (second == (pass == 2)) write_object_cell(row);
        }
    }
}

// Clears the marks before checking the map number, so a map outside the route table ends up
// unmarked. For the world map nothing is touched and the earlier marks remain.
void mark_route_cells(int kind, int map) {
    if (kind == MAP_KIND_AREA) {
        std::fill(std::begin(g_area_route_marks), std::end(g_area_route_marks), 0);
        if (map < 0 || map >= AREA_ROUTE_ROWS) return;
        const int* cells = g_area_route_nodes[map].cells;
        // Entries below 1 are skipped, so cell 0 can never be marked.
        for (int i = 0; i < 299 * 2; ++i)
            if (cells[i] >= 1 && cells[i] < AREA_MAP_CELLS) g_area_route_marks[cells[i]] = 1;
    } else if (kind == MAP_KIND_INTERIOR) {
        std::fill(std::begin(g_interior_route_marks), std::end(g_interior_route_marks), 0);
        if (map < 0 || map >= INTERIOR_ROUTE_ROWS) return;
        const int* cells = g_interior_route_nodes[map].cells;
        for (int i = 0; i < 79 * 2; ++i)
            if (cells[i] >= 1 && cells[i] < INTERIOR_MAP_CELLS) g_interior_route_marks[cells[i]] = 1;
    }
}

// Covers the leaders of all parties on the map, not just the player's. A blocked leader stays
// where it is when no free cell is found.
void clear_arrival_movement(int map, int kind) {
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        CharacterRecord& ch = g_characters[c];
        if (ch.state != CHARACTER_STATE_NORMAL || ch.party != c) continue;
        int m = 0, k = 0, cell = 0;
        decode_location(ch.location, m, k, cell);
        if (m != map || k != kind) continue;
        const int other = object_on_cell(ch.location, ch.map_object);
        if (other > 0 && object_blocks_movement(other, 0) == 1) {
            const int free = nearest_free_cell(map, kind, cell);
            if (free > 0) move_party_to_cell(c, free, 0, 1);
        }
        if (millions_part(ch.activity) == ACTIVITY_ROUTE) {
            set_character_activity(ch, 0);
            ch.activity_target = 0;
        }
    }
}

// Tries the cells above, below, left and right; the first that decides wins. On a map 40 wide,
// cell 85 has the neighbours 45, 125, 84 and 86: if 45 and 84 both hold objects, 45 decides and
// facing 1 is set.
void set_arrival_facing(int character) {
    if (!is_character_id(character)) return;
    CharacterRecord& ch = g_characters[character];
    int map = 0, kind = 0, cell = 0;
    decode_location(ch.location, map, kind, cell);
    const int width = map_width(kind);
    if (width > 0) {
        const int neighbours[4] = {cell - width, cell + width, cell - 1, cell + 1};
        const int turn_away[4] = {1, 0, 3, 2};
        for (int i = 0; i < 4; ++i) {
            const int n = neighbours[i];
            if (check_cell_index(n, kind) == -1) continue;
            bool decides = get_cell_object(map, kind, n) > 0;
            if (!decides && kind != MAP_KIND_WORLD) {
                int y = 0, x = 0;
                cell_to_pixel(kind, n, y, x);
                decides = is_edge_exit_cell(map, kind, x, y) == 1;
            }
            if (decides) {
                set_character_facing(turn_away[i], character);
                break;
            }
        }
    }
    // Runs even when no neighbour decided, so the walker's object always gets the character's
    // current location.
    if (ch.map_object > 0 && ch.map_object < MAP_OBJECT_ROWS)
        g_map_objects[ch.map_object].location = ch.location;
}

void end_region_fade() {
    g_map_effects[MAP_EFFECT_REGION_FADE_SLOT].kind = 0;
    g_region_fade = 0;
}

// Plays up to 26 frames and returns early if the program quits. In the full world view, zoom and
// g_arrival_scroll run along, from 24 to 0 departing and from 0 to 24 arriving.
void play_arrival_scroll(int mode) {
    if (g_settings[SETTING_SKIP_TRANSITIONS] == 1) {
        g_arrival_scroll = SCROLL_STEPS;
        return;
    }
    const bool full = g_settings[SETTING_WORLD_VIEW_STYLE] == 0 && g_screen_mode == SCREEN_WORLD_MAP;
    int zoom = mode == 0 ? SCROLL_STEPS : 0;
    if (full) g_arrival_scroll = zoom;
    int map = 0, kind = 0, cell = 0;
    decode_location(is_character_id(g_player) ? g_characters[g_player].location : 0, map, kind, cell);

    FrameLoop frame{FRAME_SLEEP_DEFAULT};
    for (int count = 0; count <= SCROLL_LAST_FRAME; ++count) {
        if (!begin_frame(frame)) return;
        SetDrawBright(255, 255, 255);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
        DrawExtendGraph(0, 0, 1024, 768, g_hud_pictures[HUD_SCREEN_FRAME], FALSE);
        draw_scene_background();
        draw_party_status_boxes(1, 0);
        int hover = 0;
        draw_player_status_panel(&hover);
        if (kind == MAP_KIND_WORLD) draw_world_minimap();
        if (kind == MAP_KIND_AREA) draw_local_minimap();
        if (g_screen_mode == SCREEN_WORLD_MAP) capture_view_zoom(zoom);

        const int alpha = std::min(255, count / 5 + 10);
        int pairs = 0;
        bool black = false;
        // Departing goes from no bars to 24 pairs, then black. Arriving mirrors it: black, 24
        // pairs in frame 1, one in frame 24, none in frame 25.
        if (mode == 0) {
            if (count < SCROLL_LAST_FRAME)
                pairs = count;
            else
                black = true;
        } else {
            if (count == 0)
                black = true;
            else if (count < SCROLL_LAST_FRAME)
                pairs = SCROLL_LAST_FRAME - count;
        }
        if (black) {
            SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
            DrawBox(0, VIEW_TOP, 1024, VIEW_BOTTOM, GetColor(0, 0, 0), TRUE);
        }
        if (pairs > 0) {
            SetDrawBlendMode(DX_BLENDMODE_SUB, alpha);
            // Every pair starts at the outer edge and reaches 11 pixels further in, so the
            // darkening adds up outwards. In frame 24 of a departure alpha is 14: the outermost
            // strip loses 24 times 14, more than 255, and is black, while the innermost loses only
            // 14.
            for (int k = 0; k < pairs; ++k) {
                DrawBox(0, VIEW_TOP, 1024, 106 + 11 * k, GetColor(255, 255, 255), TRUE);
                DrawBox(0, 630 - 11 * k, 1024, VIEW_BOTTOM, GetColor(255, 255, 255), TRUE);
            }
            SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
        }
        if (full) {
            if (mode == 0) {
                g_arrival_scroll = std::max(0, g_arrival_scroll - 1);
                zoom = std::max(0, zoom - 1);
            } else {
                g_arrival_scroll = std::min(SCROLL_STEPS, g_arrival_scroll + 1);
                zoom = std::min(SCROLL_STEPS, zoom + 1);
            }
        }
        end_frame();
        mouse_clicked(MOUSE_LEFT);
        mouse_clicked(MOUSE_LEFT);
        if (mode == 1 || kind == MAP_KIND_WORLD) center_camera_on(g_player, kind == MAP_KIND_WORLD ? 0 : 1);
    }
    // Holds the black last frame for 400 ms before enter_location goes on.
    if (mode == 0) Sleep(SCROLL_END_WAIT_MS);
}
