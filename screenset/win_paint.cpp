// The painter of screenset's window layer: a plain grey look with 3D edges for the window
// frame, group boxes, radio buttons, push buttons and message boxes, drawn into 32-bit SDL
// surfaces so that the SDL back end and the headless one show the same pixels. Text is
// Shift-JIS, turned into UTF-8 with iconv at this edge and rendered with SDL2_ttf in a
// Japanese font found through fontconfig.
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "win_layer_internal.h"

namespace screenset {

namespace {

// Size handed to TTF_OpenFont. It also drives the estimates in text_width and text_height, so
// layouts stay usable when no font could be opened.
constexpr int FONT_SIZE = 12;

// Colours are 0xRRGGBB, the same form as BrushRecord::colour; map() turns them into a surface's
// pixel format.
constexpr uint32_t COLOUR_FACE = 0xC0C0C0;
constexpr uint32_t COLOUR_LIGHT = 0xDFDFDF;
constexpr uint32_t COLOUR_HIGHLIGHT = 0xFFFFFF;
constexpr uint32_t COLOUR_SHADOW = 0x808080;
constexpr uint32_t COLOUR_DARK = 0x000000;
constexpr uint32_t COLOUR_TEXT = 0x000000;
constexpr uint32_t COLOUR_CAPTION_LEFT = 0x000080;
constexpr uint32_t COLOUR_CAPTION_RIGHT = 0x1084D0;
constexpr uint32_t COLOUR_CAPTION_TEXT = 0xFFFFFF;

constexpr int RADIO_SIZE = 12;
constexpr int RADIO_TEXT_GAP = 5;
constexpr int GROUP_TEXT_INDENT = 8;
constexpr int CLOSE_BOX_W = 16;
constexpr int CLOSE_BOX_H = 14;
constexpr int BOX_MARGIN = 24;
constexpr int BOX_TEXT_TOP = 20;
constexpr int BOX_GAP = 18;
constexpr int BOX_BOTTOM = 12;
constexpr int OK_W = 75;
constexpr int OK_H = 23;

// The font is opened on first use and kept until close_painter_font. g_font_tried remembers a
// failed attempt too, and g_ttf_started records whether there is a TTF_Init to undo.
TTF_Font* g_font = nullptr;
bool g_font_tried = false;
bool g_ttf_started = false;

// The Japanese font file, through fontconfig; empty when none can draw kana.
std::string find_font_file() {
    std::string path;
    if (!FcInit()) return path;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("IPAGothic:lang=ja"));
    if (!pattern) return path;
    // Both substitutions have to run before FcFontMatch, which expects a pattern completed with
    // the configured rules and the defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match) {
        FcChar8* file = nullptr;
        FcCharSet* chars = nullptr;
        // FcFontMatch returns the closest font it has, which need not be Japanese, so the file is
        // accepted only if its character set holds a kana.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
            FcCharSetHasChar(chars, 0x3042))
            path = reinterpret_cast<const char*>(file);
        // The file name and character set belong to the match; the path was copied into a
        // std::string above, so it outlives this call.
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}

// Returns the shared font, or nullptr when there is none. After one failure the search through
// fontconfig is not repeated for each text drawn; only close_painter_font allows another attempt.
TTF_Font* font() {
    if (g_font || g_font_tried) return g_font;
    g_font_tried = true;
    const std::string path = find_font_file();
    if (path.empty()) return nullptr;
    if (!g_ttf_started) g_ttf_started = TTF_Init() == 0;
    if (g_ttf_started) g_font = TTF_OpenFont(path.c_str(), FONT_SIZE);
    return g_font;
}

int text_height() {
    TTF_Font* f = font();
    return f ? TTF_FontHeight(f) : FONT_SIZE + 2;
}

// Width in pixels of a Shift-JIS text. Without a font, or if measuring fails, it counts half of
// FONT_SIZE per byte: three two-byte characters give 6 * 12 / 2 = 36, so a two-byte character is
// as wide as two one-byte ones.
int text_width(const char* sjis) {
    const std::string utf8 = sjis_to_utf8(sjis);
    TTF_Font* f = font();
    int w = 0, h = 0;
    if (f && !utf8.empty() && TTF_SizeUTF8(f, utf8.c_str(), &w, &h) == 0) return w;
    return static_cast<int>(std::strlen(sjis)) * FONT_SIZE / 2;
}

// SDL_MapRGB sets full alpha in a format that has an alpha channel, which keeps the pictures
// opaque.
uint32_t map(SDL_Surface* s, uint32_t rgb) {
    return SDL_MapRGB(s->format, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// All lines, edges and single pixels end up here. An empty or negative size draws nothing, so
// callers may shrink a small rectangle without checking it; SDL_FillRect cuts off what lies
// outside the surface's clip rectangle.
void fill(SDL_Surface* s, int x, int y, int w, int h, uint32_t rgb) {
    if (w <= 0 || h <= 0) return;
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(s, &r, map(s, rgb));
}

void hline(SDL_Surface* s, int x, int y, int w, uint32_t rgb) { fill(s, x, y, w, 1, rgb); }
void vline(SDL_Surface* s, int x, int y, int h, uint32_t rgb) { fill(s, x, y, 1, h, rgb); }

void put_pixel(SDL_Surface* s, int x, int y, uint32_t rgb) { fill(s, x, y, 1, 1, rgb); }

// A rectangle's outline: top and left in one colour, bottom and right in another.
void edge(SDL_Surface* s, int x, int y, int w, int h, uint32_t top_left, uint32_t bottom_right) {
    if (w <= 0 || h <= 0) return;
    // The top and left lines stop one pixel short, so the top-right and bottom-left corners take
    // the bottom_right colour.
    hline(s, x, y, w - 1, top_left);
    vline(s, x, y, h - 1, top_left);
    hline(s, x, y + h - 1, w, bottom_right);
    vline(s, x + w - 1, y, h, bottom_right);
}

// A raised block (button face, window frame): two edges, outer and inner.
void raised(SDL_Surface* s, int x, int y, int w, int h) {
    // Only the two outlines are drawn; the inside keeps its pixels, so callers fill the face
    // first.
    edge(s, x, y, w, h, COLOUR_LIGHT, COLOUR_DARK);
    edge(s, x + 1, y + 1, w - 2, h - 2, COLOUR_HIGHLIGHT, COLOUR_SHADOW);
}

// Draws UTF-8-converted Shift-JIS text with its top-left at (x, y), clipped to `clip`.
void draw_text(SDL_Surface* s, int x, int y, const char* sjis, uint32_t rgb, const SDL_Rect* clip = nullptr) {
    TTF_Font* f = font();
    const std::string utf8 = sjis_to_utf8(sjis);
    if (!f || utf8.empty()) return;
    SDL_Color c{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>((rgb >> 8) & 0xFF),
                static_cast<Uint8>(rgb & 0xFF), 255};
    // The blended rendering carries its smoothing in the alpha channel, so the blit mixes the
    // glyphs with whatever is already painted; backgrounds must be drawn before text.
    SDL_Surface* t = TTF_RenderUTF8_Blended(f, utf8.c_str(), c);
    if (!t) return;
    SDL_SetClipRect(s, clip);
    SDL_Rect at{x, y, t->w, t->h};
    SDL_BlitSurface(t, nullptr, s, &at);
    // Lifts the clip again; it belongs to the surface and would otherwise cut every later fill and
    // blit on it.
    SDL_SetClipRect(s, nullptr);
    SDL_FreeSurface(t);
}

// The top line of the frame runs through the middle of the caption, so the frame starts half a
// text height down and is that much shorter. With a height of 40 and text 12 high, it starts at y
// + 6 and its highlight ends at y + 39, the control's last row. The inside is not filled, so
// controls painted earlier within the box stay visible.
void paint_group_box(SDL_Surface* s, HWND c, int x, int y) {
    const int th = text_height();
    const int line_y = y + th / 2;
    const int h = c->h - th / 2;
    // An etched frame: a shadow line with a highlight line beside it.
    edge(s, x + 1, line_y + 1, c->w - 1, h - 1, COLOUR_HIGHLIGHT, COLOUR_HIGHLIGHT);
    // Drawn after the highlight so that the shadow wins where the two outlines cross. Each is one
    // pixel smaller than the frame area, which leaves room for the offset between them.
    edge(s, x, line_y, c->w - 1, h - 1, COLOUR_SHADOW, COLOUR_SHADOW);
    if (!c->text.empty()) {
        const int tw = text_width(c->text.c_str());
        const uint32_t back =
            c->parent && c->parent->background ? c->parent->background->colour : COLOUR_FACE;
        // Breaks the frame line behind the caption, with two pixels to spare on each side, using
        // the parent's background so the gap blends in.
        fill(s, x + GROUP_TEXT_INDENT - 2, y, tw + 4, th, back);
        SDL_Rect clip{x, y, c->w, c->h};
        draw_text(s, x + GROUP_TEXT_INDENT, y, c->text.c_str(), COLOUR_TEXT, &clip);
    }
}

// The round radio mark: a sunken ring (shadow and dark on the upper left, highlight and
// light on the lower right) around a white well, with a dot when checked.
void paint_radio(SDL_Surface* s, HWND c, int x, int y) {
    const int bx = x;
    const int by = y + (c->h - RADIO_SIZE) / 2;
    // The centre of 12 pixels numbered 0 to 11 is 5.5, between two pixels, which keeps the mark
    // symmetrical.
    const double centre = (RADIO_SIZE - 1) / 2.0;
    for (int py = 0; py < RADIO_SIZE; ++py) {
        for (int px = 0; px < RADIO_SIZE; ++px) {
            const double dx = px - centre, dy = py - centre;
            const double r = std::sqrt(dx * dx + dy * dy);
            const bool upper_left = dx + dy < 0;
            uint32_t colour;
            // Pixels outside the circle are left alone, so the background shows at the corners. In
            // row 5, column 0 is about 5.5 from the centre and falls in the outer ring, column 1
            // (about 4.5) in the inner ring, and column 2 (about 3.5) in the well. The dot, with r
            // up to 2, is a 4 by 4 block without its corners.
            if (r > RADIO_SIZE / 2.0) continue;
            if (r > RADIO_SIZE / 2.0 - 1.0)
                colour = upper_left ? COLOUR_SHADOW : COLOUR_HIGHLIGHT;
            else if (r > RADIO_SIZE / 2.0 - 2.0)
                colour = upper_left ? COLOUR_DARK : COLOUR_LIGHT;
            else if (c->check == BST_CHECKED && r <= 2.0)
                colour = COLOUR_DARK;
            else
                colour = c->pressed ? COLOUR_FACE : COLOUR_HIGHLIGHT;
            put_pixel(s, bx + px, by + py, colour);
        }
    }
    const int th = text_height();
    SDL_Rect clip{x, y, c->w, c->h};
    draw_text(s, x + RADIO_SIZE + RADIO_TEXT_GAP, y + (c->h - th) / 2, c->text.c_str(), COLOUR_TEXT, &clip);
}

// Used for button controls and for the OK button of message boxes, hence plain values rather than
// a window record.
void paint_push_button(SDL_Surface* s, int x, int y, int w, int h, const char* text, bool is_default,
                       bool pressed) {
    fill(s, x, y, w, h, COLOUR_FACE);
    if (is_default) {
        edge(s, x, y, w, h, COLOUR_DARK, COLOUR_DARK);
        // The black outline of a default button takes one pixel on each side; the edges, the text
        // and its clip then work on the smaller rectangle.
        ++x, ++y, w -= 2, h -= 2;
    }
    if (pressed)
        edge(s, x, y, w, h, COLOUR_SHADOW, COLOUR_SHADOW);
    else
        raised(s, x, y, w, h);
    // A pressed button moves its text one pixel right and down, to go with the flat shadow edge
    // that replaces the raised one.
    const int shift = pressed ? 1 : 0;
    const int tw = text_width(text);
    const int th = text_height();
    // A text wider than the button gets a negative centring offset; the clip keeps it off the
    // edges.
    SDL_Rect clip{x + 2, y + 2, w - 4, h - 4};
    draw_text(s, x + (w - tw) / 2 + shift, y + (h - th) / 2 + shift, text, COLOUR_TEXT, &clip);
}

// Picks the look from the low style bits alone. The control's coordinates are used unchanged,
// because the target's origin is the parent's client origin. Types not listed draw nothing.
void paint_control(SDL_Surface* s, HWND c) {
    switch (c->style & BS_TYPEMASK) {
        case BS_GROUPBOX: paint_group_box(s, c, c->x, c->y); break;
        case BS_AUTORADIOBUTTON: paint_radio(s, c, c->x, c->y); break;
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
            paint_push_button(s, c->x, c->y, c->w, c->h, c->text.c_str(),
                              (c->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON, c->pressed);
            break;
        default: break;
    }
}

// The frame around a client area of a picture of the given outer size: raised border,
// caption bar with the title on the left and the close box on the right.
void paint_frame(SDL_Surface* s, const char* title) {
    const int w = s->w, h = s->h;
    fill(s, 0, 0, w, h, COLOUR_FACE);
    raised(s, 0, 0, w, h);
    const int cx = FRAME_BORDER, cy = FRAME_BORDER;
    const int cw = w - 2 * FRAME_BORDER, ch = CAPTION_HEIGHT - 2;
    for (int i = 0; i < cw; ++i) {
        // A horizontal blend from the left caption colour to the right one.
        const auto mix = [&](int shift) {
            const int a = (COLOUR_CAPTION_LEFT >> shift) & 0xFF, b = (COLOUR_CAPTION_RIGHT >> shift) & 0xFF;
            // Dividing by cw - 1 lets the last column reach the right-hand colour exactly, and the
            // check avoids a division by zero at width 1. For blue, from 128 to 208 over 101
            // columns, column 50 gets 128 + 80 * 50 / 100 = 168.
            return static_cast<uint32_t>(a + (b - a) * i / (cw > 1 ? cw - 1 : 1));
        };
        vline(s, cx + i, cy, ch, (mix(16) << 16) | (mix(8) << 8) | mix(0));
    }
    // Ends the title four pixels before the close box, which itself sits two pixels from the right
    // end of the caption.
    SDL_Rect clip{cx, cy, cw - CLOSE_BOX_W - 6, ch};
    draw_text(s, cx + 4, cy + (ch - text_height()) / 2, title, COLOUR_CAPTION_TEXT, &clip);
    // The close box with its cross.
    const int bx = cx + cw - CLOSE_BOX_W - 2, by = cy + (ch - CLOSE_BOX_H) / 2;
    fill(s, bx, by, CLOSE_BOX_W, CLOSE_BOX_H, COLOUR_FACE);
    raised(s, bx, by, CLOSE_BOX_W, CLOSE_BOX_H);
    // Two diagonals, each two pixels thick across, over columns 5 to 11 and rows 4 to 9 of the
    // box.
    for (int i = 0; i < 6; ++i) {
        const int px = bx + 5 + i, top = by + 4 + i, bottom = by + 9 - i;
        put_pixel(s, px, top, COLOUR_DARK);
        put_pixel(s, px, bottom, COLOUR_DARK);
        put_pixel(s, px + 1, top, COLOUR_DARK);
        put_pixel(s, px + 1, bottom, COLOUR_DARK);
    }
}

}  // namespace

// An empty or null text gives an empty string. If the converter cannot be opened, the bytes come
// back unconverted.
std::string sjis_to_utf8(const char* sjis) {
    if (!sjis || !*sjis) return {};
    const size_t len = std::strlen(sjis);
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(sjis, len);
    // Three bytes of output per input byte are enough: a one-byte half-width katakana becomes
    // three bytes in UTF-8, and a two-byte character needs no more than three in all.
    std::string out(len * 3 + 4, '\0');
    char* src = const_cast<char*>(sjis);
    size_t src_left = len;
    char* dst = out.data();
    size_t dst_left = out.size();
    while (src_left > 0) {
        // iconv advances the pointers and counts as it goes, and on an error leaves src at the
        // offending sequence. The loop can therefore replace one byte and carry on from there; a
        // lead byte cut off at the end of the text becomes a single '?'.
        if (iconv(cd, &src, &src_left, &dst, &dst_left) != static_cast<size_t>(-1)) break;
        if (errno == E2BIG || dst_left == 0) break;
        // An invalid or cut sequence: one '?' for its first byte.
        *dst++ = '?';
        --dst_left;
        ++src;
        --src_left;
    }
    iconv_close(cd);
    // Drops the unused tail, since dst_left counts the bytes never written.
    out.resize(out.size() - dst_left);
    return out;
}

// The font must be closed before TTF_Quit ends the library. Clearing g_font_tried lets the next
// font() call search again, even after an earlier failure.
void close_painter_font() {
    if (g_font) TTF_CloseFont(g_font);
    g_font = nullptr;
    g_font_tried = false;
    if (g_ttf_started) TTF_Quit();
    g_ttf_started = false;
}

// Sizes below 1 are raised to 1, so a window with an empty client area still gets a surface.
// Returns nullptr if SDL cannot create it; otherwise the caller frees it.
SDL_Surface* new_picture(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width > 0 ? width : 1, height > 0 ? height : 1, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (s) fill(s, 0, 0, s->w, s->h, COLOUR_FACE);
    return s;
}

void paint_client(HWND top, SDL_Surface* target) {
    if (!target) return;
    const uint32_t back = top && top->background ? top->background->colour : COLOUR_HIGHLIGHT;
    fill(target, 0, 0, target->w, target->h, back);
    if (!top) return;
    // Children are painted in creation order, so a later one covers an earlier one where they
    // overlap. Destroyed and hidden ones are skipped.
    for (HWND c : top->children)
        if (c->alive && (c->style & WS_VISIBLE)) paint_control(target, c);
}

// The client area is painted on a surface of its own and then copied in at (4, 24), so a control
// reaching past the client area is cut off instead of covering the frame. A 200 by 100 client
// gives a 208 by 128 picture. The caller frees the result; nullptr means a surface could not be
// made.
SDL_Surface* paint_window_picture(HWND top) {
    SDL_Surface* s = new_picture(top->client_w + NONCLIENT_W, top->client_h + NONCLIENT_H);
    SDL_Surface* client = new_picture(top->client_w, top->client_h);
    if (!s || !client) {
        // SDL_FreeSurface accepts nullptr, so whichever of the two was created is released.
        SDL_FreeSurface(s);
        SDL_FreeSurface(client);
        return nullptr;
    }
    paint_frame(s, top->text.c_str());
    paint_client(top, client);
    SDL_Rect at{FRAME_BORDER, FRAME_BORDER + CAPTION_HEIGHT, client->w, client->h};
    SDL_BlitSurface(client, nullptr, s, &at);
    SDL_FreeSurface(client);
    return s;
}

// Stacks the text and the OK button from the top down, and keeps the box wide enough for the
// button when the text is short. A text 100 wide and 12 high gives a client width of 148, OK at
// (36, 50) and a client height of 50 + 23 + 12 = 85.
MessageBoxLayout layout_message_box(const char* text) {
    MessageBoxLayout l;
    const int tw = text_width(text);
    const int th = text_height();
    l.client_w = std::max(tw + 2 * BOX_MARGIN, OK_W + 2 * BOX_MARGIN);
    l.text = SDL_Rect{BOX_MARGIN, BOX_TEXT_TOP, tw, th};
    l.ok = SDL_Rect{(l.client_w - OK_W) / 2, BOX_TEXT_TOP + th + BOX_GAP, OK_W, OK_H};
    l.client_h = l.ok.y + OK_H + BOX_BOTTOM;
    return l;
}

// The layout has to come from layout_message_box for the same text, as the text is drawn without a
// clip of its own.
void paint_message_box(SDL_Surface* target, const MessageBoxLayout& layout, const char* text,
                       bool ok_pressed) {
    fill(target, 0, 0, target->w, target->h, COLOUR_FACE);
    draw_text(target, layout.text.x, layout.text.y, text, COLOUR_TEXT);
    paint_push_button(target, layout.ok.x, layout.ok.y, layout.ok.w, layout.ok.h, "OK", true, ok_pressed);
}

// Built like paint_window_picture, with the OK button always shown released. The caller frees the
// surface, and nullptr is returned if either one cannot be created.
SDL_Surface* paint_message_box_picture(const MessageBoxLayout& layout, const char* text,
                                       const char* caption) {
    SDL_Surface* s = new_picture(layout.client_w + NONCLIENT_W, layout.client_h + NONCLIENT_H);
    SDL_Surface* client = new_picture(layout.client_w, layout.client_h);
    if (!s || !client) {
        SDL_FreeSurface(s);
        SDL_FreeSurface(client);
        return nullptr;
    }
    paint_frame(s, caption);
    paint_message_box(client, layout, text, false);
    SDL_Rect at{FRAME_BORDER, FRAME_BORDER + CAPTION_HEIGHT, client->w, client->h};
    SDL_BlitSurface(client, nullptr, s, &at);
    SDL_FreeSurface(client);
    return s;
}

}  // namespace screenset
