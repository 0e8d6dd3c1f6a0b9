/*
 * Runs the player's screen for lending, recalling and returning vassals and for naming a
 * successor. Each frame draws the buttons, the three subordinate counts and the official's talk
 * window, then reads one input and acts on it. An action picks characters from filtered lists,
 * asks for confirmation and hands the order to apply_aide_order, which does the actual change. The
 * counts are a local copy, so they are taken again after each order.
 */
#include "government/aide_screen.h"

#include <cstdio>

#include "government/aides.h"
#include "government/chain_of_command.h"
#include "government/order_screens.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/sound_effects.h"
#include "shell/window_frames.h"
#include "speech/talk_windows.h"
#include "state/characters.h"
#include "state/field.h"

namespace {
constexpr int SORT_MISSION = 4;
constexpr int BUTTONS = 5;
constexpr int PAUSE_MS = 30;
}  // namespace

// Tests every character row with is_aide_candidate and copies the matches, in id order, into the
// shared g_order_candidates. A second call overwrites the first list, so the caller must keep the
// chosen id and not an index.
int choose_aide_candidate(int lord, int kind, int other, ListState& state) {
    int n = 0;
    for (int i = 1; i <= CHARACTER_LAST && n < CHARACTER_LIST_CAPACITY; ++i) {
        int greyed = 0;
        if (is_aide_candidate(lord, kind, other, i, &greyed) == 1)
            g_order_candidates[n++] = ListEntry{i, greyed};
    }
    // A zero id ends the list. With a full list it lands at index CHARACTER_LIST_CAPACITY, so the
    // array needs one entry more than that.
    g_order_candidates[n] = ListEntry{0, 0};
    return show_order_candidates(state, SORT_MISSION);
}

void show_aide_screen(int official) {
    int counts[3];
    int cursor = 0, step = 0, shown = -1;
    ListState list{};
    list.column_set = 1;
    list.subject = g_player;
    count_subordinates(counts, g_player);
    char text[128];
    const OrderButton buttons[BUTTONS] = {{349, "派遣", 0, 179},
                                          {419, "帰還", 0, 180},
                                          {489, "返還", 0, 181},
                                          {559, "引退", 0, 182},
                                          {629, "戻る", 0, 0}};
    FrameLoop frame{FRAME_SLEEP_SHORT};
    while (begin_frame(frame)) {
        step_talk(buttons[cursor].situation, shown, step);
        const int hover = draw_order_buttons(buttons, BUTTONS, cursor);
        draw_window(-1, 399, 303, 225, 60);
        draw_bar(-1, -1, -1, 404, 311, 215, 18);
        draw_text(414, 313, "与力派遣・帰還", 255, 255, 255, g_font_main);
        // The labels follow the SUBORDINATES_* slots 0 to 2, because counts is read with the same
        // index.
        const char* labels[3] = {"配下", "直臣", "与力"};
        for (int k = 0; k < 3; ++k) {
            draw_text(414 + 70 * k, 338, labels[k], 255, 255, 255, g_font_main);
            std::snprintf(text, sizeof text, "%d", counts[k]);
            draw_text(454 + 70 * k, 338, text, 255, 255, 255, g_font_main);
        }
        show_talk_window(official, g_player, buttons[cursor].situation, step);
        end_frame();

        const int pressed = read_order_input(hover, BUTTONS, cursor);
        if (pressed == -2) return;
        // The back button is left out here because its own case plays the cancel sound.
        if (pressed >= 0 && pressed != 4) play_se(SE_CONFIRM, SE_MODE_NORMAL);
        switch (pressed) {
            case 0:
                // Backing out of the host list or answering no returns to the vassal list. Only an
                // empty choice there, a finished dispatch or a quit request ends the loop.
                while (g_quit_requested == 0) {
                    const int v = choose_aide_candidate(g_player, AIDE_PICK_LEND, 0, list);
                    if (v == 0) break;
                    // The vassal just picked goes in as the comparison character, so hosts are
                    // filtered and greyed by his job and rank.
                    const int h = choose_aide_candidate(g_player, AIDE_PICK_HOST, v, list);
                    if (h > 0) {
                        compose_message(text, "%sを%sの与力として派遣しますか？", command_name(v),
                                        command_name(h));
                        if (ask_yes_no(text, 0) == 1) {
                            apply_aide_order(h, g_player, v, AIDE_ORDER_DISPATCH, 0);
                            count_subordinates(counts, g_player);
                            break;
                        }
                    }
                    Sleep(PAUSE_MS);
                }
                break;
            case 1:
            case 2: {
                const bool recall = pressed == 1;
                const int a =
                    choose_aide_candidate(g_player, recall ? AIDE_PICK_RECALL : AIDE_PICK_RETURN, 0, list);
                if (a > 0) {
                    compose_message(text, recall ? "%sを帰還させますか？" : "%sを与力元へ帰還させますか？",
                                    command_name(a));
                    if (ask_yes_no(text, 0) == 1) {
                        // The host argument is 0 because recall and return find the other lord in
                        // the vassal's own record.
                        apply_aide_order(0, g_player, a, recall ? AIDE_ORDER_RECALL : AIDE_ORDER_RETURN, 0);
                        count_subordinates(counts, g_player);
                    }
                }
                break;
            }
            case 3: {
                const int s = choose_aide_candidate(g_player, AIDE_PICK_SUCCESSOR, 0, list);
                if (s > 0) {
                    compose_message(text, "%sを後継者に指名し、今の地位から退きますか？", command_name(s));
                    if (ask_yes_no(text, 0) == 1) {
                        offer_succession(g_player, s);
                        // The screen closes once the offer is made, whatever comes of it.
                        return;
                    }
                }
                break;
            }
            case 4: play_se(SE_CANCEL, SE_MODE_NORMAL); return;
            default: break;
        }
        // Tested after the switch, so an order confirmed in this frame is completed before the
        // screen closes.
        if (g_scene != SCENE_FIELD || g_quit_requested == 1 || g_close_menus == 1) return;
    }
}
