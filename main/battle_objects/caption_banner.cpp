/*
 * Slides short text banners in from a side of the battle screen and out again. show_battle_banner
 * claims a text line and sets up an object row that refers to it; run_caption_banner then draws
 * and ages that row once per call until its lifetime is up. Both work on g_battle_banner_texts,
 * where the string "0" marks a free line, so a line belongs to its row until the row ends and
 * hands it back.
 */
#include "battle_objects/caption_banner.h"

#include <cstring>

#include "shell/text_buffers.h"
#include "state/battle.h"

#include "battle_objects/object_runtime.h"
#include "battle_objects/object_table.h"
#include "kit.h"
#include "shell/draw.h"
#include "shell/run_state.h"
#include "state/battle_objects.h"

namespace {

// Source rectangles of the banner bar picture (gege03): the bar and its end cap.
constexpr int BAR_SRC_W = 100;
constexpr int BAR_SRC_H = 50;
constexpr int CAP_SRC_X = 111;
constexpr int CAP_SRC_W = 49;
constexpr int CAP_W = 30;

void set_colour_kind(int kind) {
    switch (kind) {
        case 1: SetDrawBright(55, 55, 255); break;
        case 2: SetDrawBright(255, 55, 55); break;
        default: SetDrawBright(255, 255, 255); break;
    }
}

// The limits are inclusive: with CAP_W 30, a cap_x of -30 still passes and -31 does not.
bool cap_in_view(int cap_x, int y, int h) {
    return cap_x + CAP_W >= 0 && y + h >= 0 && cap_x <= DRAW_LIMIT_X && y <= DRAW_LIMIT_Y;
}

}  // namespace

const char* banner_heading_text(int kind) {
    switch (kind) {
        case BANNER_HEADING_COMBO: return "ComboBonus";
        case BANNER_HEADING_DEFENDING: return "defending";
        case BANNER_HEADING_ACCIDENT: return "Accident";
        case BANNER_HEADING_SPECIAL: return "Special";
        case BANNER_HEADING_ACTION: return "Action";
        default: return "";
    }
}

void run_caption_banner(int row) {
    if (row < 1 || row >= BATTLE_OBJECT_ROWS) return;
    BattleObjectRecord& o = g_battle_objects[row];
    const int f = o.frame;
    const int life = o.lifetime;
    const int line = o.value;
    const bool line_valid = line >= 0 && line < BANNER_TEXT_LINES;
    // Negative frames draw nothing but still count up below, which lets a row start late.
    if (f >= 0) {
        if (f == 0 && o.frozen == 0 && o.sound > 0) play_object_sound(o);
        const int k = o.scale_x;
        const int g = o.scale_y;
        const int side = o.pose;
        int x = side == 0 ? 722 - k : 271;
        const int flip = side == 0 ? 1 : 0;
        int slide = 0;
        int a = 240;
        // The last three frames mirror the first three. A 70 pixel bar is offset by 63, 42 and 21
        // pixels at alpha 60, 120 and 180, then rests at 240; with lifetime 80 it leaves over
        // frames 77 to 79.
        if (f == 0 || f == life - 1) {
            slide = k * 90 / 100;
            a = 60;
        } else if (f == 1 || f == life - 2) {
            slide = k * 60 / 100;
            a = 120;
        } else if (f == 2 || f == life - 3) {
            slide = k * 30 / 100;
            a = 180;
        }
        // Side 0 is displaced to the right and side 1 to the left, so each enters from its own
        // edge.
        x += side == 0 ? slide : -slide;
        // Side 0's mirrored bar carries its end cap over its own left end (the text starts
        // after it), so the whole banner ends at x 722; side 1's cap follows its bar.
        const int cap_x = side == 0 ? x : x + k;
        const int text_x = side == 0 ? x + 30 : x + 5;
        const int y = o.y;
        const int bar = g_hud_pictures[HUD_BANNER];
        // The shadow, subtracted.
        draw_graph_rect_scaled(a * 70 / 100, BLEND_KIND_SUB, x, y, 0, 0, BAR_SRC_W, BAR_SRC_H, bar, k, g,
                               flip, 0);
        if (g_quit_requested == 0 && cap_in_view(cap_x, y, g) && a > 1)
            draw_graph_rect_scaled(a * 70 / 100, BLEND_KIND_SUB, cap_x, y, CAP_SRC_X, 0, CAP_SRC_W, BAR_SRC_H,
                                   bar, CAP_W, g, flip, 0);
        // The bar in its side's colour, added.
        set_colour_kind(o.pose_end);
        draw_graph_rect_scaled(a, BLEND_KIND_ADD, x, y, 0, 0, BAR_SRC_W, BAR_SRC_H, bar, k, g, flip, 0);
        draw_graph_rect_scaled(a, BLEND_KIND_ADD, cap_x, y, CAP_SRC_X, 0, CAP_SRC_W, BAR_SRC_H, bar, CAP_W, g,
                               flip, 0);
        // The brightness setting outlasts the draw calls; without this reset the flash below would
        // take the bar's tint.
        SetDrawBright(255, 255, 255);
        // The heading and the line; their dark shadow only once the bar has slid in.
        const char* heading = banner_heading_text(o.flicker);
        const char* text = line_valid ? g_battle_banner_texts[line] : "";
        if (f >= 3 && f <= life - 4) {
            const unsigned int dark = GetColor(35, 35, 35);
            DrawStringToHandle(text_x, y - 5, heading, dark, g_font_small);
            DrawStringToHandle(text_x + 4, y + 6, text, dark, g_font_small);
        }
        const unsigned int white = GetColor(255, 255, 255);
        DrawStringToHandle(text_x, y - 6, heading, white, g_font_small);
        DrawStringToHandle(text_x + 3, y + 5, text, white, g_font_small);
        // The flash after the slide-in.
        static constexpr int FLASH[7] = {20, 40, 60, 80, 60, 40, 20};
        // The table starts with 20 at frame 4, peaks with 80 at frame 7 and ends with 20 at frame
        // 10.
        if (f >= 4 && f <= 10) {
            const int fa = FLASH[f - 4];
            draw_graph_rect_scaled(fa, BLEND_KIND_ADD, x, y, 0, 0, BAR_SRC_W, BAR_SRC_H, bar, k, g, flip, 0);
            draw_graph_rect_scaled(fa, BLEND_KIND_ADD, cap_x, y, CAP_SRC_X, 0, CAP_SRC_W, BAR_SRC_H, bar,
                                   CAP_W, g, flip, 0);
        }
    }
    // A frozen banner is still drawn but does not age.
    if (o.frozen == 0) ++o.frame;
    if (o.frame >= life) {
        o.type = 0;
        if (line_valid) std::strcpy(g_battle_banner_texts[line], "0");
    }
}

int show_battle_banner(int s, const char* text, int heading) {
    if (s < 1 || s >= BATTLE_SIDE_ROWS || text == nullptr) return 0;
    const int f = g_battle_sides[s].slots[0].side_flag == 1 ? 1 : 0;
    const int first = f * BANNER_LINES_PER_SIDE;
    int line = -1;
    for (int i = first; i < first + BANNER_LINES_PER_SIDE; ++i) {
        if (std::strcmp(g_battle_banner_texts[i], "0") == 0) {
            line = i;
            break;
        }
    }
    int reused = 0;
    if (line < 0) {
        int oldest_frame = 0;
        for (int row = 1; row < BATTLE_OBJECT_ROWS; ++row) {
            const BattleObjectRecord& o = g_battle_objects[row];
            if (o.type != OBJECT_TYPE_CAPTION_BANNER || o.pose != f) continue;
            // The largest frame counts as the oldest. The first match is taken whatever its frame,
            // and on a tie the lower row stays.
            if (reused == 0 || o.frame > oldest_frame) {
                reused = row;
                oldest_frame = o.frame;
            }
        }
        if (reused == 0) return 0;
        line = g_battle_objects[reused].value;
        if (line < 0 || line >= BANNER_TEXT_LINES) return 0;
    }
    copy_text_bounded(g_battle_banner_texts[line], BANNER_TEXT_BYTES, text);
    if (reused != 0) return reused;
    const int row = alloc_battle_object();
    BattleObjectRecord& o = g_battle_objects[row];
    o.type = OBJECT_TYPE_CAPTION_BANNER;
    o.value = line;
    o.layer = EFFECT_LAYER_BANNERS;
    o.lifetime = CAPTION_BANNER_LIFETIME;
    o.y = f == 0 ? line * 22 - 100 + 330 : line * 22 - 100;
    // Ten pixels for every two bytes of the stored, possibly cut text, plus ten: 12 bytes give 70,
    // and so do 13, because the halving drops the odd byte.
    o.scale_x = static_cast<int>(std::strlen(g_battle_banner_texts[line])) / 2 * 10 + 10;
    o.scale_y = CAPTION_BANNER_HEIGHT;
    o.flicker = heading;
    o.pose = f;
    o.pose_end = f == 0 ? 1 : 2;
    return row;
}
