/*
 * Reads, copies and clears the art slots of the characters, decides whether an art can be used
 * now, and draws the arts menu. The slot data sits in three parallel tables, g_arts, g_art_names
 * and g_art_descriptions, indexed by character and slot. In the arts screen each frame is drawn
 * first and its input is read afterwards: the list turns the mouse position into a hover code and
 * moves the cursor, the data panel shows the art under that cursor, and a click or confirm then
 * picks a slot. can_use_art_slot serves both the colours of the list and the gate before an art is
 * used, so the two agree.
 */
#include "items/arts.h"

#include <cstring>
#include <initializer_list>

#include "battle/art_costs.h"
#include "battle/party_services.h"
#include "characters/character_tables.h"
#include "field/scene/field_menus.h"
#include "items/art_improvement.h"
#include "items/field_arts.h"
#include "kit.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/vocabulary.h"
#include "shell/window_frames.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/master.h"

namespace {

// Written into cleared records and also drawn for slots that hold no art, whatever text the slot
// still stores.
constexpr const char* BLANK_ART_NAME = "－－－－－－－－－－";
constexpr const char* BLANK_ART_DESCRIPTION = "－－－－－－－－－－－－－－－－－－－－－－－－－－－－－－";

// A stored text as a terminated string, read within its field's width.
struct ShownText {
    char text[ART_DESCRIPTION_BYTES + 1];
};
// The source may fill its whole field without a terminator, hence the extra byte. width must not
// exceed ART_DESCRIPTION_BYTES, the size the buffer is built for. The result is a value, so its
// text may be passed straight to a draw call but must not be kept as a pointer beyond that
// statement.
ShownText shown_text(const char* src, int width) {
    ShownText t;
    copy_text_bounded(t.text, width + 1, src, width);
    return t;
}

void white_text(int x, int y, const char* text, int font) { draw_text(x, y, text, 255, 255, 255, font); }
void white_number(int x, int y, int n) { draw_number_at(n, x, y, 255, 255, 255, g_font_main); }

// The list row of slot k: 15 px apart from y + 30.
int list_row_y(int y, int slot) { return y + 30 + 15 * slot; }

}  // namespace

// The pointer leads into g_arts itself, so writing through it changes the character's slot. A bad
// character or slot gives nullptr, which callers must test.
ArtRecord* art_slot(int character, int slot) {
    if (!is_character_row(character) || slot < 0 || slot >= ART_SLOTS) return nullptr;
    return &g_arts[character][slot];
}

// ---------------------------------------------------------------- copying and clearing

void copy_art_record(const char* src_name, ArtRecord* dst_data, char* dst_name, char* dst_description,
                     const ArtRecord* src_data, const char* src_description) {
    // Name, description and data are copied independently, each only when both of its ends are
    // given; a caller can pass nullptr for the parts it wants left alone.
    if (dst_name != nullptr && src_name != nullptr)
        copy_text_bounded(dst_name, ART_NAME_BYTES, src_name, ART_NAME_BYTES);
    if (dst_description != nullptr && src_description != nullptr)
        copy_text_bounded(dst_description, ART_DESCRIPTION_BYTES, src_description, ART_DESCRIPTION_BYTES);
    // memmove keeps the copy valid when source and destination overlap or are the same record.
    // Only the first ART_COPIED_INTS integers are carried over.
    if (dst_data != nullptr && src_data != nullptr)
        std::memmove(dst_data, src_data, ART_COPIED_INTS * sizeof(int32_t));
}

// Clears whichever parts are given. The texts become rows of dashes rather than empty strings,
// while the data becomes zeros over the same span that copy_art_record copies.
void clear_art_record(char* name, ArtRecord* data, char* description) {
    if (name != nullptr) copy_text_bounded(name, ART_NAME_BYTES, BLANK_ART_NAME);
    if (description != nullptr) copy_text_bounded(description, ART_DESCRIPTION_BYTES, BLANK_ART_DESCRIPTION);
    if (data != nullptr) std::memset(data, 0, ART_COPIED_INTS * sizeof(int32_t));
}

// ---------------------------------------------------------------- usability

int can_use_art_slot(int character, int slot) {
    // The checks run from hard bars to cost, and the first that fails decides. ART_LACKS_COST
    // therefore means that nothing but MP or ST stands in the way.
    const ArtRecord* art = art_slot(character, slot);
    if (art == nullptr || !is_character_id(character)) return ART_UNUSABLE;
    const CharacterStatsRecord& s = g_character_stats[character];
    if (s.current_hp <= 0) return ART_UNUSABLE;
    if (!is_art_filled(*art)) return ART_UNUSABLE;
    // The escape art is barred while the battle being shown forbids escape; with no battle
    // shown (or a row outside the table) there is nothing to read.
    if (art->art_type == ART_TYPE_ESCAPE && g_current_battle >= 1 && g_current_battle < BATTLE_ROWS &&
        g_battles[g_current_battle].no_escape > 0)
        return ART_UNUSABLE;
    if (art_usability_pair(*art) == 1) return ART_UNUSABLE;
    const int magic = art_magic_kind(*art);
    // Silence and seal split the arts by magic kind: silence stops kind 1 at any grade, seal stops
    // kind 0 from grade 2 up, so a grade 1 art of kind 0 passes both.
    if (get_character_status(character, STATUS_SILENCE) > 0 && magic == 1) return ART_UNUSABLE;
    if (get_character_status(character, STATUS_SEAL) > 0 && magic == 0 && art->grade >= 2)
        return ART_UNUSABLE;
    // Any one of these four states bars every art, whatever its kind.
    for (int status : {STATUS_PARALYSIS, STATUS_STUN, STATUS_STONE, STATUS_SLEEP})
        if (get_character_status(character, status) > 0) return ART_UNUSABLE;
    // get_art_item takes the slot before the character, the reverse of the other calls here.
    if (is_weapon_art(*art) && get_art_item(slot, character) <= 0) return ART_UNUSABLE;
    // Having exactly the cost is enough: 10 MP pays for a 10 MP art, 9 does not. AP takes no part
    // in this test.
    if (s.current_mp < get_art_cost(ART_COST_MP, character, *art) ||
        s.current_st < get_art_cost(ART_COST_ST, character, *art))
        return ART_LACKS_COST;
    return ART_USABLE;
}

// ---------------------------------------------------------------- the arts screen

void draw_arts_list(int y, int character, int x, int* hover, int* cursor) {
    draw_window(-1, x, y, 170, 285);
    draw_bar(-1, -1, -1, x + 5, y + 8, 160, 18);
    white_text(x + 10, y + 10, "アーツ", g_font_main);
    if (!is_character_id(character)) return;
    // The mouse pass comes before the drawing pass so that the cursor is settled first; in one
    // loop, a move from row 2 to row 5 would highlight both for a frame. An idle mouse changes
    // nothing, which leaves the cursor to the keys.
    for (int slot = 0; slot < ARTS_SCREEN_SLOTS; ++slot) {
        const int ry = list_row_y(y, slot);
        // Rows are 15 px apart but take the mouse on 14: with y = 100, slot 2 answers from 160 to
        // 173, and 174 belongs to no row.
        if (g_mouse_idle == 0 && g_mouse_x >= x + 15 && g_mouse_x < x + 160 && g_mouse_y >= ry &&
            g_mouse_y < ry + 14) {
            if (cursor != nullptr) *cursor = slot;
            if (hover != nullptr) *hover = ART_HOVER_LIST + slot;
        }
    }
    for (int slot = 0; slot < ARTS_SCREEN_SLOTS; ++slot) {
        const int ry = list_row_y(y, slot);
        const ArtRecord& art = g_arts[character][slot];
        ShownText name =
            shown_text(is_art_filled(art) ? g_art_names[character][slot] : BLANK_ART_NAME, ART_NAME_BYTES);
        int r = 255, g = 255, b = 255;
        // White is usable, reddish (255, 155, 155) lacks MP or ST, dark grey is barred.
        switch (can_use_art_slot(character, slot)) {
            case ART_USABLE: break;
            case ART_LACKS_COST: g = b = 155; break;
            default: r = g = b = 55; break;
        }
        // The selected row gets dark text on a white box, which replaces its usability colour.
        if (cursor != nullptr && *cursor == slot) {
            draw_filled_box(255, 0, x + 15, ry, 145, 14, GetColor(255, 255, 255));
            r = g = b = 55;
        }
        draw_text(x + 15, ry, name.text, r, g, b, g_font_main);
    }
}

void draw_art_data_panel(int x, int character, const ArtRecord& art, const char* name,
                         const char* description, int y) {
    if (!is_art_filled(art)) return;
    draw_window(-1, x, y, 325, 115);
    if (name != nullptr) white_text(x + 15, y + 15, shown_text(name, ART_NAME_BYTES).text, g_font_main);
    if (description != nullptr)
        white_text(x + 15, y + 35, shown_text(description, ART_DESCRIPTION_BYTES).text, g_font_small);
    white_text(x + 240, y + 15, "Typ", g_font_main);
    if (art.weapon_kind >= 0 && art.weapon_kind < ART_KIND_NAME_ROWS)
        white_text(x + 270, y + 15, shown_text(g_art_kind_names[art.weapon_kind], VOCABULARY_NAME_BYTES).text,
                   g_font_main);

    // Costs: a master row shows its own groups, a character's slot what he pays.
    int mp, st, ap;
    if (character == 0) {
        mp = art_mp_cost(art);
        st = art_st_cost(art);
        ap = art_ap_cost(art);
    } else {
        mp = get_art_cost(ART_COST_MP, character, art);
        st = get_art_cost(ART_COST_ST, character, art);
        ap = get_art_cost(ART_COST_AP, character, art);
    }
    const int row1 = y + 55;
    white_text(x + 15, row1, "MP", g_font_main);
    white_number(x + 50, row1, mp);
    white_text(x + 90, row1, "ST", g_font_main);
    white_number(x + 125, row1, st);
    white_text(x + 165, row1, "AP", g_font_main);
    white_number(x + 200, row1, ap);
    white_text(x + 240, row1, "CT", g_font_main);
    white_number(x + 275, row1, art_cool_time(art));

    const int row2 = y + 70;
    white_text(x + 15, row2, "Pow", g_font_main);
    // The figure is the total over all hits, so 3 hits of power 120 show 360. The product is
    // formed in 64 bits because two large ints could overflow.
    white_number(x + 50, row2, static_cast<int>(static_cast<long long>(art.hits) * art.power));
    white_text(x + 90, row2, "Hit", g_font_main);
    white_number(x + 125, row2, art.hit);
    white_text(x + 165, row2, "Rnge", g_font_main);
    white_number(x + 200, row2, art_range_min(art));
    white_text(x + 210, row2, "-", g_font_main);
    white_number(x + 220, row2, art_range_max(art));
    // The target rows are shown only under side rule 0; values other than 0 and 1 leave the label
    // without a text.
    if (art.side_rule == 0) {
        white_text(x + 240, row2, "TTyp", g_font_main);
        if (art_target_rows(art) == 0) white_text(x + 275, row2, "全列", g_font_main);
        if (art_target_rows(art) == 1) white_text(x + 275, row2, "前列", g_font_main);
    }

    const int row3 = y + 90;
    white_text(x + 15, row3, "Elmt", g_font_main);
    draw_element_name(art.element, x + 50, row3);
    white_text(x + 85, row3, "Ex", g_font_main);
    const int kind = art_extra_kind(art);
    // Kind 0 and kinds beyond the name table leave the field blank, which also keeps the index
    // inside the table.
    if (kind >= 1 && kind < EXTRA_EFFECT_NAME_ROWS)
        white_text(x + 110, row3, shown_text(g_extra_effect_names[kind], VOCABULARY_NAME_BYTES).text,
                   g_font_main);
    white_text(x + 165, row3, "Eht", g_font_main);
    white_number(x + 200, row3, art_extra_hit(art));
    white_text(x + 240, row3, "Eat", g_font_main);
    white_number(x + 275, row3, art_extra_power(art));
}

void draw_trait_info_box(int trait) {
    // Row 0 counts as no trait, so nothing is drawn for it.
    if (trait < 1 || trait >= TRAIT_TYPE_ROWS) return;
    draw_window(-1, 230, 400, 330, 60);
    white_text(245, 415, shown_text(g_trait_names[trait], MASTER_NAME_BYTES).text, g_font_main);
    white_text(245, 435, shown_text(g_trait_descriptions[trait], MASTER_DESCRIPTION_BYTES).text,
               g_font_small);
}

int run_arts_screen(int character) {
    int x = 0, y = 0;
    get_popup_position(&x, &y);
    // Shifts the menu left of the popup position and stops at the screen edge: 400 becomes 75, 200
    // becomes 0.
    x -= 325;
    if (x < 0) x = 0;
    int cursor = 0;
    int result = 0;
    FrameLoop frame;
    while (begin_frame(frame)) {
        int hover = draw_modal_scene_background();
        draw_arts_list(y, character, x, &hover, &cursor);
        const ArtRecord* shown = art_slot(character, cursor);
        if (is_character_id(character) && shown != nullptr && is_art_filled(*shown))
            draw_art_data_panel(x + 175, character, *shown, g_art_names[character][cursor],
                                g_art_descriptions[character][cursor], y);
        end_frame();

        // A cursor moved here shows in the next frame. The hover code tested below comes from the
        // frame just drawn.
        const int input = menu_cursor_input(&cursor, 1, ARTS_SCREEN_SLOTS, nullptr, nullptr);
        int use = -1;
        if (input == MENU_INPUT_CLICK) {
            if (hover == ART_HOVER_LOG) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                show_message_log();
            } else if (hover >= ART_HOVER_LIST && hover < ART_HOVER_LIST + ARTS_SCREEN_SLOTS) {
                use = hover - ART_HOVER_LIST;
            }
        } else if (input == MENU_INPUT_CONFIRM) {
            use = cursor;
        } else if (input == MENU_INPUT_CANCEL) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            break;
        }
        if (use >= 0 && is_character_id(character)) {
            // Taken before the art is used, so that after a click the pointer can return to where
            // it was, whatever happened to it meanwhile.
            const int mouse_x = g_mouse_x, mouse_y = g_mouse_y;
            const bool clicked = input == MENU_INPUT_CLICK;
            // Tested again at the moment of use, since the list also lets the player pick greyed
            // rows.
            if (can_use_art_slot(character, use) == ART_USABLE) {
                play_se(SE_CONFIRM, SE_MODE_QUIET_REPEAT);
                // Each use overwrites the result, so the screen returns that of the last art used,
                // or 0 if none was. Using an art does not by itself end the loop.
                result = use_art_in_field(character, use);
            } else {
                play_se(SE_REFUSED, SE_MODE_NORMAL);
            }
            if (clicked && g_settings[SETTING_NO_POINTER_MOVE] != 1 && g_mouse_idle == 0)
                SetMousePoint(mouse_x, mouse_y);
        }
        // Tested after the use, so a request to close or quit raised by the art ends the screen
        // without drawing another frame.
        if (g_close_menus == 1 || g_quit_requested == 1) break;
    }
    return result;
}
