// Placeholder pictures: every picture the game loads, at the size the drawing code cuts
// from, in plain shapes and colours. Pure black is the transparent colour, so every pixel
// meant to show is at least (1, 1, 1).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files.h"
#include "shell/run_state.h"
#include "shell/vocabulary.h"
#include "state/items.h"

namespace world_writer {

inline constexpr Rgb BLACK = {0, 0, 0};
inline constexpr Rgb WHITE = {250, 250, 250};

// ---------------------------------------------------------------- a tiny pixel font
// 3 x 5 glyphs for digits and 5 x 7 capitals for the title; '#' marks a lit pixel.
inline const char* const DIGIT_GLYPHS[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"},
    {"###", "..#", "###", "#..", "###"}, {"###", "..#", "###", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."},
    {"###", "#.#", "###", "#.#", "###"}, {"###", "#.#", "###", "..#", "###"},
};

inline const char* capital_glyph(char c, int row) {
    static const char* const V[7] = {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."};
    static const char* const E[7] = {"#####", "#....", "#....", "####.", "#....", "#....", "#####"};
    static const char* const L[7] = {"#....", "#....", "#....", "#....", "#....", "#....", "#####"};
    static const char* const M[7] = {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"};
    static const char* const O[7] = {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."};
    static const char* const R[7] = {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"};
    static const char* const A[7] = {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"};
    static const char* const S[7] = {".####", "#....", "#....", ".###.", "....#", "....#", "####."};
    static const char* const T[7] = {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."};
    static const char* const P[7] = {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."};
    static const char* const K[7] = {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"};
    static const char* const Y[7] = {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."};
    static const char* const N[7] = {"#...#", "##..#", "#.#.#", "#.#.#", "#..##", "#...#", "#...#"};
    static const char* const BLANK[7] = {".....", ".....", ".....", ".....", ".....", ".....", "....."};
    switch (c) {
        case 'V': return V[row];
        case 'E': return E[row];
        case 'L': return L[row];
        case 'M': return M[row];
        case 'O': return O[row];
        case 'R': return R[row];
        case 'A': return A[row];
        case 'S': return S[row];
        case 'T': return T[row];
        case 'P': return P[row];
        case 'K': return K[row];
        case 'Y': return Y[row];
        case 'N': return N[row];
        default: return BLANK[row];
    }
}

inline void draw_digits(Picture& p, int x, int y, int number, int scale, Rgb c) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", number);
    for (int i = 0; text[i] != '\0'; ++i) {
        const int d = text[i] - '0';
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (DIGIT_GLYPHS[d][row][col] == '#')
                    p.box(x + (i * 4 + col) * scale, y + row * scale, scale, scale, c);
    }
}

inline void draw_capitals(Picture& p, int x, int y, const char* text, int scale, Rgb c) {
    for (int i = 0; text[i] != '\0'; ++i)
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col)
                if (capital_glyph(text[i], row)[col] == '#')
                    p.box(x + (i * 6 + col) * scale, y + row * scale, scale, scale, c);
}

inline Rgb shade(Rgb c, int percent) {
    auto f = [percent](int v) {
        int r = v * percent / 100;
        return uint8_t(r < 1 ? 1 : (r > 255 ? 255 : r));
    };
    return {f(c.r), f(c.g), f(c.b)};
}

// A colour of its own for every number, never black.
inline Rgb hue_of(int n) {
    static const Rgb HUES[12] = {{220, 60, 60},   {60, 180, 60},  {70, 90, 220},  {220, 200, 60},
                                 {200, 80, 200},  {60, 200, 200}, {230, 140, 40}, {140, 90, 50},
                                 {150, 150, 160}, {120, 200, 90}, {90, 60, 160},  {240, 170, 170}};
    return HUES[n % 12];
}

// ---------------------------------------------------------------- window skins and HUD
inline void write_hud_pictures(const std::string& gdata) {
    {  // screen frame: dark blue with lighter strips where the map screens cut their bands
        Picture p(1024, 768, {20, 30, 70});
        p.box(0, 0, 1024, 106, {50, 70, 120});
        p.box(0, 630, 1024, 138, {50, 70, 120});
        p.box(0, 102, 1024, 4, {160, 170, 200});
        p.box(0, 630, 1024, 4, {160, 170, 200});
        write_bmp24(gdata + "/hai02.bmp", p);
    }
    {
        Picture p(400, 16, {110, 90, 60});
        p.box(0, 0, 400, 2, {170, 150, 110});
        write_bmp24(gdata + "/hai00.bmp", p);
    }
    for (int i = 0; i < 2; ++i) {
        Picture p(100, 100, {90, 100, 130});
        p.frame(0, 0, 100, 100, 4, {200, 200, 220});
        char name[32];
        std::snprintf(name, sizeof name, "/wind%02d.bmp", i);
        write_bmp24(gdata + name, p);
    }
    {  // speech balloon frame: 19-pixel corners and edges
        Picture p(100, 100, {245, 245, 235});
        p.frame(0, 0, 100, 100, 3, {60, 60, 70});
        write_bmp24(gdata + "/fwind00.bmp", p);
        Picture whole(100, 100, BLACK);
        whole.disc(50, 50, 49, {60, 60, 70});
        whole.disc(50, 50, 46, {245, 245, 235});
        write_bmp24(gdata + "/fwind01.bmp", whole);
        write_bmp24(gdata + "/fwind02.bmp", whole);
    }
    for (int i = 0; i < 2; ++i) {  // 14-pixel view frames, no centre
        Picture p(75, 75, BLACK);
        Rgb c = i == 0 ? Rgb{190, 190, 210} : Rgb{150, 170, 200};
        p.frame(0, 0, 75, 75, 14, shade(c, 60));
        p.frame(3, 3, 69, 69, 8, c);
        char name[32];
        std::snprintf(name, sizeof name, "/wind%02d.bmp", 2 + i);
        write_bmp24(gdata + name, p);
    }
    {  // bar: caps and a middle with a vertical gradient
        Picture p(100, 100, BLACK);
        for (int y = 0; y < 100; ++y) p.box(0, y, 100, 1, shade({230, 230, 240}, 60 + 40 * (100 - y) / 100));
        p.frame(0, 0, 100, 100, 2, {250, 250, 255});
        write_bmp24(gdata + "/wind04.bmp", p);
    }
    {  // window fill
        Picture p(64, 64, BLACK);
        for (int y = 0; y < 64; ++y) p.box(0, y, 64, 1, shade({120, 130, 170}, 70 + y / 2));
        write_bmp24(gdata + "/wind05.bmp", p);
    }
    {  // window border: 15-pixel corners, 5-pixel edges
        Picture p(102, 67, BLACK);
        p.frame(0, 0, 102, 67, 5, {210, 210, 225});
        p.frame(1, 1, 100, 65, 1, {250, 250, 255});
        for (int cx : {0, 87})
            for (int cy : {0, 52}) p.frame(cx, cy, 15, 15, 3, {240, 220, 150});
        write_bmp24(gdata + "/wind06.bmp", p);
    }
    {  // panel: 5-pixel border, centre fill
        Picture p(100, 100, {80, 90, 120});
        p.frame(0, 0, 100, 100, 5, {200, 200, 220});
        write_bmp24(gdata + "/wind07.bmp", p);
    }
    {  // quantity entry arrows at (44,0) up and (66,0) down
        Picture p(88, 12, BLACK);
        p.box(0, 0, 44, 12, {90, 100, 130});
        for (int y = 0; y < 12; ++y) {
            int half = y * 10 / 12;
            p.box(44 + 11 - half, y, half * 2 + 1, 1, WHITE);
            p.box(66 + 11 - (10 - half), y, (10 - half) * 2 + 1, 1, WHITE);
        }
        write_bmp24(gdata + "/bar00.bmp", p);
    }
    {
        Picture fill(20, 20, {230, 230, 230});
        write_bmp24(gdata + "/gege00.bmp", fill);
        Picture frame(20, 20, BLACK);
        frame.frame(0, 0, 20, 20, 3, {220, 220, 230});
        write_bmp24(gdata + "/gege01.bmp", frame);
        Picture fill2(20, 20, {200, 220, 250});
        fill2.box(0, 0, 20, 6, {240, 245, 255});
        write_bmp24(gdata + "/gege02.bmp", fill2);
        Picture banner(160, 50, BLACK);
        banner.box(0, 0, 100, 50, {140, 40, 40});
        banner.box(0, 4, 100, 42, {190, 60, 60});
        banner.box(111, 0, 49, 50, {140, 40, 40});
        for (int y = 0; y < 50; ++y) banner.box(111, y, 49 - (y < 25 ? 25 - y : y - 24), 1, {190, 60, 60});
        write_bmp24(gdata + "/gege03.bmp", banner);
    }
    {  // three flag frames
        Picture p(32, 96, BLACK);
        for (int f = 0; f < 3; ++f) {
            p.box(6, f * 32 + 2, 3, 28, {200, 180, 120});
            p.box(9, f * 32 + 3 + f, 18, 12, {240, 240, 240});
        }
        write_bmp24(gdata + "/hata00.bmp", p);
    }
    for (int i = 0; i < 2; ++i) {
        Picture p(48, 48, BLACK);
        p.box(6, 28, 36, 10, {140, 90, 50});
        p.box(10, 38, 28, 4, {110, 70, 40});
        p.box(22 + i * 2, 8, 3, 20, {200, 180, 120});
        p.box(12 + i * 8, 10, 10, 14, {240, 240, 230});
        char name[32];
        std::snprintf(name, sizeof name, "/hune%02d.bmp", i);
        write_bmp24(gdata + name, p);
    }
    for (int i = 0; i < DIGIT_PICTURE_COUNT; ++i) {
        // The floating numbers set their digits 7 to 11 pixels apart: narrow 6 x 10 glyphs.
        Picture p(i <= 9 ? 8 : 16, i <= 9 ? 12 : 20, BLACK);
        if (i <= 9) {
            draw_digits(p, 1, 1, i, 2, WHITE);
        } else if (i == 10) {  // miss sign: a cross
            for (int k = 0; k < 14; ++k) {
                p.box(1 + k, 3 + k, 2, 2, WHITE);
                p.box(14 - k, 3 + k, 2, 2, WHITE);
            }
        } else {  // chain label and spare signs: a framed bar
            p.frame(0, 4, 16, 12, 2, {250, 220, 120});
        }
        char name[32];
        std::snprintf(name, sizeof name, "/suzi%02d.bmp", i);
        write_bmp24(gdata + name, p);
    }
    {
        Picture e0(32, 32, BLACK);
        e0.frame(0, 0, 32, 32, 2, WHITE);
        write_bmp24(gdata + "/etc00.bmp", e0);
        Picture arrow(16, 16, BLACK);  // a downward arrow
        for (int y = 0; y < 8; ++y) arrow.box(6, y, 4, 1, {250, 230, 90});
        for (int y = 8; y < 16; ++y) arrow.box(y - 8, y, 16 - 2 * (y - 8), 1, {250, 230, 90});
        write_bmp24(gdata + "/etc01.bmp", arrow);
        Picture pointer(32, 32, BLACK);
        pointer.frame(0, 0, 32, 32, 3, {250, 250, 120});
        write_bmp24(gdata + "/etc02.bmp", pointer);
        Picture glow(32, 32, BLACK);
        glow.disc(16, 16, 15, {90, 80, 30});
        glow.disc(16, 16, 9, {200, 180, 80});
        write_bmp24(gdata + "/etc03.bmp", glow);
    }
}

// ---------------------------------------------------------------- item icons and effects
inline Rgb kind_colour(int kind) {
    if (kind >= 1 && kind <= 8) return {200, 200, 215};  // weapons: steel
    switch (kind) {
        case 15: return {150, 110, 60};   // shields
        case 16: return {120, 140, 90};   // armour
        case 17: return {230, 200, 80};   // accessories
        case 19: return {220, 140, 80};   // food
        case 20: return {110, 200, 120};  // consumables
        case 21: return {150, 150, 150};  // materials
        default: return {170, 130, 200};
    }
}

inline void write_item_icons(const std::string& folder) {
    char name[64];
    for (int i = 0; i < ITEM_ICON_COUNT; ++i) {
        Picture p(28, 28, BLACK);
        // The item kind of the type with this icon number, when one exists.
        int kind = 0;
        for (int t = 1; t < ITEM_TYPE_ROWS; ++t)
            if (g_item_types[t].kind > 0 && g_item_types[t].icon == i) kind = g_item_types[t].kind;
        if (i == 0) {
            p.frame(0, 0, 28, 28, 2, WHITE);  // the frame under every icon, tinted by rarity
        } else if (i == 249) {                // task sign
            p.box(8, 2, 12, 24, {250, 230, 120});
            p.box(11, 6, 6, 10, {150, 60, 40});
        } else if (i == 331) {  // lock sign
            p.box(7, 12, 14, 12, {230, 200, 80});
            p.frame(9, 4, 10, 10, 2, {230, 200, 80});
        } else if (kind >= 1 && kind <= 8) {  // a blade
            for (int k = 0; k < 20; ++k) p.box(4 + k, 22 - k, 3, 3, kind_colour(kind));
            p.box(4, 18, 8, 3, {140, 100, 60});
        } else if (kind == 15) {
            p.disc(14, 14, 11, kind_colour(kind));
            p.disc(14, 14, 4, {220, 200, 120});
        } else if (kind > 0) {
            p.box(5, 5, 18, 18, kind_colour(kind));
            p.frame(5, 5, 18, 18, 1, shade(kind_colour(kind), 60));
        } else {
            p.box(6, 6, 16, 16, hue_of(i));
        }
        std::snprintf(name, sizeof name, "/buki%02d.bmp", i);
        write_bmp24(folder + name, p);
    }
}

// Soft puffs (centre x, centre y, radius) fading to black at their rims, the brightest
// puff deciding each pixel: the clouds of the world map and the field's blots.
template <std::size_t N>
inline void draw_soft_puffs(Picture& p, const int (&puffs)[N][3]) {
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            int level = 0;
            for (const auto& q : puffs) {
                const int dx = x - q[0], dy = y - q[1], r2 = q[2] * q[2];
                const int d2 = dx * dx + dy * dy;
                if (d2 < r2) level = std::max(level, 100 - 100 * d2 / r2);
            }
            if (level > 0) p.set(x, y, shade(WHITE, level));
        }
}

// The effect pictures the field draws over every view, turned and stretched: they carry no
// number, which would show on every map (the sun's glare, the clouds, the blots, the rain).
inline bool is_field_effect_picture(int i) { return (i >= 130 && i <= 133) || i == 135 || i == 136; }

// Effect pictures: a shape of its own for every number (by number % 8), light so that the
// objects' tints show, with the number in the corner. Picture 1 is a soft round light
// (shadows draw it subtractively), 120 .. 123 are the small weapon glints (18 x 18), and
// the field's own effects (is_field_effect_picture) are drawn without a number: 130 .. 132
// the clouds, 133 a rain streak, 135 the sun's glare and 136 the blots that drift over
// the ground.
inline void write_effect_pictures(const std::string& folder) {
    char name[64];
    for (int i = 0; i < EFFECT_PICTURE_COUNT; ++i) {
        Picture p(64, 64, BLACK);
        const Rgb hue = hue_of(i);
        const Rgb light = {uint8_t((hue.r + 3 * 250) / 4), uint8_t((hue.g + 3 * 250) / 4),
                           uint8_t((hue.b + 3 * 250) / 4)};
        if (i == 1) {
            for (int r = 31; r >= 1; --r) p.disc(32, 32, r, shade(WHITE, 100 - r * 3));
        } else if (i == 50) {  // the rings of the chain window and of an action's start
            p.disc(32, 32, 30, WHITE);
            p.disc(32, 32, 25, BLACK);
        } else if (i == 135) {
            // The glare is drawn turned over and enlarged, so it carries no number: a warm
            // light fading to black at the rim, faint enough to be added to the view.
            for (int r = 31; r >= 1; --r) p.disc(32, 32, r, shade({255, 240, 200}, 60 - r * 2));
        } else if (i >= 130 && i <= 132) {
            // The world map's clouds (added to the view, their shadows taken from it): soft
            // puffs fading to black at the rim, each of the three with its own outline.
            const int puffs[3][4][3] = {{{20, 36, 14}, {34, 30, 18}, {48, 37, 13}, {34, 42, 12}},
                                        {{18, 34, 12}, {30, 28, 16}, {44, 32, 16}, {30, 42, 14}},
                                        {{24, 38, 16}, {40, 32, 14}, {52, 40, 10}, {38, 44, 12}}};
            draw_soft_puffs(p, puffs[i - 130]);
        } else if (i == 133) {
            // A rain streak: a thin light line, brightest in its middle, fading at both ends.
            for (int y = 4; y < 60; ++y) {
                const int level = 100 - std::abs(y - 32) * 100 / 30;
                p.box(31, y, 2, 1, shade(WHITE, level));
            }
        } else if (i == 136) {
            // A blot, subtracted from the ground as it drifts: a soft patch of uneven outline,
            // inside the picture's inner circle so that no turn cuts it.
            const int puffs[4][3] = {{26, 30, 16}, {38, 28, 14}, {34, 40, 15}, {24, 40, 10}};
            draw_soft_puffs(p, puffs);
        } else if (i >= 120 && i <= 123) {  // glints: a small four-pointed sparkle
            Picture g(18, 18, BLACK);
            const int arm = 4 + (i - 120);
            g.box(8, 9 - arm, 2, arm * 2, WHITE);
            g.box(9 - arm, 8, arm * 2, 2, WHITE);
            g.disc(9, 9, 2, light);
            std::snprintf(name, sizeof name, "/efe%03d.bmp", i);
            write_bmp24(folder + name, g);
            continue;
        } else {
            switch (i % 8) {
                case 0:  // ring
                    p.disc(32, 32, 26, light);
                    p.disc(32, 32, 20, BLACK);
                    break;
                case 1:  // soft disc
                    for (int r = 24; r >= 1; r -= 2) p.disc(32, 32, r, shade(light, 100 - r * 2));
                    break;
                case 2:  // cross
                    p.box(29, 4, 6, 56, light);
                    p.box(4, 29, 56, 6, light);
                    p.disc(32, 32, 8, WHITE);
                    break;
                case 3:  // slash
                    for (int k = 0; k < 48; ++k) p.box(8 + k, 54 - k, 4, 4, light);
                    break;
                case 4:  // diamond spark
                    for (int k = 0; k < 24; ++k) p.box(32 - k, 8 + k, 2 * k + 1, 1, light);
                    for (int k = 0; k < 24; ++k) p.box(32 - k, 56 - k, 2 * k + 1, 1, light);
                    break;
                case 5:  // beam
                    p.box(22, 0, 20, 64, shade(light, 70));
                    p.box(28, 0, 8, 64, WHITE);
                    break;
                case 6:  // square frame
                    p.frame(8, 8, 48, 48, 5, light);
                    break;
                default:  // drop
                    p.disc(32, 40, 16, light);
                    for (int k = 0; k < 20; ++k) p.box(32 - k * 3 / 4, 5 + k, k * 3 / 2 + 1, 1, light);
                    break;
            }
        }
        if (i != 1 && !is_field_effect_picture(i)) draw_digits(p, 1, 1, i, 2, shade(hue, 80));
        std::snprintf(name, sizeof name, "/efe%03d.bmp", i);
        write_bmp24(folder + name, p);
    }
}

// ---------------------------------------------------------------- map pictures
// Ground tiles are opaque; fixtures, icons and overlays are shapes on transparent black.

// The dungeon tile families (bases 140, 540, 580, 620, 741): the offset of a tile in its
// family (0 .. 39), -1 for other tiles. Tiles past 776 have no picture slot.
inline int dungeon_family_offset(int n) {
    for (int base : {140, 540, 580, 620, 741})
        if (n >= base && n < base + 40) return n - base;
    return -1;
}

// The stone of each family, light enough for a place's tints to show through.
inline Rgb dungeon_family_stone(int n) {
    if (n >= 741) return {225, 210, 170};  // tower: sandstone
    if (n >= 620) return {180, 160, 130};  // cave: earth
    if (n >= 580) return {200, 150, 120};  // mansion: brick
    if (n >= 540) return {175, 180, 200};  // castle: blue-grey stone
    return {200, 180, 150};                // mansion: timber
}

// One tile of a dungeon family by its offset: floors, wall faces, rock and the entrance are
// opaque ground; the edges and corners laid over rock and faces (offsets 4 .. 27) and the
// lintel over the entrance (32) are strips on transparent black.
inline void draw_dungeon_tile(Picture& p, int n) {
    const int k = dungeon_family_offset(n);
    const Rgb stone = dungeon_family_stone(n);
    const Rgb lip = shade(stone, 120);
    const Rgb dark = shade(stone, 45);
    auto wall = [&](int percent) {
        p.box(0, 0, 32, 32, shade(stone, percent));
        for (int y = 0; y < 32; y += 8) {  // courses of stones
            p.box(0, y, 32, 1, shade(stone, percent - 20));
            for (int x = (y / 8) % 2 == 0 ? 0 : 8; x < 32; x += 16)
                p.box(x, y, 1, 8, shade(stone, percent - 20));
        }
    };
    auto edges = [&](bool up, bool down, bool left, bool right) {
        if (up) p.box(0, 0, 32, 4, lip);
        if (down) p.box(0, 28, 32, 4, lip);
        if (left) p.box(0, 0, 4, 32, lip);
        if (right) p.box(28, 0, 4, 32, lip);
    };
    switch (k) {
        case 0:
        case 1:  // floor; the second one ends at its right edge
            p.box(0, 0, 32, 32, stone);
            p.frame(0, 0, 32, 32, 1, shade(stone, 88));
            p.box(9, 11, 5, 3, shade(stone, 80));
            p.box(21, 23, 4, 3, shade(stone, 80));
            if (k == 1) p.box(28, 0, 4, 32, shade(stone, 70));
            break;
        case 2:  // upper face
            wall(85);
            p.box(0, 0, 32, 3, shade(stone, 105));
            break;
        case 3:  // lower face
            wall(70);
            p.box(0, 28, 32, 4, dark);
            break;
        case 4: edges(true, false, true, false); break;
        case 5: edges(true, false, false, false); break;
        case 6: edges(true, false, false, true); break;
        case 7: edges(false, true, true, false); break;
        case 8: edges(false, true, false, false); break;
        case 9: edges(false, true, false, true); break;
        case 10: edges(false, false, true, false); break;
        case 11: edges(false, false, false, true); break;
        case 12: p.box(0, 0, 4, 32, dark); break;   // lower face, floor to the left
        case 13: p.box(0, 29, 32, 3, dark); break;  // lower face
        case 14: p.box(28, 0, 4, 32, dark); break;  // lower face, floor to the right
        case 15: p.box(0, 0, 3, 32, lip); break;    // upper face, floor to the left
        case 16: p.box(29, 0, 3, 32, lip); break;   // upper face, floor to the right
        case 17: edges(true, false, true, true); break;
        case 18: edges(false, true, true, true); break;
        case 19: edges(false, false, true, true); break;
        case 20: edges(true, true, true, false); break;
        case 21: edges(true, true, false, true); break;
        case 22: edges(true, true, false, false); break;
        case 23: edges(true, true, true, true); break;
        case 24: p.box(0, 26, 6, 6, lip); break;   // inner corner, bottom left
        case 25: p.box(26, 26, 6, 6, lip); break;  // bottom right
        case 26: p.box(26, 0, 6, 6, lip); break;   // top right
        case 27: p.box(0, 0, 6, 6, lip); break;    // top left
        case 28:                                   // the wall above a stair
            wall(85);
            p.box(6, 20, 20, 12, dark);
            break;
        case 29:  // stair going up into the wall
            wall(70);
            for (int s = 0; s < 4; ++s) p.box(6, s * 8, 20, 6, shade(stone, 110 - s * 12));
            break;
        case 30:  // the arch above a door
            wall(85);
            p.disc(16, 32, 11, dark);
            break;
        case 31:  // door
            wall(70);
            p.box(5, 0, 22, 32, {120, 80, 40});
            p.box(8, 0, 16, 32, {90, 55, 25});
            p.box(19, 16, 3, 3, {230, 200, 80});
            break;
        case 32: p.box(8, 24, 16, 6, {230, 200, 80}); break;  // lintel plaque
        case 33:                                              // rock
            p.box(0, 0, 32, 32, shade(stone, 40));
            p.box(4, 6, 9, 6, shade(stone, 50));
            p.box(18, 18, 10, 7, shade(stone, 50));
            break;
        default: p.box(0, 0, 32, 32, shade(stone, 60)); break;
    }
}

// The residents the world map shows around a castle or a town: its people (17 to 22 for a
// town, 23 to 28 for a castle, where they wear helmets and carry spears) and the works its
// development stands for (29 fields, 47 a workshop, 48 a mage's tower, 49 a physician's).
inline bool is_resident_picture(int n) { return (n >= 17 && n <= 29) || (n >= 47 && n <= 49); }

inline void draw_resident_picture(Picture& p, int n) {
    const Rgb dark = {60, 50, 40};
    if (n <= 28) {
        const bool guard = n >= 23;
        const Rgb hair = n % 3 == 0 ? Rgb{90, 60, 30} : n % 3 == 1 ? Rgb{200, 170, 90} : Rgb{40, 30, 30};
        p.box(11, 13, 11, 10, guard ? Rgb{150, 150, 165} : hue_of(n));
        p.box(12, 23, 3, 7, dark);
        p.box(18, 23, 3, 7, dark);
        p.disc(16, 8, 4, {230, 190, 150});
        p.box(12, 3, 9, guard ? 4 : 3, guard ? Rgb{170, 170, 180} : hair);
        if (guard) {
            p.box(24, 2, 2, 27, {140, 100, 60});
            p.box(23, 1, 4, 3, {200, 200, 210});
        }
        return;
    }
    switch (n) {
        case 29:  // fields
            p.box(3, 6, 26, 23, {120, 85, 50});
            for (int y = 8; y < 28; y += 5) p.box(4, y, 24, 3, {90, 160, 60});
            break;
        case 47:  // a workshop with a smoking chimney
            p.box(6, 14, 20, 14, {150, 110, 70});
            p.box(4, 10, 24, 5, {110, 60, 40});
            p.box(20, 4, 4, 7, {90, 90, 90});
            p.disc(22, 3, 2, {200, 200, 200});
            p.box(14, 20, 5, 8, dark);
            break;
        case 48:  // a mage's tower under a star
            p.box(12, 9, 8, 20, {120, 90, 180});
            p.box(10, 5, 12, 5, {80, 50, 140});
            p.box(15, 0, 3, 3, {250, 230, 90});
            break;
        default:  // 49: a physician's, a red cross on white
            p.box(8, 8, 16, 16, {235, 235, 235});
            p.box(14, 10, 4, 12, {200, 40, 40});
            p.box(10, 14, 12, 4, {200, 40, 40});
            break;
    }
}

// The world map icons of places: castle (200), town (204, 205), mansion (52), tower (53)
// and cave (77).
inline void draw_place_icon(Picture& p, int n) {
    const Rgb grey = {200, 200, 210};
    const Rgb opening = {30, 20, 20};
    switch (n) {
        case 52:  // mansion: a house under a roof
            p.box(6, 14, 20, 16, {210, 180, 140});
            for (int y = 0; y < 10; ++y) p.box(16 - y - 2, 4 + y, 2 * y + 4, 1, {150, 60, 50});
            p.box(13, 20, 6, 10, opening);
            break;
        case 53:  // tower
            p.box(11, 6, 10, 24, grey);
            for (int x = 10; x <= 20; x += 4) p.box(x, 2, 3, 4, grey);
            p.box(14, 12, 4, 5, opening);
            p.box(14, 22, 4, 8, opening);
            break;
        case 77:  // cave: a mound with a dark mouth
            p.disc(16, 30, 15, {140, 110, 80});
            p.disc(16, 30, 7, opening);
            break;
        default:  // castles and towns
            p.box(4, 10, 24, 20, n == 200 ? grey : Rgb{200, 120, 80});
            p.box(4, 4, 6, 6, grey);
            p.box(22, 4, 6, 6, grey);
            break;
    }
}
inline bool is_ground_tile(int n) {
    return (n >= 1 && n <= 16) || (n >= 31 && n <= 46) || (n >= 121 && n <= 199) || (n >= 540 && n <= 659) ||
           (n >= 660 && n <= 776);
}

inline bool is_road_band(int n) { return n >= 281 && n <= 296; }
inline bool is_tree_tile(int n) { return n >= 61 && n <= 76; }
// The ground, the roads and the forests tile whole maps and the battle grounds made from them,
// and the residents stand in crowds around every castle and town: these carry no number, only
// the things placed on the maps do.
inline bool fills_maps(int n) {
    return is_ground_tile(n) || is_road_band(n) || is_tree_tile(n) || is_resident_picture(n);
}

inline Rgb tile_colour(int n) {
    if (n >= 1 && n <= 16) return {70, 150, 60};    // grass
    if (n >= 31 && n <= 46) return {150, 130, 90};  // earth
    if ((n >= 121 && n <= 136) || (n >= 679 && n <= 694) || (n >= 710 && n <= 725))
        return {40, 80, 190};                                                  // water
    if (n == 142 || n == 143 || n == 168 || n == 170) return {110, 100, 100};  // wall faces
    if (n >= 173 && n <= 177 && n != 176 && n != 177) return {90, 80, 70};     // rock
    if (n >= 140 && n <= 199) return {170, 150, 120};                          // floors
    if (is_tree_tile(n)) return {20, 110, 30};                                 // forest
    if (n >= 91 && n <= 114) return {120, 110, 70};                            // hills
    if (is_road_band(n)) return {190, 160, 100};                               // roads
    if (n >= 540 && n <= 659) return shade(hue_of(n / 40), 70);                // dungeon families
    return hue_of(n);
}

inline void write_map_pictures(const std::string& mapg, const std::string& gdata) {
    char name[64];
    for (const MapPictureRange& range : MAP_PICTURE_RANGES) {
        for (int n = range.first; n <= range.last; ++n) {
            Picture p(32, 32, BLACK);
            const Rgb c = tile_colour(n);
            if (dungeon_family_offset(n) >= 0) {  // drawn without their numbers: they tile whole maps
                draw_dungeon_tile(p, n);
                std::snprintf(name, sizeof name, "/map%03d.bmp", n);
                write_bmp24(mapg + name, p);
                continue;
            } else if (is_ground_tile(n)) {
                p.box(0, 0, 32, 32, c);
                p.frame(0, 0, 32, 32, 1, shade(c, 85));
                if (n == 142 || n == 173) p.box(0, 24, 32, 8, shade(c, 70));
            } else if (is_resident_picture(n)) {
                draw_resident_picture(p, n);
            } else if (is_tree_tile(n)) {
                p.disc(10, 12, 8, c);
                p.disc(22, 18, 9, c);
                p.box(9, 20, 3, 8, {100, 70, 40});
            } else if (is_road_band(n)) {
                p.box(8, 0, 16, 32, c);
            } else if (n == 200 || n == 204 || n == 205 || n == 52 || n == 53 || n == 77) {  // place icons
                draw_place_icon(p, n);
            } else if (n == 209) {  // counter top
                p.box(0, 8, 32, 18, {150, 100, 60});
                p.box(0, 8, 32, 3, {190, 140, 90});
            } else if (n == 300) {  // bed
                p.box(4, 2, 24, 28, {200, 200, 230});
                p.box(4, 2, 24, 8, {250, 250, 250});
            } else if (n == 301) {  // training dummy
                p.box(14, 4, 4, 26, {150, 110, 60});
                p.box(8, 10, 16, 4, {150, 110, 60});
            } else if (n == 333) {  // chest or dropped item
                p.box(6, 10, 20, 16, {170, 110, 40});
                p.box(6, 16, 20, 2, {230, 200, 80});
            } else {
                p.box(6, 6, 20, 20, c);
            }
            if (!fills_maps(n)) draw_digits(p, 2, 2, n, 1, n == 0 ? WHITE : shade(WHITE, 90));
            std::snprintf(name, sizeof name, "/map%03d.bmp", n);
            write_bmp24(mapg + name, p);
        }
    }
    {
        // The minimaps' glow (drawn additive): 48 x 48, so that the minimaps' placement, which
        // puts a picture of that size on the middle of its cell, centres the markers on them.
        Picture p(48, 48, BLACK);
        for (int r = 20; r >= 2; r -= 2) {
            const uint8_t v = static_cast<uint8_t>(255 - r * 10);
            p.disc(24, 24, r, {v, v, v});
        }
        write_bmp24(mapg + "/map232.bmp", p);
    }
    {  // minimap palette: the colour of each terrain kind at its own pixel
        Picture p(32, 3, {10, 10, 10});
        const int row0[16][2] = {{0, 1},   {2, 2},   {4, 3},   {6, 4},   {8, 7},   {10, 8},
                                 {12, 9},  {14, 5},  {16, 6},  {18, 10}, {20, 14}, {22, 15},
                                 {24, 17}, {26, 18}, {28, 19}, {30, 20}};
        const Rgb colours[30] = {
            {60, 60, 60},    {70, 150, 60},   {100, 160, 70},  {150, 130, 90},  {130, 120, 80},
            {40, 80, 190},   {30, 60, 150},   {20, 110, 30},   {60, 90, 40},    {90, 80, 70},
            {220, 220, 230}, {20, 110, 30},   {230, 150, 90},  {200, 80, 80},   {170, 150, 120},
            {110, 100, 100}, {150, 100, 60},  {190, 160, 100}, {160, 140, 110}, {120, 160, 120},
            {90, 80, 70},    {130, 130, 160}, {160, 130, 160}, {120, 100, 80},  {100, 100, 120},
            {80, 80, 100},   {140, 160, 160}, {110, 90, 90},   {120, 170, 220}, {40, 80, 190}};
        for (const auto& e : row0) p.box(e[0], 0, 2, 2, colours[e[1]]);
        const int row2[8][2] = {{0, 21}, {2, 22}, {4, 23}, {6, 24}, {8, 25}, {10, 26}, {12, 27}, {22, 28}};
        for (const auto& e : row2) p.box(e[0], 2, 2, 1, colours[e[1]]);
        write_bmp24(mapg + "/dot00.bmp", p);
    }
    for (int i = 0; i < GRADE_PICTURE_COUNT; ++i) {  // sky bands
        const int h = i == 3 ? 101 : 96;
        const Rgb top[5] = {{60, 120, 220}, {200, 110, 60}, {10, 15, 50}, {40, 30, 10}, {110, 110, 120}};
        const Rgb bottom[5] = {
            {160, 200, 250}, {240, 190, 120}, {30, 40, 90}, {120, 90, 30}, {170, 170, 175}};
        Picture p(512, h, BLACK);
        for (int y = 0; y < h; ++y) {
            Rgb c = {uint8_t(top[i].r + (bottom[i].r - top[i].r) * y / h),
                     uint8_t(top[i].g + (bottom[i].g - top[i].g) * y / h),
                     uint8_t(top[i].b + (bottom[i].b - top[i].b) * y / h)};
            p.box(0, y, 512, 1, c);
        }
        std::snprintf(name, sizeof name, "/grade%02d.bmp", i);
        write_bmp24(gdata + name, p);
    }
}

// ---------------------------------------------------------------- title and battle
inline void write_scene_pictures(const std::string& gdata) {
    {
        Picture p(560, 96, BLACK);
        p.frame(0, 0, 560, 96, 4, {230, 200, 120});
        draw_capitals(p, 60, 20, "VELLMORA", 8, {240, 220, 150});
        write_bmp24(gdata + "/tai00.bmp", p);
        Picture strip(450, 32, BLACK);
        draw_capitals(strip, 90, 5, "VELLMORA ANNALS", 3, {230, 230, 240});
        write_bmp24(gdata + "/tai01.bmp", strip);
    }
    {
        Picture p(480, 360, {120, 170, 230});
        p.box(0, 200, 480, 160, {90, 140, 70});
        p.box(0, 196, 480, 4, {60, 100, 50});
        for (int x = 0; x < 480; x += 60) p.disc(x + 30, 190, 18, {50, 110, 50});
        write_bmp24(gdata + "/bhai02.bmp", p);
        Picture overlay(400, 200, BLACK);
        for (int y = 0; y < 200; y += 40) overlay.box(0, y + 36, 400, 2, {70, 110, 60});
        for (int x = 0; x < 400; x += 40) overlay.box(x, 0, 2, 200, {70, 110, 60});
        write_bmp24(gdata + "/bhai03.bmp", overlay);
    }
}

// ---------------------------------------------------------------- sprite parts
inline constexpr uint8_t CODE_NONE = 254;
inline constexpr uint8_t CODE_HAT_CUT = 239;

// The canvas palette: the default colour of every group at its entries, grey elsewhere,
// and entry 254 black (transparent).
inline void set_sprite_palette(PalettePicture& p) {
    const Rgb group[12] = {{120, 80, 40},  {240, 200, 160}, {60, 80, 160},   {60, 90, 170},
                           {170, 60, 60},  {60, 140, 70},   {150, 120, 60},  {110, 60, 140},
                           {200, 180, 60}, {80, 150, 160},  {200, 120, 150}, {100, 100, 100}};
    const int shades[5] = {130, 100, 90, 80, 70};
    for (int i = 0; i < 256; ++i) p.palette[i] = {96, 96, 96};
    for (int k = 0; k < 5; ++k) {
        p.palette[0 + k] = shade(group[0], shades[k]);
        p.palette[5 + k] = shade(group[1], shades[k]);
    }
    for (int g = 0; g < 9; ++g)  // groups 3 .. 11 at 10 .. 54
        for (int k = 0; k < 5; ++k) p.palette[10 + g * 5 + k] = shade(group[3 + g], shades[k]);
    p.palette[55] = shade(group[2], 130);
    p.palette[56] = group[2];
    p.palette[249] = {40, 40, 60};
    p.palette[250] = {40, 40, 60};
    p.palette[253] = {200, 200, 200};
    p.palette[CODE_NONE] = BLACK;
    p.palette[60] = {30, 30, 30};  // outline
}

// Frame index within the sprite (0 .. 22) of file jj of a set.
inline int set_first_frame(char set) { return set == 'A' ? 0 : set == 'B' ? 4 : set == 'C' ? 8 : 16; }

inline void draw_part(PalettePicture& p, char part, int number, int frame) {
    const int step = frame % 4;                   // walking step
    const bool side = frame >= 8 && frame <= 15;  // facing left
    const bool back = frame >= 4 && frame <= 7;   // facing away
    const bool rest = frame >= 16;                // lying down
    switch (part) {
        case 'b': {  // body: tunic in a clothing group, legs moving with the step
            const uint8_t cloth = uint8_t(10 + (number % 9) * 5 + 1);
            if (rest) {
                p.box(6, 30, 36, 12, cloth);
                break;
            }
            p.box(14, 22, 20, 16, cloth);
            p.box(14, 22, 20, 1, 60);
            const int lift = step == 1 ? 2 : (step == 2 ? -2 : 0);
            p.box(side ? 18 : 16, 38, 5, 8 - (lift > 0 ? lift : 0), uint8_t(cloth + 2));
            p.box(side ? 24 : 27, 38, 5, 8 - (lift < 0 ? -lift : 0), uint8_t(cloth + 2));
            p.box(side ? 20 : 10, 24, 4, 12, 6);  // arm (skin)
            if (!side) p.box(34, 24, 4, 12, 6);
            break;
        }
        case 'h': {  // head: skin face with hair on top (longer hair for higher numbers)
            if (rest) {
                p.box(34, 28, 12, 12, 6);
                p.box(42, 28, 4, 12, 1);
                break;
            }
            p.box(16, 6, 16, 16, 6);
            p.box(16, 4, 16, 4 + number % 5, 1);
            if (back) p.box(16, 6, 16, 14, 1);
            if (side) p.box(26, 6, 6, 12, 1);
            break;
        }
        case 'e': {  // eyes
            if (rest || back) break;
            const uint8_t c = number % 2 == 0 ? 56 : 249;
            if (side) {
                p.box(18, 13, 2, 3, c);
            } else {
                p.box(19, 13, 2, 3, c);
                p.box(27, 13, 2, 3, c);
            }
            break;
        }
        case 'y':  // accessory: a belt in a clothing group
            if (number > 0 && !rest) p.box(14, 34, 20, 2, uint8_t(10 + ((number + 4) % 9) * 5));
            break;
        case 'x':  // hat: a cap, with a cut-out notch for even numbers
            if (number > 0 && !rest) {
                p.box(14, 2, 20, 6, uint8_t(10 + ((number + 2) % 9) * 5 + 1));
                if (number % 2 == 0) p.box(22, 2, 4, 2, CODE_HAT_CUT);
            }
            break;
        default: break;
    }
}

inline void write_part_set(const std::string& kg, char part, const char* folder_letter, int number,
                           const char* stem, char set, int files) {
    char folder[64];
    std::snprintf(folder, sizeof folder, "/kg%s%03d", folder_letter, number);
    const std::string dir = kg + folder;
    make_folder(dir);
    char name[64];
    for (int jj = 0; jj < files; ++jj) {
        PalettePicture p(48, 48, CODE_NONE);
        set_sprite_palette(p);
        // eyeB serves set C's eight frames.
        const char frame_set = (part == 'e' && set == 'B') ? 'C' : set;
        draw_part(p, part, number, set_first_frame(frame_set) + jj);
        std::snprintf(name, sizeof name, "/%s%c%02d.bmp", stem, set, jj);
        write_bmp8(dir + name, p);
    }
}

inline constexpr int SPRITE_BODY_LAST = 24;
inline constexpr int SPRITE_HEAD_LAST = 20;
inline constexpr int SPRITE_EYE_LAST = 25;
inline constexpr int SPRITE_ACCESSORY_LAST = 5;
inline constexpr int SPRITE_HAT_LAST = 16;

inline void write_sprite_parts(const std::string& gdata) {
    const std::string kg = gdata + "/kg";
    make_folder(kg);
    const char sets[4] = {'A', 'B', 'C', 'D'};
    const int files[4] = {4, 4, 8, 7};
    for (int n = 0; n <= SPRITE_BODY_LAST; ++n)
        for (int s = 0; s < 4; ++s) write_part_set(kg, 'b', "b", n, "body", sets[s], files[s]);
    for (int n = 0; n <= SPRITE_HEAD_LAST; ++n)
        for (int s = 0; s < 4; ++s) write_part_set(kg, 'h', "h", n, "head", sets[s], files[s]);
    for (int n = 0; n <= SPRITE_EYE_LAST; ++n) {
        write_part_set(kg, 'e', "e", n, "eye", 'A', 4);
        write_part_set(kg, 'e', "e", n, "eye", 'B', 8);
        write_part_set(kg, 'e', "e", n, "eye", 'D', 7);
    }
    for (int n = 0; n <= SPRITE_ACCESSORY_LAST; ++n)
        for (int s = 0; s < 4; ++s) write_part_set(kg, 'y', "y", n, "acc", sets[s], files[s]);
    for (int n = 0; n <= SPRITE_HAT_LAST; ++n)
        for (int s = 0; s < 4; ++s) write_part_set(kg, 'x', "x", n, "hat", sets[s], files[s]);

    // The canvas: 23 frames of 48 x 48 stacked, empty, with the default palette.
    PalettePicture canvas(48, 48 * 23, CODE_NONE);
    set_sprite_palette(canvas);
    write_bmp8(gdata + "/ky000.bmp", canvas);
}

inline void write_pictures(const std::string& root) {
    const std::string gdata = join_path(root, "gdata");
    make_folder(gdata);
    make_folder(gdata + "/ig");
    make_folder(gdata + "/efeg");
    make_folder(gdata + "/mapg");
    write_hud_pictures(gdata);
    write_item_icons(gdata + "/ig");
    write_effect_pictures(gdata + "/efeg");
    write_map_pictures(gdata + "/mapg", gdata);
    write_scene_pictures(gdata);
    write_sprite_parts(gdata);
}

}  // namespace world_writer
