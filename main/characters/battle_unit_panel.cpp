/*
 * Draws the battle window of one unit and the boxes of a character's active status effects. The
 * unit code is split into side and slot, the slot leads to the character, and the window takes its
 * numbers from both records. The status row is drawn last, directly below the window, and can also
 * be drawn alone for a character outside battle. Name and bar length of a counter come from two
 * small functions that depend only on the counter and its value.
 */
#include "characters/battle_unit_panel.h"

#include "battle/guard_points.h"
#include "characters/organisation.h"
#include "characters/sprites.h"
#include "kit.h"
#include "shell/draw.h"
#include "shell/numbers.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/widgets.h"
#include "shell/window_frames.h"
#include "state/battle.h"
#include "state/characters.h"

namespace {

// This bound also guards the NAMES table, which has one row for each shown counter.
constexpr int SHOWN_COUNTERS = STATUS_ENC + 1;  // counters 29..31 are never shown
constexpr int MAX_BOXES = 10;
constexpr int BOXES_PER_ROW = 5;
constexpr int BAR_FULL = 37;
constexpr int BAR_FULL_AT = 12;

// Lowered and raised names; counters with one form repeat it.
constexpr const char* NAMES[SHOWN_COUNTERS][2] = {
    {"Poison", "Poison"},  {"Paralys", "Paralys"}, {"Stun", "Stun"},       {"Stone", "Stone"},
    {"Blind", "Blind"},    {"StrDwn", "StrUp"},    {"VitDwn", "VitUp"},    {"DexDwn", "DexUp"},
    {"AgiDwn", "AgiUp"},   {"MagDwn", "MagUp"},    {"Silence", "Silence"}, {"Seal", "Seal"},
    {"Panic", "Panic"},    {"Sleep", "Sleep"},     {"Slow", "Quick"},      {"FireDwn", "FireUp"},
    {"AquaDwn", "AquaUp"}, {"WindDwn", "WindUp"},  {"EartDwn", "EartUp"},  {"LgtDwn", "LgtUp"},
    {"DarkDwn", "DarkUp"}, {"WpnDwn", "WpnUp"},    {"PtvDwn", "PtvkUp"},   {"Sick", "Regene"},
    {"SspdDwn", "SspdUp"}, {"Delay", "Delay"},     {"Haight", "Haight"},   {"Injury", "Injury"},
    {"Enc", "Enc"},
};

// Raised forms count up from 50, so their bar must leave the 50 out. Injury and Enc have a single
// scale, and their whole value is measured however high it goes.
bool is_raised_bar(int k, int value) { return k != STATUS_INJURY && k != STATUS_ENC && value >= 50; }

void white(int x, int y, const char* text) { draw_text(x, y, text, 255, 255, 255, g_font_main); }

}  // namespace

const char* status_effect_name(int k, int value) {
    if (k < 0 || k >= SHOWN_COUNTERS) return nullptr;
    return NAMES[k][value >= 51 ? 1 : 0];
}

// A StrUp counter at 56 is measured as 6, the same length as StrDwn at 6; the colour tells the two
// apart.
int status_effect_bar_length(int k, int value) {
    if (k < 0 || k >= SHOWN_COUNTERS) return 0;
    return scale_by_ratio(BAR_FULL, is_raised_bar(k, value) ? value - 50 : value, BAR_FULL_AT);
}

void draw_status_effects(int character, int x, int y) {
    if (!is_character_row(character)) return;
    const CharacterRecord& c = g_characters[character];
    int shown = 0;
    // The limit counts drawn boxes, not counters tested. When more than ten effects are active,
    // those with the highest counter numbers are left out.
    for (int k = 0; k < SHOWN_COUNTERS && shown < MAX_BOXES; ++k) {
        const int v = character_status(c, k);
        if (v == 0) continue;
        // Boxes fill a row from the left before the next one starts: the eighth, with shown at 7,
        // lands at x + 90, y + 20.
        const int bx = x + 45 * (shown % BOXES_PER_ROW);
        const int by = y + 20 * (shown / BOXES_PER_ROW);
        draw_window(-1, bx, by, 45, 20);
        const int length = status_effect_bar_length(k, v);
        // Red stands for lowered and single-form effects, blue for raised ones and Enc; raised
        // bars are also blended more strongly.
        unsigned int colour = GetColor(255, 5, 5);
        int strength = 150;
        if (k == STATUS_ENC) {
            colour = GetColor(5, 5, 255);
        } else if (is_raised_bar(k, v)) {
            colour = GetColor(5, 5, 255);
            strength = 200;
        }
        SetDrawBlendMode(DX_BLENDMODE_ADD, strength);
        DrawBox(bx + 4, by + 4, bx + 4 + length, by + 16, colour, 1);
        // The blend mode stays set in DxLib until it is changed, so without this reset the name
        // and all later drawing would be added onto the screen too.
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
        const char* name = status_effect_name(k, v);
        if (k == STATUS_SPEED && v >= 51)
            draw_text(bx + 5, by + 5, name, 205, 205, 255, g_font_small);
        else
            draw_text(bx + 5, by + 5, name, 255, 255, 255, g_font_small);
        ++shown;
    }
}

// Unit 10003 is side 1, slot 3. Side and slot are checked before the table is read, and a slot
// without a valid character draws nothing.
void draw_battle_unit_panel(int unit, int y) {
    const int side = unit / 10000;
    const int slot = unit % 10000;
    if (side < 1 || side >= BATTLE_SIDE_ROWS || slot < 0 || slot >= BATTLE_SIDE_SLOTS) return;
    const BattleUnitRecord& u = g_battle_sides[side].slots[slot];
    const int c = u.character;
    if (!is_character_id(c)) return;

    const int combo = millions_part(u.chain_record);
    if (g_settings[SETTING_TIMING_INPUTS] == 1 && combo > 0) {
        // The combo line is 27 pixels high and ends exactly at the window's top edge, so the
        // caller needs that much room above y.
        draw_window(-1, 15, y - 27, 230, 27);
        char text[32];
        append_number(combo, text, "Combo ", 32);
        concat_string("  ", text, text, 32);
        white(25, y - 21, text);
    }
    draw_window(-1, 15, y, 230, 125);
    char name[NAME_BYTES + 1];
    copy_text_bounded(name, sizeof name, g_character_names[c], NAME_BYTES);
    white(30, y + 15, name);

    struct Row {
        const char* label;
        int stat;
        int r, g, b;
    };
    // Each stat number is that of the current value; the number after it is drawn behind the
    // slash, so HP uses 0 and 1, AP 12 and 13.
    static constexpr Row ROWS[4] = {
        {"HP", 0, 50, 250, 50}, {"MP", 2, 50, 50, 250}, {"ST", 4, 250, 250, 50}, {"AP", 12, 50, 250, 250}};
    for (int i = 0; i < 4; ++i) {
        const int ry = y + 35 + 15 * i;
        const Row& row = ROWS[i];
        white(30, ry, row.label);
        draw_stat_number(ry, c, row.stat, 55);
        white(90, ry, "/");
        draw_stat_number(ry, c, row.stat + 1, 95);
        draw_stat_gauge(row.g, 0, 13, 100, c, row.stat, 135, ry + 1, row.r, row.b);
    }

    // Called before the guard points are drawn: u refers to the live record, so the number and
    // gauge below show the state after this call.
    const int max_gp = update_unit_guard_points(side, slot, GUARD_POINTS_QUERY_MAX);
    white(30, y + 100, "GP");
    draw_number(u.guard_points, g_font_main, 55, y + 100, 255, 255, 255);
    white(90, y + 100, "/");
    draw_number(max_gp, g_font_main, 95, y + 100, 255, 255, 255);
    draw_gauge(0, 130, y + 102, 4, 50, 10, 220, 105, 165, 235, 0, 2, u.guard_points, max_gp);
    white(190, y + 100, "Lv");
    draw_number(g_characters[c].level, g_font_main, 215, y + 100, 255, 255, 255);

    // Orders are shown for the player's own party only, so other units keep this corner empty.
    if (is_in_player_party(c) == 1) {
        static const char* const POSITIONS[4] = {"P 自由", "P 前線", "P ２列", "P ３列"};
        static const char* const ACTIONS[6] = {"A 自由", "A 攻撃", "A 支援", "A 節約", "A 専守", "A 退却"};
        const int position = millions_part(u.orders);
        const int action = ten_thousands_pair(u.orders);
        // Position and action are checked separately, since both index fixed tables; a value out
        // of range just leaves out its own label.
        if (position >= 0 && position < 4)
            draw_text(160, y + 17, POSITIONS[position], 255, 255, 255, g_font_small);
        if (action >= 0 && action < 6) draw_text(200, y + 17, ACTIONS[action], 255, 255, 255, g_font_small);
    }
    // Starts at the window's lower edge, y + 125. Five boxes of 45 pixels take 225, which fits the
    // window's width of 230.
    draw_status_effects(c, 15, y + 125);
}
