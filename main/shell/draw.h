// Drawing primitives shared by every screen: text and numbers, pictures with the
// program's blend kinds, filled boxes, clickable texts, and the fixed-size
// string-buffer helpers that build the texts. Every function draws on the current
// drawing screen and leaves the kit's blend mode at none (255) when it returns.
#pragma once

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

// ---- string buffers (Shift-JIS, zero-terminated)
// The helpers accept destination sizes 32, 64, 128 and 256 only; any other size leaves dst
// unchanged. A result longer than the destination is cut at a character boundary (a
// two-byte character is never split) so that it always fits with its terminator.
void concat_string(const char* suffix, char* dst, const char* base, int size);
void append_number(int n, char* dst, const char* base, int size);
void append_padded_number(int n, char* dst, const char* base);  // dst 128 bytes
void format_number_padded(int n, char* buf);                    // buf 32 bytes
void truncate_to_6_bytes(char* dst, const char* src);           // dst 256 bytes

// Shift-JIS helpers used by every text-composing function.
inline bool sjis_is_lead_byte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}
// Copies at most dst_size - 1 bytes of src (reading no more than src_max bytes of it, or up to
// its terminator) into dst and terminates it, cutting before a two-byte character that would
// not fit; a lead byte whose second byte is missing is not copied. Returns the number of
// bytes copied. dst may be src itself.
int copy_text_bounded(char* dst, int dst_size, const char* src, int src_max = 0x7fffffff);
