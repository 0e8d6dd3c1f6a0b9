// The appearance editor: the pictures, sizes and colours of a character's sprite.
#pragma once

// The modal appearance editor on the character; every change is written into the
// character's tables at once and rebuilds its sprites.
void edit_appearance(int character);

// Cursor positions of the editor: 0 .. 7 the items of the left column ("頭絵" .. "自動設定"),
// then for colour row r (0 .. 12) 20 + r red, 40 + r green, 60 + r blue, 80 + r "ラン",
// 100 + r "初期".
constexpr int APPEARANCE_COLOUR_ROWS = 13;
// The g_sprite_colours slot edited by colour row r.
int appearance_colour_slot(int row);
// The cursor after a step of -1, +1, -20 or +20, with the editor's wraps.
int move_appearance_cursor(int cursor, int step);

// Draws a 116 x 116 window at x, y (window alpha `alpha`, -1 the default) with the
// character's standing picture in the middle at twice its portrait scale; the window stays
// empty while the character has no appearance or no built sprite.
void draw_portrait_window(int alpha, int x, int y, int character);

// The pictures the head, body and eye menus offer, in menu order.
constexpr int HEAD_PICTURE_COUNT = 18;
constexpr int BODY_PICTURE_COUNT = 21;
constexpr int EYE_PICTURE_COUNT = 22;
extern const int HEAD_PICTURES[HEAD_PICTURE_COUNT];
extern const int BODY_PICTURES[BODY_PICTURE_COUNT];
extern const int EYE_PICTURES[EYE_PICTURE_COUNT];
