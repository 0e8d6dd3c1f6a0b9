/*
 * Prepares and draws the battle screen's art buttons and the control legends around them.
 * build_art_panel fills the 30 entries with slots and costs for one character;
 * draw_battle_controls then lays out the pages from those entries and must be given the same
 * character. For each button it calls draw_art_button, which judges afresh whether the art can be
 * used and writes the answer to the entry's not_selectable. The result is the index plus 1 of the
 * button that reported a hit, or 0 for none.
 */
#include "battle/art_panel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "battle/art_costs.h"
#include "battle/battle_grid.h"
#include "battle/battle_loop.h"
#include "battle/party_services.h"
#include "items/arts.h"
#include "shell/draw.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "shell/widgets.h"
#include "shell/window_frames.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/items.h"

namespace {

// Gives null for side row 0, a slot out of range or a slot without a valid character, so callers
// need only one test.
BattleUnitRecord* unit_of(int code) {
    const int side = unit_code_side(code), slot = unit_code_slot(code);
    if (side < 1 || side >= BATTLE_SIDE_ROWS || slot < 0 || slot >= BATTLE_SIDE_USED_SLOTS) return nullptr;
    BattleUnitRecord& u = g_battle_sides[side].slots[slot];
    return is_character_id(u.character) ? &u : nullptr;
}

int occupant(int cell) { return cell >= 0 && cell < BATTLE_GRID_CELLS ? g_battle_grid[cell].occupant : 0; }

// The shown text of an art name: names longer than 8 bytes become their first 6 bytes
// and "…".
void short_name(const char* name, char* out) {
    // The length is bounded because a name that fills all ART_NAME_BYTES need not end in a zero
    // byte.
    const size_t n = strnlen(name, ART_NAME_BYTES);
    if (n <= 8) {
        std::memcpy(out, name, n);
        out[n] = 0;
        return;
    }
    std::memcpy(out, name, 6);
    std::strcpy(out + 6, "…");
}

}  // namespace

void build_art_panel(ArtCommandEntry* entries, int character) {
    for (int i = 0; i < ART_COMMAND_ENTRIES; ++i) {
        ArtCommandEntry& e = entries[i];
        // Everything starts at -1 except the index, which stays valid for slots without an art so
        // that their buttons can still be told apart. An invalid character leaves the whole panel
        // in this state.
        e = ArtCommandEntry{-1, -1, -1, -1, -1, -1, i};
        if (!is_character_id(character) || g_arts[character][i].grade <= 0) continue;
        e.slot = i;
        e.mp_cost = get_art_cost(ART_COST_MP, character, i);
        e.st_cost = get_art_cost(ART_COST_ST, character, i);
        e.en_cost = get_art_cost(ART_COST_EN, character, i);
        e.ap_cost = get_art_cost(ART_COST_AP, character, i);
    }
}

int draw_art_button(int character, const char* text, ArtCommandEntry& e, int cursor_cell, int x, int y,
                    int large, int acting_unit) {
    e.not_selectable = 0;
    int kind = 0, grey = 0, value = 0, max = 0;
    if (!is_character_id(character)) return 0;
    const int code = g_characters[character].battle_unit;
    const BattleUnitRecord* u = unit_of(code);
    // An empty entry or a character without a battle unit still gets a button, greyed and with no
    // cool-down bar.
    if (e.slot < 0 || e.slot >= ART_SLOTS || u == nullptr) {
        kind = 11;
        grey = 1;
    } else {
        const int side = unit_code_side(code), slot = unit_code_slot(code);
        const int s = e.slot;
        const CharacterStatsRecord& st = g_character_stats[character];
        value = art_cooldown(g_arts[character][s]);
        // The display mode only computes the length. Another mode would store it and restart the
        // cool-down at each draw.
        max = set_art_cooldown(character, s, COOLDOWN_DISPLAY);
        // The tests from here on run in rising priority: each may overwrite the button kind of the
        // one before, while grey is never taken back. An art that is too expensive gets kind 12,
        // but kind 11 if its unit is also the one acting.
        if (test_art_unusable(code, cursor_cell, s, ART_TEST_FULL) != 0) {
            grey = 1;
            kind = 11;
        }
        // Separates a lack of MP or AP from the other reasons, which share kind 11.
        if (lacks_mp_for_art(code, s) || lacks_ap_for_art(side, slot, s)) {
            grey = 1;
            kind = 12;
        }
        // While a chain is open and the follow-up AP can be paid, the remaining cool-down is shown
        // as 0.
        if (u->chain_timer > 0 && st.current_ap >= get_art_ap_cost(side, slot, s, AP_COST_FOLLOW)) value = 0;
        // The same for the art being charged: the slot in the millions of charge_command must be
        // this one, and the charge AP must be affordable.
        if (u->charge > 0 && millions_part(u->charge_command) == s &&
            st.current_ap >= get_art_ap_cost(side, slot, s, AP_COST_CHARGE))
            value = 0;
        if (acting_unit == code) {
            grey = 1;
            kind = 11;
        }
        if (character_status(g_characters[character], STATUS_PANIC) > 0) {
            grey = 1;
            kind = 11;
        }
        // Comes last, so a running chain_state decides the button kind over every reason above.
        if (u->chain_state > 0) {
            grey = 1;
            kind = 1;
        }
    }
    // One hover variable serves all buttons; e.index tells draw_menu_button which one is being
    // drawn.
    static int hover = -1;
    const int colour = large ? 185185255 : 225225225;
    const int width = large ? 136 : 62;
    const int hit = draw_menu_button(colour, y, text, x, width, kind, &hover, e.index, 1, value, max);
    e.not_selectable = grey;
    return hit;
}

int draw_battle_controls(int character, int cursor_cell, ArtCommandEntry* entries, int page) {
    if (!is_character_id(character)) return 0;
    const int code = g_characters[character].battle_unit;
    const BattleUnitRecord* u = unit_of(code);
    if (u == nullptr) return 0;
    const bool pad = g_settings[SETTING_PAD_HELP] == 1;
    const int acting = find_acting_unit();
    char text[64];
    // A negative queued_command means nothing is queued. Otherwise its millions hold the art slot
    // and its thousands group the target cell.
    if (u->queued_command >= 0) {
        draw_window(-1, 813, 180, 145, 35);
        draw_text(823, 192, "Next", 255, 255, 255, g_font_small);
        const int s = millions_part(u->queued_command);
        // The slot is checked before it indexes the name table; an out-of-range one leaves just
        // the "Next" label.
        if (s >= 0 && s < ART_SLOTS) {
            std::snprintf(text, sizeof text, "%.*s", ART_NAME_BYTES, g_art_names[character][s]);
            draw_text(848, 192, text, 255, 255, 255, g_font_small);
        }
        // From here on the queued target replaces the cursor, so the legends and the usability of
        // the buttons are judged against that cell.
        cursor_cell = thousands_group(u->queued_command);
    }
    // Control legend.
    draw_window(-1, 765, 561, 75, 35);
    draw_text(775, 573, pad ? "停止(START)" : "停止(Esc)", 255, 255, 255, g_font_small);
    const int target = occupant(cursor_cell);
    const BattleUnitRecord* t = unit_of(target);
    const bool leads = unit_code_slot(code) == 0;
    // The command hint needs a unit of the same side under the cursor and nobody acting. The unit
    // in slot 0 may direct any ally, the others only themselves.
    if (t != nullptr && t->side_flag == u->side_flag && acting == 0 && (leads || target == code)) {
        draw_window(-1, 845, 561, 75, 35);
        draw_text(855, 573, pad ? "指示(RS)" : "指示(Space)", 255, 255, 255, g_font_small);
    }
    draw_window(-1, 925, 561, 75, 35);
    draw_text(935, 573, pad ? "設定(BACK)" : "設定(Ctrl)", 255, 255, 255, g_font_small);
    // Animation legend.
    static const char* const ANIM_KEYS[3] = {"アニメOn(TAB)", "アニメOff(TAB)", "コモンのみOff(TAB)"};
    static const char* const ANIM_PAD[3] = {"アニメOn(LS)", "アニメOff(LS)", "コモンのみOff(LS)"};
    const int anim = g_settings[SETTING_BATTLE_ANIM];
    draw_window(-1, 765, 596, 105, 35);
    // A setting outside 0 to 2 leaves the window empty instead of reading past the label table.
    if (anim >= 0 && anim <= 2)
        draw_text(775, 608, pad ? ANIM_PAD[anim] : ANIM_KEYS[anim], 255, 255, 255, g_font_small);
    // Orders to all, for the side's leader.
    if (leads) {
        static const char* const ORDERS[5] = {"全自由指示(1)", "全攻撃指示(2)", "全支援指示(3)",
                                              "全節約指示(4)", "全専守指示(5)"};
        for (int i = 0; i < 5; ++i) {
            draw_window(-1, 276 + 95 * i, 574, 90, 35);
            draw_text(286 + 95 * i, 586, ORDERS[i], 255, 255, 255, g_font_small);
        }
        draw_window(-1, 276, 609, 90, 35);
        draw_text(286, 621, "全退却指示(6)", 255, 255, 255, g_font_small);
        // Ordering everyone onto one target makes sense only with an opposing unit on the cell, so
        // the label depends on it.
        if (t != nullptr && t->side_flag != u->side_flag) {
            draw_window(-1, 371, 609, 90, 35);
            draw_text(381, 621, "全目標指示(0)", 255, 255, 255, g_font_small);
        }
    }
    // The four small pages around the centre page; page 0 takes the place of the page in
    // the centre.
    struct Place {
        int wx, wy, dx, dy;
    };
    // wx and wy place the key label, dx and dy the top button of the page. Entry 0 is a filler, as
    // the loop starts at page 1.
    static const Place PLACES[5] = {
        {0, 0, 0, 0}, {795, 222, 795, 258}, {943, 222, 921, 258}, {795, 515, 795, 430}, {943, 515, 921, 430}};
    static const char* const KEYS[5] = {"", "Q", "E", "Z", "C"};
    static const char* const PAD_KEYS[5] = {"", "LB", "RB", "LT", "RT"};
    // A bad page number falls back to the centre page, which also keeps the ART_PAGE lookups in
    // range.
    if (page < 0 || page >= ART_PAGES) page = 0;
    int hovered = 0;
    for (int p = 1; p < ART_PAGES; ++p) {
        // The chosen page and page 0 swap places: with page 2 in the centre, the spot labelled E
        // shows page 0 and the other three spots keep their own pages.
        const int shown = p == page ? 0 : p;
        if (shown == 0 && page == 0) continue;
        const Place& pl = PLACES[p];
        draw_window(-1, pl.wx, pl.wy, 40, 35);
        draw_text(pl.wx + 10, pl.wy + 12, pad ? PAD_KEYS[p] : KEYS[p], 255, 255, 255, g_font_small);
        // Top, left, right, bottom, forming a diamond. Page 1 puts its buttons at (795,258),
        // (764,286), (826,286) and (795,314).
        const int offsets[4][2] = {{0, 0}, {-31, 28}, {31, 28}, {0, 56}};
        for (int k = 0; k < 4; ++k) {
            ArtCommandEntry& e = entries[ART_PAGE[shown][k]];
            if (e.slot >= 0)
                short_name(g_art_names[character][e.slot], text);
            else
                std::strcpy(text, "－－－－");
            if (draw_art_button(character, text, e, cursor_cell, pl.dx + offsets[k][0], pl.dy + offsets[k][1],
                                0, acting))
                hovered = e.index + 1;
        }
    }
    static const char* const ARROWS[4] = {"(↑)", "(←)", "(→)", "(↓)"};
    static const char* const PAD_BUTTONS[4] = {"(Y)", "(X)", "(B)", "(A)"};
    // Same order as the arrow and pad labels: up, left, right, down. Index k must mean the same
    // direction in all these tables and in ART_PAGE.
    static const int LARGE[4][2] = {{816, 344}, {748, 372}, {884, 372}, {816, 400}};
    for (int k = 0; k < 4; ++k) {
        ArtCommandEntry& e = entries[ART_PAGE[page][k]];
        // One byte longer than the stored name, leaving room for the terminator that a full-length
        // name lacks.
        char name[ART_NAME_BYTES + 1] = {};
        if (e.slot >= 0)
            std::snprintf(name, sizeof name, "%.*s", ART_NAME_BYTES, g_art_names[character][e.slot]);
        else
            std::strcpy(name, "－－－－－－－－－－");
        std::snprintf(text, sizeof text, "%s%s", pad ? PAD_BUTTONS[k] : ARROWS[k], name);
        // The centre buttons are drawn after the small ones, so a hit here replaces one found
        // earlier.
        if (draw_art_button(character, text, e, cursor_cell, LARGE[k][0], LARGE[k][1], 1, acting))
            hovered = e.index + 1;
    }
    return hovered;
}
