/*
 * Composes the frames of a character from layered palette bitmaps, recolours them and keeps the
 * resulting graph handles until they are freed. A build lays the parts of each frame on one tall
 * canvas, changes the canvas palette once and then cuts the canvas into frames. g_sprites_loaded
 * ties the functions together: 1 means the character's handles have been set and must be deleted
 * before they are replaced. refresh_visible_sprites decides who is built or freed as characters
 * and the player move between maps. The last two functions draw stats and mask high values.
 */
#include "characters/sprites.h"

#include <algorithm>
#include <cstdio>

#include "characters/organisation.h"
#include "field/model/location.h"
#include "kit.h"
#include "shell/draw.h"
#include "shell/run_state.h"
#include "shell/widgets.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"

namespace {

// One colour group of the canvas palette: its entries, their shades in per cent and the
// entry whose colour is the group's own.
struct ColourGroup {
    int first;
    int count;
    int shades[5];
    int reference;
};

// A group's position here is also its column in g_sprite_colours, so reordering the rows would
// hand stored colours to other groups. The reference entry is one with shade 100, which means
// recolouring gives it exactly the chosen colour.
constexpr ColourGroup COLOUR_GROUPS[SPRITE_COLOUR_GROUPS] = {
    {0, 5, {130, 100, 90, 80, 70}, 1},
    {5, 5, {130, 100, 90, 80, 70}, 6},
    {55, 2, {130, 100}, 56},
    {10, 5, {130, 100, 70, 60, 50}, 11},
    {15, 5, {130, 100, 90, 80, 70}, 16},
    {20, 5, {130, 100, 90, 80, 70}, 21},
    {25, 5, {130, 100, 90, 80, 70}, 26},
    {30, 5, {130, 100, 90, 80, 70}, 31},
    {35, 5, {130, 100, 90, 80, 70}, 36},
    {40, 5, {130, 100, 90, 80, 70}, 41},
    {45, 5, {130, 100, 90, 80, 70}, 46},
    {50, 5, {130, 100, 90, 80, 70}, 51},
    {253, 1, {100}, 253},
    {249, 2, {100, 100}, 249},
};

enum Part { PART_BODY, PART_HEAD, PART_EYES, PART_ACCESSORY, PART_HAT, PART_COUNT };

// The four frame sets: first frame, number of frames, file letter of each part (0: the
// set has no such layer) and the layer order.
struct FrameSet {
    int first;
    int count;
    char letter[PART_COUNT];
    Part order[PART_COUNT];
    int layers;
};

// The sets cover frames 0 to 22 without a gap. Layers go from bottom to top, so the head lies
// under the body in the last two sets. The second set has no eyes and stops after 4 layers; its
// repeated hat only fills the array.
constexpr FrameSet FRAME_SETS[4] = {
    {0, 4, {'A', 'A', 'A', 'A', 'A'}, {PART_BODY, PART_HEAD, PART_EYES, PART_ACCESSORY, PART_HAT}, 5},
    {4, 4, {'B', 'B', 0, 'B', 'B'}, {PART_BODY, PART_HEAD, PART_ACCESSORY, PART_HAT, PART_HAT}, 4},
    {8, 8, {'C', 'C', 'B', 'C', 'C'}, {PART_HEAD, PART_BODY, PART_EYES, PART_ACCESSORY, PART_HAT}, 5},
    {16, 7, {'D', 'D', 'D', 'D', 'D'}, {PART_HEAD, PART_BODY, PART_EYES, PART_ACCESSORY, PART_HAT}, 5},
};

constexpr const char* PART_FOLDER[PART_COUNT] = {"kgb", "kgh", "kge", "kgy", "kgx"};
constexpr const char* PART_STEM[PART_COUNT] = {"body", "head", "eye", "acc", "hat"};

// Frame 14 lays its body again over this square after the hat.
constexpr int BODY_PATCH_FRAME = 14;
constexpr int BODY_PATCH_X0 = 26, BODY_PATCH_X1 = 35, BODY_PATCH_Y0 = 18, BODY_PATCH_Y1 = 27;

// Three decimal digits per channel: 255, 128, 0 becomes 255128000. Black packs to 0, which
// g_sprite_colours uses for no choice.
int pack_rgb(int r, int g, int b) { return r * 1000000 + g * 1000 + b; }

int clamp_channel(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// The palette codes of one part bitmap, read once into a plain array (the bitmap itself is
// released at once). A part that is missing or of another size stays absent.
struct PartCodes {
    bool present = false;
    unsigned char codes[SPRITE_FRAME_SIZE * SPRITE_FRAME_SIZE];
};

void load_part(PartCodes& out, Part part, int number, char letter, int file) {
    out.present = false;
    // Head 12 with letter A and file 3 gives gdata\kg\kgh012\headA03.bmp.
    char path[96];
    std::snprintf(path, sizeof path, "gdata\\kg\\%s%03d\\%s%c%02d.bmp", PART_FOLDER[part], number,
                  PART_STEM[part], letter, file);
    int soft = LoadSoftImage(path);
    if (soft == -1) return;
    int w = 0, h = 0;
    GetSoftImageSize(soft, &w, &h);
    // A larger bitmap passes too, and only its top left square is read. A smaller one would be
    // read outside its edges, so it is left absent.
    if (w >= SPRITE_FRAME_SIZE && h >= SPRITE_FRAME_SIZE) {
        for (int y = 0; y < SPRITE_FRAME_SIZE; ++y)
            for (int x = 0; x < SPRITE_FRAME_SIZE; ++x)
                out.codes[y * SPRITE_FRAME_SIZE + x] =
                    static_cast<unsigned char>(GetPixelPalCodeSoftImage(soft, x, y));
        out.present = true;
    }
    DeleteSoftImage(soft);
}

// Lays one part over frame k of the canvas: 254 leaves the canvas pixel, a hat's 239 cuts
// it out (writes 254), every other code is written.
void lay_part(int canvas, int frame, const PartCodes& part, bool hat, int x0 = 0, int x1 = 47, int y0 = 0,
              int y1 = 47) {
    if (!part.present) return;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            int code = part.codes[y * SPRITE_FRAME_SIZE + x];
            // The order matters: the part's own empty pixels are skipped first, and only then is a
            // hat's cut-out code turned into the empty code, so that it is written and erases what
            // lies below. Turned round, the cut-out would be skipped as well.
            if (code == SPRITE_NO_PIXEL) continue;
            if (hat && code == SPRITE_HAT_CUT_OUT) code = SPRITE_NO_PIXEL;
            DrawPixelPalCodeSoftImage(canvas, x, frame * SPRITE_FRAME_SIZE + y, code);
        }
    }
}

void recolour_canvas(int canvas, int character) {
    const bool grey = g_characters[character].grey_sprite == 1;
    for (int g = 0; g < SPRITE_COLOUR_GROUPS; ++g) {
        const ColourGroup& group = COLOUR_GROUPS[g];
        int r = 0, gr = 0, b = 0, a = 0;
        GetPaletteSoftImage(canvas, group.reference, &r, &gr, &b, &a);
        const int packed = pack_rgb(r, gr, b);
        int& chosen = g_sprite_colours[character][g];
        // With no choice stored, or one equal to the canvas colour, the canvas colour is written
        // back to g_sprite_colours and the palette keeps the shades it was loaded with. A grey
        // character still goes on, since its entries have to change in any case.
        if (chosen == 0 || chosen == packed) {
            chosen = packed;
            if (!grey) continue;
        }
        for (int e = 0; e < group.count; ++e) {
            const int shade = group.shades[e];
            // Shades above 100 can leave the range: 200 at 130 per cent is 260 and is clamped to
            // 255.
            int cr = clamp_channel(millions_part(chosen) * shade / 100);
            int cg = clamp_channel(thousands_group(chosen) * shade / 100);
            int cb = clamp_channel(units_group(chosen) * shade / 100);
            if (cr == 0 && cg == 0 && cb == 0) cr = cg = cb = 1;  // pure black is transparent
            // Grey takes the darkest channel: 200, 120, 90 becomes 90 in all three.
            if (grey) cr = cg = cb = std::min({cr, cg, cb});
            SetPaletteSoftImage(canvas, group.first + e, cr, cg, cb, 0);
        }
    }
}

// Zeroing each handle keeps it from being deleted twice or drawn after it is gone. The loaded flag
// is left to the callers.
void delete_frames(int character) {
    for (int f = 0; f < SPRITE_FRAMES; ++f) {
        if (g_character_sprites[character][f] > 0) DeleteGraph(g_character_sprites[character][f]);
        g_character_sprites[character][f] = 0;
    }
}

}  // namespace

void build_character_sprites(int character) {
    if (g_quit_requested != 0) return;
    if (!is_character_id(character)) return;
    const CharacterRecord& ch = g_characters[character];
    // Each number picks a part folder: an appearance of 12003005 means head 12, body 3 and eyes 5.
    const int numbers[PART_COUNT] = {
        thousands_group(ch.appearance),   // body
        millions_part(ch.appearance),     // head
        units_group(ch.appearance),       // eyes
        thousands_group(ch.appearance2),  // accessory
        millions_part(ch.appearance2),    // hat
    };
    // The old handles have to go before new ones overwrite them, or their graphs could no longer
    // be freed.
    if (g_sprites_loaded[character] == 1) delete_frames(character);

    int canvas = LoadSoftImage("gdata\\ky000.bmp");
    int cw = 0, ch_h = 0;
    if (canvas != -1) GetSoftImageSize(canvas, &cw, &ch_h);
    if (canvas == -1 || cw < SPRITE_FRAME_SIZE || ch_h < SPRITE_FRAME_SIZE * SPRITE_FRAMES) {
        // Without a usable canvas there is nothing to compose: the frames stay empty.
        if (canvas != -1) DeleteSoftImage(canvas);
        // The flag is set even on failure, so refresh_visible_sprites does not try the same load
        // again on each call.
        g_sprites_loaded[character] = 1;
        return;
    }

    const bool head_hidden = numbers[PART_HAT] == 2 || numbers[PART_HAT] == 8;
    // Static, so the buffers stay off the stack and survive from frame to frame. That is why
    // present is cleared for each part before the tests that may skip loading it. Number 0 means
    // no accessory or hat, while the other parts do load a number 0.
    static PartCodes parts[PART_COUNT];
    for (const FrameSet& set : FRAME_SETS) {
        for (int j = 0; j < set.count; ++j) {
            const int frame = set.first + j;
            for (int p = 0; p < PART_COUNT; ++p) {
                parts[p].present = false;
                if (set.letter[p] == 0) continue;
                if ((p == PART_ACCESSORY || p == PART_HAT) && numbers[p] <= 0) continue;
                if (p == PART_HEAD && head_hidden) continue;
                load_part(parts[p], static_cast<Part>(p), numbers[p], set.letter[p], j);
            }
            for (int l = 0; l < set.layers; ++l) {
                const Part p = set.order[l];
                lay_part(canvas, frame, parts[p], p == PART_HAT);
            }
            if (frame == BODY_PATCH_FRAME)
                lay_part(canvas, frame, parts[PART_BODY], false, BODY_PATCH_X0, BODY_PATCH_X1, BODY_PATCH_Y0,
                         BODY_PATCH_Y1);
        }
    }

    // The palette belongs to the whole canvas, so one pass after the last frame colours them all.
    // It has to come before the cut, which turns the palette codes into finished graphs.
    recolour_canvas(canvas, character);
    int handles[SPRITE_FRAMES];
    if (CreateDivGraphFromSoftImage(canvas, SPRITE_FRAMES, 1, SPRITE_FRAMES, SPRITE_FRAME_SIZE,
                                    SPRITE_FRAME_SIZE, handles) == -1) {
        for (int& h : handles) h = 0;
    }
    for (int f = 0; f < SPRITE_FRAMES; ++f)
        g_character_sprites[character][f] = handles[f] > 0 ? handles[f] : 0;
    DeleteSoftImage(canvas);
    g_sprites_loaded[character] = 1;
}

void free_character_sprites(int character) {
    if (!is_character_row(character) || g_sprites_loaded[character] != 1) return;
    delete_frames(character);
    g_sprites_loaded[character] = 0;
}

void free_all_sprites() {
    for (int c = 0; c < CHARACTER_ROWS; ++c) {
        if (g_sprites_loaded[c] != 1) continue;
        delete_frames(c);
        g_sprites_loaded[c] = 0;
    }
}

void refresh_visible_sprites() {
    if (g_time_skipping == 1 || g_quit_requested != 0) return;
    const int player_location = is_character_id(g_player) ? g_characters[g_player].location : 0;
    int player_map = 0, player_kind = 0, player_cell = 0;
    decode_location(player_location, player_map, player_kind, player_cell);
    for (int c = 1; c <= CHARACTER_LAST; ++c) {
        const CharacterRecord& ch = g_characters[c];
        // Characters whose state is not above 0 are passed over entirely, so their sprites are
        // neither built nor freed here.
        if (ch.state <= 0) continue;
        if (is_same_map(ch.location, player_location) == 1) {
            if (g_sprites_loaded[c] == 1) continue;
            // Followers in other parties get no sprites; only characters who are their own leader
            // and the player's party do. On the world map they must also be near the player, but
            // once built they stay until they are on another map.
            if (ch.party != c && is_in_player_party(c) != 1) continue;
            if (player_kind != MAP_KIND_WORLD ||
                location_distance(ch.location, player_location) / CELL_PIXELS < SPRITE_WORLD_VIEW_CELLS)
                build_character_sprites(c);
        } else {
            free_character_sprites(c);
        }
    }
    // Checked after the loop and wherever the character is, so these frames are rebuilt if the
    // loop has just freed them.
    if (g_sprites_loaded[SOLDIER_FIGURE_CHARACTER] != 1) build_character_sprites(SOLDIER_FIGURE_CHARACTER);
}

void draw_stat_number(int y, int character, int stat, int x) {
    if (!is_character_row(character) || stat < 0 || stat >= CHARACTER_STATS_INT_COUNT) return;
    const int value = g_character_stats[character][stat];
    // Values from STAT_HIDDEN_FROM up are masked for everyone outside the player's party.
    if (value >= STAT_HIDDEN_FROM && is_in_player_party(character) != 1) {
        draw_text(x, y, "?????", 255, 255, 255, g_font_main);
        return;
    }
    draw_number(value, g_font_main, x, y, 255, 255, 255);
}

// stat names the current value and the next int is taken as its maximum, hence the check of stat +
// 1. The colour is spread over the parameters, with g first and r and b last.
void draw_stat_gauge(int g, int style, int height, int width, int character, int stat, int x, int y, int r,
                     int b) {
    if (!is_character_row(character) || stat < 0 || stat + 1 >= CHARACTER_STATS_INT_COUNT) return;
    int current = g_character_stats[character][stat];
    int maximum = g_character_stats[character][stat + 1];
    const bool open = character == g_player || stat == 12 || stat == 13;
    if (!open) {
        // For others than the player, except in stats 12 and 13, a current value at the limit
        // draws a full gauge of 1 out of 1. If only the maximum reaches it, the gauge is measured
        // against the limit, so its length does not give the real maximum away.
        if (current >= STAT_HIDDEN_FROM) {
            current = 1;
            maximum = 1;
        } else if (maximum >= STAT_HIDDEN_FROM) {
            maximum = STAT_HIDDEN_FROM;
        }
    }
    draw_gauge(0, x, y, 4, width, height, 220, r, g, b, style, 2, current, maximum);
}
