// The area-map and interior views, the darkness and daylight laid over every
// map view, the light state of locations and the list of visible map objects.
#include <algorithm>
#include <vector>

#include "characters/organisation.h"
#include "field/model/allocators.h"
#include "field/model/location.h"
#include "field/scene/map_view_hooks.h"
#include "field/scene/map_views.h"
#include "field/model/place_hierarchy.h"
#include "kit.h"
#include "shell/draw.h"
#include "shell/numbers.h"
#include "shell/settings.h"
#include "shell/run_state.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"

namespace {

// The view band is 17 rows of 32 pixels high (640 - 96 = 544) and 32 columns wide. Canvases and
// light cuts count y from the top of the band, so VIEW_TOP is added when they reach the screen.
constexpr int VIEW_TOP = 96;
constexpr int VIEW_BOTTOM = 640;
constexpr int VIEW_W = 1024;
constexpr int VIEW_H = 544;
constexpr int EFFECT_LIGHT = 1;
constexpr int EFFECT_SUN_GLARE = 135;
constexpr int DEV_SWITCH_NO_OVERLAY = 22;
constexpr int DOOR_SUBTYPE = 14;
constexpr int LIGHT_SUBTYPE_LAMP = 6;
constexpr int LIGHT_SUBTYPE_BRAZIER = 13;

// Both ends count as day: hour 6 and hour 18 are light, 5 and 19 are not.
bool is_day(int hour) { return hour >= 6 && hour <= 18; }

bool is_lamp_tile(const MapCell& c) {
    int t1 = thousands_group(c.tiles[0]);  // layer 1
    int t7 = thousands_group(c.tiles[2]);  // layer 7
    for (int t : {t1, t7}) {
        if (t == 374 || t == 377 || t == 414 || t == 417) return true;
    }
    return false;
}

// An index out of range yields a zeroed record that lives as long as the program, so callers can
// hold the reference and read its fields without a test of their own.
const PlaceRecord& area_place_or_blank(int map) {
    static const PlaceRecord blank{};
    return map >= 0 && map < AREA_PLACE_ROWS ? g_area_places[map] : blank;
}

const PlaceRecord& interior_or_blank(int map) {
    static const PlaceRecord blank{};
    return map >= 0 && map < INTERIOR_ROWS ? g_interiors[map] : blank;
}

// Called after the cells of each pass, so what pass 1 draws here lies over the cells of pass 1 and
// under those of pass 2. The calls paint in order, later ones covering earlier ones.
void map_passes_effects(int pass, int effect_flag) {
    if (pass == 1) {
        view_hooks::effects(1, effect_flag);
        view_hooks::objects_of_layer(1, 2);
        view_hooks::objects_of_layer(1, 1);
        view_hooks::effects(0, effect_flag);
        view_hooks::objects_sorted(1, 1);
        view_hooks::objects_sorted(0, 1);
        view_hooks::effects(2, effect_flag);
    } else {
        view_hooks::objects_of_layer(1, 4);
    }
}

// One light cut out of the darkness: the light picture stretched over (x1, y1)-(x2, y2)
// of the view band, at the brightness r, g, b.
struct LightCut {
    int x1, y1, x2, y2;
    int r, g, b;
};

// A light cut-out of diameter b with its top-left corner from (x, y).
void cut_light(std::vector<LightCut>& cuts, int x, int y, int b, int r, int g, int bl) {
    int w = 0, h = 0;
    GetGraphSize(g_effect_pictures[EFFECT_LIGHT], &w, &h);
    // The cut is centred on x + w / 2 across and on y down. With a picture 64 wide and b = 300,
    // left is x - 118 and top is y - 150, so the centre is (x + 32, y).
    int left = x - (b - w) / 2;
    int top = y - b / 2;
    cuts.push_back({left, top, left + b, top + b, r, g, bl});
}

// The lights of the visible objects.
void cut_object_lights(std::vector<LightCut>& cuts, int f, bool roof_by_day, bool world) {
    for (int i = 0; i < VISIBLE_MAP_OBJECT_INTS; ++i) {
        int row = g_visible_map_objects[i];
        // The first 0 ends the list, which is why rebuild_map_object_list keeps the last slot at
        // 0; a row beyond the table is merely skipped.
        if (row <= 0) break;
        if (row >= MAP_OBJECT_ROWS) continue;
        const MapObjectRecord& o = g_map_objects[row];
        int cls = map_object_class(o);
        int sub = map_object_subtype(o);
        int b = 0;
        if (cls == MAP_OBJECT_CHARACTER && is_character_row(o.link)) {
            // A light radius of 80 becomes a diameter of 200. The subtype tests below replace this
            // value rather than add to it.
            b = get_party_light_radius(o.link, 0) * 250 / 100;
        }
        if (sub == LIGHT_SUBTYPE_LAMP) b = 300;
        if (sub == LIGHT_SUBTYPE_BRAZIER) b = 500;
        // Halving comes before the size test, so on the world map a lamp drops from 300 to 150 and
        // burns steady and white, while a brazier at 250 still flickers.
        if (world) b /= 2;
        if (b <= 0) continue;
        int bright_g = 255, bright_b = 255;
        if (b > 192) {
            // Green and blue cut less out of the darkness than red, so large lights look warm: at
            // f = 100 they get 235 and 245 against 255. Under a roof by day the colour still
            // flickers but the size does not.
            bright_g = f * 235 / 100;
            bright_b = f * 245 / 100;
            if (!roof_by_day) b = b * f / 100;
        }
        int x = 0, y = 0;
        location_to_pixel(o.location, x, y, 1);
        if (cls == MAP_OBJECT_CHARACTER) {
            x -= 10;
            y += 2;
        } else {
            x -= 34;
            y -= 34;
        }
        // Both parts of the offset are stored with 500 added so that they can go either way: 500
        // means no shift and 480 means 20 pixels left or up.
        x += millions_part(o.draw_offset) - 500;
        y += thousands_group(o.draw_offset) - 500;
        if (cls == MAP_OBJECT_CHARACTER) {
            x -= 16;
            y -= 16;
        }
        if (world) {
            y += 8;
            if (g_settings[SETTING_WORLD_VIEW_STYLE] != SETTING_WORLD_VIEW_NARROW) y -= 5 * g_arrival_scroll;
        }
        // The margin of b keeps a light whose origin is off the left or top edge but whose glow
        // may reach into the band.
        if (x >= -b && x <= 1023 && y >= -b && y <= 543) cut_light(cuts, x, y, b, 255, bright_g, bright_b);
    }
}

// A small light around every lamp tile of the shown area map or interior.
void cut_lamp_lights(std::vector<LightCut>& cuts, int f, int kind) {
    // The size and tint flicker with f: at 100 the light is 64 wide with green and blue at 205, at
    // 105 it is 67 wide with 215.
    int t = f * 64 / 100;
    const int g = f * 205 / 100;
    auto cut_at = [&cuts, t, g](int x, int y) {
        // The centre is the middle of the tile moved 8 pixels down. A tile at (320, 160) with t =
        // 64 gives the square (304, 152)-(368, 216).
        int cx = x + 16, cy = y + 16 + 8;
        cuts.push_back({cx - t / 2, cy - t / 2, cx - t / 2 + t, cy - t / 2 + t, 255, g, g});
    };
    if (kind == MAP_KIND_AREA) {
        int map = g_current_area_map;
        if (map < 0 || map >= AREA_PLACE_ROWS) return;
        int c0 = g_local_camera_x / 32, r0 = g_local_camera_y / 32;
        for (int i = 0; i < 18; ++i) {
            for (int j = 0; j < 33; ++j) {
                int row = r0 + i, col = c0 + j;
                // A column past the right edge has to be dropped before the index is formed, or it
                // would read the first cells of the next row.
                if (row < 0 || col < 0 || col >= AREA_MAP_WIDTH) continue;
                int index = row * AREA_MAP_WIDTH + col;
                if (index > AREA_MAP_CELLS) continue;
                if (is_lamp_tile(g_area_cells[map][index]))
                    cut_at(col * 32 - g_local_camera_x, row * 32 - g_local_camera_y);
            }
        }
    } else if (kind == MAP_KIND_INTERIOR) {
        int map = g_current_interior;
        if (map < 0 || map >= INTERIOR_ROWS) return;
        for (int index = 0; index < INTERIOR_MAP_CELLS; ++index) {
            // An interior is drawn without a camera, so the cell index alone gives the pixel
            // position.
            if (is_lamp_tile(g_interior_cells[map][index]))
                cut_at(index % INTERIOR_MAP_WIDTH * 32, index / INTERIOR_MAP_WIDTH * 32);
        }
    }
}

// Darkens the view band by alpha, less where the lights are cut out. The darkness is a
// white mask with the lights subtracted from it, subtracted from the band; outside the
// lights' bounding box the mask is plain white, so there a white box subtracted at the
// same strength gives the same pixels, and the mask is made only as large as the box.
void draw_darkness(const std::vector<LightCut>& cuts, int alpha) {
    // The box starts inside out. If no cut reaches the band, bx1 stays above bx2 and the whole
    // band is darkened evenly below.
    int bx1 = VIEW_W, by1 = VIEW_H, bx2 = 0, by2 = 0;
    for (const LightCut& c : cuts) {
        int x1 = std::max(c.x1, 0), y1 = std::max(c.y1, 0);
        int x2 = std::min(c.x2, VIEW_W), y2 = std::min(c.y2, VIEW_H);
        if (x1 >= x2 || y1 >= y2) continue;
        bx1 = std::min(bx1, x1);
        by1 = std::min(by1, y1);
        bx2 = std::max(bx2, x2);
        by2 = std::max(by2, y2);
    }
    const unsigned white = GetColor(255, 255, 255);
    SetDrawScreen(DX_SCREEN_BACK);
    SetDrawBright(255, 255, 255);
    SetDrawBlendMode(DX_BLENDMODE_SUB, std::min(alpha, 255));
    if (bx1 >= bx2) {
        DrawBox(0, VIEW_TOP, VIEW_W, VIEW_BOTTOM, white, TRUE);
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
        return;
    }
    // The four strips above, below, left and right of the box must not overlap each other or the
    // mask, because a pixel subtracted twice would turn too dark.
    DrawBox(0, VIEW_TOP, VIEW_W, VIEW_TOP + by1, white, TRUE);
    DrawBox(0, VIEW_TOP + by2, VIEW_W, VIEW_BOTTOM, white, TRUE);
    DrawBox(0, VIEW_TOP + by1, bx1, VIEW_TOP + by2, white, TRUE);
    DrawBox(bx2, VIEW_TOP + by1, VIEW_W, VIEW_TOP + by2, white, TRUE);

    int mask = MakeScreen(bx2 - bx1, by2 - by1, FALSE);
    SetDrawScreen(mask);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    DrawBox(0, 0, bx2 - bx1, by2 - by1, white, TRUE);
    SetDrawBlendMode(DX_BLENDMODE_SUB, 255);
    for (const LightCut& c : cuts) {
        // What a light takes out of the mask is darkness that will not fall on the band. At full
        // light a green of 205 leaves 50 of 255 in the mask, and overlapping lights stop at 0.
        // Cuts are shifted by the box corner because the mask starts there.
        SetDrawBright(c.r, c.g, c.b);
        DrawExtendGraph(c.x1 - bx1, c.y1 - by1, c.x2 - bx1, c.y2 - by1, g_effect_pictures[EFFECT_LIGHT],
                        FALSE);
    }
    SetDrawScreen(DX_SCREEN_BACK);
    SetDrawBright(255, 255, 255);
    SetDrawBlendMode(DX_BLENDMODE_SUB, std::min(alpha, 255));
    DrawGraph(bx1, VIEW_TOP + by1, mask, FALSE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    // The mask is made anew on each call that has a visible light, so it must be freed here or
    // graphics memory would run out over the frames.
    DeleteGraph(mask);
}

struct GlareStep {
    int r, b, alpha;
};

// Toward evening red rises and blue falls, turning the glare orange, and its strength peaks at 120
// from 8 to 15. The last line serves hour 18, as the caller has ruled out hours outside 5..18.
GlareStep glare_for_hour(int h) {
    if (h == 5) return {205, 255, 40};
    if (h == 6) return {205, 255, 80};
    if (h == 7) return {205, 255, 100};
    if (h >= 8 && h <= 15) return {205, 255, 120};
    if (h == 16) return {215, 235, 100};
    if (h == 17) return {235, 220, 80};
    return {255, 205, 40};
}

}  // namespace

// ---------------------------------------------------------------- light

int get_location_light(int code) {
    if (code < 0) return 0;
    int map, kind, cell;
    decode_location(code, map, kind, cell);
    bool day = is_day(g_clock_hour);
    if (kind == MAP_KIND_WORLD) return day ? 1 : 0;
    const PlaceRecord& p = kind == MAP_KIND_AREA ? area_place_or_blank(map) : interior_or_blank(map);
    if (millions_part(p.light) == 1) return day ? 1 : 0;
    if (ten_thousands_pair(p.light) == 0) return day ? 2 : 3;
    return 3;
}

void draw_light_overlay() {
    if (g_developer_switches[DEV_SWITCH_NO_OVERLAY] != 0) return;
    int light = get_location_light(g_player_location);
    int map, kind, cell;
    decode_location(g_player_location, map, kind, cell);
    bool world = kind == MAP_KIND_WORLD;
    int strength = 0;
    bool roof_by_day = false;
    switch (light) {
        case 1: strength = 0; break;
        case 2:
            strength = 50;
            roof_by_day = true;
            break;
        case 0: strength = world ? 60 : 40; break;
        default: strength = world ? 60 : 80; break;
    }
    // The strengths 40, 50, 60 and 80 become alphas 32, 40, 48 and 64.
    int alpha = strength * 80 / 100;
    int c = g_anim_counter;
    // The flicker in percent: counter 0 gives 100, 20 gives 105 and 40 gives 99. All light sizes
    // and tints below follow this one value, so they pulse together.
    int f = c <= 20 ? 100 + c / 4 : 104 - (c - 20) / 4;

    // Light 1 alone leaves alpha at 0, so darkness excludes the weather shade and the sun glare
    // further down.
    if (alpha > 0) {
        static std::vector<LightCut> cuts;  // kept between frames: no allocation per frame
        cuts.clear();
        cut_object_lights(cuts, f, roof_by_day, world);
        if (light == 0 || light == 2) cut_lamp_lights(cuts, f, kind);
        // Daylight in a covered place: one warm cut 800 pixels square around (562, 322). It is
        // taller than the band, so the full darkness remains mainly toward the sides.
        if (light == 2) cuts.push_back({162, -78, 962, 722, 255, f * 205 / 100, f * 205 / 100});
        draw_darkness(cuts, alpha);
        return;
    }

    int hour = g_clock_hour;
    if (hour < 5 || hour > 18) return;
    if (g_weather == WEATHER_DULL || g_weather == WEATHER_RAIN) {
        // 34 strips of 16 pixels fill the 544 of the band, with the shade fading from 40 at the
        // top to 7 at the bottom.
        for (int k = 0; k < 34; ++k) {
            SetDrawBlendMode(DX_BLENDMODE_SUB, 40 - k);
            DrawBox(6, VIEW_TOP + 16 * k, 1030, 112 + 16 * k, GetColor(255, 255, 255), TRUE);
        }
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
        return;
    }
    if (g_region_fade == 1 || light == 2 || light == 3) return;
    // The sun picture is enlarged and placed near the top of the band, so without this clip it
    // would spill over the screen above y 96.
    SetDrawArea(0, VIEW_TOP, VIEW_W, VIEW_BOTTOM);
    // The white haze: one subtractive white layer over the band (the same pixels as a
    // white canvas drawn there).
    SetDrawBlendMode(DX_BLENDMODE_SUB, 50);
    DrawBox(0, VIEW_TOP, VIEW_W, VIEW_BOTTOM, GetColor(255, 255, 255), TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    GlareStep g = glare_for_hour(hour);
    SetDrawBright(g.r, 205, g.b);
    draw_graph_rotated(180, BLEND_KIND_ADD, g.alpha, 512, 100, g_effect_pictures[EFFECT_SUN_GLARE], 0,
                       f * 250 / 100, f * 250 / 100, 2);
    SetDrawArea(0, 0, 1024, 768);
    // Brightness and draw area persist between calls, so both are put back or everything drawn
    // later would be tinted or clipped.
    SetDrawBright(255, 255, 255);
}

// ---------------------------------------------------------------- views

// Puts a finished area-map (route kind 1) or interior (2) canvas into the view band
// under the hour's light, with the effects of layers 4 and 5 over it, frees the
// canvas, gives the whole screen back as the draw area and lays the light overlay
// (which draws only inside the band).
static void present_local_view(int canvas, int route_kind) {
    SetDrawScreen(DX_SCREEN_BACK);
    // The area is set after the target because SetDrawScreen resets it in DxLib.
    SetDrawArea(0, VIEW_TOP, VIEW_W, VIEW_BOTTOM);
    world_view_light();
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    DrawGraph(0, VIEW_TOP, canvas, FALSE);
    // Full brightness returns before the effects, so the hour's light tints the map but not them.
    // The overlay comes last and darkens map and effects alike.
    SetDrawBright(255, 255, 255);
    view_hooks::effects(4, 0);
    view_hooks::effects(5, 0);
    DeleteGraph(canvas);
    draw_route_debug(route_kind);
    SetDrawArea(0, 0, 1024, 768);
    draw_light_overlay();
}

void draw_area_map_view() {
    int map = g_current_area_map;
    const PlaceRecord& place = area_place_or_blank(map);
    // Made even when the map index is out of range, since present_local_view expects a canvas to
    // show and free.
    int canvas = MakeScreen(VIEW_W, VIEW_H, FALSE);
    SetDrawScreen(canvas);
    if (map >= 0 && map < AREA_PLACE_ROWS) {
        int c0 = g_local_camera_x / 32;
        int r0 = g_local_camera_y / 32;
        // The first pass has to finish for the whole window before the second starts, or the
        // objects drawn between them could not stand in front of one and behind the other.
        for (int pass = 1; pass <= 2; ++pass) {
            // One row and one column more than the band holds, to fill the edge while scrolled.
            // With camera x 100, column 3 starts at -4 and column 35 at 1020, covering the last 4
            // pixels.
            for (int i = 0; i < 18; ++i) {
                for (int j = 0; j < 33; ++j) {
                    int row = r0 + i, col = c0 + j;
                    if (row < 0 || col < 0 || col >= AREA_MAP_WIDTH) continue;
                    int index = row * AREA_MAP_WIDTH + col;
                    if (index > AREA_MAP_CELLS) continue;
                    int x = col * 32 - g_local_camera_x;
                    int y = row * 32 - g_local_camera_y;
                    const MapCell& cell = g_area_cells[map][index];
                    draw_map_cell(cell, x, y, pass, 0, place.ground_tint, place.upper_tint);
                    // The marker takes y before x, the reverse of draw_map_cell.
                    if (cell.link > 0) draw_cell_marker(y, x, 0);
                }
            }
            map_passes_effects(pass, 0);
        }
    }
    present_local_view(canvas, 1);
}

void draw_interior_map_view() {
    int map = g_current_interior;
    const PlaceRecord& place = interior_or_blank(map);
    int canvas = MakeScreen(VIEW_W, VIEW_H, FALSE);
    SetDrawScreen(canvas);
    if (map >= 0 && map < INTERIOR_ROWS) {
        // The same two passes as the area map, but over all cells of the interior, with the effect
        // flag set to 1.
        for (int pass = 1; pass <= 2; ++pass) {
            for (int index = 0; index < INTERIOR_MAP_CELLS; ++index) {
                int x = index % INTERIOR_MAP_WIDTH * 32;
                int y = index / INTERIOR_MAP_WIDTH * 32;
                const MapCell& cell = g_interior_cells[map][index];
                draw_map_cell(cell, x, y, pass, 0, place.ground_tint, place.upper_tint);
                if (cell.link > 0) draw_cell_marker(y, x, 0);
            }
            map_passes_effects(pass, 1);
        }
    }
    present_local_view(canvas, 2);
}

// ---------------------------------------------------------------- visible objects

int make_door_twin(int map, int kind, int cell) {
    int row = alloc_map_object();
    if (row <= 0) return 0;
    // One map width further is the cell straight below: on a map 32 wide, cell 70 leads to 102.
    int below = cell + map_width(kind);
    const int count = map_cell_count(kind);
    // A door on the bottom row has no cell below it: the row stays free.
    if (cell < 0 || below < 0 || below >= count) return 0;
    MapObjectRecord& t = g_map_objects[row];
    t.code = 5015000;
    t.draw_offset = MAP_OBJECT_NO_OFFSET;
    // A starting picture only; rebuild_map_object_list replaces it with one derived from the
    // door's own.
    t.picture = 2000;
    t.location = make_location(kind, below, map);
    return row;
}

// Lists the rows on the map of the given location, whatever their cell, in ascending order, with a
// door's twin right after its door. Entries are row numbers into g_map_objects, so the list has to
// be rebuilt when objects enter or leave the map.
void rebuild_map_object_list(int code) {
    std::fill(std::begin(g_visible_map_objects), std::end(g_visible_map_objects), 0);
    int map, kind, cell;
    decode_location(code, map, kind, cell);
    // The last entry always stays 0 so that the list is ended.
    constexpr int LIMIT = VISIBLE_MAP_OBJECT_INTS - 1;
    int n = 0;
    for (int row = 1; row <= 79999 && n < LIMIT; ++row) {
        const MapObjectRecord& o = g_map_objects[row];
        int cls = map_object_class(o);
        if (o.code <= 0 || cls == MAP_OBJECT_TEMPORARY || cls == MAP_OBJECT_FREE) continue;
        int omap, okind, ocell;
        decode_location(o.location, omap, okind, ocell);
        if (omap != map || okind != kind) continue;
        if (cls == MAP_OBJECT_CHARACTER) {
            int c = o.link;
            if (!is_character_id(c)) continue;
            // A character is listed only when its party number is its own id, so a party shows as
            // one figure and not as one for each member.
            if (g_characters[c].state != CHARACTER_STATE_NORMAL || g_characters[c].party != c) continue;
        }
        g_visible_map_objects[n++] = row;
        // The limit is tested again because the door has just taken a slot, and the twin must not
        // use the closing 0.
        if (map_object_subtype(o) == DOOR_SUBTYPE && n < LIMIT && is_player_place(o.location, 1) == 1) {
            int twin = make_door_twin(omap, okind, ocell);
            if (twin > 0) {
                // Keeps the door's millions part and units group and puts 2000 between them: parts
                // 3 and 45 give 3002045.
                g_map_objects[twin].picture =
                    millions_part(o.picture) * 1000000 + units_group(o.picture) + 2000;
                g_visible_map_objects[n++] = twin;
            }
        }
    }
}
