/*
 * Runs a modal screen that changes a character's sprite parts, scale and colours, and also offers
 * a small portrait window. Each pass draws first, which finds the hovered item, and then reads
 * input. A confirmed item goes to act, which writes straight into the character's record or colour
 * table, and a change rebuilds the sprites for the next pass to show. One cursor number names each
 * item, with 0 to 7 on the left and then a block of 20 per colour column; drawing, help, movement
 * and act must agree on it.
 */
#include "frontend/appearance_editor.h"

#include <cstdio>
#include <cstring>

#include "characters/sprites.h"
#include "characters/starting_kit.h"
#include "kit.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/menus.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/sound_effects.h"
#include "shell/widgets.h"
#include "shell/window_frames.h"
#include "state/characters.h"

// The sprite stores the number in the list, not the menu position: the ninth entry, index 8,
// stores 11. The counts in the header must match the lists, since a larger count would pad them
// with zeros.
const int HEAD_PICTURES[HEAD_PICTURE_COUNT] = {1,  2,  3,  4,  5,  6,  7,  8,  11,
                                               12, 13, 14, 15, 16, 17, 18, 19, 20};
const int BODY_PICTURES[BODY_PICTURE_COUNT] = {1,  2,  4,  5,  6,  7,  9,  10, 11, 12, 14,
                                               15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
const int EYE_PICTURES[EYE_PICTURE_COUNT] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                             12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 25};

namespace {

// Maps a row on screen to its slot in g_sprite_colours. Row 3 takes slot 13, so the rows after it
// lag by one: row 4 edits slot 3 and row 12 edits slot 11. The order must stay that of
// COLOUR_LABELS.
constexpr int COLOUR_SLOTS[APPEARANCE_COLOUR_ROWS] = {0, 1, 2, 13, 3, 4, 5, 6, 7, 8, 9, 10, 11};
constexpr const char* COLOUR_LABELS[APPEARANCE_COLOUR_ROWS] = {
    "髪色",   "肌色",   "目色１", "目色２", "他色１", "他色２", "他色３",
    "他色４", "他色５", "他色６", "他色７", "他色８", "他色９"};
constexpr const char* ITEM_LABELS[8] = {"頭絵",  "身体絵",   "目絵",     "他絵A",
                                        "他絵B", "横サイズ", "縦サイズ", "自動設定"};
constexpr int ITEM_Y[8] = {70, 90, 110, 130, 150, 170, 190, 230};
constexpr int CHANNEL_X[3] = {190, 225, 260};
constexpr int MENU_ENTRIES = 30;

const char* help_text(int cursor) {
    static constexpr const char* ITEM_HELP[8] = {
        "頭の絵を変更します。",     "身体の絵を変更します。",        "目の絵を変更します。",
        "他絵Ａを変更します。",     "他絵Ｂを変更します。",          "横のサイズを変更します。",
        "縦のサイズを変更します。", "絵と色をランダムで設定します。"};
    if (cursor >= 0 && cursor < 8) return ITEM_HELP[cursor];
    if (cursor >= 20 && cursor < 80) return "色の数値を変更します。";
    if (cursor >= 80 && cursor < 100) return "色の数値をランダムにします。";
    return "色の数値を初期状態にします。";
}

// From 20 up, dividing by 20 gives the column and the remainder gives the row, so 33 to 39 is a
// gap and 112 is the last item.
bool is_valid_cursor(int c) {
    return (c >= 0 && c <= 7) || (c >= 20 && c % 20 < APPEARANCE_COLOUR_ROWS && c <= 112);
}

// A menu of pictures: "<title><n>" for n counted from 1 in list order, "無し" first when
// with_none. Returns the picked list index (the "無し" entry is index 0), or -1.
int choose_picture(const char* title, int count, bool with_none) {
    static char names[MENU_ENTRIES][MENU_NAME_BYTES];
    // The array is static, so each call has to overwrite the names left by the last menu; entries
    // past the offered pictures keep "0".
    for (auto& n : names) std::strcpy(n, "0");
    int k = 0;
    if (with_none) std::strcpy(names[k++], "無し");
    for (int n = 1; n <= count && k < MENU_ENTRIES; ++n, ++k)
        std::snprintf(names[k], MENU_NAME_BYTES, "%s%d", title, n);
    int cursor = 0;
    const int r = choose_from_menu(title, names, nullptr, MENU_ENTRIES, MENU_CENTRED, MENU_CENTRED, &cursor);
    // The menu's result counts from 1. With "無し" at index 0, index 3 is also picture 3, which is
    // why act can store the index directly for the two extra pictures.
    return r > 0 ? r - 1 : -1;
}

// Draws the whole screen and hands back the hovered item in chosen as its position plus one, so 0
// means none.
void draw_editor(int character, int* cursor, int* chosen) {
    const CharacterRecord& ch = g_characters[character];
    *chosen = 0;
    draw_caption_box(10, 10, "絵設定", 0, 0);
    draw_window(-1, 10, 50, 390, 320);
    for (int k = 0; k < 8; ++k) draw_hover_text(0, 30, ITEM_LABELS[k], ITEM_Y[k], cursor, chosen, 0, k);
    draw_number_at(millions_part(ch.portrait_scale), 100, 170, 255, 255, 255, g_font_main);
    draw_number_at(thousands_group(ch.portrait_scale), 100, 190, 255, 255, 255, g_font_main);

    draw_text(190, 70, "Ｒ", 255, 255, 255, g_font_main);
    draw_text(225, 70, "Ｇ", 255, 255, 255, g_font_main);
    draw_text(260, 70, "Ｂ", 255, 255, 255, g_font_main);
    for (int r = 0; r < APPEARANCE_COLOUR_ROWS; ++r) {
        const int y = 90 + 20 * r;
        const int colour = g_sprite_colours[character][COLOUR_SLOTS[r]];
        const int channels[3] = {colour_red(colour), colour_green(colour), colour_blue(colour)};
        draw_text(140, y, COLOUR_LABELS[r], 255, 255, 255, g_font_main);
        for (int c = 0; c < 3; ++c) {
            char number[16];
            std::snprintf(number, sizeof number, "%d", channels[c]);
            // The position of channel c in row r: green in row 7 is 20 * 2 + 7 = 47, which act
            // takes apart again.
            draw_hover_text(0, CHANNEL_X[c], number, y, cursor, chosen, 0, 20 * (c + 1) + r);
        }
        draw_filled_box(255, 0, 295, y, 15, 15,
                        GetColor(channels[0] & 255, channels[1] & 255, channels[2] & 255));
        draw_hover_text(0, 315, "ラン", y, cursor, chosen, 0, 80 + r);
        draw_hover_text(0, 355, "初期", y, cursor, chosen, 0, 100 + r);
    }

    draw_window(-1, 400, 50, 164, 164);
    const int handle = g_character_sprites[character][0];
    if (ch.appearance != 0 && handle > 0) {
        int w = 0, h = 0;
        GetGraphSize(handle, &w, &h);
        // Three times the picture's size, then the percentage: 32 pixels wide at 125 gives 120.
        // The result is centred on 482, 132, the middle of the 164-pixel window, and is left out
        // if it would cross the edge of a 1024 x 768 screen.
        const int sw = 3 * w * millions_part(ch.portrait_scale) / 100;
        const int sh = 3 * h * thousands_group(ch.portrait_scale) / 100;
        const int x = 482 - sw / 2, y = 132 - sh / 2;
        if (x >= 0 && y >= 0 && x + sw <= 1024 && y + sh <= 768)
            draw_graph_scaled(255, BLEND_KIND_TRANS, x, y, handle, sw, sh, 0, 0);
    }
    if (*chosen > 0 && *chosen - 1 != *cursor) draw_caption_box(370, 10, help_text(*chosen - 1), 0, 0);
    draw_caption_box(370, 10, help_text(*cursor), 0, 0);
}

// Writes one base-1000 group of a packed field in place. For portrait_scale, group 0 is the width
// and group 1 the height.
void set_group(int& field, int k, int value) { field = set_packed_digit(field, 1000, k, value, 3); }

// Carries out the item under the cursor; true when the character changed.
bool act(int character, int cursor) {
    CharacterRecord& ch = g_characters[character];
    switch (cursor) {
        case 0:
        case 1:
        case 2: {
            static const char* TITLES[3] = {"頭絵", "身体絵", "目絵"};
            static const int* LISTS[3] = {HEAD_PICTURES, BODY_PICTURES, EYE_PICTURES};
            static const int COUNTS[3] = {HEAD_PICTURE_COUNT, BODY_PICTURE_COUNT, EYE_PICTURE_COUNT};
            const int k = choose_picture(TITLES[cursor], COUNTS[cursor], false);
            if (k < 0) return false;
            set_group(ch.appearance, cursor, LISTS[cursor][k]);
            return true;
        }
        case 3:
        case 4: {
            const int k = choose_picture(cursor == 3 ? "他絵Ａ" : "他絵Ｂ", cursor == 3 ? 16 : 5, true);
            if (k < 0) return false;
            set_group(ch.appearance2, cursor - 3, k);
            return true;
        }
        case 5:
        case 6: set_group(ch.portrait_scale, cursor - 5, input_number(100, 75, 125)); return true;
        case 7: roll_appearance_parts(character); return true;
        default: break;
    }
    const int row = cursor % 20;
    if (!is_valid_cursor(cursor) || row >= APPEARANCE_COLOUR_ROWS) return false;
    // A reference into the table, so the writes below change the character at once. Cursor 47 is
    // row 7, which is slot 6, and channel 47 / 20 - 1 = 1, green.
    int& colour = g_sprite_colours[character][COLOUR_SLOTS[row]];
    if (cursor >= 20 && cursor < 80) {
        const int channel = cursor / 20 - 1;
        const int current = get_packed_digit(colour, 1000, channel, 3);
        const int v = input_number(current, 0, 255);
        // An answer outside the range leaves the colour alone and, by returning false, spares the
        // sprite rebuild.
        if (v < 0 || v > 255) return false;
        colour = set_packed_digit(colour, 1000, channel, v, 3);
        return true;
    }
    if (cursor >= 80 && cursor < 100) {
        roll_sprite_colour(character, COLOUR_SLOTS[row]);
        return true;
    }
    // Only the last column, 100 to 112, gets this far.
    colour = 0;
    return true;
}

}  // namespace

int appearance_colour_slot(int row) {
    return row >= 0 && row < APPEARANCE_COLOUR_ROWS ? COLOUR_SLOTS[row] : 0;
}

// Steps of 1 wrap within a column, and steps of 20 go to the same row of the next column. The left
// column has 8 items against 13 colour rows, so some sideways moves are bent: 32 goes left to 12,
// which holds nothing, and lands on 7, while 110 goes right to 130 and lands on 6.
int move_appearance_cursor(int cursor, int step) {
    int c = cursor + step;
    if (step == 1) {
        switch (c) {
            case 8: c = 0; break;
            case 33: c = 20; break;
            case 53: c = 40; break;
            case 73: c = 60; break;
            case 93: c = 80; break;
            case 113: c = 100; break;
            default: break;
        }
    } else if (step == -1) {
        if (c < 0) c = 7;
        switch (c) {
            case 19: c = 32; break;
            case 39: c = 52; break;
            case 59: c = 72; break;
            case 79: c = 92; break;
            case 99: c = 112; break;
            default: break;
        }
    } else if (step == 20) {
        if (c >= 120 && c <= 125)
            c -= 120;
        else if (c >= 126)
            c = 6;
    } else if (step == -20) {
        if (cursor == 0)
            c = 100;
        else if (cursor >= 1 && cursor <= 6)
            c = 100 + cursor;
    }
    // A step left from 7 gives -13 and so ends on 112.
    if (c < 0) c = 112;
    if (c > 112) c = 0;
    // Positions between the columns (8 .. 19, and rows past 12 of a column) hold no item:
    // a step that lands there goes on to the nearest item of the column.
    if (!is_valid_cursor(c)) c = c < 20 ? 7 : c / 20 * 20 + APPEARANCE_COLOUR_ROWS - 1;
    return c;
}

void draw_portrait_window(int alpha, int x, int y, int character) {
    constexpr int SIDE = 116;
    draw_window(alpha, x, y, SIDE, SIDE);
    const CharacterRecord& ch = g_characters[character];
    const int handle = g_character_sprites[character][0];
    if (ch.appearance == 0 || handle <= 0) return;
    int w = 0, h = 0;
    GetGraphSize(handle, &w, &h);
    // Twice the size here, against three times in the editor: 32 pixels at 100 gives 64, which
    // leaves (116 - 64) / 2 = 26 pixels on either side.
    const int sw = w * 2 * millions_part(ch.portrait_scale) / 100;
    const int sh = h * 2 * thousands_group(ch.portrait_scale) / 100;
    draw_graph_scaled(255, BLEND_KIND_TRANS, x + (SIDE - sw) / 2, y + (SIDE - sh) / 2, handle, sw, sh, 0, 0);
}

void edit_appearance(int character) {
    if (!is_character_row(character)) return;
    // Without a built sprite the preview would stay empty until the first change.
    if (g_sprites_loaded[character] != 1) build_character_sprites(character);
    int cursor = 0;
    FrameLoop frame;
    while (begin_frame(frame)) {
        int chosen = 0;
        draw_modal_scene_background();
        draw_editor(character, &cursor, &chosen);
        end_frame();

        // Closing undoes nothing, as act has already written each change.
        if (read_close_input(true)) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            return;
        }
        const int target = read_confirmed_entry(cursor, chosen);
        if (target >= 0) {
            cursor = target;
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            if (act(character, cursor)) build_character_sprites(character);
        } else {
            const int repeat = cursor_move_pace();
            const int dy = read_vertical_step(repeat);
            // A vertical step wins, so a diagonal press moves the cursor one way only.
            const int dx = dy != 0 ? 0 : read_horizontal_step(repeat);
            if (dy != 0) cursor = move_appearance_cursor(cursor, dy);
            if (dx != 0) cursor = move_appearance_cursor(cursor, 20 * dx);
        }
        // Checked after act, so that a close or quit raised inside one of its menus ends the
        // editor in the same pass.
        if (g_close_menus != 0 || g_quit_requested != 0) return;
    }
}
