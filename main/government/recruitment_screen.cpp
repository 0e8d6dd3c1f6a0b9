/*
 * Runs the screen on which a commander picks a recruitment target and an executor and gives the
 * order. Each frame derives the official's remark and the disabled flag from the current
 * selection, draws everything, then reads input and acts on at most one pressed button. Drawing
 * also finds the hovered button, so input must come after it in the frame. Pointer and keyboard
 * share one cursor, and g_mouse_idle tells which of them is in charge. The candidate list goes
 * through g_list, which is refilled before each use.
 */
#include "government/recruitment_screen.h"

#include <cstdio>

#include "battle/field_hud.h"
#include "field/model/place_hierarchy.h"
#include "government/development_order_rules.h"
#include "government/development_orders.h"
#include "field/model/places.h"
#include "field/scene/minimaps.h"
#include "government/recruitment.h"
#include "government/territory_panel.h"
#include "kit.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/message_log.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/sound_effects.h"
#include "shell/widgets.h"
#include "shell/window_frames.h"
#include "speech/talk_windows.h"
#include "state/characters.h"
#include "state/field.h"
#include "state/government.h"
#include "state/location_code.h"

namespace {

constexpr int HOVER_MESSAGE_LOG = 99999;
constexpr int BUTTON_TARGET = 0;
constexpr int BUTTON_EXECUTOR = 1;
constexpr int BUTTON_DECIDE = 2;
constexpr int BUTTON_CANCEL = 3;
constexpr int BUTTONS = 4;
constexpr int TALK_STEP_OPEN = 6;
constexpr int LIST_COLUMN_FORCE = 2;

ListEntry g_list[CHARACTER_LIST_CAPACITY + 1];

// A hand-drawn button: panel, text, and a white box with dark text when lit. True when the
// pointer is over its hot area.
bool draw_hand_button(int x, int w, const char* text, int text_x, int hot_left, int hot_right, int box_w,
                      bool keyboard_lit) {
    draw_panel(x, 413, w, 42);
    const bool pointed = g_mouse_idle == 0 && g_mouse_x >= hot_left && g_mouse_x <= hot_right &&
                         g_mouse_y >= 418 && g_mouse_y <= 445;
    // The keyboard light shows only while the mouse is idle and does not affect the return value,
    // since the caller starts hover from the cursor in that case.
    const bool lit = pointed || (g_mouse_idle == 1 && keyboard_lit);
    if (lit) draw_filled_box(255, 0, text_x, 427, box_w, 17, GetColor(255, 255, 255));
    const int t = lit ? 55 : 255;
    draw_text(text_x, 427, text, t, t, t, g_font_main);
    return pointed;
}

void draw_name(int x, int y, int c) {
    char name[NAME_BYTES + 1];
    // The precision stops the read at NAME_BYTES, so a name that fills its field needs no
    // terminator.
    std::snprintf(name, sizeof name, "%.*s", NAME_BYTES, is_character_id(c) ? g_character_names[c] : "");
    draw_text(x, y, name, 255, 255, 255, g_font_main);
}

int show_list(ListState& state, int column) {
    state.keep_direction = 1;
    sort_character_list(g_list, state, column);
    // The cursor starts at 0 on each opening, while the caller's list state carries over.
    int cursor = 0;
    return show_character_list(state, cursor, g_list);
}

}  // namespace

int choose_recruit_candidate(int recruiter, ListState& state) {
    int n = 0;
    for (int i = 1; i <= CHARACTER_LAST && n < CHARACTER_LIST_CAPACITY; ++i) {
        int greyed = 0;
        if (is_recruit_candidate(recruiter, i, &greyed) != 1) continue;
        g_list[n++] = ListEntry{i, greyed};
    }
    // The zero row ends the list; g_list has one slot beyond the capacity for it.
    g_list[n] = ListEntry{0, 0};
    state.column_set = 0;
    return show_list(state, LIST_COLUMN_FORCE);
}

int show_recruitment_screen(const DomainMenuContext& context) {
    const int place = context.place;
    const int commander = context.commander;
    if (place < 1 || place > AREA_PLACE_LAST || !is_character_id(commander)) return 0;
    // An executor of 0 stands for the unnamed officer, so only the target has to be picked before
    // an order can be given.
    int target = 0, executor = 0, cursor = 0, situation = 0, step = 0;
    // Static, so both lists keep their state between visits, apart from the sort column reset
    // below.
    static ListState target_list{}, executor_list{};
    target_list.sort_column = 0;
    executor_list.sort_column = 0;

    FrameLoop frame{FRAME_SLEEP_SHORT};
    while (begin_frame(frame)) {
        int next = 98;
        bool disabled = false;
        if (get_place_resource(place) < RECRUIT_ORDER_RESOURCE) {
            disabled = true;
            next = 91;
        }
        if (executor == 0 && get_place_order_count(place) == 0) {
            disabled = true;
            next = 168;
        }
        if (target == 0) disabled = true;
        // With a target, the remark on his chance replaces the reasons set above, but disabled
        // keeps its value.
        if (target != 0) {
            int recruiter = executor;
            if (executor == 0) {
                // The reserved row must take this commander as master, and his home, before
                // calc_recruit_chance reads it.
                prepare_officer_stand_in(commander);
                recruiter = OFFICER_STAND_IN_ID;
            }
            const int chance = calc_recruit_chance(recruiter, target, 0);
            // calc_recruit_chance gives 0 or at least 50, so the middle remark covers 50 to 99.
            // The chance itself does not disable the button.
            next = chance < 1 ? 101 : chance < 100 ? 100 : 99;
        }
        // A new remark restarts the talk window; an unchanged one advances one step a frame up to
        // 6 and stays there.
        if (next != situation) {
            situation = next;
            step = 0;
        } else if (step < TALK_STEP_OPEN) {
            step += 1;
        }

        draw_scene_background();
        int panel_hover = 0;
        draw_player_status_panel(&panel_hover);
        if (context.map_kind == MAP_KIND_WORLD) draw_world_minimap();
        if (context.map_kind == MAP_KIND_AREA) draw_local_minimap();
        draw_window(-1, 409, 303, 205, 105);
        draw_bar(-1, -1, -1, 419, 311, 185, 18);
        draw_text(424, 313, "登用", 255, 255, 255, g_font_main);
        draw_text(424, 338, "対象", 255, 255, 255, g_font_main);
        draw_name(484, 338, target);
        draw_text(424, 358, "実行者", 255, 255, 255, g_font_main);
        if (executor == 0)
            draw_text(484, 358, "士官某", 255, 255, 255, g_font_main);
        else
            draw_name(484, 358, executor);
        char res[32];
        std::snprintf(res, sizeof res, "%d (-30)", get_place_resource(place));
        draw_text(424, 378, "Res", 255, 255, 255, g_font_main);
        draw_text(469, 378, res, 255, 255, 255, g_font_main);

        // In keyboard mode the cursor's button counts as hovered; the drawing calls below can
        // overwrite this.
        int hover = g_mouse_idle == 1 ? cursor + 1 : 0;
        if (draw_hand_button(409, 60, "対象", 423, 414, 463, 32, cursor == BUTTON_TARGET))
            hover = BUTTON_TARGET + 1;
        if (draw_hand_button(474, 70, "実行者", 488, 479, 538, 42, cursor == BUTTON_EXECUTOR))
            hover = BUTTON_EXECUTOR + 1;
        draw_menu_button(255255255, 413, "決定", 544, 60, disabled ? 1 : 0, &hover, BUTTON_DECIDE + 1, 0, 0,
                         0);
        if (draw_hand_button(609, 60, "中止", 623, 614, 663, 32, cursor == BUTTON_CANCEL))
            hover = BUTTON_CANCEL + 1;
        if (panel_hover == HOVER_MESSAGE_LOG) hover = HOVER_MESSAGE_LOG;
        draw_territory_panel(place, -2, -1);
        show_talk_window(context.official, commander, situation, step);
        end_frame();

        if (key_pressed(KEYREC_ESCAPE, PRESS_ONCE) == 1) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            // Escape also asks the menus behind this screen to close, while the keys below leave
            // only this screen.
            g_close_menus = 1;
            return 0;
        }
        if (mouse_clicked(MOUSE_RIGHT) == 1 || key_pressed(KEYREC_E, PRESS_ONCE) == 1 ||
            pad_pressed(PRESS_ONCE, PAD_START) == 1 || pad_pressed(PRESS_ONCE, PAD_A) == 1) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            return 0;
        }
        int pressed = -1;
        if (mouse_clicked(MOUSE_LEFT) == 1) {
            // Tested first because its value lies outside the button range.
            if (hover == HOVER_MESSAGE_LOG) {
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                show_message_log();
            } else if (hover >= 1 && hover <= BUTTONS && g_mouse_idle == 0) {
                cursor = hover - 1;
                pressed = cursor;
            }
        } else if (key_pressed(KEYREC_RETURN, PRESS_ONCE) == 1 || key_pressed(KEYREC_F, PRESS_ONCE) == 1 ||
                   pad_pressed(PRESS_ONCE, PAD_B) == 1) {
            g_mouse_idle = 1;
            pressed = cursor;
        }
        switch (pressed) {
            case BUTTON_TARGET:
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                target = choose_recruit_candidate(commander, target_list);
                break;
            case BUTTON_EXECUTOR:
                play_se(SE_CONFIRM, SE_MODE_NORMAL);
                executor = choose_order_executor(context, ORDER_EXECUTOR_RECRUIT, 0, executor_list);
                break;
            case BUTTON_DECIDE:
                if (disabled) {
                    play_se(SE_REFUSED, SE_MODE_NORMAL);
                } else {
                    play_se(SE_CONFIRM, SE_MODE_NORMAL);
                    issue_recruit_order(commander, executor, target);
                    // Both choices are cleared so that the next order starts afresh; the resource
                    // and order count are read again on the next frame.
                    executor = 0;
                    target = 0;
                }
                break;
            case BUTTON_CANCEL: play_se(SE_CANCEL, SE_MODE_NORMAL); return 0;
            default: break;
        }
        // Adding BUTTONS keeps the remainder from going negative: cursor 0 and a step of -1 give
        // 3.
        if (const int dx = read_horizontal_step(PRESS_REPEAT); dx != 0)
            cursor = (cursor + dx + BUTTONS) % BUTTONS;
        if (g_mouse_idle == 0 && hover >= 1 && hover <= BUTTONS) cursor = hover - 1;
        // Checked last, so that a quit or closed menus during a chooser or the log ends this
        // screen in the same frame.
        if (g_scene != SCENE_FIELD || g_quit_requested == 1 || g_close_menus == 1) return 0;
    }
    return 0;
}
