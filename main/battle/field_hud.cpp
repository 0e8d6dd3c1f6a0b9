/*
 * Draws the field screen's party boxes along the top and the player's panel, log and place window
 * along the bottom, and reports which of them the mouse or a highlight has picked.
 * draw_party_status_boxes walks the leader's party and turns a hit in one box into a code of 10000
 * plus the party slot. The player panel gets its danger word from location_danger_level and
 * reports its log link through the hover pointer. DxLib's blend mode and brightness are shared
 * drawing state, so helpers that change them set them back before returning.
 */
#include "battle/field_hud.h"

#include <cstdio>

#include "characters/organisation.h"
#include "characters/sheet_panels.h"
#include "characters/sprites.h"
#include "kit.h"
#include "shell/draw.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/window_frames.h"
#include "state/characters.h"
#include "state/digits.h"
#include "state/field.h"
#include "state/location_code.h"
#include "state/talk.h"
#include "talk/speech_bubbles.h"

namespace {

constexpr int BOX_W = 165;
// The box size serves both the drawing and the mouse test, so the two stay in step.
constexpr int BOX_H = 90;
constexpr int PARTY_BOXES = 6;
constexpr int SPRITE_PORTRAIT = 3;
constexpr int SPRITE_PORTRAIT_DOWN = 16;
constexpr int HOVER_MESSAGE_LOG = 99999;

void white(int x, int y, const char* text) { draw_text(x, y, text, 255, 255, 255, g_font_main); }

// Stat statuses are judged on a scale around 50: 1 to 49 counts as harm here, above 50 as help in
// helpful_status, and 0 or 50 as neither. A character can satisfy both functions and then shows
// both signs.
bool harmful_status(const CharacterRecord& ch) {
    static constexpr int ANY[] = {STATUS_POISON, STATUS_PARALYSIS, STATUS_STUN, STATUS_STONE,
                                  STATUS_BLIND,  STATUS_SILENCE,   STATUS_SEAL, STATUS_PANIC,
                                  STATUS_SLEEP,  STATUS_INJURY};
    for (int s : ANY)
        if (character_status(ch, s) > 0) return true;
    for (int s = STATUS_STR; s <= STATUS_HAIGHT; ++s) {
        // The codes strictly between STATUS_MAG and STATUS_SPEED are not judged on the scale
        // around 50, so the loop steps over them.
        if (s > STATUS_MAG && s < STATUS_SPEED) continue;
        const int v = character_status(ch, s);
        if (v >= 1 && v <= 49) return true;
    }
    return false;
}

bool helpful_status(const CharacterRecord& ch) {
    for (int s = STATUS_STR; s <= STATUS_DELAY; ++s) {
        if (s > STATUS_MAG && s < STATUS_SPEED) continue;
        if (character_status(ch, s) > 50) return true;
    }
    return character_status(ch, STATUS_ENC) > 0;
}

void draw_portrait(int c, int x, int y) {
    if (g_sprites_loaded[c] != 1) return;
    const bool down = g_character_stats[c].current_hp <= 0;
    const int picture = g_character_sprites[c][down ? SPRITE_PORTRAIT_DOWN : SPRITE_PORTRAIT];
    int w = 0;
    int h = 0;
    // GetGraphSize returns nonzero on failure; leaving here keeps a bad handle or an empty size
    // from reaching the drawing.
    if (GetGraphSize(picture, &w, &h) != 0 || w <= 0 || h <= 0) return;
    // The scale packs two percents, width in the millions and height in the thousands: 80075000
    // draws a 100 by 200 picture at 80 by 150.
    const int sx = millions_part(g_characters[c].portrait_scale);
    const int sy = thousands_group(g_characters[c].portrait_scale);
    const int dw = w * sx / 100;
    const int dh = h * sy / 100;
    // The first pass draws the shadow, one pixel further right and down with subtractive blending;
    // the second puts the picture on top. In reverse order the shadow would darken the portrait.
    for (int pass = 0; pass < 2; ++pass) {
        const int cx = pass == 0 ? x + 35 : x + 34;
        const int cy = pass == 0 ? y + 55 : y + 54;
        // The check runs per pass, since the two centres differ by a pixel. The left and top tests
        // use the scaled half size, the right and bottom ones only the centre.
        if (cx - dw / 2 < 0 || cy - dh / 2 < 0 || cx > DRAW_LIMIT_ROTATED_X || cy > DRAW_LIMIT_ROTATED_Y)
            continue;
        if (pass == 0) {
            SetDrawBlendMode(DX_BLENDMODE_SUB, 105);
            DrawRotaGraph3(cx, cy, w / 2, h / 2, sx / 100.0, sy / 100.0, 0.0, picture, FALSE, FALSE);
            SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
        } else {
            DrawRotaGraph3(cx, cy, w / 2, h / 2, sx / 100.0, sy / 100.0, 0.0, picture, TRUE, FALSE);
        }
    }
}

void draw_status_sign(int x1, int y1, int x2, int y2, int r, int g, int b) {
    // The brightness tints a single shared picture, so one image serves for signs of different
    // colours. Without the reset, whatever is drawn next would take on the tint.
    SetDrawBright(r, g, b);
    DrawExtendGraph(x1, y1, x2, y2, g_etc_pictures[1], TRUE);
    SetDrawBright(255, 255, 255);
}

// The danger word of the player panel for a danger level.
void draw_danger_word(int d) {
    if (d < 0) return;
    if (d == 0)
        draw_text(65, 730, "Safe", 105, 105, 255, g_font_main);
    else if (d <= 4)
        draw_text(65, 730, "Caution", 255, 255, 105, g_font_main);
    else
        draw_text(65, 730, "Danger", 255, 105, 105, g_font_main);
}

}  // namespace

int draw_party_status_boxes(int mode, int highlighted) {
    const int player = g_game_state.player;
    if (!is_character_id(player)) return 0;
    const int leader = g_characters[player].party;
    int result = 0;
    if (is_character_id(leader)) {
        // The followers panel waits until the leader is out of battle hold and no region fade is
        // running.
        if (g_followers[leader].count > 0 && character_battle_hold(g_characters[leader]) == 0 &&
            g_region_fade == 0)
            draw_followers_panel(leader, 5, 101);
        // k counts the boxes drawn and slot the party entry, so empty slots leave no gap. With
        // slots 0 and 2 filled, the second box stands at x 175 but still reports 10002.
        int k = 0;
        for (int slot = 0; slot < PARTY_BOXES; ++slot) {
            const int member = g_parties[leader].members[slot];
            if (!is_character_id(member)) continue;
            const int mark = mode == 0 && highlighted == 10000 + slot ? 10000 + slot : 0;
            // A later box overwrites an earlier result, so when one box is highlighted and another
            // is under the mouse, the one further right is returned.
            if (draw_party_status_box(member, 5 + 170 * k, 1, mode, mark) == 1) result = 10000 + slot;
            ++k;
        }
    }
    // The bubbles are ticked even when the player has no valid leader, but not when the player
    // itself is invalid.
    tick_speech_bubbles(1, BUBBLE_VIEW_PANEL);
    return result;
}

int draw_party_status_box(int c, int x, int y, int mode, int highlighted) {
    if (!is_character_id(c)) return 0;
    const CharacterRecord& ch = g_characters[c];
    draw_window(-1, x, y, BOX_W, BOX_H);
    draw_bar(-1, -1, -1, x + 5, y + 8, 155, 18);
    // The extra byte leaves room for the terminator after a name that fills all NAME_BYTES.
    char name[NAME_BYTES + 1];
    copy_text_bounded(name, sizeof name, g_character_names[c], NAME_BYTES);
    white(x + 10, y + 10, name);
    white(x + 120, y + 10, "Lv");
    draw_number(ch.level, g_font_main, x + 140, y + 10, 255, 255, 255);
    draw_portrait(c, x, y);
    if (harmful_status(ch)) draw_status_sign(x + 40, y + 25, x + 56, y + 41, 255, 55, 55);
    // Top and bottom are swapped against the line above, so the sign for helpful statuses is the
    // same picture turned upside down as well as blue.
    if (helpful_status(ch)) draw_status_sign(x + 10, y + 41, x + 26, y + 25, 55, 55, 255);
    struct Row {
        const char* label;
        int stat;
        int r, g, b;
    };
    static constexpr Row ROWS[3] = {{"HP", 0, 50, 250, 50}, {"MP", 2, 50, 50, 250}, {"ST", 4, 250, 250, 50}};
    for (int i = 0; i < 3; ++i) {
        const int ry = y + 30 + 15 * i;
        // The gauge lies under its row's text (it starts 4 px below the text's top), so it is
        // drawn first: drawn last it would hide the label and the value.
        draw_stat_gauge(ROWS[i].g, 1, 8, 90, c, ROWS[i].stat, x + 65, ry + 4, ROWS[i].r, ROWS[i].b);
        white(x + 65, ry, ROWS[i].label);
        draw_stat_number(ry, c, ROWS[i].stat, x + 90);
    }
    // Other modes only display: they return 0 before the mouse test, so their boxes cannot be
    // picked.
    if (mode != 0) return 0;
    // The right and bottom edges are excluded, so a box at x 5 reacts from 5 to 169.
    const bool hovered = g_mouse_idle == 0 && g_mouse_x >= x && g_mouse_x < x + BOX_W && g_mouse_y >= y &&
                         g_mouse_y < y + BOX_H;
    if (!hovered && highlighted == 0) return 0;
    draw_filled_box(100, 1, x, y, BOX_W, BOX_H, GetColor(255, 255, 255));
    return 1;
}

int location_danger_level(int location) {
    int map = 0;
    int kind = 0;
    int cell = 0;
    decode_location(location, map, kind, cell);
    int word = 0;
    switch (kind) {
        case MAP_KIND_WORLD: {
            if (cell < 0 || cell >= WORLD_MAP_CELLS) return -1;
            // The world map is 1024 cells wide and each danger entry covers 32 by 32 cells. Cell
            // 70000 lies in row 68, column 368, so the index is 2 * 32 + 11 = 75.
            const int index = cell / 32768 * 32 + cell % 1024 / 32;
            if (index < 0 || index >= DANGER_GRID_INTS) return -1;
            word = g_danger_grid[index];
            break;
        }
        case MAP_KIND_AREA:
            if (map < 1 || map >= AREA_PLACE_ROWS) return -1;
            word = g_area_places[map].monsters;
            break;
        default:
            if (map < 1 || map >= INTERIOR_ROWS) return -1;
            word = g_interiors[map].monsters;
            break;
    }
    // The level is the thousands group of the word: 12003045 gives 3. A negative word reads as no
    // level, like a place out of range.
    return word < 0 ? -1 : thousands_group(word);
}

// Single digits are padded with a space to hold the width. The hour stays on the 24-hour count
// beside the AM or PM mark: month 3, day 12, 15:05 gives "Mo. 3/12  PM 15:05".
void format_panel_clock(char* out, int size, int month, int day, int hour, int minute) {
    std::snprintf(out, size, "Mo.%s%d/%s%d  %s%02d:%02d", month < 10 ? " " : "", month, day < 10 ? " " : "",
                  day, hour < 12 ? "AM " : "PM ", hour, minute);
}

// hover may be null and is written only when the log link reports 1, so the caller sets its
// starting value. Without a valid player the figures are left out, but the log, link, place and
// clock are still drawn.
void draw_player_status_panel(int* hover) {
    const int p = g_game_state.player;
    draw_window(-1, 5, 645, 155, 122);
    if (is_character_id(p)) {
        const CharacterRecord& ch = g_characters[p];
        char text[64];
        white(15, 655, "Gold");
        draw_number(ch.gold, g_font_main, 65, 655, 255, 255, 255);
        white(15, 670, "Sleepn");
        draw_number(character_sleepiness(ch), g_font_main, 65, 670, 255, 255, 255);
        white(15, 685, "Hunger");
        draw_number(character_hunger(ch), g_font_main, 65, 685, 255, 255, 255);
        white(15, 700, "FBuff");
        std::snprintf(text, sizeof text, "%ds", character_food_buff_time(ch));
        white(65, 700, text);
        const int t = character_food_buff(ch);
        if (t == 0) {
            white(100, 700, "-----");
        } else {
            static const char* const STATS[10] = {"ALL", "Str", "Vit", "Dex", "Agi",
                                                  "Mag", "Cha", "Int", "Com", "ALL"};
            // The last digit picks the stat and the tens the level, with round tens belonging to
            // the level below: 23 shows "Dex+3", while 20 shows "ALL+2".
            const int level = t <= 10 ? 1 : t <= 20 ? 2 : t <= 30 ? 3 : t <= 40 ? 4 : 5;
            std::snprintf(text, sizeof text, "%s+%d", STATS[t % 10], level);
            white(100, 700, text);
        }
        white(15, 715, "Light");
        std::snprintf(text, sizeof text, "%ds", get_party_light_radius(p, 1));
        white(65, 715, text);
        white(15, 730, "Enemy");
        draw_danger_word(location_danger_level(ch.location));
    }
    draw_tinted_bar(-1, 100, 6, 160, 645, 711, 122);
    draw_log_panel();
    draw_window(-1, 812, 650, 40, 30);
    if (draw_text_link(822, 657, "ALL", 255, 255, 255, g_font_main, 0) == 1 && hover != nullptr)
        *hover = HOVER_MESSAGE_LOG;
    draw_window(-1, 872, 645, 148, 122);
    char place[PLACE_NAME_BYTES + 1];
    // The larger bound is tested first because an interior location also exceeds the area bound.
    // If the interior number is out of range the area name is tried next, then the general field
    // name.
    if (g_player_location > 9999999 && g_current_interior >= 1 && g_current_interior < INTERIOR_ROWS)
        copy_text_bounded(place, sizeof place, g_interior_names[g_current_interior], PLACE_NAME_BYTES);
    else if (g_player_location > 999999 && g_current_area_map >= 1 && g_current_area_map < AREA_PLACE_ROWS)
        copy_text_bounded(place, sizeof place, g_place_names[g_current_area_map], PLACE_NAME_BYTES);
    else
        copy_text_bounded(place, sizeof place, "フィールド");
    white(882, 728, place);
    char clock[48];
    format_panel_clock(clock, sizeof clock, g_game_state.clock_month, g_game_state.clock_day,
                       g_game_state.clock_hour, g_game_state.clock_minute);
    white(882, 743, clock);
}
