/*
 * Runs the title: it resets the world, loads the two pictures, starts the music, plays a fade-in
 * and then loops over a four-item menu. The reset comes first, so a new game, a loaded game or the
 * registry starts from a fresh world and not from the one last played. g_screen_mode tells the
 * shared background drawing which phase is running, and a sub-screen's return value decides
 * whether the title ends or the menu goes on.
 */
#include "frontend/title.h"

#include "characters/character_tables.h"
#include "field/scene/world_clock.h"
#include "frontend/new_game.h"
#include "frontend/registry.h"
#include "frontend/save_screen.h"
#include "government/territory_economy.h"
#include "kit.h"
#include "program/world_setup.h"
#include "shell/bgm.h"
#include "shell/boxes.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/sound_effects.h"
#include "shell/widgets.h"
#include "state/characters.h"
#include "state/field.h"

int g_title_pictures[2] = {-1, -1};

namespace {

constexpr int TITLE_ITEM_COUNT = 4;
constexpr int TITLE_ITEM_X[TITLE_ITEM_COUNT] = {300, 430, 560, 690};
constexpr const char* TITLE_ITEM_LABELS[TITLE_ITEM_COUNT] = {"NewGame", "LoadGame", "Other", "End"};
constexpr int TITLE_MENU_Y = 500;
constexpr int FADE_STEP = 10;
// The counter runs 10, 20 .. 300, while the opacity stops at 240, so the last six frames of the
// fade hold the pictures at full strength.
constexpr int FADE_END = 300;
constexpr int FADE_ALPHA_MAX = 240;

// Setting each handle back to -1 makes a second call harmless and keeps draw code from using a
// deleted picture.
void release_title_pictures() {
    for (int& picture : g_title_pictures) {
        if (picture != -1) DeleteGraph(picture);
        picture = -1;
    }
}

// The world as freshly loaded: the generated characters are gone and the calendar stands at
// the start date.
void reset_world_for_title() {
    start_new_world();
    for (int c = FIRST_GENERATED_CHARACTER; c <= CHARACTER_LAST; ++c) {
        if (g_characters[c].age_sex > 0) erase_character(c);
    }
    // Ownership, economy and faction figures are computed after the erasing, so that they no
    // longer see the generated characters.
    refresh_territory_ownership();
    recompute_territory_economy();
    compute_faction_stats();
    set_clock_to_start_date();
}

void draw_fading_title(int counter) {
    const int a = counter < FADE_ALPHA_MAX ? counter : FADE_ALPHA_MAX;
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, a);
    DrawExtendGraph(232, 150, 791, 245, g_title_pictures[0], TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    // A subtractive copy shifted by 5 pixels at half strength lies over the first picture; the
    // second picture below gets a 2-pixel shift and the strengths the other way round. At counter
    // 100 the pairs are 100 and 50, then 50 and 100.
    SetDrawBlendMode(DX_BLENDMODE_SUB, a / 2);
    DrawExtendGraph(237, 155, 796, 250, g_title_pictures[0], FALSE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    SetDrawBlendMode(DX_BLENDMODE_ALPHA, a / 2);
    DrawExtendGraph(287, 650, 736, 682, g_title_pictures[1], TRUE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
    SetDrawBlendMode(DX_BLENDMODE_SUB, a);
    DrawExtendGraph(289, 652, 738, 684, g_title_pictures[1], FALSE);
    SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
}

// Throws away the confirm inputs, so that a press made during the fade-in chooses nothing.
void swallow_confirms() {
    mouse_clicked(MOUSE_RIGHT);
    mouse_clicked(MOUSE_LEFT);
    key_pressed(KEYREC_RETURN, PRESS_ONCE);
    key_pressed(KEYREC_F, PRESS_ONCE);
    pad_pressed(PRESS_ONCE, PAD_B);
}

// The step of the left and right inputs this frame: the last one tested that fires wins.
int read_title_step() { return read_horizontal_step(PRESS_REPEAT); }

}  // namespace

void run_title_scene() {
    g_screen_mode = SCREEN_TITLE;
    g_close_menus = 0;
    reset_world_for_title();
    release_title_pictures();
    g_title_pictures[0] = LoadGraph("gdata\\tai00.bmp");
    g_title_pictures[1] = LoadGraph("gdata\\tai01.bmp");
    // The mouse position is taken over at once and marked idle, so the pointer's resting place
    // does not count as a movement or a press made here.
    GetMousePoint(&g_mouse_x, &g_mouse_y);
    g_mouse_press_x = g_mouse_x;
    g_mouse_press_y = g_mouse_y;
    g_mouse_idle = 1;

    if (g_bgm_battle_restart == 1) g_bgm_battle_restart = 0;
    g_bgm_channels[BGM_CHANNEL_TITLE].position = 0;
    play_bgm(BGM_CHANNEL_TITLE, BGM_TRACK_TITLE, BGM_MODE_FULL, 0);

    // Fade-in: 30 frames.
    {
        FrameLoop frame;
        int counter = 0;
        while (counter < FADE_END) {
            if (!begin_frame(frame)) return;
            counter += FADE_STEP;
            draw_scene_background();
            draw_fading_title(counter);
            end_frame();
            swallow_confirms();
        }
    }

    // From here on draw_scene_background draws the pictures itself, so the menu loop does not call
    // draw_fading_title.
    g_screen_mode = SCREEN_TITLE_SUB;
    int cursor = 0;
    FrameLoop frame;
    while (begin_frame(frame)) {
        int hover = 0;
        draw_scene_background();
        for (int i = 0; i < TITLE_ITEM_COUNT; ++i) {
            draw_hover_text(2, TITLE_ITEM_X[i], TITLE_ITEM_LABELS[i], TITLE_MENU_Y, &cursor, &hover, 0, i);
            DrawStringToHandle(TITLE_ITEM_X[i] + 1, TITLE_MENU_Y + 1, TITLE_ITEM_LABELS[i],
                               GetColor(35, 35, 35), g_font_title);
        }
        end_frame();

        mouse_clicked(MOUSE_RIGHT);
        // A click counts only over an item, while the confirm keys and the pad act on the cursor
        // wherever the mouse is.
        bool choose = mouse_clicked(MOUSE_LEFT) && hover > 0;
        if (key_pressed(KEYREC_RETURN, PRESS_ONCE) || key_pressed(KEYREC_F, PRESS_ONCE)) choose = true;
        if (pad_pressed(PRESS_ONCE, PAD_B)) choose = true;
        if (choose) {
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            switch (cursor) {
                case 0:
                    if (start_new_game() == 1) {
                        release_title_pictures();
                        return;
                    }
                    break;
                case 1:
                    if (show_save_load_screen(SAVE_SCREEN_LOAD) == 1) {
                        release_title_pictures();
                        return;
                    }
                    break;
                case 2: show_registered_characters(REGISTRY_LIST_BROWSE); break;
                // The cursor is kept within 0 .. 3, so this is item 3, "End".
                default:
                    if (ask_yes_no("ゲームを終了しますか？", BOX_BACKGROUND_SCENE) == 1) {
                        g_quit_requested = 1;
                        return;
                    }
                    break;
            }
            // A sub-screen may have ended the program, in which case no further menu frame is
            // drawn.
            if (g_quit_requested) return;
        }

        cursor += read_title_step();
        if (cursor < 0) cursor = TITLE_ITEM_COUNT - 1;
        if (cursor >= TITLE_ITEM_COUNT) cursor = 0;
        // Leaving the load screen with Escape sets this flag. Left at 1, it would make the next
        // load screen close after its first frame.
        g_close_menus = 0;
    }
}
