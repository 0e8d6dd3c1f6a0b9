#include "battle/backdrop.h"

#include "battle/battle_view.h"
#include "field/scene/map_views.h"
#include "kit.h"
#include "shell/draw.h"
#include "shell/run_state.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/location_code.h"

namespace {

constexpr int STRIP_W = 400;
constexpr int STRIP_H = 220;
// Holds exactly the 28 slices of 8 source rows each: 28 * 8 = 224.
constexpr int TILE_CANVAS_H = 224;
constexpr int TILE_COLUMNS = 13;
constexpr int TILE_ROWS = 7;
constexpr int SLICES = 28;

// A negative handle means no picture, as LoadGraph returns -1 on failure. The old picture is
// deleted before its handle is overwritten, since nothing else would free it.
void replace_picture(int& handle, int fresh) {
    if (handle >= 0) DeleteGraph(handle);
    handle = fresh;
}

// The real cell under a location code; nullptr when the code names no cell of the tables.
const MapCell* real_cell(int location, int& ground_tint, int& upper_tint) {
    int map = 0;
    int kind = 0;
    int cell = 0;
    decode_location(location, map, kind, cell);
    // Cleared before the switch so that world cells and codes out of range come back untinted.
    ground_tint = 0;
    upper_tint = 0;
    switch (kind) {
        case MAP_KIND_WORLD:
            if (cell < 0 || cell >= WORLD_CELL_ROWS) return nullptr;
            return &g_world_cells[cell];
        case MAP_KIND_AREA:
            // Area and interior maps are numbered from 1, so map 0 is rejected along with numbers
            // past the table.
            if (map < 1 || map >= AREA_PLACE_ROWS || cell < 0 || cell >= AREA_MAP_CELL_ROWS) return nullptr;
            ground_tint = g_area_places[map].ground_tint;
            upper_tint = g_area_places[map].upper_tint;
            return &g_area_cells[map][cell];
        default:
            if (map < 1 || map >= INTERIOR_ROWS || cell < 0 || cell >= INTERIOR_CELL_ROWS) return nullptr;
            ground_tint = g_interiors[map].ground_tint;
            upper_tint = g_interiors[map].upper_tint;
            return &g_interior_cells[map][cell];
    }
}

// Falls back in steps: the leader in slot 0 of the second side, then the player character, then
// the stored player location.
int battle_place_location(const BattleRecord& b) {
    if (b.kind == BATTLE_KIND_ATTACK && is_battle_side_row(b.side1)) {
        const int leader = g_battle_sides[b.side1].slots[0].character;
        if (is_character_id(leader)) return g_characters[leader].location;
    }
    const int player = g_game_state.player;
    return is_character_id(player) ? g_characters[player].location : g_player_location;
}

}  // namespace

MapCell make_backdrop_cell(const MapCell& real) {
    // Words not set below stay 0, and a terrain kind without a case leaves word 0 at 0 as well.
    MapCell c{};
    c[4] = real[4];
    switch (real.terrain / 1000000) {
        case 1:
        case 11:
        case 12:
        case 18: c[0] = 1000000; break;
        case 2: c[0] = 1001000; break;
        case 3:
        case 4:
        case 17: c[0] = 1000031; break;
        case 5:
        case 28:
        case 29: c[0] = 121000000; break;
        case 6: c[0] = 121121000; break;
        case 7:
            c[0] = 1000000;
            c[1] = 61;
            break;
        case 8:
            c[0] = 1000000;
            c[2] = 91000000;
            break;
        case 9:
            c[0] = 1000000;
            c[2] = 91091000;
            break;
        case 10:
        case 19:
        case 23: c[0] = 453000000; break;
        case 13:
        case 14:
        case 15:
        case 16:
        case 20:
        case 21:
        case 22:
        case 24:
        case 25:
        case 26:
        // These kinds keep the real cell's ground word instead of a common one.
        case 27: c[0] = real[0]; break;
        default: break;
    }
    return c;
}

void build_terrain_strip() {
    const BattleRecord* b = find_current_battle();
    if (b == nullptr) return;
    int ground = 0;
    int upper = 0;
    const MapCell* real = real_cell(battle_place_location(*b), ground, upper);
    // Without a real cell an all-zero one is used, so the strip is still built.
    const MapCell cell = make_backdrop_cell(real != nullptr ? *real : MapCell{});
    const int hai00 = LoadGraph("gdata\\hai00.bmp", FALSE);
    const int tiles = MakeScreen(STRIP_W, TILE_CANVAS_H, FALSE);
    SetDrawScreen(tiles);
    DrawBox(0, 0, STRIP_W, TILE_CANVAS_H, GetColor(0, 0, 0), TRUE);
    for (int row = 0; row < TILE_ROWS; ++row)
        for (int col = 0; col < TILE_COLUMNS; ++col)
            for (int pass = 1; pass <= 2; ++pass)
                draw_map_cell(cell, col * CELL_PIXELS, row * CELL_PIXELS, pass, 1, ground, upper);
    // Restores full brightness, so the copies below are not darkened by a setting left from
    // drawing the cells.
    SetDrawBright(255, 255, 255);
    const int strip = MakeScreen(STRIP_W, STRIP_H, FALSE);
    SetDrawScreen(strip);
    DrawBox(0, 0, STRIP_W, STRIP_H, GetColor(0, 0, 0), TRUE);
    int y = 0;
    // Each slice is 40 pixels wider than the last and shifted 20 to the left, which keeps it
    // centred. The height grows with the width, from 4 pixels at 400 wide to 14 at 1480. The
    // heights add up to 252, more than the strip's 220, so the last slices run off the bottom. A
    // quit request stops the loop, but the clean-up below still runs.
    for (int k = 0; k < SLICES && g_quit_requested == 0; ++k) {
        const int w = STRIP_W + 40 * k;
        const int h = w / 100;
        draw_graph_rect_scaled(255, BLEND_KIND_NONE, -20 * k, y, 0, 8 * k, STRIP_W, 8, tiles, w, h, 0, 0);
        y += h;
    }
    draw_graph_rect_scaled(255, BLEND_KIND_NONE, 0, 200, 0, 0, STRIP_W, 16, hai00, STRIP_W, 20, 0, 0);
    // Drawing goes back to the back buffer before the canvas that served as a target is deleted.
    SetDrawScreen(DX_SCREEN_BACK);
    DeleteGraph(tiles);
    if (hai00 >= 0) DeleteGraph(hai00);
    replace_picture(g_battle_pictures.terrain_strip, strip);
}

void load_battle_backdrop() {
    const BattleRecord* b = find_current_battle();
    // Pictures already loaded stay as they are when there is no battle or it is unseen.
    if (b == nullptr || b->mode == BATTLE_MODE_UNSEEN) return;
    build_terrain_strip();
    replace_picture(g_battle_pictures.backdrop, LoadGraph("gdata\\bhai02.bmp", FALSE));
    replace_picture(g_battle_pictures.overlay, LoadGraph("gdata\\bhai03.bmp", FALSE));
}
