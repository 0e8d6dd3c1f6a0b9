/*
 * Runs a small dialog that appoints or dismisses a corps leader in the player's name. The first
 * button picks a target from a candidate list, and the target's current job decides whether the
 * second offers appointment or dismissal. Once confirmed, the change is passed to
 * apply_corps_leader_change. The button states are worked out anew each frame from the target's
 * record, before drawing and input.
 */
#include "government/corps_leader_screen.h"

#include "government/corps_leaders.h"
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
constexpr int SITUATION_CORPS = 170;
}  // namespace

int choose_corps_leader_candidate(ListState& state) {
    int n = 0;
    // Filling stops at the list capacity. The closing zero entry is written at index n, which can
    // equal the capacity, so the array needs one slot more.
    for (int i = 1; i <= CHARACTER_LAST && n < CHARACTER_LIST_CAPACITY; ++i)
        if (is_corps_leader_candidate(g_player, i) == 1) g_order_candidates[n++] = ListEntry{i, 0};
    g_order_candidates[n] = ListEntry{0, 0};
    return show_order_candidates(state, SORT_MISSION);
}

void show_corps_leader_screen(int official) {
    int target = 0, cursor = 0, step = 0, shown = SITUATION_CORPS;
    // Kept outside the loop, so the same list state is passed each time the candidate list is
    // opened from this screen.
    ListState list{};
    list.column_set = 1;
    list.subject = g_player;
    FrameLoop frame{FRAME_SLEEP_SHORT};
    while (begin_frame(frame)) {
        // With no valid target the reference falls back to row 0, so the reads below stay inside
        // the table; the tests on target keep that row from counting as a choice.
        const CharacterRecord& t = g_characters[is_character_id(target) ? target : 0];
        const bool leader = target != 0 && character_job(t) == JOB_CORPS_LEADER;
        // A marching target can be neither appointed nor dismissed. A task blocks only dismissal:
        // someone with a task who is not yet a leader can still be appointed.
        const bool disabled = target == 0 || t.march_state > 0 || (leader && t.task > 0);
        const OrderButton buttons[3] = {{409, "対象", 0, SITUATION_CORPS},
                                        {479, leader ? "解任" : "任命", disabled ? 1 : 0, SITUATION_CORPS},
                                        {549, "戻る", 0, SITUATION_CORPS}};
        step_talk(SITUATION_CORPS, shown, step);
        const int hover = draw_order_buttons(buttons, 3, cursor);
        draw_window(-1, 409, 303, 205, 60);
        draw_bar(-1, -1, -1, 419, 311, 185, 18);
        draw_text(424, 313, "任命・解任", 255, 255, 255, g_font_main);
        draw_text(424, 338, "対象", 255, 255, 255, g_font_main);
        draw_order_name(484, 338, target);
        show_talk_window(official, g_player, SITUATION_CORPS, step);
        end_frame();

        // Results 0, 1 and 2 follow the order of the buttons array, so reordering the buttons
        // means changing the branches below. -2 leaves the screen at once.
        const int pressed = read_order_input(hover, 3, cursor);
        if (pressed == -2) return;
        if (pressed == 0) {
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            target = choose_corps_leader_candidate(list);
        } else if (pressed == 1) {
            // A disabled button still reports its press, so the refusal has to be made here.
            if (disabled) {
                play_se(SE_REFUSED, SE_MODE_NORMAL);
            } else {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                const char* q =
                    leader ? "この者の軍団長の職を解任しますか？" : "この者を軍団長に任命しますか？";
                if (ask_yes_no(q, 0) == 1) {
                    apply_corps_leader_change(g_player, target, CORPS_CHANGE_ORDER);
                    // Clearing the target disables the button until someone is picked again, so a
                    // second press cannot undo the change just made. Answering no keeps the
                    // target.
                    target = 0;
                }
            }
        } else if (pressed == 2) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            return;
        }
        if (g_scene != SCENE_FIELD || g_quit_requested == 1 || g_close_menus == 1) return;
    }
}
