/*
 * Turns a finished step into its consequences. settle_moving_characters finds the characters whose
 * step has just ended and hands them to check_doorway, which may send the player through the
 * cell's link, then looks for discoveries and the rim exit, and rolls an encounter when nobody
 * left the map. place_character_at joins the same chain from another side: it clears the step
 * state, moves the whole party and runs the doorway check on request. Several fields of the shared
 * character and place records pack more than one value into decimal digits, so they are split and
 * rebuilt with care for the neighbouring digits.
 */
#include "field/scene/map_changes.h"

#include <cstdio>
#include <cstring>

#include "characters/map_actors.h"
#include "characters/monster_zones.h"
#include "characters/organisation.h"
#include "characters/trait_queries.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "field/scene/entering.h"
#include "field/scene/movement.h"
#include "shell/boxes.h"
#include "shell/message_log.h"
#include "shell/sound_effects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"
#include "talk/street_talk.h"

namespace {

// Distances are in map pixels at 32 to a cell, so 160 reaches five cells and the trait doubles
// that to ten.
constexpr int DISCOVERY_RADIUS = 160;
constexpr int DISCOVERY_RADIUS_TRAIT = 320;
constexpr int DISCOVERY_TRAIT = 189;
constexpr int FIRST_DISCOVERABLE_PLACE = 50;
constexpr int TERRITORY_DESK = 15;

// Copies a fixed 32-byte name (which need not end in a zero byte) into out.
void copy_name(char* out, int size, const char* name) {
    // strnlen stops at the field width when there is no zero byte, and the clamp keeps one byte of
    // out for the terminator, so size must be at least 1.
    int n = static_cast<int>(strnlen(name, PLACE_NAME_BYTES));
    if (n > size - 1) n = size - 1;
    std::memcpy(out, name, n);
    out[n] = '\0';
}

// 1 when a stored link names a cell of an existing map; links from the data files are
// followed only then.
bool is_valid_link(int code) {
    if (code <= 0) return false;
    int map = 0, kind = 0, cell = 0;
    decode_location(code, map, kind, cell);
    // Area and interior numbers start at 1 and are bounded before the lookup; a world link gets no
    // such test and rests on the lookup alone.
    if (kind == MAP_KIND_AREA && (map < 1 || map > AREA_PLACE_LAST)) return false;
    if (kind == MAP_KIND_INTERIOR && (map < 1 || map > INTERIOR_LAST)) return false;
    return find_map_cell(map, kind, cell) != nullptr;
}

// Gives 0 both for a missing cell and for a link that fails the test, so callers need only ask
// whether the result is above 0.
int cell_link(int map, int kind, int cell) {
    const MapCell* c = find_map_cell(map, kind, cell);
    if (c == nullptr || !is_valid_link(c->link)) return 0;
    return c->link;
}

// The question asked on a world-map link: "移動しますか？" for another world cell, else the
// name of the place or building followed by "に入りますか？".
void link_question(int link, char* text, int size) {
    int map = 0, kind = 0, cell = 0;
    decode_location(link, map, kind, cell);
    if (kind == MAP_KIND_WORLD) {
        std::snprintf(text, size, "%s", "移動しますか？");
        return;
    }
    char name[PLACE_NAME_BYTES + 1];
    // map is used as an index without a test here; check_doorway passes links that have already
    // been through cell_link.
    copy_name(name, sizeof name, kind == MAP_KIND_AREA ? g_place_names[map] : g_interior_names[map]);
    std::snprintf(text, size, "%s%s", name, "に入りますか？");
}

}  // namespace

void settle_moving_characters() {
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        CharacterRecord& ch = g_characters[c];
        // Only a step that has just completed is settled; standing still rolls nothing. The
        // step's words come first: most rows have none, and the state lies on another line.
        if (ch.step_phase > 0 || ch.step_cell < 1) continue;
        if (ch.state != CHARACTER_STATE_NORMAL) continue;
        int map = 0, kind = 0, cell = 0;
        decode_location(ch.location, map, kind, cell);
        // Cleared before the checks below, so a completed step is settled once even when the hold
        // cell ends the work here.
        ch.step_cell = 0;
        if (cell == g_character_stats[c].step_hold_cell) continue;
        const int object = get_location_object(ch.location);
        if (object >= 1 && object < MAP_OBJECT_ROWS &&
            map_object_subtype(g_map_objects[object]) == TERRITORY_DESK) {
            ch.act_lock = 0;
            try_open_castle_command_menu(object, c);
        }
        check_doorway(c);
    }
}

void check_doorway(int c) {
    if (!is_character_id(c)) return;
    CharacterRecord& ch = g_characters[c];
    // A march_state of 1000000 or more skips the link, discovery, the rim exit and the encounter
    // roll alike.
    if (millions_part(ch.march_state) > 0) return;
    int map = 0, kind = 0, cell = 0;
    decode_location(ch.location, map, kind, cell);
    if (c == g_player) {
        const int link = cell_link(map, kind, cell);
        if (kind == MAP_KIND_WORLD) {
            if (link > 0) {
                bool ask = false;
                if (ten_thousands_pair(ch.march_state) == 1) {
                    ask = false;
                } else if (millions_part(ch.activity) == ACTIVITY_AUTO_TRAVEL) {
                    // Automatic travel crosses links on its way without a question and asks on its
                    // target cell, once the activity has been ended.
                    if (cell == ch.activity_target) {
                        set_character_activity(ch, 0);
                        ch.activity_target = 0;
                        ask = true;
                    }
                } else {
                    ask = true;
                }
                if (ask) {
                    char text[128];
                    link_question(link, text, sizeof text);
                    // Any answer but yes falls through to discovery and the encounter roll, as on
                    // a cell without a link.
                    if (ask_yes_no(text, BOX_BACKGROUND_SCENE) == 1) {
                        move_character_to(c, link);
                        return;
                    }
                }
            }
        } else if (link > 0) {
            move_character_to(c, link);
            return;
        }
    }
    if (check_discovery_and_edge_exit(c, map, cell, kind) == 0) roll_random_encounter(c, 0);
}

int check_discovery_and_edge_exit(int c, int map, int cell, int kind) {
    if (!is_character_id(c)) return 0;
    const CharacterRecord& ch = g_characters[c];
    if (kind == MAP_KIND_WORLD && is_in_player_party(c) == 1) {
        const int radius =
            find_trait_in_party(c, DISCOVERY_TRAIT) == 1 ? DISCOVERY_RADIUS_TRAIT : DISCOVERY_RADIUS;
        for (int p = FIRST_DISCOVERABLE_PLACE; p <= AREA_PLACE_LAST; ++p) {
            PlaceRecord& place = g_area_places[p];
            if (is_place_discovered(p) || place.parent != 0) continue;
            if (location_distance(ch.location, place.site) > radius) continue;
            char name[PLACE_NAME_BYTES + 1];
            copy_name(name, sizeof name, g_place_names[p]);
            char text[128];
            std::snprintf(text, sizeof text, "%s%s", name, "を発見しました。");
            play_se(SE_DISCOVERY, SE_MODE_NORMAL);
            add_log_message(LOG_KIND_EVENT, text);
            // Sets the two digits above the low four to 01 and keeps the rest: 3000025 becomes
            // 3010025.
            place.flags = millions_part(place.flags) * 1000000 + 10000 + place.flags % 10000;
        }
    }
    int y = 0, x = 0;
    cell_to_pixel(kind, cell, y, x);
    if (kind == MAP_KIND_AREA || kind == MAP_KIND_INTERIOR) {
        if (is_edge_exit_cell(map, kind, x, y) == 1) {
            const PlaceRecord& place = kind == MAP_KIND_AREA ? area_place_row(map) : interior_row(map);
            move_character_to(c, place.site);
            return 1;
        }
    }
    return 0;
}

int is_edge_exit_cell(int place, int map_kind, int x, int y) {
    if (map_kind == MAP_KIND_AREA) {
        if (!is_area_place_row(place) || millions_part(g_area_places[place].light) == 0) return 0;
        // At 32 pixels a cell, 0 and 32 are the first two columns or rows, and 1984 is number 62
        // counted from 0.
        return (x <= 32 || y <= 32 || x >= 1984 || y >= 1984) ? 1 : 0;
    }
    if (map_kind == MAP_KIND_INTERIOR) {
        if (!is_interior_row(place) || millions_part(g_interiors[place].light) == 0) return 0;
        // The interior map is wider than high: the far rings begin at column 30 (960 / 32) and row
        // 15 (480 / 32).
        return (x <= 32 || y <= 32 || x >= 960 || y >= 480) ? 1 : 0;
    }
    return 0;
}

void place_character_at(int c, int map, int from, int cell, int kind, int check) {
    (void)map;
    if (!is_character_id(c)) return;
    CharacterRecord& ch = g_characters[c];
    CharacterStatsRecord& st = g_character_stats[c];
    st.blocked_steps = 0;
    st.step_hold_cell = 0;
    st.return_steps = 0;
    ch.act_lock = 0;
    ch.step_cell = 0;
    ch.step_phase = 0;
    // A route is dropped because the placement breaks it; other activities carry on.
    if (millions_part(ch.activity) == ACTIVITY_ROUTE) {
        set_character_activity(ch, 0);
        ch.activity_target = 0;
    }
    if (ch.saved_blocked_steps > 0) ch.saved_blocked_steps = 0;
    move_walker_and_face(cell, c, kind, from);
    if (check == 1) check_doorway(c);
    ch.talk_flags %= 1000000;
}

void move_walker_and_face(int cell, int c, int kind, int from) {
    if (!is_character_id(c)) return;
    // The party moves through its leader; a character without a valid party number is moved as its
    // own leader.
    const int leader = is_character_id(g_characters[c].party) ? g_characters[c].party : c;
    move_party_to_cell(leader, cell, 0, 0);
    const int last_left = g_character_stats[c].last_left_cell;
    int a = from, b = cell;
    // With a remembered cell the turn follows the step from there to from, and cell has no say;
    // otherwise it follows from to cell.
    if (last_left > 0) {
        a = last_left;
        b = from;
    }
    int ay = 0, ax = 0, by = 0, bx = 0;
    cell_to_pixel(kind, a, ay, ax);
    cell_to_pixel(kind, b, by, bx);
    // The vertical tests come last and win on a diagonal: from (64, 64) to (96, 32) first gives 3,
    // then 0. Equal cells keep 1.
    int facing = 1;
    if (bx > ax) facing = 3;
    if (bx < ax) facing = 2;
    if (by > ay) facing = 1;
    if (by < ay) facing = 0;
    set_character_facing(facing, c);
}
