/*
 * Runs the modal screen on which the player rearranges the party, and holds the cell rules it
 * relies on. On opening, the borrowed grid rows get pixel offsets and clashes are resolved; after
 * that each frame rebuilds the occupants from the characters, draws, and only then handles input.
 * A cell is stored twice, as formation_cell of the character and as occupant of the grid row, and
 * a placement updates both. The formation_cell values are the lasting result, while the grid rows
 * serve as a lookup for the cursor, the info panel and the swap.
 */
#include "battle/formation_screen.h"

#include <algorithm>

#include "battle/battle_orders.h"
#include "battle/party_menu.h"
#include "characters/sprites.h"
#include "items/item_panels.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/settings_words.h"
#include "shell/sound_effects.h"
#include "shell/widgets.h"
#include "shell/window_frames.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "world_ai/formation.h"

const int FORMATION_FALLBACK_ORDER[FORMATION_CELLS] = {10, 15, 5,  0,  20, 11, 16, 6,  1,  21, 12, 17, 7,
                                                       2,  22, 13, 18, 8,  3,  23, 14, 19, 9,  4,  24};

namespace {

constexpr int PICTURE_X = 412;
constexpr int PICTURE_Y = 268;
constexpr int CELL_PX = 40;
// Only these first party slots get a sprite; the occupant table is filled from all PARTY_SLOTS.
constexpr int SHOWN_SLOTS = 6;
constexpr int SPRITE_WORD = 11;
constexpr int INFO_X = 622;
constexpr int INFO_Y = 268;

// Returns 0 for "no party", which the screen takes as a reason not to open.
int party_leader_of_player() {
    if (!is_character_id(g_player)) return 0;
    const int leader = g_characters[g_player].party;
    return is_character_id(leader) ? leader : 0;
}

bool cell_held_in_party(const PartyRecord& party, int cell) {
    for (int m : party.members)
        if (is_character_id(m) && g_characters[m].formation_cell == cell) return true;
    return false;
}

bool valid_cell(int cell) { return cell >= 0 && cell < FORMATION_CELLS; }

void draw_member(int member, int cell, bool held) {
    if (!valid_cell(cell)) return;
    // Sprites are built on first use, so the picture handle may be read only after this.
    if (g_sprites_loaded[member] == 0) build_character_sprites(member);
    const int picture = g_character_sprites[member][SPRITE_WORD];
    int pw = 0, ph = 0;
    if (picture <= 0 || GetGraphSize(picture, &pw, &ph) == -1) return;
    const int scale = g_characters[member].portrait_scale;
    // The scale packs a width percentage in its millions part and a height percentage in its
    // thousands group; 100 gives 48 pixels and 150 gives 72.
    const int w = 48 * millions_part(scale) / 100;
    const int h = 48 * thousands_group(scale) / 100;
    // Subtracting half the growth over the picture's own size keeps its centre fixed at any scale:
    // a 48 pixel picture drawn 96 wide starts 24 pixels further left.
    const int x = g_battle_grid[cell].x + 409 - (w - pw) / 2;
    const int y = g_battle_grid[cell].y + 242 - (h - ph) / 2;
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, 255);
    DrawExtendGraph(x, y, x + w, y + h, picture, TRUE);
    // The held member is drawn a second time with additive blending, which brightens the sprite.
    if (held) {
        SetDrawBlendMode(DX_BLENDMODE_ADD, 255);
        DrawExtendGraph(x, y, x + w, y + h, picture, FALSE);
    }
    // The blend mode is global in DxLib, so it is put back before anything else is drawn.
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 0);
}

void draw_info_panel(int member) {
    draw_window(-1, INFO_X, INFO_Y, 240, 110);
    draw_text(INFO_X + 10, INFO_Y + 10, g_character_names[member], 255, 255, 255, g_font_main);
    const CharacterStatsRecord& s = g_character_stats[member];
    int hp = s.current_hp, hp_max = s.max_hp;
    // These limits affect the gauge and not the text: a member other than the player with 1500 of
    // 3000 HP shows those numbers beside a gauge of 1000 out of 1000.
    if (member != g_player) {
        hp_max = std::min(hp_max, 1000);
        hp = std::min(hp, hp_max);
    }
    char text[64];
    std::snprintf(text, sizeof text, "HP %d/%d", s.current_hp, s.max_hp);
    draw_text(INFO_X + 10, INFO_Y + 30, text, 255, 255, 255, g_font_main);
    draw_gauge(0, INFO_X + 120, INFO_Y + 33, 4, 100, 10, 220, 55, 255, 55, 0, 2, std::max(hp, 0),
               std::max(hp_max, 1));
    for (int hand = 0; hand < 2; ++hand) {
        const int item = g_characters[member].equipment[hand];
        // The range test comes first because the item number is used as an index; a row of type 0
        // is skipped like an empty hand.
        if (item < 1 || item >= ITEM_ROWS || g_items[item].type == 0) continue;
        const int y = INFO_Y + 52 + hand * 26;
        draw_item_icon(item, INFO_X + 10, y, 100);
        draw_text(INFO_X + 40, y + 4, g_item_names[item], 255, 255, 255, g_font_main);
    }
}

}  // namespace

// Takes the first cell in the fallback order that no party member holds, and leaves the old cell
// in place if all are taken.
void relocate_formation_member(int character) {
    if (!is_character_id(character)) return;
    const int leader = g_characters[character].party;
    if (!is_character_id(leader)) return;
    const PartyRecord& party = g_parties[leader];
    for (int cell : FORMATION_FALLBACK_ORDER) {
        if (cell_held_in_party(party, cell)) continue;
        g_characters[character].formation_cell = cell;
        return;
    }
}

void resolve_formation_clashes(int leader) {
    if (!is_character_id(leader)) return;
    const PartyRecord& party = g_parties[leader];
    for (int s = PARTY_SLOTS - 1; s >= 1; --s) {
        const int m = party.members[s];
        if (!is_character_id(m)) continue;
        // A cell off the grid counts as a clash by itself, and the search through the lower slots
        // is then skipped.
        bool clash = !valid_cell(g_characters[m].formation_cell);
        for (int k = s - 1; k >= 0 && !clash; --k) {
            const int other = party.members[k];
            clash = is_character_id(other) &&
                    g_characters[other].formation_cell == g_characters[m].formation_cell;
        }
        if (clash) {
            // A cell off the grid counts as taken by nobody, so the member finds a real one.
            g_characters[m].formation_cell = -1;
            relocate_formation_member(m);
        }
    }
    const int first = party.members[0];
    if (is_character_id(first) && !valid_cell(g_characters[first].formation_cell)) {
        g_characters[first].formation_cell = -1;
        relocate_formation_member(first);
    }
}

void fill_formation_cells(int leader) {
    // Occupants are wiped first, since a member who has moved would otherwise still be listed on
    // the old cell. With two members on one cell the later slot would win, which is why clashes
    // are resolved before the first fill.
    for (int cell = 0; cell < FORMATION_CELLS; ++cell) g_battle_grid[cell].occupant = 0;
    if (!is_character_id(leader)) return;
    for (int k = 0; k < PARTY_SLOTS; ++k) {
        const int m = g_parties[leader].members[k];
        if (is_character_id(m) && valid_cell(g_characters[m].formation_cell))
            g_battle_grid[g_characters[m].formation_cell].occupant = m;
    }
}

// The wrap goes to the end of the grid and does not keep the column: from cell 2, -5 gives -3 and
// so 24; from 22, +5 gives 27 and so 0. A step of +1 from 4 simply runs on to 5, the start of the
// next row.
int step_formation_cursor(int cursor, int step) {
    cursor += step;
    if (cursor < 0) return FORMATION_CELLS - 1;
    if (cursor >= FORMATION_CELLS) return 0;
    return cursor;
}

// With nobody held, a cell other than the cursor cell only moves the cursor, so picking up with
// the mouse takes one click to select and a second to lift. With a member held, the action places
// that member and leaves held set; the cancel inputs of the screen loop clear it.
void formation_select_or_place(int cell, FormationScreenState& state) {
    if (!valid_cell(cell)) return;
    if (state.held == 0) {
        const int occupant = g_battle_grid[cell].occupant;
        if (cell == state.cursor && is_character_id(occupant)) {
            state.held = occupant;
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
        } else {
            state.cursor = cell;
            play_se(SE_CURSOR, SE_MODE_NORMAL);
            g_mouse_idle = 1;
        }
        return;
    }
    state.cursor = cell;
    const int held = state.held;
    if (!is_character_id(held)) return;
    // Both values are read before any write, because the swap overwrites the two cells they come
    // from.
    const int old_cell = g_characters[held].formation_cell;
    const int occupant = g_battle_grid[cell].occupant;
    // A swap sends the occupant to the cell the held member leaves: moving from 12 onto an
    // occupied 7 puts the other member on 12. Placing a member on the cell already held empties it
    // here and fills it again below.
    if (is_character_id(occupant) && occupant != held && valid_cell(old_cell)) {
        g_battle_grid[old_cell].occupant = occupant;
        g_characters[occupant].formation_cell = old_cell;
    } else if (valid_cell(old_cell) && g_battle_grid[old_cell].occupant == held) {
        g_battle_grid[old_cell].occupant = 0;
    }
    g_battle_grid[cell].occupant = held;
    g_characters[held].formation_cell = cell;
    play_se(SE_CONFIRM, SE_MODE_NORMAL);
}

void run_formation_screen() {
    const int leader = party_leader_of_player();
    if (leader == 0) return;
    for (int cell = 0; cell < FORMATION_CELLS; ++cell) {
        g_battle_grid[cell] = BattleGridCellRecord{};
        // Offsets are relative to the grid picture: cell 7 is column 2, row 1, so x is 80 and y is
        // 40.
        g_battle_grid[cell].x = cell % 5 * CELL_PX;
        g_battle_grid[cell].y = cell / 5 * CELL_PX;
    }
    // Must run before the first fill, which can record only one occupant per cell.
    resolve_formation_clashes(leader);
    const int picture = LoadGraph("gdata\\bhai03.bmp");
    FormationScreenState state{0, 0, -1};
    FrameLoop frame;
    while (begin_frame(frame)) {
        // Rebuilt every frame so that changes made by the automatic assignment show up without
        // further bookkeeping.
        fill_formation_cells(leader);
        draw_party_screen_background(false);
        if (picture > 0)
            DrawExtendGraph(PICTURE_X, PICTURE_Y, PICTURE_X + 200, PICTURE_Y + 200, picture, FALSE);
        draw_frame_14px(0, 220, 6, 402, 258, 220, 220);
        state.hovered = -1;
        for (int cell = 0; cell < FORMATION_CELLS; ++cell) {
            const int x = PICTURE_X + g_battle_grid[cell].x, y = PICTURE_Y + g_battle_grid[cell].y;
            // Keyboard and pad moves set g_mouse_idle, so a resting pointer does not hover over a
            // cell while the cursor is steered by keys.
            if (g_mouse_idle == 0 && g_mouse_x >= x && g_mouse_x < x + CELL_PX && g_mouse_y >= y &&
                g_mouse_y < y + CELL_PX)
                state.hovered = cell;
        }
        {
            const int x = PICTURE_X + g_battle_grid[state.cursor].x,
                      y = PICTURE_Y + g_battle_grid[state.cursor].y;
            // The outer frame grows by a pixels around the cell while its strength rises and
            // falls: a = 0 gives 50, a = 20 gives 250 and a = 39 gives 60.
            const int a = g_anim_counter % 40;
            const int alpha = (a > 19 ? 225 - 5 * a : 5 * a + 25) * 2;
            draw_frame_14px(1, 200, 5, x, y, CELL_PX, CELL_PX);
            draw_frame_14px(1, std::min(alpha, 255), 5, x - a / 2, y - a / 2, CELL_PX + a, CELL_PX + a);
        }
        for (int k = 0; k < SHOWN_SLOTS; ++k) {
            const int m = g_parties[leader].members[k];
            if (!is_character_id(m)) continue;
            draw_member(m, g_characters[m].formation_cell, m == state.held);
        }
        const int under_cursor = g_battle_grid[state.cursor].occupant;
        if (is_character_id(under_cursor)) draw_info_panel(under_cursor);
        if (state.held == 0) {
            const bool pad = g_settings[SETTING_PAD_HELP] != SETTING_PAD_HELP_KEYS;
            draw_window(-1, 295, 265, 105, 35);
            draw_text(310, 275, pad ? "(Y)自動" : "(V)自動", 255, 255, 255, g_font_main);
            draw_window(-1, 295, 305, 105, 35);
            draw_text(310, 315, pad ? "(X)指示" : "(C)指示", 255, 255, 255, g_font_main);
        }
        end_frame();

        // Lifting a member changes only state.held, so dropping it again needs no undo. The
        // continue skips the other inputs of this frame, so one click cannot both drop the member
        // and leave the screen.
        if (mouse_clicked(MOUSE_RIGHT) == 1) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            if (state.held == 0) break;
            state.held = 0;
            continue;
        }
        if (mouse_clicked(MOUSE_LEFT) == 1 && state.hovered >= 0) {
            formation_select_or_place(state.hovered, state);
        } else if (key_pressed(KEYREC_RETURN, PRESS_ONCE) == 1 || key_pressed(KEYREC_F, PRESS_ONCE) == 1 ||
                   pad_pressed(PRESS_ONCE, PAD_B) == 1) {
            formation_select_or_place(state.cursor, state);
        }
        // Leaves at once, even with a member held, and raises g_close_menus, whereas the back
        // inputs leave only this screen.
        if (key_pressed(KEYREC_ESCAPE, PRESS_ONCE) == 1 || pad_pressed(PRESS_ONCE, PAD_START) == 1) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            g_close_menus = 1;
            break;
        }
        const bool back = key_pressed(KEYREC_SPACE, PRESS_ONCE) == 1 ||
                          key_pressed(KEYREC_E, PRESS_ONCE) == 1 || pad_pressed(PRESS_ONCE, PAD_A) == 1;
        // With a member held, back merely lets go, and the automatic assignment and the orders
        // screen are out of reach.
        if (state.held != 0) {
            if (back) {
                play_se(SE_CANCEL, SE_MODE_NORMAL);
                state.held = 0;
            }
        } else {
            if (key_pressed(KEYREC_V, PRESS_ONCE) == 1 || pad_pressed(PRESS_ONCE, PAD_Y) == 1) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                if (ask_yes_no("位置を自動設定しますか？", 0) == 1) auto_assign_formation(leader);
            } else if ((key_pressed(KEYREC_C, PRESS_ONCE) == 1 || pad_pressed(PRESS_ONCE, PAD_X) == 1) &&
                       is_character_id(g_battle_grid[state.cursor].occupant)) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                edit_battle_orders(g_battle_grid[state.cursor].occupant);
            } else if (back) {
                play_se(SE_CANCEL, SE_MODE_NORMAL);
                break;
            }
        }
        // One direction counts per frame; up and down come first and move a whole row of five
        // cells.
        int step = 0;
        if (key_pressed(KEYREC_UP, PRESS_REPEAT) == 1 || key_pressed(KEYREC_W, PRESS_REPEAT) == 1 ||
            pad_pressed(PRESS_REPEAT, PAD_UP) == 1 || pad_pressed(PRESS_REPEAT, PAD_LSTICK_UP) == 1)
            step = -5;
        else if (key_pressed(KEYREC_DOWN, PRESS_REPEAT) == 1 || key_pressed(KEYREC_S, PRESS_REPEAT) == 1 ||
                 pad_pressed(PRESS_REPEAT, PAD_DOWN) == 1 || pad_pressed(PRESS_REPEAT, PAD_LSTICK_DOWN) == 1)
            step = 5;
        else if (key_pressed(KEYREC_LEFT, PRESS_REPEAT) == 1 || key_pressed(KEYREC_A, PRESS_REPEAT) == 1 ||
                 pad_pressed(PRESS_REPEAT, PAD_LEFT) == 1 || pad_pressed(PRESS_REPEAT, PAD_LSTICK_LEFT) == 1)
            step = -1;
        else if (key_pressed(KEYREC_RIGHT, PRESS_REPEAT) == 1 || key_pressed(KEYREC_D, PRESS_REPEAT) == 1 ||
                 pad_pressed(PRESS_REPEAT, PAD_RIGHT) == 1 ||
                 pad_pressed(PRESS_REPEAT, PAD_LSTICK_RIGHT) == 1)
            step = 1;
        if (step != 0) {
            state.cursor = step_formation_cursor(state.cursor, step);
            play_se(SE_CURSOR, SE_MODE_NORMAL);
            g_mouse_idle = 1;
        }
        // Also catches a close request raised earlier in this pass, so that this screen ends too.
        if (g_close_menus == 1) break;
    }
    // All exits from the loop arrive here, so the picture is released however the screen was left.
    if (picture > 0) DeleteGraph(picture);
}
