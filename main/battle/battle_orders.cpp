/*
 * Runs the modal screens where the orders of a character or battle unit are changed, and gives one
 * order to a whole side. Both editors share a loop: draw the frame, find the hovered row, end the
 * frame, then read input and rebuild the packed orders word from its four parts. Outside battle
 * the character's word is written; in battle the unit's own word and its target are, and the panel
 * closes once the battle has a result. While g_mouse_idle is nonzero no row counts as hovered and
 * the keyboard selection is lit. The editors and the target chooser test g_close_menus in their
 * loops, so one flag can close nested screens together.
 */
#include "battle/battle_orders.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "battle/battle_end.h"
#include "battle/battle_loop.h"
#include "battle/battle_view.h"
#include "battle/field_hud.h"
#include "battle/siege_panel.h"
#include "battle/party_menu.h"
#include "characters/battle_unit_panel.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/menus.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/sound_effects.h"
#include "shell/widgets.h"
#include "shell/window_frames.h"
#include "state/battle.h"
#include "state/battle_objects.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"

namespace {

constexpr int WINDOW_X = 417;
constexpr int WINDOW_Y = 301;
constexpr int WINDOW_W = 190;
// Rows have fixed places: row r starts at ROW_Y + r * ROW_H, so row 4 is at 391 even when row 3 is
// hidden. Drawing and hit testing both rely on this formula and must change together.
constexpr int ROW_Y = 311;
constexpr int ROW_H = 20;
constexpr int LABEL_X = 427;
constexpr int VALUE_X = 497;
// Art slots of the hand and item arts, never offered as the priority art.
constexpr int HAND_ART_FIRST = 24;
constexpr int HAND_ART_LAST = 27;
constexpr int PRIORITY_LIST_SLOTS = 30;
constexpr int SCREEN_W = 1024;
constexpr int SCREEN_H = 768;
// The cell pointer of the battle field, whose value is the cursor cell.
constexpr int SELECTION_OBJECT_TYPE = 156;
// The hover of the player panel's message log link.
constexpr int LOG_LINK_HOVER = 99999;

const char* const ROW_LABELS[ORDERS_ROWS] = {"Position", "Action",     "priority",  "Target",
                                             "Control",  "Action ALL", "Target ALL"};
const char* const POSITION_NAMES[3] = {"自由", "前列", "後列"};
const char* const ACTION_NAMES[6] = {"自由", "攻撃", "支援", "節約", "専守", "退却"};
const char* const CONTROL_NAMES[2] = {"マニュアル", "オート"};
const char* const POSITION_HELP[3] = {"戦う位置を設定します（自由：自分にあった位置で戦う）",
                                      "戦う位置を設定します（前列：敵と最も近い距離で戦う）",
                                      "戦う位置を設定します（後列：前列の後ろで戦う）"};
const char* const ACTION_HELP[6] = {"基本行動を設定します（自由：好きなように戦う）",
                                    "基本行動を設定します（攻撃：攻撃重視で戦う）",
                                    "基本行動を設定します（支援：味方の回復や補助を優先する）",
                                    "基本行動を設定します（節約：回復以外の消費の多いアーツは使用しない）",
                                    "基本行動を設定します（専守：自分の回復以外はひたすら防御する）",
                                    "基本行動を設定します（退却：戦闘から離脱させます）"};
const char* const ORDER_ALL_LINES[6] = {
    "全員に自由行動の指示をしました。", "全員に攻撃重視の指示をしました。",
    "全員に支援重視の指示をしました。", "全員に節約の指示をしました。",
    "全員に専守の指示をしました。",     "全員に退却指示をしました。"};

// Integer division splits a code into side and slot. Zero, negative codes, side 0 and slots past
// the used ones are refused, so a code that passes can index g_battle_sides directly.
bool unit_code_valid(int code) {
    const int side = code / UNIT_CODE_SIDE, slot = code % UNIT_CODE_SIDE;
    return code > 0 && side >= 1 && side < BATTLE_SIDE_ROWS && slot < BATTLE_SIDE_USED_SLOTS;
}

// Resolves a unit code to its record, or null for a bad code and for a slot that holds no
// character. The pointer leads into the global side table, so callers can keep it across frames
// and will see later changes to that slot.
BattleUnitRecord* unit_of(int code) {
    if (!unit_code_valid(code)) return nullptr;
    BattleUnitRecord& u = g_battle_sides[code / UNIT_CODE_SIDE].slots[code % UNIT_CODE_SIDE];
    return u.character != 0 ? &u : nullptr;
}

// A priority art naming an empty slot (or a slot out of range) is taken out of the word.
int without_empty_priority(int orders, int character) {
    // The word stores the art slot plus one so that 0 can mean no priority: a stored 6 names slot
    // 5. The other three parts are carried over unchanged when the art is dropped.
    const int priority = battle_orders_priority(orders);
    if (priority == 0) return orders;
    const int slot = priority - 1;
    if (is_character_id(character) && slot < ART_SLOTS && g_arts[character][slot].art_type > 0) return orders;
    return make_battle_orders(battle_orders_position(orders), battle_orders_action(orders), 0,
                              battle_orders_control(orders));
}

// Everything the screens show about one orders word.
struct OrdersView {
    int orders;
    int character;     // whose arts the priority names
    int target;        // unit code of the orders target (in battle)
    // The view does not own this array. It points at a local array of the editor, which has to
    // outlive the view.
    const bool* rows;  // which of the ORDERS_ROWS rows are shown
    int height;
    int selected;
};

// Returns the index of the last visible row, not a count. Hidden rows keep their space, so with
// rows 0, 1, 2 and 4 shown the answer is 4, and the help caption lands below row 4.
int last_shown_row(const bool* rows) {
    int last = 0;
    for (int r = 0; r < ORDERS_ROWS; ++r)
        if (rows[r]) last = r;
    return last;
}

// The shown row under the pointer, -1 when none.
int row_under_pointer(const bool* rows) {
    // An idle mouse hits nothing, which leaves the lit row to the keyboard selection. A row owns
    // its top edge but not its bottom one: y 350 belongs to row 1 and y 351 to row 2, so
    // neighbours never both match.
    if (g_mouse_idle != 0 || g_mouse_x < LABEL_X || g_mouse_x > 586) return -1;
    for (int r = 0; r < ORDERS_ROWS; ++r)
        if (rows[r] && g_mouse_y >= ROW_Y + r * ROW_H && g_mouse_y < ROW_Y + (r + 1) * ROW_H) return r;
    return -1;
}

void draw_orders_window(const OrdersView& v, int hovered) {
    draw_window(-1, WINDOW_X, WINDOW_Y, WINDOW_W, v.height);
    // The pointer wins over the keyboard selection as long as it is on a row. The same index picks
    // the lit row and the help text, so the two cannot disagree.
    const int highlighted = hovered >= 0 ? hovered : v.selected;
    for (int r = 0; r < ORDERS_ROWS; ++r) {
        if (!v.rows[r]) continue;
        const int y = ROW_Y + r * ROW_H;
        const bool lit = r == highlighted;
        if (lit) draw_filled_box(255, 0, LABEL_X, y, 597 - LABEL_X, ROW_H, GetColor(255, 255, 255));
        const int grey = lit ? 55 : 255;
        draw_text(LABEL_X, y + 3, ROW_LABELS[r], grey, grey, grey, g_font_main);
        const int vr = lit ? 55 : 255, vg = lit ? 55 : 255, vb = lit ? 55 : 255;
        switch (r) {
            case ORDERS_ROW_POSITION: {
                const int p = battle_orders_position(v.orders);
                if (p >= 0 && p < 3) draw_text(VALUE_X, y + 3, POSITION_NAMES[p], vr, vg, vb, g_font_main);
                break;
            }
            case ORDERS_ROW_ACTION: {
                const int a = battle_orders_action(v.orders);
                if (a >= 0 && a < 6) draw_text(VALUE_X, y + 3, ACTION_NAMES[a], vr, vg, vb, g_font_main);
                break;
            }
            case ORDERS_ROW_PRIORITY: {
                // With no priority set this is -1, and the range test below leaves the value
                // column blank instead of reading before the name table.
                const int slot = battle_orders_priority(v.orders) - 1;
                if (slot >= 0 && slot < ART_SLOTS && is_character_id(v.character))
                    draw_text(VALUE_X, 353, g_art_names[v.character][slot], vr, vg, vb, g_font_small);
                break;
            }
            case ORDERS_ROW_TARGET: {
                // The target is looked up again on each draw, so a code whose slot has become
                // empty simply shows no name.
                const BattleUnitRecord* t = unit_of(v.target);
                if (t != nullptr && is_character_id(t->character))
                    draw_text(VALUE_X, y + 3, g_character_names[t->character], vr, vg, vb, g_font_main);
                break;
            }
            case ORDERS_ROW_CONTROL: {
                const int c = battle_orders_control(v.orders);
                if (c >= 0 && c < 2) draw_text(VALUE_X, y + 3, CONTROL_NAMES[c], vr, vg, vb, g_font_main);
                break;
            }
            default: break;
        }
    }
    // The help text depends on a value just for Position and Action; the other rows have one line
    // each, so 0 does for them.
    int value = 0;
    if (highlighted == ORDERS_ROW_POSITION) value = battle_orders_position(v.orders);
    if (highlighted == ORDERS_ROW_ACTION) value = battle_orders_action(v.orders);
    // The caption sits 40 pixels below the top of the last shown row, at 471 when row 6 is the
    // last, and reaches 100 pixels past the window on both sides.
    if (highlighted >= 0)
        draw_caption_box(ROW_Y + last_shown_row(v.rows) * ROW_H + 40, WINDOW_X - 100,
                         orders_help_text(highlighted, value), WINDOW_W + 200, 1);
}

// The next shown row from `row` in direction step (wrapping); the Target row of the screen
// outside battle is simply not shown, so it is passed over.
int step_row(const bool* rows, int row, int step) {
    // Adding ORDERS_ROWS before the remainder keeps a step of -1 from going negative: row 0
    // becomes 6. With rows 0, 1, 2 and 4 shown, going up from row 0 passes 6 and 5 and stops at 4.
    // The loop is bounded, so an array with no shown row cannot hang it.
    for (int k = 0; k < ORDERS_ROWS; ++k) {
        row = (row + step + ORDERS_ROWS) % ORDERS_ROWS;
        if (rows[row]) return row;
    }
    return row;
}

bool confirm_keys() {
    return key_pressed(KEYREC_RETURN, PRESS_ONCE) == 1 || key_pressed(KEYREC_F, PRESS_ONCE) == 1 ||
           pad_pressed(PRESS_ONCE, PAD_B) == 1;
}

// Space, pad START, pad A and the right stick press.
bool quick_close_keys() {
    return key_pressed(KEYREC_SPACE, PRESS_ONCE) == 1 || pad_pressed(PRESS_ONCE, PAD_START) == 1 ||
           pad_pressed(PRESS_ONCE, PAD_A) == 1 || pad_pressed(PRESS_ONCE, PAD_RTHUMB) == 1;
}

// Right click, Esc and E.
bool slow_close_keys() {
    return mouse_clicked(MOUSE_RIGHT) == 1 || key_pressed(KEYREC_ESCAPE, PRESS_ONCE) == 1 ||
           key_pressed(KEYREC_E, PRESS_ONCE) == 1;
}

// A missing battle counts as ended, and it is tested first because the next test reads through the
// pointer. The modal loops ask this at the start of a frame, before they draw anything from the
// battle.
bool battle_has_ended() {
    const BattleRecord* battle = find_current_battle();
    return battle == nullptr || battle->result != 0 || test_battle_result() != 0;
}

// The battle behind the in-battle screens: the view, the party boxes, the unit's panel,
// the siege panel and the player panel. Returns the player panel's hover.
int draw_battle_behind(int unit_code) {
    draw_scene_background();
    draw_party_status_boxes(1, 0);
    draw_battle_unit_panel(unit_code, 220);
    draw_siege_panel();
    int hover = 0;
    draw_player_status_panel(&hover);
    return hover;
}

}  // namespace

// Values outside the tables fall back to the first line of the row, so a damaged orders word
// cannot index past the text. An unknown row gives an empty line.
const char* orders_help_text(int row, int value) {
    switch (row) {
        case ORDERS_ROW_POSITION: return POSITION_HELP[value >= 0 && value < 3 ? value : 0];
        case ORDERS_ROW_ACTION: return ACTION_HELP[value >= 0 && value < 6 ? value : 0];
        case ORDERS_ROW_PRIORITY: return "設定したアーツの使用率が上昇します";
        case ORDERS_ROW_TARGET: return "設定した敵を攻撃する確率が上昇します";
        case ORDERS_ROW_CONTROL: return "主人公の行動を自動にするか設定します";
        case ORDERS_ROW_ACTION_ALL: return "Action指示を全味方に適用します";
        case ORDERS_ROW_TARGET_ALL: return "Target指示を全味方に適用します";
        default: return "";
    }
}

// Edits the character's word in place, one confirmed row at a time, so there is nothing to apply
// on closing and cancelling does not undo earlier changes. An invalid character returns before any
// frame is drawn.
void edit_battle_orders(int character) {
    if (!is_character_id(character)) return;
    CharacterRecord& ch = g_characters[character];
    ch.battle_orders = without_empty_priority(ch.battle_orders, character);
    bool rows[ORDERS_ROWS] = {true, true, true, false, character == g_player, false, false};
    OrdersView view{ch.battle_orders, character, 0, rows, character == g_player ? 100 : 80, 0};
    // Starting with the mouse idle lights the first row, even if the pointer happens to rest on
    // another one.
    g_mouse_idle = 1;
    FrameLoop frame;
    while (begin_frame(frame)) {
        // The word is copied into the view again each frame because the handling below writes it
        // to the character, not to the view.
        view.orders = ch.battle_orders;
        // The log link is live only where the background shows the player panel.
        const int background_hover = draw_party_screen_background(false);
        // The hover is taken before the frame ends and reused for the click below, so a click acts
        // on the row that was drawn lit.
        const int hovered = row_under_pointer(rows);
        draw_orders_window(view, hovered);
        end_frame();

        if (mouse_clicked(MOUSE_RIGHT) == 1 || key_pressed(KEYREC_ESCAPE, PRESS_ONCE) == 1 ||
            key_pressed(KEYREC_E, PRESS_ONCE) == 1 || quick_close_keys()) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            return;
        }
        int confirmed = -1;
        if (mouse_clicked(MOUSE_LEFT) == 1) {
            if (hovered >= 0) {
                view.selected = hovered;
                confirmed = hovered;
            } else if (background_hover == LOG_LINK_HOVER) {
                show_message_log();
            }
        }
        // The keys confirm the selection as it stands before the arrow step below is applied. If
        // both arrive in one frame, the old row is confirmed and the selection then moves.
        if (confirm_keys()) confirmed = view.selected;
        int step = 0;
        read_updown_step(&step);
        if (step != 0) {
            view.selected = step_row(rows, view.selected, step);
            // An arrow press takes the highlight away from the pointer; otherwise a row still
            // under the mouse would stay lit and hide the new selection.
            g_mouse_idle = 1;
        }
        if (confirmed < 0) {
            if (g_close_menus == 1) return;
            continue;
        }
        play_se(SE_CONFIRM, SE_MODE_NORMAL);
        int position = battle_orders_position(ch.battle_orders),
            action = battle_orders_action(ch.battle_orders);
        int priority = battle_orders_priority(ch.battle_orders),
            control = battle_orders_control(ch.battle_orders);
        switch (confirmed) {
            case ORDERS_ROW_POSITION: position = (position + 1) % 3; break;
            case ORDERS_ROW_ACTION: action = (action + 1) % 6; break;
            // The chooser returns a slot and the word wants slot plus one: slot 5 is stored as 6.
            // A cancelled list returns -1, which becomes 0, so cancelling clears the priority set
            // before.
            case ORDERS_ROW_PRIORITY: priority = choose_priority_art(character) + 1; break;
            case ORDERS_ROW_CONTROL: control = control == 0 ? 1 : 0; break;
            default: break;
        }
        // The word is always rebuilt from all four parts, which keeps the three that were not
        // changed.
        ch.battle_orders = make_battle_orders(position, action, priority, control);
        if (g_close_menus == 1) return;
    }
}

void edit_unit_orders(int unit_code) {
    BattleUnitRecord* unit = unit_of(unit_code);
    BattleRecord* battle = find_current_battle();
    // Both lookups are needed before the first frame: the unit supplies the values shown, and the
    // battle decides whether retreat is offered.
    if (unit == nullptr || battle == nullptr) return;
    const int side = unit_code / UNIT_CODE_SIDE, slot = unit_code % UNIT_CODE_SIDE;
    const int character = unit->character;
    unit->orders = without_empty_priority(unit->orders, character);
    const bool player_unit = unit->player_controlled == 1;
    // The two rows that order the whole side appear just when the player's unit stands in slot 0;
    // in any other slot the player sees the Control row but not these.
    const bool leads = player_unit && slot == 0;
    bool rows[ORDERS_ROWS] = {true, true, true, true, player_unit, leads, leads};
    // The height is 20 pixels a row plus 20 of border: four rows give 100, five give 120 and seven
    // give 160.
    OrdersView view{unit->orders, character, unit->target, rows, leads ? 160 : player_unit ? 120 : 100, 0};
    g_mouse_idle = 1;
    FrameLoop frame;
    while (begin_frame(frame)) {
        // Tested ahead of the drawing, since the background and the unit panel read the battle
        // that may have just finished.
        if (battle_has_ended()) return;
        view.orders = unit->orders;
        view.target = unit->target;
        const int background_hover = draw_battle_behind(unit_code);
        const int hovered = row_under_pointer(rows);
        draw_orders_window(view, hovered);
        end_frame();

        if (quick_close_keys()) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            return;
        }
        // Read here but acted on at the bottom, so a row confirmed in the same frame is still
        // applied before the panel closes. The quick keys above return at once and drop such a
        // confirmation.
        const bool close_after = slow_close_keys();
        int confirmed = -1;
        if (mouse_clicked(MOUSE_LEFT) == 1) {
            if (hovered >= 0) {
                view.selected = hovered;
                // A click on either of the two rows for the whole side merely selects it; a
                // confirm key has to follow. The five rows above them act on the click itself.
                if (hovered <= ORDERS_ROW_CONTROL) confirmed = hovered;
            } else if (background_hover == LOG_LINK_HOVER) {
                show_message_log();
            }
        }
        if (confirm_keys()) confirmed = view.selected;
        int step = 0;
        read_updown_step(&step);
        if (step != 0) {
            view.selected = step_row(rows, view.selected, step);
            g_mouse_idle = 1;
        }
        if (confirmed >= 0) {
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            // The four parts are unpacked before the switch, and one rebuild after it stores them.
            // A case therefore changes just its own local, except for the target, which is a
            // separate field.
            int position = unit_orders_position(*unit), action = unit_orders_action(*unit);
            int priority = unit_orders_priority(*unit), control = unit_orders_control(*unit);
            switch (confirmed) {
                case ORDERS_ROW_POSITION: position = (position + 1) % 3; break;
                case ORDERS_ROW_ACTION:
                    action = (action + 1) % 6;
                    // Action 5 is retreat. In a battle that forbids escape the cycle goes from 4
                    // straight to 0, so this panel cannot set it there.
                    if (action == 5 && battle->no_escape == 1) action = 0;
                    break;
                case ORDERS_ROW_PRIORITY: priority = choose_priority_art(character) + 1; break;
                // The target lies outside the packed word, so it is written directly. A cancelled
                // choice returns 0 and therefore clears the earlier target.
                case ORDERS_ROW_TARGET: unit->target = choose_target_unit(side, slot); break;
                case ORDERS_ROW_CONTROL: control = control == 0 ? 1 : 0; break;
                case ORDERS_ROW_ACTION_ALL:
                    if (ask_yes_no("全味方の行動指示をプレイヤーと同じにしますか？", 0) == 1) {
                        for (int s = 0; s < BATTLE_SIDE_USED_SLOTS; ++s) {
                            BattleUnitRecord& other = g_battle_sides[side].slots[s];
                            // The unit being edited is skipped because its own word is rebuilt
                            // after the switch. The others take its action but keep their
                            // position, priority and control.
                            if (s == slot || other.character == 0) continue;
                            other.orders =
                                make_battle_orders(unit_orders_position(other), action,
                                                   unit_orders_priority(other), unit_orders_control(other));
                        }
                    }
                    break;
                case ORDERS_ROW_TARGET_ALL:
                    if (ask_yes_no("全味方の目標指示をプレイヤーと同じにしますか？", 0) == 1) {
                        for (int s = 0; s < BATTLE_SIDE_USED_SLOTS; ++s) {
                            BattleUnitRecord& other = g_battle_sides[side].slots[s];
                            if (s != slot && other.character != 0) other.target = unit->target;
                        }
                    }
                    break;
                default: break;
            }
            unit->orders = make_battle_orders(position, action, priority, control);
        }
        if (close_after) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            return;
        }
        if (g_close_menus == 1) return;
    }
}

int choose_priority_art(int character) {
    char entries[LONG_LIST_ENTRIES][LONG_LIST_BYTES];
    int shown = 0;
    for (int i = 0; i < LONG_LIST_ENTRIES; ++i) {
        // Zeroing the whole entry first also supplies the terminator for the lone '0' written into
        // unlisted rows below.
        std::memset(entries[i], 0, LONG_LIST_BYTES);
        // Entry i stands for art slot i, which is why unusable slots stay in the list as marked
        // rows instead of being skipped. The bound comes before the table access, so rows from 30
        // on never look up an art.
        const bool listed = is_character_id(character) && i < PRIORITY_LIST_SLOTS &&
                            (i < HAND_ART_FIRST || i > HAND_ART_LAST) && g_arts[character][i].art_type > 0;
        if (listed) {
            copy_text_bounded(entries[i], LONG_LIST_BYTES, g_art_names[character][i], ART_NAME_BYTES);
            // A listed art whose name is empty or "0" would look the same as an unlisted row, so
            // it gets a dash as its visible text.
            if (entries[i][0] == '\0' || std::strcmp(entries[i], "0") == 0)
                copy_text_bounded(entries[i], LONG_LIST_BYTES, "－");
            ++shown;
        } else {
            entries[i][0] = '0';
        }
    }
    if (shown == 0) {
        play_se(SE_REFUSED, SE_MODE_NORMAL);
        add_log_message(1, "対応アーツありません");
        return 0;
    }
    int cursor = 0;
    const int chosen = choose_from_long_list("優先アーツ", entries, &cursor);
    // The list answers with a position counted from 1, so 1 means slot 0. Anything lower is a
    // cancel and becomes -1, because 0 is a real slot.
    return chosen >= 1 ? chosen - 1 : -1;
}

// Returns a unit code, or 0 for every way out without a choice: cancel, the end of the battle,
// closing menus or a missing unit. The caller stores the result as it is, so 0 also serves as no
// target.
int choose_target_unit(int side, int slot) {
    const int own_code = make_unit_code(side, slot);
    const BattleUnitRecord* self = unit_of(own_code);
    if (self == nullptr || find_current_battle() == nullptr) return 0;
    // A unit that is off the grid may hold an unusable cell number; starting from 0 then keeps the
    // later grid lookups in range.
    const int start = self->cell >= 0 && self->cell < BATTLE_GRID_CELLS ? self->cell : 0;
    int cursor = start;
    int lock_x = g_mouse_x, lock_y = g_mouse_y;
    FrameLoop frame;
    while (begin_frame(frame)) {
        if (battle_has_ended()) return 0;
        // The pointer outside the screen gives the keys the cursor until it moves again.
        if (g_mouse_x < 0 || g_mouse_x >= SCREEN_W || g_mouse_y < 0 || g_mouse_y >= SCREEN_H) {
            // The position is recorded just at the change from active to idle. Recording it each
            // frame would move the reference point along with the pointer.
            if (g_mouse_idle == 0) {
                lock_x = g_mouse_x;
                lock_y = g_mouse_y;
            }
            g_mouse_idle = 1;
        } else if (g_mouse_idle == 1 && std::abs(g_mouse_x - lock_x) + std::abs(g_mouse_y - lock_y) > 19) {
            g_mouse_idle = 0;
        }
        // The click is read once and kept, because it moves the cursor here and is tested again
        // after the frame for the log link and the confirmation.
        const bool left = mouse_clicked(MOUSE_LEFT) == 1;
        cursor = move_grid_cursor(cursor);
        if (left) cursor = click_grid_cell(cursor);
        // The selection object on the field shows the cursor cell.
        for (int row = 1; row < BATTLE_OBJECT_ROWS; ++row)
            if (g_battle_objects[row].type == SELECTION_OBJECT_TYPE) g_battle_objects[row].value = cursor;

        draw_scene_background();
        draw_cursor_squares(own_code, cursor, g_anim_counter % 10, start);
        draw_party_status_boxes(1, 0);
        draw_battle_unit_panel(own_code, 220);
        draw_siege_panel();
        int hover = 0;
        draw_player_status_panel(&hover);
        // The unit under the cursor gets a second panel at 420 beside the own unit's at 220.
        // Skipping the own code avoids showing the same unit twice.
        const int occupant = g_battle_grid[cursor].occupant;
        if (occupant != 0 && occupant != own_code) draw_battle_unit_panel(occupant, 420);
        end_frame();

        if (mouse_clicked(MOUSE_RIGHT) == 1 || key_pressed(KEYREC_ESCAPE, PRESS_ONCE) == 1 ||
            key_pressed(KEYREC_E, PRESS_ONCE) == 1 || pad_pressed(PRESS_ONCE, PAD_START) == 1 ||
            pad_pressed(PRESS_ONCE, PAD_A) == 1) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            return 0;
        }
        if (left && hover == LOG_LINK_HOVER) show_message_log();
        // A click confirms just inside this rectangle of 480 by 360 pixels, edges included, so
        // clicks on the surrounding panels choose nobody. The keys confirm the cursor cell
        // wherever the pointer is.
        const bool confirm =
            (left && g_mouse_x >= 317 && g_mouse_x <= 796 && g_mouse_y >= 289 && g_mouse_y <= 648) ||
            key_pressed(KEYREC_RETURN, PRESS_ONCE) == 1 || key_pressed(KEYREC_F, PRESS_ONCE) == 1 ||
            key_pressed(KEYREC_2, PRESS_ONCE) == 1;
        if (confirm) {
            const BattleUnitRecord* chosen = unit_of(g_battle_grid[cursor].occupant);
            // Sides are compared by flag, so the unit itself and its allies are refused with a
            // sound. An empty cell gives no sound, and in both cases the chooser stays open.
            if (chosen != nullptr && chosen->side_flag != self->side_flag) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                return g_battle_grid[cursor].occupant;
            }
            if (chosen != nullptr) play_se(SE_REFUSED, SE_MODE_NORMAL);
        }
        if (g_close_menus == 1) return 0;
    }
    return 0;
}

void order_all_units(int order, int target_unit) {
    // This test also protects ORDER_ALL_LINES, which is indexed by the order further down and has
    // six entries.
    if (!((order >= 0 && order <= 5) || order == ORDER_ALL_TARGET)) return;
    BattleRecord* battle = find_current_battle();
    if (battle == nullptr) return;
    find_player_unit();
    // A player unit of 0 gives side 0, which the range test turns away, so nothing is ordered or
    // logged when the battle has no player unit.
    const int player_side = battle->player_unit / UNIT_CODE_SIDE;
    if (player_side < 1 || player_side >= BATTLE_SIDE_ROWS) return;
    for (int s = 0; s < BATTLE_SIDE_USED_SLOTS; ++s) {
        BattleUnitRecord& u = g_battle_sides[player_side].slots[s];
        // Empty slots are passed over without ending the loop, so gaps between units do not
        // matter. Fallen units still hold a character and receive the order too.
        if (u.character == 0) continue;
        if (order == ORDER_ALL_TARGET)
            u.target = target_unit;
        else
            u.orders = make_battle_orders(unit_orders_position(u), order, unit_orders_priority(u),
                                          unit_orders_control(u));
    }
    if (order != ORDER_ALL_TARGET) {
        add_log_message(0, ORDER_ALL_LINES[order]);
        return;
    }
    char line[128] = "全員の目標";
    const BattleUnitRecord* t = unit_of(target_unit);
    // The target was already written to the units by now. If the code names nobody, just the name
    // is left out and the line still reads as a complete sentence.
    if (t != nullptr && is_character_id(t->character))
        concat_string(g_character_names[t->character], line, line, sizeof line);
    concat_string("にしました", line, line, sizeof line);
    add_log_message(0, line);
}
