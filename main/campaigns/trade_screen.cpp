// The caravan order screen, its partner and leader choices, and the temporary-workers
// question of the domain command menu (declared in campaigns/trade.h).
#include <cstdio>

#include "campaigns/divisions.h"
#include "campaigns/trade.h"
#include "field/model/place_hierarchy.h"
#include "field/model/places.h"
#include "field/scene/character_list.h"
#include "field/scene/field_menus.h"
#include "government/territory_panel.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/sound_effects.h"
#include "shell/window_frames.h"
#include "speech/talk_windows.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/map_objects.h"

namespace {

constexpr int BUTTON_TARGET = 0;
constexpr int BUTTON_LEADER = 1;
constexpr int BUTTON_ORDER = 2;
constexpr int BUTTON_CANCEL = 3;
constexpr int BUTTONS = 4;
constexpr int BUTTON_X[BUTTONS] = {389, 454, 519, 584};
constexpr int BUTTON_Y = 428;
constexpr int BUTTON_W = 60;
constexpr int BUTTON_H = 42;
constexpr const char* BUTTON_TEXT[BUTTONS] = {"対象", "隊長", "決定", "中止"};
constexpr int LINE_NO_OFFICER = 248;
constexpr int LINE_NO_RESOURCE = 91;
constexpr int LINE_TRADE_HELP = 247;
constexpr int STAFF_OFFICER_IDENTITY = 10019;
constexpr int STAFF_SERIAL = 99999999;
constexpr int LEADER_SORT_COLUMN = 52;

// Finds the speaker of the screen by identity and serial together and returns the lowest matching
// row. A result of 0 is valid: the screen then opens without a talk window.
int staff_officer() {
    for (int c = 1; c <= CHARACTER_LAST; ++c)
        if (g_characters[c].identity == STAFF_OFFICER_IDENTITY && g_characters[c].serial == STAFF_SERIAL)
            return c;
    return 0;
}

// Returns the button number plus one, so that 0 can mean no button. Right and lower edges are
// exclusive: x 389 to 448 on the button row gives 1, while 449 to 453 lies in the gap and gives 0.
int button_under_pointer() {
    for (int i = 0; i < BUTTONS; ++i)
        if (g_mouse_x >= BUTTON_X[i] && g_mouse_x < BUTTON_X[i] + BUTTON_W && g_mouse_y >= BUTTON_Y &&
            g_mouse_y < BUTTON_Y + BUTTON_H)
            return i + 1;
    return 0;
}

}  // namespace

// Turns the partner list into map pins, lets the player pick a cell, then goes back from the
// cell's link to a place and checks it against the same list.
int choose_trade_target(int home) {
    static int places[LAST_TERRITORY_PLACE + 2];
    // One row more than the pin limit, which leaves room for the ending row even when the limit is
    // reached.
    static int pins[MAP_PIN_LIMIT + 1][MAP_PIN_INTS];
    const int n = list_trade_targets(places, home);
    int count = 0;
    for (int i = 0; i < n && count < MAP_PIN_LIMIT; ++i) {
        const int site = g_area_places[places[i]].site;
        // A partner without a site gets no pin and uses up none of the limit.
        if (site <= 0) continue;
        for (int k = 0; k < MAP_PIN_INTS; ++k) pins[count][k] = 0;
        pins[count][0] = site;
        ++count;
    }
    // The zero row ends the pin list. The array is static, so without it pins of an earlier,
    // longer call would still follow.
    for (int k = 0; k < MAP_PIN_INTS; ++k) pins[count][k] = 0;
    const int cell = show_world_map_screen(pins, g_characters[g_player].location, 0);
    if (cell <= 0 || cell == MAP_SCREEN_CHANGE) return 0;
    const MapCell* c = get_location_cell(cell);
    if (c == nullptr || c->link <= 0) return 0;
    const int place = get_location_place(c->link);
    // Only a place from the partner list is returned; a linked cell that leads anywhere else
    // counts as no choice.
    for (int i = 0; i < n; ++i)
        if (places[i] == place) return place;
    return 0;
}

// Builds and sorts the candidate list anew on each call. The sort state belongs to the caller, so
// it lasts from one opening of the list to the next, while the cursor starts at the top again.
int choose_caravan_leader(int home, ListState& state) {
    static ListEntry list[SORTIE_CANDIDATE_CAPACITY];
    list_caravan_leaders(list, home);
    state.keep_direction = 1;
    sort_character_list(list, state, LEADER_SORT_COLUMN);
    int cursor = 0;
    return show_character_list(state, cursor, list);
}

// Runs the order screen until it is cancelled or closed. Each pass reads the place, draws, and
// then acts on the input, so a choice shows from the next frame on. Giving an order does not leave
// the screen, and several caravans can be sent in a row.
void show_trade_screen(int home) {
    if (home < FIRST_TERRITORY_PLACE || home > LAST_TERRITORY_PLACE) return;
    const int officer = staff_officer();
    int target = 0, leader = 0, cursor = 0;
    ListState list_state{};
    hold_back_held_cursor_inputs();
    FrameLoop frame;
    while (begin_frame(frame)) {
        // Gold, Resource and the officer pool are read again in each frame, because an order given
        // in this loop can change them and the disabled state must follow.
        const PlaceRecord& p = g_area_places[home];
        const int pool = get_place_order_count(home);
        const int resource = get_place_resource(home);
        // The pool counts only while no leader is chosen, since the unnamed officer comes from it.
        // With a target, 2000 Gold, 50 Resource and a named leader the order is open even at pool
        // 0; at 1999 Gold it is not.
        const bool disabled =
            resource < TRADE_ORDER_RESOURCE || target == 0 || p.gold < 2000 || (leader == 0 && pool < 1);
        // A missing officer is reported before short Resource. Short Gold or a missing target has
        // no line of its own and leaves the help line.
        const int line = leader == 0 && pool < 1           ? LINE_NO_OFFICER
                         : resource < TRADE_ORDER_RESOURCE ? LINE_NO_RESOURCE
                                                           : LINE_TRADE_HELP;
        const int pointed = button_under_pointer();
        // An idle pointer resting on a button must not pull the cursor back after a keyboard step,
        // so the pointer sets it only while the mouse is in use.
        if (pointed != 0 && g_mouse_idle != 1) cursor = pointed - 1;

        draw_scene_background();
        if (officer > 0) show_talk_window(officer, g_player, line, 6);
        draw_window(-1, 404, 303, 215, 120);
        draw_bar(-1, -1, -1, 414, 311, 195, 18);
        draw_text(419, 313, "交易", 255, 255, 255, g_font_main);
        char text[96];
        draw_text(419, 338, "対象", 255, 255, 255, g_font_main);
        if (target > 0) draw_text(464, 338, g_place_names[target], 255, 255, 255, g_font_main);
        draw_text(419, 358, "隊長", 255, 255, 255, g_font_main);
        draw_text(464, 358, leader > 0 ? g_character_names[leader] : "士官某", 255, 255, 255, g_font_main);
        draw_text(419, 378, "Gold", 255, 255, 255, g_font_main);
        std::snprintf(text, sizeof text, "%d (-2000)", p.gold);
        draw_text(464, 378, text, 255, 255, 255, g_font_main);
        draw_text(419, 398, "Res", 255, 255, 255, g_font_main);
        std::snprintf(text, sizeof text, "%d (-50)", resource);
        draw_text(464, 398, text, 255, 255, 255, g_font_main);
        for (int i = 0; i < BUTTONS; ++i) {
            draw_window(-1, BUTTON_X[i], BUTTON_Y, BUTTON_W, BUTTON_H);
            if (i == cursor) draw_bar(-1, -1, -1, BUTTON_X[i] + 4, BUTTON_Y + 6, BUTTON_W - 8, BUTTON_H - 12);
            const int grey = i == BUTTON_ORDER && disabled ? 128 : 255;
            draw_text(BUTTON_X[i] + 16, BUTTON_Y + 14, BUTTON_TEXT[i], grey, grey, grey, g_font_main);
        }
        draw_territory_panel(home, -2, -1);
        end_frame();

        if (read_close_input(true)) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            return;
        }
        const int step = read_horizontal_step(cursor_move_pace());
        // Adding BUTTONS keeps the remainder from going negative: cursor 0 with step -1 gives 3,
        // the last button.
        if (step != 0) cursor = (cursor + step + BUTTONS) % BUTTONS;
        const int picked = read_confirmed_entry(cursor, pointed);
        if (picked == BUTTON_TARGET) {
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            // Cancelling the map returns 0, which also drops a target chosen earlier and so
            // disables the order.
            target = choose_trade_target(home);
        } else if (picked == BUTTON_LEADER) {
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            // A cancelled list gives 0, which means the unnamed officer and is drawn as such.
            leader = choose_caravan_leader(home, list_state);
        } else if (picked == BUTTON_ORDER) {
            if (disabled) {
                play_se(SE_REFUSED, SE_MODE_NORMAL);
            } else {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                if (ask_yes_no("命令を出しますか？", 1) == 1) {
                    order_caravan(leader, home, target);
                    // The leader has been given his order and must not be sent again, so the
                    // choice falls back to the unnamed officer; the target stays for the next
                    // order.
                    leader = 0;
                }
            }
        } else if (picked == BUTTON_CANCEL) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            return;
        }
        // Tested after the picked action, so a quit or close request raised inside a nested screen
        // also ends this one.
        if (g_quit_requested == 1 || g_close_menus == 1) return;
    }
}

// Asks for the refusal first, so that the question appears only when hiring is possible; refusals
// 1 and 2 each end with a sound and a log line. Nothing is paid before the player says yes.
void hire_temporary_workers(int place) {
    if (place < FIRST_TERRITORY_PLACE || place > LAST_TERRITORY_PLACE) return;
    const int refusal = temporary_workers_refusal(place);
    if (refusal == 1) {
        play_se(SE_REFUSED, SE_MODE_NORMAL);
        add_log_message(LOG_KIND_FAILURE, "領地のResourceはすでに最大です");
        return;
    }
    if (refusal == 2) {
        play_se(SE_REFUSED, SE_MODE_NORMAL);
        add_log_message(LOG_KIND_FAILURE, "Goldが足りません");
        return;
    }
    char question[128];
    std::snprintf(question, sizeof question, "臨時に労働者を雇いますか？（%dＧｏｌｄ必要）",
                  temporary_workers_cost(place));
    if (ask_yes_no(question, 1) == 1) apply_temporary_workers(place);
}
