// The world view and the cameras, and the cell drawing, brightness and
// transitions shared with the area-map and interior views.
#include "field/scene/map_views.h"

#include <algorithm>

#include "field/model/location.h"
#include "field/scene/map_view_hooks.h"
#include "kit.h"
#include "shell/text_buffers.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/vocabulary.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"

namespace {

// Draws the world map from packed cells in two passes, with map objects and effects between them,
// so that the last tile layer covers what stands on the ground. The tilted view paints into an
// offscreen canvas and copies it to the screen in strips, bent by g_arrival_scroll; the narrow
// view paints straight into the band between VIEW_TOP and VIEW_BOTTOM. Both read g_world_camera_x
// and g_world_camera_y, which center_camera_on sets and clamp_camera limits. Brightness, blend
// mode and draw area are global drawing state, so the routines put them back to plain values when
// they finish with them.
constexpr int VIEW_TOP = 96;
constexpr int VIEW_BOTTOM = 640;
constexpr int SCREEN_W = 1024;
constexpr int SCREEN_H = 768;
constexpr int ETC_LINK_MARKER = 1;
constexpr int ETC_GLOW = 3;
constexpr int TILE_GLOW = 30;
constexpr int GRADE_DAY = 0;
constexpr int GRADE_EVENING = 1;
constexpr int GRADE_NIGHT = 2;
constexpr int GRADE_GLOW = 3;
constexpr int GRADE_GREY = 4;
constexpr int DEV_SWITCH_ROUTE_DEBUG = 24;

// Tile code of layer h (0 .. 8) of a cell.
int cell_tile(const MapCell& cell, int h) {
    // Nine layers are packed three to an int, as groups of three decimal digits. Layer 7 is
    // tiles[2], middle group: a value of 145030012 there would give 30.
    int v = cell.tiles[h / 3];
    switch (h % 3) {
        case 0: return millions_part(v);
        case 1: return thousands_group(v);
        default: return units_group(v);
    }
}

bool in_range(int v, int lo, int hi) { return v >= lo && v <= hi; }

void set_bright_tint(int tint) { SetDrawBright(colour_red(tint), colour_green(tint), colour_blue(tint)); }

// Tile codes of the upper layers that take the place's upper tint.
bool takes_upper_tint(int t) {
    return in_range(t, 144, 167) || in_range(t, 172, 175) || in_range(t, 544, 567) || in_range(t, 572, 575) ||
           in_range(t, 584, 607) || in_range(t, 612, 615) || in_range(t, 624, 647) || in_range(t, 652, 655) ||
           in_range(t, 745, 768) || in_range(t, 773, 776);
}

// Sets the brightness of tile t in layer h of a cell of terrain kind `kind`.
void set_tile_brightness(int t, int h, int kind, int ground_tint, int upper_tint) {
    // The first chain gives fixed colours by tile range and layer. A match leaves done set and
    // skips the place's tints, so these tiles look the same everywhere.
    int r = 255, g = 255, b = 255;
    bool done = true;
    if (in_range(t, 1, 16) && h == 0) {
        r = 154;
        g = 218;
        b = 107;
    } else if (in_range(t, 1, 16) && h == 1) {
        r = 141;
        g = 202;
        b = 95;
    } else if (in_range(t, 31, 46) && h == 2) {
        r = 221;
        g = 189;
        b = 147;
    } else if (in_range(t, 31, 46) && h == 3) {
        r = 203;
        g = 172;
        b = 127;
    } else if (in_range(t, 61, 76)) {
        r = g = b = 205;
    } else if (in_range(t, 91, 114) && h == 6) {
        r = 196;
        g = 130;
        b = 70;
    } else if (in_range(t, 91, 114) && h == 7) {
        r = g = b = 205;
    } else if (in_range(t, 121, 136) && h == 1) {
        r = g = b = 215;
        done = false;
    } else
        done = false;  // the tint rules below (also after animated water of layer 0)
    SetDrawBright(r, g, b);
    if (done) return;
    // A tint of 0 means no tint and keeps the colour set above. The ground layer picks its tint by
    // terrain kind; layers 5 to 8 take only the upper tint, by terrain kind or by tile code.
    if (h == 0) {
        if ((kind == 1 || kind == 11 || kind == 14) && ground_tint != 0)
            set_bright_tint(ground_tint);
        else if ((kind == 15 || kind == 20 || kind == 21 || kind == 22) && upper_tint != 0)
            set_bright_tint(upper_tint);
    } else if ((h == 5 || h == 8) && (kind == 1 || kind == 11) && upper_tint != 0) {
        set_bright_tint(upper_tint);
    } else if (h >= 5 && h <= 8 && upper_tint != 0 && takes_upper_tint(t)) {
        set_bright_tint(upper_tint);
    }
}

// Moves the marker's y with the animation counter (bobbing up and down).
int marker_bob(int y) {
    int c = g_anim_counter;
    // The first half rises from 0 to 4 pixels (count 19), the second starts 5 pixels up (count 20)
    // and sinks back to 1 (count 39), so the wrap to 0 shows no jump. A count outside 0 to 39
    // leaves y alone.
    if (c >= 0 && c < 20) return y - c / 4;
    if (c >= 20 && c <= 39) return y + (c - 20) / 4 - 5;
    return y;
}

// x and y are the top left corner of the cell; the 16-pixel picture is centred across it and
// stands on its upper edge.
void draw_marker_picture(int x, int y) {
    y = marker_bob(y);
    if (x + 24 < 0 || y < 0) return;
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 175);
    DrawExtendGraph(x + 8, y - 16, x + 24, y, g_etc_pictures[ETC_LINK_MARKER], TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}

// A cell is 32 pixels wide, so one at -31 still shows a pixel column. The lower limit holds only
// for clip 0, when drawing on the screen band; the canvas goes on below 640.
bool cell_outside(int x, int y, int clip) { return x < -31 || x > 1023 || y < -31 || (clip == 0 && y > 639); }

// The area place a link names (its map number, 0 for a world code), or 0.
int linked_place(int link) {
    int map, kind, cell;
    decode_location(link, map, kind, cell);
    if (map < 0 || map >= AREA_PLACE_ROWS) return 0;
    return map;
}

void draw_flag_of_link(int link, int x, int y, bool castles_and_towns_only) {
    int place = linked_place(link);
    // linked_place answers with a row from 0 to AREA_PLACE_ROWS - 1, falling back to 0, so the
    // index needs no further check here.
    const PlaceRecord& p = g_area_places[place];
    if (castles_and_towns_only && p.kind != PLACE_KIND_CASTLE && p.kind != PLACE_KIND_TOWN) return;
    view_hooks::ruler_flag(g_anim_counter, x + 8, p.ruler, y - 16, 32);
    // Back to plain drawing, because the caller goes on with other cells in the same loop.
    SetDrawBright(255, 255, 255);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}

int sky_picture() {
    // Dull or rainy weather wins over the hour. Otherwise 6 to 15 is day, 16 to 18 evening and the
    // rest night.
    if (g_weather == WEATHER_DULL || g_weather == WEATHER_RAIN) return g_grade_pictures[GRADE_GREY];
    int h = g_clock_hour;
    if (h >= 6 && h <= 15) return g_grade_pictures[GRADE_DAY];
    if (h >= 16 && h <= 18) return g_grade_pictures[GRADE_EVENING];
    return g_grade_pictures[GRADE_NIGHT];
}

}  // namespace

// ---------------------------------------------------------------- cells

int is_link_hidden(int code) {
    // Only a link to an area place can be hidden, and it is while the ten-thousands pair of the
    // place's flags is 0. Other kinds and map numbers out of range count as visible.
    int map, kind, cell;
    decode_location(code, map, kind, cell);
    if (kind != MAP_KIND_AREA || map < 0 || map >= AREA_PLACE_ROWS) return 0;
    return ten_thousands_pair(g_area_places[map].flags) == 0 ? 1 : 0;
}

// Pass 2 draws layer 8 alone, any other pass layers 0 to 7. The caller must finish the first pass
// for all cells and draw the objects before starting pass 2, or layer 8 would end up beneath them.
void draw_map_cell(const MapCell& cell, int x, int y, int pass, int clip, int ground_tint, int upper_tint) {
    if (cell_outside(x, y, clip)) return;
    int first = pass == 2 ? 8 : 0;
    int last = pass == 2 ? 8 : 7;
    int kind = millions_part(cell.terrain);
    for (int h = first; h <= last; ++h) {
        int t = cell_tile(cell, h);
        if (t < 1 || t == TILE_BARRIER) continue;
        // Layer 7 is left out while the linked place is hidden; the other layers of the cell still
        // show.
        if (h == 7 && cell.link > 0 && is_link_hidden(cell.link) == 1) continue;
        if (t == TILE_GLOW) {
            SetDrawBright(225, 175, 25);
            SetDrawBlendMode(DX_BLENDMODE_ALPHA, 220);
            DrawExtendGraph(x, y, x + 32, y + 32, g_etc_pictures[ETC_GLOW], TRUE);
            // Only the blend mode is restored here: the next tile sets its own brightness, and the
            // end of the method resets it.
            SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
            continue;
        }
        set_tile_brightness(t, h, kind, ground_tint, upper_tint);
        int picture = t;
        // These tiles have three pictures, chosen by the animation counter: tile 121 shows 121,
        // then 679 for counts 14 to 26 and 710 for 27 to 39. Brightness was already chosen from
        // the tile code, so it stays the same through the cycle.
        if (in_range(t, 121, 136)) {
            if (in_range(g_anim_counter, 14, 26))
                picture = t + 558;
            else if (in_range(g_anim_counter, 27, 39))
                picture = t + 589;
        }
        // Tile codes come from the map files: codes without a slot draw nothing.
        if (picture < MAP_PICTURE_SLOTS) {
            // The ground layer is drawn without transparency, since nothing lies under it; higher
            // layers let it show through.
            DrawExtendGraph(x, y, x + 32, y + 32, g_map_pictures[picture], h == 0 ? FALSE : TRUE);
        }
    }
    SetDrawBright(255, 255, 255);
}

// Mind the order: y comes before x here, unlike in draw_map_cell.
void draw_cell_marker(int y, int x, int clip) {
    if (cell_outside(x, y, clip)) return;
    draw_marker_picture(x, y);
}

// ---------------------------------------------------------------- brightness

void world_view_light_values(int hour, int weather, int& r, int& g, int& b) {
    int h = hour;
    if (h >= 0 && h <= 2) {
        r = 145;
        g = 145;
        b = 185;
    } else if (h == 3) {
        r = 185;
        g = 185;
        b = 215;
    } else if (h == 4) {
        r = 195;
        g = 195;
        b = 225;
    } else if (h == 5) {
        r = 205;
        g = 205;
        b = 235;
    } else if (h >= 6 && h <= 11) {
        // Brightens by 7 an hour: hour 6 gives 192, 192, 222 and hour 11 gives 227, 227, 257. The
        // blue overshoot is cut to 255 at the end.
        r = g = 7 * (h - 5) + 185;
        b = 7 * (h - 5) + 215;
    } else if (h >= 12 && h <= 14) {
        r = g = b = 255;
    } else if (h == 15) {
        r = 235;
        g = 235;
        b = 245;
    } else if (h >= 16 && h <= 18) {
        // Green and blue start 30 lower than red, which gives the reddish evening: hour 16 is 240,
        // 210, 210 and hour 18 is 210, 180, 180.
        r = 255 - 15 * (h - 15);
        g = b = 225 - 15 * (h - 15);
    } else if (h >= 19 && h <= 23) {
        // Falls by 10 an hour from 185, 185, 225 at 19 to 145, 145, 185 at 23, which is the value
        // of hours 0 to 2, so midnight brings no step.
        r = g = 375 - 10 * h;
        b = 415 - 10 * h;
    } else {
        r = g = b = 255;
    }
    // Weather scales the hour's colour before the cut to 255, so blue 257 at hour 11 becomes 179
    // in dull weather.
    if (weather == WEATHER_DULL) {
        r = r * 70 / 100;
        g = g * 70 / 100;
        b = b * 70 / 100;
    } else if (weather == WEATHER_RAIN) {
        r = r * 60 / 100;
        g = g * 60 / 100;
        b = b * 60 / 100;
    }
    r = std::min(r, 255);
    g = std::min(g, 255);
    b = std::min(b, 255);
}

void world_view_light() {
    // A location with light 3 ignores hour and weather: the brightness in force before the call
    // stays.
    if (get_location_light(g_player_location) == 3) return;
    int r, g, b;
    world_view_light_values(g_clock_hour, g_weather, r, g, b);
    SetDrawBright(r, g, b);
}

// ---------------------------------------------------------------- cameras

void clamp_camera() {
    bool narrow = g_settings[SETTING_WORLD_VIEW_STYLE] == SETTING_WORLD_VIEW_NARROW;
    if (narrow) {
        g_world_camera_x = std::clamp(g_world_camera_x, 0, 31744);
        g_world_camera_y = std::clamp(g_world_camera_y, 0, 22752);
    } else {
        // Left, top and right limits are 32 pixels tighter than in the narrow view. The lower
        // limit is 256 less, which equals the 224 extra pixels of the 768-pixel canvas over the
        // 544-pixel band, plus the same 32.
        g_world_camera_x = std::clamp(g_world_camera_x, 32, 31712);
        g_world_camera_y = std::clamp(g_world_camera_y, 32, 22496);
    }
    // The local camera is limited on every call, whichever camera was moved.
    g_local_camera_x = std::clamp(g_local_camera_x, 32, 992);
    g_local_camera_y = std::clamp(g_local_camera_y, 32, 1472);
}

void center_camera_on(int character, int view) {
    if (!is_character_row(character)) return;
    int leader = g_characters[character].party;
    // The camera follows the map object of the party's leader. Without a valid leader the
    // character stands in, and if the leader has no valid map object the character's own is tried;
    // if that fails too, the cameras stay as they are.
    if (!is_character_id(leader)) leader = character;
    int walker = g_characters[leader].map_object;
    if (walker <= 0 || walker >= MAP_OBJECT_ROWS) walker = g_characters[character].map_object;
    if (walker <= 0 || walker >= MAP_OBJECT_ROWS) return;
    const MapObjectRecord& o = g_map_objects[walker];
    int px = 0, py = 0;
    location_to_pixel(o.location, px, py, 0);
    // The offsets are taken as stored (plus 500): the constants below include that 500,
    // which puts the walker in the middle of the view band.
    int ox = millions_part(o.draw_offset);
    int oy = thousands_group(o.draw_offset);
    // With the stored 500 taken out, this places the walker's cell 488 pixels from the left of the
    // view.
    int camera_x = px + ox - 988;
    int base = py + oy - 404;
    if (view == 0) {
        g_world_camera_x = camera_x;
        if (g_settings[SETTING_WORLD_VIEW_STYLE] == SETTING_WORLD_VIEW_NARROW)
            g_world_camera_y = base - 344;
        else if (g_arrival_scroll < 24)
            g_world_camera_y = base - 5 * g_arrival_scroll - 360;
        else
            g_world_camera_y = base - 480;
    } else {
        g_local_camera_x = camera_x;
        g_local_camera_y = base - 344;
    }
    clamp_camera();
}

// ---------------------------------------------------------------- world view

int world_view_strip_top(int a) { return VIEW_TOP + 25 * a / 10; }

// Fills WORLD_VIEW_STRIPS entries, so the array must be that long. Scroll 0 gives a flat picture:
// height 8, inset 0, alpha 232 throughout. At 24 the view is fully tilted: strip 0 is 4 pixels
// high with alpha 55, strip 50 is 6 high with inset 100 and alpha 255.
void world_view_strips(int a, WorldViewStrip* strips) {
    int alpha = 232 - 8 * a;
    for (int k = 0; k < WORLD_VIEW_STRIPS; ++k) {
        WorldViewStrip& s = strips[k];
        if (a >= 24) {
            // Alpha is a running sum over the strips, so far strips at the top are faint and
            // nearer ones grow solid. The loop order therefore matters.
            alpha += 15;
            s.height = (400 + 4 * k) / 100;
            s.inset = 2 * k;
        } else {
            alpha += a / 2;
            s.height = ((80000 - 1660 * a + 16 * a * k) / 100) / 100;
            s.inset = ((102400 + 16 * a * k) / 100 - 1024) / 2;
        }
        alpha = std::min(alpha, 255);
        s.alpha = alpha;
    }
}

void draw_world_view() {
    int a = g_arrival_scroll;
    int canvas = MakeScreen(SCREEN_W, SCREEN_H, FALSE);
    SetDrawScreen(canvas);
    // Set after SetDrawScreen, because switching the target resets the draw area.
    SetDrawArea(0, 0, 1056, SCREEN_H);
    int c0 = g_world_camera_x / 32;
    int r0 = g_world_camera_y / 32;
    for (int pass = 1; pass <= 2; ++pass) {
        for (int i = 0; i < 24; ++i) {
            // 32 columns fill 1024 pixels; the 33rd covers the part that opens when the camera
            // stands between two cells.
            for (int j = 0; j < 33; ++j) {
                int col = c0 + j;
                int row = r0 + i;
                // A column beyond either edge would otherwise index into a neighbouring row.
                if (col < 0 || col >= WORLD_MAP_WIDTH || row < 0) continue;
                int index = row * WORLD_MAP_WIDTH + col;
                if (index > WORLD_MAP_CELLS) continue;
                int x = col * 32 - g_world_camera_x;
                int y = row * 32 - g_world_camera_y;
                const MapCell& cell = g_world_cells[index];
                draw_map_cell(cell, x, y, pass, 1, 0, 0);
                if (cell.link <= 0) continue;
                if (pass == 2) draw_flag_of_link(cell.link, x, y, true);
                if (is_link_hidden(cell.link) == 0 && !cell_outside(x, y, 1)) draw_marker_picture(x, y);
            }
        }
        if (pass == 1) {
            // Call order is depth order: later calls paint over earlier ones, and layer 8 of the
            // second pass covers them all.
            view_hooks::effects(1, 1);
            view_hooks::objects_of_layer(1, 2);
            view_hooks::objects_of_layer(1, 1);
            view_hooks::effects(0, 0);
            view_hooks::objects_sorted(1, 1);
            view_hooks::objects_sorted(0, 1);
            view_hooks::effects(2, 1);
        } else {
            view_hooks::objects_of_layer(1, 4);
        }
    }

    SetDrawScreen(DX_SCREEN_BACK);
    SetDrawArea(0, VIEW_TOP, SCREEN_W, VIEW_BOTTOM);
    world_view_light();
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 255);
    // The white box takes on the current brightness, so half-transparent strips fade into the
    // colour of the hour and weather.
    DrawBox(0, 0, SCREEN_W, VIEW_BOTTOM, GetColor(255, 255, 255), TRUE);

    WorldViewStrip strips[WORLD_VIEW_STRIPS];
    world_view_strips(a, strips);
    int y = world_view_strip_top(a);
    for (int k = 0; k < WORLD_VIEW_STRIPS; ++k) {
        const WorldViewStrip& s = strips[k];
        if (y + s.height >= 0 && y <= 864 && s.alpha > 0) {
            // Takes 8 canvas rows, narrowed by the inset on both sides, and stretches them to full
            // width below. An inset of 20 widens 984 pixels to 1024, so nearer ground looks
            // larger.
            int strip = DerivationGraph(s.inset, 8 * k, SCREEN_W - 2 * s.inset, 8, canvas);
            SetDrawBlendMode(DX_BLENDMODE_ALPHA, s.alpha);
            DrawExtendGraph(0, y, SCREEN_W, y + s.height, strip, FALSE);
            // The strip is a handle into the canvas made anew every frame and must be released
            // here; the canvas itself has to live until the last strip is drawn.
            DeleteGraph(strip);
        }
        // Advances for skipped strips too, so the following ones keep their places.
        y += s.height;
    }
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);

    if (a > 0) {
        // The sky slides down with the scroll and stops at the band's top from step 23. At step 10
        // it starts at 70, and the draw area cuts off the 26 pixels above 96.
        int sky_y = std::min(2 * a + 50, VIEW_TOP);
        int sky = sky_picture();
        DrawExtendGraph(0, sky_y, 512, sky_y + 96, sky, TRUE);
        // Left and right are swapped on purpose: this mirrors the picture, so both halves meet at
        // x 512.
        DrawExtendGraph(1024, sky_y, 512, sky_y + 96, sky, TRUE);
        int glow = g_grade_pictures[GRADE_GLOW];
        SetDrawBlendMode(DX_BLENDMODE_ADD, 180);
        DrawExtendGraph(0, sky_y, 512, sky_y + 101, glow, TRUE);
        DrawExtendGraph(1024, sky_y, 512, sky_y + 101, glow, TRUE);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    }

    // Ends the hour's tint before the last effects, which are still cut to the map band; the full
    // draw area returns only after them.
    SetDrawBright(255, 255, 255);
    view_hooks::effects(4, 0);
    view_hooks::effects(5, 0);
    SetDrawArea(0, 0, SCREEN_W, SCREEN_H);
    DeleteGraph(canvas);
    draw_light_overlay();
}

void draw_world_view_narrow() {
    SetDrawArea(0, VIEW_TOP, SCREEN_W, VIEW_BOTTOM);
    world_view_light();
    int c0 = g_world_camera_x / 32;
    int r0 = g_world_camera_y / 32;
    for (int pass = 1; pass <= 2; ++pass) {
        // The band of 544 pixels holds 17 rows; the 18th fills the gap when the camera stands
        // between two.
        for (int i = 0; i < 18; ++i) {
            for (int j = 0; j < 33; ++j) {
                int col = c0 + j;
                int row = r0 + i;
                if (col < 0 || col >= WORLD_MAP_WIDTH || row < 0) continue;
                int index = row * WORLD_MAP_WIDTH + col;
                if (index > WORLD_MAP_CELLS) continue;
                // Straight on the screen, below the 96-pixel band like the map objects
                // drawn on the screen.
                int x = col * 32 - g_world_camera_x;
                int y = row * 32 - g_world_camera_y + VIEW_TOP;
                const MapCell& cell = g_world_cells[index];
                draw_map_cell(cell, x, y, pass, 0, 0, 0);
                // Here each linked cell gets a flag, not just castles and towns, and no marker is
                // drawn.
                if (pass == 2 && cell.link > 0) draw_flag_of_link(cell.link, x, y, false);
            }
        }
        if (pass == 1) {
            view_hooks::effects(1, 1);
            view_hooks::objects_of_layer(0, 2);
            view_hooks::objects_of_layer(0, 1);
            view_hooks::effects(0, 1);
            view_hooks::objects_sorted(2, 0);
            view_hooks::objects_sorted(0, 0);
            view_hooks::effects(2, 1);
        } else {
            view_hooks::objects_of_layer(0, 4);
        }
    }
    SetDrawBright(255, 255, 255);
    view_hooks::effects(4, 0);
    view_hooks::effects(5, 0);
    SetDrawArea(0, 0, SCREEN_W, SCREEN_H);
}

// ---------------------------------------------------------------- transitions

void capture_view_zoom(int step) {
    // Outside 0 to 23 the drawn view stays untouched, which ends the zoom.
    if (step >= 24 || step < 0) return;
    // The part grabbed grows from 20 to 96 percent. Step 0 takes 204 by 108 pixels at 410, 314,
    // the middle of the band; step 23 takes 983 by 522. Stretched to the full band, it looks like
    // zooming out.
    int p = (333 * step + 2000) / 100;
    int w = 1024 * p / 100;
    int h = 544 * p / 100;
    int x1 = (1024 - w) / 2;
    int y1 = VIEW_TOP + (544 - h) / 2;
    int picture = MakeGraph(w, h);
    // Reads back what is already drawn, so the view must be complete before this call.
    GetDrawScreenGraph(x1, y1, x1 + w, y1 + h, picture);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    DrawExtendGraph(0, VIEW_TOP, SCREEN_W, VIEW_BOTTOM, picture, FALSE);
    DeleteGraph(picture);
}

// Runs its own frame loop and returns only after 26 frames, or earlier when begin_frame ends it.
// Mode 0 darkens the screen, any other mode brings it back.
void play_screen_fade(int mode) {
    if (g_settings[SETTING_SKIP_TRANSITIONS] == 1) return;
    FrameLoop frame;
    int k = 0;
    while (begin_frame(frame)) {
        SetDrawBright(255, 255, 255);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
        DrawExtendGraph(0, 0, SCREEN_W, SCREEN_H, g_hud_pictures[HUD_SCREEN_FRAME], FALSE);
        draw_scene_background();
        // Reaches its end value at frame 24, where 11 * 24 = 264 is cut to 255, or 255 - 264 is
        // raised to 0. Subtracting white at 255 gives black.
        int alpha = mode == 0 ? std::min(11 * k, 255) : std::max(255 - 11 * k, 0);
        SetDrawBlendMode(DX_BLENDMODE_SUB, alpha);
        DrawBox(0, 0, SCREEN_W, SCREEN_H, GetColor(255, 255, 255), TRUE);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
        end_frame();
        // The results are dropped, so a click cannot cut the fade short.
        mouse_clicked(MOUSE_LEFT);
        mouse_clicked(MOUSE_RIGHT);
        if (++k > 25) {
            // Holds the dark screen for 400 milliseconds before the caller goes on.
            if (mode == 0) Sleep(400);
            return;
        }
    }
}

void draw_route_debug(int kind) {
    if (g_developer_switches[DEV_SWITCH_ROUTE_DEBUG] == 0) return;
    // The route marks of the current area map (kind 1) or interior (kind 2) as small boxes.
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 120);
    if (kind == 1) {
        for (int cell = 0; cell < AREA_MAP_CELLS; ++cell) {
            if (g_area_route_marks[cell] == 0) continue;
            int x = cell % AREA_MAP_WIDTH * 32 - g_local_camera_x;
            int y = cell / AREA_MAP_WIDTH * 32 - g_local_camera_y + VIEW_TOP;
            // An 8-pixel box in the middle of the 32-pixel cell.
            DrawBox(x + 12, y + 12, x + 20, y + 20, GetColor(255, 0, 0), TRUE);
        }
    } else if (kind == 2) {
        for (int cell = 0; cell < INTERIOR_MAP_CELLS; ++cell) {
            if (g_interior_route_marks[cell] == 0) continue;
            // Interiors do not scroll, so unlike the area map no camera is subtracted.
            int x = cell % INTERIOR_MAP_WIDTH * 32;
            int y = cell / INTERIOR_MAP_WIDTH * 32 + VIEW_TOP;
            DrawBox(x + 12, y + 12, x + 20, y + 20, GetColor(255, 0, 0), TRUE);
        }
    }
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}
