// The full-screen map screens: the world map with its pins, flags and filter, and the
// explored map of the area place the player is in.
#include <cstdint>
#include <cstring>

#include "field/model/forces.h"
#include "field/model/location.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/field_menus.h"
#include "field/scene/minimaps.h"
#include "field/scene/view_marks.h"
#include "government/territory_panel.h"
#include "kit.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "shell/sound_effects.h"
#include "shell/window_frames.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"

// The pointer's place on the world map, kept from one opening to the next. Negative values mean it
// was not placed yet, and show_world_map_screen then puts it on the start cell.
int g_world_map_view[2] = {-1, -1};

namespace {

constexpr int SCREEN_W = 1024;
constexpr int SCREEN_H = 768;
constexpr int POINTER_PICTURE = 2;  // the third etc picture
// Cells are drawn 8 pixels apart, so the picture has room for 64 cells each way.
constexpr int LOCAL_PICTURE_SIZE = 512;

// Stays -1 until the first build; GetGraphSize fails on it, which is what triggers the build.
int g_world_picture = -1;
// The fingerprint of the terrain from which the picture was last drawn.
uint64_t g_world_picture_print = 0;

// A fingerprint of the world's terrain kinds: a new or loaded world redraws the picture.
uint64_t world_terrain_print() {
    // Mixes in the manner of FNV-1a, xor and then multiply, so the order of the cells counts as
    // well as their kinds. Only the millions of the terrain value go in, the same part the picture
    // is drawn from, so changes in the lower digits cause no redraw.
    uint64_t h = 1469598103934665603ull;
    for (int cell = 0; cell < WORLD_MAP_CELLS; ++cell)
        h = (h ^ static_cast<uint32_t>(g_world_cells[cell].terrain / 1000000)) * 1099511628211ull;
    return h;
}

// The area place or interior a link leads to: kind 0 the world, 1 an area place, 2 an
// interior; row 0 when the row lies outside its table.
void decode_link(int link, int& kind, int& row) {
    int map = 0, cell = 0;
    decode_location(link, map, kind, cell);
    // The kind is kept even when the row is refused, so callers must test both: a kind other than
    // the world with row 0 is a link to nothing usable.
    row = 0;
    if (kind == MAP_KIND_AREA && map >= 1 && map <= AREA_PLACE_LAST) row = map;
    if (kind == MAP_KIND_INTERIOR && map >= 1 && map <= INTERIOR_LAST) row = map;
}

// Any setting other than the pad one shows the keyboard labels.
bool keyboard_help() { return g_settings[SETTING_PAD_HELP] != SETTING_PAD_HELP_PAD; }

void draw_help_window(int x, const char* text) {
    draw_window(-1, x, 728, 135, 35);
    draw_text(x + 10, 738, text, 255, 255, 255, g_font_main);
}

void draw_pointer(int px, int py) {
    // The pointed spot lies 16 pixels right of and below the picture's corner.
    const int picture = g_etc_pictures[POINTER_PICTURE];
    if (picture >= 0) DrawGraph(px - 16, py - 16, picture, TRUE);
}

void show_system_cursor_for(int px, int py, bool hide_allowed) {
    // The system cursor is hidden only over the 1024 by 768 screen, so it stays visible once the
    // mouse leaves that area.
    const bool inside = px >= 0 && px < SCREEN_W && py >= 0 && py < SCREEN_H;
    SetMouseDispFlag(hide_allowed && inside ? FALSE : TRUE);
}

bool close_pressed() {
    return key_pressed(KEYREC_E, PRESS_ONCE) || key_pressed(KEYREC_ESCAPE, PRESS_ONCE) ||
           key_pressed(KEYREC_M, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_START) ||
           pad_pressed(PRESS_ONCE, PAD_A) || pad_pressed(PRESS_ONCE, PAD_LTHUMB);
}

bool confirm_pressed() {
    return key_pressed(KEYREC_RETURN, PRESS_ONCE) || key_pressed(KEYREC_F, PRESS_ONCE) ||
           pad_pressed(PRESS_ONCE, PAD_B);
}

bool change_pressed() { return key_pressed(KEYREC_TAB, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_BACK); }

// The pointer moves 4 pixels a frame, 16 with left shift.
bool step_pointer(int& px, int& py) { return step_free_pointer(px, py, 4, 16); }

// Puts the system pointer back after a click that chose nothing.
void restore_mouse_point(int mx, int my) {
    // Does nothing when the setting forbids moving the pointer or when the mouse is idle.
    if (g_settings[SETTING_NO_POINTER_MOVE] != 1 && g_mouse_idle == 0) SetMousePoint(mx, my);
}

// The world cell of the site of the area place holding a location; 0 when none.
int world_site_cell(int location) {
    const int place = get_location_place(location);
    if (place < 1 || place > AREA_PLACE_LAST) return 0;
    int map = 0, kind = 0, cell = 0;
    decode_location(g_area_places[place].site, map, kind, cell);
    // 0 doubles as the answer for no cell, and draw_world_map_frame draws no player mark for it.
    return cell >= 0 && cell < WORLD_MAP_CELLS ? cell : 0;
}

}  // namespace

int world_map_picture() { return g_world_picture; }

void build_world_map_picture() {
    int w = 0, h = 0;
    // GetGraphSize fails for a handle that does not exist, so a new screen is made only then and
    // an existing one is painted over.
    if (GetGraphSize(g_world_picture, &w, &h) != 0)
        g_world_picture = MakeScreen(WORLD_MAP_WIDTH, WORLD_MAP_ROWS, FALSE);
    // show_world_map_screen compares this with the current terrain to see whether the picture is
    // out of date.
    g_world_picture_print = world_terrain_print();
    SetDrawScreen(g_world_picture);
    draw_filled_box(255, 0, 0, 0, WORLD_MAP_WIDTH, WORLD_MAP_ROWS, GetColor(0, 0, 0));
    // One dot per cell, so the cell at a row and column lies at that same pixel of the picture.
    // Note that the row is passed before the column.
    for (int row = 0; row < WORLD_MAP_ROWS; ++row)
        for (int column = 0; column < WORLD_MAP_WIDTH; ++column)
            draw_minimap_dot(millions_part(g_world_cells[row * WORLD_MAP_WIDTH + column].terrain), row,
                             column);
    // Without this, all later drawing would land on the map picture instead of the screen.
    SetDrawScreen(DX_SCREEN_BACK);
}

// Filter 0 passes every pin, 1 passes castles and towns, and from 2 on each value passes the
// dungeons of one layout type: filter 2 shows type 0, filter 3 type 1. Links to interiors or the
// world pass only filter 0.
int pin_passes_filter(int cell, int filter) {
    if (filter == 0) return 1;
    if (cell < 0 || cell >= WORLD_MAP_CELLS) return 0;
    int kind = 0, row = 0;
    decode_link(g_world_cells[cell].link, kind, row);
    if (kind != MAP_KIND_AREA || row == 0) return 0;
    const PlaceRecord& place = g_area_places[row];
    if (filter == 1) return place.kind == PLACE_KIND_CASTLE || place.kind == PLACE_KIND_TOWN ? 1 : 0;
    return place.kind == PLACE_KIND_DUNGEON && place.layout_type == filter - 2 ? 1 : 0;
}

// Draws one label centred on x and returns 1 when the pointer is on it. Kind 0 is the way out, 1
// an area place, 2 an interior; a row outside its table or another kind draws nothing and returns
// 0.
int draw_map_label(int x, int row, int kind, int y, int px, int py, int pointable, int style) {
    const int c = style == 1 ? 155 : 255;
    const char* text = nullptr;
    char name[PLACE_NAME_BYTES + 1];
    if (kind == 0) {
        text = "出口";
    } else if (kind == 1) {
        if (row < 1 || row > AREA_PLACE_LAST) return 0;
        // An area place whose flag pair is zero gets no label, so it cannot be pointed at or
        // chosen either.
        if (ten_thousands_pair(g_area_places[row].flags) == 0) return 0;
        copy_text_bounded(name, sizeof name, g_place_names[row], PLACE_NAME_BYTES);
        text = name;
    } else if (kind == 2) {
        if (row < 1 || row > INTERIOR_LAST) return 0;
        copy_text_bounded(name, sizeof name, g_interior_names[row], PLACE_NAME_BYTES);
        text = name;
    } else {
        return 0;
    }
    // Names count 7 pixels for each byte, so one of 6 bytes is 42 wide and starts 21 left of x.
    // The way out has a fixed width instead of one taken from its bytes.
    const int width = kind == 0 ? 28 : 7 * static_cast<int>(std::strlen(text));
    const int left = x - width / 2;
    draw_text(left + 1, y - 4, text, 35, 35, 35, g_font_small);
    draw_text(left, y - 5, text, c, c, c, g_font_small);
    if (kind == 2) {
        // An interior with a valid lord shows that name 10 pixels below its own; this second line
        // is outside the area that can be pointed at.
        const int keeper = g_interiors[row].lord;
        if (is_character_id(keeper)) {
            char keeper_name[NAME_BYTES + 1];
            copy_text_bounded(keeper_name, sizeof keeper_name, g_character_names[keeper], NAME_BYTES);
            draw_text(left + 1, y + 5, keeper_name, c, c, c, g_font_small);
        }
    }
    // The pointed label is drawn again over itself, in red for style 1, which cannot be chosen,
    // and in blue otherwise.
    if (pointable == 1 && px >= left && px < left + width && py >= y - 5 && py < y + 5) {
        if (style == 1)
            draw_text(left, y - 5, text, 255, 5, 5, g_font_small);
        else
            draw_text(left, y - 5, text, 5, 5, 255, g_font_small);
        return 1;
    }
    return 0;
}

// Draws a whole frame and returns the index of the pointed pin, or -1. Icons and flags go first
// and labels in a second loop, so that no icon covers a name.
int draw_world_map_frame(const int (*pins)[MAP_PIN_INTS], int count, int start, int filter, int counter,
                         int px, int py) {
    draw_filled_box(255, 0, 0, 0, SCREEN_W, SCREEN_H, GetColor(0, 0, 0));
    // Darkens the map to 155 of 255 so that pins and names stand out; the brightness must go back
    // to full before they are drawn.
    SetDrawBright(155, 155, 155);
    DrawGraph(0, 20, g_world_picture, FALSE);
    SetDrawBright(255, 255, 255);
    for (int k = 0; k < count; ++k) {
        const int cell = pins[k][0];
        if (pin_passes_filter(cell, filter) == 0) continue;
        const int column = cell % WORLD_MAP_WIDTH, row = cell / WORLD_MAP_WIDTH;
        // The map starts 20 pixels down the screen, so a cell's point is (column, row + 20); the
        // icon's corner lies 16 left of and above it, which gives column - 16 and row + 4.
        draw_minimap_object(g_world_cells[cell], column - 16, row + 4, counter, 0);
        int kind = 0, place = 0;
        decode_link(g_world_cells[cell].link, kind, place);
        if (kind == MAP_KIND_AREA && place > 0 &&
            (g_area_places[place].kind == PLACE_KIND_CASTLE || g_area_places[place].kind == PLACE_KIND_TOWN))
            draw_ruler_flag(counter, column - 10, g_area_places[place].ruler, row - 6, 20);
    }
    // Where labels overlap, the last pin under the pointer wins, which is also the one drawn on
    // top.
    int pointed = -1;
    for (int k = 0; k < count; ++k) {
        const int cell = pins[k][0];
        if (pin_passes_filter(cell, filter) == 0) continue;
        int kind = 0, place = 0;
        decode_link(g_world_cells[cell].link, kind, place);
        // A link that leads to an area place or interior outside its table gets no label.
        if (kind != MAP_KIND_WORLD && place == 0) continue;
        const int style = pins[k][1] == 1 ? 1 : 0;
        if (draw_map_label(cell % WORLD_MAP_WIDTH, place, kind, cell / WORLD_MAP_WIDTH + 20, px, py, 1,
                           style))
            pointed = k;
    }
    if (start > 0 && start < WORLD_MAP_CELLS)
        draw_minimap_player(start % WORLD_MAP_WIDTH - 16, start / WORLD_MAP_WIDTH + 4, g_player, counter);
    draw_pointer(px, py);
    const bool keys = keyboard_help();
    draw_help_window(5, keys ? "(Tab)Change" : "(Back)Change");
    draw_help_window(145, keys ? "(Shift)KeyQuick" : "(X)KeyQuick");
    draw_help_window(285, keys ? "(Z C)Type" : "(LB RB)Type");
    // Drawn last so that the panel lies over map and help; only area places have one.
    if (pointed >= 0) {
        int kind = 0, place = 0;
        decode_link(g_world_cells[pins[pointed][0]].link, kind, place);
        if (kind == MAP_KIND_AREA && place > 0) draw_territory_panel(place, -1, -1);
    }
    return pointed;
}

// Returns the chosen world cell, MAP_SCREEN_CHANGE for a switch to the other map, or 0 when
// closed. Pins with a second int of 1 are shown dimmed and cannot be chosen.
int show_world_map_screen(const int (*pins)[MAP_PIN_INTS], int start, int change) {
    int w = 0, h = 0;
    // The picture is kept between openings and built again only when its handle is gone or the
    // terrain has changed.
    if (GetGraphSize(g_world_picture, &w, &h) != 0 || g_world_picture_print != world_terrain_print())
        build_world_map_picture();
    // The list ends at the first pin whose cell is not above 0 and inside the world, or at the
    // limit.
    int count = 0;
    while (count < MAP_PIN_LIMIT && pins[count][0] > 0 && pins[count][0] < WORLD_MAP_CELLS) ++count;
    if (g_world_map_view[0] < 0 || g_world_map_view[1] < 0) {
        const int cell = start > 0 && start < WORLD_MAP_CELLS ? start : 0;
        // Only the first opening places the pointer, on the start cell; the 20 is the map's
        // distance from the top of the screen.
        g_world_map_view[0] = cell % WORLD_MAP_WIDTH;
        g_world_map_view[1] = cell / WORLD_MAP_WIDTH + 20;
    }
    // These are references, so each move of the pointer is remembered for the next opening.
    int& px = g_world_map_view[0];
    int& py = g_world_map_view[1];
    int filter = 0;
    int counter = 0;
    int result = 0;
    FrameLoop frame;
    while (begin_frame(frame)) {
        // A mouse in use leads the pointer; once it is idle, the pointer stays put and
        // step_pointer can move it.
        if (g_mouse_idle == 0) {
            px = g_mouse_x;
            py = g_mouse_y;
        }
        show_system_cursor_for(g_mouse_x, g_mouse_y, true);
        // The input below is judged against the pin pointed at in the frame just drawn, so a click
        // hits what the player saw.
        const int pointed = draw_world_map_frame(pins, count, start, filter, counter, px, py);
        end_frame();

        if (mouse_clicked(MOUSE_RIGHT)) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            break;
        }
        const int mx = g_mouse_x, my = g_mouse_y;
        const bool clicked = mouse_clicked(MOUSE_LEFT) != 0;
        if (clicked || confirm_pressed()) {
            if (pointed >= 0 && pins[pointed][1] != 1) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                result = pins[pointed][0];
                break;
            }
            // A pin that cannot be chosen answers with the refusal sound. On empty ground a click
            // puts the mouse back, while a confirm key does nothing.
            if (pointed >= 0)
                play_se(SE_REFUSED, SE_MODE_NORMAL);
            else if (clicked)
                restore_mouse_point(mx, my);
        }
        if (close_pressed()) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            break;
        }
        step_pointer(px, py);
        if (change == 1 && change_pressed()) {
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            result = MAP_SCREEN_CHANGE;
            break;
        }
        if (key_pressed(KEYREC_Z, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_LB)) {
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            // Steps around the ends: back from filter 0 goes to MAP_FILTER_COUNT - 1, and forward
            // from there to 0.
            filter = filter == 0 ? MAP_FILTER_COUNT - 1 : filter - 1;
        }
        if (key_pressed(KEYREC_C, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_RB)) {
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            filter = filter == MAP_FILTER_COUNT - 1 ? 0 : filter + 1;
        }
        counter = counter >= ANIM_COUNTER_MAX ? 0 : counter + 1;
    }
    SetMouseDispFlag(TRUE);
    // A quit outweighs whatever was chosen, so the caller is not sent on to act on a cell while
    // the program closes.
    return g_quit_requested != 0 ? 0 : result;
}

// Shows the explored part of area place m. With pick 1 there is a pointer and the result is the
// chosen cell; with pick 0 the screen is only for looking. Closing gives 0 and an allowed switch
// gives MAP_SCREEN_CHANGE.
int show_local_map_screen(int m, int start, int pick, int change) {
    if (m < 1 || m > AREA_PLACE_LAST) return 0;
    // Painted anew at each opening, so newly explored cells appear, and deleted after the loop; an
    // early return added in between would leak it.
    const int picture = MakeScreen(LOCAL_PICTURE_SIZE, LOCAL_PICTURE_SIZE, FALSE);
    SetDrawScreen(picture);
    draw_filled_box(255, 0, 0, 0, LOCAL_PICTURE_SIZE, LOCAL_PICTURE_SIZE, GetColor(0, 0, 0));
    // Cells not yet explored stay black. The swatch, like the dots of the world map, takes the row
    // before the column.
    for (int cell = 0; cell < AREA_MAP_CELLS; ++cell)
        if (g_area_explored[m][cell] == 1)
            draw_terrain_swatch(millions_part(g_area_cells[m][cell].terrain), cell / AREA_MAP_WIDTH * 8,
                                cell % AREA_MAP_WIDTH * 8);
    SetDrawScreen(DX_SCREEN_BACK);
    // Static storage, refilled from the start on each call; only the first count entries are
    // valid.
    static int links[MAP_PIN_LIMIT];
    int count = 0;
    for (int cell = 0; cell < AREA_MAP_CELLS && count < MAP_PIN_LIMIT; ++cell)
        if (g_area_cells[m][cell].link > 0) links[count++] = cell;

    int px = SCREEN_W / 2, py = SCREEN_H / 2;
    int counter = 0;
    int result = 0;
    FrameLoop frame;
    while (begin_frame(frame)) {
        if (pick == 1 && g_mouse_idle == 0) {
            px = g_mouse_x;
            py = g_mouse_y;
        }
        show_system_cursor_for(g_mouse_x, g_mouse_y, pick == 1);
        draw_filled_box(255, 0, 0, 0, SCREEN_W, SCREEN_H, GetColor(0, 0, 0));
        SetDrawBright(155, 155, 155);
        // A picture of 512 by 512 at (256, 128) sits in the middle of the 1024 by 768 screen.
        DrawGraph(256, 128, picture, FALSE);
        SetDrawBright(255, 255, 255);
        int pointed = -1;
        // Starts again at 0 in each frame; otherwise the last link of one frame could hide a label
        // in the next.
        int last_link = 0;
        for (int k = 0; k < count; ++k) {
            const int cell = links[k];
            // Links in unexplored cells show neither icon nor name, so the map does not give them
            // away.
            if (g_area_explored[m][cell] != 1) continue;
            const int column = cell % AREA_MAP_WIDTH, row = cell / AREA_MAP_WIDTH;
            const MapCell& map_cell = g_area_cells[m][cell];
            // The icon is centred on the middle of the 8-pixel cell: 256 + 4 - 16 = 244 across and
            // 128 + 4 - 16 = 116 down.
            draw_minimap_object(map_cell, column * 8 + 244, row * 8 + 116, counter, 1);
            int kind = 0, place = 0;
            decode_link(map_cell.link, kind, place);
            // A door two cells wide is labelled once; the way out always.
            if (kind != MAP_KIND_WORLD && map_cell.link == last_link) continue;
            last_link = map_cell.link;
            if (kind != MAP_KIND_WORLD && place == 0) continue;
            if (draw_map_label(column * 8 + 256, place, kind, row * 8 + 128, px, py, pick == 1 ? 1 : 0, 0))
                pointed = cell;
        }
        if (start > 0 && start < AREA_MAP_CELLS)
            draw_minimap_player(start % AREA_MAP_WIDTH * 8 + 240, start / AREA_MAP_WIDTH * 8 + 112, g_player,
                                counter);
        if (pick == 1) draw_pointer(px, py);
        draw_help_window(5, keyboard_help() ? "(Tab)Change" : "(Back)Change");
        end_frame();

        if (mouse_clicked(MOUSE_RIGHT)) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            break;
        }
        const int mx = g_mouse_x, my = g_mouse_y;
        const bool clicked = mouse_clicked(MOUSE_LEFT) != 0;
        if (clicked || confirm_pressed()) {
            // A cell can be chosen only with pick 1; in a screen for looking, confirm keys do
            // nothing.
            if (pick == 1 && pointed >= 0) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                result = pointed;
                break;
            }
            if (clicked) restore_mouse_point(mx, my);
        }
        if (close_pressed()) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            break;
        }
        if (pick == 1) step_pointer(px, py);
        if (change == 1 && change_pressed()) {
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            result = MAP_SCREEN_CHANGE;
            break;
        }
        counter = counter >= ANIM_COUNTER_MAX ? 0 : counter + 1;
    }
    DeleteGraph(picture);
    SetMouseDispFlag(TRUE);
    return g_quit_requested != 0 ? 0 : result;
}

// Shows the world map and the map of the player's area place in turn until one is closed. It works
// out where the player stands on each, and the result is 0 in every case.
int run_map_screens() {
    if (!is_character_id(g_player)) return 0;
    const int location = g_characters[g_player].location;
    int map = 0, kind = 0, cell = 0;
    decode_location(location, map, kind, cell);
    // Static and filled again on each run, with one row more than the limit.
    static int pins[MAP_PIN_LIMIT + 1][MAP_PIN_INTS];
    build_auto_travel_pins(pins, 0);
    // Every linked cell is a normal pin here, dungeons included.
    for (int k = 0; k < MAP_PIN_LIMIT && pins[k][0] > 0; ++k) pins[k][1] = 0;

    // A local map of 0 means that no area map was found, and then only the world map is offered.
    int local_map = 0, local_cell = 0;
    if (kind == MAP_KIND_AREA) {
        local_map = map;
        local_cell = cell;
    } else if (kind == MAP_KIND_INTERIOR) {
        // An upper floor stands on the floor below it: follow the sites down to the area map
        // (a bounded walk, so a site chain that loops ends too).
        int interior = map;
        // From a third floor the walk goes to the second, to the first and then to the area place,
        // three hops in all; the cell kept is the site of the lowest floor.
        for (int hops = 0; hops < 16 && interior >= 1 && interior <= INTERIOR_LAST; ++hops) {
            int site_map = 0, site_kind = 0, site_cell = 0;
            decode_location(g_interiors[interior].site, site_map, site_kind, site_cell);
            if (site_kind == MAP_KIND_AREA) {
                local_map = site_map;
                local_cell = site_cell;
                break;
            }
            // A site on the world map, or one that names its own interior, ends the search with no
            // area map.
            if (site_kind != MAP_KIND_INTERIOR || site_map == interior) break;
            interior = site_map;
        }
    }
    // Inside a place, the mark on the world map goes to the cell where that place stands.
    const int world_start = kind == MAP_KIND_WORLD ? cell : world_site_cell(location);
    const bool inside = kind != MAP_KIND_WORLD && local_map >= 1 && local_map <= AREA_PLACE_LAST;
    // Opens with the map the player is in: the area map when inside a place, otherwise the world.
    bool world = !inside;
    while (g_quit_requested == 0) {
        // The world map allows the switch only when there is an area map to switch to; the local
        // map always allows it and is opened without picking.
        const int answer = world ? show_world_map_screen(pins, world_start, inside ? 1 : 0)
                                 : show_local_map_screen(local_map, local_cell, 0, 1);
        // 0 closes the screens. A switch turns to the other map, and any other answer opens the
        // same one again.
        if (answer == 0 || g_quit_requested != 0) break;
        if (answer == MAP_SCREEN_CHANGE) world = !world;
        wrapper_pause();
    }
    return 0;
}
