/*
 * Runs the options window as its own frame loop over a dimmed copy of the screen. OPTION_ROWS
 * supplies labels and help, while OPTION_ROW_WORDS maps each row to its word in g_settings, so
 * both tables must keep the same order. A chosen row steps to its next value and is written to
 * g_settings at once; leaving the window undoes nothing. Only the music row does more, because it
 * also fades or restarts the channels.
 */
#include "frontend/options.h"

#include "field/scene/map_views.h"
#include "kit.h"
#include "shell/bgm.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/run_state.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/widgets.h"
#include "shell/window_frames.h"
#include "state/battle.h"
#include "state/characters.h"
#include "state/field.h"

namespace {

struct OptionRow {
    const char* label;
    const char* values[3];  // nullptr past the row's largest value
    const char* help;
};

constexpr OptionRow OPTION_ROWS[OPTION_ROW_COUNT] = {
    {"音楽", {"On", "Off", nullptr}, "BGMを鳴らすか設定します。"},
    {"効果音", {"On", "Off", nullptr}, "SEを鳴らすか設定します。"},
    {"戦闘台詞表示", {"On", "Off", nullptr}, "戦闘時にキャラの台詞を表示するか設定します。"},
    {"弱い敵の自動戦闘",
     {"On", "Off", nullptr},
     "弱い敵との戦闘を自動処理するか設定します。（一部の敵には無効）"},
    {"戦闘拡大処理", {"On", "Off", nullptr}, "戦闘アニメ時の拡大処理をするか設定します。"},
    {"戦闘アニメ", {"On", "Off", "コモンのみOff"}, "戦闘アニメの表示を変更します。"},
    {"自動停止", {"On", "Off", nullptr}, "戦闘時にＣＴ共有アーツが使用可能になると自動的に時間停止します。"},
    {"食事自動",
     {"Off", "高価な食料を優先使用", "安価な食料を優先使用"},
     "食事を所持品から自動で使用するか設定します。"},
    {"操作表示",
     {"キーボード", "Xbox360コントローラー", nullptr},
     "一部で表示される操作ヘルプのキー表示をキーボード用かパッド用かを設定します。"},
    {"自動移動時設定", {"通常速度", "時間高速", nullptr}, "自動移動時の時間経過速度を設定します。"},
};

// Must stay the index of the music entry in OPTION_ROWS, since choose_row treats that row
// specially.
constexpr int ROW_MUSIC = 0;

// The third label decides: rows without one have the values 0 and 1, the others 0..2.
int largest_value(int row) { return OPTION_ROWS[row].values[2] != nullptr ? 2 : 1; }

// True when value 0 reads as On, so the stored word works as an off switch.
bool on_off_row(int row) {
    const char* first = OPTION_ROWS[row].values[0];
    return first[0] == 'O' && first[1] == 'n';
}

// The word is 0 while music is on. Switching off fades the playing channels instead of cutting
// them; switching on restarts music by scene, and scenes other than field and battle stay silent
// here.
void switch_music(int row_word) {
    int& bgm_off = g_settings[row_word];
    if (bgm_off == 0) {
        bgm_off = 1;
        // Channels are numbered from 1 up to and including BGM_CHANNEL_COUNT.
        for (int channel = 1; channel <= BGM_CHANNEL_COUNT; ++channel) {
            if (g_bgm_channels[channel].playing != 1) continue;
            g_bgm_channels[channel].fade_state = BGM_FADE_OUT;
            g_bgm_channels[channel].fade_step = 1;
        }
        return;
    }
    bgm_off = 0;
    if (g_scene == SCENE_FIELD) {
        if (g_player >= 1 && g_player <= CHARACTER_LAST)
            play_location_bgm(g_characters[g_player].location, 0, 1);
    } else if (g_scene == SCENE_BATTLE || g_scene == SCENE_TEST_BATTLE) {
        if (g_current_battle < 1 || g_current_battle >= BATTLE_ROWS) return;
        // A pending restart is used up here and rewinds the battle track; otherwise its stored
        // position is left alone.
        if (g_bgm_battle_restart == 1) {
            g_bgm_battle_restart = 0;
            g_bgm_channels[BGM_CHANNEL_BATTLE].position = 0;
        }
        play_bgm(BGM_CHANNEL_BATTLE, g_battles[g_current_battle].music, BGM_MODE_FULL, 0);
    }
}

void choose_row(int row) {
    play_se(SE_CONFIRM, SE_MODE_NORMAL);
    const int word = OPTION_ROW_WORDS[row];
    if (row == ROW_MUSIC) {
        switch_music(word);
        return;
    }
    g_settings[word] = next_option_value(row, g_settings[word]);
}

}  // namespace

// Wraps past the largest value and also repairs odd stored values: in a two-value row 1 gives 0
// and 7 gives 0, while -5 gives 1.
int next_option_value(int row, int value) {
    if (row < 0 || row >= OPTION_ROW_COUNT) return value;
    const int largest = largest_value(row);
    int next = value + 1;
    if (next > largest) next = 0;
    if (next < 0) next = largest;
    return next;
}

const char* option_value_text(int row, int value) {
    if (row < 0 || row >= OPTION_ROW_COUNT) return "";
    // In these rows any nonzero value reads as Off. Row 5 also starts with On but has a third
    // value, so it takes its text from the table.
    if (on_off_row(row) && row != 5) return value == 0 ? "On" : "Off";
    if (value < 0 || value > largest_value(row)) return "";
    return OPTION_ROWS[row].values[value];
}

void show_options() {
    // Taken once before the loop, so each frame starts from the same picture and the dimming does
    // not build up.
    const int snapshot = MakeGraph(1024, 768);
    GetDrawScreenGraph(0, 0, 1024, 768, snapshot);
    int cursor = 0;
    FrameLoop frame{FRAME_SLEEP_SHORT};
    while (begin_frame(frame)) {
        int hover = 0;
        // The blend mode persists between DxLib draw calls, so it is reset before the backdrop is
        // copied.
        SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
        DrawRectGraph(0, 0, 0, 0, 1024, 768, snapshot, FALSE, FALSE);
        draw_filled_box(105, DX_BLENDMODE_ALPHA, 0, 0, 1024, 768, GetColor(0, 0, 0));
        draw_window(-1, 347, 240, 330, 220);
        for (int row = 0; row < OPTION_ROW_COUNT; ++row) {
            const int y = 250 + 20 * row;
            // An idle mouse is ignored, so a pointer resting on a row does not pull the cursor
            // back from keyboard or pad movement.
            if (g_mouse_idle == 0 && g_mouse_x >= 357 && g_mouse_x <= 656 && g_mouse_y >= y &&
                g_mouse_y <= y + 18) {
                cursor = row;
                // Row number plus 1, as 0 means that the mouse is on no row; a left click then
                // chooses nothing.
                hover = row + 1;
            }
            int grey = 255;
            if (row == cursor) {
                SetDrawBlendMode(DX_BLENDMODE_NOBLEND, 255);
                DrawBox(357, y, 667, y + 15, GetColor(255, 255, 255), TRUE);
                grey = 55;
            }
            draw_text(357, y, OPTION_ROWS[row].label, grey, grey, grey, g_font_main);
            draw_text(507, y, option_value_text(row, g_settings[OPTION_ROW_WORDS[row]]), grey, grey, grey,
                      g_font_main);
        }
        draw_caption_box(465, 347, OPTION_ROWS[cursor].help, 330, 1);
        end_frame();

        if (mouse_clicked(MOUSE_RIGHT)) {
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            break;
        }
        if (mouse_clicked(MOUSE_LEFT) && hover >= 1 && hover <= OPTION_ROW_COUNT) {
            cursor = hover - 1;
            choose_row(cursor);
        } else if (key_pressed(KEYREC_RETURN, PRESS_ONCE) || key_pressed(KEYREC_F, PRESS_ONCE) ||
                   pad_pressed(PRESS_ONCE, PAD_B)) {
            choose_row(cursor);
        }

        if (key_pressed(KEYREC_ESCAPE, PRESS_ONCE) || key_pressed(KEYREC_E, PRESS_ONCE) ||
            key_pressed(KEYREC_LCONTROL, PRESS_ONCE) || key_pressed(KEYREC_RCONTROL, PRESS_ONCE) ||
            pad_pressed(PRESS_ONCE, PAD_START) || pad_pressed(PRESS_ONCE, PAD_A)) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            break;
        }

        cursor += read_vertical_step(PRESS_REPEAT);
        if (cursor < 0) cursor = OPTION_ROW_COUNT - 1;
        if (cursor >= OPTION_ROW_COUNT) cursor = 0;

        clamp_camera();
        if (g_quit_requested) break;
        if (g_close_menus == 1) break;
    }
    // Every way out of the loop arrives here, so the snapshot is released once per call.
    DeleteGraph(snapshot);
    update_input();
}
