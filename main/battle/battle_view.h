// The battle view: drawing one frame of a shown battle, its camera and zoom, the grid
// cursor, and the screen services the battle code shares (frame waits, banners).
#pragma once

#include "battle/battle_grid.h"

// The 480 x 360 view the battle is seen through, and the frame around it.
constexpr int BATTLE_VIEW_X = 272;
constexpr int BATTLE_VIEW_Y = 204;
constexpr int BATTLE_VIEW_W = 480;
constexpr int BATTLE_VIEW_H = 360;
// Top-left corner of grid cell (0, 0) for the pointer and the cursor squares.
constexpr int BATTLE_GRID_SCREEN_X = 317;
constexpr int BATTLE_GRID_SCREEN_Y = 294;
constexpr int BATTLE_GRID_CELL_PIXELS = 40;

// Offset of the visible region inside the view, x then y; kept within
// 0 .. 480 - view_zoom x 480 / 100 and 0 .. 360 - view_zoom x 360 / 100.
extern int g_battle_camera_offset[2];

// Pictures of the shown battle; -1 while not loaded. The frame picture is the shared HUD
// picture hai02.
struct BattlePictures {
    int middle_band;    // 1024 x 564 capture of the field screen
    int backdrop;       // bhai02, 480 x 360
    int terrain_strip;  // 400 x 220, built from the battle's map cell
    int overlay;        // bhai03, 400 x 200 used
};
extern BattlePictures g_battle_pictures;

// Parts of draw_battle_scene.
void draw_battle_backdrop();
void draw_tint_box();
void apply_view_zoom();
// The momentum gauges and the reserve counts above the view.
void draw_side_gauges();

// The camera: clamps offset and view_zoom; follows the focus an art effect asked for; one
// (mode 1) or up to five (mode 0, a frame between) steps toward zoom z at offset (tx, ty).
void clamp_battle_camera();
void follow_camera_focus(int zoom, int focus);
void step_battle_camera(int zoom, int tx, int ty, int mode);

// The grid cursor: the cell after this frame's cursor keys (a move that would leave the
// grid or change rows is refused), and the cell under a left click (the given cell when the
// pointer is outside the grid; the view's zoom is not taken into account).
int move_grid_cursor(int cell);
int click_grid_cell(int cell);
