// Drawing primitives shared by every screen: text and numbers, pictures with the
// program's blend kinds, filled boxes, clickable texts (the string-buffer helpers that
// build the texts are in shell/text_buffers.h). Every function draws on the current
// drawing screen and leaves the kit's blend mode at none (255) when it returns.
#pragma once

#include "shell/text_buffers.h"

// Blend kinds of the picture functions (the kit's own modes are used by draw_filled_box).
constexpr int BLEND_KIND_NONE = 0;  // 0 and 1: no blending
constexpr int BLEND_KIND_NONE_ALT = 1;
constexpr int BLEND_KIND_TRANS = 2;        // no blending, black transparent
constexpr int BLEND_KIND_ALPHA = 3;        // alpha
constexpr int BLEND_KIND_ALPHA_TRANS = 4;  // alpha, black transparent
constexpr int BLEND_KIND_ADD = 5;
constexpr int BLEND_KIND_SUB = 6;

// Off-screen limits: positions beyond these are not drawn.
constexpr int DRAW_LIMIT_X = 1120;
constexpr int DRAW_LIMIT_Y = 864;
constexpr int DRAW_LIMIT_ROTATED_X = 1344;
constexpr int DRAW_LIMIT_ROTATED_Y = 1088;

// ---- text and numbers
void draw_text(int x, int y, const char* text, int r, int g, int b, int font);
void draw_number_at(int n, int x, int y, int r, int g, int b, int font);
int draw_number(int n, int font, int x, int y, int r, int g, int b);  // returns 0
// Width of one full-width character ("あ") in the font: the unit of the text layouts.
int full_width_char_width(int font);

// ---- pictures
void draw_graph_rect(int alpha, int blend, int x, int y, int src_x, int src_y, int w, int h, int handle,
                     int turn);
void draw_graph_rect_scaled(int alpha, int blend, int x, int y, int src_x, int src_y, int src_w, int src_h,
                            int handle, int w, int h, int flip, int centred);
void draw_graph_scaled(int alpha, int blend, int x, int y, int handle, int w, int h, int flip, int centred);
void draw_graph_rotated(int angle, int blend, int alpha, int x, int y, int handle, int turn, int w_percent,
                        int h_percent, int anchor);
// Filled box (x, y)-(x + w, y + h); blend is the kit's mode (0 none, 1 alpha, 2 add,
// 3 subtract, 4 multiply); colour is a kit colour value (GetColor).
void draw_filled_box(int alpha, int blend, int x, int y, int w, int h, unsigned int colour);

// ---- clickable texts
// Styles: 0 solid underline, 2 dotted underline, 1 greyed (never hovered), other plain.
int draw_text_link(int x, int y, const char* text, int r, int g, int b, int font, int style);
int draw_text_button(int x, int y, const char* text, int plain, int index, int hover_index);
