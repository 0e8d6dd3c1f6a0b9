/*
 * Runs a modal loop in which the player picks a subordinate, then gold, an item or dismissal, and
 * confirms. Each frame works out whether confirming is allowed, draws everything, and only then
 * reads input, so a choice shows its effect on the next frame. The choice lives in three local
 * values, target, gift and mode, where gift holds either a gold amount or an item number above
 * REWARD_ITEM_BASE. The change to the game state itself is left to apply_reward_or_dismissal.
 */
#include "government/reward_screen.h"

#include <cstdio>

#include "battle/field_hud.h"
#include "campaigns/diplomacy_screen.h"
#include "field/model/place_hierarchy.h"
#include "field/scene/minimaps.h"
#include "government/rewards.h"
#include "government/territory_panel.h"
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
#include "state/characters.h"
#include "state/field.h"
#include "state/items.h"
#include "state/location_code.h"

namespace {

constexpr int HOVER_MESSAGE_LOG = 99999;
constexpr int BUTTON_TARGET = 0;
constexpr int BUTTON_KIND = 1;
constexpr int BUTTON_DECIDE = 2;
constexpr int BUTTON_BACK = 3;
constexpr int BUTTONS = 4;
constexpr int BUTTON_Y = 388;
constexpr int COLUMN_MISSION = 4;

// One entry more than the capacity, for the zero entry that ends the list.
ListEntry g_list[CHARACTER_LIST_CAPACITY + 1];

const int BUTTON_X[BUTTONS] = {409, 479, 549, 619};
const char* const BUTTON_TEXT[BUTTONS] = {"対象", "賞罰", "決定", "戻る"};

// One 60 x 42 button; lit by the pointer or the keyboard cursor, greyed when disabled.
// True when the pointer is over it.
bool draw_button(int index, bool keyboard_lit, bool greyed) {
    const int x = BUTTON_X[index];
    draw_panel(x, BUTTON_Y, 60, 42);
    // The sensitive area is smaller than the panel: the button at x 409 reacts to x 414 .. 463 and
    // y 393 .. 420.
    const bool pointed = g_mouse_idle == 0 && g_mouse_x >= x + 5 && g_mouse_x <= x + 54 &&
                         g_mouse_y >= BUTTON_Y + 5 && g_mouse_y <= BUTTON_Y + 32;
    // The keyboard cursor is lit only while the mouse is idle, so pointer and cursor never light
    // two buttons at once. A lit button shows dark text on white even when greyed.
    const bool lit = pointed || (g_mouse_idle == 1 && keyboard_lit);
    if (lit) draw_filled_box(255, 0, x + 14, BUTTON_Y + 14, 32, 17, GetColor(255, 255, 255));
    const int t = lit ? 55 : (greyed ? 135 : 255);
    draw_text(x + 14, BUTTON_Y + 14, BUTTON_TEXT[index], t, t, t, g_font_main);
    return pointed;
}

// A place outside the table has no gold, so a player without a home territory cannot give any.
int place_gold(int place) { return place >= 1 && place <= AREA_PLACE_LAST ? g_area_places[place].gold : 0; }

// The 賞罰 choice: Gold, an item or dismissal; changes gift and mode.
void choose_kind(int territory, int& gift, int& mode) {
    static const char NAMES[3][MENU_NAME_BYTES] = {"金", "アイテム", "解雇"};
    static const char HELP[3][MENU_DESCRIPTION_BYTES] = {
        "Goldを褒美として与えます", "領地の倉庫にあるアイテムを与えます", "対象を解雇します。"};
    int cursor = 0;
    switch (choose_from_menu("賞罰選択", NAMES, HELP, 3, -1, -1, &cursor)) {
        case 1: {
            int amount = input_number(0, REWARD_GOLD_MIN, REWARD_GOLD_MAX);
            // The cap can bring the amount below REWARD_GOLD_MIN, even to 0; the screen then greys
            // its confirm button.
            if (amount > place_gold(territory)) amount = place_gold(territory);
            gift = amount;
            mode = REWARD_MODE_REWARD;
            break;
        }
        case 2: {
            const int item = choose_store_gift_item(territory);
            // With no item chosen the gift becomes 0, which also drops an amount entered earlier.
            gift = item > 0 ? REWARD_ITEM_BASE + item : 0;
            mode = REWARD_MODE_REWARD;
            break;
        }
        case 3:
            gift = 0;
            mode = REWARD_MODE_DISMISS;
            break;
        // Leaving the menu without a choice keeps the previous gift and mode.
        default: break;
    }
}

}  // namespace

int choose_reward_target(ListState& state) {
    int n = 0;
    // Stopping at CHARACTER_LIST_CAPACITY leaves room for the closing entry; further targets are
    // not listed.
    for (int i = 1; i <= CHARACTER_LAST && n < CHARACTER_LIST_CAPACITY; ++i)
        if (is_reward_target(i) == 1) g_list[n++] = ListEntry{i, 0};
    g_list[n] = ListEntry{0, 0};
    // The caller's state outlives a single call, so these two fields are set again before every
    // sort.
    state.keep_direction = 1;
    state.sort_column = 0;
    sort_character_list(g_list, state, COLUMN_MISSION);
    int cursor = 0;
    return show_character_list(state, cursor, g_list);
}

void show_reward_screen() {
    if (!is_character_id(g_player)) return;
    const int territory = get_location_place(g_characters[g_player].home);
    int target = 0, gift = 0, mode = REWARD_MODE_REWARD, cursor = 0;
    int map = 0, map_kind = 0, cell = 0;
    decode_location(g_characters[g_player].location, map, map_kind, cell);
    // Static, so the list state carries over from one opening of the screen to the next.
    static ListState list{};

    FrameLoop frame{FRAME_SLEEP_SHORT};
    while (begin_frame(frame)) {
        // A reward needs a target and at least REWARD_GOLD_MIN; item gifts pass the same test
        // because their numbers start at REWARD_ITEM_BASE. A dismissal asks
        // can_dismiss_from_screen instead, so a listed subordinate can be rewardable but not
        // dismissable.
        const bool greyed = target == 0 || (mode == REWARD_MODE_REWARD && gift < REWARD_GOLD_MIN) ||
                            (mode == REWARD_MODE_DISMISS && can_dismiss_from_screen(target) != 1);
        draw_scene_background();
        int panel_hover = 0;
        draw_player_status_panel(&panel_hover);
        if (map_kind == MAP_KIND_WORLD) draw_world_minimap();
        if (map_kind == MAP_KIND_AREA) draw_local_minimap();
        draw_window(-1, 409, 303, 205, 80);
        draw_bar(-1, -1, -1, 419, 311, 185, 18);
        draw_text(424, 313, "賞罰", 255, 255, 255, g_font_main);
        draw_text(424, 338, "対象", 255, 255, 255, g_font_main);
        char text[64];
        std::snprintf(text, sizeof text, "%.*s", NAME_BYTES,
                      is_character_id(target) ? g_character_names[target] : "");
        draw_text(484, 338, text, 255, 255, 255, g_font_main);
        if (mode == REWARD_MODE_REWARD) {
            draw_text(424, 358, "与物", 255, 255, 255, g_font_main);
            const int item = gift - REWARD_ITEM_BASE;
            // The upper bound keeps the index inside the item name table; for a gold gift item is
            // negative and the first test fails.
            if (gift >= REWARD_ITEM_BASE && item <= ITEM_LAST_ROW) {
                std::snprintf(text, sizeof text, "%.*s", ITEM_NAME_BYTES, g_item_names[item]);
                draw_text(484, 358, text, 255, 255, 255, g_font_main);
            } else {
                draw_text(484, 358, "Gold", 255, 255, 255, g_font_main);
                std::snprintf(text, sizeof text, "%d", gift);
                draw_text(519, 358, text, 255, 255, 255, g_font_main);
            }
        } else {
            draw_text(424, 358, "解雇", 255, 255, 255, g_font_main);
        }
        int hover = 0;
        // Hover is the button index plus 1, leaving 0 for no button.
        for (int b = 0; b < BUTTONS; ++b)
            if (draw_button(b, cursor == b, b == BUTTON_DECIDE && greyed)) hover = b + 1;
        if (panel_hover == HOVER_MESSAGE_LOG) hover = HOVER_MESSAGE_LOG;
        draw_territory_panel(territory, 759, 101);
        end_frame();

        // Escape also sets g_close_menus, while the cancel inputs below leave just this screen.
        if (key_pressed(KEYREC_ESCAPE, PRESS_ONCE) == 1) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            g_close_menus = 1;
            return;
        }
        if (mouse_clicked(MOUSE_RIGHT) == 1 || key_pressed(KEYREC_E, PRESS_ONCE) == 1 ||
            pad_pressed(PRESS_ONCE, PAD_START) == 1 || pad_pressed(PRESS_ONCE, PAD_A) == 1) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            return;
        }
        int pressed = -1;
        bool by_click = false;
        if (mouse_clicked(MOUSE_LEFT) == 1) {
            if (hover == HOVER_MESSAGE_LOG) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                show_message_log();
            } else if (hover >= 1 && hover <= BUTTONS) {
                cursor = hover - 1;
                pressed = cursor;
                by_click = true;
            }
        } else if (key_pressed(KEYREC_RETURN, PRESS_ONCE) == 1 || key_pressed(KEYREC_F, PRESS_ONCE) == 1 ||
                   pad_pressed(PRESS_ONCE, PAD_B) == 1) {
            // Switches the highlight from the pointer to the keyboard cursor.
            g_mouse_idle = 1;
            pressed = cursor;
        }
        switch (pressed) {
            case BUTTON_TARGET:
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                // A cancelled list returns 0, which clears the target and greys the confirm
                // button.
                target = choose_reward_target(list);
                break;
            case BUTTON_KIND:
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                choose_kind(territory, gift, mode);
                break;
            case BUTTON_DECIDE:
                if (greyed) {
                    // Only keyboard and pad get the refusal sound; a click on the greyed button
                    // stays silent.
                    if (!by_click) play_se(SE_REFUSED, SE_MODE_NORMAL);
                    break;
                }
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                if (mode == REWARD_MODE_REWARD) {
                    // The treasury may have shrunk since the amount was entered.
                    if (gift < REWARD_ITEM_BASE && gift > place_gold(territory)) gift = place_gold(territory);
                    // Checked again because the cap above may have pushed the gold below the
                    // minimum.
                    if (gift >= REWARD_GOLD_MIN)
                        apply_reward_or_dismissal(g_player, target, gift, REWARD_MODE_REWARD);
                    target = 0;
                    // An item can be given once, so it is cleared, while a gold amount stays set
                    // for the next target.
                    if (gift >= REWARD_ITEM_BASE) gift = 0;
                } else if (ask_yes_no("本当にこの者を解雇してもよろしいですか？", 1) == 1) {
                    apply_reward_or_dismissal(g_player, target, 0, REWARD_MODE_DISMISS);
                    target = 0;
                }
                break;
            case BUTTON_BACK: play_se(SE_CANCEL, SE_MODE_NORMAL); return;
            default: break;
        }
        // Adding BUTTONS before the remainder makes the cursor wrap both ways: from 0 a step of -1
        // gives 3, and from 3 a step of 1 gives 0.
        if (const int dx = read_horizontal_step(PRESS_REPEAT); dx != 0)
            cursor = (cursor + dx + BUTTONS) % BUTTONS;
        // The cursor follows the pointer, so the keyboard takes over from the button last pointed
        // at.
        if (g_mouse_idle == 0 && hover >= 1 && hover <= BUTTONS) cursor = hover - 1;
        // A nested list or menu may have changed the scene or asked to close, so this is tested
        // after the choice was handled.
        if (g_scene != SCENE_FIELD || g_quit_requested == 1 || g_close_menus == 1) return;
    }
}
