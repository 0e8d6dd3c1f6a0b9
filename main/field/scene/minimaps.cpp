/*
 * Draws the world and area minimaps. Both first turn a camera position into the first cell row and
 * column to show, then paint the terrain through draw_minimap_dot with one palette colour per
 * cell. They walk the same window a second time for link glows and the player, so that these lie
 * over the terrain, and finish with the frame. Drawing brightness and blend mode are global
 * drawing state: the terrain pass dims them on purpose, and the helpers that change them set them
 * back to plain before returning.
 */
#include "field/scene/minimaps.h"

#include <algorithm>
#include <array>

#include "field/model/location.h"
#include "kit.h"
#include "shell/numbers.h"
#include "shell/run_state.h"
#include "shell/vocabulary.h"
#include "shell/window_frames.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

// Indices into g_map_pictures. The number in each icon name is the terrain value that selects it
// in draw_minimap_object.
constexpr int PICTURE_GLOW = 232;
constexpr int PICTURE_ICON_10 = 200;
constexpr int PICTURE_ICON_12 = 205;
constexpr int PICTURE_ICON_13 = 204;

struct PalettePixel {
    int x, y;
};
// Palette pixel of each terrain kind 0 .. 29.
constexpr std::array<PalettePixel, TERRAIN_KIND_COUNT> TERRAIN_PALETTE = {{
    {22, 0}, {0, 0}, {2, 0},  {4, 0},  {6, 0},  {14, 0}, {16, 0}, {8, 0},  {10, 0}, {12, 0},
    {18, 0}, {8, 0}, {18, 0}, {18, 0}, {20, 0}, {22, 0}, {22, 0}, {24, 0}, {26, 0}, {28, 0},
    {30, 0}, {0, 2}, {2, 2},  {4, 2},  {6, 2},  {8, 2},  {10, 2}, {12, 2}, {22, 2}, {14, 0},
}};

// An index outside the table gives -1 instead of a read past the array, so the callers need no
// check of their own.
int map_picture(int index) { return index >= 0 && index < MAP_PICTURE_SLOTS ? g_map_pictures[index] : -1; }

// Stretches a picture of size (w, h) to side s at (x - 8 - (s - w) / 2, y - 8 - (s - h) / 2).
void draw_glow(int picture, int x, int y, int s) {
    // The side s changes with the animation, so half of the growth is taken off the left and top
    // and the centre stays put. With a 16-pixel picture and s = 20, left is x - 8 - 2 = x - 10 and
    // the right edge is x + 10.
    int w = 0, h = 0;
    GetGraphSize(picture, &w, &h);
    int left = x - 8 - (s - w) / 2;
    int top = y - 8 - (s - h) / 2;
    DrawExtendGraph(left, top, left + s, top + s, picture, FALSE);
}

}  // namespace

// On false x and y are left unwritten, so a caller must test the result before using them.
bool minimap_palette_pixel(int terrain_kind, int& x, int& y) {
    if (terrain_kind < 0 || terrain_kind >= TERRAIN_KIND_COUNT) return false;
    x = TERRAIN_PALETTE[terrain_kind].x;
    y = TERRAIN_PALETTE[terrain_kind].y;
    return true;
}

// Takes y before x, unlike draw_minimap_object and draw_minimap_player. The colour is a 1 x 1
// piece of the palette picture rather than a computed value, so the current drawing brightness
// dims it too.
void draw_minimap_dot(int terrain_kind, int y, int x) {
    if (g_quit_requested) return;
    if (x < -1 || y < -1 || x > 1120 || y > 864) return;
    int px, py;
    if (!minimap_palette_pixel(terrain_kind, px, py)) return;
    DrawRectGraph(x, y, px, py, 1, 1, g_minimap_palette, FALSE, FALSE);
}

void draw_terrain_swatch(int terrain_kind, int y, int x) {
    if (x < -8 || y < -8 || x > 1120 || y > 864) return;
    int px, py;
    if (!minimap_palette_pixel(terrain_kind, px, py)) return;
    // A 1 x 1 graph is cut out of the palette because the stretching call needs a whole picture.
    // The handle is new on every call and has to be deleted below, or each swatch drawn would use
    // up one more.
    int pixel = DerivationGraph(px, py, 1, 1, g_minimap_palette);
    DrawExtendGraph(x, y, x + 8, y + 8, pixel, FALSE);
    DeleteGraph(pixel);
}

void draw_minimap_object(const MapCell& cell, int x, int y, int counter, int local) {
    // Only the world minimap leaves out a dungeon whose ten-thousands pair of flags is 0.
    // Returning here drops both its glow and its icon.
    if (local == 0) {
        int map, kind, c;
        decode_location(cell.link, map, kind, c);
        if (kind == MAP_KIND_AREA && map >= 0 && map < AREA_PLACE_ROWS &&
            g_area_places[map].kind == PLACE_KIND_DUNGEON &&
            ten_thousands_pair(g_area_places[map].flags) == 0) {
            return;
        }
    }
    // The glow brightens from 80 at counter 0 to 118 at 19, then fades from 100 at 20 to 0 at 70.
    // The clamp covers larger counters, where the formula turns negative.
    int alpha = counter < 20 ? counter * 2 + 80 : 140 - counter * 2;
    alpha = std::clamp(alpha, 0, 255);
    // Integer division makes the glow grow one pixel per 12 counts: 20 up to counter 11, 21 from
    // 12.
    int s = counter / 12 + 20;
    SetDrawBlendMode(DX_BLENDMODE_ADD, alpha);
    draw_glow(map_picture(PICTURE_GLOW), x, y, s);

    int terrain = millions_part(cell.terrain);
    // A side r of 0 means no icon, so other terrain values keep the glow alone.
    int icon = -1, r = 0;
    if (terrain == 10) {
        icon = map_picture(PICTURE_ICON_10);
        r = 10;
    } else if (terrain == 12) {
        icon = map_picture(PICTURE_ICON_12);
        r = 10;
    } else if (terrain == 13) {
        icon = map_picture(PICTURE_ICON_13);
        r = 20;
    }
    if (r > 0) {
        int w = 0, h = 0;
        GetGraphSize(icon, &w, &h);
        // A 32-pixel icon shrunk to r = 10 starts at x + 11 and so centres on x + 16. That makes
        // up for the callers passing a point up and to the left of the terrain dot.
        int left = x - (r - w) / 2;
        int top = y - (r - h) / 2;
        SetDrawBlendMode(DX_BLENDMODE_ALPHA, 200);
        DrawExtendGraph(left, top, left + r, top + r, icon, TRUE);
    }
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}

void draw_minimap_player(int x, int y, int character, int counter) {
    // Runs from 100 to 138 over counters 0 to 19, then from 140 down to 0 at counter 90.
    int c = counter < 20 ? counter * 2 + 100 : 180 - counter * 2;
    c = std::max(c, 0);
    int s = counter / 12 + 16;
    int glow = map_picture(PICTURE_GLOW);
    SetDrawBright(255, 255, 255);
    // The spot is drawn twice: a subtractive pass at a third of the strength darkens the ground,
    // then a green-tinted additive pass glows over it. Without the first pass the glow would fade
    // into bright terrain.
    SetDrawBlendMode(DX_BLENDMODE_SUB, std::min(c / 3, 255));
    draw_glow(glow, x, y, s);
    SetDrawBright(155, 255, 155);
    SetDrawBlendMode(DX_BLENDMODE_ADD, std::min(c, 255));
    draw_glow(glow, x, y, s);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    SetDrawBright(255, 255, 255);
    // Stands after the blend and brightness resets, so leaving without a face still hands back
    // plain drawing state.
    if (!is_character_row(character)) return;
    int sprite = g_character_sprites[character][0];
    int w = 0, h = 0;
    GetGraphSize(sprite, &w, &h);
    int left = x - 8 - (14 - w) / 2;
    // The 12 here against the 8 in draw_glow lifts the face four pixels.
    int top = y - 12 - (14 - h) / 2;
    DrawExtendGraph(left, top, left + 14, top + 14, sprite, TRUE);
}

int draw_world_minimap() {
    if (g_entering_location == 1) return 0;
    int map, kind, player_cell;
    decode_location(player_location(), map, kind, player_cell);
    // -1 equals no cell index, so the player is not drawn while he is off the world map.
    if (kind != MAP_KIND_WORLD) player_cell = -1;
    // Camera pixels become cells of 32. The subtraction starts the window ahead of the camera, and
    // the maximum stops it at the map's edge: camera y 1000 gives row (1000 - 816) / 32 = 5, and
    // 816 or less gives row 0.
    int r0 = std::max(0, g_world_camera_y - 816) / 32;
    int c0 = std::max(0, g_world_camera_x - 1536) / 32;

    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    SetDrawBright(155, 155, 155);
    for (int i = 0; i < 68 && r0 + i < WORLD_MAP_ROWS; ++i) {
        const MapCell* row = &g_world_cells[(r0 + i) * WORLD_MAP_WIDTH];
        for (int j = 0; j < 128 && c0 + j < WORLD_MAP_WIDTH; ++j) {
            draw_minimap_dot(millions_part(row[c0 + j].terrain), 653 + i, 882 + j);
        }
    }
    SetDrawBright(255, 255, 255);

    for (int i = 0; i < 68 && r0 + i < WORLD_MAP_ROWS; ++i) {
        for (int j = 0; j < 128 && c0 + j < WORLD_MAP_WIDTH; ++j) {
            int index = (r0 + i) * WORLD_MAP_WIDTH + c0 + j;
            const MapCell& cell = g_world_cells[index];
            // The point passed is 16 pixels left of and above the dot of this cell (882 + j, 653 +
            // i). The helpers place their pictures from there.
            if (cell.link > 0) draw_minimap_object(cell, 866 + j, 637 + i, g_anim_counter, 0);
            if (index == player_cell) draw_minimap_player(866 + j, 637 + i, g_player, g_anim_counter);
        }
    }
    draw_frame_14px(1, 220, 6, 882, 653, 128, 68);
    return 0;
}

int draw_local_minimap() {
    if (g_entering_location == 1) return 0;
    int map, kind, player_cell;
    decode_location(player_location(), map, kind, player_cell);
    if (kind == MAP_KIND_AREA && map >= 0 && map < AREA_PLACE_ROWS) {
        // The 13 offsets are the cells at most two orthogonal steps away, the player's own
        // included. They are marked before the drawing, so newly seen ground shows in the same
        // frame.
        static constexpr int OFFSETS[13] = {0,
                                            1,
                                            -1,
                                            2,
                                            -2,
                                            AREA_MAP_WIDTH,
                                            -AREA_MAP_WIDTH,
                                            2 * AREA_MAP_WIDTH,
                                            -2 * AREA_MAP_WIDTH,
                                            AREA_MAP_WIDTH - 1,
                                            AREA_MAP_WIDTH + 1,
                                            -AREA_MAP_WIDTH - 1,
                                            -AREA_MAP_WIDTH + 1};
        for (int off : OFFSETS) {
            int c = player_cell + off;
            if (c < 0 || c > AREA_MAP_CELLS) continue;
            g_area_explored[map][c] = 1;
        }
    }
    int area = g_current_area_map;
    if (area < 0 || area >= AREA_PLACE_ROWS) return 0;
    // The area shown and the area the player stands in can differ. His spot is then suppressed,
    // although his own area was still marked above.
    if (kind != MAP_KIND_AREA || map != area) player_cell = -1;
    int r0 = std::max(0, g_local_camera_y - 342) / 32;
    int c0 = std::max(0, g_local_camera_x) / 32;

    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    SetDrawBright(155, 155, 155);
    for (int i = 0; i < 32 && r0 + i < AREA_MAP_ROWS; ++i) {
        for (int j = 0; j < 32 && c0 + j < AREA_MAP_WIDTH; ++j) {
            int index = (r0 + i) * AREA_MAP_WIDTH + c0 + j;
            if (g_area_explored[area][index] == 0) continue;
            int terrain = millions_part(g_area_cells[area][index].terrain);
            // Each cell covers 2 x 2 pixels, hence the four dots below.
            int x = 912 + 2 * j, y = 653 + 2 * i;
            draw_minimap_dot(terrain, y, x);
            draw_minimap_dot(terrain, y, x + 1);
            draw_minimap_dot(terrain, y + 1, x);
            draw_minimap_dot(terrain, y + 1, x + 1);
        }
    }
    SetDrawBright(255, 255, 255);

    for (int i = 0; i < 32 && r0 + i < AREA_MAP_ROWS; ++i) {
        for (int j = 0; j < 32 && c0 + j < AREA_MAP_WIDTH; ++j) {
            int index = (r0 + i) * AREA_MAP_WIDTH + c0 + j;
            if (g_area_explored[area][index] == 0) continue;
            const MapCell& cell = g_area_cells[area][index];
            // Offset by 15 here, not 16, so a 32-pixel icon centres on the middle of the 2 x 2
            // block: 897 + 16 = 913 for the column at 912.
            int x = 897 + 2 * j, y = 638 + 2 * i;
            if (cell.link > 0) draw_minimap_object(cell, x, y, g_anim_counter, 1);
            if (index == player_cell) draw_minimap_player(x, y, g_player, g_anim_counter);
        }
    }
    draw_frame_14px(1, 220, 6, 912, 653, 68, 68);
    return 0;
}
