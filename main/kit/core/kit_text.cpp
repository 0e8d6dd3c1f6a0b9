// Fonts and Shift-JIS text: CP932 is turned into Unicode with iconv, glyphs come from
// SDL2_ttf with a Japanese font found through fontconfig, and every glyph is rendered
// once into a coverage mask that the rasteriser blends itself (the text box draws
// one call per character, so the cache carries the load).
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <iconv.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unordered_map>

#include "kit_core.h"

// Draws and measures Shift-JIS strings. each_char splits a string into characters and converts
// each to a code point, and glyph supplies its advance and mask. DrawStringToHandle blends the
// masks at a moving pen, while GetDrawStringWidthToHandle adds up the same advances, so the two
// agree. A font handle is just a size and a type; opened fonts are shared by size and glyphs by
// size, type and code point, so both outlive the handles. The font search, TTF start-up and font
// opening happen on first need, and kit_text_shutdown undoes the last two.
void kit_draw_coverage(int x, int y, int w, int h, const uint8_t* mask, int mask_stride, uint32_t colour);
void kit_text_shutdown();

namespace {

struct FontRecord {
    int size = 0;
    int type = 0;  // 0 plain, 2 anti-aliased
};

// The mask holds w * h coverage bytes with no padding between rows. It stays empty for spaces and
// when no font could be opened, and then only the advance counts.
struct GlyphRecord {
    int w = 0, h = 0;
    int advance = 0;
    std::vector<uint8_t> mask;
};

KitHandleTable<FontRecord> g_fonts;
// Empty until a usable font has been found. Callers test it for that.
std::string g_font_path;
bool g_font_searched = false;
bool g_ttf_ready = false;
// A null entry records that opening this size failed, so it is not tried again until shutdown
// clears the map.
std::map<int, TTF_Font*> g_ttf_by_size;
std::unordered_map<uint64_t, GlyphRecord> g_glyphs;  // (size, type, code point)
int g_entry_font = -1;

// Shift-JIS code (one byte, or lead << 8 | trail) to Unicode; 0 = not looked up yet.
std::vector<uint32_t> g_sjis_to_ucs;

// Converts between encodings, replacing bytes that cannot be converted. If iconv does not know the
// pair of encodings, the input comes back unchanged.
std::string convert(const char* from, const char* to, const char* in, size_t len) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in, len);
    std::string out;
    // Four output bytes per input byte covers the widest case here, a one-byte character becoming
    // UTF-32. The extra 8 keeps the buffer usable for empty input.
    out.resize(len * 4 + 8);
    char* src = const_cast<char*>(in);
    size_t src_left = len;
    char* dst = out.data();
    size_t dst_left = out.size();
    while (src_left > 0) {
        // iconv moves both pointers past what it has converted, so after an error src stands on
        // the offending byte and the loop can go on from there.
        size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG) break;
            // Invalid or incomplete sequence: write '?' and skip one byte.
            if (dst_left == 0) break;
            *dst++ = '?';
            --dst_left;
            ++src;
            --src_left;
        }
    }
    iconv_close(cd);
    // Trims the unused tail. Two input bytes get a 16-byte buffer; if 4 bytes are written, 12 are
    // left over and the result is 4 long.
    out.resize(out.size() - dst_left);
    return out;
}

uint32_t sjis_code_to_ucs(unsigned code) {
    // ASCII maps to itself and needs no table, so plain text never allocates it.
    if (code < 0x80) return code;
    // One slot for each 16-bit code, allocated on the first non-ASCII character. Code 0x82A0, for
    // example, ends up holding 0x3042.
    if (g_sjis_to_ucs.empty()) g_sjis_to_ucs.assign(65536, 0);
    uint32_t& slot = g_sjis_to_ucs[code];
    if (slot) return slot;
    char bytes[2];
    size_t len;
    if (code < 0x100) {
        bytes[0] = static_cast<char>(code);
        len = 1;
    } else {
        bytes[0] = static_cast<char>(code >> 8);
        bytes[1] = static_cast<char>(code & 0xFF);
        len = 2;
    }
    std::string u = convert("CP932", "UTF-32LE", bytes, len);
    uint32_t cp = '?';
    if (u.size() >= 4) std::memcpy(&cp, u.data(), 4);
    // Zero marks an empty slot, so a result of zero is stored as '?' to keep it from being looked
    // up again each time.
    slot = cp ? cp : '?';
    return slot;
}

void find_font_file() {
    if (g_font_searched) return;
    // Set before the work starts, so a failed search is not repeated for each new size.
    g_font_searched = true;
    if (!FcInit()) return;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("IPAGothic:lang=ja"));
    if (!pat) return;
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    FcPattern* match = FcFontMatch(nullptr, pat, &res);
    if (match) {
        FcChar8* file = nullptr;
        FcCharSet* cs = nullptr;
        // Accept the match only when it can draw kana: a Latin fallback would draw boxes.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetCharSet(match, FC_CHARSET, 0, &cs) == FcResultMatch && FcCharSetHasChar(cs, 0x3042))
            g_font_path = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
}

void close_fonts_at_exit();

// Returns the shared font for a size, opening it on first use, or null when there is none. The map
// keeps ownership, so callers must not close it.
TTF_Font* ttf_for_size(int size) {
    auto it = g_ttf_by_size.find(size);
    if (it != g_ttf_by_size.end()) return it->second;
    find_font_file();
    TTF_Font* f = nullptr;
    if (!g_font_path.empty()) {
        if (!g_ttf_ready) {
            g_ttf_ready = TTF_Init() == 0;
            // Opened fonts live until the program ends; close them then.
            static bool registered = false;
            // Registered once even though TTF can be started again after a shutdown. Exit handlers
            // run in reverse order of registration, so one registered after start-up closes the
            // fonts while the global maps still exist.
            if (!registered) std::atexit(close_fonts_at_exit);
            registered = true;
        }
        if (g_ttf_ready) f = TTF_OpenFont(g_font_path.c_str(), size);
    }
    g_ttf_by_size[size] = f;
    return f;
}

// Gives the cached glyph, rendering it on first request. The reference stays good while more
// glyphs are added, because unordered_map does not move its elements, but kit_text_shutdown ends
// it.
const GlyphRecord& glyph(const FontRecord& font, uint32_t cp) {
    // Packs the three parts into separate bit ranges: the code point in the low 32 bits, the type
    // from bit 32, the size from bit 40.
    uint64_t key = (static_cast<uint64_t>(font.size) << 40) | (static_cast<uint64_t>(font.type) << 32) | cp;
    auto it = g_glyphs.find(key);
    if (it != g_glyphs.end()) return it->second;
    GlyphRecord g;
    TTF_Font* f = ttf_for_size(font.size);
    if (!f) {
        // With no font, text still has a plausible width: ASCII and half-width katakana take half
        // the size, the rest all of it. At size 16 that is 8 and 16.
        g.advance = cp < 0x80 || (cp >= 0xFF61 && cp <= 0xFF9F) ? font.size / 2 : font.size;
        return g_glyphs.emplace(key, std::move(g)).first->second;
    }
    int minx, maxx, miny, maxy, adv = 0;
    if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) == 0) g.advance = adv;
    SDL_Surface* s = nullptr;
    // The ordinary and the full-width space have nothing to draw, so they keep an empty mask and
    // just their advance.
    if (cp != ' ' && cp != 0x3000) {
        SDL_Color white{255, 255, 255, 255};
        s = font.type == DX_FONTTYPE_NORMAL ? TTF_RenderGlyph32_Solid(f, cp, white)
                                            : TTF_RenderGlyph32_Blended(f, cp, white);
    }
    if (s) {
        g.w = s->w;
        g.h = s->h;
        g.mask.assign(static_cast<size_t>(g.w) * g.h, 0);
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y) {
            // Rows are stepped by pitch, since a surface row may be longer than its visible width.
            const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < s->w; ++x) {
                uint8_t a;
                if (s->format->BytesPerPixel == 1) {
                    // The solid renderer gives 8-bit pixels where 0 is background, so coverage is
                    // either none or full.
                    a = row[x] ? 255 : 0;
                } else {
                    uint32_t v;
                    // Copied rather than read through a cast pointer, which avoids alignment
                    // trouble. The alpha channel is the coverage.
                    std::memcpy(&v, row + x * 4, 4);
                    uint8_t r, gg, b;
                    SDL_GetRGBA(v, s->format, &r, &gg, &b, &a);
                }
                g.mask[static_cast<size_t>(y) * g.w + x] = a;
            }
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }
    return g_glyphs.emplace(key, std::move(g)).first->second;
}

// Walks Shift-JIS text, giving each character's Unicode code point.
template <typename F>
void each_char(const char* text, int length, F f) {
    const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
    size_t n = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
    size_t i = 0;
    while (i < n && s[i]) {
        int len = kit_sjis_char_len(s + i);
        if (len == 2 && i + 1 >= n) break;  // a lead byte cut off by the length
        unsigned code = len == 2 ? (static_cast<unsigned>(s[i]) << 8) | s[i + 1] : s[i];
        f(sjis_code_to_ucs(code));
        i += static_cast<size_t>(len);
    }
}

}  // namespace

// Null gives an empty string. An explicit length is converted in full, without stopping at a zero
// byte.
std::string kit_sjis_to_utf8(const char* sjis, int length) {
    if (!sjis) return {};
    size_t n = length < 0 ? std::strlen(sjis) : static_cast<size_t>(length);
    return convert("CP932", "UTF-8", sjis, n);
}

std::string kit_utf8_to_sjis(const std::string& utf8) {
    return convert("UTF-8", "CP932", utf8.data(), utf8.size());
}

bool kit_font_file_found() {
    find_font_file();
    return !g_font_path.empty();
}

int kit_entry_font() {
    // Checked on each call, so the entry font is made again after kit_text_reset or after someone
    // has deleted it.
    if (!g_fonts.get(g_entry_font))
        g_entry_font = CreateFontToHandle(nullptr, 16, 0, DX_FONTTYPE_ANTIALIASING);
    return g_entry_font;
}

// Invalidates the font handles but keeps opened fonts and glyphs, which do not depend on handles
// and can serve the next run.
void kit_text_reset() {
    g_fonts.clear();
    g_entry_font = -1;
}

namespace {
void close_fonts_at_exit() {
    // Fonts are closed before fontconfig is shut down. Clearing the flag afterwards lets a later
    // search start fontconfig again.
    kit_text_shutdown();
    if (g_font_searched) FcFini();
    g_font_searched = false;
}
}  // namespace

void kit_text_shutdown() {
    kit_text_reset();
    g_glyphs.clear();
    // Fonts must be closed before TTF_Quit, and the map is emptied so that no closed pointer can
    // be handed out later.
    for (auto& [size, f] : g_ttf_by_size)
        if (f) TTF_CloseFont(f);
    g_ttf_by_size.clear();
    if (g_ttf_ready) TTF_Quit();
    g_ttf_ready = false;
}

int CreateFontToHandle(const char* face, int size, int thickness, int font_type, int char_set, int edge_size,
                       int italic) {
    // A size outside 1 to 256 falls back to 16 instead of failing.
    if (size <= 0 || size > 256) size = 16;
    FontRecord f;
    f.size = size;
    f.type = font_type == DX_FONTTYPE_NORMAL ? DX_FONTTYPE_NORMAL : DX_FONTTYPE_ANTIALIASING;
    // Opens the font now so that the first draw does not have to. The result is ignored because a
    // handle is useful even without a font file: widths still work.
    ttf_for_size(size);
    return g_fonts.add(f);
}

int DeleteFontToHandle(int font) { return g_fonts.remove(font) ? 0 : -1; }

int DrawStringToHandle(int x, int y, const char* text, unsigned int colour, int font,
                       unsigned int edge_colour, int vertical) {
    FontRecord* f = g_fonts.get(font);
    if (!f || !text) return -1;
    FontRecord fr = *f;
    int pen = x;
    each_char(text, -1, [&](uint32_t cp) {
        const GlyphRecord& g = glyph(fr, cp);
        // Glyphs without a mask are not drawn but still move the pen, which is how spaces make a
        // gap.
        if (!g.mask.empty()) kit_draw_coverage(pen, y, g.w, g.h, g.mask.data(), g.w, colour);
        pen += g.advance;
    });
    return 0;
}

// Returns the width in pixels of the first length bytes, or -1 for a bad font or null text. With
// no font file, one ASCII letter and one kana at size 16 give 8 + 16 = 24.
int GetDrawStringWidthToHandle(const char* text, int length, int font) {
    FontRecord* f = g_fonts.get(font);
    if (!f || !text) return -1;
    FontRecord fr = *f;
    int w = 0;
    each_char(text, length, [&](uint32_t cp) { w += glyph(fr, cp).advance; });
    return w;
}
