/*
 * Runs a modal screen on which the player picks one of 55 entries and edits, restyles or
 * auto-fills the character line behind it. ENTRIES ties a screen position to a slot: entry numbers
 * drive the layout and the cursor, slot numbers address the line and face tables. Each frame is
 * drawn first, which also reports the hovered entry, and then at most one action is handled.
 * Changes go straight into the shared tables, so the next frame shows them and closing has nothing
 * to save.
 */
#include "frontend/dialogue_editor.h"

#include <cstring>

#include "kit.h"
#include "shell/boxes.h"
#include "shell/draw.h"
#include "shell/frame.h"
#include "shell/input.h"
#include "shell/menus.h"
#include "shell/run_state.h"
#include "shell/scene_background.h"
#include "shell/settings.h"
#include "shell/sound_effects.h"
#include "shell/widgets.h"
#include "shell/window_frames.h"
#include "speech/battle_lines.h"
#include "state/characters.h"
#include "state/items.h"

namespace {

struct Entry {
    const char* label;
    int slot;
    const char* help;
};

// The index is the entry number and is unrelated to the slot: entry 5 edits slot 46. Reordering
// rows breaks dialogue_entry_art_type, which tests entry numbers 27..32, the rows of slots 1..6.
constexpr Entry ENTRIES[DIALOGUE_ENTRY_COUNT] = {
    {"一言", 0, "ステータス画面で表示される台詞。"},
    {"戦闘開始 攻撃側", 31, "リーダー時に敵師団等に対して戦闘を仕掛けた際の台詞。"},
    {"戦闘開始 攻撃側(旧知)", 32, "リーダー時に敵師団等に対して戦闘を仕掛けた際の台詞。（相手が旧知）"},
    {"戦闘開始 攻撃側(敵対)", 33,
     "リーダー時に敵師団等に対して戦闘を仕掛けた際の台詞。（相手との友好度の低い）"},
    {"戦闘開始 攻撃側(友好)", 34,
     "リーダー時に敵師団等に対して戦闘を仕掛けた際の台詞。（相手との友好度が高い）"},
    {"戦闘開始 攻撃側(目上)", 46, "リーダー時に敵師団等に対して戦闘を仕掛けた際の台詞。（相手が目上）"},
    {"戦闘開始 防御側", 41, "リーダー時に敵師団等に攻撃を仕掛けられた際の台詞。"},
    {"戦闘開始 防御側(旧知)", 42, "リーダー時に敵師団等に攻撃を仕掛けられた際の台詞。(相手が旧知)"},
    {"戦闘開始 防御側(敵対)", 43, "リーダー時に敵師団等に攻撃を仕掛けられた際の台詞。(相手との友好度が低い)"},
    {"戦闘開始 防御側(友好)", 44, "リーダー時に敵師団等に攻撃を仕掛けられた際の台詞。(相手との友好度が高い)"},
    {"戦闘開始 防御側(目上)", 47, "リーダー時に敵師団等に攻撃を仕掛けられた際の台詞。(相手が目上)"},
    {"戦闘開始 防御側(苦境)", 45, "リーダー時に敵師団等にＨＰが減った状態で攻撃を仕掛けられた際の台詞。"},
    {"戦闘開始(苦手)", 35, "戦闘開始時に苦手な種族がいる場合の台詞。"},
    {"援軍", 48, "加勢時の台詞。"},
    {"援軍(旧知)", 49, "加勢時に旧知の者がいた場合の台詞。"},
    {"援軍(友好)", 50, "加勢時に友好度の高い者がいた場合の台詞。"},
    {"援軍(目上)", 51, "加勢した相手が目上の者の場合の台詞。"},
    {"勝利", 36, "勝利時の台詞。"},
    {"勝利(戦闘時間長い)", 37, "長時間の戦闘が終了した場合の台詞。"},
    {"勝利(戦闘時間短い)", 38, "短時間で戦闘が終了した場合の台詞。"},
    {"賞賛", 25, "味方の活躍を称える時の台詞。"},
    {"賞賛(友好度高い)", 29, "友好度の高い味方の活躍を称える時の台詞。"},
    {"賞賛(目上)", 26, "目上の味方の活躍を称える時の台詞。"},
    {"味方撃破", 52, "味方がやられた時の台詞。"},
    {"味方撃破(友好度高い)", 53, "友好度の高い味方がやられた時の台詞。"},
    {"味方撃破(友好度低い)", 54, "友好度の低い味方がやられた時の台詞。"},
    {"逃亡", 27, "逃亡時の台詞。"},
    {"物理アーツ(小)", 1, "剣などを使った通常攻撃の際の台詞。"},
    {"物理アーツ(中)", 2, "物理系のアーツを使用した時の台詞。"},
    {"物理アーツ(大)", 3, "物理系の大技を使用した時の台詞。"},
    {"魔法アーツ(小)", 4, "低ランクの魔法系アーツを使用した時の台詞。"},
    {"魔法アーツ(中)", 5, "中ランクの魔法系アーツを使用した時の台詞。"},
    {"魔法アーツ(大)", 6, "魔法系の大技を使用した時の台詞。"},
    {"大技締め", 28, "大技の最後の一撃を放った時の台詞。"},
    {"回復(自分対象)", 7, "自分に対して回復系アーツを使用した時の台詞。"},
    {"回復(他対象)", 8, "味方に対して回復系アーツを使用した時の台詞。"},
    {"回復(目上対象)", 10, "目上の味方に対して回復系アーツを使用した時の台詞"},
    {"被回復", 9, "味方に回復してもらった時の台詞。"},
    {"被回復(目上から)", 11, "目上の味方に回復してもらった時の台詞。"},
    {"補助(自分対象)", 12, "自分に対して補助系アーツを使用した時の台詞。"},
    {"補助(他対象)", 13, "味方に対して補助系アーツを使用した時の台詞。"},
    {"補助(目上対象)", 15, "目上の味方に対して補助系アーツを使用した時の台詞"},
    {"被補助", 14, "味方に補助系アーツを使用してもらった時の台詞。"},
    {"被補助(目上から)", 16, "目上の味方に補助系アーツを使用してもらった時の台詞。"},
    {"ノックバック", 24, "攻撃を受けノックバックした時の台詞。"},
    {"ガードクラッシュ", 30, "攻撃を防御しＧＰが０になった時の台詞。"},
    {"回避", 20, "敵の攻撃を回避した時の台詞。"},
    {"ガード", 21, "敵の攻撃を防御した時の台詞"},
    {"反撃", 22, "反撃時の台詞。"},
    {"状態異常アーツ", 39, "状態異常アーツを使用した時の台詞。"},
    {"被状態異常", 40, "状態異常アーツを受けた時の台詞。"},
    {"ダメージ(残ＨＰ大)", 17, "被ダメージ時に残りＨＰに余裕がある場合の台詞。"},
    {"ダメージ(残ＨＰ中)", 18, "被ダメージ時にそこそこＨＰが減っている場合の台詞。"},
    {"ダメージ(残ＨＰ小)", 19, "被ダメージ時に残りＨＰが少ない場合の台詞"},
    {"戦闘不能", 23, "ＨＰが０になり戦闘不能になった時の台詞。"},
};

constexpr int SAMPLE_CHARACTER = 16;  // whose name "@k" and "@e" show
constexpr int LINE_EDIT_BYTES = 60;
// Goes past 54, the highest slot in ENTRIES.
constexpr int ALL_LINES_SITUATIONS = 80;

// Entry 30 is row 7 of the second column, so it lands at x 230 and y 140 + 20 * 7 = 280.
int entry_x(int entry) { return entry < 23 ? 30 : entry < 46 ? 230 : 430; }
int entry_y(int entry) { return 140 + 20 * (entry < 23 ? entry : entry < 46 ? entry - 23 : entry - 46); }

// Hands the hover result back through chosen, which is zeroed first and then holds the entry
// number plus 1, so 0 means that nothing is hovered. The balloon preview follows the cursor, not
// the hovered entry.
void draw_editor(int character, int* cursor, int* chosen) {
    *chosen = 0;
    draw_window(-1, 10, 10, 120, 35);
    draw_text(20, 20, "台詞設定", 255, 255, 255, g_font_main);
    draw_window(-1, 10, 50, 600, 560);
    for (int e = 0; e < DIALOGUE_ENTRY_COUNT; ++e)
        draw_hover_text(0, entry_x(e), ENTRIES[e].label, entry_y(e), cursor, chosen, 0, e);

    const int slot = ENTRIES[*cursor].slot;
    const char* line = g_character_lines[character][slot];
    // The count stops at the row size in case a line fills its row without a terminator; text has
    // one extra byte for the same reason.
    const int length = static_cast<int>(strnlen(line, CHARACTER_LINE_BYTES));
    set_dialogue_preview_slots(character, *cursor);
    // A millions digit of 0 gives style 1 and a digit of 1 gives style 2.
    const int style = millions_part(g_line_faces[character][slot]) % 2 + 1;
    char text[CHARACTER_LINE_BYTES + 1];
    copy_text_bounded(text, sizeof text, line, CHARACTER_LINE_BYTES);
    draw_text_box(15, length > 29 ? 130 : 123, 110, text, 30, 30, 30, g_font_main, style, BALLOON_OPEN_STEP);

    const int shown = *chosen > 0 ? *chosen - 1 : *cursor;
    draw_window(-1, 10, 615, 600, 35);
    draw_text(20, 625, ENTRIES[shown].help, 255, 255, 255, g_font_main);
    if (shown != *cursor) {
        draw_window(-1, 10, 615, 600, 35);
        draw_text(20, 625, ENTRIES[*cursor].help, 255, 255, 255, g_font_main);
    }
    // The setting changes only these labels; edit_dialogue_lines accepts keyboard and pad either
    // way.
    const bool pad = g_settings[SETTING_PAD_HELP] == SETTING_PAD_HELP_PAD;
    const char* keys[3] = {pad ? "(LB)吹き出し変更" : "(Z)吹き出し変更", pad ? "(RB)自動" : "(C)自動",
                           pad ? "(Y)全自動" : "(Q)全自動"};
    for (int k = 0; k < 3; ++k) {
        draw_window(-1, 10 + 140 * k, 655, 135, 35);
        draw_text(20 + 140 * k, 665, keys[k], 255, 255, 255, g_font_main);
    }
}

// Typing works on a copy, and whatever the buffer holds afterwards becomes the line. A stored line
// longer than 60 bytes loses its end here.
void edit_line(int character, int slot) {
    char buffer[LINE_EDIT_BYTES + 1];
    copy_text_bounded(buffer, sizeof buffer, g_character_lines[character][slot], CHARACTER_LINE_BYTES);
    input_text_at_pointer(buffer, LINE_EDIT_BYTES, 30);
    char* line = g_character_lines[character][slot];
    // Clearing the whole row keeps the tail of a longer old line from staying behind the new text.
    std::memset(line, 0, CHARACTER_LINE_BYTES);
    copy_text_bounded(line, LINE_EDIT_BYTES + 1, buffer);
}

}  // namespace

int dialogue_entry_slot(int entry) {
    return entry >= 0 && entry < DIALOGUE_ENTRY_COUNT ? ENTRIES[entry].slot : 0;
}

// Takes an entry number, not a slot. Entries that are not about arts fall to the default, so the
// preview has a name to show for them too.
int dialogue_entry_art_type(int entry) {
    switch (entry) {
        case 27: return 2;
        case 28: return 8;
        case 29: return 60;
        case 30: return 3;
        case 31: return 22;
        case 32: return 24;
        default: return 8;
    }
}

// Takes the plain sum and corrects it where it would leave the column or the table. Up and down
// wrap inside a column. The third column has only nine rows, so a left step from row 8 or lower of
// the first column ends on entry 54.
int move_dialogue_cursor(int cursor, int step) {
    int c = cursor + step;
    if (step == 1) {
        if (cursor == 22)
            c = 0;
        else if (cursor == 45)
            c = 23;
        else if (cursor == 54)
            c = 46;
    } else if (step == -1) {
        if (cursor == 0)
            c = 22;
        else if (cursor == 23)
            c = 45;
        else if (cursor == 46)
            c = 54;
    } else if (step == 23) {
        // Right from the second column has no case here: 25 becomes 48, while 40 becomes 63 and
        // the final range check turns it into 0.
        if (cursor >= 46 && cursor <= 54) c = cursor - 46;
    } else if (step == -23) {
        if (cursor >= 0 && cursor <= 7)
            c = cursor + 46;
        else if (cursor >= 8 && cursor <= 22)
            c = 54;
    }
    if (c < 0) c = 54;
    if (c > 54) c = 0;
    return c;
}

void set_dialogue_preview_slots(int character, int entry) {
    copy_text_bounded(g_text_slot_m, TEXT_SLOT_BYTES, g_character_names[character], NAME_BYTES);
    copy_text_bounded(g_text_slot_k, TEXT_SLOT_BYTES, g_character_names[SAMPLE_CHARACTER], NAME_BYTES);
    copy_text_bounded(g_text_slot_e, TEXT_SLOT_BYTES, g_character_names[SAMPLE_CHARACTER], NAME_BYTES);
    copy_text_bounded(g_text_slot_w, TEXT_SLOT_BYTES, g_art_type_names[dialogue_entry_art_type(entry)],
                      ART_NAME_BYTES);
}

void toggle_line_balloon(int character, int slot) {
    int& face = g_line_faces[character][slot];
    face = change_packed_digit(face, 1000, 0, 1, 0, 1, 1, 3);
}

// The row check at the top covers every table access below, as the helpers index by character
// unchecked. The loop ends on the close input, on a global close or quit request, or when
// begin_frame returns false.
void edit_dialogue_lines(int character) {
    if (!is_character_row(character)) return;
    int cursor = 0;
    FrameLoop frame;
    while (begin_frame(frame)) {
        int chosen = 0;
        draw_modal_scene_background();
        draw_editor(character, &cursor, &chosen);
        end_frame();

        if (read_close_input(true)) {
            play_se(SE_CANCEL, SE_MODE_NORMAL);
            return;
        }
        // Used by the key actions; a confirmed entry can move the cursor, so that branch looks up
        // its slot again.
        const int slot = ENTRIES[cursor].slot;
        const int target = read_confirmed_entry(cursor, chosen);
        if (target >= 0) {
            cursor = target;
            play_se(SE_CONFIRM, SE_MODE_NORMAL);
            edit_line(character, ENTRIES[cursor].slot);
        } else if (key_pressed(KEYREC_Z, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_LB)) {
            toggle_line_balloon(character, slot);
        } else if (key_pressed(KEYREC_C, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_RB)) {
            // The two fill functions take their arguments in opposite order: slot first here,
            // character first in the loop over all lines.
            if (ask_yes_no("この箇所の台詞を自動設定しますか？", BOX_BACKGROUND_SCENE) == 1)
                fill_battle_lines(slot, character);
        } else if (key_pressed(KEYREC_Q, PRESS_ONCE) || pad_pressed(PRESS_ONCE, PAD_Y)) {
            if (ask_yes_no("全ての台詞を自動設定しますか？", BOX_BACKGROUND_SCENE) == 1)
                for (int n = 0; n < ALL_LINES_SITUATIONS; ++n) fill_battle_line(character, n);
        } else {
            const int repeat = cursor_move_pace();
            const int dy = read_vertical_step(repeat);
            // A vertical step suppresses the horizontal one, so a diagonal press stays in the
            // column.
            const int dx = dy != 0 ? 0 : read_horizontal_step(repeat);
            if (dy != 0) cursor = move_dialogue_cursor(cursor, dy);
            if (dx != 0) cursor = move_dialogue_cursor(cursor, 23 * dx);
        }
        // Also reached after an edit or a question, so a close or quit request raised meanwhile
        // ends the editor without drawing another frame.
        if (g_close_menus != 0 || g_quit_requested != 0) return;
    }
}
