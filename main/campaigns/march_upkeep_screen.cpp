// The provisions screen of a march leader (declared in campaigns/march_upkeep.h).
#include <cstdio>

#include "campaigns/march_upkeep.h"
#include "field/model/place_hierarchy.h"
#include "government/territory_panel.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/sound_effects.h"
#include "shell/widgets.h"
#include "shell/window_frames.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

constexpr int ITEM_FOOD = 0;
constexpr int ITEM_MEDICAL = 1;
constexpr int ITEM_BUTTON = 2;
constexpr int ITEMS = 3;

struct Box {
    int x, y, w, h;
};
// Indexed by the ITEM_ constants, as is disabled below. The cost box stands apart because it only
// displays and can't be selected.
constexpr Box BOXES[ITEMS] = {{432, 373, 160, 35}, {432, 413, 160, 35}, {432, 453, 60, 35}};
constexpr Box COST_BOX = {497, 453, 135, 35};

// The right and lower edges are outside: a box at x 432 with width 160 covers 432 .. 591.
bool inside(const Box& b, int x, int y) { return x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h; }

// The filled party slots 0 .. 4 and follower slots 0 .. 15 of the leader.
int head_count(int leader) {
    // A whole soldier unit counts as one head, the same as a party member.
    int heads = 0;
    for (int s = 0; s < 5; ++s)
        if (g_parties[leader].members[s] != 0) ++heads;
    for (int k = 0; k < 16; ++k)
        if (g_followers[leader].units[k] != 0) ++heads;
    return heads;
}

}  // namespace

// Runs the screen frame by frame. The amounts chosen live only in local variables, so closing the
// screen changes nothing; Gold and stock change in the single buy_march_provisions call behind the
// button.
void show_provisions_screen(int leader) {
    if (!is_character_id(leader)) return;
    const int home = get_location_place(g_characters[leader].home);
    const bool home_ok = home >= 1 && home < AREA_PLACE_ROWS;
    int buy_food = 0, buy_medical = 0, cursor = 0;
    hold_back_held_cursor_inputs();
    FrameLoop frame;
    while (begin_frame(frame)) {
        const int rations = march_food_rations(leader);
        const int doses = march_medical_doses(leader);
        // Only full days of 30 rations count against the limit: 75 rations are 2 days, so 28 more
        // may be bought.
        const int food_limit = PROVISIONS_LIMIT - rations / 30;
        const int medical_limit = PROVISIONS_LIMIT - doses;
        const int cost = buy_food * PROVISIONS_FOOD_DAY_PRICE + buy_medical * PROVISIONS_DOSE_PRICE;
        const int gold = home_ok ? g_area_places[home].gold : 0;
        // The button needs something to buy and enough Gold at home. Without a valid home the Gold
        // is taken as 0, so the button stays disabled.
        const bool disabled[ITEMS] = {food_limit <= 0, medical_limit <= 0,
                                      gold < cost || (buy_food == 0 && buy_medical == 0)};

        // 1-based, with 0 for no box under the pointer, while cursor is 0-based.
        int pointed = 0;
        for (int i = 0; i < ITEMS; ++i)
            if (inside(BOXES[i], g_mouse_x, g_mouse_y)) pointed = i + 1;
        // A resting mouse doesn't move the cursor, so it can't undo a step made with the keys.
        if (pointed != 0 && g_mouse_idle != 1) cursor = pointed - 1;

        draw_scene_background();
        for (int i = 0; i < ITEMS; ++i) draw_window(-1, BOXES[i].x, BOXES[i].y, BOXES[i].w, BOXES[i].h);
        draw_window(-1, COST_BOX.x, COST_BOX.y, COST_BOX.w, COST_BOX.h);
        const Box& sel = BOXES[cursor];
        draw_bar(-1, -1, -1, sel.x + 4, sel.y + 6, sel.w - 8, sel.h - 12);

        const int days = buy_food + rations / 30;
        const int heads = head_count(leader);
        // Each head eats 3 rations a day, so 10 days of Food are 300 rations and last 8 heads 300
        // / 24 = 12 days. Without heads the figure is worked out for one, which avoids a division
        // by zero.
        const int covered = heads > 0 ? days * 30 / (heads * 3) : days * 30 / 3;
        char text[64];
        const int grey = disabled[ITEM_FOOD] ? 128 : 255;
        draw_text(442, 383, "Food", grey, grey, grey, g_font_main);
        std::snprintf(text, sizeof text, "%d(%d日分)", days, covered);
        draw_text(502, 383, text, grey, grey, grey, g_font_main);
        const int grey_m = disabled[ITEM_MEDICAL] ? 128 : 255;
        draw_text(442, 423, "Medical", grey_m, grey_m, grey_m, g_font_main);
        std::snprintf(text, sizeof text, "%d", doses + buy_medical);
        draw_text(502, 423, text, grey_m, grey_m, grey_m, g_font_main);
        const int grey_b = disabled[ITEM_BUTTON] ? 128 : 255;
        draw_text(442, 463, "決定", grey_b, grey_b, grey_b, g_font_main);
        draw_text(507, 463, "Cost", 255, 255, 255, g_font_main);
        std::snprintf(text, sizeof text, "%d", cost);
        if (gold < cost)
            draw_text(542, 463, text, 255, 120, 120, g_font_main);
        else
            draw_text(542, 463, text, 255, 255, 255, g_font_main);
        if (home_ok) draw_territory_panel(home, 645, 101);
        end_frame();

        if (read_close_input(true)) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            return;
        }
        const int step = read_vertical_step(cursor_move_pace());
        // ITEMS is added before the remainder so that a step up from 0 gives 2 and not a negative
        // index.
        if (step != 0) cursor = (cursor + step + ITEMS) % ITEMS;
        const int picked = read_confirmed_entry(cursor, pointed);
        if (picked >= 0 && picked < ITEMS) {
            // Tested before the choice is acted on, so input_number is never opened with an upper
            // limit of 0 or less and the purchase never runs short of Gold.
            if (disabled[picked]) {
                play_se(SE_REFUSED, SE_MODE_NORMAL);
            } else {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                if (picked == ITEM_FOOD) {
                    buy_food = input_number(buy_food, 0, food_limit);
                } else if (picked == ITEM_MEDICAL) {
                    buy_medical = input_number(buy_medical, 0, medical_limit);
                } else {
                    // Leaves at once, since the amounts just bought would otherwise still be
                    // standing in buy_food and buy_medical for a second purchase.
                    buy_march_provisions(buy_food, leader, buy_medical);
                    return;
                }
            }
        }
        if (g_quit_requested == 1 || g_close_menus == 1) return;
    }
}
